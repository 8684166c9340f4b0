/*
 * Builds the Qt views of the history's two open dialogs: a two-tab dialog for choosing a period by
 * date or a set of files, and a dialog for choosing an order and its archive. Each widget is
 * placed at a twip position converted to pixels and bound with Lega to a control of the model
 * (FrmApriStorico() or FrmApriCommessa()). The bound lambdas copy captions, texts, enabled states
 * and selections from the model into the widgets. Signals and the event filter send edits, clicks
 * and keys back to the model's handlers. Esc and the close box go to the model's QueryUnload, and
 * keyboard focus follows the model's ControlloAttivo.
 */
#include "history/finestre/finestra_apri_storico.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "history/apri_storico.h"
#include "platform/finestre/colori.h"

namespace {
// Each of the four values goes through DaTwip on its own, so the layout below can keep its
// coordinates in twips.
QRect Posto(double x, double y, double l, double a) { return QRect(DaTwip(x), DaTwip(y), DaTwip(l), DaTwip(a)); }

// The size comes from twips and cannot be changed by the user. CustomizeWindowHint with only the
// title hint drops the default window buttons, and the last flag keeps the dialog above other
// windows.
void Fissa(QDialog* d, int larghezza, int altezza) {
    d->setFixedSize(DaTwip(larghezza), DaTwip(altezza));
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
}
}  // namespace

FinestraApriStorico::FinestraApriStorico(QWidget* genitore) : QDialog(genitore), VistaModello(this, FrmApriStorico()) {
    frmApriStorico& m = FrmApriStorico();
    Fissa(this, frmApriStorico::LARGHEZZA, frmApriStorico::ALTEZZA);
    LegaTitolo();
    auto* schede = new QTabWidget(this);
    schede->setGeometry(Posto(120, 120, 6165, 4455));
    auto* periodo = new QWidget;
    auto* file = new QWidget;
    schede->addTab(periodo, QString());
    schede->addTab(file, QString());
    // The tab pages are added with empty titles; the tab widget as a whole is bound to the model's
    // m.t1.
    Lega(schede, m.t1);
    // The tab's pages start under the tab bar: places are counted from the control's top.
    constexpr double alto = 120 + 330;
    // The label is always centred vertically, with the given horizontal alignment. It is returned
    // so that the caller can style it further, as the bold heading below does.
    auto etichetta = [this](QWidget* p, const Etichetta& e, QRect r, Qt::Alignment a = Qt::AlignLeft) {
        auto* l = new QLabel(p);
        l->setGeometry(r);
        l->setAlignment(a | Qt::AlignVCenter);
        Lega(l, e);
        return l;
    };
    // The button is stored in bottoni_[i] so that Fuoco can find it by its model index. Its y is
    // shifted up by alto because it lives on a tab page. With autoDefault off, it never becomes
    // the dialog's default, so Enter pressed elsewhere does not click it.
    auto bottone = [this, &m, alto](QWidget* p, int i, double x, double y) {
        auto* b = new QPushButton(p);
        bottoni_[i] = b;
        b->setGeometry(Posto(x, y - alto, 1575, 615));
        b->setAutoDefault(false);
        const Pulsante& c = m.cmdTasti(i);
        // On every model change, both the caption and the enabled state are copied again.
        Lega(c, [b, &c] {
            b->setText(c.Caption);
            b->setEnabled(c.Enabled);
        });
        // The click reports the model index i, not the button's place. The period page holds
        // indices 0, 4 and 1; the file page holds 2, 5 and 3.
        connect(b, &QPushButton::clicked, this, [i] { FrmApriStorico().cmdTasti_Click(i); });
    };
    etichetta(periodo, m.l1(0), Posto(840, 780 - alto, 4500, 300))->setStyleSheet("font-weight: bold");
    etichetta(periodo, m.l1(1), Posto(960, 1320 - alto, 2400, 300));
    etichetta(periodo, m.l1(3), Posto(3600, 1320 - alto, 2400, 300));
    etichetta(periodo, m.l1(2), Posto(990, 1740 - alto, 2400, 300));
    etichetta(periodo, m.l1(4), Posto(3600, 1740 - alto, 2400, 300));
    etichetta(periodo, m.lblInizio, Posto(360, 2100 - alto, 1020, 300), Qt::AlignRight);
    etichetta(periodo, m.lblFine, Posto(2880, 2100 - alto, 1020, 300), Qt::AlignRight);
    // The left edges of the three boxes of the start date (row 0) and the stop date (row 1) lie
    // 360 twips apart. They sit inside the boxed label drawn for each row.
    const double xCaselle[2][3] = {{1515, 1875, 2220}, {4035, 4395, 4740}};
    const Etichetta* campi[2] = {&m.lblStartOrder, &m.lblStopOrder};
    for (int q = 0; q < 2; ++q) {
        auto* campo = new QLabel(periodo);
        campo->setGeometry(Posto(q == 0 ? 1440 : 3960, 2100 - alto, 1095, 300));
        campo->setFrameShape(QFrame::Box);
        campo->setAutoFillBackground(true);
        // The framed label behind the three frameless edits draws the date's box and its two
        // slashes.
        campo->setText(QStringLiteral("      /       /"));
        const Etichetta& c = *campi[q];
        Lega(c, [campo, &c] { campo->setEnabled(c.Enabled); });
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(periodo);
            e->setGeometry(Posto(xCaselle[q][i], 2145 - alto, 255, 195));
            e->setFrame(false);
            e->setAlignment(Qt::AlignCenter);
            // Each box holds at most two characters.
            e->setMaxLength(2);
            Etichetta& t = m.Caselle(q)(i);
            // The text is set only when it differs, because setText moves the caret and clears the
            // box's undo. A model refresh during typing therefore leaves the caret where it was.
            Lega(t, [e, &t] {
                if (e->text() != t.Text()) e->setText(t.Text());
                e->setEnabled(t.Enabled);
            });
            // textEdited fires only for the user's own edits, not for setText, so a value pushed
            // by the binding does not loop back into the model.
            connect(e, &QLineEdit::textEdited, this, [&t](const QString& testo) { t.setText(testo); });
            // The dialog's eventFilter handles focus and keys for all six date boxes.
            e->installEventFilter(this);
            caselle_[q][i] = e;
        }
        // A pasted date goes in as typed, the keyboard moving on through
        // the boxes of the date.
        date_[q] = std::make_unique<CaselleDigitate>(
            std::vector<QLineEdit*>{caselle_[q][0], caselle_[q][1], caselle_[q][2]},
            CaselleDigitate::Tasti{[&m, q](int i, int tasto) { return m.txtData_KeyPress(q, i, tasto); },
                                   [&m, q](int i, int codice) { m.txtData_KeyUp(q, i, codice); },
                                   [&m] { m.Refresh(); }});
    }
    // The note is made to look like a label: read-only, no frame and no scroll bar, with the
    // button background and an arrow cursor.
    auto* nota = new QTextEdit(periodo);
    nota->setGeometry(Posto(1080, 2760 - alto, 3975, 495));
    nota->setReadOnly(true);
    nota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nota->setFrameShape(QFrame::NoFrame);
    nota->viewport()->setCursor(Qt::ArrowCursor);
    nota->setStyleSheet("background: palette(button)");
    Lega(m.tNota, [nota, &m] { nota->setPlainText(m.tNota.Caption()); });
    nota->setFocusPolicy(Qt::NoFocus);  // the note passes its focus on
    bottone(periodo, 0, 600, 3480);
    bottone(periodo, 4, 2280, 3480);
    bottone(periodo, 1, 3960, 3480);
    auto* titoloFile = etichetta(file, m.l1(5), Posto(120, 720 - alto, 5880, 300), Qt::AlignHCenter);
    (void)titoloFile;
    auto* lista = new QListWidget(file);
    lista->setGeometry(Posto(1320, 1080 - alto, 3375, 1845));
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list is rebuilt only when its entries differ from the model's, so an unchanged list
    // keeps its items. Each item's selection is then copied from the model.
    Lega(m.fFileList, [lista, &m] {
        QStringList voci;
        for (const QString& v : m.fFileList.Voci()) voci << v;
        QStringList attuali;
        for (int i = 0; i < lista->count(); ++i) attuali << lista->item(i)->text();
        if (attuali != voci) {
            lista->clear();
            lista->addItems(voci);
        }
        for (int i = 0; i < lista->count(); ++i) lista->item(i)->setSelected(m.fFileList.Selected(i));
    });
    // The user's selection is copied into the model item by item, by row index.
    connect(lista, &QListWidget::itemSelectionChanged, this, [lista, &m] {
        for (int i = 0; i < lista->count(); ++i) m.fFileList.setSelected(i, lista->item(i)->isSelected());
    });
    bottone(file, 2, 600, 3480);
    bottone(file, 5, 2280, 3480);
    bottone(file, 3, 3960, 3480);
    // Whenever the model changes its active control, the keyboard focus is moved to match.
    Lega(m.ControlloAttivo, [this] { Fuoco(); });
}

// Fuoco matches the model's active control by address against the six date boxes and the six
// buttons. A match receives focus only if it is visible and enabled. With no match, focus stays
// where it is.
void FinestraApriStorico::Fuoco() {
    frmApriStorico& m = FrmApriStorico();
    const auto c = static_cast<const Controllo*>(m.ControlloAttivo);
    QWidget* w = nullptr;
    for (int q = 0; q < 2; ++q)
        for (int i = 0; i < 3; ++i)
            if (c == &m.Caselle(q)(i)) w = caselle_[q][i];
    for (int i = 0; i < 6; ++i)
        if (c == &m.cmdTasti(i)) w = bottoni_[i];
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

void FinestraApriStorico::Mostra() {
    // The model's Mostra is called before activateWindow.
    VistaModello::Mostra();
    activateWindow();
    // The model's request, made while the box was still hidden, once it shows.
    Fuoco();
}

// Esc reaches reject. The dialog is not closed here: the model's QueryUnload decides whether it
// goes.
void FinestraApriStorico::reject() { FrmApriStorico().QueryUnload(); }

// The close is ignored so that the dialog stays alive; the model decides, as for Esc.
void FinestraApriStorico::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    FrmApriStorico().QueryUnload();
}

// Only events of the six date boxes are handled here. For those, the function returns false except
// where a key is swallowed. Events of any other object go to QDialog.
bool FinestraApriStorico::eventFilter(QObject* oggetto, QEvent* evento) {
    frmApriStorico& m = FrmApriStorico();
    for (int q = 0; q < 2; ++q)
        for (int i = 0; i < 3; ++i) {
            if (oggetto != caselle_[q][i]) continue;
            auto* e = caselle_[q][i];
            // The box's own menu takes the keyboard while it is open: the box
            // is neither left nor entered again.
            if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
                static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason)
                return false;
            switch (evento->type()) {
                case QEvent::FocusIn:
                    // Selected at once, so that a digit typed as the box opens
                    // replaces the text; after a click, once its own press has
                    // placed the caret.
                    if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                        QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
                    else
                        e->selectAll();
                    return false;
                // Losing focus is reported to the model for the box's row and position. Focus lost
                // to the box's own menu was already returned above.
                case QEvent::FocusOut:
                    m.txtData_LostFocus(q, i);
                    return false;
                // Every key press is first reported to this date's CaselleDigitate. Tab, Backtab
                // and Esc are then left to Qt, so focus moves on and the dialog can be rejected.
                case QEvent::KeyPress: {
                    const auto* k = static_cast<QKeyEvent*>(evento);
                    date_[q]->TastoPremuto();
                    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape) return false;
                    // Backspace becomes 8; any other key becomes the first UTF-16 unit of its
                    // text. Keys without text, such as arrows, become -1 and are never offered to
                    // the model.
                    const int tasto = k->key() == Qt::Key_Backspace ? 8 : k->text().isEmpty() ? -1 : k->text()[0].unicode();
                    if (tasto < 0) return false;
                    // A result of 0 from the model swallows the key, and the box never sees it.
                    // Any other result lets the key through to the QLineEdit.
                    return m.txtData_KeyPress(q, i, tasto) == 0;
                }
                case QEvent::KeyRelease:
                    // On release, CaselleDigitate is told which box of the date the key came from.
                    date_[q]->TastoRilasciato(i, *static_cast<QKeyEvent*>(evento));
                    return false;
                default:
                    return false;
            }
        }
    return QDialog::eventFilter(oggetto, evento);
}

// The order dialog has a list bound to filOrders, a group of three archive radio buttons, and the
// open and cancel buttons inside a second group box.
FinestraApriCommessa::FinestraApriCommessa(QWidget* genitore)
    : QDialog(genitore), VistaModello(this, FrmApriCommessa()) {
    frmApriCommessa& m = FrmApriCommessa();
    Fissa(this, frmApriCommessa::LARGHEZZA, frmApriCommessa::ALTEZZA);
    LegaTitolo();
    auto* lista = new QListWidget(this);
    lista->setGeometry(Posto(120, 240, 2175, 4185));
    Lega(lista, m.filOrders);
    auto* archivio = new QGroupBox(this);
    archivio->setGeometry(Posto(2400, 120, 3255, 1575));
    Lega(m.Frm_Archivio, [archivio, &m] { archivio->setTitle(m.Frm_Archivio.Caption); });
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(archivio);
        o->setGeometry(Posto(240, 480 + 300 * i, 2535, 255));
        CasellaSpunta& c = m.Opt_ArchivioComm(i);
        Lega(c, [o, &c] {
            o->setText(c.Caption);
            // A radio button is checked only when its model value is exactly 1.
            o->setChecked(c.Value() == 1);
        });
        // A click sets only this option's value to 1; the other options' values are left to the
        // model.
        connect(o, &QRadioButton::clicked, this, [&c] { c.setValue(1); });
    }
    auto* comandi = new QGroupBox(this);
    comandi->setGeometry(Posto(2400, 1800, 3255, 2655));
    const Pulsante* pulsanti[2] = {&m.Cmd_Apri, &m.Cmd_Annulla};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(comandi);
        // The y inside the group box is 1920 - 1800 + 960, that is 1080 twips.
        b->setGeometry(Posto(i == 0 ? 240 : 1680, 1920 - 1800 + 960, 1335, 495));
        b->setAutoDefault(false);
        const Pulsante& c = *pulsanti[i];
        Lega(c, [b, &c] { b->setText(c.Caption); });
        connect(b, &QPushButton::clicked, this, [i] {
            if (i == 0) FrmApriCommessa().Cmd_Apri_Click();
            else FrmApriCommessa().Cmd_Annulla_Click();
        });
    }
}

void FinestraApriCommessa::Mostra() {
    VistaModello::Mostra();
    activateWindow();
}

void FinestraApriCommessa::reject() { FrmApriCommessa().QueryUnload(); }

void FinestraApriCommessa::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    FrmApriCommessa().QueryUnload();
}

// The model's Form_Activate runs each time the dialog becomes the active window, before QDialog's
// own handling.
void FinestraApriCommessa::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) FrmApriCommessa().Form_Activate();
    QDialog::changeEvent(evento);
}
