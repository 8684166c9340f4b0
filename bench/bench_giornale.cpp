// The on-screen journal of the synoptic page when full: the cost of one new
// line (RegistraEvento, then the turn of the event loop that redraws the
// shown page) with the page's list view, beside the same lines shown by a
// list widget bound item by item, in the same run.
//
// The journal starts with its newest 10,000 lines; each new line drops the
// oldest one, so every row of the list shifts by one. Exits non-zero when the
// new lines did not reach the journal or the ratio is not a number.
//
//   QT_QPA_PLATFORM=offscreen bench_giornale [lines, default 200]
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fumo.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "platform/finestre/vista.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "shell/pagine.h"
#include "views/finestre/finestra_sinottico.h"
#include "views/form_sinottico.h"

namespace {
using Orologio = std::chrono::steady_clock;

// The reference: the journal in a list widget, one item per line.
class VistaElenco : public QListWidget, public VistaModello {
public:
    VistaElenco() : VistaModello(this, formSinottico()) { Lega(this, formSinottico().Lst_Eventi); }
};

// Milliseconds per line for n new lines, each followed by one turn of the loop.
double MsPerRiga(int n, int& base) {
    const auto t0 = Orologio::now();
    for (int i = 0; i < n; ++i) {
        RegistraEvento(TestaSistema(25), TestaSistema(25), ": riga " + QString::number(base++));
        QCoreApplication::processEvents();
    }
    return std::chrono::duration<double, std::milli>(Orologio::now() - t0).count() / n;
}

// The new lines that reached the journal: those from `primo` on, the newest
// last, the journal at its full size.
int RigheNuove(int primo, int base) {
    const Elenco& lista = formSinottico().Lst_Eventi;
    if (lista.ListCount() != FormSinottico::RIGHE_GIORNALE) return 0;
    int nuove = 0;
    for (int n = base - 1, i = lista.ListCount() - 1; n >= primo && i >= 0; --n, --i)
        if (lista.List(i).endsWith(": riga " + QString::number(n))) ++nuove;
    return nuove;
}
}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    SchermoFuoriSchermo();
    QApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const int righe = argc > 1 ? std::max(1, std::atoi(argv[1])) : fumo ? 20 : 200;
    Stazione stazione;
    QTemporaryDir cartella;
    ImpostaCartellaProgramma(cartella.path());
    PercorsiProgramma().CartellaEventi = "\\Events\\";
    CaricaCodiciEvento();
    int base = 0;
    for (int i = 0; i < FormSinottico::RIGHE_GIORNALE; ++i)
        formSinottico().Lst_Eventi.AddItem("100025 - 10/12/26 08:30:00: riga " + QString::number(base++));

    double pagina = 0, elenco = 0;
    int righePagina = 0, righeElenco = 0;
    {
        FinestraSinottico vista;
        vista.show();
        QCoreApplication::processEvents();
        const int primo = base;
        pagina = MsPerRiga(righe, base);
        righePagina = RigheNuove(primo, base);
    }
    {
        VistaElenco vista;
        vista.show();
        QCoreApplication::processEvents();
        const int primo = base;
        elenco = MsPerRiga(righe, base);
        righeElenco = RigheNuove(primo, base);
    }
    std::printf("journal of %d lines, %d new lines\n", FormSinottico::RIGHE_GIORNALE, righe);
    std::printf("  synoptic page (list view): %8.3f ms a line\n", pagina);
    std::printf("  list widget, item by item: %8.3f ms a line\n", elenco);
    std::printf("  ratio page / widget:       %8.3f\n", pagina / elenco);
    Misure misure;
    misure.Quanti("new lines in the journal, page shown", righePagina, righe);
    misure.Quanti("new lines in the journal, list widget shown", righeElenco, righe);
    misure.Valore("ratio page / widget", pagina / elenco);
    return misure.Esito();
}
