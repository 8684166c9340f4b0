/*
 * Paints a trend chart with a QPainter and shows it in a widget. AreaTracciato turns the chart's
 * area fractions into the plot rectangle, and LimitiDisegno turns its display limits into sound x
 * and y ranges; drawing, printing and cursor placement all share these two. DisegnaGrafico paints
 * everything in order: the outer band, the frame and panel, the plot and grid, ticks and labels,
 * the tracks built from per-pixel column summaries, and the cursor. PrintChart builds an
 * appearance from the print colours and scales the caller's inch figures by the device's dots per
 * inch. VistaGraficoTrend repaints when its window model signals Ridisegnata and the chart's
 * change count has moved, and its mouse events place the cursor and feed the chart's callbacks.
 */
#include "platform/finestre/grafico_trend_qt.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

#include "platform/finestre/colori.h"

namespace {

// Ten seconds as a fraction of a day; LimitiDisegno gives it to Sani as the least half-span of the
// x limits.
constexpr double DIECI_SECONDI = 10.0 / 86400.0;
constexpr int LARGHEZZA_MASSIMA = 64;
// Caps the columns summarised per track, whatever the device's width.
constexpr int COLONNE_MASSIME = 32768;
// Below this many points a redraw reads the summary on one thread.
constexpr qint64 PUNTI_PER_PIU_FILI = 200000;

double Finito(double v, double predefinito) { return std::isfinite(v) ? v : predefinito; }

// Two limits made sound: finite (else the defaults), in order, apart.
void Sani(double& a, double& b, double predA, double predB, double mezzo) {
    // Example: a NaN, b = 5, mezzo = 1 gives a = 3; a = b = 7 gives m = 1, so the pair becomes 6
    // and 8. The clamp keeps b - a finite, and the negated test also catches a gap too small to
    // tell apart.
    if (!std::isfinite(a) && !std::isfinite(b)) {
        a = predA;
        b = predB;
    } else if (!std::isfinite(a)) {
        a = b - 2 * mezzo;
    } else if (!std::isfinite(b)) {
        b = a + 2 * mezzo;
    }
    constexpr double ESTREMO = 1e300;
    a = std::clamp(a, -ESTREMO, ESTREMO);
    b = std::clamp(b, -ESTREMO, ESTREMO);
    if (a > b) std::swap(a, b);
    // Apart by at least a millionth of their size, and never equal.
    const double m = std::max(mezzo, std::max(std::fabs(a), std::fabs(b)) * 1e-12);
    if (!(b - a > m * 1e-6)) {
        const double c = a / 2 + b / 2;
        a = c - m;
        b = c + m;
    }
}

// The scale of lengths on a device: 1 on screens, the dots per inch over 96 on
// printers.
double Scala(const QPaintDevice* d) {
    // A screen under 150 dpi keeps scale 1; a 600 dpi printer gives 6.25, so pens and gaps keep
    // their size on paper.
    const double dpi = d ? d->logicalDpiY() : 96;
    return dpi >= 150 ? dpi / 96.0 : 1.0;
}

// The fractions of the plot made sound.
void Frazioni(double& a, double& b, double predA, double predB) {
    // Both fractions fall back together when either is out of [0, 1], NaN, or not below the other;
    // e.g. 0.2 and 0.1 become the defaults.
    if (!(std::isfinite(a) && std::isfinite(b) && a >= 0 && b <= 1 && a < b)) {
        a = predA;
        b = predB;
    }
}

// A colour set in the appearance wins over the chart's own.
QColor Colore(const std::optional<quint32>& sostituto, quint32 proprio) {
    return ColoreModello(sostituto ? *sostituto : proprio);
}

// How many ticks: at least 2, and no closer than `minimo` pixels over `lunghezza`.
int Tacche(int richieste, double lunghezza, double minimo) {
    // Example: 10 ticks asked over 20 pixels, at least 3 apart, gives floor(20 / 3) + 1 = 7, then
    // clamp(10, 2, 7) = 7. The floor of 2 keeps every later division by count - 1 safe.
    const double possibili = std::floor(std::max(0.0, lunghezza) / std::max(1.0, minimo)) + 1;
    return static_cast<int>(std::clamp<double>(richieste, 2, std::max(2.0, std::min(possibili, 1000.0))));
}

}  // namespace

// Each pair of fractions is checked on its own after the appearance's overrides. With the
// defaults, a 400 x 300 area gives a plot left at 32, 340 wide, top at 15 and 261 high.
QRectF AreaTracciato(const GraficoTrend& g, const QRectF& area, const AspettoGrafico* aspetto) {
    double l = g.AreaLeft, r = g.AreaRight, t = g.AreaTop, b = g.AreaBottom;
    if (aspetto) {
        l = aspetto->AreaLeft.value_or(l);
        r = aspetto->AreaRight.value_or(r);
        t = aspetto->AreaTop.value_or(t);
        b = aspetto->AreaBottom.value_or(b);
    }
    Frazioni(l, r, 0.08, 0.93);
    Frazioni(t, b, 0.05, 0.92);
    return QRectF(area.left() + area.width() * l, area.top() + area.height() * t, area.width() * (r - l),
                  area.height() * (b - t));
}

// Without a sound full y range, 0 to 100 is used. Without a sound full x range, the span is the
// one unit before the last x, or 0 to 1. Sani then makes every limit finite, ordered and apart, so
// the scale divisions below never divide by zero.
void LimitiDisegno(const GraficoTrend& g, double& x0, double& x1, double& y0, double& y1) {
    y0 = g.TrackYDisplayMin;
    y1 = g.TrackYDisplayMax;
    double py0 = g.TrackYMin, py1 = g.TrackYMax;
    if (!(std::isfinite(py0) && std::isfinite(py1) && py0 < py1)) {
        py0 = 0;
        py1 = 100;
    }
    Sani(y0, y1, py0, py1, 1.0);
    x0 = g.XDisplayMin;
    x1 = g.XDisplayMax;
    double px0 = g.XMin, px1 = g.XMax;
    if (!(std::isfinite(px0) && std::isfinite(px1) && px0 < px1)) {
        px1 = Finito(g.UltimoX(), 1.0);
        px0 = px1 - 1.0;
    }
    Sani(x0, x1, px0, px1, DIECI_SECONDI);
}

void DisegnaGrafico(QPainter& p, const GraficoTrend& g, const QRectF& area, const AspettoGrafico* aspetto,
                    bool conCursore) {
    // A non-finite area, or one under a pixel either way, draws nothing.
    if (!(std::isfinite(area.left()) && std::isfinite(area.top()) && std::isfinite(area.width()) &&
          std::isfinite(area.height())) ||
        area.width() < 1 || area.height() < 1)
        return;
    // An empty appearance, so every override falls back to the chart's own value.
    const AspettoGrafico nessuno;
    const AspettoGrafico& a = aspetto ? *aspetto : nessuno;
    const double s = Scala(p.device());
    const QColor testo = Colore(a.TestoColor, 0);
    const QColor sfondo = Colore(a.TrackBackColor, g.TrackBackColor);

    // Intersecting keeps any clip the caller set; the matching restore is at the end, or at the
    // early return below.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(area, Qt::IntersectClip);

    // Surround: the outer band, the frame, the panel.
    p.fillRect(area, Colore(a.OuterColor, g.OuterColor));
    // Style 0 draws no frame. Any other style draws a frame 2 * s wide, as two rings each u wide.
    const int stile = a.FrameStyle ? *a.FrameStyle : static_cast<int>(g.FrameStyle);
    const double fascia = 3 * s, cornice = stile == 0 ? 0 : 2 * s;
    QRectF pannello = area.adjusted(fascia, fascia, -fascia, -fascia);
    // When the panel is no wider or higher than the frame's two sides, neither frame nor panel is
    // drawn, but pannello still bounds the x labels.
    if (pannello.width() > 2 * cornice && pannello.height() > 2 * cornice) {
        if (cornice > 0) {
            const QColor scuro(128, 128, 128), nero(64, 64, 64), chiaro(255, 255, 255), grigio(223, 223, 223);
            QColor alto1 = scuro, alto2 = nero, basso1 = chiaro, basso2 = grigio;  // sunken
            // Style 1 puts the light shades above and left and the dark ones below and right;
            // style 2 uses one grey on all sides.
            if (stile == 1) {
                alto1 = grigio;
                alto2 = chiaro;
                basso1 = nero;
                basso2 = scuro;
            } else if (stile == 2) {
                alto1 = alto2 = basso1 = basso2 = scuro;
            }
            const double u = cornice / 2;
            const QRectF r1 = pannello, r2 = pannello.adjusted(u, u, -u, -u);
            p.fillRect(QRectF(r1.left(), r1.top(), r1.width(), u), alto1);
            p.fillRect(QRectF(r1.left(), r1.top(), u, r1.height()), alto1);
            p.fillRect(QRectF(r1.left(), r1.bottom() - u, r1.width(), u), basso1);
            p.fillRect(QRectF(r1.right() - u, r1.top(), u, r1.height()), basso1);
            p.fillRect(QRectF(r2.left(), r2.top(), r2.width(), u), alto2);
            p.fillRect(QRectF(r2.left(), r2.top(), u, r2.height()), alto2);
            p.fillRect(QRectF(r2.left(), r2.bottom() - u, r2.width(), u), basso2);
            p.fillRect(QRectF(r2.right() - u, r2.top(), u, r2.height()), basso2);
        }
        pannello.adjust(cornice, cornice, -cornice, -cornice);
        p.fillRect(pannello, Colore(a.PanelColor, g.PanelColor));
    }

    // The plot comes from the whole area, not the panel inside the frame. Below a pixel nothing
    // more is drawn, so the state must be restored here.
    const QRectF piano = AreaTracciato(g, area, &a);
    if (!(piano.width() >= 1 && piano.height() >= 1)) {
        p.restore();
        return;
    }
    p.fillRect(piano, sfondo);

    double x0, x1, y0, y1;
    LimitiDisegno(g, x0, x1, y0, y1);
    // The clamp keeps far-off values within a bounded span of a thousand plot widths, so
    // coordinates stay finite.
    auto pxDi = [&](double x) {
        const double t = std::clamp((x - x0) / (x1 - x0), -1000.0, 1001.0);
        return piano.left() + t * piano.width();
    };
    auto pyDi = [&](double y) {
        const double t = std::clamp((y - y0) / (y1 - y0), -1000.0, 1001.0);
        return piano.bottom() - t * piano.height();
    };

    QFont carattere = p.font();
    carattere.setPointSizeF(8);
    carattere.setBold(false);
    p.setFont(carattere);
    const QFontMetricsF metriche(carattere, p.device());
    const double altezzaTesto = metriche.height();

    const int tY = Tacche(g.TrackYMajorTicNum, piano.height(), std::max(3 * s, 1.0));
    const int tX = Tacche(g.XMajorTicNum, piano.width(), std::max(3 * s, 1.0));
    // Tick 0 is at the bottom (left); tick count - 1 is at the top (right).
    auto yTacca = [&](int k) { return piano.bottom() - piano.height() * k / (tY - 1); };
    auto xTacca = [&](int k) { return piano.left() + piano.width() * k / (tX - 1); };

    // The grid at the inner ticks.
    const int griglia = g.GridMode;
    // GridMode 1 draws horizontal lines, 2 vertical ones and 3 both. Only the inner ticks get
    // lines, since the plot's frame covers the outer ones. GridStyle 0 is dashed.
    if (griglia >= 1 && griglia <= 3) {
        QPen penna(Colore(a.GridColor, g.GridColor), s);
        if (static_cast<int>(g.GridStyle) == 0) penna.setDashPattern({3, 3});
        p.setPen(penna);
        if (griglia == 1 || griglia == 3)
            for (int k = 1; k < tY - 1; ++k) p.drawLine(QPointF(piano.left(), yTacca(k)), QPointF(piano.right(), yTacca(k)));
        if (griglia == 2 || griglia == 3)
            for (int k = 1; k < tX - 1; ++k) p.drawLine(QPointF(xTacca(k), piano.top()), QPointF(xTacca(k), piano.bottom()));
    }

    // Frame of the plot, ticks and labels.
    const double tacca = 4 * s;
    p.setPen(QPen(testo, s));
    p.setBrush(Qt::NoBrush);
    p.drawRect(piano);
    for (int k = 0; k < tY; ++k) p.drawLine(QPointF(piano.left() - tacca, yTacca(k)), QPointF(piano.left(), yTacca(k)));
    for (int k = 0; k < tX; ++k) p.drawLine(QPointF(xTacca(k), piano.bottom()), QPointF(xTacca(k), piano.bottom() + tacca));

    const QString formatoY = g.TrackYLabelFormat;
    {
        // Every label whose distance from the last one drawn is enough; the top one always.
        const double passo = piano.height() / (tY - 1);
        // Draws one label in every salto, so no two overlap. Example: 11 ticks over 100 pixels
        // gives a step of 10, and a 13-pixel text gives salto 2: labels at 0, 2, ... 10.
        const int salto = std::max(1, static_cast<int>(std::ceil(altezzaTesto / std::max(passo, 1e-9))));
        for (int k = 0; k < tY; ++k) {
            if (k % salto != 0 && k != tY - 1) continue;
            // Leaves out the last label of the stride when it falls within a text's height of the
            // top one. With 10 ticks over 100 pixels the step is 11.1, so label 8 is skipped and 9
            // is drawn.
            if (k != tY - 1 && k + salto > tY - 1 && (tY - 1 - k) * passo < altezzaTesto) continue;
            // Values run linearly from y0 at the bottom tick to y1 at the top.
            const double v = y0 + (y1 - y0) * k / (tY - 1);
            const QString t = FormattaValoreGrafico(v, formatoY);
            // Right-aligned 11 pixels left of the plot, where the chart window's limit box opens over it.
            const QRectF r(area.left(), yTacca(k) - altezzaTesto / 2, piano.left() - tacca - 7 * s - area.left(), altezzaTesto);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, t);
        }
    }
    {
        const QString formatoX = g.XLabelFormat;
        // All the x labels are formatted first, so the stride can use the widest one plus a 6 * s
        // gap.
        std::vector<QString> testi(static_cast<size_t>(tX));
        double largo = 0;
        for (int k = 0; k < tX; ++k) {
            testi[static_cast<size_t>(k)] = FormattaDataGrafico(x0 + (x1 - x0) * k / (tX - 1), formatoX);
            largo = std::max(largo, metriche.horizontalAdvance(testi[static_cast<size_t>(k)]));
        }
        const double passo = piano.width() / (tX - 1);
        const double spazio = largo + 6 * s;
        const int salto = std::max(1, static_cast<int>(std::ceil(spazio / std::max(passo, 1e-9))));
        const double alto = piano.bottom() + tacca + 4 * s;
        for (int k = 0; k < tX; ++k) {
            if (k % salto != 0 && k != tX - 1) continue;
            if (k != tX - 1 && k + salto > tX - 1 && (tX - 1 - k) * passo < spazio) continue;
            const QString& t = testi[static_cast<size_t>(k)];
            const double w = metriche.horizontalAdvance(t);
            // Each label is centred on its tick, then kept inside the panel; the left limit is
            // applied last, so it wins for a label wider than the panel.
            double sinistra = xTacca(k) - w / 2;
            sinistra = std::min(sinistra, pannello.right() - w - s);
            sinistra = std::max(sinistra, pannello.left() + s);
            p.drawText(QRectF(sinistra, alto, w + 2, altezzaTesto), Qt::AlignLeft | Qt::AlignTop, t);
        }
    }

    // The tracks, clipped to the plot.
    p.save();
    p.setClipRect(piano, Qt::IntersectClip);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // One column per device pixel across the plot, e.g. 340 pixels at ratio 2 gives 680. The tiny
    // subtraction stops a width a hair over a whole number from adding a column.
    const int colonne = std::clamp(static_cast<int>(std::ceil(piano.width() * dpr - 1e-6)), 1, COLONNE_MASSIME);
    const double larghezzaColonna = piano.width() / colonne;
    // The visible variables in drawing order: the emphasised ones last, over the others.
    std::vector<int> ordine;
    qint64 punti = 0;
    // The first pass takes the variables not emphasised and the second the emphasised ones, so
    // those are drawn on top. Their total point count decides the threading below.
    for (int passata = 0; passata < 2; ++passata)
        for (int v = 0; v < g.VarNum(); ++v) {
            const auto st = g.Stile(v);
            if (!st.visibile || (st.evidenza == 1) != (passata == 1)) continue;
            ordine.push_back(v);
            punti += g.Punti(v);
        }
    // Their columns. Reading the summary is the larger part of a redraw of
    // many points and reads the chart only: with many points the variables
    // are read on several threads at once, this one waiting for them.
    // (Kept from one redraw to the next: the memory is reused.)
    // The helper threads write through this reference, never through the
    // thread-local name, which would name their own.
    thread_local std::vector<std::vector<GraficoTrend::TrattoColonne>> memoriaColonne;
    // The vector only grows, so slots past the current variables keep their old memory unused.
    auto& colonneDi = memoriaColonne;
    if (colonneDi.size() < ordine.size()) colonneDi.resize(ordine.size());
    // Uses no more threads than variables, at most 8, and at least 1 when the core count is
    // reported as 0. With 5 variables on 4 cores, thread f takes k = f, f + 4 and so on, this
    // thread taking 0 and 4. Each slot k is written by one thread only.
    const int fili = static_cast<int>(std::min<size_t>(ordine.size(), std::min(8u, std::max(1u, std::thread::hardware_concurrency()))));
    if (fili > 1 && punti >= PUNTI_PER_PIU_FILI) {
        std::vector<std::future<void>> lavori;
        for (int f = 1; f < fili; ++f)
            lavori.push_back(std::async(std::launch::async, [&, f] {
                for (size_t k = f; k < ordine.size(); k += fili) g.ColonnePerTratto(ordine[k], x0, x1, colonne, colonneDi[k]);
            }));
        for (size_t k = 0; k < ordine.size(); k += fili) g.ColonnePerTratto(ordine[k], x0, x1, colonne, colonneDi[k]);
        // Waits for every helper before the summaries are drawn; get also passes on any exception
        // a helper threw.
        for (auto& l : lavori) l.get();
    } else {
        for (size_t k = 0; k < ordine.size(); ++k) g.ColonnePerTratto(ordine[k], x0, x1, colonne, colonneDi[k]);
    }
    QPolygonF linea;
    // At most four points per column (first, two extremes, last), plus the points before and after
    // the window.
    linea.reserve(4 * colonne + 4);
    // Flushes the current run: a polyline for two or more points, a dot for one.
    auto traccia = [&]() {
        if (linea.size() >= 2)
            p.drawPolyline(linea);
        else if (linea.size() == 1)
            p.drawPoint(linea[0]);
        linea.clear();
    };
    // Consecutive equal points are dropped, which keeps flat stretches short.
    auto aggiungi = [&](double x, double y) {
        const QPointF q(x, y);
        if (linea.isEmpty() || linea.back() != q) linea.push_back(q);
    };
    for (size_t k = 0; k < ordine.size(); ++k) {
        {
            const int v = ordine[k];
            const auto st = g.Stile(v);
            const int larghezza = std::clamp(st.evidenza == 1 ? st.larghezzaEvidenza : st.larghezza, 1, LARGHEZZA_MASSIMA);
            const quint32 proprio = st.colore;
            // Only the first 12 variables can have their colour overridden by the appearance.
            const QColor colore = v < 12 ? Colore(a.VarLineColor[static_cast<size_t>(v)], proprio) : ColoreModello(proprio);
            QPen penna(colore, larghezza * s);
            // A cosmetic pen stays one pixel wide whatever the painter's transform.
            if (larghezza == 1 && s == 1) penna.setCosmetic(true);
            p.setPen(penna);
            for (const auto& t : colonneDi[k]) {
                linea.clear();
                bool aperta = false;  // the line goes on from the last point added
                // The point before the window joins the first column unless that column begins
                // after a break. With no columns, it joins only when there is a valid point after
                // the window too.
                if (t.haPrima && std::isfinite(t.yPrima)) {
                    const bool unisce = t.colonne.empty() ? (t.haDopo && std::isfinite(t.yDopo))
                                                          : !t.colonne.front().interruzioneInizio;
                    if (unisce) {
                        aggiungi(pxDi(t.xPrima), pyDi(t.yPrima));
                        aperta = true;
                    }
                }
                for (const auto& c : t.colonne) {
                    // A NaN minimum marks a column with only gaps, so the line ends there.
                    if (std::isnan(c.minimo)) {
                        // Only gaps.
                        traccia();
                        aperta = false;
                        continue;
                    }
                    if (!aperta || c.interruzioneInizio) traccia();
                    // Each column is drawn at its centre.
                    const double x = piano.left() + (c.indice + 0.5) * larghezzaColonna;
                    aggiungi(x, pyDi(c.primo));
                    // Example: first 5, minimum 1, maximum 9, last 8 gives 5, 1, 9, 8, since both
                    // extremes are 4 away and the minimum wins a tie.
                    if (c.massimo > c.minimo) {
                        // From the first to the nearer extreme, over to the other, back to the last.
                        const bool primaIlMinimo = std::fabs(c.primo - c.minimo) <= std::fabs(c.primo - c.massimo);
                        aggiungi(x, pyDi(primaIlMinimo ? c.minimo : c.massimo));
                        aggiungi(x, pyDi(primaIlMinimo ? c.massimo : c.minimo));
                    }
                    aggiungi(x, pyDi(c.ultimo));
                    aperta = !c.interruzioneFine;
                }
                if (aperta && t.haDopo && std::isfinite(t.yDopo)) aggiungi(pxDi(t.xDopo), pyDi(t.yDopo));
                traccia();
            }
        }
    }
    p.restore();

    // The cursor.
    const double cx = g.CursorX();
    if (conCursore && std::isfinite(cx) && cx >= x0 && cx <= x1) {
        const quint32 fondo = (a.TrackBackColor ? *a.TrackBackColor : static_cast<quint32>(g.TrackBackColor));
        // The cursor is floored to a whole pixel and kept inside the plot's last column.
        const double x = std::min(std::floor(pxDi(cx)), std::ceil(piano.right()) - 1);
        // Where the engine supports raster operations the cursor colour is XORed onto the pixels.
        // Elsewhere it is filled with the cursor colour XOR the background, in 24 bits, which is
        // how the cursor looks over a bare plot.
        const bool xor_ = p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
        p.save();
        p.setClipRect(piano, Qt::IntersectClip);
        if (xor_) {
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(QRectF(x, piano.top(), std::max(1.0, s), piano.height()), ColoreModello(g.CursorColor));
        } else {
            p.fillRect(QRectF(x, piano.top(), std::max(1.0, s), piano.height()),
                       ColoreModello((static_cast<quint32>(g.CursorColor) ^ fondo) & 0xFFFFFF));
        }
        p.restore();
    }
    p.restore();
}

// The print colours and frame style form the base. The caller's colours and style replace them
// only when set, while its line colours and area fractions are copied whole. The position and size
// are multiplied by dots per inch, so they are in inches. No cursor is drawn.
void PrintChart(QPainter& p, const GraficoTrend& g, double left, double top, double width, double height,
                const AspettoGrafico* aspetto) {
    if (!p.device()) return;
    AspettoGrafico a;
    a.OuterColor = static_cast<quint32>(g.PrintOuterColor);
    a.PanelColor = static_cast<quint32>(g.PrintPanelColor);
    a.FrameStyle = static_cast<int>(g.PrintStyle);
    if (aspetto) {
        const AspettoGrafico& b = *aspetto;
        if (b.TrackBackColor) a.TrackBackColor = b.TrackBackColor;
        if (b.GridColor) a.GridColor = b.GridColor;
        if (b.OuterColor) a.OuterColor = b.OuterColor;
        if (b.PanelColor) a.PanelColor = b.PanelColor;
        if (b.TestoColor) a.TestoColor = b.TestoColor;
        if (b.FrameStyle) a.FrameStyle = b.FrameStyle;
        a.VarLineColor = b.VarLineColor;
        a.AreaLeft = b.AreaLeft;
        a.AreaTop = b.AreaTop;
        a.AreaRight = b.AreaRight;
        a.AreaBottom = b.AreaBottom;
    }
    const double dpiX = p.device()->logicalDpiX(), dpiY = p.device()->logicalDpiY();
    DisegnaGrafico(p, g, QRectF(left * dpiX, top * dpiY, width * dpiX, height * dpiY), &a, false);
}

// --- the widget ---------------------------------------------------------------

struct VistaGraficoTrend::Stato {
    // All ones until the constructor's Aggiorna records the real count.
    quint64 mostrate = ~quint64(0);  // the chart's count of changes when last shown
    QPointer<ModelloFinestra> finestra;
    // A child of the view, so it dies with it. The pointer tells the destructor whether the chart
    // still uses this model.
    ModelloFinestra* propria = nullptr;  // made for a chart outside any window
    QMetaObject::Connection ridisegno, distruzione;
    bool trascina = false;  // the left button places the cursor
};

namespace {
// Marks a window model made by a view, so another view can tell such a model from a real window's.
const char* const FINESTRA_DEL_GRAFICO = "finestraDelGrafico";

// Bit 1 is left, 2 right and 4 middle; another button alone gives 0.
int Pulsanti(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
// Bit 1 is Shift, 2 Control and 4 Alt.
int Maiuscole(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}  // namespace

// Mouse tracking sends moves without a button to MouseMove. The paint is opaque because
// DisegnaGrafico fills the whole area with the outer band.
VistaGraficoTrend::VistaGraficoTrend(GraficoTrend& grafico, QWidget* genitore)
    : QWidget(genitore), grafico_(grafico), stato_(new Stato) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Aggancia();
    Aggiorna();
}

// The connections are cut first, because their handlers read stato_, which is deleted last. The
// chart's window is cleared only while it is still this view's own model, which dies with the
// view.
VistaGraficoTrend::~VistaGraficoTrend() {
    QObject::disconnect(stato_->ridisegno);
    QObject::disconnect(stato_->distruzione);
    if (stato_->propria && grafico_.Finestra() == stato_->propria) grafico_.ImpostaFinestra(nullptr);
    delete stato_;
}

// Uses the chart's window model, or makes and marks one. If the model belongs to another view,
// that view's destructor clears the chart's window before its model goes, so the destroyed
// handler's Aggancia finds none and makes this view's own.
void VistaGraficoTrend::Aggancia() {
    ModelloFinestra* f = grafico_.Finestra();
    if (!f) {
        stato_->propria = new ModelloFinestra(this);
        stato_->propria->setProperty(FINESTRA_DEL_GRAFICO, true);
        grafico_.ImpostaFinestra(stato_->propria);
        f = stato_->propria;
    }
    stato_->finestra = f;
    stato_->ridisegno = connect(f, &ModelloFinestra::Ridisegnata, this, [this] {
        if (grafico_.Modifiche() != stato_->mostrate) Aggiorna();
    });
    if (f != stato_->propria && f->property(FINESTRA_DEL_GRAFICO).toBool()) {
        // Another view's window: when it goes, this view makes its own.
        stato_->distruzione = connect(f, &QObject::destroyed, this, [this] {
            QObject::disconnect(stato_->ridisegno);
            QObject::disconnect(stato_->distruzione);
            Aggancia();
        });
    }
}

void VistaGraficoTrend::Aggiorna() {
    stato_->mostrate = grafico_.Modifiche();
    // Negative sizes become 0. A child widget takes its place, size and visibility from the chart;
    // a top-level one is only resized, and only when its size differs.
    const int w = std::max(0, static_cast<int>(grafico_.Width)), h = std::max(0, static_cast<int>(grafico_.Height));
    if (parentWidget()) {
        setGeometry(grafico_.Left, grafico_.Top, w, h);
        setVisible(grafico_.Visible);
    } else if (size() != QSize(w, h)) {
        resize(w, h);
    }
    setEnabled(grafico_.Enabled);
    // Disabling the view ends any drag of the cursor.
    if (!grafico_.Enabled) stato_->trascina = false;
    update();
}

void VistaGraficoTrend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DisegnaGrafico(p, grafico_, QRectF(rect()), nullptr, true);
}

// Example: a plot 340 wide starting at 32 and a click at 202 gives t = 0.5, the middle of the
// displayed x range. Clicks beyond the plot's edges stick to its ends.
void VistaGraficoTrend::CursoreA(double px) {
    const QRectF piano = AreaTracciato(grafico_, QRectF(rect()));
    if (!(piano.width() > 0)) return;
    double x0, x1, y0, y1;
    LimitiDisegno(grafico_, x0, x1, y0, y1);
    const double t = std::clamp((px - piano.left()) / piano.width(), 0.0, 1.0);
    grafico_.PosizionaCursore(x0 + (x1 - x0) * t);
}

void VistaGraficoTrend::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        const QRectF piano = AreaTracciato(grafico_, QRectF(rect()));
        // Only a press inside the plot starts a drag.
        if (piano.contains(e->position())) {
            stato_->trascina = true;
            CursoreA(e->position().x());
        }
    }
}

// A double-click places the cursor as its second press would.
void VistaGraficoTrend::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void VistaGraficoTrend::mouseMoveEvent(QMouseEvent* e) {
    // The drag follows only while the left button is still held. MouseMove gets every move, with
    // the buttons held.
    if (stato_->trascina && (e->buttons() & Qt::LeftButton)) CursoreA(e->position().x());
    if (grafico_.MouseMove)
        grafico_.MouseMove(Pulsanti(e->buttons()), Maiuscole(e->modifiers()), e->position().x(), e->position().y());
}

void VistaGraficoTrend::mouseReleaseEvent(QMouseEvent* e) {
    const int pulsante = Pulsanti(e->button());
    if (e->button() == Qt::LeftButton) stato_->trascina = false;
    const QPointF q = e->position();
    if (pulsante && grafico_.MouseUp) grafico_.MouseUp(pulsante, Maiuscole(e->modifiers()), q.x(), q.y());
    // MouseUp runs for the left, right or middle button; Click runs only for a left release inside
    // the widget.
    if (e->button() == Qt::LeftButton && rect().contains(q.toPoint()) && grafico_.Click) grafico_.Click();
}
