// The track recorder at its shortest interval: ten days of one record a second
// with twelve tracks written through the recorder's tick (clock injected, the
// day file opened and closed for every record), then the ten day files read
// back with the codec, beside a raw read of the same bytes in the same run.
//
// Prints the cost of one append (mean, 99th percentile, worst) against the
// one-second interval, and the read times with their ratio to the raw read.
// Exits non-zero when the records read back are not those the ticks wrote,
// or a ratio is not a number.
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fumo.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "trend/trend.h"

namespace {

using Orologio = std::chrono::steady_clock;

double Millisecondi(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int GIORNI = 10;  // one in the smoke run
constexpr int TRACCE = 12;
constexpr int RIPETIZIONI = 5;

// The whole file into a buffer of its size, with nothing else done.
qint64 LetturaGrezza(const QString& percorso, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    ::fstat(fd, &st);
    buffer.resize(static_cast<size_t>(st.st_size));
    qint64 letti = 0;
    while (letti < st.st_size) {
        const ssize_t r = ::read(fd, buffer.data() + letti, static_cast<size_t>(st.st_size - letti));
        if (r <= 0) break;
        letti += r;
    }
    ::close(fd);
    return letti;
}

}  // namespace

int main(int argc, char** argv) {
    if (ModoFumo(argc, argv)) GIORNI = 1;
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaLingua(Lingua::Italiano);
    Stazione stazione;
    QTemporaryDir cartella;
    ImpostaCartellaProgramma(cartella.path());
    ImpostaPercorsiProgramma();

    // Twelve tracks, one record a second while supervision runs.
    NumeroTracce() = TRACCE;
    for (int i = 0; i < TRACCE; ++i) scambio().LabEtichetta(i).setCaption(QString("Zona %1 [°C]").arg(i + 1));
    Strumenti& st = strumenti();
    for (int n = 1; n <= 60; ++n) st.cmbTempo.AddItem(QString::number(n));
    st.PreparaUnitaTempo();
    st.chkEnableSave.setValue(1);
    st.cmbTempo.setListIndex(0);
    st.cbTempo.setListIndex(0);
    st.ApplicaIntervalloRegistrazione();
    StatoEsecuzione().SupervisioneFerma = false;
    StatoEsecuzione().SupervisioneAttiva = true;

    QDateTime adesso(QDate(2026, 3, 1), QTime(0, 0, 0));
    ImpostaOrologio([&adesso] { return adesso; });

    // The read-outs change every tick (furnace-like values with decimals),
    // outside the timed part: the chart writes them, not the recorder.
    const int ticks = GIORNI * 86400;
    std::vector<double> costi, primiDelGiorno;
    costi.reserve(static_cast<size_t>(ticks));
    const auto inizio = Orologio::now();
    for (int t = 0; t < ticks; ++t) {
        for (int i = 0; i < TRACCE; ++i)
            ValoreInstTrack()[size_t(i)] = static_cast<float>(600 + 50 * i + (t % 600) * 0.25);
        const auto a = Orologio::now();
        st.tmrDataRecording.Scatta();
        const double costo = std::chrono::duration<double, std::micro>(Orologio::now() - a).count();
        // The first record of a day makes the file: its header reaches the disk first.
        (t % 86400 == 0 ? primiDelGiorno : costi).push_back(costo);
        adesso = adesso.addSecs(1);
    }
    const double totale = Millisecondi(Orologio::now() - inizio);

    QStringList file;
    qint64 byte = 0;
    for (int g = 0; g < GIORNI; ++g) {
        file << UnisciPercorso(PercorsiProgramma().CartellaRegistrazioni, NomeFileTracce(QDate(2026, 3, 1).addDays(g)));
        byte += QFileInfo(file.back()).size();
    }

    // Read back: the codec (header and whole records), the codec with every
    // date and value decoded into one array per track as a chart takes them,
    // and the raw bytes; best of several rounds each.
    double codec = 1e300, decodifica = 1e300, grezza = 1e300;
    qint64 campioni = 0;
    double somma = 0;
    std::vector<char> buffer;
    std::vector<double> date(86400);
    std::vector<std::vector<float>> valori(TRACCE, std::vector<float>(86400));
    for (int k = 0; k < RIPETIZIONI; ++k) {
        auto a = Orologio::now();
        qint64 grezzi = 0;
        for (const QString& f : file) grezzi += LetturaGrezza(f, buffer);
        grezza = std::min(grezza, Millisecondi(Orologio::now() - a));
        if (grezzi != byte) std::printf("raw read short: %lld of %lld bytes\n", grezzi, byte);

        a = Orologio::now();
        campioni = 0;
        for (const QString& f : file) {
            ContenutoTracce c;
            if (LeggiFileTracce(f, c) != EsitoLetturaTracce::Letto) std::printf("not read: %s\n", qPrintable(f));
            campioni += c.NumeroCampioni();
        }
        codec = std::min(codec, Millisecondi(Orologio::now() - a));

        a = Orologio::now();
        somma = 0;
        for (const QString& f : file) {
            ContenutoTracce c;
            LeggiFileTracce(f, c);
            const qint64 n = std::min<qint64>(c.NumeroCampioni(), 86400);
            for (qint64 r = 0; r < n; ++r) {
                date[static_cast<size_t>(r)] = c.Data(r);
                for (int i = 0; i < TRACCE; ++i) valori[static_cast<size_t>(i)][static_cast<size_t>(r)] = c.Valore(r, i);
            }
            if (n > 0) somma += date[static_cast<size_t>(n - 1)] + valori[TRACCE - 1][static_cast<size_t>(n - 1)];
        }
        decodifica = std::min(decodifica, Millisecondi(Orologio::now() - a));
    }

    Misure misure;
    misure.Quanti("records the recorder wrote and the codec read back", campioni, ticks);
    misure.Quanti("appends timed", static_cast<long long>(costi.size()));
    misure.Valore("ratio codec / raw read", codec / grezza);
    misure.Valore("ratio codec and every value / raw read", decodifica / grezza);
    if (!misure.Misurato()) return misure.Esito();
    std::sort(costi.begin(), costi.end());
    double media = 0;
    for (double c : costi) media += c;
    media /= static_cast<double>(costi.size());
    const double p99 = costi[costi.size() * 99 / 100];
    const double peggiore = costi.back();

    std::printf("Track recorder, %d days at 1 s with %d tracks: %d ticks in %.0f ms, %lld records read back (%.1f MB)\n",
                GIORNI, TRACCE, ticks, totale, static_cast<long long>(campioni), byte / 1e6);
    double primo = 0;
    for (double c : primiDelGiorno) primo = std::max(primo, c);
    std::printf("  one append (tick)          mean %8.1f us   p99 %8.1f us   worst %8.1f us\n", media, p99, peggiore);
    std::printf("  append / interval (1 s)    mean %8.5f      p99 %8.5f      worst %8.5f   (target < 0.001)\n",
                media / 1e6, p99 / 1e6, peggiore / 1e6);
    std::printf("  first record of a day      worst %8.1f us (the new file's header synced to disk; %zu days)\n", primo,
                primiDelGiorno.size());
    std::printf("  read, raw bytes            %8.2f ms\n", grezza);
    std::printf("  read, codec                %8.2f ms   ratio %5.2f   (target <= 3)\n", codec, codec / grezza);
    std::printf("  read, codec + every value  %8.2f ms   ratio %5.2f   (check %.3g)\n", decodifica, decodifica / grezza,
                somma);
    misure.Valore("one append's mean time", media);
    return misure.Esito();
}
