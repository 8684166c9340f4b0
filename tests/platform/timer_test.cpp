#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "comune/attesa.h"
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
