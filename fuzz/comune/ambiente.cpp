#include "comune/ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "control/collegamenti.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

#include <cstdio>
#include <cstdlib>

namespace {
void PreparaProcesso() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QCoreApplication(argc, argv);  // lives as long as the process
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaLingua(Lingua::Italiano);
}
}  // namespace

Ambiente::Ambiente() {
    PreparaProcesso();
    stazione_ = std::make_unique<Stazione>();
    ImpostaCartellaProgramma(dir_.path());
    ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
    ImpostaOrologio([] { return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 30)); });
    ImpostaDormi([](int) {});
    CollegaStazione();
}

Ambiente::~Ambiente() {
    // The program folder, the dialogs, the clock and the sleep are the
    // station's: they go with it.
    stazione_.reset();
}

QString Ambiente::percorso(const QString& nome) const { return nome.isEmpty() ? dir_.path() : dir_.path() + "/" + nome; }

void Ambiente::scrivi(const QString& nome, const QByteArray& dati) const {
    QDir().mkpath(QFileInfo(percorso(nome)).absolutePath());
    QFile f(percorso(nome));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dati) != dati.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(percorso(nome)));
        std::abort();
    }
}

QByteArray Ambiente::leggi(const QString& nome) const {
    QFile f(percorso(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fuzzer's start: the process set up and one station made and dropped,
// so that what Qt and the station prepare once is not charged to an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    { Ambiente prova; }
    return 0;
}
