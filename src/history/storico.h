#pragma once
// The history window.
#include "platform/controlli.h"

class Storico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Storico(QObject* genitore = nullptr);

    // The toolbar's buttons, counted from 1 (button 4 opens the job orders).
    Matrice<Pulsante> tbStorico;
};

// The zoom of the history chart.
bool& ZoomStoricoAttivo();

// The window of the station (created at first use, never destroyed).
Storico& storico();
