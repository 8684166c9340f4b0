// The station on a screen of 1024 x 768 pixels, the size its pages are drawn
// for: whatever page the operator shows, the main window maximised on that
// screen lies wholly inside it, with its toolbar, its status bar's panels and
// the page; a page restored from maximised shows in the normal state at the
// first click, within the page area. The test plays the window manager's part
// in maximising: the main window is given the screen's free area, and takes
// its own least size where that is larger, as a window manager grants it.
// With SUPERVISORE_FOTO naming a folder, the main window is saved there with
// each page restored.
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "comune/main_test.h"
#include "admin/frm_amministrazione.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "config/ini.h"
#include "history/storico.h"
#include "orders/commess2.h"
#include "orders/commessa.h"
#include "platform/finestre/vista.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/finestre/finestre_stazione.h"
#include "shell/mdi_form.h"
#include "trend/trend.h"
#include "users/frm_login.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace schermo_test {
namespace {
namespace {

const QSize SCHERMO(1024, 768);

struct CasoSchermo {
    std::string nome;
    Lingua lingua;
    int tipoCommessa;  // the plant's order mode: 1 shows the two-step order page
};
std::ostream& operator<<(std::ostream& os, const CasoSchermo& c) { return os << c.nome; }

QString Descrivi(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a widget lies on the screen.
QRect SulloSchermo(const QWidget* w) { return QRect(w->mapToGlobal(QPoint()), w->size()); }

class Schermo : public BancoStazione, public ::testing::WithParamInterface<CasoSchermo> {
protected:
    void SetUp() override { CarattereDellaStazione(); }

    // Start-up in the case's language and order mode, the service user (who
    // may open every page) logged in.
    void AvviaCaso() {
        const CasoSchermo& caso = GetParam();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), SCHERMO);
        LinguaDelTest(caso.lingua);
        Avvia({"No"}, [this, &caso] {
            ASSERT_EQ(ScriviChiaveFile("Pages", "TipoCommessa", QString::number(caso.tipoCommessa),
                                       cartella_.percorso("Supervisore.INI")),
                      1);
        });
        Accedi("Service", "Tr4ck9x", NomiComandi().ComandoUtenti);
    }

    // The order page of the case's order mode.
    const ModelloFinestra& Commesse() const {
        if (GetParam().tipoCommessa == 1) return commess2();
        return commessa();
    }

    // The administration page asked for from the File menu.
    void MenuAmministrazione() {
        if (QAction* voce = VoceDelMenu(mdiForm().MenuAmministrazione.Caption)) return voce->trigger();
        ADD_FAILURE() << "no menu item " << QString(mdiForm().MenuAmministrazione.Caption).toStdString();
    }

    // The pages of the toolbar's buttons, each with its button's caption.
    std::vector<std::pair<QString, const ModelloFinestra*>> PagineDellaBarra() const {
        const NomiComandiDati& c = NomiComandi();
        return {{c.ComandoLotto, &Commesse()},        {c.ComandoSinottico, &formSinottico()},
                {c.ComandoAnalitico, &analitico()},   {c.ComandoProgressivo, &formProgressivo()},
                {c.ComandoRicette, &FrmProgrammer()}, {c.ComandoTrend, &trend()},
                {c.ComandoStorico, &storico()},       {c.ComandoAllarmi, &frmAllarmi()},
                {c.ComandoUtenti, &FrmLogin()},       {c.ComandoComms, &strumenti()}};
    }

    // The exchange window, opened with the settings page's button.
    void ApriScambio() {
        QPushButton* lista = nullptr;
        for (QPushButton* b : Principale().AreaPagine()->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == strumenti().Cmd_Scambio.Caption) lista = b;
        ASSERT_NE(lista, nullptr);
        QTest::mouseClick(lista, Qt::LeftButton);
    }

    // A click on the restore button that a maximised page puts at the right
    // of the menu bar, beside its minimise and close buttons.
    void ClickRipristina() {
        QWidget* comandi = Principale().menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_TRUE(comandi && comandi->isVisible()) << "no page's buttons in the menu bar";
        QStyleOptionComplex opzioni;
        opzioni.initFrom(comandi);
        opzioni.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QRect pulsante =
            comandi->style()->subControlRect(QStyle::CC_MdiControls, &opzioni, QStyle::SC_MdiNormalButton, comandi);
        QTest::mouseClick(comandi, Qt::LeftButton, {}, pulsante.center());
    }

    // The shown sub-window of a page; null while it is not shown.
    QMdiSubWindow* SottoFinestra(const ModelloFinestra& pagina) {
        for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList()) {
            auto* vista = dynamic_cast<VistaModello*>(s->widget());
            if (s->isVisible() && vista && &vista->Modello() == &pagina) return s;
        }
        return nullptr;
    }

    // What of the main window lies past the screen's edge with `pagina`
    // shown; empty when nothing does.
    QString Fuori(QMdiSubWindow* pagina) {
        const QRect schermo = Principale().screen()->geometry();
        const QSize minima = Principale().windowHandle()->minimumSize();
        if (minima.width() > schermo.width() || minima.height() > schermo.height())
            return QStringLiteral("the main window's least size %1x%2").arg(minima.width()).arg(minima.height());
        std::vector<std::pair<QString, QRect>> parti{{"the main window", Principale().frameGeometry()},
                                                     {"the page", SulloSchermo(pagina)}};
        // The menus (with a maximised page's own buttons), the toolbar with its
        // key and logo, the status bar's panels.
        for (QWidget* barra : {static_cast<QWidget*>(Principale().menuBar()),
                               static_cast<QWidget*>(Principale().findChild<QToolBar*>()),
                               static_cast<QWidget*>(Principale().statusBar())})
            for (QWidget* w : barra->findChildren<QWidget*>())
                if (w->isVisible() && !w->isWindow())
                    parti.push_back({w->metaObject()->className(), SulloSchermo(w)});
        for (const auto& [nome, r] : parti)
            if (!schermo.contains(r)) return nome + " at " + Descrivi(r) + " on the screen " + Descrivi(schermo);
        return {};
    }

    // Maximised, the main window is kept on the screen's free area, as a
    // window manager keeps it.
    void ComeIlGestoreDelleFinestre() {
        const QRect libero = Principale().screen()->availableGeometry();
        if (Principale().geometry() != libero) Principale().setGeometry(libero);
    }

    // The page shown and the main window, maximised, inside the screen; it
    // holds on after a while.
    ::testing::AssertionResult NelloSchermo(const ModelloFinestra& pagina) {
        QMdiSubWindow* s = nullptr;
        const auto giusto = [&] {
            s = SottoFinestra(pagina);
            if (!s) return false;
            ComeIlGestoreDelleFinestre();
            return Fuori(s).isEmpty();
        };
        if (Attendi(giusto) && (Gira(300), giusto())) return ::testing::AssertionSuccess();
        if (!s) return ::testing::AssertionFailure() << pagina.Caption().toStdString() << " is not shown";
        return ::testing::AssertionFailure() << pagina.Caption().toStdString() << ": " << Fuori(s).toStdString()
                                             << " is past the screen's edge";
    }
};

TEST_P(Schermo, EveryPageShowsWithTheMainWindowWhollyOnTheScreen) {
    AvviaCaso();
    Principale().showMaximized();
    for (const auto& [comando, pagina] : PagineDellaBarra()) {
        Premi(comando);
        ASSERT_TRUE(NelloSchermo(*pagina)) << "after the button " << comando.toStdString();
    }

    // The exchange window, opened from the settings page, over it.
    ApriScambio();
    ASSERT_TRUE(NelloSchermo(scambio()));

    MenuAmministrazione();
    ASSERT_TRUE(NelloSchermo(frmAmministrazione()));
}

// Every page shows maximised in the main window maximised on the screen; one
// click on the restore button that the page puts in the menu bar shows it in
// the normal state, wholly within the page area, and so it stays.
TEST_P(Schermo, EveryPageRestoresAtTheFirstClickWithinThePageArea) {
    AvviaCaso();
    Principale().showMaximized();
    // The login box, with a fixed border, never shows maximised.
    std::vector<std::pair<QString, const ModelloFinestra*>> pagine;
    for (const auto& pagina : PagineDellaBarra())
        if (pagina.second != &FrmLogin()) pagine.push_back(pagina);
    pagine.push_back({QString(), &scambio()});
    pagine.push_back({QString(), &frmAmministrazione()});
    int numero = 0;
    for (const auto& [comando, pagina] : pagine) {
        if (pagina == &scambio()) ApriScambio();
        else if (pagina == &frmAmministrazione()) MenuAmministrazione();
        else Premi(comando);
        const std::string nome = pagina->Caption().toStdString();
        QMdiSubWindow* s = nullptr;
        ASSERT_TRUE(Attendi([&] {
            ComeIlGestoreDelleFinestre();
            return (s = SottoFinestra(*pagina)) && s->isMaximized() && Fuori(s).isEmpty();
        })) << nome << " does not show maximised on the screen";
        ClickRipristina();
        QWidget* area = Principale().AreaPagine()->viewport();
        const auto ripristinata = [&] {
            ComeIlGestoreDelleFinestre();
            return s->isVisible() && !(s->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
                   area->rect().contains(s->geometry()) && Fuori(s).isEmpty();
        };
        EXPECT_TRUE(Attendi(ripristinata) && (Gira(300), ripristinata()))
            << nome << ": " << (s->isMaximized() ? "still maximised" : "normal") << ", at "
            << Descrivi(s->geometry()).toStdString() << " in the page area " << Descrivi(area->rect()).toStdString()
            << "; " << Fuori(s).toStdString();
        FotoPrincipale(QStringLiteral("ripristinata-%1-%2")
                           .arg(QString::fromStdString(GetParam().nome))
                           .arg(++numero, 2, 10, QLatin1Char('0')));
    }
}

// The operator has made the main window as small as it goes, no page shown:
// a page then shown maximised in it, where it is narrower and lower than the
// page is drawn for, takes the page area as it is, and none of its view lies
// past the area's visible part.
TEST_P(Schermo, APageMaximisedInASmallMainWindowTakesThePageAreaAsItIs) {
    AvviaCaso();
    Principale().showNormal();
    const QSize piccola = Principale().minimumSize();
    Principale().resize(piccola);
    ASSERT_TRUE(Attendi([&] { return Principale().size() == piccola; }));
    QWidget* area = Principale().AreaPagine()->viewport();
    const NomiComandiDati& c = NomiComandi();
    const std::vector<std::pair<QString, const ModelloFinestra*>> pagine{
        {c.ComandoLotto, &Commesse()}, {c.ComandoAnalitico, &analitico()}, {QString(), &frmAmministrazione()}};
    for (const auto& [comando, pagina] : pagine) {
        if (comando.isEmpty()) MenuAmministrazione();
        else Premi(comando);
        QRect vista;
        const auto dentro = [&] {
            QMdiSubWindow* s = SottoFinestra(*pagina);
            if (!s || !s->isMaximized()) return false;
            vista = QRect(s->widget()->mapTo(area, QPoint()), s->widget()->size());
            return area->rect().contains(vista);
        };
        EXPECT_TRUE(Attendi(dentro) && (Gira(300), dentro()))
            << pagina->Caption().toStdString() << ": the view at " << Descrivi(vista).toStdString() << " in the area "
            << Descrivi(area->rect()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Lingue, Schermo,
                         ::testing::Values(CasoSchermo{"Italiano", Lingua::Italiano, 0},
                                           CasoSchermo{"Italiano_commesse_in_due_fasi", Lingua::Italiano, 1},
                                           CasoSchermo{"Inglese", Lingua::Inglese, 0},
                                           CasoSchermo{"Inglese_commesse_in_due_fasi", Lingua::Inglese, 1}),
                         NomiCasi());

}  // namespace

}  // namespace
}  // namespace schermo_test
