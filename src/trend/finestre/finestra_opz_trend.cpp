/*
 * Builds the Qt window of the trend options dialog over the frmOpzTrend model: three tab pages
 * (chart, tracks, event filter) and three exit buttons. Each widget is tied to a model control
 * through Lega, so the model's changes retext or repaint it. Custom widgets draw straight from the
 * model: the colour boxes, the chart preview and the per-track line sample. Text boxes pass typed
 * and pasted characters through their kind's character rule, hand Enter and leaving to the model,
 * and copy back whatever text the model ends up with. Hover on the filter page is reported to the
 * model, and Escape and window-manager closes both go to QueryUnload.
 */
#include "trend/finestre/finestra_opz_trend.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/finestre/colori.h"
#include "platform/finestre/incolla_casella.h"
#include "platform/numeri.h"
#include "trend/opz_trend.h"
#include "trend/verifiche_opzioni.h"

namespace {
// A colour of the dialog's model: a fixed colour, or one of the palette's.
QColor ColoreOpz(quint32 colore, const QPalette& tavolozza) {
    // Two model values stand for palette roles rather than fixed colours, so they follow the
    // widget's palette; every other value is converted by ColoreModello.
    if (colore == COLORE_SFONDO_FINESTRA) return tavolozza.color(QPalette::Base);
    if (colore == COLORE_FACCIA_PULSANTI) return tavolozza.color(QPalette::Button);
    return ColoreModello(colore);
}

// A picture box showing a colour; a click while enabled runs its handler.
class CasellaColoreOpz : public QFrame {
public:
    // Holds a reference to the model's frame, which must outlive the box; Mostra is what copies
    // the frame's Enabled and Visible state across.
    CasellaColoreOpz(const Cornice& c, std::function<void()> click, QWidget* genitore)
        : QFrame(genitore), c_(c), click_(std::move(click)) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        setFixedSize(26, 18);
        setCursor(Qt::PointingHandCursor);
    }
    void Mostra() {
        setEnabled(c_.Enabled);
        setVisible(c_.Visible);
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // Fills inside the frame first, then lets QFrame draw the sunken border over the edge.
        p.fillRect(contentsRect(), ColoreOpz(c_.BackColor, palette()));
        QFrame::paintEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Fires on release, and only inside the box, so pressing and dragging off cancels the
        // click.
        if (isEnabled() && rect().contains(e->position().toPoint()) && click_) click_();
    }

private:
    const Cornice& c_;
    std::function<void()> click_;
};

// The preview: background, the borders of the two grid shapes and the cursor
// line, at the places of a 4575 x 3000 twip picture.
class AnteprimaOpz : public QFrame {
public:
    explicit AnteprimaOpz(QWidget* genitore) : QFrame(genitore) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The fixed size and every line position below are in twips converted by DaTwip, keeping
        // the proportions of the model's picture.
        setFixedSize(DaTwip(4575), DaTwip(3000));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        frmOpzTrend& d = FrmOpzTrend();
        QPainter p(this);
        const QRect r = contentsRect();
        p.fillRect(r, ColoreOpz(d.pctGraph.BackColor, palette()));
        // Clipped to the contents so lines reaching the edges do not draw over the border;
        // clipping is turned off again before QFrame paints the frame.
        p.setClipRect(r);
        auto penna = [](const Forma& f) {
            QPen pen(ColoreModello(f.BorderColor));
            pen.setStyle(f.Tratteggiata ? Qt::DotLine : Qt::SolidLine);
            return pen;
        };
        // Horizontal grid lines lie at 960 and 1935 twips, vertical ones at 1440 and 3015, and the
        // cursor at 600, all measured from the contents' top-left corner.
        if (d.shX.Visible) {
            p.setPen(penna(d.shX));
            for (int y : {DaTwip(960), DaTwip(960 + 975)}) p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
        }
        if (d.shY.Visible) {
            p.setPen(penna(d.shY));
            for (int x : {DaTwip(1440), DaTwip(1440 + 1575)}) p.drawLine(r.left() + x, r.top(), r.left() + x, r.bottom());
        }
        if (d.lnCursor.Visible) {
            p.setPen(QPen(ColoreModello(d.lnCursor.BorderColor)));
            p.drawLine(r.left() + DaTwip(600), r.top(), r.left() + DaTwip(600), r.bottom());
        }
        p.setClipping(false);
        QFrame::paintEvent(e);
    }
};

// A track's example: its line, in its colour and width, on the box's background.
class EsempioTracciaOpz : public QFrame {
public:
    EsempioTracciaOpz(int traccia, QWidget* genitore) : QFrame(genitore), traccia_(traccia) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setFixedSize(36, 18);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        frmOpzTrend& d = FrmOpzTrend();
        QPainter p(this);
        const QRect r = contentsRect();
        p.fillRect(r, ColoreOpz(d.pctTrackEx(traccia_).BackColor, palette()));
        const Linea& l = d.lnTrackEx(traccia_);
        if (l.Visible) {
            // The pen is at least 1 pixel wide, so a width of 0 still shows a thin line; the line
            // is inset 4 pixels from each side at mid-height.
            p.setPen(QPen(ColoreOpz(l.BorderColor, palette()), std::max(1, static_cast<int>(l.BorderWidth))));
            p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
        }
        QFrame::paintEvent(e);
    }

private:
    int traccia_;
};

// The first character of the configured separator, or "." when none is set.
QChar Separatore() { return SeparatoreDecimale().isEmpty() ? QChar('.') : SeparatoreDecimale().at(0); }

// The character rule of a box for a typed character: the character the box
// takes (a "." typed in a limit box is the decimal separator), 0 for none.
int CarattereOpz(CasellaOpzioni tipo, int carattere) {
    // The character is run alone through FiltraCaratteri; an empty result means refused, and only
    // the first character of any result is kept.
    const QString preso = FiltraCaratteri(tipo, QString(QChar(carattere)), Separatore());
    return preso.isEmpty() ? 0 : preso.at(0).unicode();
}

// A text box of the dialog: its rules are the model's (change, Enter, leaving,
// getting the focus); Backspace is not taken by a width box. A text pasted or
// dropped into it goes in as typed, through its character rule; it ends at
// its first TAB or line break.
class CasellaTestoOpz : public QLineEdit {
public:
    CasellaTestoOpz(Etichetta& c, CasellaOpzioni tipo, std::function<void(Etichetta*)> vaiA, QWidget* genitore)
        : QLineEdit(genitore), c_(c), tipo_(tipo), vaiA_(std::move(vaiA)) {
        IncollaPerTasti(this, [this](int carattere) { return Tasto(carattere); });
        // Text equal to the model's is ignored: that is the echo of Allinea's own setText, and the
        // check stops the two from calling each other in a loop. Otherwise the model takes the
        // text and the box shows it back, as the model may have rewritten it.
        connect(this, &QLineEdit::textChanged, this, [this](const QString& testo) {
            if (testo == c_.Text()) return;
            c_.setText(testo);
            Allinea();
        });
    }
    // The box shows the model's text at once (a rule may have rewritten it).
    void Allinea() {
        if (text() == c_.Text()) return;
        setText(c_.Text());
        // While it has focus, the width box keeps its one digit selected, so the next digit typed
        // replaces it.
        if (tipo_ == CasellaOpzioni::Spessore && hasFocus()) setSelection(0, 1);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int tasto = e->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // A box kind that does not take Enter swallows the key. Otherwise the model's Invio
            // may rewrite the text and returns the next control, if any; Allinea runs before the
            // focus moves, so the box being left shows its final text.
            if (!PrendeInvio(tipo_)) return;
            Etichetta* prossima = FrmOpzTrend().Invio(c_);
            Allinea();
            if (prossima && vaiA_) vaiA_(prossima);
            return;
        }
        // In the width box Backspace is dropped, so its digit can only be replaced.
        if (tasto == Qt::Key_Backspace && !PrendeCancella(tipo_)) return;
        if (tasto == Qt::Key_Escape) {
            e->ignore();  // to the window: Annulla
            return;
        }
        // A key the box does not take is dropped and leaves the text as it
        // was (a format character too: it is no control key).
        const QString testo = e->text();
        // Text of several characters, or a character the rule changes or refuses, goes through
        // InserisciComeDigitato. For example, with "," as separator, the rule returns "," for a
        // "." typed in a limit box, so the "." never reaches QLineEdit unchanged. Control keys and
        // characters the rule keeps as they are take the normal QLineEdit path.
        if (!testo.isEmpty() && testo.at(0).category() != QChar::Other_Control &&
            (testo.size() > 1 || CarattereOpz(tipo_, testo.at(0).unicode()) != testo.at(0).unicode())) {
            InserisciComeDigitato(this, testo, [this](int carattere) { return Tasto(carattere); });
            if (tipo_ == CasellaOpzioni::Spessore && !text().isEmpty()) setSelection(0, 1);
            return;
        }
        QLineEdit::keyPressEvent(e);
        if (tipo_ == CasellaOpzioni::Spessore && !text().isEmpty()) setSelection(0, 1);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, [this] {
            // Deferred with a zero-delay timer so the selection is set after the mouse press has
            // placed the cursor; the focus check skips it if the box lost focus in between. The
            // model decides the start and length.
            if (!hasFocus()) return;
            const auto [inizio, lunghezza] = FrmOpzTrend().SelezioneAlFuoco(c_);
            setSelection(inizio, lunghezza);
        });
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // Another window taking the activation (the colour dialog) is not leaving the box.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
        // Any other loss of focus runs the model's LostFocus and then shows the text the model
        // leaves.
        FrmOpzTrend().LostFocus(c_);
        Allinea();
    }

private:
    // The box's rule for a character typed or pasted, as it comes to the box.
    int Tasto(int carattere) {
        // The width box holds one digit, always selected: the next one replaces it.
        if (tipo_ == CasellaOpzioni::Spessore && !text().isEmpty()) setSelection(0, 1);
        return CarattereOpz(tipo_, carattere);
    }

    // References into the model, which must outlive the box; vaiA_ moves the focus to the box of
    // the control Invio returns, and it may be empty.
    Etichetta& c_;
    CasellaOpzioni tipo_;
    std::function<void(Etichetta*)> vaiA_;
};
}  // namespace

FinestraOpzTrend::FinestraOpzTrend(QWidget* genitore)
    : QWidget(genitore, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      VistaModello(this, FrmOpzTrend()) {
    frmOpzTrend& d = FrmOpzTrend();
    // The size is in twips, as the model's layout was drawn, and it is fixed, so the window cannot
    // be resized.
    setFixedSize(DaTwip(8190), DaTwip(8055));
    // The small dialog font the window's layout was designed for.
    QFont carattere = font();
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    schede_ = new QTabWidget(this);
    schede_->addTab(PaginaGrafico(), QString());
    schede_->addTab(PaginaTracce(), QString());
    paginaFiltro_ = PaginaFiltro();
    schede_->addTab(paginaFiltro_, QString());
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // Three exit buttons are each bound to cmdUscita(i): the model's caption, enabled and visible
    // state drive the button, and a click goes to cmdUscita_Click with the same index.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setMinimumWidth(90);
        const Pulsante& p = d.cmdUscita(i);
        Lega(p, [b, &p] {
            b->setText(p.Caption);
            b->setEnabled(p.Enabled);
            b->setVisible(p.Visible);
        });
        connect(b, &QPushButton::clicked, this, [i] { FrmOpzTrend().cmdUscita_Click(i); });
        pulsanti->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(schede_, 1);
    l->addLayout(pulsanti);
    LegaTitolo();
    Lega(schede_, d.SSTab1);
    // The pointer over the tab control itself empties the explanation.
    paginaFiltro_->setMouseTracking(true);
    // This filter, also installed on each filter box, is what reports hover to the model; mouse
    // tracking makes moves arrive without a button held.
    paginaFiltro_->installEventFilter(this);
}

QLineEdit* FinestraOpzTrend::Casella(const Etichetta& controllo) const {
    // Only boxes registered in caselle_ by the two page builders are found; any other control
    // gives nullptr, which the focus move after Enter then skips.
    const auto it = caselle_.find(&controllo);
    return it == caselle_.end() ? nullptr : it->second;
}

QWidget* FinestraOpzTrend::PaginaGrafico() {
    frmOpzTrend& d = FrmOpzTrend();
    auto* pagina = new QWidget;
    auto riquadro = [this, pagina](const Cornice& c) {
        auto* g = new QGroupBox(pagina);
        Lega(c, [g, &c] {
            g->setTitle(c.Caption);
            g->setVisible(c.Visible);
            g->setEnabled(c.Enabled);
        });
        return g;
    };
    auto etichetta = [this, pagina](const Etichetta& e) {
        auto* q = new QLabel(pagina);
        Lega(q, e);
        return q;
    };
    auto casella = [this, pagina](CasellaSpunta& c) {
        auto* q = new QCheckBox(pagina);
        Lega(q, c);
        return q;
    };
    // Radio buttons are not auto-exclusive, so Qt does not untick the others itself. A click sets
    // the model value to 1, and the button then shows the model's value; any other button changes
    // only through its own binding.
    auto opzione = [this, pagina](Matrice<CasellaSpunta>& m, int i) {
        auto* r = new QRadioButton(pagina);
        r->setAutoExclusive(false);
        CasellaSpunta& c = m(i);
        Lega(c, [r, &c] {
            r->setText(c.Caption);
            r->setChecked(c.Value() == 1);
            r->setVisible(c.Visible);
            r->setEnabled(c.Enabled);
        });
        connect(r, &QRadioButton::clicked, this, [r, &c] {
            c.setValue(1);
            r->setChecked(c.Value() == 1);
        });
        return r;
    };
    auto testo = [this, pagina](Etichetta& e, CasellaOpzioni tipo) {
        // Moving to the next box uses TabFocusReason, as a Tab key would, so that box's focus-in
        // selection runs.
        auto* q = new CasellaTestoOpz(e, tipo, [this](Etichetta* prossima) {
            if (QLineEdit* w = Casella(*prossima)) w->setFocus(Qt::TabFocusReason);
        }, pagina);
        Lega(e, [q, &e] {
            q->Allinea();
            if (q->toolTip() != e.ToolTipText) q->setToolTip(e.ToolTipText);
            q->setVisible(e.Visible);
            q->setEnabled(e.Enabled);
        });
        // Registering the box here is what lets Casella find it for the move after Enter.
        caselle_[&e] = q;
        return q;
    };
    auto colore = [this, pagina](const Cornice& c, std::function<void()> click) {
        auto* q = new CasellaColoreOpz(c, std::move(click), pagina);
        Lega(c, [q] { q->Mostra(); });
        return q;
    };

    // Left column: grid, colours and legend, printing.
    QGroupBox* griglia = riquadro(d.Frame(0));
    auto* gg = new QGridLayout(griglia);
    QCheckBox* verticale = casella(d.chkLVert);
    verticale->setToolTip(QStringLiteral("Visualizzazione delle linee di divisione verticali"));
    gg->addWidget(verticale, 0, 0);
    // Division counts get 30-pixel boxes; the tooltip on the vertical-lines box is fixed text, not
    // a model property.
    QLineEdit* divV = testo(d.txtNrTic(0), CasellaOpzioni::Divisioni);
    divV->setFixedWidth(30);
    gg->addWidget(divV, 0, 1);
    gg->addWidget(casella(d.chkLOriz), 1, 0);
    QLineEdit* divO = testo(d.txtNrTic(1), CasellaOpzioni::Divisioni);
    divO->setFixedWidth(30);
    gg->addWidget(divO, 1, 1);
    gg->addWidget(etichetta(d.lblCDiv), 2, 0);
    gg->addWidget(colore(d.pctCDiv, [] { FrmOpzTrend().pctCDiv_Click(); }), 2, 1);
    gg->addWidget(opzione(d.optTyDiv, 0), 3, 0, 1, 2);
    gg->addWidget(opzione(d.optTyDiv, 1), 4, 0, 1, 2);

    QGroupBox* colori = riquadro(d.Frame(1));
    auto* gc = new QGridLayout(colori);
    gc->addWidget(etichetta(d.lblCGraf), 0, 0);
    gc->addWidget(colore(d.pctCGraf, [] { FrmOpzTrend().pctCGraf_Click(); }), 0, 1);
    gc->addWidget(etichetta(d.lblCCurs), 1, 0);
    gc->addWidget(colore(d.pctCCurs, [] { FrmOpzTrend().pctCCurs_Click(); }), 1, 1);
    for (int k = 0; k < 2; ++k) {
        auto* linea = new QFrame(colori);
        linea->setFrameShape(QFrame::HLine);
        linea->setFrameShadow(QFrame::Sunken);
        const Cornice& c = d.Lin_opt(k);
        Lega(c, [linea, &c] { linea->setVisible(c.Visible); });
        gc->addWidget(linea, 2 + k, 0, 1, 2);
    }
    gc->addWidget(casella(d.chLegenda), 4, 0, 1, 2);

    QGroupBox* stampa = riquadro(d.Frame(3));
    auto* gs = new QVBoxLayout(stampa);
    gs->addWidget(opzione(d.optStampa, 1));
    gs->addWidget(opzione(d.optStampa, 0));

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(griglia);
    sinistra->addWidget(colori);
    sinistra->addWidget(stampa);
    sinistra->addStretch(1);

    // Right column: preview, Y axis, sampling (or the empty frame).
    auto* anteprima = new AnteprimaOpz(pagina);
    // The preview has no state of its own: a change in any of the four controls it draws repaints
    // it.
    for (const Controllo* c : std::initializer_list<const Controllo*>{&d.pctGraph, &d.shX, &d.shY, &d.lnCursor})
        Lega(*c, [anteprima] { anteprima->update(); });

    QGroupBox* asse = riquadro(d.Frame(4));
    auto* ga = new QGridLayout(asse);
    ga->addWidget(etichetta(d.lblTrackFormat(0)), 0, 0);
    auto* formato = new QComboBox(pagina);
    Lega(formato, d.cbTrackFormat);
    ga->addWidget(formato, 0, 1);
    ga->addWidget(etichetta(d.lblTrackMin), 1, 1);
    ga->addWidget(etichetta(d.lblTrackMax), 1, 2);
    ga->addWidget(etichetta(d.lblTrackFormat(1)), 2, 0);
    ga->addWidget(testo(d.txtTrackMin, CasellaOpzioni::Limite), 2, 1);
    ga->addWidget(testo(d.txtTrackMax, CasellaOpzioni::Limite), 2, 2);
    ga->addWidget(etichetta(d.lblTrackFormat(2)), 3, 0);
    ga->addWidget(testo(d.txtTrackMin_Zoom, CasellaOpzioni::Limite), 3, 1);
    ga->addWidget(testo(d.txtTrackMax_Zoom, CasellaOpzioni::Limite), 3, 2);

    QGroupBox* aggiornamento = riquadro(d.Frame(5));
    auto* gt = new QGridLayout(aggiornamento);
    gt->addWidget(etichetta(d.lblTempo), 0, 0, 1, 3);
    QLineEdit* tempo = testo(d.txtTempo, CasellaOpzioni::Intervallo);
    tempo->setFixedWidth(40);
    gt->addWidget(tempo, 1, 0);
    auto* unita = new QComboBox(pagina);
    Lega(unita, d.cbTempo);
    gt->addWidget(unita, 1, 1);
    gt->setColumnStretch(2, 1);
    QGroupBox* vuoto = riquadro(d.Frame(2));
    // The empty frame takes at least the sampling frame's height, so the column keeps its size
    // whichever of the two is shown.
    vuoto->setMinimumHeight(aggiornamento->sizeHint().height());

    auto* destra = new QVBoxLayout;
    destra->addWidget(anteprima, 0, Qt::AlignHCenter);
    destra->addWidget(asse);
    destra->addWidget(aggiornamento);
    destra->addWidget(vuoto);
    destra->addStretch(1);

    auto* l = new QHBoxLayout(pagina);
    l->addLayout(sinistra, 1);
    l->addLayout(destra, 1);
    return pagina;
}

QWidget* FinestraOpzTrend::PaginaTracce() {
    frmOpzTrend& d = FrmOpzTrend();
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(6);
    g->setContentsMargins(6, 6, 6, 6);
    // Tracks fill six rows per column: track 7 goes to row 1, column 1, and track 13 to row 1,
    // column 2.
    for (int i = 0; i < frmOpzTrend::NUMERO_TRACCE; ++i) {
        auto* blocco = new QWidget(pagina);
        auto* lb = new QVBoxLayout(blocco);
        lb->setContentsMargins(0, 0, 0, 0);
        lb->setSpacing(0);
        // The box and the name stand over the frame's top edge.
        auto* testa = new QHBoxLayout;
        auto* spunta = new QCheckBox(blocco);
        Lega(spunta, d.chTrackEnable(i));
        auto* nome = new QLabel(blocco);
        Lega(nome, d.lblTrackName(i));
        testa->addWidget(spunta);
        testa->addWidget(nome, 1);
        lb->addLayout(testa);
        auto* cornice = new QGroupBox(blocco);
        const Cornice& fr = d.frTrack(i);
        Lega(fr, [cornice, &fr] {
            cornice->setTitle(fr.Caption);
            cornice->setEnabled(fr.Enabled);
        });
        auto* lc = new QHBoxLayout(cornice);
        lc->setContentsMargins(3, 2, 3, 2);
        lc->setSpacing(2);
        auto etichetta = [this, cornice](const Etichetta& e) {
            auto* q = new QLabel(cornice);
            Lega(q, e);
            return q;
        };
        lc->addWidget(etichetta(d.lblTrackColor(i)));
        auto* colore = new CasellaColoreOpz(d.pctTrackColor(i), [i] { FrmOpzTrend().pctTrackColor_Click(i); }, cornice);
        Lega(d.pctTrackColor(i), [colore] { colore->Mostra(); });
        lc->addWidget(colore);
        lc->addWidget(etichetta(d.lblTrackThick(i)));
        Etichetta& spessore = d.txtTrackTick(i);
        // The width box has no focus-move callback, so Enter in it does not move to another box;
        // it holds one centred character.
        auto* casella = new CasellaTestoOpz(spessore, CasellaOpzioni::Spessore, nullptr, cornice);
        casella->setFixedWidth(20);
        casella->setMaxLength(1);
        casella->setAlignment(Qt::AlignCenter);
        Lega(spessore, [casella, &spessore] {
            casella->Allinea();
            casella->setEnabled(spessore.Enabled);
            QPalette p = casella->palette();
            // The background comes from the model's BackColor, resolved against the application
            // palette, and replaces only the Base role.
            p.setColor(QPalette::Base, ColoreOpz(spessore.BackColor, QApplication::palette()));
            casella->setPalette(p);
        });
        caselle_[&spessore] = casella;
        lc->addWidget(casella);
        lc->addWidget(etichetta(d.lblTrackEx(i)));
        auto* esempio = new EsempioTracciaOpz(i, cornice);
        // The sample repaints when either its box or its line changes.
        Lega(d.pctTrackEx(i), [esempio] { esempio->update(); });
        Lega(d.lnTrackEx(i), [esempio] { esempio->update(); });
        lc->addWidget(esempio);
        lb->addWidget(cornice);
        g->addWidget(blocco, i % 6, i / 6);
    }
    return pagina;
}

QWidget* FinestraOpzTrend::PaginaFiltro() {
    frmOpzTrend& d = FrmOpzTrend();
    auto* pagina = new QWidget;
    auto* titolo = new QLabel(pagina);
    titolo->setAlignment(Qt::AlignCenter);
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    Lega(titolo, d.lbl1);
    auto* colonna = new QVBoxLayout;
    for (int k = 0; k < frmOpzTrend::NUMERO_FILTRI; ++k) {
        auto* c = new QCheckBox(pagina);
        Lega(c, d.chkFiltroEventi(k));
        c->setMouseTracking(true);
        // The property carries the filter index to eventFilter, which uses it to tell these boxes
        // apart from the page.
        c->setProperty("filtroEventi", k);
        c->installEventFilter(this);
        colonna->addWidget(c);
    }
    colonna->addStretch(1);
    auto* spiegazione = new QLabel(pagina);
    spiegazione->setWordWrap(true);
    spiegazione->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    spiegazione->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    spiegazione->setMinimumWidth(200);
    Lega(spiegazione, d.lblFiltroEventi);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(colonna);
    corpo->addWidget(spiegazione, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(titolo);
    l->addLayout(corpo, 1);
    return pagina;
}

bool FinestraOpzTrend::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter is handled too, so the explanation updates even when the pointer arrives without a
    // move event first. The result comes from QWidget::eventFilter, so the event is not consumed
    // here.
    if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) {
        const QVariant k = oggetto->property("filtroEventi");
        if (k.isValid()) FrmOpzTrend().chkFiltroEventi_MouseMove(k.toInt());
        else if (oggetto == paginaFiltro_) FrmOpzTrend().SSTab1_MouseMove();
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraOpzTrend::Mostra() {
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        // Centres the window on the primary screen's available area: a 600 x 500 window on a 1920
        // x 1040 area at (0, 0) goes to (660, 270). Without a primary screen the window stays
        // where it is.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
}

void FinestraOpzTrend::keyPressEvent(QKeyEvent* evento) {
    // Escape asks the model to unload, the same route a window-manager close takes.
    if (evento->key() == Qt::Key_Escape) {
        FrmOpzTrend().QueryUnload();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FinestraOpzTrend::closeEvent(QCloseEvent* evento) {
    // The model hides the window when it closes; a close by the window
    // manager is Annulla.
    if (FrmOpzTrend().Visible()) {
        // Ignoring the event keeps the window open; the model's QueryUnload decides what happens
        // and hides it. When the model is already hidden, the close goes ahead.
        evento->ignore();
        FrmOpzTrend().QueryUnload();
    }
}
