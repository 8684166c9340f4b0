// Speed of the bus layer against libmodbus's slave on a pseudo-terminal:
//  - single-register reads per second of LeggiParametro, and of libmodbus's own
//    master (modbus_read_registers) against the same slave in the same run,
//    with the wall time and the CPU time of one exchange and their ratios;
//  - the CPU the process spends while a read waits out its time-out.
//
//   bench_bus [reads per round, default 2000] [baud, default 115200]
//
// Our exchange keeps the line silent for the Modbus frame gap before each
// request (3.5 characters, at least 1.75 ms); libmodbus sends at once. The gap
// is printed so the two wall times can be read side by side.
#include <QCoreApplication>
#include <QTemporaryFile>

#include <modbus/modbus.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <cstdio>
#include <cstdlib>

#include "fumo.h"
#include "platform/stazione.h"
#include "bus/bus.h"
#include "peer_pty.h"
#include "platform/pompa.h"
#include "platform/seriale.h"

namespace {

using Orologio = std::chrono::steady_clock;

double CpuSecondi() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Misura {
    double parete = 0;  // seconds
    double cpu = 0;     // seconds
    int errori = 0;
};

template <typename F>
Misura Misura_(int n, F leggi) {
    Misura m;
    const double cpu0 = CpuSecondi();
    const auto t0 = Orologio::now();
    for (int i = 0; i < n; ++i)
        if (!leggi()) ++m.errori;
    m.parete = std::chrono::duration<double>(Orologio::now() - t0).count();
    m.cpu = CpuSecondi() - cpu0;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const bool fumo = ModoFumo(argc, argv);
    QCoreApplication app(argc, argv);
    NumeriStampatiConIlPunto();
    Stazione stazione;
    const int n = argc > 1 ? std::atoi(argv[1]) : fumo ? 50 : 2000;
    const int baud = argc > 2 ? std::atoi(argv[2]) : 115200;

    QTemporaryFile mappa;
    if (!mappa.open()) return 1;
    mappa.write("h 120 50\n");
    mappa.flush();
    PeerPty peer;
    if (!peer.Avvia(PEERS_BIN_DIR "/slave_libmodbus", {"--slave", "1", "--impianto", mappa.fileName().toStdString()})) {
        std::fprintf(stderr, "slave_libmodbus: %s\n", peer.Errore().c_str());
        return 1;
    }
    setenv("SUPERVISORE_COM1", peer.NomeStazione().c_str(), 1);
    const QString linea = QStringLiteral("%1,N,8,1").arg(baud);
    if (!ImpostaPorta("1", linea) || !ApriPorta(true)) {
        std::fprintf(stderr, "the station's port does not open\n");
        return 1;
    }
    ImpostaTimeOut(1000);
    ImpostaTentativi(1);

    modbus_t* master = modbus_new_rtu(peer.NomeStazione().c_str(), baud, 'N', 8, 1);
    if (!master || modbus_set_slave(master, 1) != 0 || modbus_connect(master) != 0) {
        std::fprintf(stderr, "libmodbus master: %s\n", modbus_strerror(errno));
        return 1;
    }
    modbus_set_response_timeout(master, 1, 0);

    auto nostra = [] { return LeggiParametro(3, 120, 1).numero == 50; };
    auto libmodbus = [master] {
        uint16_t v = 0;
        return modbus_read_registers(master, 120, 1, &v) == 1 && v == 50;
    };
    Misura_(100, nostra);
    Misura_(100, libmodbus);

    const auto gap = IntervalloTraTrame();
    // libmodbus with the same silent gap before each request, for a like-for-like wall time.
    auto libmodbusConPausa = [&] {
        const auto ts = timespec{0, static_cast<long>(gap.count())};
        clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, nullptr);
        return libmodbus();
    };
    auto nostraSenzaPompa = [&] {
        ImpostaPompa([] {});
        const bool ok = nostra();
        ImpostaPompa({});
        return ok;
    };
    struct Riga {
        const char* nome;
        std::function<bool()> leggi;
        Misura totale;
    };
    Riga righe[] = {{"LeggiParametro", nostra, {}},
                    {"  without event pump", nostraSenzaPompa, {}},
                    {"modbus_read_registers", libmodbus, {}},
                    {"  after the same gap", libmodbusConPausa, {}}};
    for (int giro = 0; giro < 3; ++giro)
        for (Riga& r : righe) {
            const Misura m = Misura_(n, r.leggi);
            r.totale.parete += m.parete, r.totale.cpu += m.cpu, r.totale.errori += m.errori;
        }
    const double letture = 3.0 * n;
    std::printf("line %s, %d reads x 3 rounds, single holding register; frame gap %.0f us\n", qPrintable(linea), n,
                std::chrono::duration<double, std::micro>(gap).count());
    std::printf("%-24s %10s %14s %14s %8s\n", "", "reads/s", "wall us/read", "cpu us/read", "errors");
    for (const Riga& r : righe)
        std::printf("%-24s %10.0f %14.1f %14.1f %8d\n", r.nome, letture / r.totale.parete, 1e6 * r.totale.parete / letture,
                    1e6 * r.totale.cpu / letture, r.totale.errori);
    std::printf("ratio ours/libmodbus: wall %.2f (with the same gap: %.2f), cpu %.2f\n",
                righe[0].totale.parete / righe[2].totale.parete, righe[0].totale.parete / righe[3].totale.parete,
                righe[0].totale.cpu / righe[2].totale.cpu);
    modbus_close(master);
    modbus_free(master);
    for (const Riga& r : righe)
        if (r.totale.errori > 0) {
            std::fprintf(stderr, "%s: %d reads failed, the figures measure no exchange\n", r.nome, r.totale.errori);
            return 1;
        }
    // Every read checked its value: n answered reads a round.
    Misure misure;
    misure.Quanti("reads a round", n);
    misure.Valore("ratio ours/libmodbus, wall", righe[0].totale.parete / righe[2].totale.parete);
    misure.Valore("ratio ours/libmodbus with the same gap, wall", righe[0].totale.parete / righe[3].totale.parete);
    misure.Valore("ratio ours/libmodbus, cpu", righe[0].totale.cpu / righe[2].totale.cpu);
    if (!misure.Misurato()) return misure.Esito();

    // A read that nobody answers: the wait blocks on the descriptor.
    ImpostaTimeOut(2000);
    const double cpu0 = CpuSecondi();
    const auto t0 = Orologio::now();
    const double v = LeggiParametro(3, 120, 2).numero;
    const double parete = std::chrono::duration<double>(Orologio::now() - t0).count();
    const double cpu = CpuSecondi() - cpu0;
    std::printf("waiting out a %.1f s time-out (answer %.0f): cpu %.2f ms, %.3f%% of a core\n", parete, v, 1e3 * cpu,
                100.0 * cpu / parete);

    // A silent unit's read of three attempts, then a read of a unit that
    // answers: the second waits for the silent unit's late reply for one
    // time-out at most, and the silent read costs its attempts' time-outs.
    // On the simulated plant: libmodbus's slave stops answering its own
    // address once it has seen requests for another.
    ApriPorta(false);
    QTemporaryFile piano;
    if (!piano.open()) return 1;
    piano.write("unita 1 ero-regolatore\nh 1 120 50\nunita 2 ero-regolatore\n");
    piano.flush();
    PeerPty impianto;
    if (!impianto.Avvia(PEERS_BIN_DIR "/impianto_simulato", {"--impianto", piano.fileName().toStdString()}) ||
        !impianto.Comando("guasto 2 silenzio")) {
        std::fprintf(stderr, "impianto_simulato: %s\n", impianto.Errore().c_str());
        return 1;
    }
    setenv("SUPERVISORE_COM1", impianto.NomeStazione().c_str(), 1);
    if (!ImpostaPorta("1", linea) || !ApriPorta(true)) {
        std::fprintf(stderr, "the station's port does not open on the simulated plant\n");
        return 1;
    }
    ImpostaTimeOut(200);
    ImpostaTentativi(3);
    const auto t1 = Orologio::now();
    const double muta = LeggiParametro(3, 120, 2).numero;
    const auto t2 = Orologio::now();
    const double dopo = LeggiParametro(3, 120, 1).numero;
    const auto t3 = Orologio::now();
    const double timeOut = 0.2;
    const double silenzio = std::chrono::duration<double>(t2 - t1).count();
    const double seguente = std::chrono::duration<double>(t3 - t2).count();
    std::printf("silent unit, 3 attempts of %.1f s: %.3f s (ratio to 3 time-outs %.2f); the next read of another unit "
                "%.3f s (ratio to one time-out %.2f)\n",
                timeOut, silenzio, silenzio / (3 * timeOut), seguente, seguente / timeOut);
    if (muta != 99999 || dopo != 50) {
        std::fprintf(stderr, "the silent unit answered %.0f, the next read %.0f: nothing measured\n", muta, dopo);
        return 1;
    }
    ApriPorta(false);
    misure.Vero("the read nobody answers gave no value", v == 99999);
    misure.Valore("the wait of a read nobody answers", parete);
    misure.Valore("silent unit / 3 time-outs", silenzio / (3 * timeOut));
    misure.Valore("the next read / one time-out", seguente / timeOut);
    return misure.Esito();
}
