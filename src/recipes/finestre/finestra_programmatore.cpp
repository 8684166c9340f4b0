/*
 * Builds the Qt window for the recipe programmer editor: a menu bar with one menu per plant, six
 * tabbed pages and two floating work frames, each widget mirroring a control of the frmProgrammer
 * model. Every widget is paired with its model control through Lega and a function that copies the
 * control's caption, text, visibility, enabling, colours and place into it. User clicks, edits,
 * key presses and mouse presses go back to the model's handlers rather than acting on the widget
 * alone. Input boxes are kept in one shared list, so the view can follow the model's focus, caret
 * and selection, and pasted text can flow from box to box along the keyboard's Tab order. Design
 * geometry is in twips and is converted to pixels with Px; window resizes and closes are reported
 * to the model.
 */
#include "recipes/finestre/finestra_programmatore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/finestre/colori.h"
#include "platform/finestre/incolla_casella.h"
#include "platform/finestre/trascina_controllo_qt.h"
#include "recipes/file_ricetta.h"
#include "recipes/finestre/grafico_ricetta_qt.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "recipes/stampa_ricetta.h"
#include "views/form_sinottico.h"

namespace {

// Converts a design measure in twips to pixels through DaTwip; every fixed position and size below
// goes through it.
int Px(double twip) { return DaTwip(twip); }
// Converts left, top, width and height one by one, so each is rounded on its own rather than
// derived from the converted corners.
QRect Rettangolo(double sinistra, double alto, double larghezza, double altezza) {
    return QRect(Px(sinistra), Px(alto), Px(larghezza), Px(altezza));
}

// Maps Qt's button to the model's Mouse code; any other button (back, forward) gives 0.
int PulsanteDelMouse(Qt::MouseButton b) {
    return b == Qt::LeftButton ? Mouse::Sinistro : b == Qt::RightButton ? Mouse::Destro
                                                   : b == Qt::MiddleButton ? Mouse::Centrale : 0;
}
// Ors the model's Shift, Ctrl and Alt flags together; any other modifier, such as Meta, adds
// nothing.
int TastiDelMouse(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? Mouse::Shift : 0) | (m & Qt::ControlModifier ? Mouse::Ctrl : 0) |
           (m & Qt::AltModifier ? Mouse::Alt : 0);
}

// Runs an action on each mouse press on a widget. The press is the action's
// alone, or, for a control that acts on its own click (an option), shared:
// the control then sees the press as well.
enum class Pressione { Presa, Condivisa };
class FiltroPressione : public QObject {
public:
    // The filter is a child of `w`, so it is deleted with the widget and needs no separate owner.
    FiltroPressione(QWidget* w, std::function<void(QMouseEvent*)> azione, Pressione p = Pressione::Presa)
        : QObject(w), azione_(std::move(azione)), condivisa_(p == Pressione::Condivisa) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only a single press runs the action; a double click arrives as MouseButtonDblClick and
        // passes through untouched.
        if (e->type() != QEvent::MouseButtonPress) return QObject::eventFilter(o, e);
        azione_(static_cast<QMouseEvent*>(e));
        // True stops the widget from seeing the press (Presa); false lets it handle the press too,
        // so a shared option still selects itself.
        return !condivisa_;
    }

private:
    std::function<void(QMouseEvent*)> azione_;
    bool condivisa_;
};

// A line of the model drawn in its container's coordinates (twips).
class WidgetLinea : public QWidget {
public:
    // Keeps a reference to the model's line, so the model line must outlive the widget. Being
    // transparent to the mouse, it lets presses reach the controls under it.
    WidgetLinea(QWidget* genitore, const LineaRicetta& l) : QWidget(genitore), l_(l) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The widget is the line's bounding box, normalized because X2 may lie left of X1, then grown
    // by the pen width on each side so a thick pen is not clipped. Example: from (0,0) to (100,0)
    // px with width 2 gives a widget from (-2,-2) to (102,2). A width of 0 still draws one pixel.
    void Aggiorna() {
        const int m = std::max(1, static_cast<int>(l_.BorderWidth));
        const QPoint a(Px(l_.X1), Px(l_.Y1)), b(Px(l_.X2), Px(l_.Y2));
        setGeometry(QRect(a, b).normalized().adjusted(-m, -m, m, m));
        setVisible(l_.Visible);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(ColoreModello(l_.BorderColor), std::max(1, static_cast<int>(l_.BorderWidth)), Qt::SolidLine,
                      Qt::FlatCap));
        // The endpoints are in the parent's coordinates, so subtracting the widget's top-left
        // gives painter coordinates; FlatCap ends the stroke exactly at the endpoints.
        const QPoint o = geometry().topLeft();
        p.drawLine(QPoint(Px(l_.X1), Px(l_.Y1)) - o, QPoint(Px(l_.X2), Px(l_.Y2)) - o);
    }

private:
    const LineaRicetta& l_;
};

}  // namespace


// Builds the menu bar, the tab pages and the work frames, and ties each to the model.
FinestraProgrammatore::FinestraProgrammatore(QWidget* genitore)
    : QWidget(genitore), VistaModello(this, FrmProgrammer()) {
    frmProgrammer& ed = FrmProgrammer();
    // The model's minimum sizes include the window border, so the border is taken off here;
    // resizeEvent adds it back when reporting the size.
    setMinimumSize(Px(frmProgrammer::LARGHEZZA_MINIMA - frmProgrammer::BORDO_LARGHEZZA),
                   Px(frmProgrammer::ALTEZZA_MINIMA - frmProgrammer::BORDO_ALTEZZA));
    LegaTitolo();
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->setSpacing(0);
    auto* barra = new QMenuBar(this);
    // As the layout's menu bar, the bar stays above area_ and takes none of its stretch.
    esterno->setMenuBar(barra);
    CostruisciMenu(barra);
    area_ = new QWidget(this);
    esterno->addWidget(area_, 1);

    // The tab widget has no layout and sits in area_ at a fixed size, placed by the model's
    // SSTab1Left/SSTab1Top.
    schede_ = new QTabWidget(area_);
    schede_->resize(Px(frmProgrammer::LARGHEZZA_SCHEDE), Px(frmProgrammer::ALTEZZA_SCHEDE));
    // The pages must be added in the model's tab order, 0 to 5, since the binding below addresses
    // tabs by index; captions start empty and come from the model.
    schede_->addTab(Impostazioni(), QString());
    schede_->addTab(Eventi(), QString());
    schede_->addTab(InizioFine(), QString());
    schede_->addTab(Spezzate(), QString());
    schede_->addTab(AltriParametri(), QString());
    schede_->addTab(AltriStrumenti(), QString());
    Lega(ed.SSTab1, [this, &ed] {
        for (int t = 0; t < ed.SSTab1.Tabs(); ++t) {
            schede_->setTabText(t, ed.SSTab1.TabCaption(t));
            schede_->setTabVisible(t, ed.SSTab1.TabVisible(t));
            schede_->setTabEnabled(t, ed.SSTab1.TabEnabled(t));
        }
        schede_->setCurrentIndex(ed.SSTab1.Tab);
        schede_->setVisible(ed.SSTab1.Visible);
    });
    // A click goes to the model's setTab only for a tab the model shows and enables; `t` is -1
    // when the click hits no tab. The shown page then follows the model through the binding above.
    connect(schede_->tabBar(), &QTabBar::tabBarClicked, this, [&ed](int t) {
        if (t >= 0 && ed.SSTab1.TabVisible(t) && ed.SSTab1.TabEnabled(t)) ed.SSTab1.setTab(t);
    });
    Lega(ed, [this, &ed] {
        schede_->move(Px(ed.SSTab1Left), Px(ed.SSTab1Top));
    });
    // Built last, as children of area_ beside the tab widget, so these frames lie over the pages.
    CostruisciCorniciLavoro();
}

// ---------------------------------------------------------------------------


void FinestraProgrammatore::CostruisciMenu(QMenuBar* barra) {
    frmProgrammer& ed = FrmProgrammer();
    // Adds a menu item tied to a model item; with a handler, triggering calls it, and without one
    // the item only follows the model.
    auto voce = [this](QMenu* menu, VoceMenu& c, std::function<void()> click = {}) {
        QAction* a = menu->addAction(QString());
        Lega(a, c);
        if (click) connect(a, &QAction::triggered, this, std::move(click));
        return a;
    };
    // A separator tied to a model item follows that item's Visible; one without an item is always
    // shown.
    auto separatore = [this](QMenu* menu, VoceMenu* c = nullptr) {
        QAction* a = menu->addSeparator();
        if (c) Lega(*c, [a, c] { a->setVisible(c->Visible); });
    };
    auto sottomenu = [this](QMenu* menu, VoceMenu& c) {
        QMenu* s = menu->addMenu(QString());
        Lega(s->menuAction(), c);
        return s;
    };
    // `n` indexes both the model's MenuPianta array and every handler, so menu n acts on plant n.
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) {
        MenuPiantaRicette& m = ed.MenuPianta[static_cast<size_t>(n)];
        QMenu* impianto = barra->addMenu(QString());
        Lega(impianto->menuAction(), ed.MenuImpianto_(n), Didascalia::Letterale);  // the plant's configured name
        // Lets the model set its items' state each time, just before the plant's menu opens.
        connect(impianto, &QMenu::aboutToShow, this, [&ed, n] { ed.MenuImpianto_Click(n); });
        QMenu* ricetta = sottomenu(impianto, m.MenuRicetta);
        voce(ricetta, m.MenuNuovaR, [n] { MenuNuovaR_Click(n); });
        voce(ricetta, m.MenuApri, [n] { MenuApri_Click(n); });
        voce(ricetta, m.MenuLeggi_, [&ed, n] { ed.MenuLeggi_Click(n); });
        voce(ricetta, m.MenuChiudi, [&ed, n] { ed.MenuChiudi_Click(n); });
        separatore(ricetta);
        voce(ricetta, m.MenuSalva, [n] { MenuSalva_Click(n); });
        voce(ricetta, m.MenuInvia_, [&ed, n] { ed.MenuInvia_Click(n); });
        // Only plants from 1 on have the delete command.
        if (n >= 1) {
            separatore(ricetta);
            voce(ricetta, m.MenuCancellaRicetta_, [&ed, n] { ed.MenuCancellaRicetta_Click(n); });
        }
        separatore(ricetta);
        voce(ricetta, m.MenuStampa, [n] { MenuStampa_Click(n); });
        // Plant 0 has just the recipe submenu: the checks, the state submenu and activation are
        // built only for the other plants.
        if (n == 0) continue;
        separatore(impianto);
        QMenu* verifiche = sottomenu(impianto, m.MenuVerificaImpianto);
        voce(verifiche, m.MenuSegmentiLiberi_, [&ed, n] { ed.MenuSegmentiLiberi_Click(n); });
        voce(verifiche, m.MenuVerificaProgrammi_, [&ed, n] { ed.MenuVerificaProgrammi_Click(n); });
        voce(verifiche, m.MenuVerificaStato, [&ed, n] { ed.MenuVerificaStato_Click(n); });
        separatore(verifiche, &m.MenuNullVI);
        voce(verifiche, m.MenuVerificaEventi, [&ed, n] { ed.MenuVerificaEventi_Click(n); });
        voce(verifiche, m.MenuVerificaUscite, [&ed, n] { ed.MenuVerificaUscite_Click(n); });
        QMenu* stato = sottomenu(impianto, m.menuModificaStato0_);
        // Seven state items, each passing its own index `c` with the plant to the handler.
        for (int c = 0; c < 7; ++c) voce(stato, m.menuModificaStato1_(c), [&ed, n, c] { ed.menuModificaStato1_Click(n, c); });
        separatore(impianto);
        voce(impianto, m.MenuAttivaRicetta_, [&ed, n] { ed.MenuAttivaRicetta_Click(n); });
    }
    QMenu* grafico = barra->addMenu(QString());
    Lega(grafico->menuAction(), ed.MenuGrafico);
    voce(grafico, ed.MenuAggiorna, [&ed] { ed.MenuAggiorna_Click(); });
    QMenu* altri = barra->addMenu(QString());
    Lega(altri->menuAction(), ed.MenuAltriStrumenti);
    voce(altri, ed.MenuDefaultPos, [&ed] { ed.MenuDefaultPos_Click(); });
}

namespace {

// A frame of the model as a group box: caption, visibility, enabling. A
// caption from the configuration (a unit's zone) is drawn as written.
QGroupBox* Cornice_(VistaModello&, QWidget* genitore, const Cornice& c,
                    std::function<void(const Controllo&, std::function<void()>)> lega,
                    Didascalia origine = Didascalia::Fissa) {
    // The lambda keeps `c` by reference, so the model frame must outlive the box. `origine` tells
    // TestoDidascalia how to take the caption.
    auto* g = new QGroupBox(genitore);
    lega(c, [g, &c, origine] {
        g->setTitle(TestoDidascalia(c.Caption, origine));
        g->setVisible(c.Visible);
        g->setEnabled(c.Enabled);
    });
    return g;
}

}  // namespace

// The binding helpers share the view's Lega through these lambdas.
#define LEGA [this](const Controllo& c, std::function<void()> f) { Lega(c, std::move(f)); }

namespace {

QLabel* Etichetta_(QWidget* genitore, const Etichetta& c,
                   const std::function<void(const Controllo&, std::function<void()>)>& lega, bool colori = false) {
    // With `colori` the label also takes the model's back and fore colours; otherwise it keeps the
    // style's.
    auto* l = new QLabel(genitore);
    lega(c, [l, &c, colori] {
        l->setText(c.Caption());
        // The tooltip is set only when it changed, so an unchanged one is not reset at each
        // refresh.
        if (l->toolTip() != c.ToolTipText) l->setToolTip(c.ToolTipText);
        l->setVisible(c.Visible);
        l->setEnabled(c.Enabled);
        QFont f = l->font();
        f.setUnderline(c.FontUnderline);
        f.setBold(c.FontBold);
        l->setFont(f);
        if (colori) ImpostaColori(l, c.BackColor, c.ForeColor);
    });
    return l;
}

// The editor's input boxes by their model: the view follows the model's focus.
std::vector<std::pair<Etichetta*, QLineEdit*>>& CaselleIngresso() {
    // A function-local static shared by every FiltroIngresso; each entry is removed when its box
    // is destroyed.
    static std::vector<std::pair<Etichetta*, QLineEdit*>> caselle;
    return caselle;
}

// Shows in a box what the model left: text, caret and selection; and puts
// the keyboard focus where the model holds it.
void SeguiModello() {
    // Every registered box gets the model's text. Only the box whose model control is ed.Fuoco
    // also gets the caret or selection and the keyboard focus.
    frmProgrammer& ed = FrmProgrammer();
    for (const auto& [c, t] : CaselleIngresso()) {
        if (t->text() != c->Text()) t->setText(c->Text());
        if (c != ed.Fuoco) continue;
        // Example: SelStart 2 and SelLength 3 select characters 2 to 4; SelLength 0 just puts the
        // caret before character 2.
        if (ed.SelLength > 0) t->setSelection(ed.SelStart, ed.SelLength);
        else t->setCursorPosition(ed.SelStart);
        // setFocus sends a FocusIn that calls this function again; hasFocus is then true, so the
        // call does not repeat.
        if (!t->hasFocus() && t->isVisible()) t->setFocus(Qt::OtherFocusReason);
    }
}

// The editor's input box a Tab typed in `da` moves the keyboard to: the next
// control of the window's keyboard order that takes the keyboard by Tab;
// nullptr when that control is not one of the editor's input boxes (an
// event's tick box, a segment's number) or `da` is not one of them.
Etichetta* ProssimaConTab(const Etichetta* da) {
    // `modello` finds the model control of a widget that is a registered box, or nullptr.
    const auto& caselle = CaselleIngresso();
    const auto modello = [&caselle](const QWidget* w) -> Etichetta* {
        for (const auto& [c, t] : caselle)
            if (t == w) return c;
        return nullptr;
    };
    const auto partenza = std::find_if(caselle.begin(), caselle.end(), [da](const auto& e) { return e.first == da; });
    // A `da` that is no registered box (including nullptr) has no next box.
    if (partenza == caselle.end()) return nullptr;
    QWidget* inizio = partenza->second;
    // Walks Qt's focus chain from the box after `da`; reaching null or coming back to the start
    // ends the search with nullptr.
    for (QWidget* w = inizio->nextInFocusChain(); w && w != inizio; w = w->nextInFocusChain()) {
        // Skips widgets that take no Tab focus or hand their focus to a proxy, as Tab itself
        // would.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) continue;
        // An input box counts as the model has it now, its view following at
        // the next turn of the event loop; any other control as it shows.
        if (Etichetta* c = modello(w)) {
            // A box disabled or hidden in the model is passed over, so Tab goes on to the one
            // after it.
            if (c->Enabled && c->Visible && w->isVisibleTo(w->window())) return c;
            continue;
        }
        // The first other control that Tab would stop at ends the text, since it is not an editor
        // box.
        if (w->isEnabled() && w->isVisibleTo(w->window())) return nullptr;
    }
    return nullptr;
}

// Hands a box's focus changes, typed characters and Enter to the editor's
// handlers, and text pasted or dropped into it to the editor's paste, which
// types it key by key, a line end as Enter and a TAB as Tab, on into the
// input box each moves the keyboard to (where it moves it nowhere, the text
// ends); keys that type nothing (arrows, Delete) stay the box's own.
class FiltroIngresso : public QObject {
public:
    // Parented to the box, so the filter dies with it; the destroyed handler then drops every list
    // entry for this model control.
    FiltroIngresso(QLineEdit* t, Etichetta& c) : QObject(t), t_(t), c_(c) {
        t->installEventFilter(this);
        IncollaConRegole(t, [this](const QString& testo) { Incolla(testo); }, TestoIncollato::Intero);
        CaselleIngresso().emplace_back(&c, t);
        connect(t, &QObject::destroyed, [p = &c] {
            auto& v = CaselleIngresso();
            v.erase(std::remove_if(v.begin(), v.end(), [p](const auto& e) { return e.first == p; }), v.end());
        });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        frmProgrammer& ed = FrmProgrammer();
        switch (e->type()) {
        case QEvent::FocusIn:
            // Back from the box's own menu, the box keeps its caret.
            if (ed.Fuoco == &c_ && static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) break;
            // Moves the model's focus here only when it is elsewhere, then puts the model's caret
            // and selection into the box.
            if (ed.Fuoco != &c_) ed.SpostaFuoco(&c_);
            SeguiModello();
            break;
        case QEvent::FocusOut:
            // A focus going to another window or control leaves the box too.
            if (ed.Fuoco == &c_ && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
                static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
                ed.SpostaFuoco(nullptr);
                SeguiModello();
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // A key typed while the model's focus is elsewhere first moves it here. PrendiCursore
            // then copies the box's caret and selection into the model, so the key edits where the
            // user sees the caret.
            if (ed.Fuoco != &c_) ed.SpostaFuoco(&c_);
            PrendiCursore(ed);
            int tasto = 0;
            // Enter becomes 13, Backspace 8, Escape 27, and a character its first UTF-16 unit
            // (typing "a" gives 97). Tab's text is a control character, so Tab gives 0 and keeps
            // Qt's own focus move, as do arrows and Delete.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tasto = 13;
            else if (k->key() == Qt::Key_Backspace) tasto = 8;
            // Every key that would leave a character in the box goes to the
            // box's rule: a format character (a soft hyphen, a zero-width
            // space) as much as a printable one.
            else if (!k->text().isEmpty() && k->text().at(0).category() != QChar::Other_Control)
                tasto = k->text().at(0).unicode();
            else if (k->key() == Qt::Key_Escape) tasto = 27;
            // Keys that type nothing go on to the QLineEdit unchanged.
            if (tasto == 0) return QObject::eventFilter(o, e);
            ed.Digita(tasto);
            SeguiModello();
            // Returning true stops the QLineEdit from inserting the character itself; the text
            // shown is the model's, put back by SeguiModello.
            return true;
        }
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    // A text pasted into the box goes on as typed: where a TAB would take the
    // keyboard to another of the editor's input boxes, the rest of the text
    // goes on there; where it would take it elsewhere, the text ends.
    void Incolla(const QString& testo) {
        // Moves the model's focus here and takes the caret first, so the paste starts where the
        // user sees the caret.
        frmProgrammer& ed = FrmProgrammer();
        if (ed.Fuoco != &c_) ed.SpostaFuoco(&c_);
        PrendiCursore(ed);
        // ed.Incolla gives the text left after a TAB, or no value when the text is used up.
        // Example: "12<TAB>34" pasted into box A types "12" into A, and "34" goes to the next box.
        for (std::optional<QString> resto = ed.Incolla(testo); resto;) {
            Etichetta* prossima = ProssimaConTab(ed.Fuoco);
            if (!prossima) break;
            ed.SpostaFuoco(prossima);
            // When the model keeps its focus elsewhere, the rest of the text is dropped rather
            // than typed into another box.
            if (ed.Fuoco != prossima) break;
            resto = ed.Incolla(*resto);
        }
        SeguiModello();
    }

    // Does nothing unless this box holds the model's focus. With a selection it sends its start
    // and length; otherwise the caret with length 0.
    void PrendiCursore(frmProgrammer& ed) {
        if (ed.Fuoco != &c_) return;
        if (t_->hasSelectedText()) {
            ed.SelStart = t_->selectionStart();
            ed.SelLength = static_cast<int>(t_->selectedText().size());
        } else {
            ed.SelStart = t_->cursorPosition();
            ed.SelLength = 0;
        }
    }
    QLineEdit* t_;
    Etichetta& c_;
};

// With `ingresso` false the box writes its edits to the model directly, without key routing, paste
// flow or focus following.
QLineEdit* Testo_(QWidget* genitore, Etichetta& c,
                  const std::function<void(const Controllo&, std::function<void()>)>& lega, bool ingresso = true) {
    auto* t = new QLineEdit(genitore);
    lega(c, [t, &c] {
        // Setting equal text again would move the caret, so it is set only when it differs.
        if (t->text() != c.Text()) t->setText(c.Text());
        if (t->toolTip() != c.ToolTipText) t->setToolTip(c.ToolTipText);
        t->setVisible(c.Visible);
        t->setEnabled(c.Enabled);
        ImpostaColori(t, c.BackColor, c.ForeColor);
    });
    // textEdited fires only on user edits, never on setText, so the binding's own updates are not
    // written back to the model.
    QObject::connect(t, &QLineEdit::textEdited, t, [&c](const QString& s) { c.setText(s); });
    if (ingresso) new FiltroIngresso(t, c);
    return t;
}

template <typename W>
void LegaSpunta(W* w, SpuntaRicetta& c, const std::function<void(const Controllo&, std::function<void()>)>& lega,
                Didascalia origine = Didascalia::Fissa) {
    // The box is checked when the model's Value is non-zero.
    lega(c, [w, &c, origine] {
        w->setText(TestoDidascalia(c.Caption, origine));
        w->setChecked(c.Value() != 0);
        w->setVisible(c.Visible);
        w->setEnabled(c.Enabled);
        if (w->toolTip() != c.ToolTipText) w->setToolTip(c.ToolTipText);
    });
    QObject::connect(w, &QAbstractButton::clicked, w, [w, &c](bool spuntata) {
        // Clicking a radio option always sets 1, since a click cannot clear an option; a check box
        // takes its new state.
        if constexpr (std::is_same_v<W, QRadioButton>) c.setValue(1);
        else c.setValue(spuntata ? 1 : 0);
        // The box is set back from the model, so a value the model refuses does not stay shown.
        w->setChecked(c.Value() != 0);
    });
}

QRadioButton* Opzione_(QWidget* genitore, SpuntaRicetta& c,
                       const std::function<void(const Controllo&, std::function<void()>)>& lega,
                       Didascalia origine = Didascalia::Fissa) {
    auto* r = new QRadioButton(genitore);
    // Without Qt's auto-exclusivity, unchecking the other options of a group is left to the model,
    // which the bindings then show.
    r->setAutoExclusive(false);
    LegaSpunta(r, c, lega, origine);
    return r;
}

QCheckBox* Spunta_(QWidget* genitore, SpuntaRicetta& c,
                   const std::function<void(const Controllo&, std::function<void()>)>& lega) {
    auto* k = new QCheckBox(genitore);
    LegaSpunta(k, c, lega);
    return k;
}

QPushButton* Pulsante_(QWidget* genitore, Pulsante& c,
                       const std::function<void(const Controllo&, std::function<void()>)>& lega,
                       std::function<void()> click) {
    auto* p = new QPushButton(genitore);
    lega(c, [p, &c] {
        // Unlike the other controls, the tooltip here is set at every refresh.
        p->setText(c.Caption);
        p->setVisible(c.Visible);
        p->setEnabled(c.Enabled);
        p->setToolTip(c.ToolTipText);
    });
    QObject::connect(p, &QPushButton::clicked, p, std::move(click));
    return p;
}

}  // namespace

QWidget* FinestraProgrammatore::Impostazioni() {
    frmProgrammer& ed = FrmProgrammer();
    // The shared LEGA lambda as one std::function, so every helper ties its widget through this
    // view's Lega.
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;
    auto* griglia = new QGridLayout(pagina);

    QGroupBox* programma = Cornice_(*this, pagina, ed.Frm_Programma, lega);
    auto* lp = new QGridLayout(programma);
    auto combo = [this](QWidget* g, Elenco& e) {
        auto* c = new QComboBox(g);
        Lega(c, e);
        return c;
    };
    lp->addWidget(Etichetta_(programma, ed.Lab_Impostazioni(0), lega), 0, 0);
    lp->addWidget(combo(programma, ed.Cmb_NumeroPrg), 0, 1);
    lp->addWidget(Etichetta_(programma, ed.Lab_Impostazioni(4), lega), 1, 0);
    // The programme name spans three columns and, with `ingresso` false, is edited without key
    // routing.
    lp->addWidget(Testo_(programma, ed.Txt_NomeProgramma, lega, false), 1, 1, 1, 3);
    lp->addWidget(Etichetta_(programma, ed.Lab_Impostazioni(1), lega), 0, 2);
    lp->addWidget(combo(programma, ed.Cmb_Spezzate), 0, 3);
    lp->addWidget(Etichetta_(programma, ed.Lab_Impostazioni(2), lega), 2, 0, 1, 3);
    lp->addWidget(combo(programma, ed.Cmb_Ripetizioni), 2, 3);
    griglia->addWidget(programma, 0, 0, 1, 2);

    QGroupBox* note = Cornice_(*this, pagina, ed.Frm_NoteProg, lega);
    auto* ln = new QVBoxLayout(note);
    auto* testo = new QPlainTextEdit(note);
    // The notes box has its own binding, as it is a QPlainTextEdit rather than a line box.
    Lega(ed.Txt_NotePG, [testo, &ed] {
        if (testo->toPlainText() != ed.Txt_NotePG.Text()) testo->setPlainText(ed.Txt_NotePG.Text());
        testo->setEnabled(ed.Txt_NotePG.Enabled);
    });
    // textChanged also fires on setPlainText; the comparison keeps the model's own text from being
    // written back to it.
    connect(testo, &QPlainTextEdit::textChanged, testo, [testo, &ed] {
        if (testo->toPlainText() != ed.Txt_NotePG.Text()) ed.Txt_NotePG.setText(testo->toPlainText());
    });
    ln->addWidget(testo);
    griglia->addWidget(note, 1, 0, 1, 2);

    QGroupBox* rampa = Cornice_(*this, pagina, ed.Frm_TipoRampa, lega);
    auto* lr = new QVBoxLayout(rampa);
    for (int i = 0; i < 3; ++i) lr->addWidget(Opzione_(rampa, ed.Opt_TipoRampa(i), lega));
    griglia->addWidget(rampa, 2, 0);
    QGroupBox* stasi = Cornice_(*this, pagina, ed.Frm_TipoStasi, lega);
    auto* ls = new QVBoxLayout(stasi);
    for (int i = 0; i < 2; ++i) ls->addWidget(Opzione_(stasi, ed.Opt_TipoStasi(i), lega));
    ls->addStretch(1);
    griglia->addWidget(stasi, 2, 1);

    // The plant-4 programmer choice, over the other frames while shown.
    QGroupBox* scelta = Cornice_(*this, pagina, ed.Frm_SelProg(0), lega);
    scelta->setTitle(QString());
    // Placed by fixed twip geometry rather than in the grid; autoFillBackground keeps the frames
    // under it from showing through.
    scelta->setGeometry(Rettangolo(3000, 1200, 4800, 4200));
    scelta->setAutoFillBackground(true);
    auto* lsc = new QVBoxLayout(scelta);
    QGroupBox* interno = Cornice_(*this, scelta, ed.Frm_SelProg(1), lega);
    auto* li = new QVBoxLayout(interno);
    // Each programmer by its configured zone.
    for (int i = 0; i < 9; ++i) li->addWidget(Opzione_(interno, ed.Opt_QualeProg(i), lega, Didascalia::Letterale));
    lsc->addWidget(interno);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Pulsante_(scelta, ed.Cmd_OK_Sel, lega, [&ed] { ed.Cmd_OK_Sel_Click(); }));
    pulsanti->addWidget(Pulsante_(scelta, ed.Cmd_Annulla_Sel, lega, [&ed] { ed.Cmd_Annulla_Sel_Click(); }));
    lsc->addLayout(pulsanti);
    // Raised at each refresh so that, once shown, it stays above the page's other frames.
    Lega(ed.Frm_SelProg(0), [scelta, &ed] {
        scelta->setVisible(ed.Frm_SelProg(0).Visible);
        scelta->raise();
    });
    // The notes row takes any spare height.
    griglia->setRowStretch(1, 1);
    return pagina;
}

QWidget* FinestraProgrammatore::Eventi() {
    frmProgrammer& ed = FrmProgrammer();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;
    auto* l = new QHBoxLayout(pagina);
    // Event enabling and event timers sit side by side, sharing width 2 to 3.
    QGroupBox* abilitazione = Cornice_(*this, pagina, ed.Frm_Abilitaz_Eventi, lega);
    auto* la = new QGridLayout(abilitazione);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        la->addWidget(Spunta_(abilitazione, ed.Chk_EnEV(k), lega), k, 0);
        la->addWidget(Etichetta_(abilitazione, ed.LabNomeEvento(k), lega), k, 1);
    }
    l->addWidget(abilitazione, 2);
    QGroupBox* timer = Cornice_(*this, pagina, ed.Frm_Ev_Timer, lega);
    auto* lt = new QGridLayout(timer);
    for (int c = 0; c < 5; ++c) {
        // The column headers are the model labels 14 to 18, in row 0 over the five timer columns.
        QLabel* e = Etichetta_(timer, ed.Lab_EventoTempo(14 + c), lega, true);
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumHeight(22);
        lt->addWidget(e, 0, c + 1);
    }
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        lt->addWidget(Etichetta_(timer, ed.Lab_EventoTempo(k), lega, true), k + 1, 0);
        for (int n = 1; n <= 5; ++n) {
            // Txt_EvTimer(n) is the timer column, 1 to 5, and (k) the event row.
            QLineEdit* t = Testo_(timer, ed.Txt_EvTimer(n)(k), lega);
            t->setMaximumWidth(70);
            lt->addWidget(t, k + 1, n);
        }
    }
    // An empty stretched row after the last event keeps the rows packed at the top.
    lt->setRowStretch(NUMERO_EVENTI + 1, 1);
    l->addWidget(timer, 3);
    return pagina;
}

QWidget* FinestraProgrammatore::InizioFine() {
    frmProgrammer& ed = FrmProgrammer();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    QGroupBox* inizio = Cornice_(*this, pagina, ed.Frm_SP_Init, lega);
    auto* li = new QGridLayout(inizio);
    li->addWidget(Opzione_(inizio, ed.Opt_SPInit(0), lega), 0, 0);
    li->addWidget(Opzione_(inizio, ed.Opt_SPInit(1), lega), 1, 0);
    QLabel* valore = Etichetta_(inizio, ed.Lab_SP_Ini, lega, true);
    valore->setFrameShape(QFrame::Panel);
    valore->setFrameShadow(QFrame::Sunken);
    valore->setMinimumWidth(120);
    InoltraDoppioClick(valore, ed.Lab_SP_Ini);
    li->addWidget(valore, 1, 1);
    li->addWidget(Etichetta_(inizio, ed.Lab_Impostazioni(3), lega), 1, 2);
    li->setColumnStretch(3, 1);
    // itemAtPosition returns the two options just added at column 0 of rows 0 and 1.
    for (int i = 0; i < 2; ++i)
        new FiltroPressione(
            li->itemAtPosition(i, 0)->widget(),
            [&ed](QMouseEvent* m) {
                ed.Opt_SPInit_MouseDown(PulsanteDelMouse(m->button()), TastiDelMouse(m->modifiers()));
            },
            Pressione::Condivisa);  // the option's own click still selects it
    l->addWidget(inizio);

    QGroupBox* fine = Cornice_(*this, pagina, ed.Frm_RE, lega);
    auto* lf = new QGridLayout(fine);
    auto combo = [this](QWidget* g, Elenco& e) {
        auto* c = new QComboBox(g);
        Lega(c, e);
        return c;
    };
    // The five captions fill column 0, rows 0 to 4, beside the combos, the value panels and the
    // buttons.
    for (int i = 0; i < 5; ++i) lf->addWidget(Etichetta_(fine, ed.LabFineProg(i), lega), i, 0);
    lf->addWidget(combo(fine, ed.Cmb_ResetEventi), 0, 1);
    lf->addWidget(combo(fine, ed.Cmb_Controllo), 1, 1);
    QLabel* uscita = Etichetta_(fine, ed.Lab_UscitaRegolante, lega, true);
    QLabel* finale = Etichetta_(fine, ed.Lab_SetPointFinale, lega, true);
    for (QLabel* e : {uscita, finale}) {
        e->setFrameShape(QFrame::Panel);
        e->setFrameShadow(QFrame::Sunken);
    }
    lf->addWidget(uscita, 2, 1);
    lf->addWidget(Pulsante_(fine, ed.Cmd_UscitaRegolante, lega, [&ed] { ed.Cmd_UscitaRegolante_Click(); }), 2, 2);
    lf->addWidget(finale, 3, 1);
    lf->addWidget(Pulsante_(fine, ed.Cmd_SetPointFinale, lega, [&ed] { ed.Cmd_SetPointFinale_Click(); }), 3, 2);
    lf->addWidget(combo(fine, ed.Cmb_PID_Finale), 4, 1);
    lf->setColumnStretch(3, 1);
    l->addWidget(fine);
    l->addStretch(1);
    return pagina;
}

QWidget* FinestraProgrammatore::Spezzate() {
    frmProgrammer& ed = FrmProgrammer();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;

    // The graph's frame: the picture with the line set, the axes and their labels.
    QGroupBox* diag = Cornice_(*this, pagina, ed.Frm_Diag, lega);
    diag->setTitle(QString());
    // Here widgets are placed by fixed twip geometry rather than layouts, so each keeps its design
    // place and size.
    diag->setGeometry(Rettangolo(120, 360 - 330, 10695, 4215));
    auto* grafico = new PitturaGraficoRicetta(diag, ed.Grafico);
    grafico->setObjectName("pctPrgGraf");
    grafico->setGeometry(Rettangolo(1200, 345, 9135, 3375));
    grafico->setToolTip("Grafico programma");
    Lega(ed.Grafico, [grafico] { grafico->update(); });
    // The axes are model lines drawn in the graph frame's coordinates and moved by the model.
    for (LineaRicetta* asse : {&ed.Lin_AsseX, &ed.Lin_AsseY}) {
        auto* linea = new WidgetLinea(diag, *asse);
        Lega(*asse, [linea] { linea->Aggiorna(); });
    }
    // y label 0 sits by the bottom of the graph and label 1 by its top.
    const double posizioniY[2] = {3480, 360};
    for (int i = 0; i < 2; ++i) {
        QLabel* y = Etichetta_(diag, ed.lbY(i), lega);
        y->setGeometry(Rettangolo(240, posizioniY[i], 855, 255));
        y->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* x = Etichetta_(diag, ed.lbX(i), lega);
        // Wider to the left than designed, so that the font's "00:00:00" fits.
        x->setGeometry(Rettangolo((i == 0 ? 360 : 9600) - 300, 3840, 735 + 300, 255));
        x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The segment grid.
    QGroupBox* spezzate = Cornice_(*this, pagina, ed.Frm_Spezzate, lega);
    spezzate->setGeometry(Rettangolo(720, 4440 - 330, 9495, 4355));
    // Left edge and width in twips of the number, set point, duration, PID and tracking columns;
    // the row boxes are 30 twips narrower to leave a gap.
    constexpr double COLONNE[5][2] = {{150, 420}, {600, 900}, {1530, 900}, {2460, 600}, {3090, 600}};
    constexpr double PRIMO_EVENTO = 3660, PASSO_EVENTO = 360, RIGA_TESTATE = 480;
    for (int i = 0; i < 19; ++i) {
        QLabel* t = Etichetta_(spezzate, ed.Lab_Spez(i), lega, i >= 5);
        t->setObjectName(QStringLiteral("Lab_Spez%1").arg(i));
        t->setAlignment(Qt::AlignCenter);
        // The event headers: 255 twips square, bordered, centred over their tick boxes.
        if (i >= 5) {
            t->setFrameStyle(QFrame::Box | QFrame::Plain);
            t->setAutoFillBackground(true);
        }
        // Event header i sits over the event column i - 5, 8 twips left of it. Example: i = 5
        // gives x = 3652 and i = 6 gives 4012, each 255 twips wide.
        const double x = i < 5 ? COLONNE[i][0] : PRIMO_EVENTO + PASSO_EVENTO * (i - 5) - 8;
        const double w = i < 5 ? COLONNE[i][1] : 255;
        t->setGeometry(Rettangolo(x, RIGA_TESTATE, w, 255));
        t->setCursor(Qt::PointingHandCursor);
        // The press is taken and only calls the model's header click, with the header's index.
        new FiltroPressione(t, [&ed, i](QMouseEvent*) { ed.Lab_Spez_Click(i); });
    }
    QLabel* rottura = Etichetta_(spezzate, ed.Lab_Spez(19), lega);
    rottura->setAlignment(Qt::AlignCenter);
    // Label 19 spans every event column, one header height above the headers: it starts at 3600
    // twips and is 360 twips wide per event.
    rottura->setGeometry(Rettangolo(PRIMO_EVENTO - 60, RIGA_TESTATE - 255, PASSO_EVENTO * NUMERO_EVENTI, 255));
    QPushButton* colori = Pulsante_(pagina, ed.Cmd_Colori, lega, [&ed] { ed.Cmd_Colori_Click(); });
    colori->setGeometry(Rettangolo(9480, 4930 - 330, 615, 255));

    // `vista` clips the rows to the visible part of the grid; `righe` holds all rows and is moved
    // up and down to the model's pctScroll.Top.
    auto* vista = new QWidget(spezzate);  // Picture1
    vista->setGeometry(Rettangolo(0, RIGA_TESTATE + 270, 9100, 4355 - RIGA_TESTATE - 330));
    auto* righe = new QWidget(vista);  // pctScroll
    righe->resize(Px(9100), Px(frmProgrammer::INIZIO_RIGHE + frmProgrammer::ALTEZZA_RIGA * NUMERO_SEGMENTI + 60));
    Lega(ed.pctScroll, [righe, &ed] { righe->move(0, Px(ed.pctScroll.Top)); });
    std::vector<std::pair<int, QWidget*>> ordine;
    for (int r = 0; r < NUMERO_SEGMENTI; ++r) {
        CasellaGriglia* caselle[] = {&ed.txtSegment(r), &ed.txtSP(r), &ed.txtTime(r), &ed.txtPID(r), &ed.txtTrkg(r)};
        for (int c = 0; c < 5; ++c) {
            CasellaGriglia& g = *caselle[c];
            auto* t = new QLineEdit(righe);
            // Each box's top comes from the model (g.Top), and the binding moves it when that
            // changes.
            t->setGeometry(Rettangolo(COLONNE[c][0], g.Top, COLONNE[c][1] - 30, frmProgrammer::ALTEZZA_RIGA - 30));
            t->setAlignment(Qt::AlignCenter);
            // The segment number is read-only and gets no FiltroIngresso, so it stays out of focus
            // following and of the paste flow.
            if (c == 0) t->setReadOnly(true);
            Lega(g, [t, &g] {
                if (t->text() != g.Text()) t->setText(g.Text());
                if (t->toolTip() != g.ToolTipText) t->setToolTip(g.ToolTipText);
                t->setEnabled(g.Enabled);
                t->move(t->x(), Px(g.Top));
                // A box whose model has no font name is drawn in Arial.
                QFont f(g.FontName->isEmpty() ? QString("Arial") : QString(g.FontName));
                f.setPointSize(g.FontSize);
                f.setBold(g.FontBold);
                t->setFont(f);
                ImpostaColori(t, g.BackColor, g.ForeColor);
            });
            connect(t, &QLineEdit::textEdited, t, [&g](const QString& s) { g.setText(s); });
            if (c > 0) new FiltroIngresso(t, g);
            ordine.emplace_back(g.TabIndex, t);
        }
        for (int n = 1; n <= NUMERO_EVENTI; ++n) {
            SpuntaGriglia& s = ed.Check(n)(r);
            auto* k = new QCheckBox(righe);
            k->setGeometry(Rettangolo(PRIMO_EVENTO + PASSO_EVENTO * (n - 1), s.Top, 240, 240));
            LegaSpunta(k, s, lega);
            Lega(s, [k, &s] { k->move(k->x(), Px(s.Top)); });
            ordine.emplace_back(s.TabIndex, k);
        }
    }
    // The keyboard walks the grid row by row: number, set point, duration,
    // PID group, tracking group, then the 14 event boxes.
    std::stable_sort(ordine.begin(), ordine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Chains each control to the next in sorted order, so Tab goes through them as the model's
    // TabIndex orders them.
    for (size_t i = 1; i < ordine.size(); ++i) QWidget::setTabOrder(ordine[i - 1].second, ordine[i].second);
    auto* barraScorrimento = new QScrollBar(Qt::Vertical, spezzate);
    barraScorrimento->setGeometry(Rettangolo(9120, RIGA_TESTATE + 270, 255, 4355 - RIGA_TESTATE - 330));
    Lega(ed.scrlProgrammer, [barraScorrimento, &ed] {
        // Range, steps and value all come from the model; user moves go back through valueChanged.
        barraScorrimento->setRange(ed.scrlProgrammer.Min, ed.scrlProgrammer.Max);
        barraScorrimento->setSingleStep(ed.scrlProgrammer.SmallChange);
        barraScorrimento->setPageStep(ed.scrlProgrammer.LargeChange);
        barraScorrimento->setValue(ed.scrlProgrammer.Value());
    });
    connect(barraScorrimento, &QScrollBar::valueChanged, this, [&ed](int v) { ed.scrlProgrammer.setValue(v); });

    // The legend: its controls keep their size and place.
    QGroupBox* legenda = Cornice_(*this, pagina, ed.Frm_Ev_tabella, lega);
    legenda->setGeometry(Rettangolo(4440, 5310 - 330, 5190, 3370));
    legenda->setAutoFillBackground(true);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        QLabel* e = Etichetta_(legenda, ed.Lab_Ev_tabella(k), lega);
        // The legend has two columns of seven: k < 7 on the left at 480 twips, the rest at 2760.
        // Example: k = 9 gives x 2760 and y 360 + 360 * 2 = 1080.
        e->setGeometry(Rettangolo(k < 7 ? 480 : 2760, 360 + 360 * (k % 7), 975, 255));
        auto* linea = new WidgetLinea(legenda, ed.Lin_Ev_tabella(k));
        Lega(ed.Lin_Ev_tabella(k), [linea] { linea->Aggiorna(); });
    }
    for (int i = 0; i < 2; ++i) {
        auto* linea = new WidgetLinea(legenda, ed.Lin_Separa(i));
        Lega(ed.Lin_Separa(i), [linea] { linea->Aggiorna(); });
    }
    // Raised at each refresh so the legend stays over the segment grid.
    Lega(ed.Frm_Ev_tabella, [legenda] { legenda->raise(); });
    // The colour button was created before the legend, so it is raised to stay above it.
    colori->raise();
    return pagina;
}

QWidget* FinestraProgrammatore::AltriParametri() {
    frmProgrammer& ed = FrmProgrammer();
    PannelliRicetta& pr = pannelliRicetta();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    // The programmer's configured zone.
    QGroupBox* cornice = Cornice_(*this, pagina, ed.Frm_AltroProgrammatore, lega, Didascalia::Letterale);
    auto* g = new QGridLayout(cornice);
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) {
        // Ten parameters per column pair: parameter i goes in row i % 10, its label in column 2 *
        // (i / 10) and its box next to it. Example: i = 23 gives row 3, columns 4 and 5.
        g->addWidget(Etichetta_(cornice, pr.LabAltriP(i), lega), i % 10, 2 * (i / 10));
        QLineEdit* t = Testo_(cornice, pr.Txt_ValAltriP(i), lega);
        t->setMaximumWidth(90);
        g->addWidget(t, i % 10, 2 * (i / 10) + 1);
    }
    l->addWidget(cornice);
    l->addStretch(1);
    return pagina;
}

QWidget* FinestraProgrammatore::AltriStrumenti() {
    frmProgrammer& ed = FrmProgrammer();
    PannelliRicetta& pr = pannelliRicetta();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    auto* pagina = new QWidget;
    // Eight fixed-size frames without a layout, each placed by the model's Left and Top so the
    // model can move them.
    for (int i = 0; i < 8; ++i) {
        Cornice& c = ed.Frm_AltroStrumento(i);
        QGroupBox* cornice = Cornice_(*this, pagina, c, lega, Didascalia::Letterale);  // the unit's configured zone
        cornice->resize(Px(2520), Px(4080));
        Lega(c, [cornice, &c] { cornice->move(Px(c.Left), Px(c.Top)); });
        auto* g = new QGridLayout(cornice);
        for (int p = 0; p < MAX_PARAMETRI_STRUMENTO; ++p) {
            // The model's unit indices start at 1, so frame i shows unit i + 1.
            g->addWidget(Etichetta_(cornice, pr.LabAltriS(i + 1)(p), lega), p, 0);
            QLineEdit* t = Testo_(cornice, pr.Txt_ValAltriS(i + 1)(p), lega);
            t->setMaximumWidth(80);
            g->addWidget(t, p, 1);
        }
        g->setRowStretch(MAX_PARAMETRI_STRUMENTO, 1);
        // A press on the frame itself (not on its boxes) may drag it.
        new FiltroPressione(cornice, [&ed, cornice, pagina, i](QMouseEvent* m) {
            ed.Frm_AltroStrumento_MouseDown(
                i, PulsanteDelMouse(m->button()), TastiDelMouse(m->modifiers()),
                TrascinatoreQt(cornice, pagina, m->buttons(), m->globalPosition().toPoint(), TWIP_PER_PIXEL));
        });
    }
    return pagina;
}

void FinestraProgrammatore::CostruisciCorniciLavoro() {
    frmProgrammer& ed = FrmProgrammer();
    const auto lega = std::function<void(const Controllo&, std::function<void()>)>(LEGA);
    // Both work frames belong to area_, not to a page, so they float over whichever tab is shown.
    QGroupBox* monitor = Cornice_(*this, area_, ed.Frm_MonitorLettura, lega);
    monitor->resize(Px(frmProgrammer::LARGHEZZA_MONITOR), Px(frmProgrammer::ALTEZZA_MONITOR));
    monitor->setAutoFillBackground(true);
    auto* lm = new QGridLayout(monitor);
    auto* barra = new QProgressBar(monitor);
    barra->setTextVisible(false);
    Lega(ed.PBar_MonitorLettura, [barra, &ed] {
        barra->setValue(ed.PBar_MonitorLettura.Value);
        barra->setVisible(ed.PBar_MonitorLettura.Visible);
    });
    lm->addWidget(barra, 0, 0);
    lm->addWidget(Etichetta_(monitor, ed.Lab_MonitorPL, lega), 0, 1);
    lm->addWidget(Pulsante_(monitor, ed.Cmd_AnnullaLettura, lega, [&ed] { ed.Cmd_AnnullaLettura_Click(); }), 1, 1);
    // Each refresh moves the frame to the model's Left and Top and raises it above the tabs.
    Lega(ed.Frm_MonitorLettura, [monitor, &ed] {
        monitor->move(Px(ed.Frm_MonitorLettura.Left), Px(ed.Frm_MonitorLettura.Top));
        monitor->raise();
    });

    QGroupBox* verifica = Cornice_(*this, area_, ed.Frm_VerificaProgrammi, lega);
    verifica->resize(Px(frmProgrammer::LARGHEZZA_VERIFICA), Px(frmProgrammer::ALTEZZA_VERIFICA));
    verifica->setAutoFillBackground(true);
    auto* lv = new QGridLayout(verifica);
    for (int i = 0; i < 2; ++i) {
        lv->addWidget(Etichetta_(verifica, ed.Lab_VerificaProgrammi(i), lega), 0, i);
        auto* lista = new QListWidget(verifica);
        // Two lists side by side, each tied to its model list, with captions above them and the
        // results below.
        Lega(lista, ed.Lst_VerificaProgrammi(i));
        lv->addWidget(lista, 1, i);
    }
    for (int i = 2; i < 4; ++i) lv->addWidget(Etichetta_(verifica, ed.Lab_VerificaProgrammi(i), lega), 2, i - 2);
    for (int i = 0; i < 2; ++i) lv->addWidget(Etichetta_(verifica, ed.Lab_PRSegDisp(i), lega), 3, i);
    lv->addWidget(
        Pulsante_(verifica, ed.Cmd_OK_VerificaProgrammi, lega, [&ed] { ed.Cmd_OK_VerificaProgrammi_Click(); }),
        4, 1);
    Lega(ed.Frm_VerificaProgrammi, [verifica, &ed] {
        verifica->move(Px(ed.Frm_VerificaProgrammi.Left), Px(ed.Frm_VerificaProgrammi.Top));
        verifica->raise();
    });
}

void FinestraProgrammatore::Mostra() {
    // Shows the window maximized and brings it to the front.
    showMaximized();
    raise();
}

void FinestraProgrammatore::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    frmProgrammer& ed = FrmProgrammer();
    // A resize that comes before area_ exists is not reported.
    if (!area_) return;
    // The model gets area_'s size in twips plus its border, the reverse of the constructor's
    // minimum size.
    ed.Width = InTwip(area_->width()) + frmProgrammer::BORDO_LARGHEZZA;
    ed.Height = InTwip(area_->height()) + frmProgrammer::BORDO_ALTEZZA;
    const QWidget* padre = parentWidget();
    // The model also gets the parent's size in twips, or its own when the window has no parent.
    ed.Form_Resize(padre ? InTwip(padre->width()) : ed.Width, padre ? InTwip(padre->height()) : ed.Height);
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraProgrammatore::closeEvent(QCloseEvent* evento) {
    // Ignored before the model is asked, so Qt never closes the widget itself; QueryUnload decides
    // what closing does.
    evento->ignore();
    FrmProgrammer().QueryUnload();
}
