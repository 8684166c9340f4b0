#pragma once
// The settings window: its controls hold the live communication and
// supervision settings. The rest of the station reads the controls, not the
// configuration file; each control writes its key and applies its value as
// soon as the operator changes it, and does nothing while start-up fills it.
#include <functional>

#include "platform/controlli.h"
#include "platform/schede.h"
#include "platform/timer.h"
#include "platform/winsock.h"

constexpr int NUMERO_STRUMENTI = 8;
constexpr int NUMERO_PROGRAMMATORI = 9;


// The texts of the line-settings options, element by element: the part of the
// "Setting" key ("9600,N,8,1") that each option stands for.
inline constexpr const char* OPZIONI_BAUD[] = {"2400", "4800", "9600", "19200", "38400"};
inline constexpr const char* OPZIONI_PARITA[] = {"N", "E", "O"};
inline constexpr const char* OPZIONI_BIT[] = {"7", "8"};
inline constexpr const char* OPZIONI_STOP[] = {"1", "2"};

// Who changes a unit's supervision box from code, as its handler needs to
// know: an automatic change (the loaders, the recognition at Start, the
// reading cycle) and a sub-plant preset write no journal line of their own, a
// recovery writes its recovery line, the operator's own change its insertion
// or removal line.
enum class OrigineCambioUnita { Operatore, Automatica, Ripristino, Preselezione };

class Strumenti : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Strumenti(QObject* genitore = nullptr);

    // The tab control: 0 units, 1 serial line, 2 supervision, 3 recipes,
    // 4 acquisition, 5 network.
    Schede SSTab{6};

    // --- Tab 0: units in supervision, recovery, buttons ---
    Matrice<CasellaSpunta> Chk_Strumenti;      // 0..7: instrument n at n-1; ticked = in supervision
    Matrice<CasellaSpunta> Chk_Programmatore;  // 0..8: programmer n at n-1
    CasellaSpunta Chk_RecuperaStrumenti;       // periodic recovery of removed units
    Elenco Cmb_Cicli;              // recovery period in passes, 10..100 step 10
    Etichetta Lab_Cicli;           // "[Cicli di misura]"
    Pulsante Cmd_Scambio;          // shows the exchange window
    Pulsante Cmd_GestisciParziali; // the acquisition presets
    Pulsante Cmd_Test_Email;       // a test notice through the e-mail program

    // --- Tab 1: the serial line ---
    Cornice Frm_NumCom, Frm_BaudRate, Frm_Parita, Frm_BitDati, FrmStop;  // port and line format
    Cornice Frm_Option1;           // attempts, time-out and the line-in-use box
    // Option arrays: at most one element of each has Value 1.
    Matrice<CasellaSpunta> Opt_Com1;       // 0..9: ports 1..10
    Matrice<CasellaSpunta> Opt_Baud1;      // OPZIONI_BAUD
    Matrice<CasellaSpunta> Opt_Parita1;    // OPZIONI_PARITA
    Matrice<CasellaSpunta> Opt_Bit1;       // OPZIONI_BIT
    Matrice<CasellaSpunta> Opt_Stop1;      // OPZIONI_STOP
    Elenco Cmb_Tentativi1;         // line attempts, 1..10
    Elenco Cmb_TimeOut1;           // line time-out, ms, 50..1000 step 10
    CasellaSpunta Chk_InUso1;      // serial line in use
    // Labels of the lists of tabs 1 to 3: 0, 1 line attempts and time-out;
    // 2, 3, 8 segment times; 4 measuring cycle; 5 errors; 6 keep-remote cycle;
    // 7 recognition attempts; 9, 10 recipe attempts and time-out.
    Matrice<Etichetta> LabSeriale;

    // --- Tab 2: supervision ---
    Cornice FrmMisura;             // the measuring cycle, errors, recognition attempts
    Elenco Cmd_TempoCiclo;         // measuring cycle, ms, 1000..60000 step 500
    Elenco Cmb_Errori;             // errors before removal, 1..100
    Elenco Cmb_Tentativi;          // identification attempts, 1..20
    Cornice FrmRemoto;             // the keep-remote cycle and the two boxes of the key
    Elenco CmbRemoto;              // keep-remote cycle, ms, 1000..2500 step 100
    CasellaSpunta Chk_MantieniRemoto1;  // keep the units in remote mode
    CasellaSpunta Chk_TastoRemLoc;      // show the Local/Remote key
    Cornice Frm_ModoAvvio;         // the start modes
    Matrice<CasellaSpunta> Opt_ModoAvvio;  // 0..3

    // --- Tab 3: recipes and the external settings ---
    Matrice<Cornice> FrmGestRicetta;  // 0: recipe cycle, 1: automatic activation
    Elenco Cmb_TempoInsSeg, Cmb_TempoDelSeg, Cmb_TempoSetSeg;  // segment times, ms, 100..5000 step 100
    Elenco Cmb_Tentativi_Ricetta;  // recipe-cycle attempts, 1..10
    Elenco Cmb_TimeOut_Ricetta;    // recipe-cycle time-out, ms, 50..1000 step 10
    Matrice<CasellaSpunta> Chk_AttivaAutomatico;  // 0..8: programmer n at n-1
    CasellaSpunta Chk_AutoSet;     // run the external setting file after each pass
    Pulsante Cmd_AutoSet;          // "...": opens the external settings frame
    Cornice Frm_SetEsterno;        // the external settings frame (the sequence files)
    Etichetta Txt_SetExt;          // the external setting file's path, shown only
    Matrice<Etichetta> Lab_SetExt; // 0..12: its labels and help lines
    Pulsante CmdAdd, Cmd_Chiudi, Cmd_Ann;  // "Aggiungi", "Ok", "Annulla"
    // The command-sequence editor: one list per sequence file,
    // 0..3 the green lists of "1V.seq".."4V.seq", 0..3 the red lists of
    // "1F.seq".."4F.seq"; one option button beside each (0..3 green, 4..7
    // red) chooses the list that Add and the double-click act on.
    Matrice<Elenco> Lst_SetExtV, Lst_SetExtF;
    Matrice<CasellaSpunta> Opt_SetExt;
    int SequenzaScelta = 0;         // the chosen option, 0..7
    bool SelezioneInCorso = false;  // a list's Click is clearing the others' selection

    // --- Tab 4: acquisition ---
    Cornice frmSamplTime;          // the recorder's interval
    Etichetta lblTempo;            // "Intervallo di acquisizione"
    Elenco cmbTempo;               // recording interval, 1..60
    Elenco cbTempo;                // its unit: "Secondi", "Minuti"
    // The recording switch: shows [Form COMMESSA] "chkEnableSave"; the
    // operator cannot change it and its Click does nothing.
    CasellaSpunta chkEnableSave;
    // The track recorder's timer (design interval 3000 ms).
    Timer tmrDataRecording;

    // --- Tab 5: network messages ---
    Cornice FrmComputer;
    Matrice<Etichetta> LabNS;      // 0..3
    Elenco Lst_NetSend;            // the computers found; row 0 is for typing an address
    Pulsante Cmd_NetRicerca;       // "Ricerca"
    Etichetta Lab_NetSend;         // the destination: a computer name or an IP address
    Matrice<CasellaSpunta> Opt_Invio;  // 0 network message service, 1 TCP
    Etichetta TxT_PortaTelnet;     // the TCP port
    Pulsante Cmd_SalvaPorta;       // ">": stores the port
    Etichetta Txt_NetSend;         // the message text
    Pulsante Cmd_InviaMsg;         // "Invia"
    // The TCP client of the TCP mode; its Error event is bound by the sender.
    ::Winsock Winsock;

    // Chooses element i of an option array (the others are cleared first, then
    // i is set, so that only the chosen element's handler acts); false when
    // there is no such element.
    static bool SelezionaOpzione(Matrice<CasellaSpunta>& opzioni, int i, int numero);

    // Sets a unit's supervision box from code, telling its handler who changes
    // it. A box that already has the value does not change and keeps no trace.
    void ImpostaUnita(CasellaSpunta& casella, int valore, OrigineCambioUnita origine);

    // The supervision box of unit 1..8 (an instrument) or 90..98 (a
    // programmer); null for any other number.
    CasellaSpunta* CasellaUnita(int unita);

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

    // The journal line of a unit's box changed by the operator or by the
    // recovery (instrument: strumento true, i 0..7; programmer: i 0..8).
    std::function<void(bool strumento, int i, bool spuntata, bool ripristino)> GiornaleSupervisione;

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
    // The window's activation (each time it is shown or brought forward, and
    // at the end of the load): the recording controls reloaded and applied.
    void Form_Activate();

    // The format chosen by the options, written to "Setting" and applied to the port.
    void SalvaParametriSeriale();
    // The recovery period of a stored "Recupero Strumenti 2": the item at
    // value / 10 - 1, rounded half to even ("25" and "35" both select 30);
    // 100 when that selects no item (not a number, an index outside the
    // list). Returns the item's index.
    int IndicePeriodoRecupero(const QString& memorizzato) const;

    // --- The window's own events ---
    // The external settings frame: Ok stores the path and the sequence lists, Annulla only closes.
    void Cmd_Chiudi_Click();
    void Cmd_Ann_Click();
    void Cmd_AutoSet_Click();
    void Cmd_Scambio_Click();
    // The sub-plant preset editor (registered at start-up).
    void Cmd_GestisciParziali_Click();
    std::function<void()> ApriParziali;
    void Lst_NetSend_DblClick();
    void Lab_NetSend_DblClick();
    void TxT_PortaTelnet_DblClick();
    void Cmd_SalvaPorta_Click();

    // --- The command-sequence editor ---
    // The list of a sequence file's index (0..3 "1V.seq".."4V.seq", 4..7
    // "1F.seq".."4F.seq"), and the index of a file's name (-1: none).
    Elenco& ListaSequenza(int indice);
    static int IndiceSequenza(const QString& nome);
    // Fills the file's list from the file in the program folder: blanks
    // trimmed, "*" and empty lines left out. A file that cannot be read leaves
    // the list empty.
    void CaricaSequenza(const QString& nome);
    // Rewrites the index's file from its list (an empty list first gets "*";
    // "*" is left out when other lines are there), through a new file renamed
    // over the old one: when that fails the old file stays and a box says so.
    void SalvaSequenza(int indice);
    // Deletes the named file of the program folder; errors are ignored.
    void CancellaFileSequenza(const QString& nome);
    // Asks for a line and appends it, as typed, to the chosen list, selected.
    void CmdAdd_Click();
    // A list's click leaves its selection the only one of the page; a
    // double-click on the chosen list removes its selected line.
    void Lst_SetExt_Click(int indice);
    void Lst_SetExt_DblClick(int indice);

protected:
    // The load of the window: captions, the network page, the recipe tab,
    // the pointer, the settings loader, then the activation.
    void Form_Load() override;

private:
    void ImpostaCaptions();
    void CollegaGestori();
    void ApplicaParametriSeriale();
    void CambioStrumento(int i);
    void CambioProgrammatore(int i);
    void CambioUnita(bool strumento, int i);
    void ApplicaRecupero();
    OrigineCambioUnita origineCambio_ = OrigineCambioUnita::Operatore;
};

// The settings window of the station (created at first use, never destroyed).
Strumenti& strumenti();
