#pragma once
// The alarm and event message editor.
#include "platform/controlli.h"

class Frm_Allarmi : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Allarmi(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
Frm_Allarmi& frmAllarmi();
