/*
 * Widget-building helpers shared by chart windows. Each one creates Qt widgets under finestra_ and
 * binds them with Lega to a model control, through a callback that copies the control's caption,
 * visibility, font or colours onto the widget. Legend labels and limit boxes get finestra_ as
 * their event filter and are kept in legenda_ and caselle_ for the window's eventFilter. The
 * toolbar keeps one slot per model index, null for separators, and DisponiBarra lays the buttons
 * out again whenever a button's binding runs. Esterna, StatoDi and DopoRidimensionamento report
 * the frame's size and state, pin the toolbar to the bottom and grow a frame that is too small.
 */
#include "trend/finestre/vista_grafico.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/finestre/immagini.h"
#include "platform/finestre/incolla_casella.h"

QLabel* VistaGrafico::NuovaEtichetta(QWidget* genitore, double punti, bool grassetto, bool bordo) {
    auto* l = new QLabel(genitore);
    // A fixed face; only the size and boldness vary from label to label.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    // Bordered labels fill their background, so the background colour that ImpostaColori sets
    // actually shows.
    if (bordo) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
    }
    return l;
}

void VistaGrafico::PostoRiquadro(QWidget* w, const RiquadroGrafico& r) {
    // Negative sizes are clamped to 0, and the control's Visible is applied as well.
    w->setGeometry(qRound(double(r.Left)), qRound(double(r.Top)), qMax(0, qRound(double(r.Width))),
                   qMax(0, qRound(double(r.Height))));
    w->setVisible(r.Visible);
}

void VistaGrafico::CreaGrafico(GraficoTrend& grafico) { grafico_ = new VistaGraficoTrend(grafico, finestra_); }

void VistaGrafico::LegaLegenda(QLabel* l, EtichettaGrafico& e, bool dimensione) {
    l->installEventFilter(finestra_);
    // The name carries the label's position in legenda_, taken before the push: the first is
    // lblLeg0.
    l->setObjectName(QStringLiteral("lblLeg%1").arg(legenda_.size()));
    legenda_.push_back(l);
    Lega(e, [l, &e, dimensione] {
        l->setText(e.Caption());
        l->setVisible(e.Visible);
        QFont f = l->font();
        f.setBold(e.FontBold);
        f.setUnderline(e.FontUnderline);
        f.setStrikeOut(e.FontStrikethru);
        // The model's size replaces the constructor's; then a caption wider than the label aligns
        // left, so its start stays in view, and a narrower one is centred.
        if (dimensione) f.setPointSizeF(e.FontSize);
        l->setFont(f);
        if (dimensione) {
            const bool larga = QFontMetrics(f).horizontalAdvance(e.Caption()) > l->width();
            l->setAlignment(larga ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
        QPalette p = l->palette();
        // Only the text colour follows the model; the background is left as it is.
        p.setColor(QPalette::WindowText, ColoreModello(e.ForeColor));
        l->setPalette(p);
    });
}

// Unlike legend labels, value labels take both background and text colour, but no font change.
void VistaGrafico::LegaValore(QLabel* l, Etichetta& e) {
    Lega(e, [l, &e] {
        l->setText(e.Caption());
        l->setVisible(e.Visible);
        ImpostaColori(l, e.BackColor, e.ForeColor);
    });
}

void VistaGrafico::CreaCaselleLimite(Matrice<::CasellaLimite>& caselle, GestoreGrafico& gestore) {
    // Four limit boxes, created hidden; the model's Visible shows them.
    for (int i = 0; i < 4; ++i) {
        auto* c = new QLineEdit(finestra_);
        c->setAlignment(Qt::AlignCenter);
        c->setFrame(true);
        c->hide();
        c->installEventFilter(finestra_);
        caselle_.push_back(c);
        ::CasellaLimite& m = caselle(i);
        Lega(m, [c, &m] {
            // Over the chart: the chart's own place plus the box's.
            c->setGeometry(qRound(double(m.Left)), qRound(double(m.Top)), qRound(double(m.Width)),
                           qRound(double(m.Height)));
            // Replaced only when different, because setText moves the cursor and would disturb
            // typing.
            if (c->text() != m.Text()) c->setText(m.Text());
            const bool aperta = c->isVisible();
            c->setVisible(m.Visible);
            // A shown box is raised above the chart.
            if (m.Visible) c->raise();
            // Focus and selection are taken only when the box has just appeared or lost focus, so
            // repeated binding runs do not reselect its text.
            if (m.Visible && m.Focus && (!aperta || !c->hasFocus())) {
                c->setFocus();
                c->selectAll();
            }
        });
        // textEdited fires only for user edits, not for setText, so the model update does not loop
        // back through the binding.
        QObject::connect(c, &QLineEdit::textEdited, finestra_, [c, &m] { m.setText(c->text()); });
        // Pasted text goes through the model's txtXYlimits_Incolla with the box index, and only
        // its result is inserted.
        IncollaConRegole(c, [c, &gestore, i](const QString& testo) { c->insert(gestore.txtXYlimits_Incolla(i, testo)); });
    }
}

void VistaGrafico::CreaBarra(Matrice<PulsanteBarraGrafico>& pulsanti, int numero, int altezza, int larghezza,
                             QSize icona, int margine, std::function<void(int)> click) {
    modelloBarra_ = &pulsanti;
    altezzaBarra_ = altezza;
    barra_ = new QWidget(finestra_);
    barra_->setAutoFillBackground(true);
    // Slots run from 1 to numero with slot 0 unused; separators stay null.
    pulsanti_.assign(static_cast<size_t>(numero) + 1, nullptr);
    for (int i = 1; i <= numero; ++i) {
        PulsanteBarraGrafico& p = pulsanti(i);
        if (p.Style == PulsanteBarraGrafico::Separatore) continue;
        auto* b = new QToolButton(barra_);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setIconSize(icona);
        b->setGeometry(0, 1, larghezza, altezza - 2);
        // Any style other than Normale makes a checkable button.
        b->setCheckable(p.Style != PulsanteBarraGrafico::Normale);
        pulsanti_[static_cast<size_t>(i)] = b;
        Lega(p, [this, b, &p, larghezza, margine] {
            // A plant's name from the configuration is drawn as written.
            b->setText(TestoDidascalia(p.Caption));
            // A long plant name widens its button.
            b->resize(qMax(larghezza, b->fontMetrics().horizontalAdvance(p.Caption) + margine), b->height());
            if (!p.Disegno->Vuota()) b->setIcon(IconaDaBitmap(p.Disegno));
            b->setVisible(p.Visible);
            b->setEnabled(p.Enabled);
            b->setChecked(p.Value != 0);
            // A caption or visibility change moves the buttons after it.
            DisponiBarra();
        });
        QObject::connect(b, &QToolButton::clicked, finestra_, [b, i, &p, click] {
            click(i);
            // Qt's own toggle is overwritten by the model's Value after the click.
            b->setChecked(p.Value != 0);  // the model keeps the pressed state
        });
    }
    DisponiBarra();
}

void VistaGrafico::DisponiBarra() {
    // Layout starts at 2 pixels; a separator adds 8, a hidden button takes no room, and a visible
    // one adds its width plus 2. A 64-pixel button, a separator and a button land at 2 and 76.
    int posto = 2;
    for (size_t i = 1; i < pulsanti_.size(); ++i) {
        QToolButton* b = pulsanti_[i];
        if (!b) {
            posto += 8;
            continue;
        }
        if (!(*modelloBarra_)(static_cast<int>(i)).Visible) continue;
        b->move(posto, 1);
        posto += b->width() + 2;
    }
}

QWidget* VistaGrafico::Esterna() const {
    // Inside an MDI subwindow, the frame is that subwindow; otherwise it is the window itself.
    return qobject_cast<QMdiSubWindow*>(finestra_->parentWidget()) ? finestra_->parentWidget() : finestra_;
}

StatoFinestra VistaGrafico::StatoDi(const QWidget* esterna) {
    return esterna->isMaximized()   ? StatoFinestra::Massimizzata
           : esterna->isMinimized() ? StatoFinestra::Minimizzata
                                    : StatoFinestra::Normale;
}

void VistaGrafico::DopoRidimensionamento(StatoFinestra stato, QSize minima) {
    // The toolbar is pinned full-width to the bottom and kept above the other children.
    barra_->setGeometry(0, finestra_->height() - altezzaBarra_, finestra_->width(), altezzaBarra_);
    barra_->raise();
    // Maximised or minimised frames are never resized here.
    if (stato != StatoFinestra::Normale) return;
    QWidget* esterna = Esterna();
    // expandedTo keeps the larger side: a 500x300 frame with a 400x350 minimum becomes 500x350.
    if (esterna->width() < minima.width() || esterna->height() < minima.height())
        esterna->resize(esterna->size().expandedTo(minima));
}
