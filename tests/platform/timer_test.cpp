#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/pompa.h"
#include "platform/stringhe.h"
#include "platform/timer.h"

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

TEST(Timer, IntervalloZeroNonScattaMai) {
    Timer t;
    t.setEnabled(true);
    EXPECT_EQ(TickIn(t, 60), 0);
    t.setInterval(10);
    EXPECT_GT(TickIn(t, 200), 0);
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
    QElapsedTimer e;
    e.start();
    while (e.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(tick, 1);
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
