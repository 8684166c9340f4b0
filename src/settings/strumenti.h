#pragma once
// The settings window: its controls hold the live communication and
// supervision settings.
#include <functional>

#include "platform/controlli.h"
#include "platform/timer.h"

constexpr int NUMERO_STRUMENTI = 8;
constexpr int NUMERO_PROGRAMMATORI = 9;


// The texts of the line-settings options, element by element: the part of the
// "Setting" key ("9600,N,8,1") that each option stands for.
inline constexpr const char* OPZIONI_BAUD[] = {"2400", "4800", "9600", "19200", "38400"};
inline constexpr const char* OPZIONI_PARITA[] = {"N", "E", "O"};
inline constexpr const char* OPZIONI_BIT[] = {"7", "8"};
inline constexpr const char* OPZIONI_STOP[] = {"1", "2"};

class Strumenti : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Strumenti(QObject* genitore = nullptr);

    Matrice<CasellaSpunta> Chk_Strumenti;      // 0..7: instrument n at n-1; ticked = in supervision
    Matrice<CasellaSpunta> Chk_Programmatore;  // 0..8: programmer n at n-1
    CasellaSpunta Chk_MantieniRemoto1;         // keep the units in remote mode
    CasellaSpunta Chk_InUso1;                  // serial line in use

    // --- Communication, cycle and start-mode settings ---
    Elenco Cmb_Cicli;              // recovery period in passes, 10..100 step 10
    Elenco Cmb_TimeOut1;           // line time-out, ms, 50..1000 step 10
    Elenco Cmb_TimeOut_Ricetta;    // recipe-cycle time-out, ms
    Elenco Cmb_Tentativi1;         // line attempts, 1..10
    Elenco Cmb_Tentativi_Ricetta;  // recipe-cycle attempts
    Elenco Cmb_Errori;             // errors before removal, 1..100
    Elenco Cmb_TempoInsSeg, Cmb_TempoDelSeg, Cmb_TempoSetSeg;  // segment times, ms, 100..5000 step 100
    Elenco CmbRemoto;              // keep-remote cycle, ms, 1000..2500 step 100
    Elenco Cmd_TempoCiclo;         // measuring cycle, ms, 1000..60000 step 500
    Elenco Cmb_Tentativi;          // identification attempts, 1..20
    Elenco cmbTempo;               // recording interval, 1..60
    Elenco cbTempo;                // its unit: "Secondi", "Minuti"
    Etichetta lblTempo;            // "Intervallo di acquisizione"
    // The recording switch: shows [Form COMMESSA] "chkEnableSave"; the
    // operator cannot change it and its Click does nothing.
    CasellaSpunta chkEnableSave;

    CasellaSpunta Chk_RecuperaStrumenti;
    CasellaSpunta Chk_AutoSet;
    Matrice<CasellaSpunta> Chk_AttivaAutomatico;  // 0..8: programmer n at n-1
    CasellaSpunta Chk_TastoRemLoc;

    // Option arrays: exactly one element of each has Value 1.
    Matrice<CasellaSpunta> Opt_Com1;       // 0..9: ports 1..10
    Matrice<CasellaSpunta> Opt_Baud1;      // OPZIONI_BAUD
    Matrice<CasellaSpunta> Opt_Parita1;    // OPZIONI_PARITA
    Matrice<CasellaSpunta> Opt_Bit1;       // OPZIONI_BIT
    Matrice<CasellaSpunta> Opt_Stop1;      // OPZIONI_STOP
    Matrice<CasellaSpunta> Opt_ModoAvvio;  // 0..3: the start modes

    // Frames and buttons that the user level enables.
    Cornice Frm_NumCom, Frm_BaudRate, Frm_Parita, Frm_BitDati, FrmStop;  // port and line settings
    Cornice Frm_Option1;             // attempts and time-out of the reading cycle
    Cornice FrmMisura;               // the measuring cycle
    Matrice<Cornice> FrmGestRicetta; // 0: recipe cycle, 1: automatic activation
    Cornice FrmRemoto;               // the keep-remote cycle
    Cornice Frm_ModoAvvio;           // the start modes
    Etichetta Lab_Cicli;             // "[Cicli di misura]"
    Cornice frmSamplTime;            // the recorder's interval
    Cornice FrmComputer;             // network messages
    Pulsante Cmd_GestisciParziali;   // the acquisition presets
    Pulsante Cmd_Scambio;            // shows the exchange window
    // The tab control: the tab shown, from 0.
    struct SchedeImpostazioni : Controllo {
        Proprieta<int> Tab{this, 0};
    } SSTab;

    // The track recorder's timer (design interval 3000 ms).
    Timer tmrDataRecording;

    // Chooses element i of an option array (the others are cleared); false when
    // there is no such element.
    static bool SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, int i, int numero);

    // The serial-line values go straight to the bus layer, which holds them.
    bool ImpostaPorta(int porta, const QString& impostazioni);
    bool ImpostaTimeOut(int millisecondi);
    bool ImpostaTentativi(int tentativi);

    // Values applied to the main window's timers and keys, which hold them.
    void ApplicaIntervalloLettura(int millisecondi);
    void ApplicaIntervalloRemoto(int millisecondi);
    void ApplicaIntervalloAvvioProgrammatore(int millisecondi);
    void ApplicaCaptionTastoRemoto(const QString& caption);
    void ApplicaVisibilitaTastoRemoto(bool visibile);
    void ApplicaVisibilitaPulsanteAttesa(bool visibile);

    // The journal line of the operator's own ticking or unticking of a unit
    // (instrument: strumento true, i 0..7; programmer: i 0..8).
    std::function<void(bool strumento, int i, bool spuntata)> GiornaleSupervisione;

    // Adds "Secondi" and "Minuti" to cbTempo when they are not there yet.
    void PreparaUnitaTempo();

    // The recorder's interval, unit and switch from cmbTempo, cbTempo and
    // chkEnableSave: the timer ticks every N seconds, or every minute counting
    // N ticks; it is enabled exactly when the switch is ticked.
    void ApplicaIntervalloRegistrazione();
    // The recording controls reloaded from [Form COMMESSA] "SplTime" (default
    // "30"), "SplTimeUnit" ("S" in any case and blanks: seconds; default "S")
    // and "chkEnableSave" (default "1"). A stored interval that is not in the
    // list leaves the list's choice as it was.
    void RicaricaControlliRegistrazione();
    // The window's activation: the recording controls reloaded and applied.
    void Form_Activate();

protected:
    // The load of the window: the captions and items of the recording
    // controls, the settings loader, then the activation.
    void Form_Load() override;

private:
    void CollegaGestori();
    void ApplicaParametriSeriale();
    void CambioStrumento(int i);
    void CambioProgrammatore(int i);
};

// The settings window of the station (created at first use, never destroyed).
Strumenti& strumenti();
