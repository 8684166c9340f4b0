// A click acts after a month without input as it does after a minute. The X
// server stamps each click with its clock, 32 bits of milliseconds that turn
// over every 49.7 days, and the station stands for weeks with its windows
// open and no one at it. Here the window is shown and its buttons shown and
// moved, then the server's clock leaps a month ahead (more than half its
// turn), and a click on a button that stood there all along acts: given at
// once, or given while a command works and held by the window system until
// the command is over (then it acts after the command). No window manager
// runs: the window stands where the test puts it, and the clicks go through
// the server's own pointer (XTest), stamped by its clock as it takes them.
#include <QPoint>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/input_xtest.h"
#include "comune/orologio_x_avanti.h"
#include "platform/pompa.h"

namespace applicazione_test {
namespace {

// A month of the server's clock: more than half its turn (24.8 days).
constexpr int GIORNI = 30;
constexpr xcb_timestamp_t MESE_MS = GIORNI * 24u * 60 * 60 * 1000;

// The window: "Resta", shown with it and moved once shown; "Avvia", whose
// command yields while the operator clicks "Resta", hidden.
class DopoUnMeseSenzaInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        finestra_.setGeometry(100, 100, 400, 200);
        resta_ = new QPushButton(QStringLiteral("Resta"), &finestra_);
        resta_->setGeometry(20, 120, 160, 40);
        QObject::connect(resta_, &QPushButton::clicked, [this] {
            ++restato_;
            restatoNelComando_ = restatoNelComando_ || inComando_;
        });
        avvia_ = new QPushButton(QStringLiteral("Avvia"), &finestra_);
        avvia_->setGeometry(220, 20, 160, 40);
        avvia_->hide();
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.show();
        ASSERT_TRUE(Attendi([this] { return finestra_.windowHandle()->isExposed(); })) << "the window never showed";
        resta_->move(20, 20);
        ASSERT_TRUE(UnMeseDopo());
    }

    // The server's clock put a month ahead, as the server's time shows it;
    // then it runs on for a moment, as it does a month on before the station
    // does anything more (the station reads it at most once a millisecond).
    static ::testing::AssertionResult UnMeseDopo() {
        OrologioX& orologio = OrologioX::DelProcesso();
        const xcb_timestamp_t prima = orologio.Letto();
        if (!AvantiOrologioX(GIORNI)) return ::testing::AssertionFailure() << "the X server's clock cannot be put ahead";
        xcb_timestamp_t dopo = prima;
        if (!Attendi([&] {
                dopo = orologio.Letto();
                return static_cast<xcb_timestamp_t>(dopo - prima) >= MESE_MS;
            }))
            return ::testing::AssertionFailure() << "the X server's clock went from " << prima << " to " << dopo
                                                 << " ms, not a month ahead: libfaketime does not move the clock it reads";
        return Trascorsi(2);
    }

    // The server's clock past `ms` milliseconds from now.
    static ::testing::AssertionResult Trascorsi(xcb_timestamp_t ms) {
        OrologioX& orologio = OrologioX::DelProcesso();
        const xcb_timestamp_t ora = orologio.Letto();
        if (Attendi([&] { return static_cast<xcb_timestamp_t>(orologio.Letto() - ora) >= ms; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the X server's clock stood still at " << ora;
    }

    // The middle of w where the X server has it on the screen.
    QPoint Centro(const QWidget* w) { return input_.Origine(&finestra_) + w->mapTo(&finestra_, w->rect().center()); }

    // "Resta" clicked while the command works, the click waiting in the
    // station's queue at its yield.
    void Comando() {
        inComando_ = true;
        datoNelComando_ = input_.Click(Centro(resta_)) && input_.ConsegnaAllaStazione();
        DoEvents();
        inComando_ = false;
        finito_ = true;
    }

    InputXTest input_;
    QWidget finestra_;
    QPushButton *resta_ = nullptr, *avvia_ = nullptr;
    int restato_ = 0;
    bool inComando_ = false, restatoNelComando_ = false, datoNelComando_ = false, finito_ = false;
};

TEST_F(DopoUnMeseSenzaInput, AClickActsOnTheButtonThatStoodThere) {
    ASSERT_TRUE(input_.Click(Centro(resta_)) && input_.Consegna()) << "the X server never took the click";
    EXPECT_TRUE(Diventa([this] { return restato_; }, 1)) << "the clicks \"Resta\" took";
}

TEST_F(DopoUnMeseSenzaInput, AClickGivenWhileACommandWorksActsOnceItIsOver) {
    // "Avvia" shows only now, where nothing stood before: the command starts
    // whatever becomes of a click on a button shown before the month, and the
    // click checked is the one on "Resta". The click on "Avvia" comes a moment
    // after it showed on the server's clock too, as the operator's does.
    avvia_->show();
    ASSERT_TRUE(Trascorsi(2));
    ASSERT_TRUE(input_.Click(Centro(avvia_)) && input_.Consegna()) << "the X server never took the click on \"Avvia\"";
    ASSERT_TRUE(Attendi([this] { return finito_; })) << "the click on \"Avvia\" never ran the command";
    ASSERT_TRUE(datoNelComando_) << "the click on \"Resta\" never reached the station";
    EXPECT_TRUE(Diventa([this] { return restato_; }, 1)) << "the clicks \"Resta\" took";
    EXPECT_FALSE(restatoNelComando_) << "\"Resta\" took its click while the command worked";
}

}  // namespace
}  // namespace applicazione_test
