// Every window of the station handled with the mouse, as a new user tries it
// on the sample plant, on a real X display: the service user logs in, presses
// each toolbar button and, on each page and box it shows, clicks every
// enabled, visible button, check box, option, tab and list, through the
// window system (the top-level window's own mouse input, so that every event
// filter on the way applies). A click arrives when the control says so: a
// button's, check box's or option's clicked, a tab's tabBarClicked, a list's
// clicked on its first row, a drop-down list's list shown. A box that a click
// opens (a real window, not a message box: those are answered from the
// script) is closed again. Each page and each box holds the keyboard on one
// of its own controls when it opens.
//
// Left out, and why:
//   - menus and the menu bar's entries: no control of those kinds; the
//     administration editor and the about box are opened from them by
//     triggering their entries, to walk and to check;
//   - the users page's buttons until every other page is done (its
//     "Logout" would lower the level the other pages are walked at);
//   - an empty list: no row to click.
// The walk runs on the sample copy in the test's folder; an outside program
// is not started, a program end not done. A second test types into the
// history's period box as it opens.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "admin/frm_amministrazione.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "history/finestre/finestra_apri_storico.h"
#include "platform/processi.h"
#include "platform/stringhe.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "shell/mdi_form.h"

namespace {

// A widget as a finding names it: its class, its name, its text.
QString Nome(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    QString testo;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = b->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w)) testo = c->currentText();
    else if (!w->windowTitle().isEmpty()) testo = w->windowTitle();
    testo.remove(u'&');
    QString nome = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) nome += ' ' + w->objectName();
    if (!testo.isEmpty()) nome += " \"" + testo + '"';
    return nome;
}

// The boxes a message box of the station answers "Yes" to, so that the walk
// goes on: leaving a recipe open in the editor.
class Risposte : public DialoghiScriptati {
public:
    int Messaggio(const QString& testo, int stile, const QString& titolo) override {
        const int r = DialoghiScriptati::Messaggio(testo, stile, titolo);
        return testo == Stringa(651) ? Msg::Si : r;
    }
};

// A control the walk clicks: a widget, and for a tab bar the tab.
struct Bersaglio {
    QPointer<QWidget> w;
    int scheda = -1;
};

// Qt's own parts of a control (a tab bar's scroll arrows, a drop-down list's
// list, a table's headers, a scroll area's corner) are not the station's controls.
bool ParteDiQt(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w)) return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p)) return true;
        if (p->inherits("QComboBoxPrivateContainer") || p->isWindow()) break;
    }
    return !qobject_cast<const QTabBar*>(w) && w->objectName().startsWith(QLatin1String("qt_"));
}

class FinestreStazione : public BancoStazione {
protected:
    // The station on the sample, the service user logged in.
    void Prepara(const LinguaEFinestra& c) {
        AvviaDaService(c);
        if (HasFatalFailure()) return;
        auto d = std::make_unique<Risposte>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        // A click may ask for the program's end or start an outside program:
        // neither is done.
        ImpostaTerminaProgramma([](int) {});
        ImpostaAvvioProgrammi([](const QString&, const QStringList&) {});
        Principale().activateWindow();
        ASSERT_TRUE(Attendi([this] { return QGuiApplication::focusWindow() == Principale().windowHandle(); }))
            << "the main window never became the active window";
        ASSERT_TRUE(Diventa([] { return static_cast<int>(LivelloUtente()); }, 50));
    }

    // The windows shown in front of the main window.
    static std::set<QWidget*> Finestre() {
        std::set<QWidget*> f;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Desktop)
                f.insert(w);
        return f;
    }

    // Where the click lands on the control, in its own coordinates.
    static QPoint Punto(const Bersaglio& b) {
        QWidget* w = b.w;
        if (auto* t = qobject_cast<QTabBar*>(w)) return t->tabRect(b.scheda).center();
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QRect r = v->visualRect(v->model()->index(0, 0, v->rootIndex()));
            return v->viewport()->mapTo(v, r.center());
        }
        QStyleOptionButton o;
        o.initFrom(w);
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            o.text = c->text();
            return w->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &o, w).center();
        }
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            o.text = r->text();
            return w->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &o, w).center();
        }
        if (auto* t = qobject_cast<QToolButton*>(w); t && t->popupMode() == QToolButton::MenuButtonPopup)
            return QPoint((w->width() - w->style()->pixelMetric(QStyle::PM_MenuButtonIndicator)) / 2, w->height() / 2);
        return w->rect().center();
    }

    // The controls of a kind the walk clicks, shown and enabled in `radice`,
    // not yet clicked; the tabs last, so that a tab's page is walked before
    // the next tab is chosen.
    std::vector<Bersaglio> DaCliccare(QWidget* radice) {
        std::vector<Bersaglio> controlli, schede;
        QList<QWidget*> tutti = radice->findChildren<QWidget*>();
        tutti.prepend(radice);
        for (QWidget* w : tutti) {
            if (!w->isVisible() || !w->isEnabled() || ParteDiQt(w)) continue;
            if (auto* t = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i) && t->isTabEnabled(i) && !fatti_.count({w, i})) schede.push_back({w, i});
                continue;
            }
            if (fatti_.count({w, -1})) continue;
            auto* v = qobject_cast<QAbstractItemView*>(w);
            auto* c = qobject_cast<QComboBox*>(w);
            if ((v && v->model() && v->model()->rowCount(v->rootIndex()) > 0) || (c && c->count() > 0) ||
                qobject_cast<QAbstractButton*>(w))
                controlli.push_back({w});
        }
        controlli.insert(controlli.end(), schede.begin(), schede.end());
        return controlli;
    }

    // Clicks the control through its top-level window, as the window system
    // hands a click on; a control that does not say the click arrived is
    // deaf. Any box it opened is checked and closed.
    void Clicca(const Bersaglio& b, const QString& dove, bool pagine = true) {
        QWidget* w = b.w;
        fatti_.insert({w, b.scheda});
        const QString nome = dove + ": " + Nome(w) +
                             (b.scheda >= 0 ? " tab \"" + qobject_cast<QTabBar*>(w)->tabText(b.scheda) + '"' : QString());
        // A control of a scrolled sheet is scrolled into sight first.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(w);
        const QPoint punto = Punto(b);
        QWidget* finestra = w->window();
        const QPoint nellaFinestra = w->mapTo(finestra, punto);
        // Only what the user can reach: the point on the control, not under another.
        QWidget* sotto = finestra->childAt(nellaFinestra);
        if (!sotto || (sotto != w && !w->isAncestorOf(sotto))) {
            coperti_ << nome + " lies under " + Nome(sotto);
            return;
        }
        int arrivi = 0;
        std::vector<QMetaObject::Connection> c;
        const auto conta = [&arrivi] { ++arrivi; };
        if (auto* t = qobject_cast<QTabBar*>(w))
            c.push_back(QObject::connect(t, &QTabBar::tabBarClicked, [&arrivi, b](int i) { arrivi += i == b.scheda; }));
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            c.push_back(QObject::connect(v, &QAbstractItemView::clicked, conta));
        else if (auto* p = qobject_cast<QAbstractButton*>(w))
            c.push_back(QObject::connect(p, &QAbstractButton::clicked, conta));
        auto* lista = qobject_cast<QComboBox*>(w);
        const std::set<QWidget*> prima = Finestre(), primaPagine = Pagine();
        QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, Qt::NoModifier, nellaFinestra);
        const bool arrivato = lista ? Attendi([lista] { return lista->view()->isVisible(); }, 3000)
                                    : Attendi([&arrivi] { return arrivi > 0; }, 3000);
        for (const auto& k : c) QObject::disconnect(k);
        if (!arrivato) sordi_ << nome;
        if (lista) lista->hidePopup();
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        ChiudiNuove(prima, nome);
        // A window shown over the page (the exchange window over the
        // settings): walked in its turn, then closed.
        if (!pagine) return;
        for (QWidget* p : Pagine()) {
            if (primaPagine.count(p)) continue;
            auto* s = static_cast<QMdiSubWindow*>(p);
            Tastiera(s, "the window " + s->windowTitle() + " opened by " + nome);
            Cammina(s, s->windowTitle(), {});
            s->close();
            if (!Attendi([s] { return !s->isVisible(); }, 3000)) aperte_ << s->windowTitle() + " opened by " + nome;
        }
    }

    // The sub-windows shown in the main window.
    std::set<QWidget*> Pagine() {
        std::set<QWidget*> p;
        for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList())
            if (s->isVisible()) p.insert(s);
        return p;
    }

    // Every window shown since `prima`: it holds the keyboard on one of its
    // own controls; then it is closed as the user closes it.
    void ChiudiNuove(const std::set<QWidget*>& prima, const QString& da) {
        Turni();
        for (QWidget* f : Finestre()) {
            if (prima.count(f) || f == &Principale()) continue;
            Tastiera(f, "the box " + Nome(f) + " opened by " + da);
            f->close();
            if (!Attendi([f] { return !f->isVisible(); }, 3000)) {
                QTest::keyClick(f, Qt::Key_Escape);
                if (!Attendi([f] { return !f->isVisible(); }, 3000)) aperte_ << Nome(f) + " opened by " + da;
            }
        }
        Turni();
    }

    // A few turns of the event loop, for what a click posts (a box shown on
    // the next turn, a merged redraw) to run; no time passes waiting, so the
    // walk's some hundred clicks cost no fixed time each.
    static void Turni() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Waits for the keyboard on one of the window's controls.
    void Tastiera(QWidget* finestra, const QString& cosa) {
        if (!Attendi([finestra] { return finestra->isAncestorOf(QApplication::focusWidget()); }, 3000))
            senzaTastiera_ << cosa + ": the keyboard is in " + Nome(QApplication::focusWidget());
    }

    // Clicks every control of a window, as long as one is left; the window
    // shown again by `riapri` when a click hid it.
    void Cammina(QWidget* radice, const QString& dove, const std::function<void()>& riapri) {
        for (int volte = 0; volte < 500; ++volte) {
            if (!radice->isVisible()) {
                if (!riapri) return;
                riapri();
                if (!Attendi([radice] { return radice->isVisible(); }, 3000)) return;
            }
            const std::vector<Bersaglio> d = DaCliccare(radice);
            if (d.empty()) return;
            Clicca(d.front(), dove);
        }
        ADD_FAILURE() << dove.toStdString() << ": the walk did not end";
    }

    // The recipe editor opens with no recipe and its controls off: a new
    // recipe of the first plant with a programmer (its menu offers the
    // plant's checks besides its recipes), from the plant's menu.
    static void NuovaRicetta(QMdiSubWindow* pagina) {
        auto* vista = qobject_cast<FinestraProgrammatore*>(pagina->widget());
        auto* barra = vista ? vista->findChild<QMenuBar*>() : nullptr;
        if (!barra) return;
        for (QAction* impianto : barra->actions()) {
            if (!impianto->menu() || !impianto->isVisible() || impianto->menu()->actions().size() < 2) continue;
            emit impianto->menu()->aboutToShow();
            QAction* ricetta = impianto->menu()->actions().value(0);
            QAction* nuova = ricetta && ricetta->menu() ? ricetta->menu()->actions().value(0) : nullptr;
            if (nuova && nuova->isVisible() && nuova->isEnabled()) {
                nuova->trigger();
                Gira();
                return;
            }
        }
    }

    QStringList sordi_, coperti_, senzaTastiera_, aperte_;
    std::set<std::pair<QWidget*, int>> fatti_;
};

class FinestreStazioneInLingua : public FinestreStazione, public ::testing::WithParamInterface<LinguaEFinestra> {};

TEST_P(FinestreStazioneInLingua, EveryControlAnswersAClickAndEveryWindowOpensWithTheKeyboardInIt) {
    Prepara(GetParam());
    if (HasFatalFailure()) return;
    auto* barra = Principale().findChild<QToolBar*>();
    ASSERT_NE(barra, nullptr);
    QMdiArea* area = Principale().AreaPagine();

    // A toolbar button and the page or box it shows, then the page walked.
    const auto premi = [&](QToolButton* b) {
        QMdiSubWindow* attiva = area->activeSubWindow();
        const bool eraVisibile = attiva && attiva->isVisible();
        Clicca({b}, "toolbar", false);
        QMdiSubWindow* pagina = area->activeSubWindow();
        if (!pagina || !pagina->isVisible() || (pagina == attiva && eraVisibile)) return;
        const QString nome = pagina->windowTitle();
        Tastiera(pagina, "the page " + nome);
        NuovaRicetta(pagina);
        Cammina(pagina, nome, [this, b] { QTest::mouseClick(b, Qt::LeftButton); });
    };

    std::vector<QToolButton*> pulsanti;
    for (QAction* a : barra->actions())
        if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)); b && a->isVisible()) pulsanti.push_back(b);
    QToolButton* pulsanteUtenti = nullptr;
    for (QToolButton* b : pulsanti) {
        if (!b->isEnabled()) continue;
        if (b->text() == (GetParam().lingua == Lingua::Italiano ? "Utenti" : "Users")) {
            pulsanteUtenti = b;
            continue;
        }
        premi(b);
    }

    // The administration editor and the about box, from their menu entries.
    const auto voce = [this](const QString& testo, const QString& dove) {
        QAction* a = VoceDelMenu(testo);
        if (!a || !a->isEnabled()) return;
        const std::set<QWidget*> prima = Finestre();
        a->trigger();
        Gira();
        if (QMdiSubWindow* p = Principale().AreaPagine()->activeSubWindow(); p && p->isVisible() &&
                                                                         p->windowTitle() == dove) {
            Tastiera(p, "the page " + dove);
            Cammina(p, dove, {});
        }
        ChiudiNuove(prima, testo);
    };
    voce(mdiForm().MenuAmministrazione.Caption, frmAmministrazione().Caption());
    voce(mdiForm().MenuAbout.Caption, QString());

    // The users page last.
    if (pulsanteUtenti) premi(pulsanteUtenti);

    EXPECT_TRUE(sordi_.isEmpty()) << sordi_.size() << " controls deaf to a click:\n"
                                  << sordi_.join('\n').toStdString();
    EXPECT_TRUE(senzaTastiera_.isEmpty()) << senzaTastiera_.size() << " windows without the keyboard:\n"
                                          << senzaTastiera_.join('\n').toStdString();
    EXPECT_TRUE(aperte_.isEmpty()) << "boxes that would not close:\n" << aperte_.join('\n').toStdString();
    EXPECT_TRUE(coperti_.isEmpty()) << coperti_.size() << " controls out of reach:\n"
                                    << coperti_.join('\n').toStdString();
}

// The period box opens with the keyboard in the start day's box: the digits
// typed at once, through the window system, are the start day.
TEST_F(FinestreStazione, ThePeriodBoxTakesTheStartDayTypedAtOnce) {
    Prepara({Lingua::Italiano, QSize(1024, 768)});
    if (HasFatalFailure()) return;
    Premi("Storico");
    QToolButton* apri = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QToolButton* b : Principale().findChildren<QToolButton*>())
            if (b->text() == "Apri Periodo" && b->isVisible() && b->isEnabled()) apri = b;
        return apri != nullptr;
    }));
    QTest::mouseClick(apri, Qt::LeftButton);
    FinestraApriStorico* box = nullptr;
    ASSERT_TRUE(Attendi([&box] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<FinestraApriStorico*>(w); b && b->isVisible()) box = b;
        return box && QGuiApplication::focusWindow() == box->windowHandle();
    })) << "the period box never became the active window";
    QLineEdit* giorno = box->Casella(0, 0);
    ASSERT_TRUE(giorno->isEnabled());
    for (const Qt::Key k : {Qt::Key_1, Qt::Key_5}) QTest::keyClick(box->windowHandle(), k);
    EXPECT_TRUE(Diventa([giorno] { return giorno->text(); }, QString("15")))
        << "the keyboard is in " << Nome(QApplication::focusWidget()).toStdString();
    box->close();
}

INSTANTIATE_TEST_SUITE_P(Lingue, FinestreStazioneInLingua,
                         OgniLinguaEFinestra(),
                         NomiCasi());

}  // namespace
