// Every window of the station handled with the mouse, as a new user tries it
// on the sample plant, on a real X display, with classic and with two-step
// orders: the service user logs in, presses each toolbar button and, on each
// page and box it shows, clicks every enabled, visible button, check box,
// option, tab, list, drop-down list and text box, through the window system
// (the top-level window's own mouse input, so that every event filter on the
// way applies). A click arrives when the control says so: a button's, check
// box's or option's clicked, a tab's tabBarClicked, a list's clicked on its
// first row, a drop-down list's list shown; then an entry of that list, other
// than the one shown, is pressed and released in the list's own window and
// must be the one the drop-down list shows, and the entry shown before is
// chosen back the same way. A text box clicked in its middle must hold the
// keyboard, with the caret where the click fell (put elsewhere first); a
// grid's editable cell double-clicked must open its editor. A box or window
// that a click opens (a real window, not a message box: those are answered
// from the script) is walked in its turn; where one of its own controls
// closes or hides it, the same click opens it again for the controls left.
// A click that should open a page or box and opened none is named: each
// toolbar button but Start, Stop and Wait, the charts' options, the
// history's period and order, the serial lines' call list. Each page and
// each box holds the keyboard on one of its own controls when it opens.
//
// Labels, frames and lists with a mouse handler of their own get its gesture
// (a click, a press or a double-click, with the button and keys the handler
// acts on), on whatever tab they lie, and the handler must be seen to run:
// the label's or list's double-click handler called (the alarm page's texts
// and sounds, the command sequences, on their first row), the colour
// chooser asked for, the picture back in its place, a header underlined, a
// track emphasised while its legend is pressed, the mail link opened, the
// about box shown, the network addressee written back or asked for; each
// list given a double-click must have been reached with a row.
//
// Left out, and why:
//   - whether a click asks the question or opens the file dialog it should
//     (answered from the script, not a window);
//   - menus and the menu bar's entries: no control of those kinds; the
//     administration editor and the about box are opened from them by
//     triggering their entries, to walk and to check;
//   - the users page's buttons until every other page is done (its
//     "Logout" would lower the level the other pages are walked at);
//   - an empty list or drop-down list: no row to click, no entry to choose;
//     a list's rows other than the first;
//   - what is typed into a text box (the caret's place only: the keys each
//     box takes are its window's tests) and read-only text (the period box's
//     note, which takes no focus); a grid whose cells are edited by another
//     gesture than a double-click (no grid of the station takes an edit);
//   - the settings page's port box's double-click, the synoptic journal's
//     Shift+press, the drag of the recipe editor's instrument frames and its
//     start options' graph gesture: gestures of a text box or of the journal,
//     or drags, each tested with its window.
// The walk runs on the sample copy in the test's folder, given a command
// sequence for the sequence editor to show a row of; an outside program
// is not started, a program end not done. A second test types into the
// history's period box as it opens.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "admin/frm_amministrazione.h"
#include "avvio/finestre/banco_stazione.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "history/finestre/finestra_apri_storico.h"
#include "history/storico.h"
#include "platform/finestre/vista.h"
#include "platform/processi.h"
#include "platform/stringhe.h"
#include "recipes/finestre/finestra_programmatore.h"
#include "recipes/frm_programmer.h"
#include "settings/strumenti.h"
#include "shell/frm_about.h"
#include "shell/mdi_form.h"
#include "trend/trend.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace finestre_stazione_test {
namespace {
namespace {

// A widget as a finding names it: its class, its name, its text.
QString NomeDi(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    QString testo;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = b->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w)) testo = c->currentText();
    else if (auto* e = qobject_cast<const QLineEdit*>(w)) testo = e->text();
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

// A control the walk clicks: a widget, and for a tab bar the tab; for a
// grid, CELLA: its first editable cell, to edit.
constexpr int CELLA = -2;
struct Bersaglio {
    QPointer<QWidget> w;
    int scheda = -1;
};

// A text box the user types into: a line edit (a spin box's or date box's
// editor among them) or a text editor, neither read-only.
bool CasellaDiTesto(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

// The first cell of a grid or list, among its first rows, that a
// double-click opens for editing; none where the view takes no edit by a
// double-click.
QModelIndex CellaModificabile(const QAbstractItemView* v) {
    if (!v->model() || !(v->editTriggers() & QAbstractItemView::DoubleClicked)) return {};
    const QAbstractItemModel* m = v->model();
    for (int r = 0; r < std::min(m->rowCount(v->rootIndex()), 50); ++r)
        for (int c = 0; c < m->columnCount(v->rootIndex()); ++c) {
            const QModelIndex i = m->index(r, c, v->rootIndex());
            if ((m->flags(i) & Qt::ItemIsEditable) && (m->flags(i) & Qt::ItemIsEnabled)) return i;
        }
    return {};
}

// Where the caret of a text box stands.
int Cursore(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->cursorPosition();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->textCursor().position();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->textCursor().position();
    return -1;
}

// Qt's own parts of a control (a tab bar's scroll arrows, a drop-down list's
// list, a table's headers, a scroll area's corner) are not the station's controls.
bool ParteDiQt(const QWidget* w) {
    if (qobject_cast<const QHeaderView*>(w)) return true;
    // A spin box's or date box's editor is where the user types.
    if (qobject_cast<const QLineEdit*>(w) && qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p)) return true;
        if (p->inherits("QComboBoxPrivateContainer") || p->isWindow()) break;
    }
    return !qobject_cast<const QTabBar*>(w) && w->objectName().startsWith(QLatin1String("qt_"));
}

// A case of the walk: the desktop's language and size, and the plant's
// order mode (1: two-step orders, with their own page and open-order box).
struct CasoCammino {
    LinguaEFinestra schermo;
    int tipoCommessa;
};
std::ostream& operator<<(std::ostream& os, const CasoCammino& c) {
    return os << c.schermo << (c.tipoCommessa == 1 ? "_commesse_in_due_fasi" : "_commesse_classiche");
}

// Stands in for the desktop's mail program: the addresses it was asked to open.
class Posta : public QObject {
    Q_OBJECT
public:
    QList<QUrl> aperti;
public slots:
    void Apri(const QUrl& indirizzo) { aperti << indirizzo; }
};

// The gesture a label or frame with a mouse handler of its own is given, and
// how the walk sees that the handler ran.
struct Gesto {
    enum Tipo { Clic, DoppioClic, Pressione } tipo = Clic;
    Qt::MouseButton pulsante = Qt::LeftButton;
    Qt::KeyboardModifiers tasti = Qt::NoModifier;
    std::function<void()> prima;     // the state the handler acts on, set before the gesture
    std::function<bool()> corso;     // the handler of the click, double-click or press ran
    std::function<bool()> rilascio;  // for a press: the handler of the release ran
    std::function<void()> dopo;      // what the walk set up, undone
    std::function<QPoint()> punto;   // where on the widget, when not anywhere on it
};

QString DescriviGesto(const Gesto& g) {
    QString d = g.tipo == Gesto::Clic ? "click" : g.tipo == Gesto::DoppioClic ? "double-click" : "press";
    if (g.pulsante == Qt::RightButton) d = "right " + d;
    if (g.tasti & Qt::ShiftModifier) d = "Shift+" + d;
    if (g.tasti & Qt::ControlModifier) d = "Ctrl+" + d;
    return d;
}

class FinestreStazione : public BancoStazione {
protected:
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        BancoStazione::TearDown();
    }

    // The station on the sample in the case's order mode, the service user logged in.
    void Prepara(const CasoCammino& c) {
        AvviaDaService(c.schermo, [this, &c] {
            ASSERT_EQ(ScriviChiaveFile("Pages", "TipoCommessa", QString::number(c.tipoCommessa),
                                       cartella_.percorso("Supervisore.INI")),
                      1);
            // A command sequence, so that the sequence editor has a row to double-click.
            cartella_.scrivi("1V.seq", "#SLEEP:500\r\n");
        });
        if (HasFatalFailure()) return;
        auto d = std::make_unique<Risposte>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        // A click may ask for the program's end, start an outside program or
        // open a mail message: none is done.
        ImpostaTerminaProgramma([](int) {});
        ImpostaAvvioProgrammi([](const QString&, const QStringList&) {});
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &posta_, "Apri");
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
            const QModelIndex i = b.scheda == CELLA ? CellaModificabile(v) : v->model()->index(0, 0, v->rootIndex());
            if (b.scheda == CELLA) v->scrollTo(i);
            return v->viewport()->mapTo(v, v->visualRect(i).intersected(v->viewport()->rect()).center());
        }
        // A text editor: the middle of its page.
        if (auto* a = qobject_cast<QAbstractScrollArea*>(w); a && CasellaDiTesto(w))
            return a->viewport()->mapTo(w, a->viewport()->rect().center());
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
            auto* v = qobject_cast<QAbstractItemView*>(w);
            if (v && !fatti_.count({w, CELLA}) && CellaModificabile(v).isValid()) controlli.push_back({w, CELLA});
            if (fatti_.count({w, -1})) continue;
            auto* c = qobject_cast<QComboBox*>(w);
            if ((v && v->model() && v->model()->rowCount(v->rootIndex()) > 0) || (c && c->count() > 0) ||
                qobject_cast<QAbstractButton*>(w) || CasellaDiTesto(w))
                controlli.push_back({w});
        }
        controlli.insert(controlli.end(), schede.begin(), schede.end());
        return controlli;
    }

    // Clicks the control through its top-level window, as the window system
    // hands a click on; a control that does not say the click arrived is
    // deaf. A drop-down list's entry is then chosen in its list, a text box
    // is seen to take the caret where clicked, a grid's cell to open for
    // editing. Any box or window it opened is walked, then closed.
    void Clicca(const Bersaglio& b, const QString& dove, bool pagine = true) {
        QWidget* w = b.w;
        fatti_.insert({w, b.scheda});
        const QString nome = dove + ": " + NomeDi(w) +
                             (b.scheda >= 0 ? " tab \"" + qobject_cast<QTabBar*>(w)->tabText(b.scheda) + '"' : QString()) +
                             (b.scheda == CELLA ? QStringLiteral(" cell") : QString());
        // A control of a scrolled sheet is scrolled into sight first.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(w);
        const bool testo = CasellaDiTesto(w);
        // The caret away from where the click puts it, so that the click is seen to move it.
        int atteso = -1;
        if (testo) atteso = PreparaCursore(w);
        const QPoint punto = Punto(b);
        QWidget* finestra = w->window();
        const QPoint nellaFinestra = w->mapTo(finestra, punto);
        // Only what the user can reach: the point on the control, not under another.
        QWidget* sotto = finestra->childAt(nellaFinestra);
        if (!sotto || (sotto != w && !w->isAncestorOf(sotto))) {
            coperti_ << nome + " lies under " + NomeDi(sotto);
            return;
        }
        int arrivi = 0;
        std::vector<QMetaObject::Connection> c;
        const auto conta = [&arrivi] { ++arrivi; };
        if (auto* t = qobject_cast<QTabBar*>(w))
            c.push_back(QObject::connect(t, &QTabBar::tabBarClicked, [&arrivi, b](int i) { arrivi += i == b.scheda; }));
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && b.scheda != CELLA)
            c.push_back(QObject::connect(v, &QAbstractItemView::clicked, conta));
        else if (auto* p = qobject_cast<QAbstractButton*>(w))
            c.push_back(QObject::connect(p, &QAbstractButton::clicked, conta));
        // Every place the caret takes (a box may go on to select its whole
        // text once the click has placed the caret).
        std::vector<int> posti;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && testo)
            c.push_back(QObject::connect(e, &QLineEdit::cursorPositionChanged,
                                         [&posti](int, int nuovo) { posti.push_back(nuovo); }));
        else if (auto* t = qobject_cast<QTextEdit*>(w); t && testo)
            c.push_back(QObject::connect(t, &QTextEdit::cursorPositionChanged, [&posti, t] { posti.push_back(Cursore(t)); }));
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && testo)
            c.push_back(
                QObject::connect(t, &QPlainTextEdit::cursorPositionChanged, [&posti, t] { posti.push_back(Cursore(t)); }));
        const QPointer<QComboBox> lista = qobject_cast<QComboBox*>(w);
        auto* griglia = b.scheda == CELLA ? qobject_cast<QAbstractItemView*>(w) : nullptr;
        // The same click again opens once more what it opened.
        const std::function<void()> ancora = [finestra = QPointer<QWidget>(finestra), nellaFinestra, griglia] {
            if (!finestra) return;
            if (griglia) QTest::mouseDClick(finestra->windowHandle(), Qt::LeftButton, Qt::NoModifier, nellaFinestra);
            else QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, Qt::NoModifier, nellaFinestra);
        };
        const std::set<QWidget*> prima = Finestre(), primaPagine = Pagine();
        ancora();
        bool arrivato = false;
        if (lista) {
            arrivato = Attendi([lista] { return lista->view()->isVisible(); }, 3000);
        } else if (griglia) {
            // The cell's editor, a widget on the grid's page, holds the keyboard.
            arrivato = Attendi(
                [griglia] {
                    QWidget* f = QApplication::focusWidget();
                    return f && f != griglia->viewport() && griglia->viewport()->isAncestorOf(f);
                },
                3000);
        } else if (testo) {
            arrivato = Attendi(
                [w, atteso, &posti] {
                    return w->hasFocus() &&
                           (Cursore(w) == atteso || std::find(posti.begin(), posti.end(), atteso) != posti.end());
                },
                3000);
        } else {
            arrivato = Attendi([&arrivi] { return arrivi > 0; }, 3000);
        }
        for (const auto& k : c) QObject::disconnect(k);
        if (!arrivato && griglia) {
            senzaCursore_ << nome + ": no cell editor opened";
        } else if (!arrivato && testo) {
            QStringList presi;
            for (const int p : posti) presi << QString::number(p);
            senzaCursore_ << nome +
                                 QStringLiteral(": clicked at position %1, the caret at %2 (on the way: %3), the keyboard in ")
                                     .arg(atteso)
                                     .arg(Cursore(w))
                                     .arg(presi.isEmpty() ? QStringLiteral("none") : presi.join(' ')) +
                                 NomeDi(QApplication::focusWidget());
        } else if (!arrivato) {
            sordi_ << nome;
        }
        // An entry of the drop-down list, other than the one shown, chosen in its list.
        const int mostrata = lista ? lista->currentIndex() : -1;
        if (lista && arrivato) Scegli(lista, AltraVoce(lista), ancora, nome);
        if (lista) lista->hidePopup();
        if (griglia) QTest::keyClick(finestra->windowHandle(), Qt::Key_Escape);
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        Turni();
        const auto nuove = [](const std::set<QWidget*>& prima, const std::set<QWidget*>& dopo) {
            return std::any_of(dopo.begin(), dopo.end(), [&prima](QWidget* f) { return !prima.count(f); });
        };
        const bool apre = nuove(prima, Finestre()) || nuove(primaPagine, Pagine());
        if (!apre) NonApre(w, nome);
        ChiudiNuove(prima, nome, ancora);
        // The entry shown before chosen back, as the user would.
        if (lista && mostrata >= 0 && lista->currentIndex() != mostrata && lista->isVisible() && lista->isEnabled()) {
            const std::set<QWidget*> primaDelRitorno = Finestre();
            Scegli(lista, mostrata, ancora, nome);
            ChiudiNuove(primaDelRitorno, nome, ancora);
        }
        // A window shown over the page (the exchange window over the
        // settings): walked in its turn, then closed.
        if (!pagine) return;
        for (QWidget* p : Pagine()) {
            if (primaPagine.count(p)) continue;
            auto* s = static_cast<QMdiSubWindow*>(p);
            const QString titolo = s->windowTitle();
            Tastiera(s, "the window " + titolo + " opened by " + nome);
            Cammina(s, titolo, ancora);
            Gesti(s, titolo, ancora);
            s->close();
            if (!Attendi([s] { return !s->isVisible(); }, 3000)) aperte_ << titolo + " opened by " + nome;
        }
    }

    // Puts the caret of a text box away from the position a click on its
    // middle gives, where there is another; that position.
    static int PreparaCursore(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QPoint punto = e->rect().center();
            e->setCursorPosition(0);
            if (const int atteso = e->cursorPositionAt(punto); atteso != 0) return atteso;
            e->setCursorPosition(static_cast<int>(e->text().size()));
            return e->cursorPositionAt(punto);
        }
        const auto prepara = [](auto* t) {
            const QPoint punto = t->viewport()->rect().center();
            QTextCursor c = t->textCursor();
            c.movePosition(QTextCursor::Start);
            t->setTextCursor(c);
            if (const int atteso = t->cursorForPosition(punto).position(); atteso != 0) return atteso;
            c.movePosition(QTextCursor::End);
            t->setTextCursor(c);
            return t->cursorForPosition(punto).position();
        };
        if (auto* t = qobject_cast<QTextEdit*>(w)) return prepara(t);
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return prepara(t);
        return -1;
    }

    // The entry after the one the drop-down list shows (the only one, in a
    // list of one), the first enabled one on.
    static int AltraVoce(const QComboBox* lista) {
        const QAbstractItemModel* m = lista->model();
        for (int passo = 1; passo <= lista->count(); ++passo) {
            const int i = (std::max(lista->currentIndex(), 0) + passo) % lista->count();
            if (m->flags(m->index(i, lista->modelColumn(), lista->rootModelIndex())) & Qt::ItemIsEnabled) return i;
        }
        return lista->currentIndex();
    }

    // Chooses the entry of the drop-down list with the mouse: its list
    // opened by `apri` where it is not open, the entry pressed and released
    // in it through the list's own window. The list closes and shows the
    // entry chosen, or that is a finding.
    void Scegli(QComboBox* lista, int voce, const std::function<void()>& apri, const QString& nome) {
        QAbstractItemView* v = lista->view();
        if (!v->isVisible()) {
            apri();
            if (!Attendi([v] { return v->isVisible(); }, 3000)) {
                nonScelte_ << nome + ": the list did not open again";
                return;
            }
        }
        const QModelIndex i = lista->model()->index(voce, lista->modelColumn(), lista->rootModelIndex());
        const QString testo = lista->itemText(voce);
        v->scrollTo(i);
        QWidget* elenco = v->window();
        // On the entry's shown part: an entry may reach past a narrow list.
        const auto riga = [v, i] { return v->visualRect(i).intersected(v->viewport()->rect()); };
        // The pointer comes along the entry from the list's edge, as the
        // hand moves it: a release where the click that opened the list
        // fell, before the pointer moved, chooses nothing.
        QTest::mouseMove(elenco->windowHandle(), v->viewport()->mapTo(elenco, QPoint(riga().left(), riga().center().y())));
        const QPoint punto = v->viewport()->mapTo(elenco, riga().center());
        QTest::mouseMove(elenco->windowHandle(), punto);
        int scelta = -1;
        const QMetaObject::Connection k =
            QObject::connect(lista, &QComboBox::activated, [&scelta](int indice) { scelta = indice; });
        QTest::mouseClick(elenco->windowHandle(), Qt::LeftButton, Qt::NoModifier, punto);
        const QPointer<QComboBox> l = lista;
        const bool scelto = Attendi(
            [&] { return !l || (scelta == voce && !v->isVisible() && l->currentIndex() == voce && l->currentText() == testo); },
            3000);
        QObject::disconnect(k);
        if (!l) return;
        if (!scelto)
            nonScelte_ << nome + QStringLiteral(": the entry \"%1\" clicked in its list, the list %2, \"%3\" shown")
                                     .arg(testo, v->isVisible() ? "still open" : "closed", l->currentText());
        if (v->isVisible()) l->hidePopup();
    }

    // A click that opened no box or window: a finding where the control is
    // one that opens one, as the user knows them: each command button of the
    // main toolbar but Start, Stop and Wait its page or box; the charts'
    // options, the history's period and order, the serial lines' call list.
    void NonApre(QWidget* w, const QString& nome) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b) return;
        QString testo = b->text();
        testo.remove(u'&');
        const NomiComandiDati& k = NomiComandi();
        auto* t = qobject_cast<QToolButton*>(b);
        const bool pagina = barra_ && b->parentWidget() == barra_ && t && t->defaultAction() &&
                            testo != k.ComandoStart && testo != k.ComandoStop && testo != k.ComandoAttesa;
        if (pagina || std::any_of(std::begin(APRONO), std::end(APRONO), [&testo](int id) { return Stringa(id) == testo; }))
            nonAperte_ << nome;
    }
    static constexpr int APRONO[] = {213, 3903, 3904, 2107};

    // The sub-windows shown in the main window.
    std::set<QWidget*> Pagine() {
        std::set<QWidget*> p;
        for (QMdiSubWindow* s : Principale().AreaPagine()->subWindowList())
            if (s->isVisible()) p.insert(s);
        return p;
    }

    // The active page, once there is one while a page shows: a page shown
    // while the main window waits to be active again (a box just closed, on
    // a loaded machine) becomes the active one only when the main window does.
    QMdiSubWindow* PaginaAttiva() {
        QMdiArea* area = Principale().AreaPagine();
        Attendi([this, area] { return area->activeSubWindow() || Pagine().empty(); }, 3000);
        return area->activeSubWindow();
    }

    // Every window shown since `prima`: it holds the keyboard on one of its
    // own controls; it is walked, opened again by `riapri` where one of its
    // controls closes it, then closed as the user closes it.
    void ChiudiNuove(const std::set<QWidget*>& prima, const QString& da, const std::function<void()>& riapri) {
        Turni();
        for (QWidget* nuova : Finestre()) {
            if (prima.count(nuova) || nuova == &Principale()) continue;
            QPointer<QWidget> f = nuova;
            const QString nome = "the box " + NomeDi(f) + " opened by " + da;
            Tastiera(f, nome);
            Cammina(f, nome, riapri);
            if (f) Gesti(f, nome, riapri);
            if (!f || !f->isVisible()) continue;
            f->close();
            if (!Attendi([f] { return !f || !f->isVisible(); }, 3000)) {
                QTest::keyClick(f, Qt::Key_Escape);
                if (!Attendi([f] { return !f || !f->isVisible(); }, 3000)) aperte_ << nome;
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
            senzaTastiera_ << cosa + ": the keyboard is in " + NomeDi(QApplication::focusWidget());
    }

    // Shows the window again with `riapri` when it is hidden; false when it
    // stays hidden (a finding where there is a way to open it again).
    bool Riapri(QWidget* radice, const QString& dove, const std::function<void()>& riapri) {
        if (radice->isVisible()) return true;
        if (!riapri) return false;
        riapri();
        if (Attendi([radice] { return radice->isVisible(); }, 3000)) return true;
        nonRiaperte_ << dove;
        return false;
    }

    // Clicks every control of a window, as long as one is left; the window
    // shown again by `riapri` when a click closed or hid it.
    void Cammina(QWidget* radice, const QString& dove, const std::function<void()>& riapri) {
        QPointer<QWidget> r = radice;
        for (int volte = 0; volte < 500 && r; ++volte) {
            if (!Riapri(r, dove, riapri)) return;
            const std::vector<Bersaglio> d = DaCliccare(r);
            if (d.empty()) return;
            // A list shown by a click (the command sequences, by their
            // button) gets its double-click while it shows.
            if (QWidget* w = d.front().w; qobject_cast<QListWidget*>(w) && !gestiti_.count(w) && Gesticola(w, dove))
                continue;
            Clicca(d.front(), dove);
        }
        if (r) ADD_FAILURE() << dove.toStdString() << ": the walk did not end";
    }

    // The gesture of a label or frame with a mouse handler of its own;
    // nothing for any other widget, or where the handler would find nothing
    // to act on.
    std::optional<Gesto> GestoDi(QWidget* w) {
        const QString n = w->objectName();
        const auto numero = [&n](const char* modello) {
            const QRegularExpressionMatch m = QRegularExpression(QLatin1String(modello)).match(n);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        // The colour chooser asked for, as the handler asks for a new colour.
        const auto coloreChiesto = [this] {
            auto conteggio = std::make_shared<qsizetype>(-1);
            return std::pair{std::function<void()>([this, conteggio] { *conteggio = Mostrati("Colore"); }),
                             std::function<bool()>([this, conteggio] { return Mostrati("Colore") > *conteggio; })};
        };
        Gesto g;
        // A double-click handed to a model's handler: the handler, counted where it is called.
        const auto contato = [&g](std::function<void()>& doppioClic) {
            auto volte = std::make_shared<int>(0);
            auto gestore = std::make_shared<std::function<void()>>();
            g.tipo = Gesto::DoppioClic;
            g.prima = [&doppioClic, volte, gestore] {
                *gestore = doppioClic;
                doppioClic = [volte, gestore] {
                    ++*volte;
                    if (*gestore) (*gestore)();
                };
            };
            g.corso = [volte] { return *volte > 0; };
            g.dopo = [&doppioClic, gestore] { doppioClic = *gestore; };
        };
        if (const QVariant v = w->property("DblClick"); v.isValid()) {
            // A label that hands its double-click to its model's handler.
            contato(v.value<Etichetta*>()->DblClick);
            return g;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            // A list the operator double-clicks, on its first row: the alarm
            // page's texts and sounds and the command sequences hand it to
            // their model list's handler; the network's computers ask for an
            // address (the first row) or make the computer the addressee.
            if (l->count() == 0) return std::nullopt;
            Elenco* e = nullptr;
            if (const int c = numero("^messaggi([34])$"); c >= 0) e = &frmAllarmi().Lst_Allarmi(c);
            else if (const int i = numero("^Lst_SetExtV(\\d)$"); i >= 0) e = &strumenti().Lst_SetExtV(i);
            else if (const int i = numero("^Lst_SetExtF(\\d)$"); i >= 0) e = &strumenti().Lst_SetExtF(i);
            if (e) {
                contato(e->DblClick);
            } else if (n == QLatin1String("Lst_NetSend")) {
                Strumenti& st = strumenti();
                auto chiesti = std::make_shared<qsizetype>();
                g.tipo = Gesto::DoppioClic;
                auto mostrato = std::make_shared<QString>();
                g.prima = [this, &st, chiesti, mostrato] {
                    *chiesti = Mostrati("InputBox");
                    *mostrato = st.Lab_NetSend.Caption();
                    st.Lab_NetSend.setCaption(QStringLiteral("?"));
                };
                g.dopo = [&st, mostrato] {
                    if (st.Lab_NetSend.Caption() == QLatin1String("?")) st.Lab_NetSend.setCaption(*mostrato);
                };
                g.corso = [this, &st, chiesti, primaRiga = l->item(0)->text()] {
                    return Mostrati("InputBox") > *chiesti || st.Lab_NetSend.Caption() == primaRiga;
                };
            } else {
                return std::nullopt;
            }
            const std::function<void()> prima = g.prima;
            g.prima = [l, prima] {
                l->scrollToTop();
                prima();
            };
            g.punto = [l] {
                return l->viewport()->mapTo(l, l->visualItemRect(l->item(0)).intersected(l->viewport()->rect()).center());
            };
            return g;
        }
        if (n.contains(QRegularExpression("^Frm_Sinottico(_P)?\\d+$"))) {
            // A unit's frame on the synoptic: its background colour chosen.
            g.tipo = Gesto::DoppioClic;
            std::tie(g.prima, g.corso) = coloreChiesto();
            return g;
        }
        if (n.contains(QRegularExpression("^Lab_Funzione(_P)?\\d+$"))) {
            // A unit's zone on the synoptic: Shift and the left button choose its background.
            g.tipo = Gesto::Pressione;
            g.tasti = Qt::ShiftModifier;
            std::tie(g.prima, g.corso) = coloreChiesto();
            return g;
        }
        if (n == QLatin1String("Img_Sinottico")) {
            // The plant picture: Ctrl and the right button put it back in its place.
            FormSinottico& si = formSinottico();
            g.tipo = Gesto::Pressione;
            g.pulsante = Qt::RightButton;
            g.tasti = Qt::ControlModifier;
            g.prima = [&si] {
                si.Img_Sinottico.Left = CASA_IMMAGINE.left + 300;
                si.Img_Sinottico.Top = CASA_IMMAGINE.top + 300;
                Turni();
            };
            g.corso = [&si] {
                return si.Img_Sinottico.Left == CASA_IMMAGINE.left && si.Img_Sinottico.Top == CASA_IMMAGINE.top;
            };
            return g;
        }
        if (const int i = numero("^Lab_Spez(\\d+)$"); i >= 5 && i < 19) {
            // An event column's header: a click, its event enabled, turns the
            // event's trace on the profile on or off (the header underlined).
            frmProgrammer& ed = FrmProgrammer();
            if (!ed.Chk_EnEV(i - 5).Enabled) return std::nullopt;
            auto sottolineata = std::make_shared<bool>();
            g.prima = [&ed, i, sottolineata] {
                ed.Chk_EnEV(i - 5).setValue(1);
                *sottolineata = ed.Lab_Spez(i).FontUnderline;
            };
            g.corso = [&ed, i, sottolineata] { return ed.Lab_Spez(i).FontUnderline != *sottolineata; };
            return g;
        }
        if (const int i = numero("^lblLeg(\\d+)$"); i >= 0) {
            // A chart's legend entry: its track emphasised while the left button is down.
            GraficoTrend* grafico = nullptr;
            for (QWidget* p = w; p && !grafico; p = p->parentWidget())
                if (auto* vista = dynamic_cast<VistaModello*>(p)) {
                    if (&vista->Modello() == &trend()) grafico = &trend().grfGrafico;
                    else if (&vista->Modello() == &storico()) grafico = &storico().grfGrafico;
                }
            if (!grafico || i >= grafico->VarNum()) return std::nullopt;
            g.tipo = Gesto::Pressione;
            g.corso = [grafico, i] { return grafico->VarIndex == i && grafico->VarHighlight() == 1; };
            g.rilascio = [grafico, i] { return grafico->VarIndex == i && grafico->VarHighlight() == 0; };
            return g;
        }
        if (n == QLatin1String("Lab_EMail")) {
            // The about box's address: a new mail message to it.
            g.prima = [this] { posta_.aperti.clear(); };
            g.corso = [this] {
                return !posta_.aperti.isEmpty() && posta_.aperti.front().scheme() == QLatin1String("mailto");
            };
            return g;
        }
        if (n == QLatin1String("Lab_NetSend")) {
            // The network message's addressee: the configured host written back.
            Strumenti& st = strumenti();
            g.tipo = Gesto::DoppioClic;
            g.prima = [&st] { st.Lab_NetSend.setCaption(QStringLiteral("?")); };
            g.corso = [&st] { return st.Lab_NetSend.Caption() == LeggiIni("NetSend", "Host", QString()); };
            return g;
        }
        if (n == QLatin1String("Pic_Logo")) {
            // The main window's logo: the about box.
            g.tipo = Gesto::DoppioClic;
            g.corso = [] { return frmAbout().Visible(); };
            return g;
        }
        return std::nullopt;
    }

    // How many boxes of a kind the station has asked the script for.
    qsizetype Mostrati(const QString& tipo) const {
        return std::count_if(dialoghi_->mostrati.begin(), dialoghi_->mostrati.end(),
                             [&tipo](const DialoghiScriptati::Mostrato& m) { return m.tipo == tipo; });
    }

    // Brings forward, through their tab bars, the tabs that `w` lies on
    // inside `radice`, the outermost first.
    static void MostraSchede(QWidget* w, QWidget* radice) {
        std::vector<std::pair<QTabWidget*, int>> schede;
        for (QWidget* p = w; p && p != radice; p = p->parentWidget()) {
            QWidget* pila = p->parentWidget();
            auto* t = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
            if (t && t->indexOf(p) >= 0) schede.insert(schede.begin(), {t, t->indexOf(p)});
        }
        for (const auto& [t, i] : schede) {
            if (t->currentIndex() == i || !t->isVisible() || !t->isTabEnabled(i)) continue;
            QTabBar* barra = t->tabBar();
            QTest::mouseClick(barra->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              barra->mapTo(barra->window(), barra->tabRect(i).center()));
            Attendi([t, i] { return t->currentIndex() == i; }, 3000);
        }
    }

    // A point of the widget that the user reaches (no other control over
    // it), in its window's coordinates; nothing when it is covered whole.
    static std::optional<QPoint> PuntoLibero(QWidget* w) {
        QWidget* finestra = w->window();
        // From the middle outwards: on the widget itself, not on a control inside it.
        std::vector<QPoint> punti;
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 16; ++x) punti.emplace_back(w->width() * x / 16, w->height() * y / 16);
        const QPoint centro = w->rect().center();
        std::stable_sort(punti.begin(), punti.end(), [&centro](const QPoint& a, const QPoint& b) {
            return (a - centro).manhattanLength() < (b - centro).manhattanLength();
        });
        for (const QPoint& p : punti)
            if (finestra->childAt(w->mapTo(finestra, p)) == w) return w->mapTo(finestra, p);
        return std::nullopt;
    }

    // The point of the widget in its window's coordinates, where the user
    // reaches it there (not under another control).
    static std::optional<QPoint> PuntoSu(QWidget* w, const QPoint& punto) {
        QWidget* finestra = w->window();
        const QPoint p = w->mapTo(finestra, punto);
        QWidget* sotto = finestra->childAt(p);
        if (sotto && (sotto == w || w->isAncestorOf(sotto))) return p;
        return std::nullopt;
    }

    // Gives each label, frame and list of `radice` with a mouse handler of its own
    // its gesture, once, through its top-level window; a handler that does
    // not run is a finding. What the gesture opens is walked and closed.
    void Gesti(QWidget* radice, const QString& dove, const std::function<void()>& riapri) {
        QPointer<QWidget> r = radice;
        std::vector<QPointer<QWidget>> candidati;
        for (QWidget* w : radice->findChildren<QWidget*>())
            if (!gestiti_.count(w)) candidati.emplace_back(w);
        for (const QPointer<QWidget>& w : candidati) {
            if (!r || !w || gestiti_.count(w)) continue;
            if (!Riapri(r, dove, riapri)) return;
            MostraSchede(w, r);
            if (w->isVisible() && w->isEnabled()) Gesticola(w, dove);
        }
    }

    // Gives the widget, shown, its gesture, where it has one; false where it has none.
    bool Gesticola(QWidget* w, const QString& dove) {
        std::optional<Gesto> g = GestoDi(w);
        if (!g) return false;
        gestiti_.insert(w);
        nomiGestiti_.insert(w->objectName());
        const QString nome = dove + ": " + NomeDi(w) + " (" + DescriviGesto(*g) + ")";
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* s = qobject_cast<QScrollArea*>(p)) s->ensureWidgetVisible(w);
        if (g->prima) g->prima();
        const std::optional<QPoint> punto = g->punto ? PuntoSu(w, g->punto()) : PuntoLibero(w);
        if (!punto) {
            coperti_ << nome + " is covered whole";
            if (g->dopo) g->dopo();
            return true;
        }
        QWindow* finestra = w->window()->windowHandle();
        const std::function<void()> ancora = [finestra = QPointer<QWindow>(finestra), g = *g, p = *punto] {
            if (!finestra) return;
            if (g.tipo == Gesto::DoppioClic) QTest::mouseDClick(finestra, g.pulsante, g.tasti, p);
            else QTest::mouseClick(finestra, g.pulsante, g.tasti, p);
        };
        const std::set<QWidget*> prima = Finestre();
        if (g->tipo == Gesto::Pressione) {
            QTest::mousePress(finestra, g->pulsante, g->tasti, *punto);
            if (!Attendi(g->corso, 3000)) sordi_ << nome;
            QTest::mouseRelease(finestra, g->pulsante, g->tasti, *punto);
            if (g->rilascio && !Attendi(g->rilascio, 3000)) sordi_ << nome + ": the release";
        } else {
            ancora();
            if (!Attendi(g->corso, 3000)) sordi_ << nome;
        }
        if (g->dopo) g->dopo();
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        ChiudiNuove(prima, nome, ancora);
        return true;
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

    Posta posta_;
    QToolBar* barra_ = nullptr;
    QStringList sordi_, coperti_, senzaTastiera_, aperte_, nonRiaperte_, nonScelte_, senzaCursore_, nonAperte_;
    std::set<QString> nomiGestiti_;
    std::set<std::pair<QWidget*, int>> fatti_;
    std::set<QWidget*> gestiti_;
};

class FinestreStazioneInLingua : public FinestreStazione, public ::testing::WithParamInterface<CasoCammino> {};

TEST_P(FinestreStazioneInLingua, EveryControlAnswersAClickAndEveryWindowOpensWithTheKeyboardInIt) {
    Prepara(GetParam());
    if (HasFatalFailure()) return;
    auto* barra = Principale().findChild<QToolBar*>();
    ASSERT_NE(barra, nullptr);
    barra_ = barra;
    // The toolbar buttons whose click showed no page to walk, and why.
    QStringList senzaPagina;

    // A toolbar button and the page or box it shows, then the page walked.
    const auto premi = [&](QToolButton* b) {
        QMdiSubWindow* attiva = PaginaAttiva();
        const bool eraVisibile = attiva && attiva->isVisible();
        Clicca({b}, "toolbar", false);
        QMdiSubWindow* pagina = PaginaAttiva();
        if (!pagina || !pagina->isVisible() || (pagina == attiva && eraVisibile)) {
            senzaPagina << b->text() + (!pagina ? " (no active page)"
                                        : !pagina->isVisible() ? " (the active page hidden)"
                                                               : " (the page active before, " + pagina->windowTitle() + ")");
            return;
        }
        const QString nome = pagina->windowTitle();
        Tastiera(pagina, "the page " + nome);
        NuovaRicetta(pagina);
        const auto riapri = [b] { QTest::mouseClick(b, Qt::LeftButton); };
        // The gestures on the page as it opens (the walk's clicks may then
        // change what lies over what: the trend's legend off, its place the
        // chart's), and on what the clicks brought out.
        Gesti(pagina, nome, riapri);
        Cammina(pagina, nome, riapri);
        Gesti(pagina, nome, riapri);
    };

    std::vector<QToolButton*> pulsanti;
    for (QAction* a : barra->actions())
        if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)); b && a->isVisible()) pulsanti.push_back(b);
    QToolButton* pulsanteUtenti = nullptr;
    for (QToolButton* b : pulsanti) {
        // The box a click opened, closed by the walk, enables the main window
        // again in a later turn: on a loaded machine, after the walk went on.
        if (!Attendi([this] { return Principale().isEnabled(); }, 3000)) {
            QStringList aperte;
            for (QWidget* f : Finestre()) aperte << NomeDi(f);
            senzaPagina << b->text() + " (the main window disabled, shown: " + aperte.join(", ") + ")";
        }
        if (!b->isEnabled()) {
            senzaPagina << b->text() + " (disabled)";
            continue;
        }
        if (b->text() == (GetParam().schermo.lingua == Lingua::Italiano ? "Utenti" : "Users")) {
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
        const auto riapri = [a] {
            a->trigger();
            Turni();
        };
        riapri();
        Gira();
        if (QMdiSubWindow* p = PaginaAttiva(); p && p->isVisible() && p->windowTitle() == dove) {
            Tastiera(p, "the page " + dove);
            Cammina(p, dove, riapri);
            Gesti(p, dove, riapri);
        }
        ChiudiNuove(prima, testo, riapri);
    };
    voce(mdiForm().MenuAmministrazione.Caption, frmAmministrazione().Caption());
    voce(mdiForm().MenuAbout.Caption, QString());
    // The main window's own: its logo.
    Gesti(barra, "toolbar", {});

    // The users page last.
    if (pulsanteUtenti) premi(pulsanteUtenti);

    EXPECT_TRUE(sordi_.isEmpty()) << sordi_.size() << " controls deaf to a click:\n"
                                  << sordi_.join('\n').toStdString();
    EXPECT_TRUE(senzaTastiera_.isEmpty()) << senzaTastiera_.size() << " windows without the keyboard:\n"
                                          << senzaTastiera_.join('\n').toStdString();
    EXPECT_TRUE(aperte_.isEmpty()) << "boxes that would not close:\n" << aperte_.join('\n').toStdString();
    EXPECT_TRUE(nonRiaperte_.isEmpty()) << "windows that the click that opened them did not open again:\n"
                                        << nonRiaperte_.join('\n').toStdString();
    EXPECT_TRUE(coperti_.isEmpty()) << coperti_.size() << " controls out of reach:\n"
                                    << coperti_.join('\n').toStdString();
    EXPECT_TRUE(nonScelte_.isEmpty()) << nonScelte_.size() << " drop-down entries not chosen with the mouse:\n"
                                      << nonScelte_.join('\n').toStdString();
    EXPECT_TRUE(senzaCursore_.isEmpty()) << senzaCursore_.size() << " text boxes clicked into with no caret placed:\n"
                                         << senzaCursore_.join('\n').toStdString();
    EXPECT_TRUE(nonAperte_.isEmpty()) << nonAperte_.size() << " clicks that opened no box or window:\n"
                                      << nonAperte_.join('\n').toStdString();
    // Every kind of list the operator double-clicks was reached with a row to double-click.
    QStringList mai;
    for (const char* modello : {"^messaggi3$", "^messaggi4$", "^Lst_SetExt[VF]\\d$", "^Lst_NetSend$"})
        if (std::none_of(nomiGestiti_.begin(), nomiGestiti_.end(), [re = QRegularExpression(modello)](const QString& n) {
                return re.match(n).hasMatch();
            }))
            mai << modello;
    EXPECT_TRUE(mai.isEmpty()) << "lists never double-clicked: " << mai.join(", ").toStdString()
                               << "\ntoolbar buttons that showed no page to walk: " << senzaPagina.join(", ").toStdString();
}

// The period box opens with the keyboard in the start day's box: the digits
// typed at once, through the window system, are the start day.
TEST_F(FinestreStazione, ThePeriodBoxTakesTheStartDayTypedAtOnce) {
    Prepara({{Lingua::Italiano, QSize(1024, 768)}, 0});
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
        << "the keyboard is in " << NomeDi(QApplication::focusWidget()).toStdString();
    box->close();
}

// Every desktop case with classic orders and with two-step orders.
std::vector<CasoCammino> Casi() {
    std::vector<CasoCammino> casi;
    for (const int tipo : {0, 1})
        for (const LinguaEFinestra& s : {LinguaEFinestra{Lingua::Italiano, QSize(1280, 860)},
                                         LinguaEFinestra{Lingua::Inglese, QSize(1280, 860)},
                                         LinguaEFinestra{Lingua::Italiano, QSize(1024, 768)},
                                         LinguaEFinestra{Lingua::Inglese, QSize(1024, 768)}})
            casi.push_back({s, tipo});
    return casi;
}

INSTANTIATE_TEST_SUITE_P(Lingue, FinestreStazioneInLingua, ::testing::ValuesIn(Casi()), NomiCasi());

}  // namespace

}  // namespace
}  // namespace finestre_stazione_test

#include "finestre_stazione_test.moc"
