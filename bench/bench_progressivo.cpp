// The progress step of the reading pass (the polling of programmers 1 to 3
// for the progress view) against the simulated plant paced as a real line of
// 9600 baud, 8E1, as bench_passata runs it: the sample plant grown to three
// programmers, each idle in Edit with a program in register 91, each plant's
// recipe folder holding 90 recipe files of 50 segments (the smoke run: 10 of
// 10). An idle programmer's recipe is asked for at every step.
//
// For the first step and the later ones, printed side by side: the steps'
// wall time; the wire time of their frames (bytes x 11 / 9600 plus the two
// gaps of 3.5 characters of each exchange); their ratio (the target for the
// later steps is 1.05 at most); the CPU time. Exits non-zero when the steps
// did not poll six requests each and draw, or a ratio is not a number.
//
//   bench_progressivo [later steps, default 20]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fumo.h"
#include "bus/comunicazione.h"
#include "config/ini.h"
#include "cycle/progressivo_programmatori.h"
#include "run/contatori.h"
#include "run/stato.h"
#include "peer_pty.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "shell/avvio.h"
#include "views/form_progressivo.h"

namespace {

using Orologio = std::chrono::steady_clock;
constexpr double BAUD = 9600;
constexpr double BIT_PER_CARATTERE = 11;
constexpr double CARATTERE = BIT_PER_CARATTERE / BAUD;  // seconds

double CpuSecondi() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Copies the files of a folder tree.
bool Copia(const QString& da, const QString& a) {
    QDir sorgente(da);
    if (!QDir().mkpath(a)) return false;
    for (const QFileInfo& f : sorgente.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString destinazione = a + "/" + f.fileName();
        if (f.isDir() ? !Copia(f.filePath(), destinazione) : !QFile::copy(f.filePath(), destinazione)) return false;
    }
    return true;
}

// The wire time of the exchanges the plant recorded ("REQUEST|REPLY", hex
// bytes separated by blanks), and how many there were.
double TempoSulFilo(const std::vector<std::string>& scambi, int& richieste) {
    double caratteri = 0;
    richieste = 0;
    for (const std::string& s : scambi) {
        const auto barra = s.find('|');
        auto byte = [](const std::string& hex) { return hex.empty() ? 0.0 : static_cast<double>((hex.size() + 1) / 3); };
        caratteri += byte(s.substr(0, barra)) + byte(s.substr(barra + 1)) + 2 * 3.5;
        ++richieste;
    }
    return caratteri * CARATTERE;
}


// A recipe file of plant `impianto`, program `programma` (kept less one), with `segmenti` segments.
QByteArray Ricetta(int impianto, int programma, int segmenti) {
    QByteArray t = "[Impianto]\r\nNumero=" + QByteArray::number(impianto) + "\r\n[Programma]\r\nNumero=" +
                   QByteArray::number(programma - 1) + "\r\nSegmenti=" + QByteArray::number(segmenti - 1) +
                   "\r\nNome=Ricetta " + QByteArray::number(programma) + "\r\n[Note]\r\n0_0=Prova\r\n";
    for (int i = 1; i <= segmenti; ++i)
        t += "[Segmento " + QByteArray::number(i).rightJustified(2, '0') + "]\r\nSP_Finale=" +
             QByteArray::number(100 + 10 * i) + "\r\nDurata=00:" + QByteArray::number(10 + i % 40) +
             "\r\nTipo_Tempo=1\r\n";
    t += "[Programmatore]\r\n";
    for (int p = 1; p <= 40; ++p) t += "Parametro_" + QByteArray::number(p).rightJustified(2, '0') + "=" + QByteArray::number(p) + "\r\n";
    return t;
}

bool Scrivi(const QString& percorso, const QByteArray& testo) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
}
}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const CartellaRuntime runtime;
    const int successivi = argc > 1 ? std::atoi(argv[1]) : fumo ? 3 : 20;
    const int ricette = fumo ? 10 : 90, segmenti = fumo ? 10 : 50;
    Stazione stazione;

    QTemporaryDir casa;
    if (!casa.isValid() || !Copia(SAMPLE_DIR, casa.path())) {
        std::fprintf(stderr, "the sample plant cannot be copied\n");
        return 1;
    }
    ImpostaCartellaProgramma(casa.path());
    // Programmers 2 and 3 beside the sample's programmer 1; plants 1 to 3 configured.
    for (int n = 2; n <= 3; ++n) {
        const QString s = "Programmatore " + QString::number(n);
        ScriviIni(s, "PRESENTE", "SI");
        ScriviIni(s, "IMPIANTO", "0");
        ScriviIni(s, "STATUS", "WR,89,2,4");
        ScriviIni(s, "SERIALE", "1");
        ScriviIni(s, "DEVICE", "ERO,KS 4041,41");
        ScriviIni(s, "ADDRESS", QString::number(9 + n));
        ScriviIni(s, "REMOTE", "BRW,1");
        ScriviIni(s, "PARAMETERS", "1");
        ScriviIni(s, "ZONA", "P" + QString::number(n));
        ScriviIni(s, "1", "Set point:WR,1,1,1,0");
    }
    for (int n = 1; n <= 3; ++n) {
        const QString i = QString::number(n);
        ScriviIni("Impianti", "IMPIANTO_" + i, "SI");
        ScriviIni("Impianti", "NOME_IMPIANTO_" + i, "Forno " + i);
        ScriviIni("Impianti", "PERCORSO_" + i, "Ricette" + i);
        ScriviIni("Programmatore " + i, "InitScale", "0");
        ScriviIni("Programmatore " + i, "FullScale", "1000");
        QDir().mkpath(casa.filePath("Ricette" + i));
        for (int p = 1; p <= ricette; ++p)
            if (!Scrivi(casa.filePath("Ricette" + i + "/R" + QString::number(p) + ".prj"), Ricetta(n, p, segmenti))) {
                std::fprintf(stderr, "the recipe files cannot be written\n");
                return 1;
            }
    }
    QFile fissa(FIXTURES_DIR "/impianto_sample.txt");
    if (!fissa.open(QIODevice::ReadOnly) ||
        !Scrivi(casa.filePath("impianto.txt"),
                fissa.readAll() + "\nh 10 89 1\nh 10 91 5\n"
                                  "unita 11 ero-programmatore codice=41 remoto=1\nh 11 1 500\nh 11 89 1\nh 11 91 5\n"
                                  "unita 12 ero-programmatore codice=41 remoto=1\nh 12 1 500\nh 12 89 1\nh 12 91 5\n")) {
        std::fprintf(stderr, "the plant description cannot be written\n");
        return 1;
    }
    PeerPty impianto;
    if (!impianto.Avvia(PEERS_BIN_DIR "/impianto_simulato",
                        {"--impianto", casa.filePath("impianto.txt").toStdString(), "--cadenza", "9600", "--bit", "11"})) {
        std::fprintf(stderr, "impianto_simulato: %s\n", impianto.Errore().c_str());
        return 1;
    }
    setenv("SUPERVISORE_COM1", impianto.NomeStazione().c_str(), 1);
    ScriviIni("Seriale 1", "Setting", "9600,E,8,1");

    auto dialoghi = std::make_unique<DialoghiScriptati>();
    dialoghi->risposte = {"Si"};  // communicate with the units
    auto* mostrati = dialoghi.get();
    ImpostaDialoghi(std::move(dialoghi));
    ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
    if (!CaricaSplash() || !CaricaFinestraPrincipale() || mostrati->mostrati.size() != 1) {
        std::fprintf(stderr, "the plant does not start%s%s\n", mostrati->mostrati.isEmpty() ? "" : ": ",
                     mostrati->mostrati.isEmpty() ? "" : mostrati->mostrati.first().testo.toLocal8Bit().constData());
        return 1;
    }
    auto& s = StatoEsecuzione();
    s.SupervisioneAttiva = true;
    s.SupervisioneFerma = false;
    s.StatoSupervisione = 1;
    impianto.Comando("azzera");

    std::printf("three programmers idle in Edit with program 5, %d recipe files of %d segments a plant; "
                "line 9600,E,8,1 paced by the simulated plant\n", ricette, segmenti);
    std::printf("%-8s %8s %10s %10s %8s %10s\n", "steps", "requests", "wall ms", "wire ms", "ratio", "cpu ms");
    Misure misure;
    auto misura = [&](const char* nome, int passi, double& rapporto) {
        const double cpu0 = CpuSecondi();
        const auto t0 = Orologio::now();
        for (int i = 0; i < passi; ++i) AggiornaProgressivoProgrammatori();
        const double parete = std::chrono::duration<double>(Orologio::now() - t0).count();
        const double cpu = CpuSecondi() - cpu0;
        std::vector<std::string> scambi;
        impianto.Comando("scambi", &scambi);
        impianto.Comando("azzera");
        int richieste = 0;
        const double filo = TempoSulFilo(scambi, richieste);
        rapporto = filo > 0 ? parete / filo : 0.0;
        std::printf("%-8s %8d %10.1f %10.1f %8.3f %10.2f\n", nome, richieste, parete * 1e3, filo * 1e3, rapporto,
                    cpu * 1e3);
        misure.Quanti("steps", passi);
        misure.Valore("the steps' ratio, wall / wire", rapporto);
        return richieste == 6 * passi;
    };
    double primo = 0, successivi_ = 0;
    const bool ok = misura("first", 1, primo) && misura("later", successivi, successivi_);
    const bool disegnato = formProgressivo().Pic_Diagramma(2).Tag == QLatin1String("1");
    ApriPorta(false);
    if (!ok || !disegnato) {
        std::fprintf(stderr, "the steps did not poll and draw as expected\n");
        return 1;
    }
    if (fumo)
        std::printf("target for the later steps: ratio <= 1.05 (not judged on the smoke run's few steps)\n");
    else
        std::printf("target for the later steps: ratio <= 1.05: %s\n", successivi_ <= 1.05 ? "met" : "MISSED");
    return misure.Esito();
}
