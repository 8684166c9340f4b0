// Reading passes of the sample plant, headless and in this process, against
// the simulated plant paced as a real line of 9600 baud, 8E1 (11 bits a
// character): a request counts as arrived after its own wire time, the reply
// starts 3.5 characters later and goes out byte by byte.
//
// Each pass runs as the station runs it: the reading timer's tick starts it
// on its own stack, it stops at each of its yields, and the event loop takes
// it up again until its end has run. Its wall time goes from the tick to its
// end, every request of the pass inside it.
//
// For the first pass (every row due) and some later ones, printed side by
// side: the requests the plant recorded, beside those the pass must make
// (read from the sample plant's configuration file, see ModelloPassata); the
// pass's wall time; the wire time of the same frames (their bytes x 11 /
// 9600, plus the two gaps of 3.5 characters of each exchange: before the
// reply and before the next request), taken from the exchanges the plant
// recorded; their ratio (the target is 1.05 at most); the CPU time the
// process spent in the pass. Exits non-zero when a pass did not end, measured
// nothing (no request, no time, a ratio that is not a number) or was not a
// whole pass (its requests not those its rows ask).
//
//   bench_passata [later passes, default 6, at most 99]
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "fumo.h"
#include "bus/comunicazione.h"
#include "config/ini.h"
#include "control/ingresso_lettura.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "peer_pty.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "settings/scambio.h"
#include "shell/avvio.h"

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

// One request as the plant records it, without its two check bytes: the
// unit's address, the function, the register and the count of one, in hex.
std::string Richiesta(int indirizzo, int funzione, int registro) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%02X %02X %02X %02X 00 01", indirizzo, funzione, registro >> 8,
                  registro & 0xFF);
    return testo;
}

// What a pass must ask the plant, from the configuration file itself rather
// than from the station's read table: every row of every unit present (the
// parameter line "NAME:TYPE,REGISTER,PERIOD,...") in the passes whose number
// its period divides, the first pass (number 0) reading every row, as one
// read of one register or bit of the unit's address by the function its
// type reads with: B a coil (1), C an input bit (2), W a holding register (3),
// R an input register (4). After each such read the progress step polls the
// programmers that draw a progress diagram (the first three): the sample
// plant's stand idle, so each is asked its active program (register 91) and
// its state (89), nothing more. (The sample plant enables the progress page
// and the plants of its programmers.)
class ModelloPassata {
public:
    // False, with the reason in `errore`, on a row this model does not know.
    bool Leggi(const QString& file, std::string& errore) {
        auto chiave = [&file](const QString& sezione, const QString& k) {
            return LeggiFileIni(file, sezione, k, QString()).trimmed();
        };
        auto unita = [&](const QString& sezione) {
            if (chiave(sezione, "PRESENTE").toUpper() != "SI") return -1;
            const int indirizzo = chiave(sezione, "ADDRESS").toInt();
            const int parametri = chiave(sezione, "PARAMETERS").toInt();
            for (int k = 1; k <= parametri; ++k) {
                const QString riga = chiave(sezione, QString::number(k));
                const QStringList campi = riga.mid(riga.lastIndexOf(':') + 1).split(',');
                const QString tipo = campi.value(0).trimmed().toUpper();
                const int funzione = QString("BCWR").indexOf(tipo.left(1)) + 1;
                const int periodo = campi.value(2).trimmed().toInt();
                if (funzione == 0 || tipo.mid(1, 1) != "R" || periodo <= 0) {
                    errore = (sezione + ", " + QString::number(k) + "=" + riga).toStdString();
                    return -1;
                }
                righe_.push_back({Richiesta(indirizzo, funzione, campi.value(1).trimmed().toInt()), periodo});
            }
            return indirizzo;
        };
        for (int n = 1; n <= 8 && errore.empty(); ++n) unita("Strumento " + QString::number(n));
        for (int n = 1; n <= 9 && errore.empty(); ++n) {
            const int indirizzo = unita("Programmatore " + QString::number(n));
            if (n <= 3 && indirizzo >= 0) programmatori_.push_back(indirizzo);
        }
        return errore.empty();
    }

    std::size_t Righe() const { return righe_.size(); }

    // The requests of pass `numero` (0 the first), sorted.
    std::vector<std::string> Richieste(int numero) const {
        std::vector<std::string> r;
        for (const Riga& riga : righe_) {
            if (numero % riga.periodo != 0) continue;
            r.push_back(riga.richiesta);
            for (int p : programmatori_) {
                r.push_back(Richiesta(p, 3, 91));
                r.push_back(Richiesta(p, 3, 89));
            }
        }
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    struct Riga {
        std::string richiesta;
        int periodo;
    };
    std::vector<Riga> righe_;
    std::vector<int> programmatori_;
};

// The requests of the exchanges the plant recorded, without their check bytes, sorted.
std::vector<std::string> RichiesteRegistrate(const std::vector<std::string>& scambi) {
    std::vector<std::string> r;
    constexpr std::size_t CARATTERI = sizeof "AA FF RH RL NH NL" - 1;
    for (const std::string& s : scambi) r.push_back(s.substr(0, std::min(s.find('|'), CARATTERI)));
    std::sort(r.begin(), r.end());
    return r;
}

// The requests of one list that the other lacks, one a line after `titolo`.
void StampaDifferenza(const char* titolo, const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    if (d.empty()) return;
    std::fprintf(stderr, "  %s:\n", titolo);
    for (const std::string& r : d) std::fprintf(stderr, "    %s\n", r.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    const CartellaRuntime runtime;
    const int successive = argc > 1 ? std::atoi(argv[1]) : fumo ? 2 : 6;
    // The hundredth pass recovers the units out of supervision and the count
    // of passes starts again: the model stops before it.
    if (successive < 0 || successive > 99) {
        std::fprintf(stderr, "later passes: 0 to 99\n");
        return 1;
    }
    Stazione stazione;

    QTemporaryDir casa;
    if (!casa.isValid() || !Copia(SAMPLE_DIR, casa.path())) {
        std::fprintf(stderr, "the sample plant cannot be copied\n");
        return 1;
    }
    ImpostaCartellaProgramma(casa.path());
    PeerPty impianto;
    if (!impianto.Avvia(PEERS_BIN_DIR "/impianto_simulato",
                        {"--impianto", FIXTURES_DIR "/impianto_sample.txt", "--cadenza", "9600", "--bit", "11"})) {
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
        std::fprintf(stderr, "the sample plant does not start\n");
        return 1;
    }
    ModelloPassata modello;
    std::string errore;
    if (!modello.Leggi(casa.path() + "/Supervisore.INI", errore)) {
        std::fprintf(stderr, "a row the model of a pass does not know: %s\n", errore.c_str());
        return 1;
    }
    auto& s = StatoEsecuzione();
    s.SupervisioneAttiva = true;
    s.SupervisioneFerma = false;
    s.StatoSupervisione = 1;
    ContatoriComunicazione().ContatoreCicli = -1;
    impianto.Comando("azzera");

    std::printf("sample plant, %d rows, line 9600,E,8,1 paced by the simulated plant; character %.3f ms\n",
                scambio().NumeroRigheLettura(), CARATTERE * 1e3);
    std::printf("%-8s %8s %8s %10s %10s %8s %10s\n", "pass", "requests", "due", "wall ms", "wire ms", "ratio",
                "cpu ms");
    Misure misure;
    misure.Quanti("rows of the sample plant's units", static_cast<long long>(modello.Righe()));
    double pareteTotale = 0, filoTotale = 0, cpuTotale = 0;
    for (int i = 0; i <= successive; ++i) {
        const double cpu0 = CpuSecondi();
        const auto t0 = Orologio::now();
        // The tick starts the pass, which stops at its first yield; the loop
        // takes it up at each turn until its end has run. A pass that has
        // not ended in a minute is stuck (nothing to measure).
        TickLettura();
        const QDeadlineTimer limite(60000);
        while (PassataInCorso() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        const double parete = std::chrono::duration<double>(Orologio::now() - t0).count();
        const double cpu = CpuSecondi() - cpu0;
        if (PassataInCorso()) {
            std::fflush(stdout);
            std::fprintf(stderr, "pass %d has not ended in %.0f s\n", i, parete);
            return 1;
        }
        std::vector<std::string> scambi;
        impianto.Comando("scambi", &scambi);
        impianto.Comando("azzera");
        int richieste = 0;
        const double filo = TempoSulFilo(scambi, richieste);
        const std::vector<std::string> dovute = modello.Richieste(i), fatte = RichiesteRegistrate(scambi);
        char nome[16];
        std::snprintf(nome, sizeof nome, i == 0 ? "first" : "%d", ContatoriComunicazione().ContatoreCicli);
        std::printf("%-8s %8d %8zu %10.1f %10.1f %8.3f %10.2f\n", nome, richieste, dovute.size(), parete * 1e3,
                    filo * 1e3, filo > 0 ? parete / filo : 0.0, cpu * 1e3);
        pareteTotale += parete, filoTotale += filo, cpuTotale += cpu;
        misure.Quanti("requests of a pass", richieste);
        if (fatte != dovute) {
            std::fflush(stdout);
            std::fprintf(stderr, "pass %s did not make the requests its rows ask:\n", nome);
            StampaDifferenza("not made", dovute, fatte);
            StampaDifferenza("made beyond them", fatte, dovute);
        }
        misure.Vero("a whole pass, each request its rows ask and no other", fatte == dovute);
        misure.Valore("a pass's ratio, wall / wire", parete / filo);
    }
    const double rapporto = pareteTotale / filoTotale;
    std::printf("%-8s %8s %8s %10.1f %10.1f %8.3f %10.2f\n", "all", "", "", pareteTotale * 1e3, filoTotale * 1e3, rapporto,
                cpuTotale * 1e3);
    ApriPorta(false);
    misure.Valore("all passes' ratio, wall / wire", rapporto);
    if (misure.Misurato())
        std::printf("target: ratio <= 1.05: %s\n", rapporto <= 1.05 ? "met" : "MISSED");
    return misure.Esito();
}
