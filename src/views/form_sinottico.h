#pragma once
// The synoptic view: the plant picture with the units' panels, and the on-screen journal.
#include "platform/controlli.h"

class FormSinottico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormSinottico(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
FormSinottico& formSinottico();
