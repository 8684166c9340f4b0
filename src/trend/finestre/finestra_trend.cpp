#include "trend/finestre/finestra_trend.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

#include "control/comandi.h"
#include "trend/finestre/eventi_grafico.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/finestre/immagini.h"
#include "trend/trend.h"

namespace {
constexpr double TWIP = 15.0;
constexpr int LARGHEZZA_PULSANTE = 64;

FinestraTrend*& VistaTrendAttiva() {
    static FinestraTrend* vista = nullptr;
    return vista;
}

QRect PostoTwip(double sinistra, double alto, double larghezza, double altezza) {
    return QRect(qRound(sinistra / TWIP), qRound(alto / TWIP), qRound(larghezza / TWIP), qRound(altezza / TWIP));
}

QLabel* NuovaEtichetta(QWidget* genitore, const QRect& posto, double punti, bool grassetto, bool bordo) {
    auto* l = new QLabel(genitore);
    l->setGeometry(posto);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    if (bordo) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
    }
    return l;
}

void PostoRiquadro(QWidget* w, const RiquadroGrafico& r) {
    w->setGeometry(qRound(double(r.Left)), qRound(double(r.Top)), qMax(0, qRound(double(r.Width))),
                   qMax(0, qRound(double(r.Height))));
    w->setVisible(r.Visible);
}
}  // namespace

FinestraTrend* FinestraTrend::Attiva() { return VistaTrendAttiva(); }

FinestraTrend::FinestraTrend(QWidget* genitore) : QWidget(genitore), VistaModello(this, trend()) {
    Trend& t = trend();
    VistaTrendAttiva() = this;
    LegaTitolo();
    resize(qRound(t.Width / TWIP), qRound(t.Height / TWIP));

    // The frames first, so that the chart and the boxes lie above them.
    auto* legenda = new QFrame(this);
    legenda->setFrameShape(QFrame::StyledPanel);
    Lega(t.frmLegenda, [legenda, &t] { PostoRiquadro(legenda, t.frmLegenda); });
    auto* scatola = new QWidget(legenda);
    scatola->setAutoFillBackground(true);
    Lega(t.pctLegenda, [scatola, &t] {
        PostoRiquadro(scatola, t.pctLegenda);
        ImpostaColori(scatola, t.pctLegenda.BackColor, 0xFFFFFF);
    });
    for (int i = 0; i < 12; ++i) {
        QLabel* l = NuovaEtichetta(scatola, PostoTwip(0, 120 + 338 * i, 1815, 255), 8, false, false);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        legenda_.push_back(l);
        EtichettaGrafico& e = t.lblLeg(i);
        Lega(e, [l, &e] {
            l->setText(e.Caption());
            l->setVisible(e.Visible);
            QFont f = l->font();
            f.setBold(e.FontBold);
            f.setUnderline(e.FontUnderline);
            f.setStrikeOut(e.FontStrikethru);
            f.setPointSizeF(e.FontSize);
            l->setFont(f);
            // A label wider than its place starts at its left edge.
            const bool larga = QFontMetrics(f).horizontalAdvance(e.Caption()) > l->width();
            l->setAlignment(larga ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, ColoreModello(e.ForeColor));
            l->setPalette(p);
        });
    }
    for (int k = 0; k < 3; ++k) {
        QLabel* titolo = NuovaEtichetta(legenda, PostoTwip(120, 4800 + 480 * k, 840, 255), 8, false, false);
        Lega(titolo, t.lblV(k));
        QLabel* valore = NuovaEtichetta(legenda, PostoTwip(960, 4680 + 480 * k, 1095, 375), 13.5, true, true);
        valore->setAlignment(Qt::AlignCenter);
        Etichetta& e = t.lblVimmm(k);
        Lega(e, [valore, &e] {
            valore->setText(e.Caption());
            ImpostaColori(valore, e.BackColor, e.ForeColor);
        });
    }

    // The instant values, and over them the cursor read-out.
    auto* istantanei = new QFrame(this);
    istantanei->setFrameShape(QFrame::StyledPanel);
    Lega(t.frmInstVal, [istantanei, &t] { PostoRiquadro(istantanei, t.frmInstVal); });
    auto* cursore = new QFrame(this);
    cursore->setFrameShape(QFrame::StyledPanel);
    cursore->setAutoFillBackground(true);
    Lega(t.frmVCursore, [cursore, &t] { PostoRiquadro(cursore, t.frmVCursore); });
    Lega(NuovaEtichetta(cursore, PostoTwip(120, 240, 2175, 240), 8, false, false), t.lblLabelData);
    QLabel* data = NuovaEtichetta(cursore, PostoTwip(120, 480, 2175, 330), 9.75, true, true);
    Lega(data, t.lblDate);
    auto valoreTraccia = [this](QLabel* l, Etichetta& e) {
        Lega(e, [l, &e] {
            l->setText(e.Caption());
            l->setVisible(e.Visible);
            ImpostaColori(l, e.BackColor, e.ForeColor);
        });
    };
    for (int i = 0; i < 12; ++i) {
        Lega(NuovaEtichetta(cursore, PostoTwip(2385 + 1005 * i, 240, 980, 240), 8, false, false), t.lblLabel(i));
        valoreTraccia(NuovaEtichetta(cursore, PostoTwip(2385 + 1005 * i, 480, 980, 330), 9.75, true, true),
                      t.lblVTrack(i));
        Lega(NuovaEtichetta(istantanei, PostoTwip(120 + 1200 * i, 240, 1095, 240), 8, false, false),
             t.lblInstVal(i));
        valoreTraccia(NuovaEtichetta(istantanei, PostoTwip(120 + 1200 * i, 480, 1095, 375), 12, true, true),
                      t.lblInstValTrack(i));
    }

    // The chart's widget follows its place, size and state by itself.
    grafico_ = new VistaGraficoTrend(t.grfGrafico, this);

    for (int i = 0; i < 4; ++i) {
        auto* c = new QLineEdit(this);
        c->setAlignment(Qt::AlignCenter);
        c->setFrame(true);
        c->hide();
        c->installEventFilter(this);
        caselle_.push_back(c);
        ::CasellaLimite& m = t.txtXYlimits(i);
        Lega(m, [this, c, &m] {
            c->setGeometry(qRound(double(m.Left)), qRound(double(m.Top)), qRound(double(m.Width)),
                           qRound(double(m.Height)));
            if (c->text() != m.Text()) c->setText(m.Text());
            const bool aperta = c->isVisible();
            c->setVisible(m.Visible);
            if (m.Visible) c->raise();
            if (m.Visible && m.Focus && (!aperta || !c->hasFocus())) {
                c->setFocus();
                c->selectAll();
            }
        });
        connect(c, &QLineEdit::textEdited, this, [c, &m] { m.setText(c->text()); });
    }

    // The toolbar along the bottom edge.
    barra_ = new QWidget(this);
    barra_->setAutoFillBackground(true);
    pulsanti_.assign(Trend::PULSANTI + 1, nullptr);
    int x = 2;
    for (int i = 1; i <= Trend::PULSANTI; ++i) {
        PulsanteBarraGrafico& p = t.tbTrend(i);
        if (p.Style == PulsanteBarraGrafico::Separatore) {
            x += 8;
            continue;
        }
        auto* b = new QToolButton(barra_);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        b->setGeometry(x, 1, LARGHEZZA_PULSANTE, ALTEZZA_BARRA - 2);
        b->setCheckable(p.Style != PulsanteBarraGrafico::Normale);
        pulsanti_[static_cast<size_t>(i)] = b;
        x += LARGHEZZA_PULSANTE + 2;
        Lega(p, [this, b, &p] {
            // A plant's name from the configuration is drawn as written.
            b->setText(TestoDidascalia(p.Caption));
            // A long plant name widens its button.
            b->resize(qMax(LARGHEZZA_PULSANTE, b->fontMetrics().horizontalAdvance(p.Caption) + 12), b->height());
            if (!p.Disegno->Vuota()) b->setIcon(IconaDaBitmap(p.Disegno));
            b->setVisible(p.Visible);
            b->setEnabled(p.Enabled);
            b->setChecked(p.Value != 0);
            DisponiBarra();
        });
        connect(b, &QToolButton::clicked, this, [b, i, &p] {
            trend().tbTrend_ButtonClick(i);
            b->setChecked(p.Value != 0);  // the model keeps the pressed state
        });
    }
    DisponiBarra();
}

// Hidden plant buttons take no room: the visible ones follow each other.
void FinestraTrend::DisponiBarra() {
    int posto = 2;
    for (size_t i = 1; i < pulsanti_.size(); ++i) {
        QToolButton* b = pulsanti_[i];
        if (!b) {
            posto += 8;
            continue;
        }
        if (!trend().tbTrend(static_cast<int>(i)).Visible) continue;
        b->move(posto, 1);
        posto += b->width() + 2;
    }
}

FinestraTrend::~FinestraTrend() {
    if (VistaTrendAttiva() == this) VistaTrendAttiva() = nullptr;
}

// Shown as the page command asks; neither kept on top nor maximised again.
void FinestraTrend::Mostra() { show(); }

void FinestraTrend::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Trend& t = trend();
    // The window's size is that of its frame: the page's sub-window, or this
    // view when it stands alone.
    QWidget* esterna = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    t.WindowState = esterna->isMaximized()   ? StatoFinestra::Massimizzata
                    : esterna->isMinimized() ? StatoFinestra::Minimizzata
                                             : StatoFinestra::Normale;
    t.Width = esterna->width() * TWIP;
    t.Height = esterna->height() * TWIP;
    t.Form_Resize();
    barra_->setGeometry(0, height() - ALTEZZA_BARRA, width(), ALTEZZA_BARRA);
    barra_->raise();
    // A window in the normal state smaller than the minimum springs back:
    // the frame grows, and this view with it.
    if (t.WindowState == StatoFinestra::Normale) {
        const QSize minima(qRound(t.Width / TWIP), qRound(t.Height / TWIP));
        if (esterna->width() < minima.width() || esterna->height() < minima.height())
            esterna->resize(esterna->size().expandedTo(minima));
    }
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraTrend::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(ComandoDellaPagina(trend()));
}

bool FinestraTrend::eventFilter(QObject* oggetto, QEvent* evento) {
    if (const auto preso = EventoGrafico(trend(), legenda_, caselle_, oggetto, evento)) return *preso;
    return QWidget::eventFilter(oggetto, evento);
}
