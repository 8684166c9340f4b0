#pragma once
// The synoptic view: the plant picture with the units' panels, and the on-screen journal.
#include "platform/controlli.h"

class FormSinottico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormSinottico(QObject* genitore = nullptr);

    // --- The on-screen journal and the layout of the picture ---
    Elenco Lst_Eventi;                  // the on-screen journal, newest line last
    Immagine Img_Sinottico;             // the plant picture
    Cornice Shp_Sinottico;              // the shape behind the journal

    // --- Units' frames and panels (filled by the unit loaders, placed by the layout) ---
    Matrice<Cornice> Frm_Sinottico;     // 0..7: instrument n at n-1
    Matrice<Cornice> Frm_Sinottico_P;   // 0..8: programmer n at n-1
    Matrice<Etichetta> Lab_Funzione;    // 0..7: zone labels of the instruments
    Matrice<Etichetta> Lab_Funzione_P;  // 0..8: zone labels; 0..2 mirrored into the progress view
    // First (PV) and second (SP) panel of an instrument's frame: name and value.
    Matrice<Etichetta> Lab_PV, PV, Lab_SP, SP;  // 0..7
    // The three panel lines of a programmer's frame: process value, set point, segment.
    Matrice<Etichetta> Lab_PV_P, PV_P, Lab_SP_P, SP_P, Lab_Seg_P, Seg_P;  // 0..8
    Matrice<Immagine> AllarmeS;         // 0..7: alarm marks of the instruments
    Matrice<Immagine> AllarmeS_P;       // 0..8: alarm marks of the programmers
    Matrice<Immagine> Img_OffLine;      // 0..7: off-line pictures
    Matrice<Immagine> Img_OffLineP;     // 0..8
    // --- Buttons under the journal ---
    Pulsante Cmd_CancellaLista;         // "Cancella Lista": clears the on-screen journal
    Pulsante Cmd_ResetAllarmi;          // "Reset Allarmi"
    Pulsante Cmd_Riconnetti;            // "Reset Seriale"
};

// The window of the station (created at first use, never destroyed).
FormSinottico& formSinottico();
