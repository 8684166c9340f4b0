/*
 * Builds the two-step order page over the Commess2 model: each list, box, button and option is
 * created at its place in twips inside the frame, bound to its model control, and recorded in
 * widget_ so that focus changes can name the active control and Fuoco can find its widget again.
 * The phase buttons get icons painted by DisegnaIcona rather than loaded from files. Key presses
 * in the plant selectors, the box number and the order box pass through eventFilter, which asks
 * the model what each key becomes before the widget sees it. Resizing goes through the shared
 * Ridimensiona step.
 */
#include "orders/finestre/finestra_commess2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "orders/commess2.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/incolla_casella.h"

namespace {
// What a phase button's icon shows.
enum class Icona { Avanti, Indietro, Aggiorna, Esporta };

// The icons of the phase buttons, drawn here: a green arrow forward, a small
// red arrow back, a blue circle of refresh, a sheet with a downward arrow.
QIcon DisegnaIcona(Icona tipo, int lato) {
    // The pixmap starts transparent, so only the painted shape shows on the button's face.
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is a fraction of the side, so one drawing serves any size.
    const double s = lato;
    switch (tipo) {
        case Icona::Avanti:
        case Icona::Indietro: {
            QPainterPath freccia;
            // One closed outline: the shaft from 0.10 to 0.55 between heights 0.38 and 0.62, then
            // the head widening to 0.18–0.82 with its point at 0.92.
            freccia.moveTo(0.10 * s, 0.38 * s);
            freccia.lineTo(0.55 * s, 0.38 * s);
            freccia.lineTo(0.55 * s, 0.18 * s);
            freccia.lineTo(0.92 * s, 0.50 * s);
            freccia.lineTo(0.55 * s, 0.82 * s);
            freccia.lineTo(0.55 * s, 0.62 * s);
            freccia.lineTo(0.10 * s, 0.62 * s);
            freccia.closeSubpath();
            // The back arrow is the same outline mirrored: after translate(s, 0) and scale(-1, 1)
            // a point at x is drawn at s − x, so the tip at 0.92 s lands at 0.08 s.
            if (tipo == Icona::Indietro) {
                g.translate(s, 0);
                g.scale(-1, 1);
            }
            g.setPen(QPen(QColor(40, 40, 40), 1));
            g.setBrush(tipo == Icona::Avanti ? QColor(40, 150, 60) : QColor(200, 60, 50));
            g.drawPath(freccia);
            break;
        }
        case Icona::Aggiorna: {
            g.setPen(QPen(QColor(30, 90, 180), 0.12 * s, Qt::SolidLine, Qt::FlatCap));
            // Qt angles are in sixteenths of a degree: the arc starts at 60° and runs 280°
            // anticlockwise to 340°, leaving an 80° gap on the upper right where the arrowhead
            // sits.
            g.drawArc(QRectF(0.18 * s, 0.18 * s, 0.64 * s, 0.64 * s), 60 * 16, 280 * 16);
            QPainterPath punta;
            punta.moveTo(0.62 * s, 0.05 * s);
            punta.lineTo(0.86 * s, 0.24 * s);
            punta.lineTo(0.58 * s, 0.34 * s);
            punta.closeSubpath();
            // The head is filled without an outline so that it joins the thick arc without a seam.
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(30, 90, 180));
            g.drawPath(punta);
            break;
        }
        case Icona::Esporta: {
            g.setPen(QPen(QColor(60, 60, 60), 1));
            g.setBrush(Qt::white);
            g.drawRect(QRectF(0.22 * s, 0.08 * s, 0.56 * s, 0.72 * s));
            // Three text lines on the sheet, at heights 0.22, 0.34 and 0.46 of the side.
            for (int i = 0; i < 3; ++i) g.drawLine(QPointF(0.32 * s, (0.22 + 0.12 * i) * s), QPointF(0.68 * s, (0.22 + 0.12 * i) * s));
            QPainterPath freccia;
            freccia.moveTo(0.42 * s, 0.50 * s);
            freccia.lineTo(0.58 * s, 0.50 * s);
            freccia.lineTo(0.58 * s, 0.70 * s);
            freccia.lineTo(0.72 * s, 0.70 * s);
            freccia.lineTo(0.50 * s, 0.94 * s);
            freccia.lineTo(0.28 * s, 0.70 * s);
            freccia.lineTo(0.42 * s, 0.70 * s);
            freccia.closeSubpath();
            // The pen set for the sheet is still active, so the arrow gets the same grey outline.
            g.setBrush(QColor(30, 90, 180));
            g.drawPath(freccia);
            break;
        }
    }
    return QIcon(p);
}

// A white label stylesheet in the model colour at 8 pt; an option that is off adds an empty
// string, leaving the rule valid.
QString StileEtichetta(quint32 fore, bool bordo, bool grassetto) {
    return QString("QLabel { background: white; color: %1; font-size: 8pt; %2 %3 }")
        .arg(ColoreModello(fore).name(), bordo ? "border: 1px solid gray;" : "", grassetto ? "font-weight: bold;" : "");
}
}  // namespace

FinestraCommess2::FinestraCommess2(QWidget* genitore)
    : QWidget(genitore),
      VistaOrdine(this, commess2(), commess2().frmActiveOrder,
                  QSize(Commess2::LARGHEZZA_CORNICE, Commess2::ALTEZZA_CORNICE),
                  [](double& l, double& a, double li, double ai) { commess2().Form_Resize(l, a, li, ai); }),
      m_(commess2()) {
    // The lambdas below capture this reference; it stays valid because the model is the long-lived
    // object returned by commess2().
    Commess2& m = m_;
    // The page's small type, so that its captions fit their places in twips.
    QFont carattere = cornice_->font();
    carattere.setPointSizeF(8);
    cornice_->setFont(carattere);
    // The whole frame follows the model's Enabled, so one model switch greys out every control at
    // once.
    Lega(m, [this, &m] { cornice_->setEnabled(m.Enabled); });

    // The grey lines between the groups of lists.
    for (int x : {2280, 6720 + 600, 11985 + 375}) {
        auto* linea = new QFrame(cornice_);
        linea->setStyleSheet("background: #c0c0c0;");
        Posiziona(linea, x, 0, 15, 4200);
    }
    // Each helper below records the widget under its model control in widget_; without that,
    // eventFilter could not name the focused control and Fuoco could not find it.
    const auto intestazione = [this](Etichetta& e, int x, int y, int l, int a) {
        auto* q = new QLabel(cornice_);
        q->setAlignment(Qt::AlignCenter);
        Lega(q, e);
        // The colour binding runs again whenever the model's label changes, so a new ForeColor
        // repaints the header.
        Lega(e, [q, &e] { q->setStyleSheet(StileEtichetta(e.ForeColor, true, false)); });
        Posiziona(q, x, y, l, a);
        widget_[&e] = q;
        return q;
    };
    const auto lista = [this](Elenco& e, int x, int y, int l, int a) {
        auto* w = new QListWidget(cornice_);
        Lega(w, e);
        Posiziona(w, x, y, l, a);
        widget_[&e] = w;
        return w;
    };
    const auto selettore = [this](Elenco& e, int x, int y, int l, int a) {
        auto* w = new QComboBox(cornice_);
        Lega(w, e);
        Posiziona(w, x, y, l, a);
        // The selectors alone get this filter, so eventFilter can catch typed keys before the
        // combo box searches its items.
        w->installEventFilter(this);
        widget_[&e] = w;
        return w;
    };

    intestazione(m.Lbl_Commesse2(0), 240, 300, 1575, 315);
    lista(m.Lst_CDF, 240, 660, 1575, 6105);
    IncollaPerTasti(Testo(m.Txt_Commessa, cornice_, 240, 6795, 1095, 285),
                    [&m](int tasto) { return m.Txt_Commessa_KeyPress(tasto); });
    Bottone(m.Cmd_Nuova, cornice_, 1350, 6795, 465, 285, [&m] { m.Cmd_Nuova_Click(); });
    intestazione(m.Lbl_Commesse2(3), 240, 7320, 1095, 285);
    QLineEdit* cassone = Testo(m.txt_cassone, cornice_, 1320, 7320, 495, 285);
    cassone->setAlignment(Qt::AlignCenter);
    IncollaPerTasti(cassone, [&m](int tasto) { return m.txt_cassone_KeyPress(tasto); });

    // At 15 twips to a pixel, 1275 twips make 85 px and 495 make 33, so after the margins the tall
    // buttons get a 34 px icon (69 / 2) and the short ones 23 px.
    const int grande = DaTwip(1275) - 16, piccola = DaTwip(495) - 10;
    Bottone(m.Cmd_ApriBonifica, cornice_, 1920, 960, 735, 1275, [&m] { m.Cmd_ApriBonifica_Click(); })
        ->setIcon(DisegnaIcona(Icona::Avanti, grande / 2));
    Bottone(m.Cmd_AnnullaBonifica, cornice_, 1920, 2295, 735, 495, [&m] { m.Cmd_AnnullaBonifica_Click(); })
        ->setIcon(DisegnaIcona(Icona::Indietro, piccola));
    Bottone(m.Cmd_Aggiorna, cornice_, 1920, 3360, 735, 495, [&m] { m.Cmd_Aggiorna_Click(); })
        ->setIcon(DisegnaIcona(Icona::Aggiorna, piccola));
    selettore(m.Cmb_MacchinaB, 2760, 300, 1575, 315);
    lista(m.Lst_Bonifica, 2760, 660, 1575, 3375);
    Bottone(m.Cmd_ChiudiBonifica, cornice_, 4440, 960, 735, 1275, [&m] { m.Cmd_ChiudiBonifica_Click(); })
        ->setIcon(DisegnaIcona(Icona::Avanti, grande / 2));
    Bottone(m.Cmd_AnnullaChiudiBonifica, cornice_, 4440, 2280, 735, 495, [&m] { m.Cmd_AnnullaChiudiBonifica_Click(); })
        ->setIcon(DisegnaIcona(Icona::Indietro, piccola));
    intestazione(m.Lbl_Commesse2(4), 5280, 300, 1575, 315);
    lista(m.Lst_Parcheggio, 5280, 660, 1575, 3375);
    Bottone(m.Cmd_ApriRinvenimento, cornice_, 6960, 960, 735, 1275, [&m] { m.Cmd_ApriRinvenimento_Click(); })
        ->setIcon(DisegnaIcona(Icona::Avanti, grande / 2));
    Bottone(m.Cmd_AnnullaRinvenimento, cornice_, 6960, 2280, 735, 495, [&m] { m.Cmd_AnnullaRinvenimento_Click(); })
        ->setIcon(DisegnaIcona(Icona::Indietro, piccola));
    selettore(m.Cmb_MacchinaR, 7800, 300, 1575, 315);
    lista(m.Lst_Rinvenimento, 7800, 660, 1575, 3375);
    Bottone(m.Cmd_ChiudiCommessa, cornice_, 9480, 960, 735, 1275, [&m] { m.Cmd_ChiudiCommessa_Click(); })
        ->setIcon(DisegnaIcona(Icona::Avanti, grande / 2));
    Bottone(m.Cmd_AnnullaChiudiCommessa, cornice_, 9480, 2295, 735, 495, [&m] { m.Cmd_AnnullaChiudiCommessa_Click(); })
        ->setIcon(DisegnaIcona(Icona::Indietro, piccola));
    intestazione(m.Lbl_Commesse2(1), 10320, 300, 1575, 315);
    lista(m.Lst_Chiuso, 10320, 660, 1575, 3375);
    Bottone(m.Cmd_Esporta, cornice_, 12000, 960, 735, 1275, [&m] { m.Cmd_Esporta_Click(); })
        ->setIcon(DisegnaIcona(Icona::Esporta, grande / 2));
    intestazione(m.Lbl_Commesse2(2), 12840, 300, 2055, 315);
    lista(m.filOrders, 12840, 660, 2055, 6915);
    // A button shows its icon at the default icon size unless told otherwise; this uses the size
    // each pixmap was drawn at, which is its icon's first available size.
    for (QPushButton* b : cornice_->findChildren<QPushButton*>())
        if (!b->icon().isNull()) b->setIconSize(b->icon().availableSizes().value(0));

    // The selected entry's order and notes.
    auto* ordine = new QLabel(cornice_);
    // The highlighted entry's order line spans the middle columns under the lists; its colour and
    // weight come from the model.
    Posiziona(ordine, 2760, 4260, 9135, 255);
    Lega(ordine, m.Lab_CommEvidenziata);
    Lega(m.Lab_CommEvidenziata, [ordine, &m] {
        ordine->setStyleSheet(QString("QLabel { color: %1; font-size: 8pt; %2 }")
                                  .arg(ColoreModello(m.Lab_CommEvidenziata.ForeColor).name(),
                                       m.Lab_CommEvidenziata.FontBold ? "font-weight: bold;" : ""));
    });
    widget_[&m.Lab_CommEvidenziata] = ordine;
    auto* note = new QLabel(cornice_);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notes label keeps one fixed dark colour and is not rebound to the model's colour.
    note->setStyleSheet(StileEtichetta(Commess2::COLORE_TESTO_SCURO, true, false));
    Posiziona(note, 2760, 4500, 9135, 495);
    Lega(note, m.Lab_NoteComm);
    widget_[&m.Lab_NoteComm] = note;

    // The control panel.
    auto* controllo = new QGroupBox(cornice_);
    // The control panel and the remote settings below share this same rectangle; the model's
    // Visible flags choose which one shows.
    Posiziona(controllo, 2760, 5220, 9135, 2415);
    Lega(m.Frm_Controllo, [controllo, &m] {
        controllo->setTitle(m.Frm_Controllo.Caption);
        controllo->setVisible(m.Frm_Controllo.Visible);
        controllo->setEnabled(m.Frm_Controllo.Enabled);
    });
    CasellaSpunta* caselle[] = {&m.Chk_AutoEnter, &m.Chk_Elimina_CDF, &m.Chk_AvvisaSinc, &m.Chk_UsaCassone, &m.Chk_Copia_CSV};
    for (int i = 0; i < 5; ++i) {
        auto* k = new QCheckBox(controllo);
        Lega(k, *caselle[i]);
        // The five check boxes stand 390 twips apart from 300 down: 300, 690, 1080, 1470, 1860.
        Posiziona(k, 180, 300 + 390 * i, 5000, 300);
        widget_[caselle[i]] = k;
    }
    auto* filtro = new QLabel(controllo);
    Lega(filtro, m.Lab_Filtro);
    Posiziona(filtro, 5220, 300, 3700, 285);
    for (int i = 0; i < 4; ++i) {
        CasellaSpunta& o = m.Opt_ArchivioComm(i);
        auto* r = new QRadioButton(controllo);
        // Exclusion is left to the model: with autoExclusive off, Qt does not clear the other
        // options itself.
        r->setAutoExclusive(false);
        Posiziona(r, 5520, 660 + 330 * i, 3400, 285);
        Lega(o, [r, &o] {
            r->setText(TestoDidascalia(o.Caption));  // a plant's configured name, for two of them
            r->setChecked(o.Value() == 1);
            r->setEnabled(o.Enabled);
        });
        // The click clears the other three in the model before setting this one, so at most one
        // option reads 1. Setting the button from the model afterwards is needed because a
        // non-exclusive radio unchecks itself when an already checked one is clicked.
        connect(r, &QRadioButton::clicked, this, [&m, &o, r, i] {
            for (int k = 0; k < 4; ++k)
                if (k != i) m.Opt_ArchivioComm(k).setValue(0);
            o.setValue(1);
            r->setChecked(o.Value() == 1);
        });
        widget_[&o] = r;
    }
    // The lines joining the options: one down their left side, one to each.
    for (int i = 0; i < 5; ++i) {
        auto* linea = new QFrame(controllo);
        // Index 0 is the vertical stroke from 600 to 1830 twips; each of the other four is a
        // 180-twip stub at 795, 1125, 1455 and 1785, near the middle of the option it joins
        // (options at 660 + 330 · i, 285 tall).
        if (i == 0) Posiziona(linea, 5340, 600, 15, 1230);
        else Posiziona(linea, 5340, 795 + 330 * (i - 1), 180, 15);
        Cornice& c = m.Lin_ArchivioComm(i);
        // Each stroke is coloured from its model line's BackColor, so the model can mark the path
        // to the chosen option.
        Lega(c, [linea, &c] { linea->setStyleSheet("background: " + ColoreModello(c.BackColor).name() + ";"); });
    }
    Bottone(m.Cmd_Avanzate, controllo, 7320, 1980, 1635, 345, [&m] { m.Cmd_Avanzate_Click(); });

    // The remote settings, in the same place.
    auto* server = new QGroupBox(cornice_);
    Posiziona(server, 2760, 5220, 9135, 2415);
    Lega(m.Frm_Server, [server, &m] {
        server->setTitle(m.Frm_Server.Caption);
        server->setVisible(m.Frm_Server.Visible);
    });
    // The remote labels are bound but not entered in widget_, since they never take the focus.
    const auto remota = [this, server, &m](int etichetta, int x, int y) {
        auto* q = new QLabel(server);
        Lega(q, m.Lab_Imp_Remote(etichetta));
        Posiziona(q, x, y, 2500, 285);
    };
    // The labels are placed by their model index, not in index order: 2 stands to the right of the
    // second box and 5 and 6 share the bottom row with the two note selectors.
    remota(0, 180, 360);
    Testo(m.Txt_CartellaRemota(0), server, 2760, 330, 6200, 315);
    remota(1, 180, 780);
    Testo(m.Txt_CartellaRemota(1), server, 2760, 750, 2200, 315);
    remota(3, 180, 1200);
    Testo(m.Txt_CartellaRemota(2), server, 2760, 1170, 6200, 315);
    remota(4, 180, 1620);
    Testo(m.Txt_CartellaRemota(3), server, 2760, 1590, 2200, 315);
    remota(2, 5160, 780);
    remota(5, 180, 2010);
    remota(6, 4000, 2010);
    const auto numeri = [this, server](Elenco& e, int x, int y) {
        auto* w = new QComboBox(server);
        Lega(w, e);
        Posiziona(w, x, y, 900, 315);
        widget_[&e] = w;
    };
    numeri(m.Cmb_Lunghezza, 7680, 750);
    numeri(m.Cmb_1Nota, 2760, 1980);
    numeri(m.Cmb_2Nota, 6000, 1980);
    Bottone(m.Cmd_Applica, server, 7200, 1920, 1635, 375, [&m] { m.Cmd_Applica_Click(); });

    // Bound last, after every widget is in widget_, so the first call to Fuoco can find the
    // control the model names.
    LegaTitolo();
    Lega(m.ControlloAttivo, [this] { Fuoco(); });
    // The minimum is the frame plus 240 twips of margin, so the centred frame is never cut.
    setMinimumSize(DaTwip(Commess2::LARGHEZZA_CORNICE + 240), DaTwip(Commess2::ALTEZZA_CORNICE + 240));
    resize(DaTwip(Commess2::LARGHEZZA_MINIMA), DaTwip(Commess2::ALTEZZA_MINIMA));
}

// The base creates the button and binds it to the model; this only adds its place in the frame.
QPushButton* FinestraCommess2::Bottone(Pulsante& controllo, QWidget* genitore, int x, int y, int l, int a,
                                       std::function<void()> click) {
    QPushButton* b = VistaOrdine::Bottone(controllo, genitore, std::move(click));
    Posiziona(b, x, y, l, a);
    return b;
}

void FinestraCommess2::Fuoco() {
    QWidget* w = m_.ControlloAttivo ? Widget(*m_.ControlloAttivo) : nullptr;
    // Gives up when the model names no control, the control has no widget, the widget cannot take
    // the focus, or it already has it, so repeated model notices do not call setFocus again.
    if (!w || !w->isEnabled() || !w->isVisible() || w->hasFocus()) return;
    w->setFocus();
}

bool FinestraCommess2::eventFilter(QObject* oggetto, QEvent* evento) {
    Commess2& m = m_;
    const auto tipo = evento->type();
    if (oggetto == Widget(m.Cmb_MacchinaB) || oggetto == Widget(m.Cmb_MacchinaR)) {
        // A plant is only picked from the list: a typed key changes nothing.
        if (tipo == QEvent::KeyPress && !static_cast<QKeyEvent*>(evento)->text().isEmpty()) {
            m.Cmb_Macchina_KeyPress(CodiceTasto(static_cast<QKeyEvent*>(evento)));
            return true;
        }
        return false;
    }
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    // Events of other objects, or of widgets that are not line edits, go to the default handling.
    if (!casella) return QWidget::eventFilter(oggetto, evento);
    const bool cassone = casella == Widget(m.txt_cassone);
    // The box's own menu takes the keyboard while it is open: the box is
    // neither left nor entered again.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) &&
        static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason)
        return false;
    if (tipo == QEvent::FocusIn) {
        // The focused box is found by scanning widget_ for its widget; a box missing from the map
        // leaves the active control unchanged.
        for (const auto& [controllo, w] : widget_)
            if (w == casella) m.ControlloAttivo.Annota(controllo);
        if (cassone) {
            m.txt_cassone_GotFocus();
            // Posted with a zero delay so that it runs after the focus event has been handled,
            // setting the selection the model computed in txt_cassone_GotFocus.
            QTimer::singleShot(0, casella, [casella, &m] { casella->setSelection(m.SelStartCassone, m.SelLengthCassone); });
        }
        return false;
    }
    if (tipo == QEvent::FocusOut && cassone) {
        m.txt_cassone_LostFocus();
        return false;
    }
    if (tipo != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    const int codice = CodiceTasto(k);
    // Keys the model has no code for, such as the arrows, stay the box's own.
    if (codice == 0) return false;
    // The model answers 0 to drop the key, the same code to let the box handle it, or another
    // code, which is typed in its place and then copied to the model so both hold the same text.
    if (cassone) {
        const int tasto = m.txt_cassone_KeyPress(codice);
        if (tasto == 0) return true;
        if (tasto == codice) return false;
        casella->insert(QString(QChar(tasto)));  // a small letter typed goes in as the capital
        m.txt_cassone.setText(casella->text());
        return true;
    }
    if (casella == Widget(m.Txt_Commessa)) {
        // The model gets the text before this key is applied, so Txt_Commessa_KeyPress judges the
        // key against what is already there; the key is swallowed only when it answers 0.
        m.Txt_Commessa.setText(casella->text());
        return m.Txt_Commessa_KeyPress(codice) == 0;
    }
    return false;
}

// Qt's own handling runs first, so Ridimensiona works with the new size.
void FinestraCommess2::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Ridimensiona();
}
