// The serial port on pseudo-terminals and on names that are no serial device:
// who may hold it, and the rates it sets.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/seriale.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

// The kernel's terminal interface, to read back the free rates.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace {

using namespace std::chrono;

// A pseudo-terminal pair: the test keeps the master side; the port opens the
// slave side by name. The test also holds the slave side open from the start
// (a terminal in exclusive mode refuses later opens by anyone but root), to
// read its settings.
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

}  // namespace

void PrintTo(ErrorePorta e, std::ostream* os) {
    static const char* const NOMI[] = {"Nessuno", "Mancante", "InUso", "NonSeriale", "Impostazioni"};
    *os << NOMI[static_cast<int>(e)];
}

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
