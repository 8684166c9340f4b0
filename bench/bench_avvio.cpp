// Start-up of the station on a full-size plant (8 instruments x 15 lines,
// 9 programmers x 30 lines, 12 channels, 5 plants), headless and in this
// process: the opens of the configuration file (target: one), the fsync
// calls and the time to the idle main window, beside one plain read and parse
// of the same file. Their ratio has no target: start-up reads the file once,
// then builds every window model and rewrites the profile.
// Exits non-zero when start-up did not reach the idle window, measured
// nothing, or opened the configuration file more than once (its target),
// after printing what it measured.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "fumo.h"
#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/pompa.h"
#include "platform/profilo.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "shell/avvio.h"

namespace {

// The sample plant's configuration, its unit, channel and plant sections
// replaced by a full-size plant.
QByteArray ImpiantoCompleto(const QString& campione) {
    QFile f(campione);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString testo = DaCp1252(f.readAll());
    testo.remove('\r');
    // Keep every section but those the full plant replaces.
    QStringList tenute;
    bool salta = false;
    for (const QString& riga : testo.split('\n')) {
        const QString t = riga.trimmed();
        if (t.startsWith('[')) {
            const QString nome = t.mid(1, t.indexOf(']') - 1).trimmed();
            salta = nome.startsWith("Strumento ") || nome.startsWith("Programmatore ") || nome == "Canali" ||
                    nome == "Impianti";
        }
        if (!salta) tenute << riga;
    }
    QStringList righe = tenute;
    righe << "[Impianti]";
    for (int p = 0; p < 5; ++p)
        righe << QString("IMPIANTO_%1=SI").arg(p) << QString("NOME_IMPIANTO_%1=Forno %2").arg(p).arg(p + 1)
              << QString("PERCORSO_%1=").arg(p);
    righe << "" << "[Canali]";
    for (int c = 1; c <= 12; ++c)
        righe << QString("CHN%1=%2:1,Canale %1").arg(c).arg(c <= 8 ? c : 89 + (c - 8));
    for (int n = 1; n <= 8; ++n) {
        righe << "" << QString("[Strumento %1]").arg(n) << "PRESENTE=SI" << QString("IMPIANTO=%1").arg((n - 1) % 5)
              << "SERIALE=1" << "DEVICE=ERO,TLK 38,38" << QString("ADDRESS=%1").arg(n) << "REMOTE=BRW,1"
              << "PARAMETERS=15" << QString("ZONA=Zona %1").arg(n);
        for (int k = 1; k <= 15; ++k) righe << QString("%1=Valore %1:WR,%1,1,1,0").arg(k);
    }
    for (int n = 1; n <= 9; ++n) {
        righe << "" << QString("[Programmatore %1]").arg(n) << "PRESENTE=SI" << QString("IMPIANTO=%1").arg((n - 1) % 5)
              << "STATUS=WR,89,2,4" << "SERIALE=1" << "DEVICE=ERO,KS 4041,41" << QString("ADDRESS=%1").arg(20 + n)
              << "REMOTE=BRW,1" << "PARAMETERS=30" << QString("ZONA=Programmatore %1").arg(n) << "AUTOSET=NO"
              << "RICETTA=0";
        for (int k = 1; k <= 30; ++k) righe << QString("%1=Valore %1:WR,%2,1,0,1").arg(k).arg(100 + k);
    }
    righe << "";
    return ACp1252(righe.join("\r\n"));
}

void CopiaCartella(const QString& da, const QString& a) {
    QDir().mkpath(a);
    for (const QFileInfo& f : QDir(da).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (f.isDir()) CopiaCartella(f.filePath(), a + "/" + f.fileName());
        else QFile::copy(f.filePath(), a + "/" + f.fileName());
    }
}

}  // namespace

int main(int argc, char** argv) {
    ModoFumo(argc, argv);  // one start-up takes well under a second: the same run
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const CartellaRuntime runtime;
    ImpostaLingua(Lingua::Italiano);
    QTemporaryDir cartella;
    CopiaCartella(QStringLiteral(SAMPLE_DIR), cartella.path());
    const QString configurazione = cartella.path() + "/Supervisore.INI";
    {
        QFile f(configurazione);
        const QByteArray dati = ImpiantoCompleto(QStringLiteral(SAMPLE_DIR) + "/Supervisore.INI");
        if (dati.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dati) != dati.size()) {
            std::fprintf(stderr, "cannot write the plant\n");
            return 1;
        }
    }

    // One plain read and parse of the configuration file, the best of a few.
    qint64 lettura = -1;
    qsizetype righeLette = 0;
    for (int i = 0; i < 5; ++i) {
        Stazione s;
        QElapsedTimer t;
        t.start();
        DocumentoProfilo d;
        d.Carica(configurazione);
        const qint64 ns = t.nsecsElapsed();
        righeLette = d.righe.size();
        if (lettura < 0 || ns < lettura) lettura = ns;
    }

    Stazione stazione;
    ImpostaCartellaProgramma(cartella.path());
    auto dialoghi = std::make_unique<DialoghiScriptati>();
    dialoghi->risposte = {"No", "No", "No"};  // simulation: no serial port
    DialoghiScriptati* mostrati = dialoghi.get();
    ImpostaDialoghi(std::move(dialoghi));
    int terminato = -1;
    ImpostaTerminaProgramma([&terminato](int codice) { terminato = codice; });
    ImpostaPompa([] {});

    QElapsedTimer t;
    t.start();
    const bool ok = CaricaSplash() && CaricaFinestraPrincipale();
    const qint64 avvio = t.nsecsElapsed();
    if (!ok || terminato != -1) {
        std::fprintf(stderr, "start-up did not reach the idle window:\n");
        for (const auto& m : mostrati->mostrati) std::fprintf(stderr, "  %s\n", qPrintable(m.testo));
        return 1;
    }
    const StatisticheProfilo& st = StatisticheProfili();
    const int aperture = st.aperture.value(configurazione);
    const double rapporto = static_cast<double>(avvio) / static_cast<double>(lettura);
    std::printf("full-size plant: 8 instruments x 15 lines, 9 programmers x 30 lines, 12 channels, 5 plants\n");
    std::printf("opens of the configuration file:   %d (target: 1)\n", aperture);
    std::printf("fsync calls (profile rewrites):    %d\n", st.fsync);
    std::printf("time to the idle main window:      %.2f ms\n", avvio / 1e6);
    std::printf("one read and parse of the file:    %.3f ms (%lld lines)\n", lettura / 1e6,
                static_cast<long long>(righeLette));
    std::printf("ratio start-up / read and parse:   %.1f (no target: start-up reads the file once, then builds\n"
                "                                   every window model and rewrites the profile)\n", rapporto);
    Misure misure;
    misure.Quanti("lines of the file read and parsed", righeLette, 100);
    misure.Quanti("opens of the configuration file at start-up: one, its target", aperture, 1, 1);
    misure.Valore("start-up / one read and parse", rapporto);
    return misure.Esito();
}
