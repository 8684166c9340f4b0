/*
 * Draws a recipe graph's line elements with QPainter into a given rectangle, for the editor's
 * picture and for any painter a caller supplies. DipingiGraficoRicetta gathers the visible
 * elements of the graph's matrices and sorts them by Ordine. It then maps each end from the
 * graph's user scale to device pixels, clips the segment in doubles with Ritaglia, and draws it
 * with a pen that FattoreDispositivo widens on high-resolution devices. An optional
 * AspettoGraficoRicetta changes the look of matrix 0, the profile, for one call only.
 * PitturaGraficoRicetta paints its background and border and calls the same routine inside the
 * border.
 */
#include "recipes/finestre/grafico_ricetta_qt.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/finestre/colori.h"

namespace {

// Lengths in control pixels grow on a device of 150 dpi or more (a printer).
double FattoreDispositivo(const QPainter& p) {
    // A painter with no device counts as 96 dpi. Example: 600 dpi gives 600 / 96 = 6.25; 120 dpi
    // gives 1.0, being under 150.
    const QPaintDevice* d = p.device();
    const double dpi = d ? d->logicalDpiY() : 96;
    return dpi >= 150 ? dpi / 96.0 : 1.0;
}

// Cuts the segment a-b to the rectangle r (Liang-Barsky); false when nothing
// of it lies inside. Works on doubles, so ends far outside never reach the painter.
bool Ritaglia(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    // p is each edge's direction term and q the distance from a to that edge (left, right, top,
    // bottom); t0 and t1 bound the inside part of a-b as fractions of its length.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: wholly outside when a is beyond it, otherwise this edge sets no
        // limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters across this edge and raises the start; a positive p leaves and
        // lowers the end; once start passes end nothing remains.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
    // Huge but finite inputs can still give infinite ends, and those are refused.
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// One element to draw, and whether it came from matrix 0, whose look the caller may override.
struct DaDisegnare {
    const ElementoGrafico* e;
    bool profilo;
};

}  // namespace

void DipingiGraficoRicetta(QPainter& pittore, const GraficoRicetta& g, const QRectF& area,
                           const AspettoGraficoRicetta* aspetto) {
    // A NaN or non-positive size fails this test before the painter is touched.
    if (!(area.width() > 0 && area.height() > 0)) return;
    // Every later return restores the painter, so the clip and pen never reach the caller.
    pittore.save();
    pittore.setClipRect(area, Qt::IntersectClip);
    if (aspetto && aspetto->Sfondo) pittore.fillRect(area, ColoreModello(*aspetto->Sfondo));
    const double sx = g.ScaleWidth, sy = g.ScaleHeight;
    // The scale divides every coordinate below; a zero or non-finite scale stops here, after the
    // background fill.
    if (!(std::isfinite(sx) && std::isfinite(sy) && std::isfinite(g.ScaleLeft) && std::isfinite(g.ScaleTop)) ||
        sx == 0 || sy == 0) {
        pittore.restore();
        return;
    }
    const double fattore = FattoreDispositivo(pittore);
    const bool soloProfilo = aspetto && aspetto->SoloProfilo;

    std::vector<DaDisegnare> elementi;
    for (int m = 0; m < (soloProfilo ? 1 : NUMERO_MATRICI_GRAFICO); ++m) {
        const MatriceGrafico& a = g.Matrice(m);
        int quanti = a.Count();
        // Example: ElementiProfilo 60 over 50 elements draws 50; -3 draws none.
        if (m == 0 && aspetto && aspetto->ElementiProfilo) quanti = std::clamp(*aspetto->ElementiProfilo, 0, quanti);
        for (int i = 0; i < quanti; ++i) {
            const ElementoGrafico& e = a(i);
            if (!e.Visible || (e.Y1 == QUOTA_NASCOSTA && e.Y2 == QUOTA_NASCOSTA)) continue;
            elementi.push_back({&e, m == 0});
        }
    }
    // Being stable, equal Ordine values keep matrix and index order.
    std::stable_sort(elementi.begin(), elementi.end(),
                     [](const DaDisegnare& a, const DaDisegnare& b) { return a.e->Ordine < b.e->Ordine; });

    for (const DaDisegnare& d : elementi) {
        const ElementoGrafico& e = *d.e;
        quint32 colore = e.BorderColor;
        int larghezza = e.BorderWidth;
        if (d.profilo && aspetto && aspetto->ColoreProfilo) colore = *aspetto->ColoreProfilo;
        if (d.profilo && aspetto && aspetto->LarghezzaProfilo) larghezza = *aspetto->LarghezzaProfilo;
        // Example: width 3 on a 600 dpi printer gives 3 × 6.25 = 18.75 device pixels.
        const double spessore = std::clamp(larghezza, 1, 64) * fattore;
        // Example: ScaleLeft 0, ScaleWidth 100, area from x 10 with width 200: X1 = 25 maps to 10
        // + 25 / 100 × 200 = 60. A negative ScaleHeight puts ScaleTop at the bottom.
        double x1 = area.left() + (static_cast<double>(e.X1) - g.ScaleLeft) / sx * area.width();
        double y1 = area.top() + (static_cast<double>(e.Y1) - g.ScaleTop) / sy * area.height();
        double x2 = area.left() + (static_cast<double>(e.X2) - g.ScaleLeft) / sx * area.width();
        double y2 = area.top() + (static_cast<double>(e.Y2) - g.ScaleTop) / sy * area.height();
        if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) continue;
        // Cut a little outside the rectangle, so that a line along an edge
        // keeps its width up to the clip.
        if (!Ritaglia(x1, y1, x2, y2, area.adjusted(-spessore, -spessore, spessore, spessore))) continue;
        QPen penna(ColoreModello(colore), spessore,
                   e.BorderStyle == StileLinea::Punteggiata ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
        pittore.setPen(penna);
        if (x1 == x2 && y1 == y2) {
            // A line of zero length shows as its width's dot, as a control's line does.
            pittore.drawPoint(QPointF(x1, y1));
            continue;
        }
        pittore.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    pittore.restore();
}

PitturaGraficoRicetta::PitturaGraficoRicetta(QWidget* genitore, const GraficoRicetta& grafico)
    : QWidget(genitore), grafico_(grafico) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PitturaGraficoRicetta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    // A single border round the drawing surface.
    p.setPen(palette().color(QPalette::Shadow));
    // Shrunk by one pixel right and bottom so the outline stays inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    DipingiGraficoRicetta(p, grafico_, QRectF(r.adjusted(1, 1, -1, -1)));
}
