#pragma once
// The synoptic view: the plant picture with the units' panels, and the on-screen journal.
#include "platform/controlli.h"

class FormSinottico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormSinottico(QObject* genitore = nullptr);

    // --- Units' frames and panels (filled by the unit loaders) ---
    Matrice<Etichetta> Frm_Sinottico;    // 0..7: instrument n at n-1
    Matrice<Etichetta> Frm_Sinottico_P;  // 0..8: programmer n at n-1
    Matrice<Etichetta> Lab_Funzione;     // 0..7: zone labels
    Matrice<Etichetta> Lab_Funzione_P;   // 0..8; 0..2 mirrored into the progress view
    // First (PV) and second (SP) panel of an instrument's frame: name and value.
    Matrice<Etichetta> Lab_PV, PV, Lab_SP, SP;  // 0..7
    // The three panel lines of a programmer's frame: process value, set point, segment.
    Matrice<Etichetta> Lab_PV_P, PV_P, Lab_SP_P, SP_P, Lab_Seg_P, Seg_P;  // 0..8
    Matrice<Etichetta> AllarmeS;     // 0..7: alarm marks
    Matrice<Etichetta> AllarmeS_P;   // 0..8
    Matrice<Etichetta> Img_OffLine;  // 0..7: off-line pictures
    Matrice<Etichetta> Img_OffLineP; // 0..8
    // --- end of the unit loaders' block ---
};

// The window of the station (created at first use, never destroyed).
FormSinottico& formSinottico();
