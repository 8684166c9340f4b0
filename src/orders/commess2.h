#pragma once
// The two-step job-order window (hardening, parking, tempering).
#include "platform/controlli.h"

class Commess2 : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Commess2(QObject* genitore = nullptr);

    // The plants of the hardening and tempering phases, filled from the plant
    // list file by CaricaComboImpianti.
    Elenco Cmb_MacchinaB;
    Elenco Cmb_MacchinaR;
};

// The window of the station (created at first use, never destroyed).
Commess2& commess2();
