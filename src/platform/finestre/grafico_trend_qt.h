#pragma once
// The drawing of the chart control: one paint routine for the screen, a
// picture and a printer, and the widget that shows a GraficoTrend.
#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>

#include "platform/grafico_trend.h"

class QPainter;

// Colours that replace the chart's own for one drawing (a printout on a white
// background), so the chart itself never changes. Unset members keep the
// chart's values.
struct AspettoGrafico {
    std::optional<quint32> TrackBackColor;
    std::optional<quint32> GridColor;
    std::optional<quint32> OuterColor;
    std::optional<quint32> PanelColor;
    std::optional<quint32> TestoColor;  // axis labels and frame
    std::optional<int> FrameStyle;
    std::array<std::optional<quint32>, 12> VarLineColor{};
};

// Draws the chart into `area` (device pixels of the painter) of any paint
// device; the cursor is drawn only on screen (`conCursore`).
void DisegnaGrafico(QPainter& pittore, const GraficoTrend& grafico, const QRectF& area,
                    const AspettoGrafico* aspetto = nullptr, bool conCursore = true);

// The chart's PrintChart: draws it at left/top/width/height in inches of the
// painter's device.
void PrintChart(QPainter& pittore, const GraficoTrend& grafico, double left, double top, double width,
                double height, const AspettoGrafico* aspetto = nullptr);

// The widget of a chart control: redraws at each change of the chart, follows
// its Left/Top/Width/Height/Visible, places the cursor with the mouse and
// raises Click, MouseMove and MouseUp.
class VistaGraficoTrend : public QWidget {
public:
    explicit VistaGraficoTrend(GraficoTrend& grafico, QWidget* genitore = nullptr);
    ~VistaGraficoTrend() override;
    GraficoTrend& Grafico() const { return grafico_; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    GraficoTrend& grafico_;
    struct Stato;
    Stato* stato_ = nullptr;
};
