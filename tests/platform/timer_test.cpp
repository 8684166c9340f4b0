#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "platform/timer.h"

namespace timer_test {
namespace {
namespace {

// Pumps events for a while, counting ticks.
int TickIn(Timer& t, int millisecondi) {
    int tick = 0;
    t.AlTick = [&] { ++tick; };
    QElapsedTimer e;
    e.start();
    while (e.elapsed() < millisecondi) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return tick;
}

// Pumps events until fatto() holds or limite milliseconds have passed.
void GiraFinche(const std::function<bool()>& fatto, int limite) {
    QElapsedTimer e;
    e.start();
    while (!fatto() && e.elapsed() < limite) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

TEST(Timer, IntervalloZeroNonScattaMai) {
    Timer t;
    t.setEnabled(true);
    EXPECT_EQ(TickIn(t, 60), 0);
    t.setInterval(10);
    int tick = 0;
    t.AlTick = [&] { ++tick; };
    EXPECT_TRUE(Attendi([&] { return tick > 0; }));
    t.setInterval(0);
    EXPECT_EQ(TickIn(t, 60), 0);
}

TEST(Timer, PartonoSpentiEUnGestorePuoSpegnereIlProprio) {
    Timer t;
    t.setInterval(5);
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(TickIn(t, 50), 0);
    t.setEnabled(true);
    int tick = 0;
    t.AlTick = [&] {
        ++tick;
        t.setEnabled(false);
    };
    ASSERT_TRUE(Attendi([&] { return tick > 0; }));
    Gira(150);  // a while for a tick that must not come
    EXPECT_EQ(tick, 1);
}

// Timers of 1000 ms switched on at moments spread over a second, each
// handler switching its own timer off and on again as the consent poll does:
// no tick comes before a full interval, from the switching on nor from the
// tick before it, whatever the moment within the second.
TEST(Timer, NessunTickPrimaDellIntervallo) {
    constexpr int INTERVALLO = 1000, TIMER = 8, PASSO = INTERVALLO / TIMER;
    struct Misura {
        Timer timer;
        QElapsedTimer dallAvvio;
        std::vector<qint64> attese;  // nanoseconds to each tick
    };
    std::vector<std::unique_ptr<Misura>> misure;
    QElapsedTimer tempo;
    tempo.start();
    for (int k = 0; k < TIMER; ++k) {
        GiraFinche([&] { return tempo.elapsed() >= k * PASSO; }, PASSO);
        auto& m = *misure.emplace_back(std::make_unique<Misura>());
        m.timer.setInterval(INTERVALLO);
        m.timer.AlTick = [&m] {
            m.attese.push_back(m.dallAvvio.nsecsElapsed());
            m.timer.setEnabled(false);
            if (m.attese.size() == 2) return;
            m.dallAvvio.start();
            m.timer.setEnabled(true);
        };
        m.dallAvvio.start();
        m.timer.setEnabled(true);
    }
    const auto dueTick = [](const auto& m) { return m->attese.size() == 2; };
    Attendi([&] { return std::all_of(misure.begin(), misure.end(), dueTick); });
    constexpr qint64 NANOSECONDI = qint64(INTERVALLO) * 1000000;
    for (int k = 0; k < TIMER; ++k) {
        const auto& attese = misure[static_cast<size_t>(k)]->attese;
        ASSERT_EQ(attese.size(), 2u) << "timer " << k;
        EXPECT_GE(attese[0], NANOSECONDI) << "first tick, switched on at " << k * PASSO << " ms";
        EXPECT_GE(attese[1], NANOSECONDI) << "next tick, switched on at " << k * PASSO << " ms";
    }
}

// A tick on the line that comes while a user's command holds it is put off
// until the command is over, and runs then if its timer is still there and
// on. The timer's interval is 0, so that it gives no tick of its own: its one
// tick is given inside the command (Scatta).
class TimerSullaLinea;
struct CasoTickRinviato {
    std::string nome;
    // Inside the command, once its tick has been put off.
    std::function<void(TimerSullaLinea&)> nelFrattempo;
    int tickDopoIlComando;
};
void PrintTo(const CasoTickRinviato& c, std::ostream* os) { *os << c.nome; }

class TimerSullaLinea : public ::testing::TestWithParam<CasoTickRinviato> {
public:
    // A timer on the line, switched on, counting its ticks.
    void Accendi() {
        timer.emplace();
        timer->UsaLaLinea = true;
        timer->AlTick = [this] { ++tick; };
        timer->setEnabled(true);
    }
    std::optional<Timer> timer;
    int tick = 0;
};

TEST_P(TimerSullaLinea, ATickPutOffByACommandRunsOnceItIsOverIfItsTimerIsStillThereAndOn) {
    const CasoTickRinviato& c = GetParam();
    Accendi();
    bool lineaLibera = false;
    {
        const LavoroEsclusivo comando;
        timer->Scatta();
        ASSERT_EQ(tick, 0) << "the tick ran inside the command's yields";
        c.nelFrattempo(*this);
        // Asked last, it runs once whatever waited before it has.
        QuandoLaLineaELibera([&lineaLibera] { lineaLibera = true; });
    }
    ASSERT_TRUE(Attendi([&lineaLibera] { return lineaLibera; }));
    EXPECT_EQ(tick, c.tickDopoIlComando);
}

INSTANTIATE_TEST_SUITE_P(
    NelFrattempo, TimerSullaLinea,
    ::testing::Values(CasoTickRinviato{"MoreTicks",
                                       [](TimerSullaLinea& f) {
                                           f.timer->Scatta();
                                           f.timer->Scatta();
                                       },
                                       1},
                      CasoTickRinviato{"SwitchedOff", [](TimerSullaLinea& f) { f.timer->setEnabled(false); }, 0},
                      // Its page closed, the timer gone with it. Another timer,
                      // on, stands at the very place it stood, so that the tick
                      // it put off, were it to run, ticks this one rather than
                      // touching what is gone.
                      CasoTickRinviato{"Gone",
                                       [](TimerSullaLinea& f) {
                                           f.timer.reset();
                                           f.Accendi();
                                       },
                                       0}),
    NomiCasi([](const CasoTickRinviato& c) { return c.nome; }));

TEST(Pompa, SostituibileNeiTest) {
    int chiamate = 0;
    ImpostaPompa([&] { ++chiamate; });
    DoEvents();
    DoEvents();
    ImpostaPompa(nullptr);
    EXPECT_EQ(chiamate, 2);
}

TEST(Stringhe, LinguaSegnapostoERicadutaSullItaliano) {
    EXPECT_EQ(Sostituisci("Nome impianto |1| non trovato in |2|.", "3", "A"), "Nome impianto 3 non trovato in A.");
    ImpostaLingua(Lingua::Italiano);
    EXPECT_EQ(Stringa(400), "Problemi durante la lettura delle impostazioni internazionali");
    ImpostaLingua(Lingua::Inglese);
    EXPECT_EQ(Stringa(400), "Problems while reading the regional settings");
    EXPECT_EQ(Stringa(9000), "Brevant Tolvek");  // no English text: the Italian one
    EXPECT_EQ(Stringa(-12345), "");
    ImpostaLingua(Lingua::Italiano);
}

}  // namespace

}  // namespace
}  // namespace timer_test
