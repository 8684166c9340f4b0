// The reading pass and the operator's commands never wait on each other, on
// the real event loop (no test pump). A stand-in pass walks its rows,
// yielding after each as the real one yields after an exchange; a command
// comes as an event of the loop, as a click does, and opens a box (an event
// loop of its own) as the station's commands do.
// - A command given at a pass's yield runs at once; while its box stands the
//   pass goes on from the row where it stopped, and every row is read once.
// - A box a command opened, in whose loop a pass began, closes at once when
//   answered: the command goes on while the pass is still under way.
// - An action that waits for the pass (DopoLaPassata) asked at a yield runs
//   at that yield, not after the whole pass.
// - A user's command, a timed tick on the line and a recipe transfer each
//   have the line to themselves from their first exchange to their last: the
//   pass stopped at a yield is not taken up, and no pass starts, inside
//   their yields; it goes on while a command waits on its box, and reads
//   with the line's own settings whatever the command set.
// - A pass's end runs once: a tick remembered meanwhile gives one more pass,
//   under way from its first row to its last.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bus/comunicazione.h"
#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "control/ingresso_lettura.h"
#include "platform/pompa.h"
#include "platform/timer.h"
#include "recipes/linea_ricetta.h"
#include "run/stato.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "shell/mdi_form.h"

namespace passata_accanto_test {
namespace {

constexpr int RIGHE = 6;
// The line's own time-out, as the settings window shows it (a recipe
// exchange's is 500 ms).
constexpr float TIME_OUT_LINEA = 0.3f;

class PassataAccanto : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaPompa({});
        CollegaTimerLettura();
        Elenco& timeOut = strumenti().Cmb_TimeOut1;
        timeOut.Clear();
        timeOut.AddItem("300");
        timeOut.setListIndex(0);
        Elenco& timeOutRicetta = strumenti().Cmb_TimeOut_Ricetta;
        timeOutRicetta.Clear();
        timeOutRicetta.AddItem("500");
        timeOutRicetta.setListIndex(0);
        ImpostaTimeOut(300);
        ImpostaPassata([this] {
            traccia.push_back("inizio");
            for (int r = 0; r < RIGHE; ++r) {
                traccia.push_back("riga " + std::to_string(r));
                if (!PassataInCorso()) traccia.push_back("riga fuori dalla passata");
                if (ComunicazioneMBus().TimeOutComunicazione != TIME_OUT_LINEA)
                    traccia.push_back("riga con un altro time-out");
                if (r == 0 && AllaPrimaSosta) QTimer::singleShot(0, &contesto, std::exchange(AllaPrimaSosta, nullptr));
                if (r == 0 && NellaPrimaRiga) std::exchange(NellaPrimaRiga, nullptr)();
                // Where the row's exchange ends, the pass yields; a row may
                // wait for the test to let it go on, yielding meanwhile (a
                // slow unit), but never longer than a test waits.
                QElapsedTimer t;
                t.start();
                do DoEvents();
                while (r == rigaTrattenuta && t.elapsed() < ATTESA_MASSIMA_MS);
            }
            traccia.push_back("fine");
            return EsitoPassata::Eseguita;
        });
    }
    void TearDown() override {
        rigaTrattenuta = -1;
        Attendi([] { return !PassataInCorso(); });
        ImpostaPassata({});
    }

    // A box: an event loop of its own, until `chiudi` holds (or a test's wait is over).
    void Box(const std::string& nome, const std::function<bool()>& chiudi) {
        traccia.push_back(nome + " aperto");
        QEventLoop box;
        QTimer sorveglia;
        QElapsedTimer t;
        t.start();
        QObject::connect(&sorveglia, &QTimer::timeout, [&] {
            if (chiudi() || t.elapsed() > ATTESA_MASSIMA_MS) box.quit();
        });
        sorveglia.start(5);
        box.exec();
        traccia.push_back(nome + " chiuso");
    }
    bool Contiene(const std::string& voce) const { return std::find(traccia.begin(), traccia.end(), voce) != traccia.end(); }
    long Volte(const std::string& voce) const { return std::count(traccia.begin(), traccia.end(), voce); }
    long Posto(const std::string& voce) const {
        return std::find(traccia.begin(), traccia.end(), voce) - traccia.begin();
    }

    std::vector<std::string> traccia;
    std::function<void()> AllaPrimaSosta;
    // Run by the pass's own code, at its first row.
    std::function<void()> NellaPrimaRiga;
    int rigaTrattenuta = -1;
    // What the fixture posts to the loop dies with it.
    QObject contesto;
};

TEST_F(PassataAccanto, ACommandGivenAtAYieldRunsAtOnceAndItsBoxDoesNotStopThePass) {
    // The click comes while the pass reads its first row; its box stands
    // until the pass has read every row.
    AllaPrimaSosta = [this] { Box("box", [this] { return Contiene("fine"); }); };
    mdiForm().TimerLettura.Scatta();
    ASSERT_TRUE(Attendi([this] { return Contiene("box chiuso") && !PassataInCorso(); }));
    EXPECT_LT(Posto("box aperto"), Posto("riga 2")) << "the command waited for the pass";
    EXPECT_LT(Posto("fine"), Posto("box chiuso")) << "the pass stood still while the box was open";
    for (int r = 0; r < RIGHE; ++r) EXPECT_EQ(Volte("riga " + std::to_string(r)), 1) << r;
    EXPECT_EQ(Volte("inizio"), 1);
    EXPECT_EQ(Volte("fine"), 1);
}

TEST_F(PassataAccanto, ABoxAnsweredWhileAPassRunsInItsLoopLetsItsCommandGoOnAtOnce) {
    // The command opens its box with no pass under way; the reading timer
    // ticks in the box's loop and the pass waits on a slow row; then the box
    // is answered.
    rigaTrattenuta = 1;
    bool passataDuranteIlBox = false, passataDopoIlBox = false;
    // The command's call dies with this test's locals, should it still be due.
    QObject contestoLocale;
    QTimer::singleShot(0, &contestoLocale, [&] {
        Box("box", [&] {
            if (!PassataInCorso()) {
                mdiForm().TimerLettura.Scatta();
                return false;
            }
            passataDuranteIlBox = true;
            return Contiene("riga 1");
        });
        // The command goes on after its box.
        passataDopoIlBox = PassataInCorso() && !Contiene("fine");
        traccia.push_back("comando prosegue");
        rigaTrattenuta = -1;
    });
    ASSERT_TRUE(Attendi([this] { return Contiene("comando prosegue") && !PassataInCorso(); }));
    EXPECT_TRUE(passataDuranteIlBox);
    EXPECT_TRUE(passataDopoIlBox) << "the command went on only once the pass begun in its box had ended";
    EXPECT_LT(Posto("comando prosegue"), Posto("fine"));
    EXPECT_EQ(Volte("fine"), 1);
}

TEST_F(PassataAccanto, AnActionThatWaitsForThePassRunsAtTheYieldItWasAskedAt) {
    AllaPrimaSosta = [this] {
        EXPECT_TRUE(PassataInCorso());
        DopoLaPassata([this] { traccia.push_back("azione"); });
    };
    mdiForm().TimerLettura.Scatta();
    ASSERT_TRUE(Attendi([this] { return Contiene("fine") && Contiene("azione") && !PassataInCorso(); }));
    EXPECT_LT(Posto("azione"), Posto("riga 2")) << "the action waited for the whole pass";
}

// A tick while the pass is stopped at a yield starts no pass beside it: it
// is remembered, and one pass runs right after.
TEST_F(PassataAccanto, ATickWhileThePassIsStoppedAtAYieldGivesOnePassAfterIt) {
    AllaPrimaSosta = [] { mdiForm().TimerLettura.Scatta(); };
    mdiForm().TimerLettura.Scatta();
    ASSERT_TRUE(Attendi([this] { return Volte("fine") == 2 && !PassataInCorso(); }));
    std::vector<std::string> una = {"inizio"};
    for (int r = 0; r < RIGHE; ++r) una.push_back("riga " + std::to_string(r));
    una.push_back("fine");
    std::vector<std::string> due = una;
    due.insert(due.end(), una.begin(), una.end());
    EXPECT_EQ(traccia, due) << "two passes ran into each other";
}

class LineaDiUnLavoro;

// The line's works given at the pass's first yield, as the operator's click
// or a timer's tick comes then; each yields after each of its exchanges.
struct CasoLinea {
    std::string nome;
    // Given at the pass's first yield; its steps go into the trace.
    std::function<void(LineaDiUnLavoro&)> lavoro;
    // The steps between which no row of the pass may fall.
    std::vector<std::pair<std::string, std::string>> senzaRighe;
    // A row of the pass falls inside this step (a box the work waits on).
    std::string conRighe;
    // Steps that come in this order.
    std::vector<std::pair<std::string, std::string>> ordine = {};
};
void PrintTo(const CasoLinea& c, std::ostream* os) { *os << c.nome; }

class LineaDiUnLavoro : public PassataAccanto, public ::testing::WithParamInterface<CasoLinea> {
public:
    void Segna(const std::string& passo) { traccia.push_back(passo); }
    // One exchange of the work, ending with the yield after it.
    void Scambio(const std::string& nome) {
        traccia.push_back(nome);
        DoEvents();
    }
    // A user's command: the handling of one input event.
    void Comando(const std::function<void()>& corpo) {
        const LavoroEsclusivo comando;
        corpo();
    }
    bool TraLeRighe(long da, long a) const {
        for (long i = da + 1; i < a && i < static_cast<long>(traccia.size()); ++i)
            if (traccia[static_cast<size_t>(i)].rfind("riga", 0) == 0 || traccia[static_cast<size_t>(i)] == "inizio")
                return true;
        return false;
    }
    // The box a work opens stands until the pass has read a row in it.
    void BoxFinoAUnaRiga(const std::string& nome) {
        const size_t prima = traccia.size();
        Box(nome, [this, prima] {
            for (size_t i = prima; i < traccia.size(); ++i)
                if (traccia[i].rfind("riga", 0) == 0) return true;
            return false;
        });
    }
    // A recipe transfer's box stands until the pass would have read in it.
    void BoxCheAttende(const std::string& nome) {
        int giri = 0;
        Box(nome, [&giri] { return ++giri > 20; });
    }
    // A keep-remote tick on the line, due 1 ms after it is switched on: it
    // switches itself off and makes two exchanges.
    void RemotoSullaLinea() {
        remoto_.UsaLaLinea = true;
        remoto_.AlTick = [this] {
            remoto_.setEnabled(false);
            Scambio("remoto 1");
            Scambio("remoto 2");
            Segna("lavoro finito");
        };
        remoto_.setInterval(1);
    }
    Timer remoto_;
};

TEST_P(LineaDiUnLavoro, HasTheLineToItselfFromItsFirstExchangeToItsLast) {
    const CasoLinea& c = GetParam();
    AllaPrimaSosta = [this, &c] { c.lavoro(*this); };
    mdiForm().TimerLettura.Scatta();
    ASSERT_TRUE(Attendi([this] { return Contiene("fine") && Contiene("lavoro finito") && !PassataInCorso(); }))
        << ::testing::PrintToString(traccia);
    for (const auto& [da, a] : c.senzaRighe) {
        ASSERT_TRUE(Contiene(da) && Contiene(a)) << da << " / " << a;
        EXPECT_FALSE(TraLeRighe(Posto(da), Posto(a)))
            << "the pass read between " << da << " and " << a << ": " << ::testing::PrintToString(traccia);
    }
    if (!c.conRighe.empty()) {
        EXPECT_TRUE(TraLeRighe(Posto(c.conRighe + " aperto"), Posto(c.conRighe + " chiuso")))
            << "the pass stood still while the box stood: " << ::testing::PrintToString(traccia);
    }
    for (const auto& [prima, dopo] : c.ordine)
        EXPECT_LT(Posto(prima), Posto(dopo)) << ::testing::PrintToString(traccia);
    for (int r = 0; r < RIGHE; ++r) EXPECT_EQ(Volte("riga " + std::to_string(r)), 1) << r;
    EXPECT_FALSE(Contiene("riga con un altro time-out")) << ::testing::PrintToString(traccia);
    EXPECT_EQ(ComunicazioneMBus().TimeOutComunicazione, TIME_OUT_LINEA);
}

INSTANTIATE_TEST_SUITE_P(
    Lavori, LineaDiUnLavoro,
    ::testing::Values(
        CasoLinea{"ACommand",
                  [](LineaDiUnLavoro& l) {
                      l.Comando([&l] {
                          l.Scambio("comando 1");
                          l.Scambio("comando 2");
                          l.Scambio("comando 3");
                      });
                      l.Segna("lavoro finito");
                  },
                  {{"comando 1", "lavoro finito"}}, ""},
        // A recipe exchange, with its own time-out, opens a box between its
        // exchanges; the line's time-out comes back at its end.
        CasoLinea{"ACommandWithABox",
                  [](LineaDiUnLavoro& l) {
                      l.Comando([&l] {
                          const TrafficoRicetta ricetta;
                          l.Scambio("comando 1");
                          l.BoxFinoAUnaRiga("box");
                          l.Scambio("comando 2");
                          l.Scambio("comando 3");
                      });
                      l.Segna("lavoro finito");
                  },
                  {{"comando 1", "box aperto"}, {"box chiuso", "lavoro finito"}}, "box"},
        // A keep-remote tick comes inside the command's yields: its exchanges
        // come after the command's last, the pass's not inside either.
        CasoLinea{"ACommandAndATimedTickOnTheLine",
                  [](LineaDiUnLavoro& l) {
                      l.RemotoSullaLinea();
                      l.Comando([&l] {
                          l.remoto_.setEnabled(true);
                          l.Scambio("comando 1");
                          QElapsedTimer t;
                          t.start();
                          while (t.elapsed() < 20) l.Scambio("comando 2");
                          l.Scambio("comando 3");
                      });
                  },
                  {{"comando 1", "comando 3"}, {"remoto 1", "lavoro finito"}}, "", {{"comando 3", "remoto 1"}}},
        // A recipe transfer holds the line for its whole run, its box too.
        CasoLinea{"ARecipeTransferWithABox",
                  [](LineaDiUnLavoro& l) {
                      l.Comando([&l] {
                          const LineaPresaRicetta trasferimento;
                          l.Scambio("ricetta 1");
                          l.BoxCheAttende("box");
                          l.Scambio("ricetta 2");
                      });
                      l.Segna("lavoro finito");
                  },
                  {{"ricetta 1", "lavoro finito"}}, ""},
        // A keep-remote tick that comes while the transfer's box stands runs
        // once the transfer is over, the pass's rows outside both.
        CasoLinea{"ARecipeTransferWithABoxAndATimedTickOnTheLine",
                  [](LineaDiUnLavoro& l) {
                      l.RemotoSullaLinea();
                      l.Comando([&l] {
                          const LineaPresaRicetta trasferimento;
                          l.Scambio("ricetta 1");
                          l.remoto_.setEnabled(true);
                          l.BoxCheAttende("box");
                          l.Scambio("ricetta 2");
                          l.Segna("ricetta finita");
                      });
                  },
                  {{"ricetta 1", "ricetta finita"}, {"remoto 1", "lavoro finito"}}, "",
                  {{"ricetta finita", "remoto 1"}}}),
    NomiCasi([](const CasoLinea& c) { return c.nome; }));

// An action the pass's own code asks for (from a box the pass opened) runs at
// the pass's next stop, as a command of its own: the pass is not taken up
// between its exchanges.
TEST_F(LineaDiUnLavoro, AnActionAskedByThePassHasTheLineToItself) {
    NellaPrimaRiga = [this] {
        DopoLaPassata([this] {
            Scambio("azione 1");
            Scambio("azione 2");
            Scambio("azione 3");
            traccia.push_back("azione finita");
        });
    };
    mdiForm().TimerLettura.Scatta();
    ASSERT_TRUE(Attendi([this] { return Contiene("fine") && Contiene("azione finita") && !PassataInCorso(); }))
        << ::testing::PrintToString(traccia);
    EXPECT_FALSE(TraLeRighe(Posto("azione 1"), Posto("azione finita"))) << ::testing::PrintToString(traccia);
}

// The reading timer ticks inside a command's yields, no pass under way: the
// pass starts once the command is over.
TEST_F(LineaDiUnLavoro, NoPassStartsInsideACommandsYields) {
    QTimer::singleShot(0, &contesto, [this] {
        Comando([this] {
            Scambio("comando 1");
            mdiForm().TimerLettura.Scatta();
            Scambio("comando 2");
            Scambio("comando 3");
            traccia.push_back("comando finito");
        });
    });
    ASSERT_TRUE(Attendi([this] { return Contiene("fine") && !PassataInCorso(); })) << ::testing::PrintToString(traccia);
    EXPECT_LT(Posto("comando finito"), Posto("inizio")) << ::testing::PrintToString(traccia);
}

}  // namespace
}  // namespace passata_accanto_test
