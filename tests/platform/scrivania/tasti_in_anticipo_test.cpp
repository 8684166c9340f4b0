// Keys and clicks typed while the station is busy (a bus exchange holding the
// event loop) are handled one after the other once it is free, with no turn
// of the loop between them: they land where the same keys and clicks typed
// one at a time land. A key that moves the keyboard on sends the keys after
// it to the box it reached, so a password typed ahead never goes into the
// name box; a click that enables boxes lets the next click reach them. The
// login window's keys and the classic order window's clicks here; the date
// boxes' keys in digita_caselle_test.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "../../orders/banco_commesse.h"
#include "../../users/banco_utenti.h"
#include "comune/attesa.h"
#include "comune/incolla.h"
#include "comune/input_x.h"
#include "orders/finestre/finestra_commessa.h"
#include "platform/stringhe.h"
#include "users/finestre/finestra_login.h"

namespace tasti_in_anticipo_test {
namespace {

// What the operator sees of a frame's text boxes.
struct Stato {
    QStringList caselle;  // the texts in the window
    QStringList membri;   // the texts of the model's boxes
    QString fuoco;        // the control that has the keyboard, by its name in the model
    QStringList messaggi;  // the message boxes shown
    bool operator==(const Stato&) const = default;
};

void PrintTo(const Stato& s, std::ostream* os) {
    *os << "boxes [" << s.caselle.join(' ').toStdString() << "], model [" << s.membri.join(' ').toStdString()
        << "], keyboard in " << s.fuoco.toStdString() << ", messages [" << s.messaggi.join(" | ").toStdString()
        << "]";
}

// The login window on its own; the user file holds Responsabile (password
// resp30, level 30).
class TastiInAnticipo : public BancoUtenti {
protected:
    void SetUp() override {
        BancoUtenti::SetUp();
        Utente("Responsabile", "resp30", 30);
    }
    void TearDown() override {
        if (vista_) vista_->close();
    }
    // The window shown at a level, active, the keyboard in the name box: its
    // view made anew for each showing, each a first showing.
    ::testing::AssertionResult Apri(int livello) {
        vista_ = std::make_unique<FinestraLogin>();
        Attiva(livello);
        const ::testing::AssertionResult attiva = MostraAttiva(vista_.get());
        if (!attiva) return attiva;
        QWidget* nome = vista_->Widget(FrmLogin().txtUserName);
        if (Attendi([nome] { return nome->hasFocus(); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the name box never had the keyboard";
    }
    // The boxes' texts and where the keyboard is; `controlli` are named as in the model.
    Stato Leggi(const std::vector<std::pair<QString, const Etichetta*>>& caselle,
                const std::vector<std::pair<QString, const Controllo*>>& controlli) const {
        Stato s;
        for (const auto& [nome, c] : caselle) {
            s.caselle << vista_->Casella(*c)->text();
            s.membri << c->Text();
        }
        for (const auto& [nome, c] : controlli)
            if (vista_->Widget(*c)->hasFocus()) s.fuoco = nome;
        return s;
    }
    std::unique_ptr<FinestraLogin> vista_;
};

// Name and password typed ahead, each ended by the key that moves on ("$" or
// Enter): the name box holds the name, the password box the password and the
// keyboard; the same key once more logs in.
TEST_F(TastiInAnticipo, LoginNameAndPasswordGoToTheirBoxes) {
    frmLogin& f = FrmLogin();
    const std::vector<std::pair<QString, const Etichetta*>> caselle = {{"txtUserName", &f.txtUserName},
                                                                         {"txtPassword", &f.txtPassword}};
    const std::vector<std::pair<QString, const Controllo*>> controlli = {caselle[0], caselle[1], {"cmdOK", &f.cmdOK}};
    for (const char* avanti : {"$", "\r"}) {
        SCOPED_TRACE(avanti[0] == '$' ? "$" : "Enter");
        ASSERT_TRUE(Apri(0));
        const int comandi = comandiPagina_;
        QWidget* nome = vista_->Widget(f.txtUserName);
        DigitaInAnticipo(nome, QStringLiteral("Responsabile%1resp30").arg(QLatin1String(avanti)));
        // Read before the event loop turns: where the next key typed ahead goes.
        EXPECT_EQ(Leggi(caselle, controlli),
                  (Stato{{"Responsabile", "resp30"}, {"Responsabile", "resp30"}, "txtPassword", {}}));
        // The last key of the same burst: the loop has not turned since.
        DigitaInAnticipo(nome, QLatin1String(avanti));
        EXPECT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 30));
        EXPECT_TRUE(Diventa([this] { return comandiPagina_; }, comandi + 1));
    }
}

// In the new-user frame Enter moves from the name to the password, to its
// confirmation and to the level list.
TEST_F(TastiInAnticipo, NewUserNameAndPasswordsGoToTheirBoxes) {
    frmLogin& f = FrmLogin();
    ASSERT_TRUE(Apri(30));
    f.Chk_Gestisci.setValue(1);
    f.Cmd_Modifica_Click();
    QWidget* nome = vista_->Widget(f.Txt_NewUser);
    ASSERT_TRUE(Attendi([nome] { return nome->hasFocus(); }));
    const std::vector<std::pair<QString, const Etichetta*>> caselle = {
        {"Txt_NewUser", &f.Txt_NewUser}, {"Txt_NewPassWord(0)", &f.Txt_NewPassWord(0)},
        {"Txt_NewPassWord(1)", &f.Txt_NewPassWord(1)}};
    std::vector<std::pair<QString, const Controllo*>> controlli(caselle.begin(), caselle.end());
    controlli.push_back({"Cmb_Livello", &f.Cmb_Livello});
    DigitaInAnticipo(nome, QStringLiteral("Nuovo\rnuova1\rnuova1\r"));
    const Stato atteso{{"Nuovo", "nuova1", "nuova1"}, {"Nuovo", "nuova1", "nuova1"}, "Cmb_Livello", {}};
    EXPECT_TRUE(Diventa([&] { return Leggi(caselle, controlli); }, atteso));
}

// The classic order window editing a new order, its start by the first
// option (the date boxes disabled); the clock at 09/03/26 07:05:30.
class ClickInAnticipo : public BancoCommesse {
protected:
    void SetUp() override {
        BancoCommesse::SetUp();
        commessa().Carica();
        vista_ = std::make_unique<FinestraCommessa>();
        vista_->resize(900, 520);
        ASSERT_TRUE(MostraAttiva(vista_.get()));
        for (int i = 0; i < 6; ++i) caselle_.push_back(Casella(commessa().txtStartOrder(i)));
        ASSERT_TRUE(Ricomincia());
    }
    // A new order again, no message shown.
    ::testing::AssertionResult Ricomincia() {
        commessa().cmdActiveOrder_Click(0);
        commessa().Refresh();
        dialoghi_->mostrati.clear();
        if (Attendi([this] { return !caselle_[0]->isEnabled() && caselle_[0]->isVisible(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the new order's date boxes never showed disabled";
    }
    void TearDown() override {
        if (vista_) vista_->close();
        BancoCommesse::TearDown();
    }
    QLineEdit* Casella(const Etichetta& e) const { return qobject_cast<QLineEdit*>(vista_->Widget(e)); }
    // The start's boxes, the one with the keyboard (none: empty), the messages shown.
    Stato Leggi() const {
        Stato s;
        for (size_t i = 0; i < caselle_.size(); ++i) {
            s.caselle << caselle_[i]->text();
            s.membri << commessa().txtStartOrder(static_cast<int>(i)).Text();
            if (caselle_[i]->hasFocus()) s.fuoco = QStringLiteral("txtStartOrder(%1)").arg(i);
        }
        for (const auto& m : dialoghi_->mostrati) s.messaggi << m.testo;
        return s;
    }
    std::unique_ptr<FinestraCommessa> vista_;
    std::vector<QLineEdit*> caselle_;
};

// The start's "Data e ora" clicked, its day box clicked in its middle and a
// date and time typed, all in one burst, leave what the same steps leave
// given one at a time, the window redrawn between them: the option enables
// the boxes with the clock's values and sends the keyboard to the day box,
// its text selected; the click there puts the caret in the middle of the
// day, the text no longer selected, so the digits typed do not replace it:
// the date's check refuses the month, and the boxes keep the clock's date.
TEST_F(ClickInAnticipo, ClickedAndTypedAheadAsGivenOneAtATime) {
    auto* opzione = qobject_cast<QRadioButton*>(vista_->Widget(commessa().optStartOrder(2)));
    ASSERT_NE(opzione, nullptr);
    QStyleOptionButton stile;
    stile.initFrom(opzione);
    // The option's click lands on its circle and caption, not on the blank beside them.
    const QPoint suOpzione = opzione->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &stile, opzione).center();
    const QString cifre = QStringLiteral("0703251845");

    QWindow* finestra = FinestraDi(opzione);
    QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, opzione->mapTo(vista_.get(), suOpzione));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(caselle_[0]->isEnabled()) << "the option's click enabled no box";
    QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, MezzoInFinestra(caselle_[0]));
    QCoreApplication::sendPostedEvents();
    // A message box takes the keys typed while it shows: the typing ends at the first.
    qsizetype battute = 0;
    while (battute < cifre.size() && dialoghi_->mostrati.empty()) {
        DigitaTasti(caselle_[0], cifre.mid(battute++, 1));
        QCoreApplication::sendPostedEvents();
    }
    const Stato unoAllaVolta = Leggi();
    const QStringList ora = {"09", "03", "26", "07", "05", "30"};
    ASSERT_EQ(unoAllaVolta, (Stato{ora, ora, "txtStartOrder(1)", {Stringa(733)}})) << "one at a time";

    ASSERT_TRUE(Ricomincia());
    InputX input;
    ASSERT_TRUE(input.Connesso());
    input.Click(opzione, suOpzione);
    input.Click(caselle_[0]);
    input.Digita(caselle_[0], cifre.left(battute));
    ASSERT_TRUE(input.Consegna());
    EXPECT_TRUE(Diventa([this] { return Leggi(); }, unoAllaVolta)) << "in one burst";
}

}  // namespace
}  // namespace tasti_in_anticipo_test
