#pragma once
// The About box: product name, version, and the contact address.
#include "platform/controlli.h"

class Frm_About : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Frm_About(QObject* genitore = nullptr);
    Etichetta lblProductName;
    Etichetta lblVersion;
    Etichetta Lab_EMail;  // underlined while the pointer is on it
    // The address a click on Lab_EMail writes to.
    QString IndirizzoEmail;
    // OK, Enter, Esc and the close box: the box hides, the main window takes input again.
    std::function<void()> Chiudi;

protected:
    void Form_Load() override;
};

Frm_About& frmAbout();
// "Versione" major.minor followed by the revision: 2, 4, 7 read "Versione 2.47".
QString TestoVersione(int maggiore, int minore, int revisione);
