#pragma once
// The administration window: the service user's editor of the configuration
// file, in five tabs (general settings, programmers, instruments, trend and
// recording channels, recipe parameters). Each page reads its keys into its
// controls and writes them back on "Applica", then reads them again.
//
// What every Applica keeps:
// - the page's keys go into one copy of the file in memory, which is checked
//   and then stored in one atomic rewrite: a page is applied whole or not at
//   all; a file that cannot be read or written is never replaced (box 2971);
// - for every unit that start-up will load, the values about to be stored pass
//   the loaders' own checks first; a refused value stops the Applica with a box
//   naming the unit, the key and the loader's message, and the typed values stay;
// - a choice control (check box, list, option group, the composed labels)
//   remembers the stored text it was loaded from: while the user has not
//   changed it, Applica writes that text back, so a value no control can show
//   ("no", a count outside its list, a serial line "2") is never rewritten.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "admin/regole_amministrazione.h"
#include "platform/controlli.h"
#include "platform/schede.h"

class DocumentoProfilo;

class Frm_Amministrazione : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Amministrazione(QObject* genitore = nullptr);

    // Sizes in twips.
    static constexpr int LARGHEZZA_SCHEDE = 12855;
    static constexpr int ALTEZZA_SCHEDE = 8775;
    static constexpr int LARGHEZZA_MINIMA = 13230;
    static constexpr int ALTEZZA_MINIMA = 9405;
    static constexpr int RIGHE_PROGRAMMATORE = 30;
    static constexpr int RIGHE_STRUMENTO = 15;
    static constexpr int RIGHE_RICETTA = 40;

    Schede SSTab1{5};
    // -1 while a page loader fills its controls.
    int16_t CaricamentoInCorso = 0;

    // Labels without a behaviour of their own (captions, notes, headings).
    Matrice<Etichetta> Lab_Prog;

    // --- Tab 0: general settings ---
    Matrice<Cornice> Frm_DefinizioneImpianti;          // 0..3
    Cornice Frm_GestionePagine;
    Matrice<CasellaSpunta> Chk_DefinizioneImpianti;    // 0..4
    Matrice<Etichetta> Txt_DefinizioneImpianti;        // 0..4
    Matrice<Pulsante> Cmd_PercorsoRicette;             // 0..4
    Matrice<Etichetta> Lab_Prefissi;                   // 0..7
    Matrice<Etichetta> Txt_Prefissi;                   // 0..7
    CasellaSpunta Chk_Prefissi;
    CasellaSpunta Chk_EsportaXML;
    Elenco Cmb_tempo_xml;
    Etichetta Lab_EsportaXML;
    Matrice<Etichetta> Lab_File;                       // 0..7
    Matrice<Etichetta> Txt_File;                       // 0..7
    Matrice<Pulsante> Cmd_File;                        // 0..7
    CasellaSpunta Chk_InvioMail;
    Pulsante Cmd_InvioMail;                            // Tag: the e-mail program
    Matrice<Pulsante> Cmd_DefinizioneImpianti;         // 0 Applica, 1 Rileggi, 2 Edita File INI, 3 Calcolatrice
    Matrice<CasellaSpunta> Chk_Gestione;               // 0..10
    Matrice<CasellaSpunta> Opt_Commesse;               // 0..1
    Matrice<Etichetta> Txt_NomePannelloAnalitico;      // 0..4
    Matrice<CasellaSpunta> Chk_TabVisibile;            // 0..4
    Matrice<Etichetta> LabTab;                         // 0..4 (3 and 4 fixed)
    Etichetta LabProgessivo;
    Etichetta LabProgessivo2;
    Matrice<Etichetta> Lab_ProgSpieg;                  // 0 "T =", 1 "R =": the codes beside the two above
    // The page's recipe folders of plants 0..4, written by Applica.
    std::array<QString, 5> PercorsiRicettePagina;
    // The command lines of the calculator and of the text editor.
    QString ProgrammaCalcolatrice;
    QString ProgrammaNote;

    // --- Tab 1: programmers ---
    Elenco Cmd_Numero_Prog;
    Matrice<Cornice> Frm_Gen_Prog;                     // 0..5
    CasellaSpunta Chk_ProgrammatorePresente;
    Matrice<Etichetta> Txt_Prog;                       // 0..7
    Pulsante Cmd_CambiaModello;
    Pulsante Cmd_CambiaImpianto;
    Elenco Cmb_LineaSeriale;
    Elenco Cmb_IndirizzoSeriale;
    Etichetta Lab_Impianto;
    CasellaSpunta Chk_Pgr_Remoto;
    CasellaSpunta Chk_Pgr_Status;
    Matrice<CasellaSpunta> Chk_Uscita;                 // 0..5
    Matrice<Etichetta> Lab_Evento;                     // 0..13
    Matrice<Elenco> Cmb_Evento;                        // 0..13
    Matrice<Etichetta> Txt_Evento;                     // 0..13
    Etichetta Lab_PSV_PRG;
    Pulsante cmd_VediListaPRG;
    Matrice<Pulsante> Cmd_PRG;                         // 0 Rileggi, 1 Applica
    // The supervision frame.
    Cornice Frm_Sup_PRG;
    Elenco Cmb_PSV_PRG;
    Matrice<Etichetta> Lab_ParSV_PRG;                  // 0..29
    Matrice<Etichetta> Txt_ParSup_PRG;                 // 0..29
    Matrice<Etichetta> Txt_Mess_PRG;                   // 0..29
    Matrice<CasellaSpunta> Opt_PrimoPan_PRG;           // 0..30
    Matrice<CasellaSpunta> Opt_SecondoPan_PRG;         // 0..30
    Matrice<CasellaSpunta> Opt_TerzoPan_PRG;           // 0..30
    Matrice<Cornice> Frm_PanPRG;                       // 0..2 programmer, 4..5 instrument
    // The marks of the panel columns: 0..2 "1°" to "3°" over the programmer's, 3..4 "1°", "2°" over the instrument's.
    Matrice<Etichetta> Lab_Pannello;
    Pulsante Cmd_Applica_Deb;
    Matrice<Pulsante> Cmd_Parametri_PRG;               // 0 Rileggi, 1 Chiudi
    Matrice<BarraScorrimento> scrlProgrammer;          // 0 programmer, 1 instrument, 2 recipe
    Matrice<Cornice> Pic_Interno;                      // the moving sheets of the three panes

    // --- Tab 2: instruments ---
    Elenco Cmd_Numero_Strum;
    Matrice<Cornice> Frm_Gen_Strum;                    // 0..3
    CasellaSpunta Chk_StrumentoPresente;
    Matrice<Etichetta> Txt_Strum;                      // 0..2
    Elenco Cmb_LineaSerialeS;
    Elenco Cmb_IndirizzoSerialeS;
    Elenco Cmb_ImpiantoStrum;
    CasellaSpunta Chk_Strum_Remoto;
    Elenco Cmb_PSV_Strum;
    Matrice<Etichetta> Lab_ParSV_Strum;                // 0..14
    Matrice<Etichetta> Txt_ParSup_Strum;               // 0..14
    Matrice<Etichetta> Txt_Mess_Strum;                 // 0..14
    Matrice<CasellaSpunta> Opt_PrimoPan_Strum;         // 0..15
    Matrice<CasellaSpunta> Opt_SecondoPan_Strum;       // 0..15
    Matrice<Pulsante> Cmd_Strum;                       // 0 Rileggi, 1 Applica

    // --- Tab 3: channels ---
    Matrice<Cornice> Frm_Trend;                        // 0..2
    Matrice<Etichetta> Lab_Traccia;                    // 0..15
    Matrice<Elenco> Cmb_Trend;                         // 0..11
    Matrice<Etichetta> Txt_Trend;                      // 0..11
    Matrice<Pulsante> Cmd_Trend;                       // 0 Applica, 1 Rileggi
    CasellaSpunta Chk_Stampa_Form;

    // --- Tab 4: recipe parameters ---
    Elenco Cmb_Impianto;
    Elenco Cmb_Strumento_Ricetta;
    Elenco Cmb_Parametri;
    Matrice<Cornice> Frm_Ricette;                      // 0..2
    Matrice<Etichetta> Lab_Ric;                        // 0..39
    Matrice<Etichetta> Txt_Par_Ric;                    // 0..39
    Matrice<Pulsante> Cmd_Ricetta;                     // 0 Applica, 1 Rileggi

    // Sends "AMMINISTRAZIONE" to the dispatcher (set at start-up by the floor
    // that owns it): notice 401, the window hidden, its flag cleared.
    std::function<void()> ComandoPagina;

    // --- The frame ---
    void Form_Activate();
    // The close request: refused; the channel page is applied, then the command.
    void QueryUnload();
    // Makes a tab current; a change runs the tab change.
    void ImpostaScheda(int scheda);
    void SSTab1_Click();
    // The resize rule, in twips: the window's outer size in the normal state and
    // the main window's work area; gives the window's place and size and the tab
    // control's place in the client area (of the given size).
    struct Disposizione {
        double left, top, width, height;  // the window
        double schedeLeft, schedeTop;     // the tab control in the client area
    };
    Disposizione Form_Resize(double larghezza, double altezza, double areaLarghezza, double areaAltezza,
                             double clientLarghezza, double clientAltezza) const;

    // --- General page ---
    void LeggiProgrammiEsterni();
    void CaricaImpostazioniGenerali();
    void SalvaImpostazioniGenerali();
    void Cmd_DefinizioneImpianti_Click(int indice);
    void Cmd_PercorsoRicette_Click(int indice);
    void Cmd_File_Click(int indice);
    void Cmd_InvioMail_Click();
    void Chk_Gestione_Click(int indice);
    void LabProgessivo_DblClick();
    void LabProgessivo2_DblClick();
    void LabTab_DblClick(int indice);

    // --- Programmer page ---
    void Cmd_Numero_Prog_Click();
    void CaricaDatiProgrammatore(int n);
    void SalvaDatiProgrammatore(int n);
    void CaricaParametriProgrammatore(int n);
    void SalvaParametriProgrammatore(int n);
    void Cmd_PRG_Click(int indice);
    void cmd_VediListaPRG_Click();
    void Cmd_CambiaModello_Click();
    void Cmd_CambiaImpianto_Click();
    void Chk_Pgr_Remoto_Click();
    void Chk_Pgr_Status_Click();
    void Cmb_PSV_PRG_Click();
    void Cmd_Applica_Deb_Click() { Cmd_PRG_Click(1); }
    void Cmd_Parametri_PRG_Click(int indice);
    void scrlProgrammer_Change(int indice);

    // --- Instrument page ---
    void Cmd_Numero_Strum_Click();
    void CaricaDatiStrumento(int n);
    void SalvaDatiStrumento(int n);
    void Cmd_Strum_Click(int indice);
    void Chk_Strum_Remoto_Click();
    void Cmb_PSV_Strum_Click();

    // --- Channel page ---
    void CaricaCanali();
    void SalvaCanali();
    void Cmb_Trend_Click(int indice);
    void Cmd_Trend_Click(int indice);

    // --- Recipe page ---
    void Cmb_Impianto_Click();
    void Cmb_Strumento_Ricetta_Click();
    void Cmb_Parametri_Click();
    void CaricaParametriRicetta(int dispositivo);
    void SalvaParametriRicetta();
    void Cmd_Ricetta_Click(int indice);

    // The control the window sends the keyboard to (null: none).
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};

protected:
    void Form_Load() override;

private:
    // The stored text a choice control was loaded from, and what it showed.
    struct Memoria {
        QString testo;
        bool presente = false;
        QString mostrato;
    };
    // A key as read (trimmed) and whether it is in the file.
    QString Leggi(const QString& sezione, const QString& chiave, const QString& predefinito,
                  bool* presente = nullptr) const;
    void Ricorda(const Controllo& c, const QString& testo, bool presente, const QString& mostrato);
    void Dimentica(const Controllo& c) { memoria_.erase(&c); }
    // The stored text while the control shows what it was loaded with; else `regola`.
    QString Conserva(const Controllo& c, const QString& mostrato, const QString& regola) const;
    // A write into the page's copy of the file.
    void Scrivi(const QString& sezione, const QString& chiave, const QString& valore);
    // Reads the file, runs `salva` into the copy, runs `verifica` on it, stores
    // it once. False (nothing stored) on a refused value or a file error.
    bool Applica(const std::function<void()>& salva, const std::function<bool(const DocumentoProfilo&)>& verifica);
    // The loaders' checks of a unit section in the copy (when the unit is present).
    bool VerificaUnita(const DocumentoProfilo& doc, bool programmatore, int n);
    bool VerificaRicetta(const DocumentoProfilo& doc, const DispositivoRicetta& d);
    void Rifiuta(const QString& unita, const QString& sezione, const QString& chiave, const QString& messaggio);

    void RiempiElenchi();
    void ApplicaConteggio(int n, Matrice<Etichetta>& righe, Matrice<Etichetta>& messaggi,
                          std::initializer_list<Matrice<CasellaSpunta>*> pannelli, int totale);
    void CaricaMessaggio(const QString& riga, Etichetta& messaggio);
    void SalvaMessaggio(const QString& riga, Etichetta& messaggio);
    void MostraFrameProgrammatore(bool visibili);
    int OpzioneScelta(Matrice<CasellaSpunta>& gruppo, int numero) const;
    void ScegliOpzione(Matrice<CasellaSpunta>& gruppo, int numero, int indice);
    void AttivaRicette(int conteggio);

    std::map<const Controllo*, Memoria> memoria_;
    DocumentoProfilo* documento_ = nullptr;
    // Stored [Canali] values that no item of their row shows.
    std::array<QString, 12> canaliNascosti_;
};

// The window of the station (created at first use, never destroyed).
Frm_Amministrazione& frmAmministrazione();
