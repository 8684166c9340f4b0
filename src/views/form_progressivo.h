#pragma once
// The plant progress view: the running program of the programmers of plants 1 to 3.
#include "platform/controlli.h"

#include <cstdint>

// The progress cursor of a plant's diagram: the running segment (counted from
// 0, -1 parked out of sight) and the seconds left in it.
struct CursoreProgresso : Controllo {
    Proprieta<int> Segmento{this, -1};
    Proprieta<int32_t> TempoResiduo{this, 0};
};

class FormProgressivo : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormProgressivo(QObject* genitore = nullptr);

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

    // --- The state of each plant's programmer (elements 0..2: plants 1 to 3) ---
    static constexpr int NUMERO_DIAGRAMMI = 3;
    Matrice<Immagine> Img_Run, Img_Att, Img_Stop, Img_Ctrl, Img_Hold, Img_Hold_Off;
    Matrice<Pulsante> Cmd_InviaProgramma;  // "Seleziona Programma"
    Matrice<Etichetta> LabPrgAttivo;       // the active program, "---" when none
    // The diagram of each plant; its Tag is "1" once a recipe has been drawn in it.
    Matrice<Cornice> Pic_Diagramma;
    Matrice<CursoreProgresso> Lin_Prog;    // the progress cursor on the diagram
    Matrice<Etichetta> Lab_Percent;        // the share done, hidden while the cursor is parked
    // Segment-type pictures 0..3 (soak, up, down, no segment) of frames 0, 1, 2.
    Matrice<Immagine> Img_rmp1, Img_rmp2, Img_rmp3;
    Matrice<Immagine>& ImgTipoSegmento(int diagramma);

protected:
    // Assigns the instruments' slots: the n-th character of [Progressivo]
    // "Strumenti" (trimmed, padded with "0" to eight) becomes the Tag of the
    // synoptic zone label of instrument n, the slot digit, "0" for none.
    void Form_Load() override;
};

// The window of the station (created at first use, never destroyed).
FormProgressivo& formProgressivo();
