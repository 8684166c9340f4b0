// The exchange window's view on the sample plant: the two tables over their
// column lists, a row clicked selected in every column of its table.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include "banco_viste.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

namespace finestra_scambio_test {
namespace {
namespace {

class VisteScambio : public VisteImpostazioni {
protected:
    // The service user's exchange window, shown by the settings page's button.
    FinestraScambio& MostraScambio() {
        Livello(50);
        EseguiComando("Comms");
        strumenti().Cmd_Scambio_Click();
        FinestraScambio& v = *scambioVista_;
        EXPECT_TRUE(Attendi([&v] { return v.isVisible(); }));
        return v;
    }
};

TEST_F(VisteScambio, ARowClickedIsSelectedInEveryColumn) {
    FinestraScambio& v = MostraScambio();
    QTableWidget* lettura = v.TabellaLettura();
    ASSERT_TRUE(Attendi([lettura] { return lettura->rowCount() >= 4; })) << lettura->rowCount();
    EXPECT_EQ(lettura->horizontalHeaderItem(3)->text(), "Nome Par");
    EXPECT_TRUE(Diventa([lettura] { return lettura->item(0, 3)->text(); }, scambio().Lst_Mbus(3).List(0)));
    const int unitaPrima = scambio().Lst_Remoto(0).ListIndex();
    emit lettura->cellClicked(3, 3);
    for (int c = 0; c < COLONNE_LETTURA; ++c) EXPECT_EQ(scambio().Lst_Mbus(c).ListIndex(), 3) << c;
    const auto scelte = [lettura] {
        const QModelIndexList righe = lettura->selectionModel()->selectedRows();
        return righe.size() == 1 && righe[0].row() == 3;
    };
    Attendi(scelte);
    EXPECT_EQ(lettura->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(lettura->selectionModel()->selectedRows().value(0).row(), 3);
    EXPECT_EQ(scambio().Lst_Remoto(0).ListIndex(), unitaPrima);

    // "Nascondi" hides it; the track tab shows the slots.
    v.Linguette()->setCurrentIndex(1);
    EXPECT_EQ(v.Linguette()->tabText(1), "Tracce");
    Con<QPushButton>(&v, "Nascondi")->click();
    EXPECT_TRUE(Attendi([&v] { return !v.isVisible(); }));
}

// The status pictures live in the window only for the main window's status
// bar to copy: the "Tracce" tab shows none of them, whichever is current.
TEST_F(VisteScambio, TheTrackTabShowsNoStatusPicture) {
    FinestraScambio& v = MostraScambio();
    v.Linguette()->setCurrentIndex(1);
    const auto mostrate = [&v] {
        QStringList m;
        for (QLabel* l : v.findChildren<QLabel*>())
            if (l->isVisible() && !l->pixmap().isNull()) m << l->objectName() + " " + QString::number(l->pixmap().width());
        return m;
    };
    ASSERT_TRUE(Attendi([&v] { return v.Linguette()->currentIndex() == 1 && v.isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(mostrate().isEmpty()) << mostrate().join(", ").toStdString();
}

}  // namespace

}  // namespace
}  // namespace finestra_scambio_test
