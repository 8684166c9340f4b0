#pragma once
// The analytic table: every unit's parameters with their live values and lamps.
#include "platform/controlli.h"

class Analitico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Analitico(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
Analitico& analitico();
