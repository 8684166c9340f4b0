// The login window's view: fixed size, the four frames in one place, the
// password boxes masked, the keys of the login boxes. With SUPERVISORE_FOTO
// naming a folder, each frame's picture at levels 30 and 50 is saved there.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include "../banco_utenti.h"
#include "comune/attesa.h"
#include "users/livello.h"
#include "users/finestre/finestra_login.h"

namespace finestra_login_test {
namespace {
namespace {
// Sends the key press to the widget at once, through the event system, with no modifiers.
void Tasto(QWidget* w, int tasto, const QString& testo) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premuto);
}

// Two users, at levels 10 and 30, are written to the user file before the view is built.
class FinestraLoginTest : public BancoUtenti {
protected:
    void SetUp() override {
        BancoUtenti::SetUp();
        Utente("Anna", "Segreta", 10);
        Utente("Carlo", "pw", 30);
        vista_ = std::make_unique<FinestraLogin>();
    }
    // Sets and applies the level, then shows the login window again through the fixture's Attiva.
    void Livello(int livello) {
        LivelloUtente() = static_cast<int16_t>(livello);
        ApplicaLivelloUtente();
        Attiva(livello);
        Gira();
    }
    std::unique_ptr<FinestraLogin> vista_;
};

TEST_F(FinestraLoginTest, FixedSizeFramesInOnePlaceMaskedPasswords) {
    Livello(30);
    frmLogin& f = FrmLogin();
    // 4830 / 15 and 3225 / 15 give a fixed 322 by 215 pixels.
    EXPECT_TRUE(Diventa([this] { return vista_->size(); }, QSize(4830 / 15, 3225 / 15)));
    EXPECT_EQ(vista_->windowTitle(), "Login");
    const QRect posto = vista_->Widget(f.Frm_PassW)->geometry();
    const Cornice* altre[] = {&f.Frm_Gestione, &f.Frm_ModificaPass, &f.Frm_CancellaPW};
    // The other three frames may be placed later than the access frame, so the test waits until
    // all of them share its geometry.
    Attendi([&] {
        for (const Cornice* c : altre)
            if (vista_->Widget(*c)->geometry() != posto) return false;
        return true;
    });
    for (const Cornice* c : altre) EXPECT_EQ(vista_->Widget(*c)->geometry(), posto);
    for (const Etichetta* c : {&f.txtPassword, &f.Txt_NewPassWord(0), &f.Txt_NewPassWord(1)})
        EXPECT_EQ(vista_->Casella(*c)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(vista_->Casella(f.txtUserName)->echoMode(), QLineEdit::Normal);
    QWidget* accesso = vista_->Widget(f.Frm_PassW);
    QWidget* gestione = vista_->Widget(f.Frm_Gestione);
    EXPECT_TRUE(Attendi([accesso] { return accesso->isVisible(); }));
    EXPECT_FALSE(gestione->isVisible());
    // Ticking the management box is expected to hide the access frame and show the management one.
    static_cast<QCheckBox*>(vista_->Widget(f.Chk_Gestisci))->click();
    EXPECT_TRUE(Attendi([accesso] { return !accesso->isVisible(); }));
    EXPECT_TRUE(Attendi([gestione] { return gestione->isVisible(); }));
}

// "$" is never typed: in the name it moves on, in the password it logs in.
TEST_F(FinestraLoginTest, DollarAndEnterInTheLoginBoxes) {
    Livello(0);
    frmLogin& f = FrmLogin();
    QLineEdit* nome = vista_->Casella(f.txtUserName);
    QLineEdit* password = vista_->Casella(f.txtPassword);
    nome->setText("Anna");
    // QLineEdit::setText does not emit textEdited, so the edit signal is sent by hand.
    emit nome->textEdited("Anna");
    Tasto(nome, Qt::Key_Dollar, "$");
    // The "$" moves the focus to the password box and leaves the name unchanged.
    EXPECT_TRUE(Attendi([&f] { return f.ControlloAttivo == &f.txtPassword; }));
    EXPECT_EQ(nome->text(), "Anna");
    password->setText("Segreta");
    // Return with Anna's password is expected to log in at level 10, run the page command once and
    // clear the password box.
    Tasto(password, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 10));
    EXPECT_TRUE(Diventa([this] { return comandiPagina_; }, 1));
    EXPECT_TRUE(Attendi([password] { return password->text().isEmpty(); }));
}

TEST_F(FinestraLoginTest, FramesAtLevels30And50) {
    // With the variable unset, every picture is still grabbed and checked for being non-null, but
    // none is saved.
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    for (int livello : {30, 50}) {
        Livello(livello);
        frmLogin& f = FrmLogin();
        vista_->show();
        auto foto = [&](const char* nome) {
            Gira();
            const QImage immagine = vista_->grab().toImage();
            EXPECT_FALSE(immagine.isNull());
            if (!cartella.isEmpty())
                immagine.save(QStringLiteral("%1/login_%2_%3.png").arg(cartella).arg(livello).arg(nome));
        };
        f.txtUserName.setText("Carlo");
        f.txtPassword.setText("pw");
        foto("accesso");
        f.Chk_Gestisci.setValue(1);
        foto("gestione");
        f.Cmd_Modifica_Click();
        f.Txt_NewUser.setText("Nuovo");
        f.Txt_NewPassWord(0).setText("segreta");
        foto("nuovo");
        f.Cmd_Annulla_Click();
        f.Cmd_EliminaUtente_Click();
        // The password list box is ticked only at level 50, and only there are the list and its
        // box expected to be visible.
        if (livello == 50) f.Chk_ListaPassword.setValue(1);
        foto("eliminazione");
        auto* lista = static_cast<QListWidget*>(vista_->Widget(f.ListaFile));
        EXPECT_TRUE(Diventa([lista] { return lista->isVisible(); }, livello == 50));
        EXPECT_TRUE(Diventa([&] { return vista_->Widget(f.Chk_ListaPassword)->isVisible(); }, livello == 50));
        if (livello == 50) {
            EXPECT_EQ(lista->item(lista->count() - 1)->text(), "Service,Tr4ck9x,50");
        }
    }
}
}  // namespace

}  // namespace
}  // namespace finestra_login_test
