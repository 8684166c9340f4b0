#include "platform/finestre/grafico_trend_qt.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "platform/finestre/colori.h"

// A first drawing: background, plot and one line per variable through the
// column extremes.
void DisegnaGrafico(QPainter& p, const GraficoTrend& g, const QRectF& area, const AspettoGrafico* aspetto,
                    bool conCursore) {
    auto colore = [&](const std::optional<quint32>& sostituto, quint32 proprio) {
        return ColoreModello(sostituto ? *sostituto : proprio);
    };
    p.save();
    p.fillRect(area, colore(aspetto ? aspetto->PanelColor : std::nullopt, g.PanelColor));
    const QRectF piano(area.left() + area.width() * g.AreaLeft, area.top() + area.height() * g.AreaTop,
                       area.width() * (g.AreaRight - g.AreaLeft), area.height() * (g.AreaBottom - g.AreaTop));
    p.fillRect(piano, colore(aspetto ? aspetto->TrackBackColor : std::nullopt, g.TrackBackColor));
    const int colonne = std::max(1, static_cast<int>(piano.width()));
    const double ymin = g.TrackYDisplayMin, ymax = g.TrackYDisplayMax;
    for (int v = 0; v < g.VarNum(); ++v) {
        const auto c = g.Colonne(v, g.XDisplayMin, g.XDisplayMax, colonne);
        auto& gg = const_cast<GraficoTrend&>(g);
        const int indice = gg.VarIndex;
        gg.VarIndex = v;
        const bool visibile = g.VarVisible();
        const quint32 proprio = g.VarLineColor();
        gg.VarIndex = indice;
        if (!visibile) continue;
        p.setPen(QPen(colore(aspetto ? aspetto->VarLineColor[static_cast<size_t>(std::min(v, 11))] : std::nullopt,
                             proprio)));
        for (int i = 0; i < colonne; ++i) {
            const auto& k = c[static_cast<size_t>(i)];
            if (std::isnan(k.minimo) || !(ymax > ymin)) continue;
            auto y = [&](double val) { return piano.bottom() - (val - ymin) / (ymax - ymin) * piano.height(); };
            p.drawLine(QPointF(piano.left() + i, y(k.minimo)), QPointF(piano.left() + i, y(k.massimo)));
        }
    }
    (void)conCursore;
    p.restore();
}

void PrintChart(QPainter& p, const GraficoTrend& g, double left, double top, double width, double height,
                const AspettoGrafico* aspetto) {
    const double dpiX = p.device()->logicalDpiX(), dpiY = p.device()->logicalDpiY();
    DisegnaGrafico(p, g, QRectF(left * dpiX, top * dpiY, width * dpiX, height * dpiY), aspetto, false);
}

struct VistaGraficoTrend::Stato {};

VistaGraficoTrend::VistaGraficoTrend(GraficoTrend& grafico, QWidget* genitore) : QWidget(genitore), grafico_(grafico) {}
VistaGraficoTrend::~VistaGraficoTrend() = default;

void VistaGraficoTrend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DisegnaGrafico(p, grafico_, rect());
}
void VistaGraficoTrend::mousePressEvent(QMouseEvent*) {}
void VistaGraficoTrend::mouseMoveEvent(QMouseEvent*) {}
void VistaGraficoTrend::mouseReleaseEvent(QMouseEvent*) {}
