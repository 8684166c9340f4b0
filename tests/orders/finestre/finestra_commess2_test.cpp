// The two-step order window's view: pasted text in the box number obeys its
// key rules, typing into a plant selector changes nothing; screenshots with
// batches in every list (one redone, in red) and with the remote settings, in
// the test's folder (and where SUPERVISORE_FOTO names a folder, there too).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../banco_commess2.h"
#include "comune/attesa.h"
#include "orders/finestre/finestra_commess2.h"

namespace finestra_commess2_test {
namespace {
namespace {

// Screen tests of the two-step order window FinestraCommess2, shown over the model c. SetUp sets
// user level 30 and writes an order list, the four batch lists and their phase files, plus the
// Nota1/Nota2 settings. It then builds a 1040×600 view, shows the model, calls Prepara and runs
// pending events. AB1234_07 alone has a counter of 2, i.e. it was redone. Foto refreshes the model
// before grabbing, so a screenshot reflects the model's latest state.
class FinestraCommess2Test : public BancoCommess2 {
protected:
    void SetUp() override {
        BancoCommess2::SetUp();
        LivelloUtente() = 30;
        cartella_.scrivi("Ordini.txt", "AB1234 Albero 42CrMo4    Durezza 28-32 HRC\r\nCD5678 Flangia C45\r\nEF9012 Perni\r\n");
        FileElenco("Elenco_Bon.lst", "CD5678_03\r\n", true);
        FileElenco("Elenco_Par.lst", "AB1234_07\r\nAB1234_08\r\n", false);
        FileElenco("Elenco_Rin.lst", "EF9012_01\r\n", true);
        FileElenco("Elenco_End.lst", "GH3456_02\r\n", false);
        ScriviFase("AB1234_07_B.cms", "", 2);
        for (const char* f : {"CD5678_03_B.cms", "AB1234_08_B.cms", "EF9012_01_B.cms", "EF9012_01_R.cms"}) ScriviFase(f, "", 1);
        Impostazione("Nota1", "1");
        Impostazione("Nota2", "20");
        vista_ = std::make_unique<FinestraCommess2>();
        vista_->resize(1040, 600);
        c.Show();
        Prepara();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The view is destroyed before the base teardown runs.
        vista_.reset();
        BancoCommess2::TearDown();
    }
    void Foto(const QString& nome) {
        c.Refresh();
        QApplication::processEvents();
        const QPixmap foto = vista_->grab();
        foto.save(cartella_.percorso(nome));
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        // The copy is written only when SUPERVISORE_FOTO is set and not empty; the test folder
        // always gets one.
        if (!cartella.isEmpty()) foto.save(cartella + "/" + nome);
    }
    std::unique_ptr<FinestraCommess2> vista_;
};

TEST_F(FinestraCommess2Test, PastedBoxNumbersObeyTheKeyRules) {
    // Checking the box-use option makes the box-number field usable before anything is pasted.
    c.Chk_UsaCassone.setValue(1);
    QApplication::processEvents();
    auto* cassone = qobject_cast<QLineEdit*>(vista_->Widget(c.txt_cassone));
    ASSERT_TRUE(cassone);
    // Only letters and digits stay, in capitals, at most two: "a-7x" keeps "A7", "_ b" keeps "B",
    // "12345" keeps "12", and accented letters leave nothing. The widget and the model must agree
    // on each result.
    const std::pair<const char*, const char*> casi[] = {{"a-7x", "A7"}, {"_ b", "B"}, {"12345", "12"}, {"àè", ""}};
    for (const auto& [incollato, tenuto] : casi) {
        cassone->clear();
        // Both the widget and the model are emptied, so each paste starts from nothing.
        c.txt_cassone.setText(QString());
        QApplication::clipboard()->setText(QString::fromUtf8(incollato));
        QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(cassone, &incolla);
        EXPECT_EQ(cassone->text(), tenuto) << incollato;
        EXPECT_EQ(c.txt_cassone.Text(), tenuto) << incollato;
    }
    // Typed: a small letter goes in as the capital, a third character is dropped.
    cassone->clear();
    c.txt_cassone.setText(QString());
    // "q" goes in as "Q" and "5" follows; "9" is the third character and is dropped.
    for (const char* t : {"q", "5", "9"}) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QApplication::sendEvent(cassone, &k);
    }
    EXPECT_EQ(c.txt_cassone.Text(), "Q5");
}

// A single 0 left in the box number becomes "_0", and the box shows it so.
TEST_F(FinestraCommess2Test, TheBoxNumberShowsAsTheModelKeepsIt) {
    c.Chk_UsaCassone.setValue(1);
    auto* cassone = qobject_cast<QLineEdit*>(vista_->Widget(c.txt_cassone));
    ASSERT_TRUE(cassone);
    c.txt_cassone.setText("0");
    c.txt_cassone_LostFocus();
    EXPECT_EQ(c.txt_cassone.Text(), "_0");
    // Diventa waits until the widget catches up with the model's "_0".
    EXPECT_TRUE(Diventa([cassone] { return cassone->text(); }, QString("_0")));
}

TEST_F(FinestraCommess2Test, TypingIntoAPlantSelectorChangesNothing) {
    auto* selettore = qobject_cast<QComboBox*>(vista_->Widget(c.Cmb_MacchinaB));
    ASSERT_TRUE(selettore);
    const int prima = c.Cmb_MacchinaB.ListIndex();
    // A batch is chosen first, so a selector change would have something to act on.
    Scegli(c.Lst_Parcheggio, "AB1234_07");
    QKeyEvent k(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t");
    QApplication::sendEvent(selettore, &k);
    EXPECT_EQ(c.Cmb_MacchinaB.ListIndex(), prima);
    EXPECT_EQ(selettore->currentIndex(), prima);
    EXPECT_TRUE(c.Lab_CommEvidenziata.Caption().isEmpty());
}

TEST_F(FinestraCommess2Test, ScreenshotsOfTheListsAndOfTheRemoteSettings) {
    Scegli(c.Lst_Parcheggio, "AB1234_07");
    EXPECT_TRUE(c.Lab_CommEvidenziata.FontBold);
    auto* pulsante = qobject_cast<QPushButton*>(vista_->Widget(c.Cmd_ApriBonifica));
    ASSERT_TRUE(pulsante);
    // The icon and tooltip may arrive only after events run, so both checks wait rather than read
    // once.
    EXPECT_TRUE(Attendi([pulsante] { return !pulsante->icon().isNull(); }));
    EXPECT_TRUE(Diventa([pulsante] { return pulsante->toolTip(); }, QString("Invia la commessa alla bonifica")));
    auto* parcheggio = qobject_cast<QListWidget*>(vista_->Widget(c.Lst_Parcheggio));
    // The parking list holds AB1234_07 and AB1234_08.
    EXPECT_TRUE(Diventa([parcheggio] { return parcheggio->count(); }, 2));
    Foto("commess2_elenchi.png");
    // Opening the advanced settings brings up the remote settings for the second screenshot.
    c.Cmd_Avanzate_Click();
    Foto("commess2_server.png");
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("commess2_server.png")));
}

}  // namespace

}  // namespace
}  // namespace finestra_commess2_test
