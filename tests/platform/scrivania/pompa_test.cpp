// Which yields let the operator's input in. Work that yields while it waits
// for an "Annulla" click, the click given as the work starts, through the X
// server as the operator's are: work a timer started (the reading cycle's)
// takes the click at a yield, and so does a command that shows a stop button
// of its own (the recipe status scan's); any other command the operator
// started keeps the click waiting through its yields, and it is handled as
// soon as the command is over, with no other event to wake the station.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "comune/attesa.h"
#include "comune/incolla.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"
#include "platform/pompa.h"

namespace pompa_test {
namespace {

// How long the work waits for the click, yielding, before it ends by itself:
// long enough for the click to have come.
constexpr int ATTESA_LAVORO_MS = 1000;

enum class Avvio { Timer, Click, ClickConAnnulla };

struct Caso {
    std::string nome;
    Avvio avvio;
    bool presoDurante;  // the click handled at one of the work's yields
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Pompa : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        auto* colonna = new QVBoxLayout(&finestra_);
        avvia_ = new QPushButton(QStringLiteral("Avvia"), &finestra_);
        annulla_ = new QPushButton(QStringLiteral("Annulla"), &finestra_);
        colonna->addWidget(avvia_);
        colonna->addWidget(annulla_);
        QObject::connect(annulla_, &QPushButton::clicked, [this] { annullato_ = true; });
        finestra_.resize(300, 120);
        ASSERT_TRUE(input_.Connesso());
        ASSERT_TRUE(MostraAttiva(&finestra_));
    }

    // The operator clicks "Annulla" as the work starts; the work yields until
    // the click is handled or the wait is over.
    void Lavoro() {
        input_.Click(annulla_);
        inviato_ = input_.Consegna();
        QElapsedTimer t;
        t.start();
        while (!annullato_ && t.elapsed() < ATTESA_LAVORO_MS) DoEvents();
        annullatoDurante_ = annullato_;
        finito_ = true;
    }

    InputX input_;
    bool inviato_ = false;
    QWidget finestra_;
    QPushButton* avvia_ = nullptr;
    QPushButton* annulla_ = nullptr;
    bool annullato_ = false, annullatoDurante_ = false, finito_ = false;
};

TEST_P(Pompa, AClickGivenWhileWorkYieldsIsHandledAtAYieldOrAfterTheCommand) {
    const Caso& c = GetParam();
    switch (c.avvio) {
        case Avvio::Timer:
            QTimer::singleShot(0, &finestra_, [this] { Lavoro(); });
            break;
        case Avvio::Click:
            QObject::connect(avvia_, &QPushButton::clicked, [this] { Lavoro(); });
            break;
        case Avvio::ClickConAnnulla:
            QObject::connect(avvia_, &QPushButton::clicked, [this] {
                const InputAmmesso annullabile;
                Lavoro();
            });
            break;
    }
    if (c.avvio != Avvio::Timer) {
        input_.Click(avvia_);
        ASSERT_TRUE(input_.Consegna());
    }
    ASSERT_TRUE(Attendi([this] { return finito_; })) << "the work never started";
    ASSERT_TRUE(inviato_);
    // Held back or not, the click is handled by the time the work is over.
    EXPECT_TRUE(Attendi([this] { return annullato_; })) << "the click was never handled";
    EXPECT_EQ(annullatoDurante_, c.presoDurante);
}

INSTANTIATE_TEST_SUITE_P(Lavori, Pompa,
                         ::testing::Values(Caso{"AfterATimer", Avvio::Timer, true},
                                           Caso{"InAUsersCommand", Avvio::Click, false},
                                           Caso{"InACommandWithItsOwnStopButton", Avvio::ClickConAnnulla, true}),
                         NomiCasi([](const Caso& c) { return c.nome; }));

}  // namespace
}  // namespace pompa_test
