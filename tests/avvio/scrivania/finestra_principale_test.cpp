// The main window's pages and boxes on a desktop, as the operator handles
// them: toolbar buttons and the windows' own buttons pressed with the mouse on
// a real X display, and after each press the main window's title, the state
// of each page's sub-window and where the keyboard focus is. With
// SUPERVISORE_FOTO naming a folder, the screen is saved there at some steps.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "comune/main_test.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/nomi_casi.h"
#include "platform/finestre/vista.h"
#include "platform/stringhe.h"
#include "config/ini.h"
#include "run/stato.h"
#include "history/finestre/finestra_apri_storico.h"
#include "shell/finestre/finestra_about.h"
#include "trend/finestre/finestra_opz_trend.h"

// A language names the cases run in it.
std::ostream& operator<<(std::ostream& os, Lingua l) { return os << (l == Lingua::Italiano ? "Italiano" : "Inglese"); }

namespace finestra_principale_test {
namespace {
namespace {

const QString PROGRAMMA = QStringLiteral("Brevant Tolvek");

// The whole X screen as the operator sees it, saved only where SUPERVISORE_FOTO names a folder.
void Foto(const QString& nome) {
    const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
    if (cartella.isEmpty()) return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(cartella + "/scrivania-" + nome + ".png");
}

QString Titolo(const QString& pagina) { return PROGRAMMA + " - [" + pagina + "]"; }

// What the operator reads in one language: a toolbar button and the title of
// the page it shows.
struct PaginaDiBarra {
    const char* testo;
    const char* pagina;
};

struct Lingue {
    Lingua lingua;
    const char* utenti;  // the toolbar button of the login page
    PaginaDiBarra progressivo;
    PaginaDiBarra comms;
    const char* listaChiamate;  // the settings page's button that shows the exchange window
    const char* scambio;        // the exchange window's title
    const char* nascondi;       // its button that hides it
};

const Lingue ITALIANO{Lingua::Italiano, "Utenti", {"Progressivo", "Progressivo Impianto"},
                      {"Comms", "Linee Seriali"}, "Visualizza lista chiamate",
                      "Scambio Dati",          "Nascondi"};
const Lingue INGLESE{Lingua::Inglese, "Users", {"Progressive", "Plant Progress"},
                     {"Comms", "Serial Lines"}, "Show call list",
                     "Data Exchange",      "Hide"};

const Lingue& Testi(Lingua l) { return l == Lingua::Italiano ? ITALIANO : INGLESE; }

std::string NomeLingua(Lingua l) { return ::testing::PrintToString(l); }

class Scrivania : public BancoStazione {
protected:
    void AvviaIn(Lingua lingua, const std::function<void()>& primaDellAvvio = {}) {
        LinguaDelTest(lingua);
        Avvia({"No"}, primaDellAvvio);
        Principale().activateWindow();
        ASSERT_TRUE(Diventa([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }, true))
            << "the main window never became the active window";
    }

    // The first push button that reads `testo`, shown inside `dentro`, clicked
    // (the exchange window's "Nascondi" comes before its mouse pointer's).
    static void Clicca(QWidget* dentro, const QString& testo) {
        QPushButton* trovato = nullptr;
        ASSERT_TRUE(Attendi([&] {
            for (QPushButton* b : dentro->findChildren<QPushButton*>())
                if (b->text().remove('&') == testo && b->isVisible() && b->isEnabled()) {
                    trovato = b;
                    break;
                }
            return trovato != nullptr;
        })) << "no button " << testo.toStdString();
        QTest::mouseClick(trovato, Qt::LeftButton);
    }

    // The sub-window of the page whose title reads `titolo`.
    QMdiSubWindow* Pagina(const QString& titolo) {
        QStringList titoli;
        for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList()) {
            if (s->windowTitle() == titolo) return s;
            titoli << s->windowTitle();
        }
        ADD_FAILURE() << "no page " << titolo.toStdString() << " among " << titoli.join(", ").toStdString();
        return nullptr;
    }

    // The page shown: its sub-window visible, maximised and active, the title
    // naming it, the keyboard in it, `visibili` sub-windows shown in all (the
    // page and those it was opened over); it holds on after a while.
    ::testing::AssertionResult Mostrata(const QString& titolo, int visibili = 1) {
        QMdiSubWindow* s = Pagina(titolo);
        if (!s) return ::testing::AssertionFailure() << "no page";
        const auto stato = [&] {
            QStringList visibili;
            for (QMdiSubWindow* v : Principale().AreaPagine()->subWindowList())
                if (v->isVisible()) visibili << v->windowTitle() + (v->isMaximized() ? " (maximised)" : " (normal)");
            QWidget* f = QApplication::focusWidget();
            return "title \"" + Principale().windowTitle() + "\", shown: " + visibili.join(", ") + ", active: " +
                   (Principale().AreaPagine()->activeSubWindow() ? Principale().AreaPagine()->activeSubWindow()->windowTitle()
                                                                  : QString("none")) +
                   ", focus: " + (f ? f->metaObject()->className() + QString(" ") + f->objectName() : QString("none")) +
                   (f && s->isAncestorOf(f) ? " in the page" : "");
        };
        const auto giusto = [&] {
            int mostrate = 0;
            for (QMdiSubWindow* v : Principale().AreaPagine()->subWindowList()) mostrate += v->isVisible();
            QWidget* f = QApplication::focusWidget();
            return Principale().windowTitle() == Titolo(titolo) && mostrate == visibili && s->isVisible() &&
                   s->isMaximized() && Principale().AreaPagine()->activeSubWindow() == s && f && s->isAncestorOf(f) &&
                   QGuiApplication::focusWindow() == Principale().windowHandle();
        };
        if (!Attendi(giusto)) return ::testing::AssertionFailure() << stato().toStdString();
        // Nothing the page or a hidden one redraws later takes it back.
        Gira(300);
        if (!giusto()) return ::testing::AssertionFailure() << "then: " << stato().toStdString();
        return ::testing::AssertionSuccess();
    }

    // No page shown: the bare title, the keyboard still in the main window.
    ::testing::AssertionResult NessunaPagina() {
        const auto giusto = [&] {
            for (QMdiSubWindow* v : Principale().AreaPagine()->subWindowList())
                if (v->isVisible()) return false;
            QWidget* f = QApplication::focusWidget();
            return Principale().windowTitle() == PROGRAMMA && f && f->isVisible() &&
                   QGuiApplication::focusWindow() == Principale().windowHandle();
        };
        if (!Attendi(giusto) || (Gira(300), !giusto())) {
            QWidget* f = QApplication::focusWidget();
            return ::testing::AssertionFailure()
                   << "title \"" << Principale().windowTitle().toStdString() << "\", focus "
                   << (f ? f->metaObject()->className() + (" " + f->objectName().toStdString()) : std::string("none"))
                   << (f && !f->isVisible() ? " (hidden)" : "");
        }
        return ::testing::AssertionSuccess();
    }
};

// --- the page after the progress view -----------------------------------------

struct CasoDopoProgressivo {
    std::string nome;
    Lingua lingua;
    PaginaDiBarra dopo;
    bool supervisione;  // pressed while the station supervises the (simulated) units
};
std::ostream& operator<<(std::ostream& os, const CasoDopoProgressivo& c) { return os << c.nome; }

class DopoProgressivo : public Scrivania, public ::testing::WithParamInterface<CasoDopoProgressivo> {};

TEST_P(DopoProgressivo, ThePageShownNextIsMaximisedNamedAndHasTheKeyboard) {
    const CasoDopoProgressivo& c = GetParam();
    const Lingue& t = Testi(c.lingua);
    AvviaIn(c.lingua);
    if (c.supervisione) {
        // Logged in, the operator starts supervising the simulated units.
        Accedi("Service", "Tr4ck9x", t.utenti);
        dialoghi_->risposte = {"No"};
        Premi("Start");
        ASSERT_TRUE(AttendiUnaPassata());
    }
    Premi(t.progressivo.testo);
    EXPECT_TRUE(Mostrata(t.progressivo.pagina));
    Premi(c.dopo.testo);
    EXPECT_TRUE(Mostrata(c.dopo.pagina));
    Foto(QString::fromStdString("dopo-progressivo-" + c.nome));
    // Pressed again, the page hides and nothing is shown.
    Premi(c.dopo.testo);
    EXPECT_TRUE(NessunaPagina());
    // The progress view, shown again, takes the keyboard again.
    Premi(t.progressivo.testo);
    EXPECT_TRUE(Mostrata(t.progressivo.pagina));
}

INSTANTIATE_TEST_SUITE_P(
    Pagine, DopoProgressivo,
    ::testing::Values(
        CasoDopoProgressivo{"Italiano_Trend", Lingua::Italiano, {"Trend", "Grafico in tempo reale"}, false},
        CasoDopoProgressivo{"Italiano_Sinottico", Lingua::Italiano, {"Sinottico", "Sinottico Impianto"}, false},
        CasoDopoProgressivo{"Italiano_Allarmi", Lingua::Italiano, {"Allarmi", "Gestione Allarmi ed Eventi"}, false},
        CasoDopoProgressivo{"Italiano_Trend_in_supervisione", Lingua::Italiano, {"Trend", "Grafico in tempo reale"}, true},
        CasoDopoProgressivo{"Inglese_Trend", Lingua::Inglese, {"Trend", "Grafico in tempo reale"}, false},
        CasoDopoProgressivo{"Inglese_Analitico", Lingua::Inglese, {"Analytic", "Controller and indicator analysis"}, false},
        CasoDopoProgressivo{"Inglese_Sinottico_in_supervisione", Lingua::Inglese, {"Synoptic", "Plant Synoptic"}, true}),
    NomiCasi());

// --- the exchange window over the settings page ----------------------------------

class ScambioSuStrumenti : public Scrivania, public ::testing::WithParamInterface<Lingua> {};

TEST_P(ScambioSuStrumenti, HidingTheExchangeWindowLeavesTheSettingsPageAsItWas) {
    const Lingue& t = Testi(GetParam());
    AvviaIn(GetParam());
    // The service user (level 50) logs in.
    Accedi("Service", "Tr4ck9x", t.utenti);
    ASSERT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 50));
    ASSERT_TRUE(NessunaPagina());

    Premi(t.comms.testo);
    ASSERT_TRUE(Mostrata(t.comms.pagina));
    Clicca(Pagina(t.comms.pagina), t.listaChiamate);
    // Shown over the settings page, which stays beneath it.
    EXPECT_TRUE(Mostrata(t.scambio, 2));
    Foto(QString::fromStdString("scambio-" + NomeLingua(GetParam())));
    Clicca(Pagina(t.scambio), t.nascondi);
    EXPECT_TRUE(Mostrata(t.comms.pagina));
    Foto(QString::fromStdString("scambio-nascosto-" + NomeLingua(GetParam())));
    // The settings page hides with its button as before.
    Premi(t.comms.testo);
    EXPECT_TRUE(NessunaPagina());
}

INSTANTIATE_TEST_SUITE_P(Lingue, ScambioSuStrumenti, ::testing::Values(Lingua::Italiano, Lingua::Inglese),
                         NomiCasi());

// --- the About box ------------------------------------------------------------------

struct CasoAbout {
    std::string nome;
    Lingua lingua;
    bool conEsc;  // closed by Esc, else by its OK button
};
std::ostream& operator<<(std::ostream& os, const CasoAbout& c) { return os << c.nome; }

class AboutScrivania : public Scrivania, public ::testing::WithParamInterface<CasoAbout> {
protected:
    QWidget* About() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && dynamic_cast<FinestraAbout*>(w)) return w;
        return nullptr;
    }
};

TEST_P(AboutScrivania, ClosingItGivesTheKeyboardBackToTheMainWindow) {
    const CasoAbout& c = GetParam();
    AvviaIn(c.lingua);
    QMenuBar* menu = Principale().menuBar();
    QAction* voce = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text().remove('&').startsWith("About", Qt::CaseInsensitive) ||
                    b->text().remove('&').startsWith("Informazioni", Qt::CaseInsensitive))
                    voce = b;
    ASSERT_NE(voce, nullptr);
    voce->trigger();
    QWidget* about = nullptr;
    ASSERT_TRUE(Attendi([&] { return (about = About()) != nullptr && QApplication::activeWindow() == about; }));
    EXPECT_FALSE(Principale().isEnabled());
    // Owned by the main window: no minimise or maximise button, no task-bar entry.
    ASSERT_NE(about->windowHandle(), nullptr);
    EXPECT_EQ(about->windowHandle()->transientParent(), Principale().windowHandle());
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    if (c.conEsc) QTest::keyClick(about, Qt::Key_Escape);
    else Clicca(about, "OK");
    ASSERT_TRUE(Attendi([&] { return !about->isVisible(); }));
    EXPECT_TRUE(Attendi([&] {
        return Principale().isEnabled() && QApplication::activeWindow() == &Principale() &&
               QGuiApplication::focusWindow() == Principale().windowHandle();
    })) << "active window: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    // With no page shown, the keyboard is in a visible widget of the main window.
    EXPECT_TRUE(NessunaPagina());
}

INSTANTIATE_TEST_SUITE_P(Chiusure, AboutScrivania,
                         ::testing::Values(CasoAbout{"Italiano_OK", Lingua::Italiano, false},
                                           CasoAbout{"Italiano_Esc", Lingua::Italiano, true},
                                           CasoAbout{"Inglese_OK", Lingua::Inglese, false},
                                           CasoAbout{"Inglese_Esc", Lingua::Inglese, true}),
                         NomiCasi());

// --- every box that disables the main window ------------------------------------

struct CasoBox {
    std::string nome;
    int tipoCommessa;     // the plant's order mode: the open-order box is of the two-step orders
    const char* pagina;   // the toolbar button pressed first
    const char* comando;  // then the page's own button that opens the box
    std::function<bool(QWidget*)> box;
};
std::ostream& operator<<(std::ostream& os, const CasoBox& c) { return os << c.nome; }

class BoxPosseduti : public Scrivania, public ::testing::WithParamInterface<CasoBox> {};

// Opened as the operator opens it from its page, the box disables the main
// window and is owned by it (as the About box is): the desktop keeps it in
// front of the main window, with no minimise or maximise button and no
// task-bar entry of its own. Closed, it gives the main window its keyboard back.
TEST_P(BoxPosseduti, IsOwnedByTheMainWindowAndGivesItTheKeyboardBack) {
    const CasoBox& c = GetParam();
    AvviaIn(Lingua::Italiano, [this, &c] {
        ASSERT_EQ(ScriviChiaveFile("Pages", "TipoCommessa", QString::number(c.tipoCommessa),
                                   cartella_.percorso("Supervisore.INI")),
                  1);
    });
    Accedi("Service", "Tr4ck9x");
    Premi(c.pagina);
    QToolButton* tasto = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QToolButton* b : Principale().AreaPagine()->findChildren<QToolButton*>())
            if (b->text() == c.comando && b->isVisible() && b->isEnabled()) tasto = b;
        return tasto != nullptr;
    })) << c.comando;
    QTest::mouseClick(tasto, Qt::LeftButton);
    QWidget* box = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && c.box(w)) box = w;
        return box != nullptr;
    })) << [this] {
        std::string b;
        for (const auto& m : dialoghi_->mostrati) b += (m.tipo + ": " + m.testo + "\n").toStdString();
        return b;
    }();
    EXPECT_TRUE(Diventa([this] { return Principale().isEnabled(); }, false));
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), Principale().windowHandle());
    EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // Closed by Esc, it gives the main window back its keyboard.
    ASSERT_TRUE(Diventa([box] { return QApplication::activeWindow() == box; }, true));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    ASSERT_TRUE(Attendi([box] { return !box->isVisible(); }));
    EXPECT_TRUE(Attendi([this] {
        QWidget* f = QApplication::focusWidget();
        return Principale().isEnabled() && QGuiApplication::focusWindow() == Principale().windowHandle() && f &&
               f->isVisible() && f->window() == &Principale();
    })) << "active window: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Box, BoxPosseduti,
    ::testing::Values(
        CasoBox{"ApriPeriodo", 0, "Storico", "Apri Periodo",
                [](QWidget* w) { return dynamic_cast<FinestraApriStorico*>(w) != nullptr; }},
        CasoBox{"ApriCommessa", 1, "Storico", "Apri Commessa",
                [](QWidget* w) { return dynamic_cast<FinestraApriCommessa*>(w) != nullptr; }},
        CasoBox{"OpzioniGrafico", 0, "Trend", "Opzioni",
                [](QWidget* w) { return dynamic_cast<FinestraOpzTrend*>(w) != nullptr; }}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace finestra_principale_test
