/*
 * Builds the real-time chart window's widgets from the trend model and keeps the model's size and
 * window state in step with the window. The constructor first records itself as the active view.
 * It then creates the legend frame, the cursor and instant-value frames, the chart, the limit
 * boxes and the toolbar. Each widget is bound to its model control through Lega with a callback
 * that copies the control's place, text or colours onto it. Model places are in twips and become
 * pixels by dividing by 15. Resizing writes the frame's size back to the model in twips before the
 * model lays itself out. Closing runs the page command instead of letting Qt close the widget.
 */
#include "trend/finestre/finestra_trend.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

#include "control/comandi.h"
#include "trend/finestre/eventi_grafico.h"
#include "platform/finestre/colori.h"
#include "trend/trend.h"

namespace {
// Twips per pixel: model places are divided by it to get pixels, and pixel sizes are multiplied by
// it to write back, so a width of 1815 twips gives 121 pixels.
constexpr double TWIP = 15.0;
constexpr int LARGHEZZA_PULSANTE = 64;

// A function-local static, so the pointer is null before any window exists; it is returned by
// reference so the constructor and destructor can set and clear it.
FinestraTrend*& VistaTrendAttiva() {
    static FinestraTrend* vista = nullptr;
    return vista;
}

// Each value is rounded on its own: (120, 5280, 840, 255) twips give the rectangle (8, 352, 56,
// 17) in pixels.
QRect PostoTwip(double sinistra, double alto, double larghezza, double altezza) {
    return QRect(qRound(sinistra / TWIP), qRound(alto / TWIP), qRound(larghezza / TWIP), qRound(altezza / TWIP));
}

}  // namespace

FinestraTrend* FinestraTrend::Attiva() { return VistaTrendAttiva(); }

// A label of the window at its place in twips.
QLabel* FinestraTrend::EtichettaTwip(QWidget* genitore, const QRect& posto, double punti, bool grassetto, bool bordo) {
    QLabel* l = NuovaEtichetta(genitore, punti, grassetto, bordo);
    l->setGeometry(posto);
    return l;
}

FinestraTrend::FinestraTrend(QWidget* genitore) : QWidget(genitore), VistaGrafico(this, trend()) {
    Trend& t = trend();
    // The most recently built view becomes the active one that Attiva returns.
    VistaTrendAttiva() = this;
    LegaTitolo();
    // The starting size comes from the model's twips; resizeEvent later writes the frame's size
    // back into the same fields.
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
    // Twelve legend labels stacked 338 twips apart from 120, so label 11's top is 3838 twips, 256
    // pixels; passing true lets the model's font size and caption width choose the alignment.
    for (int i = 0; i < 12; ++i) {
        QLabel* l = EtichettaTwip(scatola, PostoTwip(0, 120 + 338 * i, 1815, 255), 8, false, false);
        l->setAlignment(Qt::AlignCenter);
        LegaLegenda(l, t.lblLeg(i), true);
    }
    // Three title and value rows 480 twips apart; each value box starts 120 twips above its title
    // and is 120 twips taller.
    for (int k = 0; k < 3; ++k) {
        QLabel* titolo = EtichettaTwip(legenda, PostoTwip(120, 4800 + 480 * k, 840, 255), 8, false, false);
        Lega(titolo, t.lblV(k));
        QLabel* valore = EtichettaTwip(legenda, PostoTwip(960, 4680 + 480 * k, 1095, 375), 13.5, true, true);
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
    // Created after the instant-values frame, so as a later sibling it is stacked above that frame
    // where they overlap.
    auto* cursore = new QFrame(this);
    cursore->setFrameShape(QFrame::StyledPanel);
    cursore->setAutoFillBackground(true);
    Lega(t.frmVCursore, [cursore, &t] { PostoRiquadro(cursore, t.frmVCursore); });
    Lega(EtichettaTwip(cursore, PostoTwip(120, 240, 2175, 240), 8, false, false), t.lblLabelData);
    QLabel* data = EtichettaTwip(cursore, PostoTwip(120, 480, 2175, 330), 9.75, true, true);
    Lega(data, t.lblDate);
    // Twelve columns: 1005 twips apart in the cursor read-out, 1200 apart among the instant
    // values.
    for (int i = 0; i < 12; ++i) {
        Lega(EtichettaTwip(cursore, PostoTwip(2385 + 1005 * i, 240, 980, 240), 8, false, false), t.lblLabel(i));
        LegaValore(EtichettaTwip(cursore, PostoTwip(2385 + 1005 * i, 480, 980, 330), 9.75, true, true), t.lblVTrack(i));
        Lega(EtichettaTwip(istantanei, PostoTwip(120 + 1200 * i, 240, 1095, 240), 8, false, false), t.lblInstVal(i));
        LegaValore(EtichettaTwip(istantanei, PostoTwip(120 + 1200 * i, 480, 1095, 375), 12, true, true),
                   t.lblInstValTrack(i));
    }

    CreaGrafico(t.grfGrafico);
    CreaCaselleLimite(t.txtXYlimits, t);
    // The toolbar is ALTEZZA_BARRA (44) pixels high, with buttons at least 64 wide, 20x20 icons
    // and a 12-pixel margin for long captions; a click passes the button's 1-based index to the
    // model.
    CreaBarra(t.tbTrend, Trend::PULSANTI, ALTEZZA_BARRA, LARGHEZZA_PULSANTE, QSize(20, 20), 12,
              [](int i) { trend().tbTrend_ButtonClick(i); });
}

FinestraTrend::~FinestraTrend() {
    // Cleared only if it still points here, so destroying an older window after a newer one was
    // built keeps the newer one active.
    if (VistaTrendAttiva() == this) VistaTrendAttiva() = nullptr;
}

// Shown as the page command asks; neither kept on top nor maximised again.
void FinestraTrend::Mostra() { show(); }

void FinestraTrend::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Trend& t = trend();
    // The window's size is that of its frame, in twips.
    const QWidget* esterna = Esterna();
    t.WindowState = StatoDi(esterna);
    // A 640-pixel-wide frame stores a Width of 9600 twips.
    t.Width = esterna->width() * TWIP;
    t.Height = esterna->height() * TWIP;
    // Form_Resize runs only after the model holds the new state and size.
    t.Form_Resize();
    // A window in the normal state smaller than the minimum springs back:
    // the frame grows, and this view with it.
    DopoRidimensionamento(t.WindowState, QSize(qRound(t.Width / TWIP), qRound(t.Height / TWIP)));
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraTrend::closeEvent(QCloseEvent* evento) {
    // Ignoring the event keeps Qt from closing the widget; what happens instead is up to the page
    // command.
    evento->ignore();
    EseguiComando(ComandoDellaPagina(trend()));
}

bool FinestraTrend::eventFilter(QObject* oggetto, QEvent* evento) {
    // A filled optional means the chart's event rules handled the legend label or limit box event
    // and give the result; an empty one falls through to QWidget.
    if (const auto preso = EventoGrafico(trend(), legenda_, caselle_, oggetto, evento)) return *preso;
    return QWidget::eventFilter(oggetto, evento);
}
