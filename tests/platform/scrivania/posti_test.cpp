// What a click given while the station works is judged on, where it is not
// the control at the point alone. The station's timed work runs a tick that
// holds the operator's input (a bus exchange holding the event loop); the
// operator clicks meanwhile, through the X server, and the tick's end changes
// the window. The click acts, once the tick is over, only where what it
// reached as it was given still stands:
// - while menus are open, a click outside them goes to the menu in front
//   (which closes them all): where another menu stands in front by then (a
//   submenu opened, or closed), it goes to nothing and the menus stay open;
// - while a control holds the pointer (a control being dragged), the click
//   goes to that control, whatever stands at the point: it acts where the
//   control still holds the pointer, and goes to nothing where the pointer
//   has been let go, or taken by a control, since;
// - in a table, the cell under the pointer: another column of the same row
//   come under the point (a column hidden, moved or widened) is not it;
// - in a list whose rows a yield of the tick sorted, scrolled or filled anew,
//   the row the operator saw there once the yield painted it.
// Beside each input that goes to nothing stands the same input given where
// nothing changed, which acts.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "comune/attesa.h"
#include "comune/input_x.h"
#include "comune/nomi_casi.h"
#include "disegno.h"
#include "platform/pompa.h"
#include "sotto_gestore.h"

namespace posti_test {
namespace {

// Counts the presses of "x" the station hands its widgets: typed after a
// click, it tells when the station has taken the click.
class TastoX : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_X)
            ++n;
        return false;
    }
};

// The window of the folder's tests, and a tick of the station's timed work
// run in it: what the tick does runs while the operator's input waits.
class Posti : public SottoGestore {
protected:
    void SetUp() override {
        SottoGestore::SetUp();
        if (HasFatalFailure()) return;
        tick_.setSingleShot(true);
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] {
            {
                const LavoroEsclusivo tick;
                if (lavoro_) lavoro_();
            }
            finito_ = true;
        });
        qApp->installEventFilter(&tasti_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&tasti_);
        SottoGestore::TearDown();
    }

    // `lavoro` run as a tick, at the next turn of the event loop; true once
    // it has ended.
    ::testing::AssertionResult Tick(std::function<void()> lavoro) {
        lavoro_ = std::move(lavoro);
        finito_ = false;
        tick_.start(0);
        if (!Attendi([this] { return finito_; }, 2 * ATTESA_MASSIMA_MS)) {
            tick_.stop();
            return ::testing::AssertionFailure() << "the tick never ended";
        }
        if (!inviato_) return ::testing::AssertionFailure() << "the click never reached the station";
        return ::testing::AssertionSuccess();
    }

    // Inside the tick: the operator's click at `punto` of w, handed to the
    // station and held there through a yield. The tick's end comes after it
    // on the server's clock too, as it does for the operator's.
    void Click(const QWidget* w, QPoint punto) {
        input_.Click(w, punto);
        inviato_ = input_.ConsegnaAllaStazione();
        DoEvents();
        OrologioX::DelProcesso().Tempo();
    }

    // Once the tick is over: "x" typed after a pause of the operator's (what
    // comes with no pause after a refused click goes with it) has reached
    // the station, and so has everything given before it.
    ::testing::AssertionResult Preso() {
        OrologioX::DelProcesso().Tempi(600);
        input_.Digita(&finestra_, QStringLiteral("x"));
        if (!input_.Consegna()) return ::testing::AssertionFailure() << "\"x\" never reached the station";
        if (!Attendi([this] { return tasti_.n > 0; }))
            return ::testing::AssertionFailure() << "the station never took \"x\"";
        return ::testing::AssertionSuccess();
    }

private:
    QTimer tick_;
    std::function<void()> lavoro_;
    bool finito_ = false, inviato_ = false;
    TastoX tasti_;
};

// --- the menu in front ---------------------------------------------------

// What the tick's end does to the menus open.
enum class FineMenu { Niente, ApreIlSottomenu, ChiudeIlSottomenu };

struct CasoMenu {
    std::string nome;
    bool sottomenu;  // the submenu open too as the click is given
    FineMenu fine;
    QStringList aperti;  // the menus open once the click has been taken
};
void PrintTo(const CasoMenu& c, std::ostream* os) { *os << c.nome; }

// A menu of the window, "Ricetta", open at its top left, and its submenu
// "Esporta", open beside it or not; the click comes on the window's blank
// bottom right, outside both.
class MenuDavanti : public Posti, public ::testing::WithParamInterface<CasoMenu> {
protected:
    void SetUp() override {
        Posti::SetUp();
        if (HasFatalFailure()) return;
        menu_ = new QMenu(QStringLiteral("Ricetta"), &finestra_);
        menu_->addAction(QStringLiteral("Nuova"));
        sottomenu_ = menu_->addMenu(QStringLiteral("Esporta"));
        sottomenu_->addAction(QStringLiteral("Testo"));
        sottomenu_->addAction(QStringLiteral("Immagine"));
        menu_->addAction(QStringLiteral("Chiudi"));
        finestra_.resize(500, 400);
        ASSERT_TRUE(Mostra());
        menu_->popup(finestra_.mapToGlobal(QPoint(10, 50)));
        ASSERT_TRUE(Attendi([this] { return Esposto(menu_) && QApplication::activePopupWidget() == menu_; }))
            << "the menu never opened";
        if (GetParam().sottomenu) ApriSottomenu();
        ASSERT_TRUE(Attendi([this] { return Aperti() == Attesi(GetParam().sottomenu); }));
        fuori_ = finestra_.rect().bottomRight() - QPoint(20, 20);
        const QPoint schermo = finestra_.mapToGlobal(fuori_);
        ASSERT_FALSE(menu_->geometry().contains(schermo) || sottomenu_->geometry().contains(schermo) ||
                     menu_->geometry().united(sottomenu_->geometry()).contains(input_.Puntatore()))
            << "the menus stand over the click, or under the pointer";
    }
    void TearDown() override {
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        Posti::TearDown();
    }

    void ApriSottomenu() { menu_->setActiveAction(sottomenu_->menuAction()); }
    static QStringList Attesi(bool sottomenu) {
        return sottomenu ? QStringList{"Ricetta", "Esporta"} : QStringList{"Ricetta"};
    }
    QStringList Aperti() const {
        QStringList aperti;
        for (const QMenu* m : {menu_, sottomenu_})
            if (m->isVisible()) aperti << m->title();
        return aperti;
    }

    QMenu* menu_ = nullptr;
    QMenu* sottomenu_ = nullptr;
    QPoint fuori_;
};

TEST_P(MenuDavanti, AClickOutsideTheMenusClosesThemOnlyWhereTheSameMenuStandsInFront) {
    ASSERT_TRUE(Tick([this] {
        Click(&finestra_, fuori_);
        switch (GetParam().fine) {
            case FineMenu::Niente: break;
            case FineMenu::ApreIlSottomenu: ApriSottomenu(); break;
            case FineMenu::ChiudeIlSottomenu: sottomenu_->hide(); break;
        }
    }));
    ASSERT_TRUE(Preso());
    EXPECT_EQ(Aperti(), GetParam().aperti);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuDavanti,
    ::testing::Values(CasoMenu{"MenuLasciato", false, FineMenu::Niente, {}},
                      CasoMenu{"SottomenuApertoDavanti", false, FineMenu::ApreIlSottomenu, {"Ricetta", "Esporta"}},
                      CasoMenu{"SottomenuLasciato", true, FineMenu::Niente, {}},
                      CasoMenu{"SottomenuChiuso", true, FineMenu::ChiudeIlSottomenu, {"Ricetta"}}),
    NomiCasi([](const CasoMenu& c) { return c.nome; }));

// --- the control that holds the pointer ----------------------------------

// A control being dragged holds the pointer (as the station's drag of a
// control does): it counts the presses it is given.
class Maniglia : public QWidget {
public:
    int premuto = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++premuto; }
};

// What the tick's end does.
enum class FinePresa { Niente, CambiaPagina, Lascia, Prende };

struct CasoPresa {
    std::string nome;
    bool presa;  // the handle holds the pointer as the click is given
    FinePresa fine;
    int maniglia, sotto;  // the presses the handle takes, the clicks "Sotto" takes
};
void PrintTo(const CasoPresa& c, std::ostream* os) { *os << c.nome; }

// Under "Avvia" two pages at one place, "Sotto" shown and "Altra", and below
// them the handle. The click comes on "Sotto".
class Presa : public Posti, public ::testing::WithParamInterface<CasoPresa> {
protected:
    void SetUp() override {
        Posti::SetUp();
        if (HasFatalFailure()) return;
        pagine_ = new QStackedWidget;
        sotto_ = Contato(QStringLiteral("Sotto"), &cliccato_);
        altra_ = Contato(QStringLiteral("Altra"), &altri_);
        pagine_->addWidget(sotto_);
        pagine_->addWidget(altra_);
        colonna_->addWidget(pagine_);
        maniglia_ = new Maniglia;
        maniglia_->setFixedHeight(40);
        colonna_->addWidget(maniglia_);
        colonna_->addStretch(1);
        finestra_.resize(500, 400);
        ASSERT_TRUE(Mostra());
        if (GetParam().presa) maniglia_->grabMouse();
    }
    void TearDown() override {
        if (QWidget* w = QWidget::mouseGrabber()) w->releaseMouse();
        Posti::TearDown();
    }

    static QPushButton* Contato(const QString& testo, int* clic) {
        auto* b = new QPushButton(testo);
        QObject::connect(b, &QPushButton::clicked, [clic] { ++*clic; });
        return b;
    }

    QStackedWidget* pagine_ = nullptr;
    QPushButton *sotto_ = nullptr, *altra_ = nullptr;
    Maniglia* maniglia_ = nullptr;
    int cliccato_ = 0, altri_ = 0;
};

TEST_P(Presa, AClickActsWhereTheSameControlHoldsThePointerAsWhenItWasGiven) {
    ASSERT_EQ(QWidget::mouseGrabber(), GetParam().presa ? maniglia_ : nullptr);
    ASSERT_TRUE(Tick([this] {
        Click(sotto_, sotto_->rect().center());
        switch (GetParam().fine) {
            case FinePresa::Niente: break;
            case FinePresa::CambiaPagina: pagine_->setCurrentWidget(altra_); break;
            case FinePresa::Lascia: maniglia_->releaseMouse(); break;
            case FinePresa::Prende: maniglia_->grabMouse(); break;
        }
    }));
    ASSERT_TRUE(Preso());
    EXPECT_EQ(maniglia_->premuto, GetParam().maniglia) << "the handle's presses";
    EXPECT_EQ(cliccato_, GetParam().sotto) << "\"Sotto\"";
    EXPECT_EQ(altri_, 0) << "\"Altra\"";
}

INSTANTIATE_TEST_SUITE_P(
    Maniglia, Presa,
    ::testing::Values(CasoPresa{"TenutaSenzaCambi", true, FinePresa::Niente, 1, 0},
                      CasoPresa{"TenutaSopraUnAltraPagina", true, FinePresa::CambiaPagina, 1, 0},
                      CasoPresa{"LasciataDalLavoro", true, FinePresa::Lascia, 0, 0},
                      CasoPresa{"NessunaPresa", false, FinePresa::Niente, 0, 1},
                      CasoPresa{"PresaDalLavoro", false, FinePresa::Prende, 0, 0}),
    NomiCasi([](const CasoPresa& c) { return c.nome; }));

// --- a table's columns ---------------------------------------------------

// What the tick's end does to the columns.
enum class FineColonne { Niente, NascondeLaColonna, SpostaLaColonna, AllargaLaPrima, NascondeLUltima };

struct CasoColonne {
    std::string nome;
    FineColonne fine;
    QStringList scelte;  // the cells selected once the click has been taken, "row,column"
};
void PrintTo(const CasoColonne& c, std::ostream* os) { *os << c.nome; }

// A table of six rows and four columns of 80 pixels; the click comes on the
// third row's second column.
class ColonneDellaTabella : public Posti, public ::testing::WithParamInterface<CasoColonne> {
protected:
    void SetUp() override {
        Posti::SetUp();
        if (HasFatalFailure()) return;
        tabella_ = new QTableWidget(6, 4);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                tabella_->setItem(r, c, new QTableWidgetItem(QStringLiteral("Zona %1.%2").arg(r).arg(c)));
        for (int c = 0; c < 4; ++c) tabella_->setColumnWidth(c, 80);
        colonna_->addWidget(tabella_);
        finestra_.resize(500, 400);
        ASSERT_TRUE(Mostra());
        ASSERT_TRUE(Attendi([this] { return tabella_->viewport()->rect().contains(Cella(2, 1)); }));
    }

    QRect Cella(int riga, int colonna) const { return tabella_->visualRect(tabella_->model()->index(riga, colonna)); }
    QStringList Scelte() const {
        QStringList s;
        for (const QModelIndex& i : tabella_->selectionModel()->selectedIndexes())
            s << QStringLiteral("%1,%2").arg(i.row()).arg(i.column());
        s.sort();
        return s;
    }

    QTableWidget* tabella_ = nullptr;
};

TEST_P(ColonneDellaTabella, AClickActsOnlyWhereTheSameCellStands) {
    const QPoint punto = Cella(2, 1).center();
    ASSERT_TRUE(Tick([&] {
        Click(tabella_->viewport(), punto);
        switch (GetParam().fine) {
            case FineColonne::Niente: break;
            case FineColonne::NascondeLaColonna: tabella_->hideColumn(1); break;
            case FineColonne::SpostaLaColonna: tabella_->horizontalHeader()->moveSection(1, 3); break;
            case FineColonne::AllargaLaPrima: tabella_->setColumnWidth(0, 200); break;
            case FineColonne::NascondeLUltima: tabella_->hideColumn(3); break;
        }
    }));
    ASSERT_TRUE(Preso());
    EXPECT_EQ(Scelte(), GetParam().scelte);
}

INSTANTIATE_TEST_SUITE_P(
    Colonne, ColonneDellaTabella,
    ::testing::Values(CasoColonne{"Lasciate", FineColonne::Niente, {"2,1"}},
                      CasoColonne{"ColonnaNascosta", FineColonne::NascondeLaColonna, {}},
                      CasoColonne{"ColonnaSpostata", FineColonne::SpostaLaColonna, {}},
                      CasoColonne{"PrimaAllargataSulPunto", FineColonne::AllargaLaPrima, {}},
                      CasoColonne{"UltimaNascosta", FineColonne::NascondeLUltima, {"2,1"}}),
    NomiCasi([](const CasoColonne& c) { return c.nome; }));

// --- the rows a yield painted ----------------------------------------------

// What the tick does to the list: at a yield, painted before the operator
// clicks; and at its end, after the click.
enum class CambioLista { Niente, Ordina, Scorre, RiempieDAltre, RiordinaComePrima };

struct CasoRighe {
    std::string nome;
    CambioLista sosta, fine;
    QStringList scelte;  // the rows selected once the click has been taken
};
void PrintTo(const CasoRighe& c, std::ostream* os) { *os << c.nome; }

// A list of forty rows ("Riga 00" to "Riga 39"), ten shown. A yield of the
// tick changes what the rows show without moving a widget, and paints it;
// the operator then clicks the third row shown, the row he sees there.
class RigheDipinte : public Posti, public ::testing::WithParamInterface<CasoRighe> {
protected:
    void SetUp() override {
        Posti::SetUp();
        if (HasFatalFailure()) return;
        lista_ = new QListWidget;
        Riempi(QStringLiteral("Riga"));
        lista_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        colonna_->addWidget(lista_);
        finestra_.resize(300, 260);
        ASSERT_TRUE(Mostra());
        ASSERT_TRUE(Attendi(
            [this] { return lista_->viewport()->rect().contains(lista_->visualItemRect(lista_->item(2))); }));
    }

    void Riempi(const QString& testo) {
        lista_->clear();
        for (int i = 0; i < 40; ++i)
            lista_->addItem(QStringLiteral("%1 %2").arg(testo).arg(i, 2, 10, QLatin1Char('0')));
    }
    void Cambia(CambioLista r) {
        switch (r) {
            case CambioLista::Niente: break;
            case CambioLista::Ordina: lista_->sortItems(Qt::DescendingOrder); break;
            case CambioLista::Scorre: lista_->verticalScrollBar()->setValue(20); break;
            case CambioLista::RiempieDAltre: Riempi(QStringLiteral("Altra")); break;
            case CambioLista::RiordinaComePrima: lista_->sortItems(Qt::AscendingOrder); break;
        }
    }
    QStringList Scelte() const {
        QStringList s;
        for (const QListWidgetItem* i : lista_->selectedItems()) s << i->text();
        return s;
    }

    QListWidget* lista_ = nullptr;
};

TEST_P(RigheDipinte, AClickActsOnTheRowTheYieldShowedUnderThePointer) {
    const QPoint punto = lista_->visualItemRect(lista_->item(2)).center();
    bool dipinta = true;
    ASSERT_TRUE(Tick([&] {
        if (GetParam().sosta != CambioLista::Niente) {
            // The yield ends once the list has painted what changed.
            Dipinto dipinto(&finestra_);
            lista_->viewport()->installEventFilter(&dipinto);
            Cambia(GetParam().sosta);
            QElapsedTimer t;
            t.start();
            do DoEvents();
            while (dipinto.n == 0 && t.elapsed() < ATTESA_MASSIMA_MS);
            lista_->viewport()->removeEventFilter(&dipinto);
            dipinta = dipinto.n > 0;
        }
        Disegnato();
        Click(lista_->viewport(), punto);
        Cambia(GetParam().fine);
    }));
    ASSERT_TRUE(dipinta) << "the yield never painted the list";
    ASSERT_TRUE(Preso());
    EXPECT_EQ(Scelte(), GetParam().scelte);
}

INSTANTIATE_TEST_SUITE_P(
    Liste, RigheDipinte,
    ::testing::Values(CasoRighe{"Lasciata", CambioLista::Niente, CambioLista::Niente, {"Riga 02"}},
                      CasoRighe{"Riordinata", CambioLista::Ordina, CambioLista::Niente, {"Riga 37"}},
                      CasoRighe{"Scorsa", CambioLista::Scorre, CambioLista::Niente, {"Riga 22"}},
                      CasoRighe{"RiempitaDAltre", CambioLista::RiempieDAltre, CambioLista::Niente, {"Altra 02"}},
                      CasoRighe{"RiordinataERimessaComePrima", CambioLista::Ordina, CambioLista::RiordinaComePrima,
                                {}}),
    NomiCasi([](const CasoRighe& c) { return c.nome; }));

}  // namespace
}  // namespace posti_test
