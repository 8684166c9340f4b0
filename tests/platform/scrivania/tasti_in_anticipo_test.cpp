// Keys typed while the station is busy (a bus exchange holding the event
// loop) are handled one after the other once it is free, with no turn of the
// loop between them: they land where the same keys typed one at a time land.
// A key that moves the keyboard on sends the keys after it to the box it
// reached, so a password typed ahead never goes into the name box. The login
// window's keys here; the date boxes' in digita_caselle_test.
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "../../users/banco_utenti.h"
#include "comune/attesa.h"
#include "comune/incolla.h"
#include "users/finestre/finestra_login.h"

namespace tasti_in_anticipo_test {
namespace {

// What the operator sees of a frame's text boxes.
struct Stato {
    QStringList caselle;  // the texts in the window
    QStringList membri;   // the texts of the model's boxes
    QString fuoco;        // the control that has the keyboard, by its name in the model
    bool operator==(const Stato&) const = default;
};

void PrintTo(const Stato& s, std::ostream* os) {
    *os << "boxes [" << s.caselle.join(' ').toStdString() << "], model [" << s.membri.join(' ').toStdString()
        << "], keyboard in " << s.fuoco.toStdString();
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
                  (Stato{{"Responsabile", "resp30"}, {"Responsabile", "resp30"}, "txtPassword"}));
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
    const Stato atteso{{"Nuovo", "nuova1", "nuova1"}, {"Nuovo", "nuova1", "nuova1"}, "Cmb_Livello"};
    EXPECT_TRUE(Diventa([&] { return Leggi(caselle, controlli); }, atteso));
}

}  // namespace
}  // namespace tasti_in_anticipo_test
