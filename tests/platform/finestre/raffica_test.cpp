// The rest of a refused press's burst, on the X server's clock: what a pause
// is, however long, and what the burst takes. A model of the rule: an event
// given within half a second of the burst's last event (or before it) goes
// to nothing and, of the burst's kinds, lengthens it; any later one ends it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "comune/nomi_casi.h"
#include "platform/finestre/raffica.h"

namespace raffica_test {
namespace {

using namespace std::chrono_literals;
constexpr uint64_t GIORNO_MS = 24ULL * 60 * 60 * 1000;

// One event after the refused press: how long after the event before it on
// the server's clock (negative: before it), how long after on the station's,
// whether it is of the burst's kinds, and whether it goes to nothing.
struct Passo {
    int64_t dopoMs;
    std::chrono::milliseconds gestitoDopo;
    bool dellaRaffica;
    bool assorbito;
};

struct CasoRaffica {
    std::string nome;
    uint32_t pressione;  // the refused press's time on the server's clock
    std::vector<Passo> passi;
};

void PrintTo(const CasoRaffica& c, std::ostream* os) { *os << c.nome; }

class Pause : public ::testing::TestWithParam<CasoRaffica> {};

TEST_P(Pause, EndTheBurstOnlyBeyondHalfASecondHoweverLong) {
    Raffica r;
    auto adesso = Raffica::Orologio::time_point{} + 1000h;
    uint32_t tempo = GetParam().pressione;
    r.Inizia(tempo, adesso);
    int i = 0;
    for (const Passo& p : GetParam().passi) {
        tempo = static_cast<uint32_t>(tempo + static_cast<uint64_t>(p.dopoMs));
        adesso += p.gestitoDopo;
        EXPECT_EQ(r.Assorbe(tempo, adesso, p.dellaRaffica), p.assorbito) << "event " << i;
        ++i;
    }
}

constexpr auto SUBITO = 0ms;
INSTANTIATE_TEST_SUITE_P(
    Raffica, Pause,
    ::testing::Values(
        CasoRaffica{"DentroMezzoSecondo", 1000, {{20, SUBITO, true, true}, {500, SUBITO, true, true}}},
        CasoRaffica{"OltreMezzoSecondo", 1000, {{501, SUBITO, true, false}, {10, SUBITO, true, false}}},
        // Each event of the burst lengthens it: 400 ms steps go on past 500.
        CasoRaffica{"Allungata", 1000,
                    {{400, SUBITO, true, true}, {400, SUBITO, true, true}, {400, SUBITO, true, true}}},
        // A plain move passes, and does not lengthen the burst.
        CasoRaffica{"MossaSenzaTasti", 1000, {{400, SUBITO, false, false}, {400, SUBITO, true, false}}},
        // The server's clock turning over between the press and the next.
        CasoRaffica{"OrologioCheRicomincia", UINT32_MAX - 100, {{300, SUBITO, true, true}, {700, SUBITO, true, false}}},
        // An event given just before the burst's last, handed on after it.
        CasoRaffica{"PrimaDellUltimo", 5000, {{-30, SUBITO, true, true}, {450, SUBITO, true, true}}},
        // Long silences: beyond the half turn of the server's 32-bit clock
        // (24.9 days) its difference reads negative as a signed number.
        CasoRaffica{"VentiGiorni", 1000, {{static_cast<int64_t>(20 * GIORNO_MS), SUBITO, true, false}}},
        CasoRaffica{"TrentaGiorni", 1000, {{static_cast<int64_t>(30 * GIORNO_MS), SUBITO, true, false}}},
        CasoRaffica{"TrentaGiorniDaUnaRaffica", 1000,
                    {{300, SUBITO, true, true}, {static_cast<int64_t>(30 * GIORNO_MS), SUBITO, true, false}}},
        // A whole turn of the server's clock and a little more: its time
        // reads 100 ms after the last; the station's clock tells.
        CasoRaffica{"UnGiroIntero", 1000,
                    {{static_cast<int64_t>((1ULL << 32) + 100), std::chrono::milliseconds((1ULL << 32) + 100), true,
                      false}}}),
    NomiCasi([](const CasoRaffica& c) { return c.nome; }));

TEST(Raffica, EndedItTakesNothingUntilAnotherPressIsRefused) {
    Raffica r;
    const auto adesso = Raffica::Orologio::time_point{} + 1h;
    EXPECT_FALSE(r.Assorbe(100, adesso, true)) << "no press refused yet";
    r.Inizia(1000, adesso);
    EXPECT_FALSE(r.Assorbe(2000, adesso, true));
    EXPECT_FALSE(r.Attiva());
    EXPECT_FALSE(r.Assorbe(2100, adesso, true)) << "a pause ended it";
    r.Inizia(3000, adesso);
    EXPECT_TRUE(r.Assorbe(3100, adesso, true));
}

// The kinds a burst takes: keys, clicks and their rest, the wheel, a drag's
// move; a move with no button held is not one.
TEST(Raffica, KindsItTakes) {
    const QPointF p(5, 5);
    const QKeyEvent tasto(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    const QKeyEvent rilascio(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    const QKeyEvent ricerca(QEvent::ShortcutOverride, Qt::Key_Question, Qt::AltModifier);
    const QMouseEvent premuto(QEvent::MouseButtonPress, p, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent lasciato(QEvent::MouseButtonRelease, p, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const QMouseEvent doppio(QEvent::MouseButtonDblClick, p, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent trascinato(QEvent::MouseMove, p, p, p, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent mosso(QEvent::MouseMove, p, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    const QWheelEvent rotella(p, p, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(DellaRaffica(tasto));
    EXPECT_TRUE(DellaRaffica(rilascio));
    EXPECT_TRUE(DellaRaffica(ricerca));
    EXPECT_TRUE(DellaRaffica(premuto));
    EXPECT_TRUE(DellaRaffica(lasciato));
    EXPECT_TRUE(DellaRaffica(doppio));
    EXPECT_TRUE(DellaRaffica(trascinato));
    EXPECT_TRUE(DellaRaffica(rotella));
    EXPECT_FALSE(DellaRaffica(mosso));
}

}  // namespace
}  // namespace raffica_test
