#pragma once
// The plant progress view: the running program of the programmers of plants 1 to 3.
#include "platform/controlli.h"
#include "platform/schede.h"

#include <array>
#include <cstdint>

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
    // The control that has the input focus: -1 the window, 0..2 Pic_Diagramma(k).
    Proprieta<int> Fuoco{this, -1};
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

    // --- The window's own events ---
    // Each activation: the message box's visibility by level, the page in
    // front of the other pages and maximised, the read-outs whose synoptic
    // namesakes are hidden hidden, the focus to the first shown diagram.
    void Form_Activate();
    // The minimum size, the window centred in the main window's client area
    // in the normal state, the tab control and the selection frame centred.
    void Form_Resize(double larghezzaPrincipale, double altezzaPrincipale);
    // An attempt to close: always refused (the view then sends the page command).
    bool Form_QueryUnload() { return true; }

protected:
    void Form_Load() override;
};

// The window of the station (created at first use, never destroyed).
FormProgressivo& formProgressivo();

// The switches of [Progressivo] "Keys" and the slot digits of "Strumenti",
// each completed by its default and cut to its length.
QString ChiaviProgressivo(const QString& letto);
QString SlotProgressivo(const QString& letto);
