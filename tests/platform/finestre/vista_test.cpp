// The view base: widgets bound to the controls of a window model.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/vista.h"

namespace vista_test {
namespace {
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

namespace {

// A check box, a menu item and a tab fed from the configuration, and the same
// three with fixed texts of the station.
class FinestraDidascalie : public ModelloFinestra {
    Q_OBJECT
public:
    CasellaSpunta Chk, ChkFissa;
    VoceMenu Voce, VoceFissa;
    Schede Linguette{1}, LinguetteFisse{1};
};

class VistaDidascalie : public QWidget, public VistaModello {
public:
    explicit VistaDidascalie(FinestraDidascalie& m) : VistaModello(this, m) {
        linguette->addTab(new QWidget, QString());
        linguetteFisse->addTab(new QWidget, QString());
        Lega(casella, m.Chk, Didascalia::Letterale);
        Lega(azione, m.Voce, Didascalia::Letterale);
        Lega(linguette, m.Linguette, Didascalia::Letterale);
        Lega(casellaFissa, m.ChkFissa);
        Lega(azioneFissa, m.VoceFissa);
        Lega(linguetteFisse, m.LinguetteFisse);
    }
    QCheckBox* casella = new QCheckBox(this);
    QCheckBox* casellaFissa = new QCheckBox(this);
    QAction* azione = new QAction(this);
    QAction* azioneFissa = new QAction(this);
    QTabWidget* linguette = new QTabWidget(this);
    QTabWidget* linguetteFisse = new QTabWidget(this);
};

struct CasoDidascalia {
    const char* didascalia;  // as the configuration gives it
    const char* perQt;       // what the widget must hold to draw it as written
};
std::ostream& operator<<(std::ostream& os, const CasoDidascalia& c) { return os << c.didascalia; }

class DidascalieLetterali : public ::testing::TestWithParam<CasoDidascalia> {};

}  // namespace

// A caption from the configuration reaches the widget with each "&" doubled:
// Qt draws the "&" and takes no shortcut from it. The same text as a fixed
// caption of the station reaches the widget as it is, shortcut and all.
TEST_P(DidascalieLetterali, OgniAmpersandDisegnatoENessunaScorciatoia) {
    const CasoDidascalia& c = GetParam();
    const QString didascalia = QString::fromUtf8(c.didascalia);
    const QString perQt = QString::fromUtf8(c.perQt);
    FinestraDidascalie m;
    VistaDidascalie v(m);
    m.Chk.Caption = didascalia;
    m.Voce.Caption = didascalia;
    m.Linguette.setTabCaption(0, didascalia);
    m.ChkFissa.Caption = didascalia;
    m.VoceFissa.Caption = didascalia;
    m.LinguetteFisse.setTabCaption(0, didascalia);
    GiraIlCiclo();

    EXPECT_EQ(v.casella->text(), perQt);
    EXPECT_TRUE(v.casella->shortcut().isEmpty());
    EXPECT_EQ(v.azione->text(), perQt);
    EXPECT_EQ(v.azione->iconText(), didascalia);  // the text Qt draws for it
    EXPECT_EQ(v.linguette->tabText(0), perQt);
    EXPECT_TRUE(QKeySequence::mnemonic(v.linguette->tabText(0)).isEmpty());

    EXPECT_EQ(v.casellaFissa->text(), didascalia);
    EXPECT_EQ(v.casellaFissa->shortcut(), QKeySequence::mnemonic(didascalia));
    EXPECT_EQ(v.azioneFissa->text(), didascalia);
    EXPECT_EQ(v.linguetteFisse->tabText(0), didascalia);
}

INSTANTIATE_TEST_SUITE_P(Didascalie, DidascalieLetterali,
                         ::testing::Values(CasoDidascalia{"Linea <A> & B", "Linea <A> && B"},
                                           CasoDidascalia{"&Forno 1", "&&Forno 1"},
                                           CasoDidascalia{"Forno 1 &", "Forno 1 &&"},
                                           CasoDidascalia{"A&&B", "A&&&&B"},
                                           CasoDidascalia{"Tempra & Rinvenimento", "Tempra && Rinvenimento"},
                                           CasoDidascalia{"Forno 2", "Forno 2"}),
                         NomiCasi());

namespace {

// A window with a bound label and a label of its own, set from code.
class VistaEtichette : public QWidget, public VistaModello {
public:
    explicit VistaEtichette(FinestraLegata& m) : VistaModello(this, m) {
        auto* colonna = new QVBoxLayout(this);
        colonna->addWidget(legata);
        colonna->addWidget(propria);
        Lega(legata, m.Lab);
    }
    QLabel* legata = new QLabel(this);
    QLabel* propria = new QLabel(this);
};

// The tool tip on show (null: none).
QLabel* Suggerimento() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

}  // namespace

// A text with what looks like markup shows as written wherever a label of a
// window shows it: a bound caption, a label's own text and a tool tip are
// each drawn as plain text, character for character, once the window shows.
TEST(VistaModello, OgniEtichettaEOgniSuggerimentoMostraIlTestoComeScritto) {
    const QString scritto = QStringLiteral("<i>Forno</i> di <b>rinvenimento</b> < 1 & 2 >");
    FinestraLegata m;
    VistaEtichette v(m);
    m.Lab.setCaption(scritto);
    m.Lab.ToolTipText = scritto;
    v.propria->setText(scritto);
    m.Show();
    GiraIlCiclo();
    for (const QLabel* l : {v.legata, v.propria}) {
        EXPECT_EQ(l->text(), scritto);
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
        // Drawn plain, the whole text takes its room: the tags are not taken away.
        EXPECT_GE(l->sizeHint().width(), l->fontMetrics().horizontalAdvance(scritto));
    }
    // The label's tool tip, as the pointer resting on it asks for it.
    QHelpEvent richiesta(QEvent::ToolTip, QPoint(2, 2), v.legata->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(v.legata, &richiesta);
    ASSERT_TRUE(Attendi([] { return Suggerimento() != nullptr; }));
    const QLabel* suggerimento = Suggerimento();
    EXPECT_EQ(suggerimento->text(), scritto);
    EXPECT_EQ(suggerimento->textFormat(), Qt::PlainText);
    // Sized for its text as drawn: the whole of it shows.
    EXPECT_GE(suggerimento->width(), suggerimento->sizeHint().width());
    EXPECT_GE(suggerimento->height(), suggerimento->sizeHint().height());
    QToolTip::hideText();
}

}  // namespace
}  // namespace vista_test

#include "vista_test.moc"
