// Recipe files: a folder of full recipes (50 segments, every timer and
// parameter, a page of notes) read with the codec and into the editor model,
// and saved again, beside a raw read and a raw atomic write of the same bytes
// in the same run. Each figure is the best of five runs.
//
// Prints the raw read, the codec load (every key as the reader takes it) and
// the load into the editor (scripted answers, no view) with their ratios to
// the raw read; the save beside a raw write through the same temporary file,
// fsync and rename; and how many files came out byte for byte the same. The
// targets, the codec load at most 60 times the raw read and the save at most
// 1.5 times the raw write, are printed with whether each is met on the full
// folder; the smoke run's five files are too few to judge by (their raw
// read takes some microseconds), and it names the targets only. Exits
// non-zero when a file did not come out the same, or the run measured nothing
// (no segment loaded, a ratio that is not a number); a target missed is
// printed, not failed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fumo.h"
#include "config/inizializza.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"

namespace {

using Orologio = std::chrono::steady_clock;
int FILE_RICETTE = 90;  // 5 in the smoke run
bool fumo = false;
constexpr int RIPETIZIONI = 5;

const QByteArray CONFIGURAZIONE =
    "[Impianti]\r\nIMPIANTO_1=SI\r\nNOME_IMPIANTO_1=Tempra\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nOUT1_REG=5\r\n"
    "EVENT_01=1\r\nEVENT_02=1\r\nEVENT_03=2\r\nEVENT_04=2\r\nEVENT_10=1\r\nEVENT_11=2\r\nEVENT_12=1\r\n"
    "EVENT_13=2\r\nEVENT_14=1\r\nEVENT_15=2\r\nEVENT_16=1\r\nEVENT_17=2\r\nEVENT_18=1\r\nEVENT_19=2\r\n";

double Ms(Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Migliore(const std::function<bool()>& corsa) {
    double migliore = -1;
    for (int r = 0; r < RIPETIZIONI; ++r) {
        const auto t0 = Orologio::now();
        if (!corsa()) return -1;
        const double t = Ms(Orologio::now() - t0);
        if (migliore < 0 || t < migliore) migliore = t;
    }
    return migliore;
}

bool LetturaGrezza(const QString& percorso, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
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
    return letti == st.st_size;
}

// The same steps as the whole-file writer, through the same temporary file
// (hidden, named after the file and the process, in its folder): open,
// write, fsync, close, rename.
bool ScritturaGrezza(const QString& percorso, const QByteArray& dati) {
    const QFileInfo info(percorso);
    const QByteArray tmp =
        QFile::encodeName(info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp");
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, dati.constData(), static_cast<size_t>(dati.size())) == dati.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok && ::rename(tmp.constData(), QFile::encodeName(percorso).constData()) == 0;
}

// A full recipe of plant 1, every field in use.
DatiRicetta RicettaPiena(int n) {
    DatiRicetta r;
    r.impianto = "1";
    r.nome = QString("Ricetta %1 bonifica 42CrMo4").arg(n);
    r.numero = n % 90;
    r.segmenti = 49;
    r.ripetizioni = 3;
    r.spInit = 1;
    r.spIniziale = "20";
    for (int k = 0; k < 14; ++k) {
        r.eventi[static_cast<size_t>(k)] = "1";
        for (int c = 0; c < 5; ++c) r.timer[static_cast<size_t>(k)][static_cast<size_t>(c)] = QString("%1:%2").arg(c, 2, 10, QChar('0')).arg(k, 2, 10, QChar('0'));
    }
    r.resetEventi = 0;
    r.tipoControllo = 1;
    r.setPointFinale = "150";
    r.gruppoPidFinale = 2;
    QStringList righe;
    for (int l = 0; l < 40; ++l) righe << QString("Nota %1: ").arg(l) + QString(60, QChar('a' + l % 26));
    r.note = righe.join("\r\n");
    for (int i = 0; i < 50; ++i) {
        DatiRicetta::Segmento& s = r.segmento[static_cast<size_t>(i)];
        s.sp = QString::number(100 + i * 10);
        s.durata = "01:30";
        s.pid = "1";
        s.tracking = "0";
        s.tipoSegmento = 1;
        s.tipoTempo = 1;
        for (int k = 0; k < 14; ++k) s.eventi[static_cast<size_t>(k)] = (i + k) % 2 == 0;
    }
    for (auto& p : r.parametri) p = "850,5";
    for (auto& s : r.strumenti)
        for (auto& p : s) p = "12,25";
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    fumo = ModoFumo(argc, argv);
    if (fumo) FILE_RICETTE = 5;
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    QLocale::setDefault(QLocale::c());
    ImpostaLingua(Lingua::Italiano);
    Stazione stazione;
    QTemporaryDir cartella;
    if (!cartella.isValid()) return 2;
    ImpostaCartellaProgramma(cartella.path());
    ImpostaPercorsiProgramma();
    {
        QFile f(cartella.filePath("Supervisore.INI"));
        if (!f.open(QIODevice::WriteOnly) || f.write(CONFIGURAZIONE) != CONFIGURAZIONE.size()) return 2;
    }
    auto dialoghiScriptati = std::make_unique<DialoghiScriptati>();
    DialoghiScriptati* d = dialoghiScriptati.get();
    ImpostaDialoghi(std::move(dialoghiScriptati));
    LivelloUtente() = 30;
    FrmProgrammer().Carica();
    CaricaParametriRicettaStrumenti();

    const QString ricette = cartella.filePath("Ricette");
    QDir().mkpath(ricette);
    QStringList file;
    QList<QByteArray> contenuti;
    qint64 byte = 0;
    for (int n = 0; n < FILE_RICETTE; ++n) {
        const QString p = ricette + QString("/r%1.prj").arg(n, 3, 10, QChar('0'));
        const QByteArray b = ComponiFileRicetta(RicettaPiena(n));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) return 2;
        file << p;
        contenuti << b;
        byte += b.size();
    }

    std::vector<char> buffer;
    const double grezza = Migliore([&] {
        for (const QString& p : file)
            if (!LetturaGrezza(p, buffer)) return false;
        return true;
    });
    int chiavi = 0;
    const double codec = Migliore([&] {
        for (const QString& p : file) {
            FileRicetta r;
            if (!r.Apri(p)) return false;
            const DatiRicetta dati = r.TuttaLaRicetta();
            chiavi += dati.segmenti;
        }
        return true;
    });
    const double editor = Migliore([&] {
        for (const QString& p : file) {
            MenuNuovaR_Click(1);
            d->risposte = QStringList{"Ok"};
            d->mostrati.clear();
            if (!CaricaFileRicetta("1", p)) return false;
        }
        return true;
    });
    // The editor holds the last file's recipe.
    const bool nellEditor = RicettaDaEditor("1").nome == RicettaPiena(FILE_RICETTE - 1).nome;

    // Saved again from the editor: each file loaded, then written.
    int uguali = 0;
    for (int n = 0; n < file.size(); ++n) {
        MenuNuovaR_Click(1);
        d->risposte = QStringList{"Ok", "Ok"};
        if (!CaricaFileRicetta("1", file[n])) return 3;
        if (!SalvaFileRicetta("1", file[n])) return 3;
        QFile f(file[n]);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == contenuti[n]) ++uguali;
        d->mostrati.clear();
    }
    // The save alone (the editor holds the last recipe) beside a raw write of the same bytes.
    const QByteArray ultimo = ComponiFileRicetta(RicettaDaEditor("1"));
    // File by file in turn, so that a slow spell of the disk falls on both:
    // each run sums the saves and the raw writes apart; the best of five runs
    // of each.
    double salva = -1, scrittura = -1;
    for (int r = 0; r < RIPETIZIONI; ++r) {
        double s = 0, w = 0;
        for (const QString& p : file) {
            d->risposte = QStringList{"Ok"};
            d->mostrati.clear();
            const auto t0 = Orologio::now();
            if (!SalvaFileRicetta("1", p)) return 1;
            const auto t1 = Orologio::now();
            if (!ScritturaGrezza(p, ultimo)) return 1;
            s += Ms(t1 - t0);
            w += Ms(Orologio::now() - t1);
        }
        if (salva < 0 || s < salva) salva = s;
        if (scrittura < 0 || w < scrittura) scrittura = w;
    }
    if (grezza <= 0 || codec < 0 || editor < 0 || salva < 0 || scrittura <= 0) {
        std::fprintf(stderr, "bench_ricette: could not measure\n");
        return 1;
    }
    std::printf("recipes: %d files, %lld bytes\n", FILE_RICETTE, static_cast<long long>(byte));
    std::printf("raw read:            %9.3f ms\n", grezza);
    // A target, and whether it is met (not judged on the smoke run's few files).
    const auto obiettivo = [](double rapporto, double massimo) {
        char testo[80];
        if (fumo)
            std::snprintf(testo, sizeof testo, "target <= %g, not judged on the smoke run's %d files", massimo,
                          FILE_RICETTE);
        else
            std::snprintf(testo, sizeof testo, "target <= %g: %s", massimo, rapporto <= massimo ? "met" : "MISSED");
        return std::string(testo);
    };
    std::printf("codec load:          %9.3f ms  ratio %.1f (%s)\n", codec, codec / grezza,
                obiettivo(codec / grezza, 60).c_str());
    std::printf("load into editor:    %9.3f ms  ratio %.1f\n", editor, editor / grezza);
    std::printf("save:                %9.3f ms\n", salva);
    std::printf("raw write:           %9.3f ms  save/raw ratio %.2f (%s)\n", scrittura, salva / scrittura,
                obiettivo(salva / scrittura, 1.5).c_str());
    std::printf("same bytes after load and save: %d of %d\n", uguali, FILE_RICETTE);
    Misure misure;
    misure.Quanti("segments the codec loaded", chiavi, 49LL * FILE_RICETTE * RIPETIZIONI);
    misure.Vero("the editor holds the last recipe loaded", nellEditor);
    misure.Quanti("files the same after load and save", uguali, FILE_RICETTE);
    misure.Valore("ratio codec load / raw read", codec / grezza);
    misure.Valore("ratio load into editor / raw read", editor / grezza);
    misure.Valore("ratio save / raw write", salva / scrittura);
    return misure.Esito();
}
