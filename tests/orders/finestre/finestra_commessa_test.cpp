// The classic order window's view: the editor's boxes take typed, pasted and
// dropped text by the model's key rules; screenshots of browsing and editing,
// in the test's folder (and where SUPERVISORE_FOTO names a folder, there too).
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "../banco_commesse.h"
#include "comune/attesa.h"
#include "orders/finestre/finestra_commessa.h"

namespace finestra_commessa_test {
namespace {
namespace {

// Keys typed into a widget: each a press and a release.
void Digita(QWidget* w, const QString& testo) {
    for (const QChar c : testo) {
        // Digits map to Qt::Key_0 plus their value and letters to Qt::Key_A plus their upper-case
        // offset, so 'x' gives Qt::Key_X; anything else, such as '*', uses its own code. The event
        // text keeps the character as written, so lower case reaches the box.
        const int tasto = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &su);
    }
}

// Ctrl+V typed into a widget.
void Incolla(QWidget* w) {
    // Only the press is sent; "\x16" is the control character that Ctrl+V produces.
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(w, &giu);
}

class FinestraCommessaTest : public BancoCommesse {
protected:
    void SetUp() override {
        BancoCommesse::SetUp();
        // Only A.cms is in the active list; B.cms exists on file but is not listed.
        ListaAttive({"A.cms"});
        Ordine("A.cms", "Cliente=Rossi Trattamenti\r\nMIC=2\r\nInizio commessa=01/03/26 06.00.00\r\nMFC=2\r\n"
                        "Fine commessa=20-03-26 18:30:00\r\n[NOTE]\r\nRw0_0=Bonifica albero 42CrMo4\r\nRw1_0=Durezza 28-32 HRC\r\n"
                        "[TRACCE]\r\nTk-1=Pl1\r\n");
        Ordine("B.cms", "Cliente=Bianchi\r\nMIC=0\r\nMFC=0\r\n");
        // The orders load before the window exists; after show, Refresh and processEvents let the
        // widgets take the model's state before any test reads them.
        commessa().Carica();
        vista_ = std::make_unique<FinestraCommessa>();
        vista_->resize(900, 520);
        vista_->show();
        commessa().Refresh();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the fixture state the base class tears down still exists.
        vista_.reset();
        BancoCommesse::TearDown();
    }
    // qobject_cast gives nullptr when the widget shown for the label is not a QLineEdit, so
    // callers that dereference it expect a one-line box.
    QLineEdit* Casella(const Etichetta& e) { return qobject_cast<QLineEdit*>(vista_->Widget(e)); }
    // Refresh and processEvents come before grab, so the picture shows the model's latest state.
    // The picture always goes to the test folder, and also to SUPERVISORE_FOTO when that variable
    // is set.
    void Foto(const QString& nome) {
        commessa().Refresh();
        QApplication::processEvents();
        const QPixmap foto = vista_->grab();
        foto.save(cartella_.percorso(nome));
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) foto.save(cartella + "/" + nome);
    }
    std::unique_ptr<FinestraCommessa> vista_;
};

TEST_F(FinestraCommessaTest, PastedTextObeysTheKeyRules) {
    Commessa& c = commessa();
    c.cmdActiveOrder_Click(0);
    c.SelezionaOpzione(Commessa::Avvio, 2);
    c.Refresh();
    QLineEdit* numero = Casella(c.txtCommessa);
    // The order number box is enabled only once the view has caught up with the editing state that
    // the click and option started.
    ASSERT_TRUE(Attendi([numero] { return numero->isEnabled(); }));
    numero->clear();
    QApplication::clipboard()->setText("A/B:C?1");
    Incolla(numero);
    // Pasting "A/B:C?1" drops '/', ':' and '?', which leaves "ABC1".
    EXPECT_EQ(c.txtCommessa.Text(), "ABC1");
    QLineEdit* giorno = Casella(c.txtStartOrder(0));
    giorno->clear();
    QApplication::clipboard()->setText("a1/2");
    Incolla(giorno);
    // The date box keeps digits only, so "a1/2" becomes "12".
    EXPECT_EQ(c.txtStartOrder(0).Text(), "12");
    Digita(numero, "x*y");
    // Typed keys are appended at the end of the pasted text and follow the same rules: '*' is
    // dropped, so "ABC1" plus "x*y" gives "ABC1xy".
    EXPECT_EQ(c.txtCommessa.Text(), "ABC1xy");
}

TEST_F(FinestraCommessaTest, TypingInTheDateBoxesPassesTheFocus) {
    Commessa& c = commessa();
    c.cmdActiveOrder_Click(0);
    c.SelezionaOpzione(Commessa::Avvio, 2);
    c.Refresh();
    QLineEdit* giorno = Casella(c.txtStartOrder(0));
    ASSERT_TRUE(Attendi([giorno] { return giorno->isEnabled(); }));
    giorno->setFocus();
    QApplication::processEvents();
    giorno->selectAll();  // as the focus leaves it
    Digita(giorno, "15");
    const auto attivo = [&c] { return static_cast<const Controllo*>(c.ControlloAttivo); };
    // Diventa polls until the value matches. Two digits fill the day box, and the model's active
    // control then moves to the next date box.
    EXPECT_TRUE(Diventa([&c] { return c.txtStartOrder(0).Text(); }, QString("15")));
    EXPECT_TRUE(Diventa(attivo, static_cast<const Controllo*>(&c.txtStartOrder(1))));
    Casella(c.txtStartOrder(1))->selectAll();
    Digita(Casella(c.txtStartOrder(1)), "02");
    EXPECT_TRUE(Diventa([&c] { return c.txtStartOrder(1).Text(); }, QString("02")));
    // The second box passes the focus on in the same way, to the third.
    EXPECT_TRUE(Diventa(attivo, static_cast<const Controllo*>(&c.txtStartOrder(2))));
}

// A shown order's name stands in its box as its file stores it, with the
// characters that the box's keys do not type too.
TEST_F(FinestraCommessaTest, AShownNameStandsAsStored) {
    // The stored name has a space and a '/', characters the box's key rules would not let through.
    cartella_.scrivi("Orders/C.cms", "[DATI PRINCIPALI]\r\nCommessa=Lotto 7/B\r\n");
    Commessa& c = commessa();
    c.VisualizzaDatiCommessa("C");
    EXPECT_EQ(c.txtCommessa.Text(), "Lotto 7/B");
    // The model's text is set at once; the widget may take events to follow, hence the poll.
    EXPECT_TRUE(Diventa([this, &c] { return Casella(c.txtCommessa)->text(); }, QString("Lotto 7/B")));
}

TEST_F(FinestraCommessaTest, NotesTypeOnlyWhileEditing) {
    Commessa& c = commessa();
    auto* note = qobject_cast<QPlainTextEdit*>(vista_->Widget(c.txtNote));
    ASSERT_NE(note, nullptr);
    // Notes stay read-only while browsing and become editable only after the order is opened for
    // editing.
    EXPECT_TRUE(Attendi([note] { return note->isReadOnly(); }));
    c.cmdActiveOrder_Click(0);
    c.Refresh();
    EXPECT_TRUE(Attendi([note] { return !note->isReadOnly(); }));
    note->setPlainText("uno\ndue");
    // The model keeps the note's lines joined by CRLF.
    EXPECT_EQ(c.txtNote.Text(), "uno\r\ndue");
}

TEST_F(FinestraCommessaTest, ScreenshotsOfBrowsingAndOfANewOrder) {
    Commessa& c = commessa();
    auto* file = qobject_cast<QListWidget*>(vista_->Widget(c.filOrders));
    ASSERT_NE(file, nullptr);
    // setCurrentRow drives the model's selection, so the client from A.cms shows at once.
    file->setCurrentRow(0);  // the operator's click on A.cms
    EXPECT_EQ(c.txtCliente.Text(), "Rossi Trattamenti");
    Foto("commessa_sfoglia.png");
    c.cmdActiveOrder_Click(0);
    c.SelezionaOpzione(Commessa::Avvio, 2);
    Foto("commessa_nuova.png");
    // Only the second picture's file is checked for existence.
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("commessa_nuova.png")));
}

}  // namespace

}  // namespace
}  // namespace finestra_commessa_test
