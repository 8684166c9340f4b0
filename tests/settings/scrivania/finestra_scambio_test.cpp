// The exchange window on a desktop, as the service user reads it, in Italian
// and in English, with the station's own face, over the sample plant: both
// tabs walked for texts cut (a parameter's or a unit's name in its column, a
// column's header), controls out of place and overlapping texts (see
// avvio/finestre/testi_interi.h). The main window is given a size of its own
// and the size of a 1024 x 768 screen. With SUPERVISORE_FOTO naming a folder,
// the main window is saved there at each tab.
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include "avvio/finestre/banco_stazione.h"
#include "avvio/finestre/testi_interi.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "settings/finestre/finestra_scambio.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

namespace finestra_scambio_test {
namespace {
namespace {

class TestiScambio : public BancoStazione, public ::testing::WithParamInterface<LinguaEFinestra> {
protected:
    // The window opened by the service user from the settings page's button.
    void Apri() {
        AvviaDaService(GetParam());
        if (HasFatalFailure()) return;
        Premi(NomiComandi().ComandoComms);
        QPushButton* lista = nullptr;
        ASSERT_TRUE(Attendi([&] {
            for (QPushButton* b : Principale().AreaPagine()->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && b->text() == strumenti().Cmd_Scambio.Caption) lista = b;
            return lista != nullptr;
        })) << "no button " << QString(strumenti().Cmd_Scambio.Caption).toStdString();
        QTest::mouseClick(lista, Qt::LeftButton);
        ASSERT_TRUE(Attendi([this] { return Vista() && Vista()->isVisible() && Vista()->TabellaLettura()->isVisible(); }));
    }

    FinestraScambio* Vista() { return Principale().findChild<FinestraScambio*>(); }

    // The tab pressed with the mouse, its findings and the main window's picture.
    void Misura(int t, const QString& stato) {
        QTabBar* barra = Vista()->Linguette()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(t).center());
        ASSERT_TRUE(Diventa([this] { return Vista()->Linguette()->currentIndex(); }, t));
        // The model's merged redraw and the layouts run before the tab is measured and pictured.
        Gira();
        QWidget* pagina = Vista()->Linguette()->currentWidget();
        const QString dove = GetParam().lingua == Lingua::Italiano ? "it " + stato : "en " + stato;
        Cammina(pagina, pagina->rect(), dove, reperti_);
        if (!barra->rect().contains(barra->tabRect(t)) ||
            barra->tabRect(t).width() < barra->fontMetrics().horizontalAdvance(Disegnato(barra->tabText(t))))
            reperti_ << QStringLiteral("the tab \"%1\" is cut").arg(barra->tabText(t));
        FotoPrincipale("scambio-" + NomeCaso(GetParam()) + "-" + stato);
    }

    QStringList reperti_;
};

TEST_P(TestiScambio, EveryNameIsWholeAndInItsPlace) {
    Apri();
    if (HasFatalFailure()) return;
    // The sample plant's parameters and units are in the tables.
    ASSERT_TRUE(Attendi([this] {
        return Vista()->TabellaLettura()->rowCount() == scambio().NumeroRigheLettura() &&
               Vista()->TabellaUnita()->rowCount() == scambio().NumeroRigheUnita();
    }));
    ASSERT_GT(scambio().NumeroRigheLettura(), 0);
    Misura(0, "richieste");
    Misura(1, "tracce");
    reperti_.removeDuplicates();
    EXPECT_TRUE(reperti_.isEmpty()) << reperti_.size() << " findings:\n" << reperti_.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lingue, TestiScambio,
                         OgniLinguaEFinestra(),
                         NomiCasi());

}  // namespace

}  // namespace
}  // namespace finestra_scambio_test
