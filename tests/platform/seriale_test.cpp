// The serial port's line settings, and the rates it sets on pseudo-terminals.

#include <gtest/gtest.h>

#include "platform/seriale.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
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
