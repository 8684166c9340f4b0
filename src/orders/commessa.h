#pragma once
// The classic job-order window.
#include "platform/controlli.h"

class Commessa : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Commessa(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
Commessa& commessa();
