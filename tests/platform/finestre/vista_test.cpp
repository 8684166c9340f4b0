// The view base: widgets bound to the controls of a window model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "platform/finestre/vista.h"

namespace {

class FinestraLegata : public ModelloFinestra {
    Q_OBJECT
public:
    Etichetta Lab;
    CasellaSpunta Chk;
    Elenco Lst;
};

class VistaProva : public QWidget, public VistaModello {
public:
    explicit VistaProva(FinestraLegata& m) : VistaModello(this, m) {
        Lega(etichetta, m.Lab);
        Lega(casella, m.Chk);
        Lega(lista, m.Lst);
    }
    QLabel* etichetta = new QLabel(this);
    QCheckBox* casella = new QCheckBox(this);
    QListWidget* lista = new QListWidget(this);
};

void GiraIlCiclo() { QCoreApplication::processEvents(); }

}  // namespace

TEST(VistaModello, UnaModificaSiVedeDopoUnGiroDelCiclo) {
    FinestraLegata m;
    m.Lab.setCaption("prima");
    VistaProva v(m);
    EXPECT_EQ(v.etichetta->text(), "prima");  // bound: shown at once

    m.Lab.setCaption("dopo");
    m.Lab.ToolTipText = "zona P";
    m.Lst.AddItem("COM1");
    m.Lst.AddItem("COM2");
    m.Lst.setListIndex(1);
    m.Chk.setValue(1);
    EXPECT_EQ(v.etichetta->text(), "prima");
    GiraIlCiclo();
    EXPECT_EQ(v.etichetta->text(), "dopo");
    EXPECT_EQ(v.etichetta->toolTip(), "zona P");
    ASSERT_EQ(v.lista->count(), 2);
    EXPECT_EQ(v.lista->item(1)->text(), "COM2");
    EXPECT_EQ(v.lista->currentRow(), 1);
    EXPECT_TRUE(v.casella->isChecked());

    m.Lst.RemoveItem(0);
    m.Lst.setList(0, "COM3");
    GiraIlCiclo();
    ASSERT_EQ(v.lista->count(), 1);
    EXPECT_EQ(v.lista->item(0)->text(), "COM3");
}

TEST(VistaModello, MostrareIlModelloMostraLaFinestraGiaAggiornata) {
    FinestraLegata m;
    VistaProva v(m);
    m.Lab.setCaption("150.0");
    m.Show();  // no turn of the loop in between
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.etichetta->text(), "150.0");
    m.Hide();
    EXPECT_FALSE(v.isVisible());
}

TEST(VistaModello, LaSceltaDellUtenteArrivaAlGestoreDelModello) {
    FinestraLegata m;
    m.Lst.AddItem("COM1");
    m.Lst.AddItem("COM2");
    VistaProva v(m);
    int clickCasella = 0;
    int clickLista = 0;
    m.Chk.Click = [&] { ++clickCasella; };
    m.Lst.Click = [&] { ++clickLista; };

    v.casella->click();
    EXPECT_EQ(m.Chk.Value(), 1);
    EXPECT_EQ(clickCasella, 1);
    v.casella->click();
    EXPECT_EQ(m.Chk.Value(), 0);
    EXPECT_EQ(clickCasella, 2);

    v.lista->setCurrentRow(1);  // as the user's selection does
    EXPECT_EQ(m.Lst.ListIndex(), 1);
    EXPECT_EQ(clickLista, 1);

    // The view following the model's own changes is no choice of the user's,
    // even where the widget's current row passes through other rows.
    m.Lst.AddItem("COM3");
    m.Lst.setListIndex(2);
    GiraIlCiclo();
    ASSERT_EQ(v.lista->currentRow(), 2);
    m.Lst.setListIndex(0);
    m.Lst.RemoveItem(2);
    const int clickDelModello = clickLista;
    GiraIlCiclo();
    EXPECT_EQ(v.lista->currentRow(), 0);
    EXPECT_EQ(m.Lst.ListIndex(), 0);
    EXPECT_EQ(clickLista, clickDelModello);
}

#include "vista_test.moc"
