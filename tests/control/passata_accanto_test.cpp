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
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comune/attesa.h"
#include "control/ingresso_lettura.h"
#include "platform/pompa.h"
#include "run/stato.h"
#include "shell/mdi_form.h"

namespace passata_accanto_test {
namespace {

constexpr int RIGHE = 6;

class PassataAccanto : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaPompa({});
        CollegaTimerLettura();
        ImpostaPassata([this] {
            traccia.push_back("inizio");
            for (int r = 0; r < RIGHE; ++r) {
                traccia.push_back("riga " + std::to_string(r));
                if (r == 0 && AllaPrimaSosta) QTimer::singleShot(0, std::exchange(AllaPrimaSosta, nullptr));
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
    int rigaTrattenuta = -1;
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
    QTimer::singleShot(0, [&] {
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

}  // namespace
}  // namespace passata_accanto_test
