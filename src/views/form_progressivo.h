#pragma once
// The plant progress view: the running program of the programmers of plants 1 to 3.
#include "platform/controlli.h"
#include "platform/schede.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FormProgressivo : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormProgressivo(QObject* genitore = nullptr);

    static constexpr int NUMERO_DIAGRAMMI = 3;
    static constexpr int NUMERO_SLOT = 8;
    // The segments a drawing keeps durations for (0..50).
    static constexpr int DURATE_DIAGRAMMA = 51;
    // The window's smallest size (twips).
    static constexpr double LARGHEZZA_MINIMA = 15495, ALTEZZA_MINIMA = 9450;
    // The design sizes of the tab control and of the selection frame (twips).
    static constexpr double LARGHEZZA_SCHEDE = 15255, ALTEZZA_SCHEDE = 8895;
    static constexpr double LARGHEZZA_PROGRAMMI = 6615, ALTEZZA_PROGRAMMI = 5535;

    // --- The window ---
    // Outer size and place (twips, in the main window's client area).
    Proprieta<double> Width{this, LARGHEZZA_MINIMA};
    Proprieta<double> Height{this, ALTEZZA_MINIMA};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    // Where the window sends the keyboard: -1 the window, 0..2 Pic_Diagramma(k),
    // FUOCO_SCHEDE the tab control, FUOCO_ANNULLA the selection frame's "Annulla".
    static constexpr int FUOCO_SCHEDE = 10, FUOCO_ANNULLA = 11;
    BersaglioFuoco<int> Fuoco{-1};
    // True while the load step runs.
    bool CaricamentoProgressivo = false;

    // The tab control holding the three plant frames (its first tab takes the
    // window caption), placed in twips.
    Schede SSTabP{1};
    Proprieta<double> SSTabP_Top{this, 0};
    Proprieta<double> SSTabP_Left{this, 0};
    Matrice<Cornice> Frm_Prg;  // 0..2: the plant frame of plant k + 1

    // --- Controls of plant frame k (0..2) ---
    // The diagram: X seconds from the program start, Y set-point units; its
    // Tag is "1" while it shows the recipe of the active program.
    Matrice<CasellaImmagine> Pic_Diagramma;
    // Its segment lines, one array per frame (element i draws segment i).
    MatriceDinamica<Linea> LinPrg1, LinPrg2, LinPrg3;
    MatriceDinamica<Linea>& LineeDiagramma(int k);
    Matrice<Linea> Lin_Prog;               // the vertical progress cursor (X1 = X2)
    Matrice<Etichetta> Lab_Zero, Lab_Span; // bottom and top of the vertical scale
    Matrice<Etichetta> Lab_Tempo;          // total time of the drawn program
    Matrice<Etichetta> Lab_Percent;        // the share done, hidden while the cursor is parked
    Matrice<Etichetta> LabPrgAttivo;       // the active program, "---" when none
    Matrice<Etichetta> Lab_Nome, Lab_NomePrg, Lab_Note, Lab_NotePrg;
    Matrice<Immagine> Img_Run, Img_Att, Img_Stop, Img_Ctrl, Img_Hold, Img_Hold_Off;
    // Segment-type pictures 0..3 (soak, up, down, no segment) of frames 0, 1, 2.
    Matrice<Immagine> Img_rmp1, Img_rmp2, Img_rmp3;
    Matrice<Immagine>& ImgTipoSegmento(int diagramma);
    // Stop, Start, Hold (0..2) of frames 0, 1, 2.
    Matrice<Pulsante> Cmd_SSH_1, Cmd_SSH_2, Cmd_SSH_3;
    Matrice<Pulsante>& Cmd_SSH(int k);
    Matrice<Pulsante> Cmd_InviaProgramma;  // "Seleziona Programma"
    Matrice<Linea> Line_temp, Line_tempo, Line_temp1_sx;  // decoration, never changed

    // The segment durations (seconds, 0..50) of each frame's own drawing:
    // its cursor measures the running segment with them.
    std::array<std::array<double, DURATE_DIAGRAMMA>, NUMERO_DIAGRAMMI> DurateDiagramma{};

    // Zone name and the names of the three panel lines of programmers 1 to 3
    // (elements 0..2), mirrored from the synoptic view's labels of the same names.
    Matrice<Etichetta> Lab_Funzione_P, Lab_PV_P, Lab_SP_P, Lab_Seg_P;
    // Their values: process value, set point, segment (0..2), copied from the synoptic view.
    Matrice<Etichetta> PV_P, SP_P, Seg_P;
    // The eight instrument read-outs (slot s at s-1; slots 0..2 on the page of
    // plant 1, 3..5 of plant 2, 6 and 7 of plant 3): zone label, the two row
    // captions and values of the instrument whose synoptic zone label names
    // the slot, copied from the synoptic view.
    Matrice<Etichetta> Lab_FunzionePr, Lab_PVPr, Lab_SPPr, PVPr, SPPr;

    // --- The program selection frame (outside the tab control) ---
    Cornice Frm_Programmi;                 // Tag: the plant 1..3 it was opened for
    Proprieta<double> Frm_Programmi_Top{this, 0};
    Proprieta<double> Frm_Programmi_Left{this, 0};
    Matrice<Pulsante> Cmd_NumProg;         // 0..29
    Matrice<Pulsante> Cmd_Altri;           // 0..2
    Pulsante Cmd_Canc, Cmd_Annulla;
    CasellaSpunta Chk_MostraMessaggi;      // "Mostra messaggio"
    Etichetta Lab_QualeImpianto;
    Matrice<Linea> Lin_QualeImp;           // 0..3
    // Hidden lists: the recipe files of the plant scanned last, and the segment
    // rows (set point, duration, time type) of the recipe read last.
    Elenco Lst_PrgEsistenti, Lst_Dura, Lst_Fine, Lst_TipoT;

    // "Seleziona Programma" allowed by [Progressivo] "Keys" (its fourth character).
    bool SelezioneDaChiavi = true;

    // Press colours (0x00BBGGRR): the selection frame's buttons, "Seleziona
    // Programma", and Stop, Start, Hold.
    static constexpr quint32 COLORE_PREMUTO = 0xFFFFFF, COLORE_PREMUTO_INVIA = 0xFF0000;
    static constexpr quint32 COLORI_PREMUTO_SSH[3] = {0x0000FF, 0x00FF00, 0x00FFFF};

    // What the selection frame and the command buttons run of higher floors,
    // set at start-up. Unset, a step does nothing (a reading or an activation fails).
    struct ServiziSelezioneDati {
        // Programmer n's remote-register triple into RemotoCorrente.
        std::function<void(int programmatore)> TriploRemoto;
        // Plant p's recipe files into Lst_PrgEsistenti; the folder listed.
        std::function<QString(int impianto)> ListaRicette;
        // A recipe file read into plant p's diagram and the editor's boxes.
        std::function<bool(int impianto, const QString& file)> DiagrammaRicetta;
        // Program N made active on plant p's programmer at its address, with the recipe's parameters.
        std::function<bool(int impianto, int indirizzo, int programma)> Attivazione;
    } ServiziSelezione;

    // --- The program selection frame ---
    // Opens the frame for plant i + 1 on page "1 - 30" (level 10 or more).
    void Cmd_InviaProgramma_Click(int i);
    // Page k: programs 30k + 1 to 30k + 30, the plant's recipe files marked.
    void Cmd_Altri_Click(int k);
    // Program of element i chosen: the question, the recipe drawn, the
    // activation, the journal line and the sound; the frame closes (but on "No").
    void Cmd_NumProg_Click(int i);
    // Closes the frame and lets the periodic bus work run again.
    void Cmd_Annulla_Click();
    // Clears the plant's diagram and closes the frame.
    void Cmd_Canc_Click();
    // Stores the option in [Progressivo] "Msg".
    void Chk_MostraMessaggi_Click();
    // The page is no longer the active page: the frame closes (at the end of
    // a number click being handled, when one is).
    void Form_Deactivate();
    // Press feedback of the frame's buttons and of "Seleziona Programma".
    void Cmd_Altri_MouseDown(int k) { Premuto(Cmd_Altri(k), COLORE_PREMUTO); }
    void Cmd_Altri_MouseUp(int k) { Rilasciato(Cmd_Altri(k)); }
    void Cmd_NumProg_MouseDown(int i) { Premuto(Cmd_NumProg(i), COLORE_PREMUTO); }
    void Cmd_NumProg_MouseUp(int i) { Rilasciato(Cmd_NumProg(i)); }
    void Cmd_Annulla_MouseDown() { Premuto(Cmd_Annulla, COLORE_PREMUTO); }
    void Cmd_Annulla_MouseUp() { Rilasciato(Cmd_Annulla); }
    void Cmd_Canc_MouseDown() { Premuto(Cmd_Canc, COLORE_PREMUTO); }
    void Cmd_Canc_MouseUp() { Rilasciato(Cmd_Canc); }
    void Cmd_InviaProgramma_MouseDown(int i);
    void Cmd_InviaProgramma_MouseUp(int i);

    // --- Stop, Start, Hold (element i) of plant 1, 2, 3 ---
    void Cmd_SSH_1_Click(int i) { ComandoImpianto(1, i); }
    void Cmd_SSH_2_Click(int i) { ComandoImpianto(2, i); }
    void Cmd_SSH_3_Click(int i) { ComandoImpianto(3, i); }
    // Press colour by element (red, green, yellow), level 10 or more only.
    void Cmd_SSH_MouseDown(int k, int i);
    void Cmd_SSH_MouseUp(int k, int i);

    // --- The window's own events ---
    // Each activation: the message box's visibility by level, the page in
    // front of the other pages and maximised, the read-outs whose synoptic
    // namesakes are hidden hidden, the focus to the first shown diagram.
    void Form_Activate();
    // The minimum size (at most the main window's client area), the window
    // centred in that area in the normal state, the tab control and the
    // selection frame centred.
    void Form_Resize(double larghezzaPrincipale, double altezzaPrincipale);
    // An attempt to close: always refused (the view then sends the page command).
    bool Form_QueryUnload() { return true; }

protected:
    void Form_Load() override;

private:
    // Command i (0 Stop, 1 Start, 2 Hold) to programmer n, without a question or a report.
    void ComandoImpianto(int n, int i);
    void Premuto(Pulsante& p, quint32 colore);
    void Rilasciato(Pulsante& p);
    // The plant the frame was opened for (1..3), 0 when its Tag names none.
    int ImpiantoSelezione() const;
    // One journal line of class entry 28 and the sound of [Progressivo] `chiave`.
    void RegistraSelezione(const QString& testo);
    void SuonoSelezione(const QString& chiave);

    // The frame's own list of the plant's recipe files, taken at opening.
    QString cartellaSelezione_;
    std::vector<QString> ricetteSelezione_;
    // A number click being handled, and a deactivation that came meanwhile.
    bool sceltaInCorso_ = false;
    bool chiusuraRimandata_ = false;
};

// The window of the station (created at first use, never destroyed).
FormProgressivo& formProgressivo();

// The switches of [Progressivo] "Keys" and the slot digits of "Strumenti",
// each completed by its default and cut to its length.
QString ChiaviProgressivo(const QString& letto);
QString SlotProgressivo(const QString& letto);
