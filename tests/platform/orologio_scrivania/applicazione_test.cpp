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
//
// A click refused while a command works (its button gone from under it by
// the command's end) takes with it what the operator gives after it without
// a pause; a pause of weeks ends that as any pause does, however long: 20
// days of the server's clock, or 30 (more than half its turn), after the
// refused click, a click on a button that stood there all along acts.
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <string>

#include "comune/attesa.h"
#include "comune/cliente_x.h"
#include "comune/input_xtest.h"
#include "comune/nomi_casi.h"
#include "comune/orologio_x_avanti.h"
#include "platform/pompa.h"

namespace applicazione_test {
namespace {

// A month of the server's clock: more than half its turn (24.8 days).
constexpr int GIORNI = 30;

// The server's clock past `ms` milliseconds from now.
::testing::AssertionResult Trascorsi(xcb_timestamp_t ms) {
    OrologioX& orologio = OrologioX::DelProcesso();
    const xcb_timestamp_t ora = orologio.Letto();
    if (Attendi([&] { return static_cast<xcb_timestamp_t>(orologio.Letto() - ora) >= ms; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the X server's clock stood still at " << ora;
}

// The server's clock put `giorni` days ahead, as the server's time shows
// it; then it runs on for a moment, as it does after weeks before the
// station does anything more (the station reads it at most once a
// millisecond).
::testing::AssertionResult GiorniDopo(int giorni) {
    OrologioX& orologio = OrologioX::DelProcesso();
    const xcb_timestamp_t prima = orologio.Letto();
    const auto salto = static_cast<xcb_timestamp_t>(giorni) * 24u * 60 * 60 * 1000;
    if (!AvantiOrologioX(giorni)) return ::testing::AssertionFailure() << "the X server's clock cannot be put ahead";
    xcb_timestamp_t dopo = prima;
    if (!Attendi([&] {
            dopo = orologio.Letto();
            return static_cast<xcb_timestamp_t>(dopo - prima) >= salto;
        }))
        return ::testing::AssertionFailure() << "the X server's clock went from " << prima << " to " << dopo
                                             << " ms, not " << giorni
                                             << " days ahead: libfaketime does not move the clock it reads";
    return Trascorsi(2);
}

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
        ASSERT_TRUE(GiorniDopo(GIORNI));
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

// The window: "Prima", which the command of "Avvia" hides once the
// operator has clicked it while the command worked; "Resta", which stands
// where it is all along.
class DopoUnClickRifiutato : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        finestra_.setGeometry(100, 100, 400, 200);
        resta_ = Contato(QStringLiteral("Resta"), QRect(20, 20, 160, 40), &restato_);
        prima_ = Contato(QStringLiteral("Prima"), QRect(220, 20, 160, 40), &primo_);
        avvia_ = Contato(QStringLiteral("Avvia"), QRect(220, 120, 160, 40), nullptr);
        QObject::connect(avvia_, &QPushButton::clicked, [this] { Comando(); });
        finestra_.show();
        ASSERT_TRUE(Attendi([this] { return finestra_.windowHandle()->isExposed(); })) << "the window never showed";
    }

    QPushButton* Contato(const QString& testo, QRect dove, int* clic) {
        auto* b = new QPushButton(testo, &finestra_);
        b->setGeometry(dove);
        if (clic) QObject::connect(b, &QPushButton::clicked, [clic] { ++*clic; });
        return b;
    }
    QPoint Centro(const QWidget* w) { return input_.Origine(&finestra_) + w->mapTo(&finestra_, w->rect().center()); }

    // "Prima" clicked while the command works, the click waiting in the
    // station's queue at its yield; the command's end hides "Prima".
    void Comando() {
        datoNelComando_ = input_.Click(Centro(prima_)) && input_.ConsegnaAllaStazione();
        DoEvents();
        prima_->hide();
        finito_ = true;
    }

    InputXTest input_;
    QWidget finestra_;
    QPushButton *resta_ = nullptr, *prima_ = nullptr, *avvia_ = nullptr;
    int restato_ = 0, primo_ = 0;
    bool datoNelComando_ = false, finito_ = false;
};

TEST_P(DopoUnClickRifiutato, AClickWeeksLaterActsOnTheButtonThatStoodThere) {
    ASSERT_TRUE(input_.Click(Centro(avvia_)) && input_.Consegna()) << "the X server never took the click on \"Avvia\"";
    ASSERT_TRUE(Attendi([this] { return finito_ && !InputInAttesa(); }))
        << "the click on \"Avvia\" never ran the command";
    ASSERT_TRUE(datoNelComando_) << "the click on \"Prima\" never reached the station";
    ASSERT_TRUE(GiorniDopo(GetParam()));
    ASSERT_TRUE(input_.Click(Centro(resta_)) && input_.Consegna()) << "the X server never took the click on \"Resta\"";
    EXPECT_TRUE(Diventa([this] { return restato_; }, 1)) << "the clicks \"Resta\" took";
    EXPECT_EQ(primo_, 0) << "\"Prima\" took the click given while the command worked";
}

INSTANTIATE_TEST_SUITE_P(Giorni, DopoUnClickRifiutato, ::testing::Values(20, 30),
                         NomiCasi([](int giorni) { return "giorni_" + std::to_string(giorni); }));

}  // namespace
}  // namespace applicazione_test
