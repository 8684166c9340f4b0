// The administration editor on a desktop, as the service user reads it, in
// Italian and in English, with the station's own face: every control of every
// tab (a programmer and an instrument chosen, the supervision frame open, a
// recipe device chosen) walked for texts cut, controls out of place and
// overlapping texts (see avvio/finestre/testi_interi.h); besides, a caption
// that the editor's model gives with no widget showing it, and a text of the
// page that is nowhere shown.
// The main window is given a size of its own and the size of a 1024 x 768
// screen. With SUPERVISORE_FOTO naming a folder, the main window is saved
// there at each tab.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "admin/finestre/finestra_amministrazione.h"
#include "admin/frm_amministrazione.h"
#include "avvio/finestre/banco_stazione.h"
#include "avvio/finestre/testi_interi.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"

namespace finestra_amministrazione_test {
namespace {
namespace {

class TestiAmministrazione : public BancoStazione, public ::testing::WithParamInterface<LinguaEFinestra> {
protected:

    // The editor opened by the service user from the "File" menu.
    void Apri() {
        AvviaDaService(GetParam());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 50));
        QAction* voce = VoceDelMenu(mdiForm().MenuAmministrazione.Caption);
        ASSERT_NE(voce, nullptr) << "no visible menu entry for the administration";
        voce->trigger();
        ASSERT_TRUE(Attendi([this] { return Vista() && Vista()->isVisible() && Vista()->Linguette()->isVisible(); }));
    }

    FinestraAmministrazione* Vista() { return Principale().findChild<FinestraAmministrazione*>(); }

    // The tab pressed with the mouse.
    void Scheda(int t) {
        QTabBar* barra = Vista()->Linguette()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(t).center());
        ASSERT_TRUE(Diventa([this] { return Vista()->Linguette()->currentIndex(); }, t));
    }

    // An entry of a list picked as the user picks it.
    void Scegli(const Controllo& lista, int voce) {
        auto* c = qobject_cast<QComboBox*>(Vista()->Widget(lista));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(Attendi([c, voce] { return c->isVisible() && c->isEnabled() && c->count() > voce; }));
        c->setCurrentIndex(voce);
        emit c->activated(voce);
    }

    void Premi(const Controllo& pulsante) {
        QWidget* b = Vista()->Widget(pulsante);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(Attendi([b] { return b->isVisible() && b->isEnabled(); }));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Waits for a control shown with a text loaded from the file.
    void Caricato(const Controllo& casella) {
        auto* t = qobject_cast<QLineEdit*>(Vista()->Widget(casella));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(Attendi([t] { return t->isVisible() && !t->text().isEmpty(); }));
    }

    // The findings of the current tab, and the texts it must show.
    void Misura(const QString& stato, const QStringList& attesi = {}) {
        // The model's merged redraw and the layouts run before the page is measured and pictured.
        Gira();
        QTabWidget* schede = Vista()->Linguette();
        QWidget* pagina = schede->currentWidget();
        const QString dove = GetParam().lingua == Lingua::Italiano ? "it " + stato : "en " + stato;
        Cammina(pagina, pagina->rect(), dove, reperti_);
        const QStringList mostrati = TestiMostrati(pagina);
        for (const QString& t : attesi)
            if (!mostrati.contains(t)) reperti_ << QStringLiteral("%1: the text \"%2\" is not shown").arg(dove, t);
        FotoPrincipale("amministrazione-" + NomeCaso(GetParam()) + "-" + stato);
    }

    QStringList reperti_;
};

TEST_P(TestiAmministrazione, EveryTextIsWholeAndInItsPlace) {
    Apri();
    if (HasFatalFailure()) return;
    Frm_Amministrazione& m = frmAmministrazione();
    FinestraAmministrazione* vista = Vista();
    QTabWidget* schede = vista->Linguette();

    // The tab control whole within the page shown, and every tab's caption whole in the tab row.
    QWidget* finestra = vista;
    for (QWidget* w = schede; w != finestra; w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry()))
            reperti_ << QStringLiteral("the tab control's %1 %2 past its parent").arg(Nome(w), Rettangolo(w->geometry()));
    if (QMdiSubWindow* s = Principale().AreaPagine()->activeSubWindow();
        !s || !Principale().AreaPagine()->viewport()->rect().contains(s->geometry()))
        reperti_ << "the editor's page lies past the main window's work area";
    QTabBar* barra = schede->tabBar();
    for (int t = 0; t < barra->count(); ++t)
        if (!barra->rect().contains(barra->tabRect(t)) ||
            barra->tabRect(t).width() < barra->fontMetrics().horizontalAdvance(Disegnato(barra->tabText(t))))
            reperti_ << QStringLiteral("the tab \"%1\" is cut").arg(barra->tabText(t));

    // Every caption the model gives has its widget.
    for (int i = 0; i < m.Lab_Prog.Count(); ++i)
        if (!m.Lab_Prog(i).Caption().isEmpty() && !vista->Widget(m.Lab_Prog(i)))
            reperti_ << QStringLiteral("the caption \"%1\" of the model's label %2 has no widget")
                            .arg(m.Lab_Prog(i).Caption())
                            .arg(i);

    // The page's own fixed texts: the analytic tabs' switches and the
    // progress view's two codes; the panel columns' marks; the note's mark
    // under the line column.
    const QStringList generale{"Tab 1:", "Tab 2:", "Tab 3:", "Tab 4:", "Tab 5:", "T =", "R ="};
    const QStringList pannelliProg{QString::fromUtf8("1°"), QString::fromUtf8("2°"), QString::fromUtf8("3°"), Stringa(2216)};
    const QStringList pannelliStrum{QString::fromUtf8("1°"), QString::fromUtf8("2°"), Stringa(2216)};

    Scheda(0);
    Misura("generale", generale);

    Scheda(1);
    Scegli(m.Cmd_Numero_Prog, 1);
    Caricato(m.Txt_Prog(0));
    Misura("programmatore");
    Premi(m.cmd_VediListaPRG);
    Caricato(m.Txt_ParSup_PRG(0));
    Misura("supervisione_programmatore", pannelliProg);

    Scheda(2);
    Scegli(m.Cmd_Numero_Strum, 1);
    Caricato(m.Txt_Strum(0));
    Misura("strumento", pannelliStrum);

    Scheda(3);
    Misura("canali");

    // On the recipe page, plant 0 (the list's last entry), its first device
    // and a count of its parameters.
    Scheda(4);
    Scegli(m.Cmb_Impianto, 5);
    Scegli(m.Cmb_Strumento_Ricetta, 1);
    Scegli(m.Cmb_Parametri, 3);
    ASSERT_TRUE(Attendi([&] { return vista->Widget(m.Txt_Par_Ric(2))->isEnabled(); }));
    Misura("ricette");

    reperti_.removeDuplicates();
    EXPECT_TRUE(reperti_.isEmpty()) << reperti_.size() << " findings:\n" << reperti_.join('\n').toStdString();
}

// Ticking the remote line or the status register of a programmer puts the
// keyboard into the box it fills, each time, wherever the user moved it since.
TEST_P(TestiAmministrazione, TickingALineOfTheProgrammerPutsTheKeyboardInItsBoxEachTime) {
    Apri();
    if (HasFatalFailure()) return;
    Frm_Amministrazione& m = frmAmministrazione();
    Scheda(1);
    Scegli(m.Cmd_Numero_Prog, 1);
    Caricato(m.Txt_Prog(0));
    QWidget* altrove = Vista()->Widget(m.Txt_Prog(0));
    for (const auto& [casella, testo] : {std::pair{&m.Chk_Pgr_Remoto, &m.Txt_Prog(2)}, std::pair{&m.Chk_Pgr_Status, &m.Txt_Prog(3)}}) {
        QWidget* spunta = Vista()->Widget(*casella);
        QWidget* atteso = Vista()->Widget(*testo);
        ASSERT_TRUE(spunta && atteso);
        for (int volta = 0; volta < 2; ++volta) {
            // Off first, where it was ticked, then the user ticks it.
            if (casella->Value() != 0) QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
            ASSERT_TRUE(Diventa([casella] { return casella->Value(); }, 0));
            QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
            ASSERT_TRUE(Diventa([casella] { return casella->Value(); }, 1));
            EXPECT_TRUE(Attendi([atteso] { return QApplication::focusWidget() == atteso; }))
                << "time " << volta + 1 << ": the keyboard is in "
                << (QApplication::focusWidget() ? Nome(QApplication::focusWidget()).toStdString() : std::string("no widget"));
            // The user clicks into another box.
            QTest::mouseClick(altrove, Qt::LeftButton);
            ASSERT_TRUE(Attendi([altrove] { return QApplication::focusWidget() == altrove; }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lingue, TestiAmministrazione,
                         OgniLinguaEFinestra(),
                         NomiCasi());

}  // namespace

}  // namespace
}  // namespace finestra_amministrazione_test
