// The arithmetic of a drag: pointer tracks in pixels become steps of the
// control in its container's unit, the pointer held inside the container.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "comune/nomi_casi.h"
#include "platform/trascina_controllo.h"

namespace trascina_controllo_test {
namespace {
namespace {
struct CasoTraccia {
    const char* nome;
    QPoint presa;
    std::vector<QPoint> traccia;
    QPointF arrivo;   // the control's total movement (twips)
    int passi;        // the steps reported
    QPoint ultima;    // the pointer's last place, held inside
};
std::ostream& operator<<(std::ostream& os, const CasoTraccia& c) { return os << c.nome; }
// The container's client rectangle: 100,50 to 299,149 (200 x 100 pixels).
const QRect CLIENTE(100, 50, 200, 100);
const CasoTraccia CASI_TRACCIA[] = {
    {"FermoNessunPasso", {150, 100}, {{150, 100}, {150, 100}}, {0, 0}, 0, {150, 100}},
    {"PassiIncrementali", {150, 100}, {{151, 100}, {151, 102}, {140, 90}}, {-150, -150}, 3, {140, 90}},
    {"OltreIlBordoDestroSiFerma", {150, 100}, {{400, 100}, {500, 100}}, {149 * 15, 0}, 1, {299, 100}},
    {"RientraDalBordo", {150, 100}, {{20, 30}, {120, 60}}, {-30 * 15, -40 * 15}, 2, {120, 60}},
    {"PresaFuoriTenutaDentro", {90, 100}, {{100, 100}, {101, 100}}, {15, 0}, 1, {101, 100}},
};
class TracceTrascinamento : public ::testing::TestWithParam<CasoTraccia> {};
}  // namespace

TEST_P(TracceTrascinamento, PassiNellUnitaDelContenitore) {
    const CasoTraccia& c = GetParam();
    TrascinaControllo t(c.presa, CLIENTE, 15);
    QPointF totale;
    int passi = 0;
    for (QPoint p : c.traccia)
        if (const auto d = t.Sposta(p)) {
            totale += *d;
            ++passi;
        }
    EXPECT_EQ(totale, c.arrivo);
    EXPECT_EQ(passi, c.passi);
    EXPECT_EQ(t.Ultima(), c.ultima);
}
INSTANTIATE_TEST_SUITE_P(Tracce, TracceTrascinamento, ::testing::ValuesIn(CASI_TRACCIA),
                         NomiCasi());

TEST(Trascina, SenzaTrascinatoreFinisceSubitoSenzaPassi) {
    int passi = 0, fini = 0;
    Trascina({}, [&passi](double, double) { ++passi; }, [&fini] { ++fini; });
    EXPECT_EQ(passi, 0);
    EXPECT_EQ(fini, 1);
}

}  // namespace
}  // namespace trascina_controllo_test
