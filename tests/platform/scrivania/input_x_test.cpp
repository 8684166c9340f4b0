// The X input the desktop tests give (comune/input_x.h) is stamped as the X
// server stamps the operator's: with times of the server's own clock, each
// later than the one before. The station asks the server for the keyboard at
// the latest time its input bore, and the server ignores a request stamped
// ahead of its clock (its clock counts from the machine's start): after
// input stamped so, no window of the station could take the keyboard until
// the machine had been up long enough. Each gesture here is given twice to a
// window with no window manager on the display (the station then asks the
// server itself), and another window must then take the keyboard; a
// double-click's clicks stay one double-click.
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "comune/attesa.h"
#include "comune/incolla.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"

namespace input_x_test {
namespace {

// The input events a widget gets, with the times they bear.
class Registro : public QObject {
public:
    // Of presses, releases, moves and keys, in order; a double-click's second
    // press comes to a widget as the double-click.
    std::vector<uint64_t> tempi;
    int doppi = 0;  // double-clicks

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonDblClick:
                ++doppi;
                [[fallthrough]];
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                tempi.push_back(static_cast<QInputEvent*>(e)->timestamp());
                break;
            default: break;
        }
        return QObject::eventFilter(o, e);
    }
};

struct Gesto {
    const char* nome;
    // The gesture given the `volta`-th time (0, 1) to w.
    std::function<void(InputX&, QWidget* w, int volta)> dai;
    int eventi;  // the input events it gives w
    int doppi;   // the double-clicks among them
    // w follows the pointer without a button held (Qt then also gives w a
    // move of the time of a click away from the pointer's place).
    bool segue = false;
};
std::ostream& operator<<(std::ostream& os, const Gesto& g) { return os << g.nome; }

class TempiInputX : public ::testing::TestWithParam<Gesto> {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        bersaglio_.setFocusPolicy(Qt::StrongFocus);
        bersaglio_.installEventFilter(&registro_);
        bersaglio_.setGeometry(100, 100, 300, 200);
        altra_.setGeometry(500, 100, 300, 200);
    }

    InputX input_;
    Registro registro_;
    QWidget bersaglio_;
    QWidget altra_;
};

TEST_P(TempiInputX, EachEventIsLaterThanTheOneBeforeAndTheStationTakesTheKeyboardAfterIt) {
    const Gesto& g = GetParam();
    bersaglio_.setMouseTracking(g.segue);
    ASSERT_TRUE(MostraAttiva(&bersaglio_));
    bersaglio_.setFocus();
    // Twice, each handed on alone: two moves queued together make one.
    for (int volta = 0; volta < 2; ++volta) {
        g.dai(input_, &bersaglio_, volta);
        ASSERT_TRUE(input_.ConsegnaAllaStazione());
        const auto attesi = static_cast<std::size_t>((volta + 1) * g.eventi);
        ASSERT_TRUE(Attendi([&] { return registro_.tempi.size() >= attesi; }))
            << registro_.tempi.size() << " of " << attesi << " events came";
    }
    ASSERT_EQ(registro_.tempi.size(), static_cast<std::size_t>(2 * g.eventi));
    for (std::size_t i = 1; i < registro_.tempi.size(); ++i)
        EXPECT_GT(registro_.tempi[i], registro_.tempi[i - 1]) << "event " << i << " against the one before";
    EXPECT_EQ(registro_.doppi, 2 * g.doppi);
    // The station asks for the keyboard at the latest time it has seen.
    EXPECT_TRUE(MostraAttiva(&altra_)) << "after input stamped from " << registro_.tempi.front() << " to "
                                       << registro_.tempi.back();
}

// A point of w, further for each time: two clicks are too far apart to be a
// double-click.
QPoint Punto(const QWidget* w, int volta) { return w->rect().center() + QPoint(30 * volta, 20 * volta); }
// A point of w away from the clicks' points and from where the pointer was
// moved last in the process: a move to where the pointer is already comes
// to no widget.
QPoint Altrove(const QWidget* w) {
    static int mosse = 0;
    return w->rect().center() + QPoint(-60 + 3 * (mosse++ % 40), -40);
}

INSTANTIATE_TEST_SUITE_P(
    Gesti, TempiInputX,
    ::testing::Values(
        Gesto{"Click", [](InputX& x, QWidget* w, int volta) { x.Click(w, Punto(w, volta)); }, 2, 0},
        Gesto{"ClickDestro", [](InputX& x, QWidget* w, int volta) { x.Click(w, Punto(w, volta), 3); }, 2, 0},
        Gesto{"DoppioClick", [](InputX& x, QWidget* w, int) { x.DoppioClick(w); }, 4, 1},
        Gesto{"PulsantePremutoERilasciato",
              [](InputX& x, QWidget* w, int volta) {
                  const QPoint schermo = w->mapToGlobal(Punto(w, volta)), origine = x.Origine(w);
                  x.Pulsante(w, schermo, origine, true);
                  x.Pulsante(w, schermo, origine, false);
              },
              2, 0},
        Gesto{"Muovi",
              [](InputX& x, QWidget* w, int) { x.Muovi(w, w->mapToGlobal(Altrove(w)), x.Origine(w)); }, 1, 0, true},
        Gesto{"Digita", [](InputX& x, QWidget* w, int) { x.Digita(w, QStringLiteral("aA1")); }, 6, 0}),
    NomiCasi());

}  // namespace
}  // namespace input_x_test
