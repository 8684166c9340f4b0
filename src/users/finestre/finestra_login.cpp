/*
 * Builds the Qt view of the login model and keeps it in step with that model. Each model control
 * gets a widget whose caption, text, visibility and enabled state follow the model through Lega
 * bindings, and each click or edit calls back into FrmLogin(). widget_ maps model controls to
 * their widgets so that the model's ControlloAttivo can become a focus request. caselle_ maps text
 * boxes back to their model controls so that eventFilter can route Enter and "$" to the model's
 * key handlers. The four frames share one rectangle, with the file list raised over its bottom,
 * and a close request is turned into the model's QueryUnload.
 */
#include "users/finestre/finestra_login.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/finestre/colori.h"
#include "platform/finestre/incolla_casella.h"
#include "users/frm_login.h"

namespace {
// Margin in widget pixels between the window edge and the frames, and between the frames and the
// list.
constexpr int MARGINE_LOGIN = 6;
// The password list over the bottom of the window, under the deletion frame's controls.
constexpr int ALTEZZA_LISTA_LOGIN = 72;
}  // namespace

FinestraLogin::FinestraLogin(QWidget* genitore) : QWidget(genitore), VistaModello(this, FrmLogin()) {
    frmLogin& m = FrmLogin();
    setFixedSize(DaTwip(frmLogin::LARGHEZZA), DaTwip(frmLogin::ALTEZZA));
    // The top margin is half of MARGINE_LOGIN, and the full margin is taken off the height, so the
    // bottom margin is also half. With 6 the area starts at y 3 and ends 3 pixels above the
    // window's bottom.
    const QRect area(MARGINE_LOGIN, MARGINE_LOGIN / 2, width() - 2 * MARGINE_LOGIN, height() - MARGINE_LOGIN);
    // Labels are parented to their frame's group box, so they show and hide with it. Lega ties the
    // label to the model's Etichetta.
    auto etichetta = [this](const Etichetta& e, QWidget* genitore) {
        auto* l = new QLabel(genitore);
        Lega(l, e);
        return l;
    };
    // The leading stretch pushes the buttons to the right end of the row, in the order given.
    auto righeBottoni = [](std::initializer_list<QPushButton*> bottoni) {
        auto* h = new QHBoxLayout;
        h->addStretch();
        for (QPushButton* b : bottoni) h->addWidget(b);
        return h;
    };

    // Login.
    QGroupBox* passw = Riquadro(m.Frm_PassW);
    auto* g = new QGridLayout(passw);
    g->addWidget(etichetta(m.Lab_UserName, passw), 0, 0);
    g->addWidget(Testo(m.txtUserName, false), 0, 1);
    g->addWidget(etichetta(m.Lab_Password, passw), 1, 0);
    g->addWidget(Testo(m.txtPassword, true), 1, 1);
    auto* gestisci = new QCheckBox(passw);
    Lega(gestisci, m.Chk_Gestisci);
    // The widget_ entry lets Widget() resolve the check box when ControlloAttivo points at it.
    widget_[&m.Chk_Gestisci] = gestisci;
    g->addWidget(gestisci, 2, 0, 1, 2);
    // The empty stretching row 3 pushes the button row down to the bottom of the frame.
    g->setRowStretch(3, 1);
    g->addLayout(righeBottoni({Bottone(m.cmdOK, [] { FrmLogin().cmdOK_Click(); }),
                               Bottone(m.Cmd_AnnullaUtente, [] { FrmLogin().Cmd_AnnullaUtente_Click(); })}),
                 4, 0, 1, 2);

    // User management.
    QGroupBox* gestione = Riquadro(m.Frm_Gestione);
    auto* v = new QVBoxLayout(gestione);
    v->addWidget(Bottone(m.Cmd_Modifica, [] { FrmLogin().Cmd_Modifica_Click(); }));
    v->addWidget(Bottone(m.Cmd_EliminaUtente, [] { FrmLogin().Cmd_EliminaUtente_Click(); }));
    v->addWidget(Bottone(m.cmd_TastoLocRem, [] { FrmLogin().cmd_TastoLocRem_Click(); }));
    v->addStretch();
    v->addLayout(righeBottoni({Bottone(m.Cmd_AnnullaGest, [] { FrmLogin().Cmd_AnnullaGest_Click(); })}));

    // New user.
    QGroupBox* nuovo = Riquadro(m.Frm_ModificaPass);
    g = new QGridLayout(nuovo);
    g->addWidget(etichetta(m.Lab_NewUser, nuovo), 0, 0);
    g->addWidget(Testo(m.Txt_NewUser, false), 0, 1);
    // Rows 1 and 2 hold the new password and its confirmation, and both boxes are masked.
    for (int i = 0; i < 2; ++i) {
        g->addWidget(etichetta(m.Lab_NewPassWord(i), nuovo), 1 + i, 0);
        g->addWidget(Testo(m.Txt_NewPassWord(i), true), 1 + i, 1);
    }
    g->addWidget(etichetta(m.Lab_Livello, nuovo), 3, 0);
    auto* livello = new QComboBox(nuovo);
    Lega(livello, m.Cmb_Livello);
    // The combo box is registered because the model sends the focus to Cmb_Livello after the
    // second password.
    widget_[&m.Cmb_Livello] = livello;
    g->addWidget(livello, 3, 1);
    g->setRowStretch(4, 1);
    g->addLayout(righeBottoni({Bottone(m.Cmd_Conferma, [] { FrmLogin().Cmd_Conferma_Click(); }),
                               Bottone(m.Cmd_Annulla, [] { FrmLogin().Cmd_Annulla_Click(); })}),
                 5, 0, 1, 2);

    // Deletion: its controls at the top, the password list may lie below them.
    QGroupBox* cancella = Riquadro(m.Frm_CancellaPW);
    g = new QGridLayout(cancella);
    g->addWidget(etichetta(m.Lab_Elimina, cancella), 0, 0, 1, 2);
    auto* elimina = new QComboBox(cancella);
    Lega(elimina, m.Cmb_Elimina);
    widget_[&m.Cmb_Elimina] = elimina;
    g->addWidget(elimina, 1, 0);
    g->addWidget(Bottone(m.Cmd_Elimina, [] { FrmLogin().Cmd_Elimina_Click(); }), 1, 1);
    auto* lista = new QCheckBox(cancella);
    Lega(lista, m.Chk_ListaPassword);
    widget_[&m.Chk_ListaPassword] = lista;
    g->addWidget(lista, 2, 0);
    g->addWidget(Bottone(m.Cmd_AnnullaCanc, [] { FrmLogin().Cmd_AnnullaCanc_Click(); }), 2, 1);
    g->setColumnStretch(0, 1);
    g->setRowStretch(3, 1);

    // All four frames take the same rectangle, so which one shows depends only on the model's
    // Visible flags, and MostraCornice leaves exactly one set.
    for (QGroupBox* c : {passw, gestione, nuovo, cancella}) c->setGeometry(area);

    auto* listaFile = new QListWidget(this);
    // With area left 6, the list starts at x 12 and is 12 pixels narrower than the area. Its lower
    // edge sits MARGINE_LOGIN above area.bottom().
    listaFile->setGeometry(area.left() + MARGINE_LOGIN, area.bottom() - ALTEZZA_LISTA_LOGIN - MARGINE_LOGIN,
                           area.width() - 2 * MARGINE_LOGIN, ALTEZZA_LISTA_LOGIN);
    Lega(listaFile, m.ListaFile);
    // raise() keeps the list above the group boxes that share its area.
    listaFile->raise();
    widget_[&m.ListaFile] = listaFile;

    LegaTitolo();
    // The focus goes where the model sends it, at each request and when the
    // page is shown; never while the page is hidden (the keyboard would go to
    // a hidden text box).
    Lega(m.ControlloAttivo, [this, &m] {
        // A null ControlloAttivo, or a control without a widget, leaves the focus where it is.
        QWidget* w = m.ControlloAttivo ? Widget(*m.ControlloAttivo) : nullptr;
        if (w && w->isVisible() && w->isEnabled()) w->setFocus();
    });
}

// Binds a group box to a Cornice's caption, visibility and enabled state, and registers it for
// Widget().
QGroupBox* FinestraLogin::Riquadro(const Cornice& cornice) {
    auto* c = new QGroupBox(this);
    Lega(cornice, [c, &cornice] {
        c->setTitle(cornice.Caption);
        c->setVisible(cornice.Visible);
        c->setEnabled(cornice.Enabled);
    });
    widget_[&cornice] = c;
    return c;
}

QLineEdit* FinestraLogin::Testo(Etichetta& controllo, bool password) {
    auto* e = new QLineEdit(this);
    if (password) e->setEchoMode(QLineEdit::Password);
    Lega(controllo, [e, &controllo] {
        // The text is written back only when it differs, so a model refresh while the user types
        // does not reset the box's cursor.
        if (e->text() != controllo.Text()) e->setText(controllo.Text());
        e->setVisible(controllo.Visible);
        e->setEnabled(controllo.Enabled);
    });
    // textEdited fires only for the user's edits, not for setText, so the model's own updates
    // never loop back into setText.
    connect(e, &QLineEdit::textEdited, this, [&controllo](const QString& testo) { controllo.setText(testo); });
    // The filter records focus changes and passes Enter and "$" to the model (see eventFilter).
    e->installEventFilter(this);
    // A key that acts here ("$" moving on or logging in) ends a pasted text
    // there, as a line end does: what follows never joins what came before.
    IncollaPerTasti(
        e, [&controllo](int tasto) { return FrmLogin().CarattereDigitato(controllo, tasto); }, TastoNullo::Agisce);
    widget_[&controllo] = e;
    // Reverse map used by eventFilter to find the model control of a box.
    caselle_[e] = &controllo;
    return e;
}

QPushButton* FinestraLogin::Bottone(const Pulsante& controllo, void (*click)()) {
    auto* b = new QPushButton(this);
    // No auto-default, so Enter in a text box does not press a button; Enter reaches the model
    // through the filter instead.
    b->setAutoDefault(false);
    Lega(controllo, [b, &controllo] {
        b->setText(controllo.Caption);
        b->setVisible(controllo.Visible);
        b->setEnabled(controllo.Enabled);
    });
    // click is a plain function, so each handler reaches the model through FrmLogin() at the
    // moment of the click.
    connect(b, &QPushButton::clicked, this, [click] { click(); });
    widget_[&controllo] = b;
    return b;
}

// Controls that were never given a widget yield null.
QWidget* FinestraLogin::Widget(const Controllo& controllo) const {
    const auto i = widget_.find(&controllo);
    return i == widget_.end() ? nullptr : i->second;
}

// Null also when the control's widget is not a line edit.
QLineEdit* FinestraLogin::Casella(const Etichetta& controllo) const { return qobject_cast<QLineEdit*>(Widget(controllo)); }

// The box is identified by the address of its model control. A box without a handler gets the key
// back unchanged, which means the key is typed.
int FinestraLogin::TastoPremuto(const Etichetta& c, int tasto) {
    frmLogin& m = FrmLogin();
    if (&c == &m.txtUserName) return m.txtUserName_KeyPress(tasto);
    if (&c == &m.txtPassword) return m.txtPassword_KeyPress(tasto);
    if (&c == &m.Txt_NewUser) return m.Txt_NewUser_KeyPress(tasto);
    for (int i = 0; i < 2; ++i)
        if (&c == &m.Txt_NewPassWord(i)) return m.Txt_NewPassWord_KeyPress(i, tasto);
    return tasto;
}

bool FinestraLogin::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto i = caselle_.find(oggetto);
    // Objects other than the registered text boxes get Qt's default handling.
    if (i == caselle_.end()) return QWidget::eventFilter(oggetto, evento);
    Etichetta& c = *i->second;
    if (evento->type() == QEvent::FocusIn) {
        // Records the box that took the focus. Returning false lets the box take it as usual.
        FrmLogin().ControlloAttivo.Annota(&c);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    int tasto = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tasto = 13;
    else if (k->text() == QLatin1String("$")) tasto = '$';
    else return false;  // every other key is the box's own
    // The model gets the box's current text first, so a handler such as cmdOK_Click reads exactly
    // what was typed.
    c.setText(static_cast<QLineEdit*>(oggetto)->text());
    // A key the model lets through is the box's own again.
    return TastoPremuto(c, tasto) == 0;
}

bool FinestraLogin::event(QEvent* evento) {
    // Hosted in the main window: a title and a close box, never maximised or minimised.
    if (evento->type() == QEvent::ParentChange) {
        // Only a QMdiSubWindow parent gets the custom flags. Without minimise and maximise hints,
        // those buttons do not appear.
        if (auto* finestra = qobject_cast<QMdiSubWindow*>(parentWidget()))
            finestra->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    return QWidget::event(evento);
}

void FinestraLogin::Mostra() {
    show();
    raise();
    activateWindow();
    frmLogin& m = FrmLogin();
    // The focus goes to the model's chosen control once the window is on top.
    if (QWidget* w = m.ControlloAttivo ? Widget(*m.ControlloAttivo) : nullptr) w->setFocus();
}

// The window stays; the users command hides it.
void FinestraLogin::closeEvent(QCloseEvent* evento) {
    // Ignoring the event keeps the widget alive. QueryUnload runs the page command, which hides
    // the window.
    evento->ignore();
    FrmLogin().QueryUnload();
}
