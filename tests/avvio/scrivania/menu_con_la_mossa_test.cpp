// A click on a menu's item, a submenu's or a list's given together with the
// pointer's move onto it acts as on an idle station: a quick hand, or a
// program that drives the pointer, gives the move and the click at once,
// and the station finds both waiting. The station on the sample in Italian
// under openbox, the service user logged in and the recipe page shown; the
// menus opened as on an idle station (each entry clicked once the station
// shows the pointer on it); then the pointer's move and the click (press
// and release) given through the X server's own pointer in one burst:
// - on an item of a plant's "Ricetta" submenu, or of the main window's "?"
//   menu: the item's command runs (a new recipe for the plant, the open
//   dialog, the About box) and every menu closes;
// - on an entry of a combo box's open list (the settings page's): the entry
//   is chosen and the list closes;
// - outside every menu, on a blank part of the recipe page: the menus
//   close and nothing else happens.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "avvio/finestre/banco_stazione.h"
#include "comune/cliente_x.h"
#include "comune/input_xtest.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "run/stato.h"
#include "settings/finestre/finestra_strumenti.h"

namespace menu_con_la_mossa_test {
namespace {

// What the operator sees of the click's effect.
struct Stato {
    QStringList menu;     // the menus and lists shown, by their titles
    QString ricetta;      // the status bar's panel of the recipe being edited
    QStringList davanti;  // the dialogs, boxes and windows shown in front, by kind and title
    bool operator==(const Stato&) const = default;
};
void PrintTo(const Stato& s, std::ostream* os) {
    *os << "menus [" << s.menu.join(" | ").toStdString() << "], recipe panel \"" << s.ricetta.toStdString()
        << "\", in front [" << s.davanti.join(" | ").toStdString() << "]";
}

// A path of menus: the menu bar's entry (the recipe page's bar or the main
// window's), then the entries opened on the way, the last one the item
// clicked or the menu left open.
QString Percorso(const QStringList& voci) { return voci.join(" > "); }

class MenuConLaMossa : public BancoStazione {
protected:
    void SetUp() override {
        ASSERT_TRUE(input_.Connesso());
        ASSERT_TRUE(gestore_.Avvia());
        AvviaDaService({Lingua::Italiano, QSize(1024, 768)});
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Openbox::Mostra(Principale()));
        // The page's blank part, around its tabs, shows at this size.
        ASSERT_TRUE(gestore_.Dimensiona(Principale(), QSize(1024, 768)));
        ASSERT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 50))
            << "the service user is not logged in";
        Premi("Ricette");
        vista_ = Principale().findChild<FinestraProgrammatore*>();
        ASSERT_NE(vista_, nullptr);
        barra_ = vista_->findChild<QMenuBar*>();
        ASSERT_NE(barra_, nullptr);
        ASSERT_TRUE(Attendi([this] { return barra_->isVisible(); })) << "the recipe page never showed";
        dialoghi_->mostrati.clear();
    }
    void TearDown() override {
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        BancoStazione::TearDown();
    }

    Stato Leggi() {
        Stato s;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == &Principale() || w->windowType() == Qt::ToolTip ||
                w->windowType() == Qt::Desktop)
                continue;
            if (auto* m = qobject_cast<QMenu*>(w)) s.menu << m->title().remove(u'&');
            else if (w->windowType() == Qt::Popup) s.menu << QString::fromLatin1(w->metaObject()->className());
            else s.davanti << "window " + w->windowTitle();
        }
        s.menu.sort();
        for (const QLabel* l : Principale().statusBar()->findChildren<QLabel*>())
            if (l->isVisible() && l->text().startsWith(QStringLiteral("Ricetta per:"))) s.ricetta = l->text();
        for (const auto& m : dialoghi_->mostrati) s.davanti << m.tipo + " " + m.titolo;
        return s;
    }

    // The entry of a menu or of the menu bar shown with this caption.
    static QAction* Voce(const QWidget* menu, const QString& testo) {
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&') == testo && a->isVisible()) return a;
        return nullptr;
    }
    // A point of w (its own coordinates) on the screen, where the X server has w's window.
    QPoint SulloSchermo(const QWidget* w, QPoint punto) { return input_.Origine(w) + w->mapTo(w->window(), punto); }

    // The menu bar that shows an entry of this caption: the recipe page's
    // or the main window's; null when neither does.
    QMenuBar* BarraCon(const QString& testo) {
        for (QMenuBar* barra : {barra_, Principale().menuBar()})
            if (QAction* a = Voce(barra, testo); a && a->isEnabled() && a->menu()) return barra;
        return nullptr;
    }

    // The menus of `percorso` opened as the operator opens them on an idle
    // station: the menu bar's entry, then each entry after it, clicked once
    // the station has taken the pointer's move onto it (the entry shown
    // active); each menu waited for, shown and in front. The last menu
    // opened, null (with a failure) when one never showed.
    QMenu* Apri(const QStringList& percorso) {
        QMenuBar* barra = BarraCon(percorso.value(0));
        if (!barra) {
            ADD_FAILURE() << "no menu bar offers " << percorso.value(0).toStdString();
            return nullptr;
        }
        QAction* voce = Voce(barra, percorso.value(0));
        // By way of a point beside it: the pointer moves even where a test left it on the entry.
        const QPoint suBarra = SulloSchermo(barra, barra->actionGeometry(voce).center());
        input_.SpostaPuntatore(suBarra + QPoint(1, 0));
        input_.SpostaPuntatore(suBarra);
        if (!input_.Consegna() || !Attendi([barra, voce] { return barra->activeAction() == voce; })) {
            ADD_FAILURE() << "the pointer never stood on " << percorso.value(0).toStdString();
            return nullptr;
        }
        if (!input_.Click(suBarra)) {
            ADD_FAILURE() << "the window manager never handed the press on the menu bar on";
            return nullptr;
        }
        QMenu* menu = voce->menu();
        for (qsizetype i = 1;; ++i) {
            if (!Attendi([menu] { return Esposto(menu) && QApplication::activePopupWidget() == menu; })) {
                ADD_FAILURE() << "the menu " << menu->title().toStdString() << " never showed";
                return nullptr;
            }
            if (i >= percorso.size()) return menu;
            voce = Voce(menu, percorso[i]);
            if (!voce || !voce->isEnabled() || !voce->menu()) {
                ADD_FAILURE() << "the menu " << menu->title().toStdString() << " offers no submenu "
                              << percorso[i].toStdString();
                return nullptr;
            }
            input_.SpostaPuntatore(SulloSchermo(menu, menu->actionGeometry(voce).center()));
            if (!input_.Consegna() || !Attendi([menu, voce] { return menu->activeAction() == voce; })) {
                ADD_FAILURE() << "the pointer never stood on " << percorso[i].toStdString();
                return nullptr;
            }
            input_.Pulsante(true);
            input_.Pulsante(false);
            if (!input_.Consegna()) {
                ADD_FAILURE() << "the click on " << percorso[i].toStdString() << " never went";
                return nullptr;
            }
            menu = voce->menu();
        }
    }

    // The first combo box of the settings page ("Comms") that offers a
    // choice, its list opened as the operator opens it on an idle station:
    // clicked once the station has the pointer on it; the list waited for,
    // shown and in front. Null (with a failure) when it never showed.
    QComboBox* ApriTendina() {
        Premi("Comms");
        auto* pagina = Principale().findChild<FinestraStrumenti*>();
        QComboBox* tendina = nullptr;
        if (pagina)
            for (QComboBox* c : pagina->findChildren<QComboBox*>())
                if (!tendina && c->isVisible() && c->isEnabled() && c->count() >= 2) tendina = c;
        if (!tendina) {
            ADD_FAILURE() << "the settings page shows no combo box with a choice";
            return nullptr;
        }
        const QPoint punto = SulloSchermo(tendina, tendina->rect().center());
        input_.SpostaPuntatore(punto + QPoint(1, 0));
        input_.SpostaPuntatore(punto);
        if (!input_.Consegna() || !Attendi([tendina] { return tendina->underMouse(); })) {
            ADD_FAILURE() << "the pointer never stood on the combo box";
            return nullptr;
        }
        if (!input_.Click(punto)) {
            ADD_FAILURE() << "the window manager never handed the press on the combo box on";
            return nullptr;
        }
        QWidget* lista = tendina->view()->window();
        if (!Attendi([lista] { return Esposto(lista) && QApplication::activePopupWidget() == lista; })) {
            ADD_FAILURE() << "the combo box's list never showed";
            return nullptr;
        }
        return tendina;
    }
    // The point on the screen of a combo box's entry in its open list.
    QPoint VoceDellaLista(const QComboBox* tendina, int voce) {
        QAbstractItemView* v = tendina->view();
        return SulloSchermo(v->viewport(), v->visualRect(v->model()->index(voce, tendina->modelColumn())).center());
    }

    // The pointer moved to `schermo` and the left button pressed and released
    // there, given to the X server in one burst, nothing waited for between.
    void MossaEClick(QPoint schermo) {
        input_.SpostaPuntatore(schermo);
        input_.Pulsante(true);
        input_.Pulsante(false);
        ASSERT_TRUE(input_.Consegna()) << "the server never took the burst";
    }

    // A point of the recipe page where no control and no menu stands (the
    // page's ground around its tabs), on the screen; none when there is none.
    std::optional<QPoint> PuntoVuoto() {
        QWidget* sfondo = vista_->Schede()->parentWidget();
        for (int y = sfondo->height() - 10; y >= 10; y -= 10)
            for (int x = sfondo->width() - 10; x >= 10; x -= 10)
                if (QApplication::widgetAt(sfondo->mapToGlobal(QPoint(x, y))) == sfondo)
                    return SulloSchermo(sfondo, QPoint(x, y));
        return std::nullopt;
    }

    // The recipe page's ground and what stands on it, for a failure's message.
    std::string Pianta() {
        const QWidget* sfondo = vista_->Schede()->parentWidget();
        const auto rettangolo = [](const QRect& r) {
            return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
        };
        QStringList righe{"ground " + rettangolo(QRect(sfondo->mapTo(sfondo->window(), QPoint()), sfondo->size())) +
                          " in a window of " + rettangolo(sfondo->window()->geometry()) + ", on the X server at " +
                          QStringLiteral("%1,%2").arg(input_.Origine(sfondo).x()).arg(input_.Origine(sfondo).y())};
        for (const QWidget* c : sfondo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            righe << QString::fromLatin1(c->metaObject()->className()) + (c->isVisible() ? " " : " hidden ") +
                         rettangolo(c->geometry());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != sfondo->window())
                righe << "window " + QString::fromLatin1(w->metaObject()->className()) + " " + rettangolo(w->geometry());
        return righe.join("; ").toStdString();
    }

    InputXTest input_;
    Openbox gestore_;
    FinestraProgrammatore* vista_ = nullptr;
    QMenuBar* barra_ = nullptr;
};

// An item of a menu and what its command shows.
struct CasoVoce {
    QStringList percorso;  // the menus opened, then the item clicked
    Stato atteso;
};
std::ostream& operator<<(std::ostream& os, const CasoVoce& c) { return os << Percorso(c.percorso).toStdString(); }

class VoceConLaMossa : public MenuConLaMossa, public ::testing::WithParamInterface<CasoVoce> {};

TEST_P(VoceConLaMossa, TheItemsCommandRunsAndEveryMenuCloses) {
    const CasoVoce& c = GetParam();
    const QStringList menu = c.percorso.mid(0, c.percorso.size() - 1);
    QMenu* sottomenu = Apri(menu);
    ASSERT_NE(sottomenu, nullptr);
    QAction* voce = Voce(sottomenu, c.percorso.last());
    ASSERT_TRUE(voce && voce->isEnabled()) << "the menu offers no " << c.percorso.last().toStdString();
    Stato aperto;
    aperto.menu = menu;
    aperto.menu.sort();
    ASSERT_EQ(Leggi(), aperto) << "before the click";

    MossaEClick(SulloSchermo(sottomenu, sottomenu->actionGeometry(voce).center()));
    EXPECT_TRUE(Diventa([this] { return Leggi(); }, c.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, VoceConLaMossa,
    ::testing::Values(CasoVoce{{"Forno di tempra", "Ricetta", "Nuova..."}, {{}, "Ricetta per: Forno di tempra", {}}},
                      CasoVoce{{"Forno di tempra", "Ricetta", "Apri (da file)..."}, {{}, "", {"File Apri ricetta"}}},
                      CasoVoce{{"Forno di rinvenimento", "Ricetta", "Nuova..."},
                               {{}, "Ricetta per: Forno di rinvenimento", {}}},
                      CasoVoce{{"?", "Informazioni su..."}, {{}, "", {"window Informazioni su..."}}}),
    NomiCasi());

// An entry of a combo box's open list other than the one shown.
TEST_F(MenuConLaMossa, AnEntryOfAListClickedWithTheMoveIsChosenAndTheListCloses) {
    QComboBox* tendina = ApriTendina();
    ASSERT_NE(tendina, nullptr);
    const int voce = (tendina->currentIndex() + 1) % tendina->count();
    const QString scelta = tendina->itemText(voce);

    MossaEClick(VoceDellaLista(tendina, voce));
    EXPECT_TRUE(Diventa([this] { return Leggi(); }, Stato{}));
    EXPECT_EQ(tendina->currentText(), scelta);
}

// The menus left open when the burst comes outside them.
class FuoriDaiMenu : public MenuConLaMossa, public ::testing::WithParamInterface<QStringList> {};

TEST_P(FuoriDaiMenu, AClickGivenWithTheMoveOnABlankPartClosesTheMenusAndDoesNothingElse) {
    const Stato prima = Leggi();
    ASSERT_EQ(prima, Stato{}) << "before the menus opened";
    ASSERT_NE(Apri(GetParam()), nullptr);
    const std::optional<QPoint> vuoto = PuntoVuoto();
    ASSERT_TRUE(vuoto) << "the recipe page shows no blank part: " << Pianta();

    MossaEClick(*vuoto);
    EXPECT_TRUE(Diventa([this] { return Leggi(); }, prima));
    // Nothing comes after the menus have closed.
    Gira(300);
    EXPECT_EQ(Leggi(), prima);
}

INSTANTIATE_TEST_SUITE_P(Ricette, FuoriDaiMenu,
                         ::testing::Values(QStringList{"Forno di tempra"}, QStringList{"Forno di tempra", "Ricetta"}),
                         NomiCasi([](const QStringList& menu) { return Percorso(menu).toStdString(); }));

}  // namespace
}  // namespace menu_con_la_mossa_test
