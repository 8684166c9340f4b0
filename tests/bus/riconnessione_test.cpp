// A USB adapter unplugged and plugged back while the station runs: the port's
// name is a link (as /dev/serial/by-id names are), the plant's end of the line
// goes away, then the name points at a new line with a plant answering on it.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// The kernel's terminal interface, to read back the free rate.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "banco_bus.h"

#include "comune/attesa.h"

#include "platform/seriale.h"

namespace riconnessione_test {
namespace {
namespace {

const char* const IMPIANTO_RICONNESSIONE =
    "unita 1 ero-regolatore codice=1012\n"
    "h 1 300 725\n";

class Riconnessione : public BancoBus {
protected:
    // Points the port's name at a device, the way udev moves a link: a new
    // link renamed over the old one.
    bool Punta(const std::string& dispositivo) {
        const std::string nuovo = nome + ".nuovo";
        return symlink(dispositivo.c_str(), nuovo.c_str()) == 0 && rename(nuovo.c_str(), nome.c_str()) == 0;
    }
    const std::string nome = cartella.percorso("ttyUSB0").toStdString();
};

}  // namespace

TEST_F(Riconnessione, LaLetturaRiprendeSenzaRiavvio) {
    AvviaImpianto(IMPIANTO_RICONNESSIONE);
    ASSERT_TRUE(ApriPorta(false));
    ASSERT_TRUE(Punta(peer.NomeStazione()));
    setenv("SUPERVISORE_COM1", nome.c_str(), 1);
    ASSERT_TRUE(ImpostaPorta("1", "14400,E,8,1"));
    ASSERT_TRUE(ApriPorta(true));
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 725);

    // Unplugged: the name goes (so that no other line that takes the freed
    // terminal number is opened under it), then the plant's end of the line.
    ASSERT_TRUE(Punta(cartella.percorso("assente").toStdString()));
    peer.Ferma();
    AttesaBreve(2);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999);  // as a unit that does not answer
    EXPECT_TRUE(Seriale1().PortOpen());
    EXPECT_FALSE(Seriale1().Collegata());
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 99999);

    // Plugged back on a new line, with a plant that answers another value.
    PeerPty nuovo;
    ASSERT_TRUE(nuovo.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato",
                            {"--impianto", file.fileName().toStdString()}))
        << nuovo.Errore();
    ASSERT_TRUE(nuovo.Comando("h 1 300 726")) << nuovo.Errore();
    // The station's settings reach the new line: read them from a descriptor
    // opened before the port takes it.
    const int terminale = ::open(nuovo.NomeStazione().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(terminale, 0);
    ASSERT_TRUE(Punta(nuovo.NomeStazione()));
    ImpostaTimeOut(ATTESA_RISPOSTA_MS);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 726);
    EXPECT_TRUE(Seriale1().Collegata());
    EXPECT_EQ(LeggiImpostazioniPorta(), "14400,E,8,1");
    termios2 t{};
    ASSERT_EQ(ioctl(terminale, TCGETS2, &t), 0);
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<unsigned>(BOTHER));
    EXPECT_EQ(t.c_ospeed, 14400u);
    ::close(terminale);
    ASSERT_TRUE(ApriPorta(false));
}

// The adapter hangs up while the replies of a failed read are due, and comes
// back under its name at once, the unit still answering: from then on the
// replies still due are awaited until the bound of the last attempt, as after
// a close, and none is taken for the request that follows. The read of 100
// is answered 1000 ms late, up to 20 ms later still (within (attempts + 1)
// time-outs of each request); the line hangs up after the plant has sent
// none, one or two of its replies, while the station listens to nothing (the
// replies sent are lost with the line) or while it awaits them before the next
// request; the read of 101 that follows, answered 250 ms late, with a
// time-out long enough for a reply of 100 to land in it were it sent too soon,
// answers its own value.
TEST_F(Riconnessione, UnaRiconnessioneNellAttesaNonFaPrendereLeRisposteDiPrima) {
    constexpr int T = 300, TENTATIVI = 3;
    struct Caso {
        const char* nome;
        int prima;  // replies sent before the hang-up, with the station idle
        int dopo;   // further replies sent before it, while the station awaits them
    };
    const Caso casi[] = {
        {"before any reply", 0, 0},
        {"after one reply, the station idle", 1, 0},
        {"after two replies, the station idle", 2, 0},
        {"after one reply, while it is awaited", 0, 1},
        {"after two replies, while they are awaited", 0, 2},
        {"after two replies, the station idle for the first", 1, 1},
    };
    // Replies of the read of 100 the plant has sent so far, by its own record.
    const auto inviate = [this] {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("tempi", &righe)) << peer.Errore();
        int n = 0;
        for (const std::string& r : righe) n += r.substr(r.find(' ') + 1) != "-1";
        return n;
    };
    AvviaImpianto(IMPIANTO_RICONNESSIONE);
    ASSERT_TRUE(ApriPorta(false));
    ASSERT_TRUE(Punta(peer.NomeStazione()));
    setenv("SUPERVISORE_COM1", nome.c_str(), 1);
    ASSERT_TRUE(ApriPorta(true));
    Comando("h 1 100 1111");
    Comando("h 1 101 2222");
    // Why a try is no fault of the station's: by the plant's own record, it
    // sent a reply of the read of 100 past that request's bound (a loaded
    // machine runs the plant late), so the reply may land in the read of 101.
    // Empty when every reply went out within its bound.
    const auto oltreIlLimite = [this] {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("tempi", &righe)) << peer.Errore();
        for (size_t i = 0; i + 1 < righe.size(); ++i) {
            std::istringstream r(righe[i]);
            long long arrivo = 0, inviata = -1;
            r >> arrivo >> inviata;
            if (inviata >= 0 && inviata - arrivo > (TENTATIVI + 1) * T * 1000LL)
                return "reply " + std::to_string(i + 1) + " sent " + std::to_string((inviata - arrivo) / 1000) + " ms late";
        }
        return std::string();
    };
    for (const Caso& c : casi) {
        std::string perche;
        for (int prova = 0; prova < 3; ++prova) {
            Comando("guasto 1 ritardo ms=1000,1000,1000,250 scarto=20");
            ImpostaTimeOut(T);
            ImpostaTentativi(TENTATIVI);
            Comando("azzera");
            const int v = LeggiParametro(3, 100, 1).numero;
            EXPECT_TRUE(v == 1111 || v == 99999) << c.nome << ": " << v;
            ASSERT_TRUE(Attendi([&] { return inviate() >= c.prima; })) << c.nome;
            Comando("riaggancia collegamento=" + nome + " dopo=" + std::to_string(c.dopo));
            ImpostaTimeOut(4 * T);
            ImpostaTentativi(1);
            const int letto = LeggiParametro(3, 101, 1).numero;
            Comando("attendi");
            perche = letto == 2222 ? std::string() : oltreIlLimite();
            if (perche.empty()) {
                EXPECT_EQ(letto, 2222) << c.nome;
                break;
            }
        }
        EXPECT_TRUE(perche.empty()) << c.nome << ": never judged, the plant late every time (" << perche << ")";
    }
}

}  // namespace
}  // namespace riconnessione_test
