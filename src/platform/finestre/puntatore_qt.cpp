#include "platform/finestre/puntatore_qt.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/puntatore.h"

void InstallaPuntatoreQt() {
    // One blank pointer at most is pushed: hiding twice and showing once shows it.
    ImpostaApplicazionePuntatore([nascosto = false](bool visibile) mutable {
        if (!visibile && !nascosto) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
            nascosto = true;
        } else if (visibile && nascosto) {
            QGuiApplication::restoreOverrideCursor();
            nascosto = false;
        }
    });
}
