// The serial port on pseudo-terminals and on names that are no serial device:
// who may hold it, the rates it sets, and a device that goes away and comes back.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/seriale.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

// The kernel's terminal interface, to read back the free rates.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace seriale_test {
namespace {
namespace {

using namespace std::chrono;

// A pseudo-terminal pair: the test keeps the master side; the port opens the
// slave side by name. The test also holds the slave side open from the start
// (a terminal in exclusive mode refuses later opens by anyone but root), to
// read its settings. Closing the master is a device that goes away.
struct Pty {
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = ptsname(master);
        lettore = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    ~Pty() {
        ChiudiMaster();
        if (lettore >= 0) ::close(lettore);
    }
    bool Valida() const { return master >= 0 && lettore >= 0; }
    void ChiudiMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    // The terminal settings as the kernel holds them.
    termios2 Terminale() const {
        termios2 t{};
        ioctl(lettore, TCGETS2, &t);
        return t;
    }
    int Esclusiva() const {
        int e = -1;
        ioctl(lettore, TIOCGEXCL, &e);
        return e;
    }
    // The bytes the port sent, waiting up to 5 s for the first.
    QByteArray Ricevi() {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return {};
        char b[256];
        const ssize_t n = ::read(master, b, sizeof b);
        return n > 0 ? QByteArray(b, static_cast<qsizetype>(n)) : QByteArray();
    }
    bool Invia(const QByteArray& dati) { return ::write(master, dati.constData(), static_cast<size_t>(dati.size())) == dati.size(); }
    int master = -1;
    int lettore = -1;
    std::string slave;
};

// Port 7 of the tests names the device given; a port object on it.
class PortaSu : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("SUPERVISORE_COM7"); }
    static void Nomina(const std::string& dispositivo) { setenv("SUPERVISORE_COM7", dispositivo.c_str(), 1); }
    static void Prepara(PortaSeriale& porta, const char* impostazioni = "9600,N,8,1") {
        ASSERT_TRUE(porta.setCommPort(7));
        ASSERT_TRUE(porta.setSettings(QString::fromLatin1(impostazioni)));
    }
};

nanoseconds TempoCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec);
}

}  // namespace

}  // namespace
}  // namespace seriale_test

void PrintTo(ErrorePorta e, std::ostream* os) {
    static const char* const NOMI[] = {"Nessuno", "Mancante", "InUso", "NonSeriale", "Impostazioni", "Persa"};
    *os << NOMI[static_cast<int>(e)];
}

namespace seriale_test {
namespace {

TEST(TestoLinea, OgniVelocitaInteraPositiva) {
    struct Caso {
        const char* testo;
        int baud;  // 0: refused
    };
    const Caso casi[] = {
        {"14400,N,8,1", 14400}, {"28800,E,7,2", 28800}, {"56000,o,8,1", 56000}, {"128000,M,8,1", 128000},
        {"256000,S,5,2", 256000}, {"110,N,8,1", 110}, {" 300 ,N,8,1", 300}, {"1,N,8,1", 1},
        {"0,N,8,1", 0}, {"-1,N,8,1", 0}, {"abc,N,8,1", 0}, {"14400.5,N,8,1", 0}, {"+9600,N,8,1", 0},
        {",N,8,1", 0}, {"9600,N,8,1.5", 0}, {"9600,X,8,1", 0}, {"9600,N,4,1", 0}, {"9600,N,9,1", 0},
    };
    for (const Caso& c : casi) {
        ImpostazioniLinea l;
        EXPECT_EQ(InterpretaImpostazioniLinea(QString::fromLatin1(c.testo), l), c.baud != 0) << c.testo;
        if (c.baud) {
            EXPECT_EQ(l.baud, c.baud) << c.testo;
        }
    }
}

// Start bit, data bits, parity bit and stop bits at the rate set.
TEST(TestoLinea, TempoCarattereAllaVelocitaImpostata) {
    struct Caso {
        const char* testo;
        long long nanosecondi;
    };
    const Caso casi[] = {
        {"9600,N,8,1", 10 * 1'000'000'000LL / 9600},
        {"14400,N,8,1", 10 * 1'000'000'000LL / 14400},
        {"128000,E,8,2", 12 * 1'000'000'000LL / 128000},
        {"56000,O,7,1", 10 * 1'000'000'000LL / 56000},
    };
    for (const Caso& c : casi) {
        PortaSeriale porta;
        ASSERT_TRUE(porta.setSettings(QString::fromLatin1(c.testo))) << c.testo;
        EXPECT_EQ(porta.TempoCarattere().count(), c.nanosecondi) << c.testo;
    }
}

// A name that is no serial device is refused, and says so.
TEST_F(PortaSu, CheNonESeriale) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QFile file(cartella.filePath("COM7.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(cartella.path()).mkdir("COM7"));
    struct Caso {
        QString nome;
        ErrorePorta errore;
    };
    const Caso casi[] = {
        {cartella.filePath("COM7.txt"), ErrorePorta::NonSeriale},
        {cartella.filePath("COM7"), ErrorePorta::NonSeriale},
        {cartella.filePath("nessuna"), ErrorePorta::Mancante},
    };
    for (const Caso& c : casi) {
        Nomina(c.nome.toStdString());
        PortaSeriale porta;
        Prepara(porta);
        EXPECT_FALSE(porta.setPortOpen(true)) << c.nome;
        EXPECT_FALSE(porta.PortOpen()) << c.nome;
        EXPECT_EQ(porta.UltimoErrore(), c.errore) << c.nome;
        EXPECT_FALSE(porta.InUso()) << c.nome;
    }
}

// One holder at a time: a second port on the same device is refused as in use
// until the first lets it go; a program that only locks the device, or only
// puts the terminal in exclusive mode, holds it as well.
TEST_F(PortaSu, OccupataDaUnAltro) {
    Pty pty;  // its slave side stands for another program that has the line open
    ASSERT_TRUE(pty.Valida());
    Nomina(pty.slave);
    PortaSeriale prima, seconda;
    Prepara(prima);
    Prepara(seconda);
    ASSERT_TRUE(prima.setPortOpen(true));
    EXPECT_EQ(prima.UltimoErrore(), ErrorePorta::Nessuno);
    EXPECT_EQ(pty.Esclusiva(), 1);
    EXPECT_FALSE(seconda.setPortOpen(true));
    EXPECT_TRUE(seconda.InUso());
    EXPECT_FALSE(seconda.PortOpen());

    ASSERT_TRUE(prima.setPortOpen(false));
    EXPECT_EQ(pty.Esclusiva(), 0);  // given back although the line stays open elsewhere
    ASSERT_TRUE(seconda.setPortOpen(true));
    EXPECT_FALSE(seconda.InUso());
    ASSERT_TRUE(seconda.setPortOpen(false));

    ASSERT_EQ(flock(pty.lettore, LOCK_EX), 0);
    EXPECT_FALSE(prima.setPortOpen(true));
    EXPECT_TRUE(prima.InUso());
    EXPECT_EQ(pty.Esclusiva(), 0);  // a port refused leaves the terminal as it was
    ASSERT_EQ(flock(pty.lettore, LOCK_UN), 0);
    ASSERT_EQ(ioctl(pty.lettore, TIOCEXCL), 0);
    EXPECT_FALSE(prima.setPortOpen(true));
    EXPECT_TRUE(prima.InUso());
    ASSERT_EQ(ioctl(pty.lettore, TIOCNXCL), 0);
    EXPECT_TRUE(prima.setPortOpen(true));
}

// Standard rates go by their speed code, the others as a free rate, both when
// the port opens and while it is open; the character time follows.
TEST_F(PortaSu, VelocitaLibere) {
    Pty pty;
    ASSERT_TRUE(pty.Valida());
    Nomina(pty.slave);
    struct Caso {
        const char* testo;
        unsigned codice;  // BOTHER for a free rate
        unsigned velocita;
        int bit;  // of one character
    };
    const Caso casi[] = {
        {"14400,N,8,1", BOTHER, 14400, 10},   {"28800,E,8,1", BOTHER, 28800, 11},
        {"56000,N,8,2", BOTHER, 56000, 11},   {"128000,N,8,1", BOTHER, 128000, 10},
        {"256000,N,7,1", BOTHER, 256000, 9},  {"19200,N,8,1", B19200, 19200, 10},
        {"115200,N,8,1", B115200, 115200, 10}, {"14400,N,8,1", BOTHER, 14400, 10},
    };
    PortaSeriale porta;
    Prepara(porta, casi[0].testo);
    ASSERT_TRUE(porta.setPortOpen(true));
    for (const Caso& c : casi) {
        ASSERT_TRUE(porta.setSettings(QString::fromLatin1(c.testo))) << c.testo;
        const termios2 t = pty.Terminale();
        EXPECT_EQ(t.c_cflag & CBAUD, c.codice) << c.testo;
        EXPECT_EQ(t.c_ospeed, c.velocita) << c.testo;
        EXPECT_EQ(t.c_ispeed, c.velocita) << c.testo;
        EXPECT_EQ(porta.TempoCarattere(), nanoseconds(c.bit * 1'000'000'000LL / c.velocita)) << c.testo;
    }
    // The bytes still pass at a free rate.
    ASSERT_TRUE(porta.Output("\x01\x03"));
    EXPECT_EQ(pty.Ricevi(), QByteArray("\x01\x03"));
}

// A device that goes away is noticed by the send, the wait for bytes and the
// purge: it is closed, the port stays open and the wait sleeps out its time
// without spinning. Once a device is there again under the same name, the next
// send opens it with the same settings and bytes flow both ways.
TEST_F(PortaSu, DispositivoStaccatoERiattaccato) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The port's name is a link, as the stable names of USB adapters are.
    const std::string nome = cartella.filePath("ttyUSB0").toStdString();
    const auto Punta = [&](const std::string& dispositivo) {
        const std::string nuovo = nome + ".nuovo";
        return symlink(dispositivo.c_str(), nuovo.c_str()) == 0 && rename(nuovo.c_str(), nome.c_str()) == 0;
    };
    enum class Via { Invio, Attesa, Svuota };
    const std::pair<Via, const char*> vie[] = {{Via::Invio, "send"}, {Via::Attesa, "wait"}, {Via::Svuota, "purge"}};
    for (const auto& [via, nomeVia] : vie) {
        SCOPED_TRACE(nomeVia);
        auto pty = std::make_unique<Pty>();
        ASSERT_TRUE(pty->Valida());
        ASSERT_TRUE(Punta(pty->slave));
        Nomina(nome);
        PortaSeriale porta;
        Prepara(porta, "14400,E,8,1");
        ASSERT_TRUE(porta.setPortOpen(true));
        ASSERT_TRUE(porta.Output("\x05"));
        ASSERT_EQ(pty->Ricevi(), QByteArray("\x05"));

        // Unplugged: the name goes first (so that no other line that takes the
        // freed terminal number is opened under it), then the line.
        ASSERT_TRUE(Punta(cartella.filePath("assente").toStdString()));
        pty->ChiudiMaster();
        switch (via) {
        case Via::Invio: EXPECT_FALSE(porta.Output("\x06")); break;
        case Via::Attesa: {
            const auto inizio = OrologioMonotono::now();
            const auto cpu = TempoCpu();
            EXPECT_FALSE(porta.AttendiDati(inizio + milliseconds(200)));
            EXPECT_GE(OrologioMonotono::now() - inizio, milliseconds(200));  // as a unit that does not answer
            EXPECT_LT(TempoCpu() - cpu, milliseconds(100));                  // asleep, not polling in a loop
            break;
        }
        case Via::Svuota: EXPECT_TRUE(porta.SvuotaIngresso()); break;
        }
        EXPECT_FALSE(porta.Collegata());
        EXPECT_TRUE(porta.PortOpen());
        EXPECT_EQ(porta.UltimoErrore(), ErrorePorta::Persa);
        EXPECT_FALSE(porta.setCommPort(8));  // still open for the station

        // Nothing under the name yet: each attempt fails and the port waits on.
        EXPECT_FALSE(porta.Output("\x07"));
        EXPECT_EQ(porta.UltimoErrore(), ErrorePorta::Mancante);
        EXPECT_TRUE(porta.AttendiSilenzio(milliseconds(1), milliseconds(1)));
        EXPECT_TRUE(porta.PortOpen());

        // Plugged back: the name moves onto a new line.
        pty = std::make_unique<Pty>();
        ASSERT_TRUE(pty->Valida());
        ASSERT_TRUE(Punta(pty->slave));
        ASSERT_TRUE(porta.Output("\x08"));
        EXPECT_TRUE(porta.Collegata());
        EXPECT_EQ(porta.UltimoErrore(), ErrorePorta::Nessuno);
        EXPECT_EQ(pty->Ricevi(), QByteArray("\x08"));
        const termios2 t = pty->Terminale();
        EXPECT_EQ(t.c_cflag & CBAUD, static_cast<unsigned>(BOTHER));
        EXPECT_EQ(t.c_ospeed, 14400u);
        ASSERT_TRUE(pty->Invia("\x09\x0A"));
        QByteArray arrivati;
        while (arrivati.size() < 2 && porta.AttendiDati(OrologioMonotono::now() + seconds(5))) arrivati += porta.Preleva();
        EXPECT_EQ(arrivati, QByteArray("\x09\x0A"));
        ASSERT_TRUE(porta.setPortOpen(false));
    }
}

// Bytes that came before a close, also those the driver still held, are kept
// to take when the port opens again on the same device; a port opened on
// another device has none of them. The bytes are left in the driver at each
// close: the test's own side of the terminal sees them come without taking
// them.
TEST_F(PortaSu, IByteGiuntiPrimaDellaChiusuraRestanoSoloSulloStessoDispositivo) {
    Pty linea, altra;
    ASSERT_TRUE(linea.Valida() && altra.Valida());
    const auto giunti = [&] {
        pollfd p{linea.lettore, POLLIN, 0};
        return poll(&p, 1, 5000) > 0;
    };
    PortaSeriale porta;
    Nomina(linea.slave);
    Prepara(porta);
    ASSERT_TRUE(porta.setPortOpen(true));
    ASSERT_TRUE(linea.Invia("\x01\x02"));
    ASSERT_TRUE(giunti());
    ASSERT_TRUE(porta.setPortOpen(false));
    ASSERT_TRUE(porta.setPortOpen(true));
    EXPECT_EQ(porta.Input(), QByteArray("\x01\x02"));

    ASSERT_TRUE(linea.Invia("\x03"));
    ASSERT_TRUE(giunti());
    ASSERT_TRUE(porta.setPortOpen(false));
    Nomina(altra.slave);
    ASSERT_TRUE(porta.setPortOpen(true));
    EXPECT_EQ(porta.InBufferCount(), 0);
    EXPECT_EQ(porta.Input(), QByteArray());
    ASSERT_TRUE(porta.setPortOpen(false));
}

}  // namespace
}  // namespace seriale_test
