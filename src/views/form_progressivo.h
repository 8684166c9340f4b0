#pragma once
// The plant progress view: the running program of each plant's programmer.
#include "platform/controlli.h"

class FormProgressivo : public ModelloFinestra {
    Q_OBJECT
public:
    explicit FormProgressivo(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
FormProgressivo& formProgressivo();
