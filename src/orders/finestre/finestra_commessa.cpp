/*
 * Builds the classic order page over the Commessa model: the two lists of order files and active
 * orders, the editor with its number, customer, plant and two date frames, the notes, and six
 * action buttons. Each control is bound to its model counterpart and recorded in widget_, and the
 * date boxes are also recorded in caselleData_ with their frame and index. eventFilter passes key
 * presses to the model and selects a box's text on entry, while the date boxes' keys also pass
 * through a CaselleDigitate per frame so that pasted text is typed through them. The notes are
 * converted between the model's CR LF line ends and the box's LF ones each way.
 */
#include "orders/finestre/finestra_commessa.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "orders/commessa.h"
#include "platform/finestre/colori.h"
#include "platform/fine_riga.h"
#include "platform/finestre/incolla_casella.h"

namespace {
// The notes as the model holds them (lines ended by CR LF) and as the box
// shows them (by LF): every line break is a line end.
QString NoteModello(const QString& testo) { return Righe(testo).join("\r\n"); }
QString NoteVista(const QString& testo) { return Righe(testo).join('\n'); }
}  // namespace

FinestraCommessa::FinestraCommessa(QWidget* genitore)
    : QWidget(genitore),
      VistaOrdine(this, commessa(), commessa().frmActiveOrder,
                  QSize(Commessa::LARGHEZZA_CORNICE, Commessa::ALTEZZA_CORNICE),
                  [](double& l, double& a, double li, double ai) { commessa().Form_Resize(l, a, li, ai); }),
      m_(commessa()) {
    Commessa& m = m_;
    // Labels are bound and placed but not entered in widget_, since they never take the focus.
    auto etichetta = [this](const Etichetta& e, QWidget* genitore, int x, int y, int l, int a) {
        auto* q = new QLabel(genitore);
        Lega(q, e);
        Posiziona(q, x, y, l, a);
        return q;
    };

    // The two lists.
    etichetta(m.lblActiveOrder(0), cornice_, 120, 240, 3975, 240);
    auto* file = new QListWidget(cornice_);
    Lega(file, m.filOrders);
    Posiziona(file, 120, 480, 3975, 3795);
    widget_[&m.filOrders] = file;
    etichetta(m.lblActiveOrder(1), cornice_, 120, 4560, 3975, 240);
    auto* attive = new QListWidget(cornice_);
    Lega(attive, m.lstActiveOrder);
    Posiziona(attive, 120, 4920, 3975, 1035);
    widget_[&m.lstActiveOrder] = attive;

    // The editor.
    auto* editor = new QGroupBox(cornice_);
    Posiziona(editor, 4440, 120, 8055, 5775);
    // The editor's Enabled is driven by the model; the notes outside it follow the same flag
    // through their read-only state.
    Lega(m.frmCommessa, [editor, &m] { editor->setEnabled(m.frmCommessa.Enabled); });
    etichetta(m.lblRComm(0), editor, 120, 300, 1100, 315);
    QLineEdit* numero = Testo(m.txtCommessa, editor, 1260, 300, 2400, 315);
    IncollaPerTasti(numero, [&m](int tasto) { return m.txtCommessa_KeyPress(tasto); });
    etichetta(m.lblRComm(1), editor, 120, 720, 1100, 315);
    Testo(m.txtCliente, editor, 1260, 720, 2400, 315);
    etichetta(m.lblRComm(3), editor, 120, 1140, 1100, 315);
    auto* impianto = new QComboBox(editor);
    Lega(impianto, m.cmbSavePlant);
    Posiziona(impianto, 1260, 1140, 2400, 315);
    // The filter lets the model judge typed keys before the combo box searches its items.
    impianto->installEventFilter(this);
    widget_[&m.cmbSavePlant] = impianto;
    etichetta(m.lblRComm(2), editor, 3840, 240, 1500, 240);
    // One frame for the start and one for the stop, the start at 2520 twips and the stop 1380
    // below it at 3900.
    for (int q = Commessa::Avvio; q <= Commessa::Chiusura; ++q) {
        const Cornice& c = q == Commessa::Avvio ? m.frmStartOrder : m.frmStopOrder;
        auto* riquadro = new QGroupBox(editor);
        Posiziona(riquadro, 120, q == Commessa::Avvio ? 2520 : 3900, 7815, 1290);
        Lega(c, [riquadro, &c] {
            riquadro->setTitle(c.Caption);
            riquadro->setEnabled(c.Enabled);
        });
        CampoData(q, riquadro);
    }
    Bottone(m.cmdCommessa(0), editor, [&m] { m.cmdCommessa_Click(0); })->setGeometry(DaTwip(4920), DaTwip(5280), DaTwip(1455), DaTwip(375));
    Bottone(m.cmdCommessa(1), editor, [&m] { m.cmdCommessa_Click(1); })->setGeometry(DaTwip(6480), DaTwip(5280), DaTwip(1455), DaTwip(375));

    // The notes belong to the outer frame: typing there only while editing.
    note_ = new CasellaRighe(cornice_);
    Posiziona(note_, 8280, 600, 4095, 1815);
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lega(m.txtNote, [this, &m] {
        // Compared in the model's form: the box is reset only when the model text really differs,
        // which keeps the caret where it is while the operator types.
        if (NoteModello(note_->toPlainText()) != m.txtNote.Text()) {
            // aggiornando_ stops the textChanged handler below from writing the model's own text
            // back to it while the box is refilled.
            aggiornando_ = true;
            note_->setPlainText(NoteVista(m.txtNote.Text()));
            aggiornando_ = false;
        }
    });
    Lega(m.frmCommessa, [this, &m] { note_->setReadOnly(!m.frmCommessa.Enabled); });
    connect(note_, &QPlainTextEdit::textChanged, this, [this, &m] {
        if (!aggiornando_) m.txtNote.setText(NoteModello(note_->toPlainText()));
    });
    widget_[&m.txtNote] = note_;

    // The six buttons.
    const int sinistre[] = {240, 2280, 4320, 6360, 8400, 10440};
    // The six buttons are 1935 twips wide, their left edges 2040 apart from 240, so the row ends
    // at 12375.
    for (int i = 0; i < 6; ++i)
        Bottone(m.cmdActiveOrder(i), cornice_, [&m, i] { m.cmdActiveOrder_Click(i); })
            ->setGeometry(DaTwip(sinistre[i]), DaTwip(6120), DaTwip(1935), DaTwip(375));

    LegaTitolo();
    Lega(m.ControlloAttivo, [this] { Fuoco(); });
    setMinimumSize(DaTwip(Commessa::LARGHEZZA_CORNICE + 240), DaTwip(Commessa::ALTEZZA_CORNICE + 240));
    // The starting height is ALTEZZA_RIPRISTINO rather than a minimum height.
    resize(DaTwip(Commessa::LARGHEZZA_MINIMA), DaTwip(Commessa::ALTEZZA_RIPRISTINO));
}

void FinestraCommessa::CampoData(int q, QWidget* riquadro) {
    Commessa& m = m_;
    for (int k = 0; k < 3; ++k) {
        CasellaSpunta& o = m.Opzioni(q)(k);
        auto* r = new QRadioButton(riquadro);
        // Exclusion is left to the model's SelezionaOpzione; the button is set from the model
        // after each click because a non-exclusive radio would otherwise uncheck itself when
        // clicked again.
        r->setAutoExclusive(false);
        // "Data e ora" stands beside the date field; the other captions run across.
        Posiziona(r, 120, 300 + 300 * k, k == 2 ? 4200 : 7560, 285);
        Lega(o, [r, &o] {
            r->setText(o.Caption);
            r->setChecked(o.Value() == 1);
            r->setVisible(o.Visible);
            r->setEnabled(o.Enabled);
        });
        connect(r, &QRadioButton::clicked, this, [this, &m, &o, r, q, k] {
            m.SelezionaOpzione(q, k);
            r->setChecked(o.Value() == 1);
        });
        widget_[&o] = r;
    }
    // The strip under the boxes shows the separators between them.
    Etichetta& striscia = m.EtichettaData(q);
    auto* campo = new QFrame(riquadro);
    campo->setFrameShape(QFrame::Panel);
    campo->setFrameShadow(QFrame::Sunken);
    campo->setAutoFillBackground(true);
    Posiziona(campo, 4440, 855, 3255, 375);
    Lega(striscia, [campo, &striscia] { campo->setEnabled(striscia.Enabled); });
    auto* riga = new QHBoxLayout(campo);
    riga->setContentsMargins(4, 1, 4, 1);
    riga->setSpacing(0);
    // Separators after each box: slashes after boxes 0 and 1, colons after boxes 3 and 4, none
    // after 2 and 5; box 2 is followed by a 240-twip gap instead.
    const char* separatori[] = {"/", "/", "", ":", ":", ""};
    std::vector<QLineEdit*> caselle;
    for (int i = 0; i < 6; ++i) {
        Etichetta& c = m.Caselle(q)(i);
        auto* e = new QLineEdit(campo);
        e->setAlignment(Qt::AlignCenter);
        e->setFrame(false);
        e->setFixedWidth(DaTwip(360));
        // Each box is 360 twips wide and holds at most two characters.
        e->setMaxLength(2);
        Lega(c, [e, &c] {
            // Set only when different, so a model refresh does not move the caret in a box being
            // typed into.
            if (e->text() != c.Text()) e->setText(c.Text());
            e->setEnabled(c.Enabled);
        });
        // textEdited fires for the operator's edits only, not for setText, so the model's own
        // updates are not written back.
        connect(e, &QLineEdit::textEdited, this, [&c](const QString& t) { c.setText(t); });
        e->installEventFilter(this);
        widget_[&c] = e;
        // Frame and index let eventFilter tell the model which of the twelve boxes a key or focus
        // change belongs to.
        caselleData_[e] = {q, i};
        caselle.push_back(e);
        riga->addWidget(e);
        if (i == 2) riga->addSpacing(DaTwip(240));
        if (*separatori[i]) {
            auto* s = new QLabel(QString::fromLatin1(separatori[i]), campo);
            s->setAlignment(Qt::AlignCenter);
            riga->addWidget(s);
        }
    }
    riga->addStretch();
    // A pasted date and time go in as typed, the keyboard moving on through
    // the six boxes.
    date_[q] = std::make_unique<CaselleDigitate>(
        std::move(caselle),
        CaselleDigitate::Tasti{[&m, q](int i, int tasto) { return m.txtData_KeyPress(q, i, tasto); },
                               [&m, q](int i, int codice) { m.txtData_KeyUp(q, i, codice); },
                               [&m] { m.Refresh(); }});
}

void FinestraCommessa::Fuoco() {
    QWidget* w = m_.ControlloAttivo ? Widget(*m_.ControlloAttivo) : nullptr;
    // Unlike the two-step page, visibility is not checked; a box that already has the focus, or
    // cannot take it, still has its whole text selected.
    if (!w || !w->isEnabled() || w->hasFocus()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        return;
    }
    w->setFocus();
}

bool FinestraCommessa::eventFilter(QObject* oggetto, QEvent* evento) {
    Commessa& m = m_;
    const auto tipo = evento->type();
    if (oggetto == Widget(m.cmbSavePlant)) {
        // A plant is only picked from the list: typed keys do not search it.
        if (tipo == QEvent::KeyPress && !static_cast<QKeyEvent*>(evento)->text().isEmpty())
            return m.cmbSavePlant_KeyPress(CodiceTasto(static_cast<QKeyEvent*>(evento))) == 0;
        return false;
    }
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (!casella) return QWidget::eventFilter(oggetto, evento);
    // Looked up once here: found only for the twelve date boxes.
    const auto data = caselleData_.find(oggetto);
    // The box's own menu takes the keyboard while it is open: the box is
    // neither left nor entered again.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) &&
        static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason)
        return false;
    if (tipo == QEvent::FocusIn) {
        for (const auto& [controllo, w] : widget_)
            if (w == casella) m.ControlloAttivo.Annota(controllo);
        // The whole text is selected, so the first key typed replaces it;
        // after a click, once its own press has placed the caret.
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, casella, [casella] { casella->selectAll(); });
        else
            casella->selectAll();
        return false;
    }
    // Leaving a date box lets the model check it with its frame and index.
    if (tipo == QEvent::FocusOut && data != caselleData_.end()) {
        m.txtData_LostFocus(data->second.first, data->second.second);
        return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    const int codice = CodiceTasto(k);
    if (data != caselleData_.end()) {
        const auto [q, i] = data->second;
        // Each key press is signalled to the helper before the model judges it; every release goes
        // to the helper and then on to the box.
        if (tipo == QEvent::KeyPress) date_[q]->TastoPremuto();
        if (tipo == QEvent::KeyRelease) {
            date_[q]->TastoRilasciato(i, *k);
            return false;
        }
        if (codice == 0) return false;  // arrows, Tab: the box's own
        // Any nonzero answer lets the box take the original key; 0 drops it.
        return m.txtData_KeyPress(q, i, codice) == 0;
    }
    // The order number box follows the same rule: a key is dropped only when txtCommessa_KeyPress
    // answers 0.
    if (tipo == QEvent::KeyPress && casella == Widget(m.txtCommessa) && codice != 0)
        return m.txtCommessa_KeyPress(codice) == 0;
    return false;
}

// Qt's own handling runs first, so Ridimensiona works with the new size.
void FinestraCommessa::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Ridimensiona();
}
