/*
 * Prints the chart page and supplies the picture of the chart window. StampaGraficoTrend sets up
 * the printer and computes the page layout in millimetres with CalcolaImpaginazioneTrend. It then
 * draws the title, the legend box and the chart in that order, converting millimetres to device
 * pixels through a ScalaStampa. When StampaForm is on, it adds a second page drawn by
 * DisegnaFinestraTrend. The print colours live in a local AspettoGrafico handed to PrintChart, so
 * the chart model is only read. InstallaStampaTrend registers StampaGraficoTrendDialogo, which
 * asks for a printer and then prints.
 */
#include "trend/finestre/stampa_trend.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "config/impostazioni_internazionali.h"
#include "platform/dialoghi.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/finestre/stampante_qt.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "shell/layout.h"
#include "trend/finestre/finestra_trend.h"
#include "trend/grafico.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace {
// The largest printed area, in millimetres, handed to RiquadroStampa together with the printable
// size.
constexpr double LARGHEZZA_MASSIMA_MM = 277.00390625;
constexpr double ALTEZZA_MASSIMA_MM = 189.8853;

// Every printed text is bold Arial; the other style flags are cleared explicitly.
QFont FontStampa(double punti) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(true);
    f.setItalic(false);
    f.setStrikeOut(false);
    f.setUnderline(false);
    return f;
}

}  // namespace

void DisegnaFinestraTrend(QPainter& p, const QRectF& area) {
    FinestraTrend* vista = FinestraTrend::Attiva();
    // With no window open, one is built just for the picture and refreshed with Aggiorna before
    // the grab. The unique_ptr destroys it on return, and its destructor sets the active pointer
    // back to null.
    std::unique_ptr<FinestraTrend> temporanea;
    if (!vista) {
        temporanea = std::make_unique<FinestraTrend>();
        temporanea->Aggiorna();
        vista = temporanea.get();
    }
    const QPixmap immagine = vista->grab();
    // An empty grab draws nothing.
    if (immagine.isNull()) return;
    QSizeF dimensione = immagine.size();
    // A 1200x800 picture in a 3000x1500 area scales by 1.875 to 2250x1500, then sits (3000-2250)/2
    // = 375 from the area's left, at its top.
    dimensione.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF dove(area.left() + (area.width() - dimensione.width()) / 2, area.top(), dimensione.width(),
                      dimensione.height());
    p.drawPixmap(dove, immagine, QRectF(immagine.rect()));
}

QString TitoloStampaTrend(const QDateTime& adesso) {
    return Stringa(214) + ' ' + DataStazione(adesso.date()) + ' ' +
           QLocale().toString(adesso.time(), FormatoOreMinuti(FormatoOraStazione()));
}

// The page box is copied from RiquadroStampa; bordoDestro, its right edge, is where the legend is
// placed from.
ImpaginazioneTrend CalcolaImpaginazioneTrend(double larghezzaStampabile, double altezzaStampabile) {
    const RiquadroPagina r =
        RiquadroStampa(larghezzaStampabile, altezzaStampabile, LARGHEZZA_MASSIMA_MM, ALTEZZA_MASSIMA_MM);
    ImpaginazioneTrend imp;
    imp.larghezzaArea = r.larghezza;
    imp.altezzaArea = r.altezza;
    imp.margineSinistro = r.margineSinistro;
    imp.margineAlto = r.margineSuperiore;
    imp.bordoDestro = r.destro();
    return imp;
}

bool StampaGraficoTrend(QPrinter& stampante) {
    Trend& t = trend();
    const GraficoTrend& g = t.grfGrafico;
    const StileTracciaDati& stile = StileTraccia();
    // Set before begin, so the job starts with one copy, colour, A4 and landscape.
    stampante.setCopyCount(1);
    stampante.setColorMode(QPrinter::Color);
    stampante.setPageOrientation(QPageLayout::Landscape);
    stampante.setPageSize(QPageSize(QPageSize::A4));
    QPainter p;
    // Returning false here means nothing has been printed.
    if (!p.begin(&stampante)) return false;
    const ScalaStampa s = ScalaDi(stampante);
    // All layout is in millimetres of the printable rectangle; s.mm turns printer-pixel text
    // metrics into millimetres and s.px turns millimetres back into device pixels.
    const QRectF stampabile = stampante.pageLayout().paintRect(QPageLayout::Millimeter);
    const ImpaginazioneTrend imp = CalcolaImpaginazioneTrend(stampabile.width(), stampabile.height());

    // Title, centred.
    p.setPen(QPen(Qt::black, 2));
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(FontStampa(24));
    const QString titolo = TitoloStampaTrend(Adesso());
    {
        const QFontMetricsF m(p.font(), &stampante);
        // Left edge = margin + (area width - title width) / 2: a 10 mm margin, a 277 mm area and a
        // 120 mm title start at 88.5 mm.
        TestoStampa(p, s, imp.margineSinistro + (imp.larghezzaArea - s.mm(m.horizontalAdvance(titolo))) / 2, imp.margineAlto,
              titolo);
    }
    QFontMetricsF metricaTitolo(p.font(), &stampante);
    // The chart starts one title line plus 5 mm below the top margin.
    const double altoGrafico = imp.margineAlto + s.mm(metricaTitolo.height()) + 5;

    // The listed tracks: shown in the legend and in the current group.
    p.setFont(FontStampa(12));
    const QFontMetricsF m(p.font(), &stampante);
    // Tracks past the twelfth are never listed, and a negative count lists none.
    const int tracce = std::clamp(g.VarNum(), 0, 12);
    std::vector<int> elencate;
    double piuLarga = 0, altezze = 0;
    for (int i = 0; i < tracce; ++i) {
        const EtichettaGrafico& e = t.lblLeg(i);
        // Hidden or struck-through legend labels are left out; the box width follows the widest
        // caption, and its height adds one text line per listed track.
        if (!e.Visible || e.FontStrikethru) continue;
        elencate.push_back(i);
        piuLarga = std::max(piuLarga, s.mm(m.horizontalAdvance(e.Caption())));
        altezze += s.mm(m.height());
    }
    // The 25 mm hold the 5 mm text inset, a 5 mm gap and the colour strip from bordoDestro-15 to
    // bordoDestro-5.
    const double sinistraLegenda = imp.bordoDestro - 25 - piuLarga;
    const QString titoloLegenda = Stringa(215);
    const double altezzaTitoloLegenda = s.mm(m.height());
    const double altezzaLegenda = altezzaTitoloLegenda + altezze + 15;
    // The box's bottom works out at altoGrafico + altezzaArea/2: with the chart at 30 mm and a 180
    // mm area, it ends at 120 mm, the middle of the area.
    const double altoTitoloLegenda = altoGrafico + imp.altezzaArea / 2 - altezzaLegenda;
    const double altoScatola = altoTitoloLegenda + altezzaTitoloLegenda + 5;
    // The box is 10 mm taller than its text lines, 5 mm of padding above and below.
    const double bassoScatola = altoScatola + 10 + altezze;
    TestoStampa(p, s,
          sinistraLegenda + (imp.bordoDestro - sinistraLegenda - s.mm(m.horizontalAdvance(titoloLegenda))) / 2,
          altoTitoloLegenda, titoloLegenda);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(s.px(sinistraLegenda), s.px(altoScatola)),
                      QPointF(s.px(imp.bordoDestro), s.px(bassoScatola))));
    double y = altoScatola + 5;
    for (int i : elencate) {
        TestoStampa(p, s, sinistraLegenda + 5, y, t.lblLeg(i).Caption());
        y += s.mm(m.height());
    }

    // The print colours, for this drawing only: white surround, and on a
    // white background white tracks in black.
    AspettoGrafico aspetto;
    aspetto.FrameStyle = 0;
    aspetto.OuterColor = COLORE_BIANCO;
    aspetto.PanelColor = COLORE_BIANCO;
    aspetto.TestoColor = 0;
    // Track colours start from the track style; only the first `tracce` can be changed below.
    std::array<quint32, 12> colori{};
    for (int i = 0; i < 12; ++i) colori[static_cast<size_t>(i)] = static_cast<quint32>(stile.ColoreTraccia[static_cast<size_t>(i)]);
    quint32 sfondo = g.TrackBackColor;
    // Only a StampaSfondoBianco of exactly 1 whitens the background; otherwise the strip uses the
    // chart's own TrackBackColor.
    if (OpzioniTrend().StampaSfondoBianco == 1) {
        sfondo = COLORE_BIANCO;
        aspetto.TrackBackColor = COLORE_BIANCO;
        for (int i = 0; i < tracce; ++i) {
            if (colori[static_cast<size_t>(i)] != COLORE_BIANCO) continue;
            colori[static_cast<size_t>(i)] = 0;
            aspetto.VarLineColor[static_cast<size_t>(i)] = 0;
        }
    }
    // The colour strip and a stroke of each listed track.
    p.fillRect(QRectF(QPointF(s.px(imp.bordoDestro - 15), s.px(altoScatola + 5)),
                      QPointF(s.px(imp.bordoDestro - 5), s.px(bassoScatola - 5))),
               ColoreModello(sfondo));
    if (!elencate.empty()) {
        // Each step is one text line, so each stroke sits in the middle of its caption's line:
        // with 5 mm lines the first is 7.5 mm below the box top.
        const double passo = altezze / static_cast<double>(elencate.size());
        double yTratto = altoScatola + 5 + passo / 2;
        for (int i : elencate) {
            QPen penna(ColoreModello(colori[static_cast<size_t>(i)]),
                       std::max(1, stile.SpessoreTraccia[static_cast<size_t>(i)]) * 5);
            penna.setCapStyle(Qt::FlatCap);
            p.setPen(penna);
            p.drawLine(QPointF(s.px(imp.bordoDestro - 14), s.px(yTratto)),
                       QPointF(s.px(imp.bordoDestro - 6), s.px(yTratto)));
            yTratto += passo;
        }
    }

    // The chart.
    const double larghezzaGrafico = sinistraLegenda - 5 - imp.margineSinistro;
    const double altezzaGrafico = imp.margineAlto + imp.altezzaArea - altoGrafico;
    if (larghezzaGrafico > 0 && altezzaGrafico > 0)
        PrintChart(p, g, imp.margineSinistro / 25.4, altoGrafico / 25.4, larghezzaGrafico / 25.4,
                   altezzaGrafico / 25.4, &aspetto);

    if (StampaForm()) {
        // The window picture goes on its own page, in the same area as the first.
        stampante.newPage();
        DisegnaFinestraTrend(p, QRectF(s.px(imp.margineSinistro), s.px(imp.margineAlto), s.px(imp.larghezzaArea),
                                       s.px(imp.altezzaArea)));
    }
    p.end();
    return true;
}

void StampaGraficoTrendDialogo() {
    const std::optional<SceltaStampante> scelta = dialoghi().Stampante(QString());
    // A cancelled or failed dialog prints nothing.
    if (!scelta) return;
    const std::unique_ptr<QPrinter> stampante = StampanteDaScelta(*scelta);
    StampaGraficoTrend(*stampante);
}

void InstallaStampaTrend() { ImpostaStampaGraficoTrend(StampaGraficoTrendDialogo); }
