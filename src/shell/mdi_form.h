#pragma once
// The main window: menus, toolbar, status bar and the Local/Remote key.
#include "platform/controlli.h"

class MDI_Form : public ModelloFinestra {
    Q_OBJECT
public:
    explicit MDI_Form(QObject* genitore = nullptr);
};

// The window of the station (created at first use, never destroyed).
MDI_Form& mdiForm();
