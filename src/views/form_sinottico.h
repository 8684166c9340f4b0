#pragma once
// The synoptic view: the plant picture with the units' panels, and the on-screen journal.
#include "platform/controlli.h"

class FormSinottico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormSinottico(QObject* genitore = nullptr);

    // --- Start-up: the on-screen journal and the layout of the picture ---
    Elenco Lst_Eventi;                  // the on-screen journal, newest line last
    Matrice<Cornice> Frm_Sinottico;     // 0..7: instrument n at n-1
    Matrice<Cornice> Frm_Sinottico_P;   // 0..8: programmer n at n-1
    Matrice<Etichetta> Lab_Funzione;    // 0..7: zone labels of the instruments
    Matrice<Etichetta> Lab_Funzione_P;  // 0..8: zone labels of the programmers
    Matrice<Immagine> AllarmeS;         // 0..7: alarm marks of the instruments
    Matrice<Immagine> AllarmeS_P;       // 0..8: alarm marks of the programmers
    Immagine Img_Sinottico;             // the plant picture
    Cornice Shp_Sinottico;              // the shape behind the journal
};

// The window of the station (created at first use, never destroyed).
FormSinottico& formSinottico();
