/*
 * Stops the splash timer and hides the splash window, then shows the loader's critical box and
 * returns false.
 */
#include "settings/errore_caricatore.h"

#include "platform/dialoghi.h"
#include "shell/pulsanti.h"

void ScaricaSplash() {
    FrmSplash().Timer1.setEnabled(false);
    FrmSplash().Hide();
}

bool ErroreCaricatore(const QString& titolo, const QString& testo) {
    ScaricaSplash();
    MsgBox(testo, Msg::Critico, titolo);
    return false;
}
