// The two-step window's archive list after an action: every reset refreshes
// it. Over an order folder of 50,000 files (2,000 with --smoke), the model's
// refresh (the folder read, matched and sorted) and the view's update that
// follows (offscreen), each best of five, beside QDir::entryList of the same
// folder and pattern in the same run; prints both and their ratio (target:
// at most 2). Exits non-zero when it could not measure.
//
//   bench_archivio [--smoke] [files]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "config/inizializza.h"
#include "fumo.h"
#include "orders/commess2.h"
#include "orders/commesse.h"
#include "orders/finestre/finestra_commess2.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"

namespace {
using Orologio = std::chrono::steady_clock;

template <typename F>
double MiglioreDiCinque(F&& f) {
    double migliore = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Orologio::now();
        f();
        migliore = std::min(migliore, std::chrono::duration<double, std::milli>(Orologio::now() - t0).count());
    }
    return migliore;
}
}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    SchermoFuoriSchermo();
    QApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const int file = argc > 1 ? std::max(10, std::atoi(argv[1])) : fumo ? 2000 : 50000;
    Stazione stazione;
    QTemporaryDir cartella;
    if (!cartella.isValid()) return 1;
    ImpostaCartellaProgramma(cartella.path());
    ImpostaPercorsiProgramma();
    QDir().mkpath(cartella.path() + "/Orders");
    // Batches of phase files and classic orders, as an archive grows.
    static const char* const SUFFISSI[] = {"_B.cms", "_R.cms", ".cms", "_(1)_B.cms"};
    for (int i = 0; i < file; ++i) {
        QFile f(cartella.path() + "/Orders/" + QString("K%1_%2%3").arg((i * 7919) % 1000003, 7, 10, QChar('0')).arg(i % 100, 2, 10, QChar('0')).arg(SUFFISSI[i % 4]));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    Commess2& c = commess2();
    c.Carica();
    FinestraCommess2 vista;
    vista.show();
    c.Opt_ArchivioComm(0).setValue(1);  // every order file
    QCoreApplication::processEvents();
    auto* lista = qobject_cast<QListWidget*>(vista.Widget(c.filOrders));
    if (!lista) return 1;

    const QString ordini = cartella.path() + "/Orders";
    qsizetype riferimento = 0;
    const double entryList = MiglioreDiCinque([&] {
        riferimento = QDir(ordini).entryList(QStringList{"*.cms"}, QDir::Files).size();
    });
    // The list emptied first: the refreshes timed fill it again.
    c.filOrders.Clear();
    const double modello = MiglioreDiCinque([&] { c.filOrders.Refresh(); });
    const int nelModello = c.filOrders.ListCount();
    // The view's update after a refresh that found one file more or less at
    // the head of the list (the worst place: every row after it moves).
    const QString primoFile = ordini + "/A0000000_00_B.cms";
    double vistaAgg = 1e300;
    int mostrato = 0;  // updates that showed the file at the head
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0) QFile(primoFile).open(QIODevice::WriteOnly);
        else QFile::remove(primoFile);
        c.filOrders.Refresh();
        const auto t0 = Orologio::now();
        c.Refresh();
        vistaAgg = std::min(vistaAgg, std::chrono::duration<double, std::milli>(Orologio::now() - t0).count());
        if (i % 2 == 0 && lista->count() == file + 1) ++mostrato;
    }
    // The first fill of an empty view, for the record.
    lista->clear();
    const auto t0 = Orologio::now();
    vista.Aggiorna();
    const double primo = std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();

    Misure misure;
    misure.Quanti("files listed by QDir::entryList", riferimento, file);
    misure.Quanti("files in the model after its refreshes", nelModello, file);
    misure.Quanti("view updates that showed the file at the head", mostrato, 3);
    misure.Quanti("files shown by the view", lista->count(), file);
    misure.Valore("QDir::entryList's time", entryList);
    misure.Valore("the model's refresh time", modello);
    misure.Valore("the view's update time", vistaAgg);
    misure.Valore("ratio (refresh + update) / entryList", (modello + vistaAgg) / entryList);
    if (!misure.Misurato()) {
        std::fprintf(stderr, "could not measure: %lld listed, %d in the model, %d shown, %d files\n",
                     static_cast<long long>(riferimento), nelModello, lista->count(), file);
        return misure.Esito();
    }
    std::printf("archive of %d order files\n", file);
    std::printf("  QDir::entryList (*.cms):        %9.3f ms\n", entryList);
    std::printf("  model refresh (filOrders):      %9.3f ms\n", modello);
    std::printf("  view update, one file at the head: %6.3f ms\n", vistaAgg);
    std::printf("  view's first fill:              %9.3f ms\n", primo);
    std::printf("  ratio (refresh + update) / entryList: %6.3f (target at most 2)\n",
                (modello + vistaAgg) / entryList);
    return 0;
}
