#pragma once
// The administration window: an editor of the configuration file.
#include "platform/controlli.h"

class Frm_Amministrazione : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_Amministrazione(QObject* genitore = nullptr);

    CasellaSpunta Chk_InvioMail;
    Pulsante Cmd_InvioMail;
};

// The window of the station (created at first use, never destroyed).
Frm_Amministrazione& frmAmministrazione();
