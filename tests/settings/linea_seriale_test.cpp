// The serial line page against the simulated plant on pseudo-terminals: the
// port chosen is the one the next read goes out on, and the time-out chosen
// is the one the bus then waits.
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../peers/peer_pty.h"
#include "bus/bus.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/seriale.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"

namespace linea_seriale_test {
namespace {
namespace {

// Two plants, each with unit 1 answering its own value at register 300: the
// first on COM1, the second on COM3. The station loads a configuration on
// COM1 at 9600,N,8,1 and opens its port.
class LineaSuImpianto : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        Avvia(primo_, "unita 1 ero-regolatore\nh 1 300 111\n", "SUPERVISORE_COM1");
        Avvia(secondo_, "unita 1 ero-regolatore\nh 1 300 333\n", "SUPERVISORE_COM3");
        QFile f(QStringLiteral(FIXTURES_DIR) + "/caricatori/impianto.ini");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cartella_.scrivi("Supervisore.INI", f.readAll());
        ASSERT_NE(ScriviIni("Seriale 1", "COM", "1"), 0);
        ASSERT_NE(ScriviIni("Seriale 1", "Retry", "1"), 0);
        StatoEsecuzione().CaricamentoImpostazioni = true;
        strumenti().Carica();
        StatoEsecuzione().CaricamentoImpostazioni = false;
        ASSERT_EQ(Seriale1().CommPort(), 1);
        ASSERT_TRUE(ApriPorta(true));
    }
    void TearDown() override {
        ApriPorta(false);
        unsetenv("SUPERVISORE_COM1");
        unsetenv("SUPERVISORE_COM3");
    }
    void Avvia(PeerPty& peer, const std::string& impianto, const char* variabile) {
        file_.emplace_back(std::make_unique<QTemporaryFile>());
        QTemporaryFile& f = *file_.back();
        ASSERT_TRUE(f.open());
        f.write(impianto.data(), static_cast<qint64>(impianto.size()));
        f.flush();
        ASSERT_TRUE(peer.Avvia(std::string(PEERS_BIN_DIR) + "/impianto_simulato", {"--impianto", f.fileName().toStdString()}))
            << peer.Errore();
        setenv(variabile, peer.NomeStazione().c_str(), 1);
    }
    static size_t Richieste(PeerPty& peer) {
        std::vector<std::string> righe;
        EXPECT_TRUE(peer.Comando("traffico", &righe)) << peer.Errore();
        EXPECT_TRUE(peer.Comando("azzera")) << peer.Errore();
        return righe.size();
    }
    // A read that gets no reply in time; the late reply is let go before the next one.
    void NessunaRisposta() {
        EXPECT_FALSE(LeggiParametro(3, 300, 1).Valido());
        ASSERT_TRUE(primo_.Comando("attendi")) << primo_.Errore();
    }
    static void Scegli(Elenco& elenco, const char* testo) {
        for (int i = 0; i < elenco.ListCount(); ++i)
            if (elenco.List(i) == testo) return elenco.setListIndex(i);
        FAIL() << testo;
    }

    CartellaTemp cartella_;
    PeerPty primo_, secondo_;
    std::vector<std::unique_ptr<QTemporaryFile>> file_;
};

TEST_F(LineaSuImpianto, APortChoiceMovesTheNextReadToTheUnitOnTheNewPort) {
    Scegli(strumenti().Cmb_TimeOut1, "1000");
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 111);
    Strumenti::SelezionaOpzione(strumenti().Opt_Com1, 2, 10);
    EXPECT_EQ(LeggiIni("Seriale 1", "COM", ""), "3");
    EXPECT_TRUE(Seriale1().PortOpen());
    EXPECT_EQ(Seriale1().Settings(), "9600,N,8,1");
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 333);
    EXPECT_EQ(Richieste(primo_), 1u);
    EXPECT_EQ(Richieste(secondo_), 1u);
    // And back.
    Strumenti::SelezionaOpzione(strumenti().Opt_Com1, 0, 10);
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 111);
    EXPECT_EQ(Richieste(primo_), 1u);
    EXPECT_EQ(Richieste(secondo_), 0u);
}

// A unit that answers after 600 ms: read within a time-out of 1000 ms, lost
// with one of 200 ms. The recipe time-out changes nothing until a recipe
// exchange runs on it, and the line's comes back after it.
TEST_F(LineaSuImpianto, TheChosenTimeOutIsTheOneTheBusWaits) {
    Strumenti& st = strumenti();
    ASSERT_TRUE(primo_.Comando("guasto 1 ritardo ms=600")) << primo_.Errore();
    Scegli(st.Cmb_TimeOut1, "1000");
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 111);
    Scegli(st.Cmb_TimeOut1, "200");
    NessunaRisposta();
    Scegli(st.Cmb_TimeOut_Ricetta, "1000");
    NessunaRisposta();
    {
        TrafficoRicetta ricetta;
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 111);
    }
    NessunaRisposta();
    // A line taken out of use keeps the time-out chosen.
    st.Chk_InUso1.setValue(0);
    Scegli(st.Cmb_TimeOut1, "990");
    EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 111);
}

// A parity chosen on the page while the late replies of a read are still on
// their way (the unit answers 1150 ms late, within four time-outs of 300 ms at
// three attempts): the port is closed and opened again, and the replies that
// came before, or come after, are none of them taken for the next read, even
// one waiting a whole second for its own.
TEST_F(LineaSuImpianto, AParityChosenWhileLateRepliesAreDueGivesNoneOfThemToTheNextRead) {
    Strumenti& st = strumenti();
    ASSERT_TRUE(primo_.Comando("h 1 301 222")) << primo_.Errore();
    for (const int inviate : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(inviate) + " replies sent before the choice");
        // The three attempts' replies 1150 ms late, the next read's 600 ms,
        // each up to 20 ms later still.
        ASSERT_TRUE(primo_.Comando("guasto 1 ritardo ms=1150,1150,1150,600 scarto=20")) << primo_.Errore();
        Scegli(st.Cmb_TimeOut1, "300");
        Scegli(st.Cmb_Tentativi1, "3");
        Richieste(primo_);
        EXPECT_FALSE(LeggiParametro(3, 300, 1).Valido());
        ASSERT_TRUE(Attendi([&] {
            std::vector<std::string> tempi;
            EXPECT_TRUE(primo_.Comando("tempi", &tempi)) << primo_.Errore();
            return std::count_if(tempi.begin(), tempi.end(), [](const std::string& t) { return t.find(" -1") == std::string::npos; }) >= inviate;
        }));
        ASSERT_TRUE(Strumenti::SelezionaOpzione(st.Opt_Parita1, inviate % 2 ? 0 : 1, 10));
        EXPECT_EQ(Seriale1().Settings(), inviate % 2 ? "9600,N,8,1" : "9600,E,8,1");
        Scegli(st.Cmb_TimeOut1, "1000");
        Scegli(st.Cmb_Tentativi1, "1");
        EXPECT_EQ(LeggiParametro(3, 301, 1).numero, 222);
        ASSERT_TRUE(primo_.Comando("attendi")) << primo_.Errore();
        ASSERT_TRUE(primo_.Comando("guasto 1 nessuno")) << primo_.Errore();
    }
}

}  // namespace

}  // namespace
}  // namespace linea_seriale_test
