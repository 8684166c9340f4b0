// The administration window's view on the sample plant: the five tabs at their
// fixed size, the user's tab running the model's tab change, the supervision
// frame over the programmer tab, a scrolled pane following its bar. With
// SUPERVISORE_FOTO naming a folder, a picture of every tab, of the supervision
// frame, of a programmer and of an instrument is saved there.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "comune/attesa.h"
#include "comune/cartella_temp.h"
#include "platform/dialoghi.h"

namespace finestra_amministrazione_test {
namespace {
namespace {
class FinestraAmministrazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        QFile f(SAMPLE_DIR "/Supervisore.INI");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cartella_.scrivi("Supervisore.INI", f.readAll());
        vista_ = std::make_unique<FinestraAmministrazione>();
        vista_->resize(1000, 660);
        frmAmministrazione().Show();
    }
    void Foto(const QString& nome) {
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (cartella.isEmpty()) return;
        QDir().mkpath(cartella);
        Gira();
        vista_->grab().save(cartella + "/" + nome + ".png");
    }
    CartellaTemp cartella_;
    std::unique_ptr<FinestraAmministrazione> vista_;
};

TEST_F(FinestraAmministrazioneTest, TabsPanesAndPictures) {
    Frm_Amministrazione& m = frmAmministrazione();
    QTabWidget* t = vista_->Linguette();
    EXPECT_TRUE(Diventa([t] { return t->size(); }, QSize(12855 / 15, 8775 / 15)));
    EXPECT_EQ(t->count(), 5);
    EXPECT_EQ(t->tabText(3), "Trend / Registrazione dati");
    EXPECT_EQ(vista_->windowTitle(), "Amministrazione");
    const char* nomi[5] = {"generale", "programmatori", "strumenti", "canali", "ricette"};
    for (int s = 0; s < 5; ++s) {
        emit t->tabBar()->tabBarClicked(s);
        EXPECT_EQ(static_cast<int>(m.SSTab1.Tab), s);
        EXPECT_TRUE(Diventa([t] { return t->currentIndex(); }, s));
        Foto(QString("amministrazione_%1").arg(nomi[s]));
    }
    emit t->tabBar()->tabBarClicked(1);
    m.Cmd_Numero_Prog.setListIndex(1);
    auto* zona = qobject_cast<QLineEdit*>(vista_->Widget(m.Txt_Prog(0)));
    ASSERT_NE(zona, nullptr);
    EXPECT_TRUE(Diventa([zona] { return zona->text(); }, QString("Programmatore tempra")));
    EXPECT_TRUE(Attendi([zona] { return zona->isVisible(); }));
    Foto("amministrazione_programmatore_1");
    m.cmd_VediListaPRG_Click();
    EXPECT_TRUE(Attendi([zona] { return !zona->isVisible(); }));
    EXPECT_TRUE(Attendi([&] { return vista_->Widget(m.Frm_Sup_PRG)->isVisible(); }));
    Foto("amministrazione_supervisione_programmatore");
    // The pane follows its bar.
    auto* pannello = qobject_cast<QScrollArea*>(vista_->Widget(m.Txt_ParSup_PRG(0))->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(pannello, nullptr);
    ASSERT_TRUE(Attendi([pannello] { return pannello->verticalScrollBar()->maximum() > 0; }));
    pannello->verticalScrollBar()->setValue(pannello->verticalScrollBar()->maximum());
    EXPECT_GT(m.scrlProgrammer(0).Value(), 0);
    EXPECT_LT(static_cast<double>(m.Pic_Interno(0).Top), 0);
    m.Cmd_Parametri_PRG_Click(1);
    emit t->tabBar()->tabBarClicked(2);
    m.Cmd_Numero_Strum.setListIndex(3);
    Gira();
    Foto("amministrazione_strumento_3");
    // A text typed with a line break keeps one line.
    auto* riga = qobject_cast<QLineEdit*>(vista_->Widget(m.Txt_ParSup_Strum(0)));
    ASSERT_NE(riga, nullptr);
    riga->setText("");
    riga->insert("a\nb");
    emit riga->textEdited(riga->text() + "\r");
    EXPECT_FALSE(m.Txt_ParSup_Strum(0).Text().contains('\r'));
}

// Every box the editor fills shows its text from the start, a text longer
// than its box included, on every tab and after the model changes it.
TEST_F(FinestraAmministrazioneTest, EveryFilledBoxShowsTheStartOfItsText) {
    Frm_Amministrazione& m = frmAmministrazione();
    QTabWidget* t = vista_->Linguette();
    const auto controlla = [this](const char* dove) {
        Gira();
        int lunghi = 0;
        for (QLineEdit* e : vista_->findChildren<QLineEdit*>()) {
            if (e->text().isEmpty()) continue;
            if (e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width()) ++lunghi;
            EXPECT_EQ(e->cursorPosition(), 0) << dove << ": \"" << e->text().toStdString() << "\"";
        }
        return lunghi;
    };
    int lunghi = 0;
    for (int s = 0; s < t->count(); ++s) {
        emit t->tabBar()->tabBarClicked(s);
        lunghi += controlla(qPrintable(t->tabText(s)));
    }
    emit t->tabBar()->tabBarClicked(1);
    m.Cmd_Numero_Prog.setListIndex(1);
    lunghi += controlla("second programmer");
    m.Txt_Prog(0).setText("Forno di rinvenimento della linea due, reparto trattamenti termici");
    lunghi += controlla("changed by the model");
    // The sample has texts longer than their boxes: the check saw some.
    EXPECT_GT(lunghi, 0);
}
}  // namespace

}  // namespace
}  // namespace finestra_amministrazione_test
