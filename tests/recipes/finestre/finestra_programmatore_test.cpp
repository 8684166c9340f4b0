// The recipe editor's view on the sample plant: the plant menus raise their
// Click as they open, the tabs follow the model both ways, the grid walks
// row by row, the headers and the legend button act on the model. With
// SUPERVISORE_FOTO naming a folder, each tab's picture is saved there.
#include "../../views/finestre/banco_finestre.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>
#include <QMouseEvent>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"

namespace {
class VistaRicette : public BancoFinestre {
protected:
    static QMenu* MenuDi(QWidget* vista, const QString& titolo) {
        for (QMenu* m : vista->findChildren<QMenu*>())
            if (m->title() == titolo) return m;
        return nullptr;
    }
};
}  // namespace

TEST_F(VistaRicette, NewRecipeOfPlant1OnEveryTab) {
    AvviaCampione(true);
    frmProgrammer& ed = FrmProgrammer();
    FinestraProgrammatore vista;
    EseguiComando(NomiComandi().ComandoRicette);
    vista.resize(760, 700);
    vista.show();
    GiraIlCiclo();

    // The plant menu named by the configuration raises its Click as it opens.
    QMenu* impianto = MenuDi(&vista, "Forno di rinvenimento");
    ASSERT_NE(impianto, nullptr);
    emit impianto->aboutToShow();
    EXPECT_EQ(ed.SSTab1.Tag, "1");
    EXPECT_EQ(ed.UnitaMisura, QString("°C"));
    // What the New command of plant 1 leaves: the editor open, every tab offered.
    ed.AbilitaEditor(true);
    for (int s = 0; s < 6; ++s) ed.SSTab1.setTabVisible(s, true);
    ed.Chk_EnEV(0).setValue(1);
    ed.Chk_EnEV(2).setValue(1);
    ed.Cmb_Spezzate.setListIndex(3);
    const char* sp[] = {"600", "600", "900", "900"};
    for (int r = 0; r < 4; ++r) ed.txtSP(r).setText(sp[r]);
    ed.Check1(1).setValue(1);
    GiraIlCiclo();

    // The operator's tab choice reaches the model and runs its Click.
    QTabWidget* schede = vista.Schede();
    emit schede->tabBar()->tabBarClicked(3);
    GiraIlCiclo();
    EXPECT_EQ(ed.SSTab1.Tab, 3);
    EXPECT_TRUE(ed.MenuGrafico.Visible);
    EXPECT_EQ(schede->currentIndex(), 3);

    // The legend: hidden until its button shows it, at its fixed places.
    QGroupBox* legenda = nullptr;
    for (QGroupBox* g : vista.findChildren<QGroupBox*>())
        if (g->title() == "Legenda") legenda = g;
    ASSERT_NE(legenda, nullptr);
    EXPECT_FALSE(legenda->isVisible());
    for (QPushButton* p : vista.findChildren<QPushButton*>())
        if (p->text() == "..." && p->parentWidget() == schede->widget(3)) p->click();
    GiraIlCiclo();
    EXPECT_TRUE(legenda->isVisible());
    EXPECT_EQ(legenda->size(), QSize(5190 / 15, 3370 / 15));

    // A click on an enabled event's header underlines it.
    for (QLabel* l : EtichetteCon(&vista, "1"))
        if (l->parentWidget() && l->parentWidget()->parentWidget() == schede->widget(3))
        {
            QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(l, &premuto);
        }
    GiraIlCiclo();
    EXPECT_TRUE(ed.Lab_Spez(5).FontUnderline);

    // The keyboard walks the grid row by row.
    QLineEdit* sp1 = nullptr;
    for (QLineEdit* t : vista.findChildren<QLineEdit*>())
        if (t->text() == "600" && !sp1) sp1 = t;
    ASSERT_NE(sp1, nullptr);
    QWidget* dopo = sp1->nextInFocusChain();
    for (int i = 0; i < 4 && dopo; ++i) dopo = dopo->nextInFocusChain();  // duration, PID, tracking, event 1
    ASSERT_NE(dopo, nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(dopo), nullptr);

    ed.MenuDefaultPos_Click();
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    for (int s = 0; s < 6; ++s) {
        ed.SSTab1.setTab(s);
        GiraIlCiclo();
        if (!cartella.isEmpty()) vista.grab().save(cartella + QString("/ricette_scheda_%1.png").arg(s));
    }
}
