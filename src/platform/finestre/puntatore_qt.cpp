#include "platform/finestre/puntatore_qt.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/puntatore.h"

namespace {
// One override pointer at most is pushed; it shows the state of both
// switches: hidden wins over the hourglass.
struct PuntatoreQt {
    bool nascosto = false;
    bool clessidra = false;
    bool spinto = false;

    void Applica() {
        const bool serve = nascosto || clessidra;
        const QCursor cursore(nascosto ? Qt::BlankCursor : Qt::WaitCursor);
        if (serve && !spinto) QGuiApplication::setOverrideCursor(cursore);
        else if (serve) QGuiApplication::changeOverrideCursor(cursore);
        else if (spinto) QGuiApplication::restoreOverrideCursor();
        spinto = serve;
    }
};
}  // namespace

void InstallaPuntatoreQt() {
    static PuntatoreQt stato;
    ImpostaApplicazionePuntatore([](bool visibile) {
        stato.nascosto = !visibile;
        stato.Applica();
    });
    ImpostaApplicazioneClessidra([](bool attiva) {
        stato.clessidra = attiva;
        stato.Applica();
    });
}
