// The line around a box a user's command opens, on the real event loop with
// the station's application, which tells the line when a box shows and when
// it closes. A stand-in for the reading pass runs beside the command, as
// EseguiAccanto runs the real one, yielding after each row as the real one
// yields after an exchange.
// - While the box stands the pass goes on in the box's loop; once the box has
//   closed, the line is the command's again: the pass is not taken up in the
//   last turn of the box's loop, even where it is due there, but once the
//   command is over.
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "platform/pompa.h"

namespace pompa_test {
namespace {

constexpr int RIGHE = 6;

class LineaDopoIlBox : public ::testing::Test {
protected:
    void TearDown() override { Attendi([this] { return Contiene("fine"); }); }

    // The pass: at its first row the operator's click comes, as an event of
    // the loop; at the first row it reads while the box stands, the box's
    // answer comes, handled at the loop's next turn, the same turn in which
    // the pass is due to be taken up again.
    void Passata() {
        traccia_.push_back("inizio");
        for (int r = 0; r < RIGHE; ++r) {
            traccia_.push_back("riga " + std::to_string(r));
            if (r == 0) QTimer::singleShot(0, &risposta_, [this] { Comando(); });
            if (box_ && box_->isVisible() && !risposta_.isActive() && !Contiene("box risposto")) risposta_.start();
            DoEvents();
        }
        traccia_.push_back("fine");
    }

    // A user's command: an exchange, a box, then one more exchange.
    void Comando() {
        const LavoroEsclusivo comando;
        Scambio("comando 1");
        QDialog box;
        box_ = &box;
        risposta_.setSingleShot(true);
        risposta_.setInterval(0);
        QObject::connect(&risposta_, &QTimer::timeout, &box, [this, &box] {
            traccia_.push_back("box risposto");
            box.accept();
        });
        traccia_.push_back("box aperto");
        box.exec();
        box_ = nullptr;
        traccia_.push_back("box chiuso");
        Scambio("comando 2");
        traccia_.push_back("comando finito");
    }

    void Scambio(const std::string& nome) {
        traccia_.push_back(nome);
        DoEvents();
    }

    bool Contiene(const std::string& voce) const {
        return std::find(traccia_.begin(), traccia_.end(), voce) != traccia_.end();
    }
    long Posto(const std::string& voce) const {
        return std::find(traccia_.begin(), traccia_.end(), voce) - traccia_.begin();
    }
    bool RigheTra(const std::string& da, const std::string& a) const {
        for (long i = Posto(da) + 1; i < Posto(a) && i < static_cast<long>(traccia_.size()); ++i)
            if (traccia_[static_cast<size_t>(i)].rfind("riga", 0) == 0) return true;
        return false;
    }

    std::vector<std::string> traccia_;
    QDialog* box_ = nullptr;
    QTimer risposta_;
};

TEST_F(LineaDopoIlBox, ThePassIsNotTakenUpInTheLastTurnOfTheBoxsLoop) {
    EseguiAccanto([this] { Passata(); }, {});
    ASSERT_TRUE(Attendi([this] { return Contiene("fine") && Contiene("comando finito"); }))
        << ::testing::PrintToString(traccia_);
    ASSERT_TRUE(RigheTra("box aperto", "box risposto"))
        << "the pass stood still while the box stood: " << ::testing::PrintToString(traccia_);
    EXPECT_FALSE(RigheTra("box risposto", "comando finito"))
        << "the pass read between the box's answer and the command's end: " << ::testing::PrintToString(traccia_);
    for (int r = 0; r < RIGHE; ++r)
        EXPECT_EQ(std::count(traccia_.begin(), traccia_.end(), "riga " + std::to_string(r)), 1) << r;
}

}  // namespace
}  // namespace pompa_test
