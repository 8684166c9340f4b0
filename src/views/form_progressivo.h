#pragma once
// The plant progress view: the running program of the programmers of plants 1 to 3.
#include "platform/controlli.h"

class FormProgressivo : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormProgressivo(QObject* genitore = nullptr);

    // Zone name and the names of the three panel lines of programmers 1 to 3
    // (elements 0..2), mirrored from the synoptic view's labels of the same names.
    Matrice<Etichetta> Lab_Funzione_P, Lab_PV_P, Lab_SP_P, Lab_Seg_P;
    // Their values: process value, set point, segment (0..2), copied from the synoptic view.
    Matrice<Etichetta> PV_P, SP_P, Seg_P;
    // The eight instrument read-outs (slot s at s-1): process value and set
    // point of the instrument whose synoptic zone label names the slot.
    Matrice<Etichetta> PVPr, SPPr;

    // --- The state of each plant's programmer (elements 0..2: plants 1 to 3) ---
    static constexpr int NUMERO_DIAGRAMMI = 3;
    Matrice<Immagine> Img_Run, Img_Att, Img_Stop, Img_Ctrl, Img_Hold, Img_Hold_Off;
    Matrice<Pulsante> Cmd_InviaProgramma;  // "Seleziona Programma"
    Matrice<Etichetta> LabPrgAttivo;       // the active program, "---" when none
    // Segment-type pictures 0..3 (soak, up, down, no segment) of frames 0, 1, 2.
    Matrice<Immagine> Img_rmp1, Img_rmp2, Img_rmp3;
    Matrice<Immagine>& ImgTipoSegmento(int diagramma);
};

// The window of the station (created at first use, never destroyed).
FormProgressivo& formProgressivo();
