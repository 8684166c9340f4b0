#pragma once
// The drawing of the chart control: one paint routine for the screen, a
// picture and a printer, and the widget that shows a GraficoTrend.
//
// The look (control pixels at 96 dots per inch; on a device of 150 dpi or more,
// a printer, every length grows with its dots per inch, and the fonts are in
// points throughout):
// - a band of OuterColor 3 pixels wide round the control; inside it a frame
//   2 pixels wide by FrameStyle (0 flat: none, 1 raised, 2 a single line, any
//   other sunken, 3 on screen); inside the frame PanelColor;
// - the plot by AreaLeft/Top/Right/Bottom (fractions outside 0..1, or left not
//   below right, take the design values 0.08, 0.05, 0.93, 0.92), filled with
//   TrackBackColor, framed by a line in the text colour (black);
// - TrackYMajorTicNum Y ticks (both ends; fewer than 2 draw 2, and no closer
//   than 3 pixels) labelled by TrackYLabelFormat left of the plot's left
//   edge; XMajorTicNum X ticks labelled by XLabelFormat centred under the plot
//   (labels that would touch are thinned, the end ones kept inside the
//   control); grid lines at the inner ticks by GridMode, GridStyle, GridColor;
// - each visible variable in its colour and width (VarHighlightWidth while
//   VarHighlight is 1, drawn over the others; widths below 1 draw 1, above 64
//   draw 64): per pixel column a vertical stroke over the extremes of the points
//   in it, joined to the neighbouring columns and to the points just outside
//   the view, from the chart's min/max summary, so that the cost does not
//   grow with the points and a single-sample spike still shows. Gaps break
//   the line; each stretch of X going forward is its own line;
// - the cursor, a vertical line at CursorX, drawn by exclusive or with
//   CursorColor, so that it shows as CursorColor XOR TrackBackColor (on a
//   device that cannot combine pixels, such as a printer: in that colour).
// Bad ranges draw as sound ones: Y or X limits not finite take TrackYMin and
// TrackYMax (or 0 to 100), XMin and XMax (or the last day); a minimum above
// the maximum is swapped; equal limits v draw v - 1 to v + 1 (Y) or v - 10 s
// to v + 10 s (X).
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
    // The plot's edges as fractions of the drawn area (AreaLeft ... AreaBottom).
    std::optional<double> AreaLeft, AreaTop, AreaRight, AreaBottom;
};

// Draws the chart into `area` (device pixels of the painter) of any paint
// device; the cursor is drawn only on screen (`conCursore`).
void DisegnaGrafico(QPainter& pittore, const GraficoTrend& grafico, const QRectF& area,
                    const AspettoGrafico* aspetto = nullptr, bool conCursore = true);

// The chart's PrintChart: draws it at left/top/width/height in inches of the
// painter's device (its dots per inch; the origin where the painter's is),
// without the cursor. The surround takes the chart's PrintOuterColor,
// PrintPanelColor and PrintStyle (as FrameStyle) unless `aspetto` sets them.
void PrintChart(QPainter& pittore, const GraficoTrend& grafico, double left, double top, double width,
                double height, const AspettoGrafico* aspetto = nullptr);

// The plot rectangle of the chart drawn into `area` (with the plot edges of
// `aspetto` where it sets them).
QRectF AreaTracciato(const GraficoTrend& grafico, const QRectF& area, const AspettoGrafico* aspetto = nullptr);
// The X range and the Y range that the drawing shows (the chart's display
// limits made sound, as above).
void LimitiDisegno(const GraficoTrend& grafico, double& x0, double& x1, double& y0, double& y1);

// The widget of a chart control: redraws at each change of the chart, follows
// its Left/Top/Width/Height/Visible/Enabled, places the cursor with the mouse
// and raises Click, MouseMove and MouseUp.
//
// Redraws: at the merged redraw of the chart's window
// (ModelloFinestra::Ridisegnata) after the chart's Modifiche() moved; a chart
// outside any window is given one of the widget's own, so that its changes
// too are redrawn once per turn of the event loop.
// Place: a widget with a parent takes Left, Top, Width, Height (pixels of the
// parent) and Visible; a top-level widget takes only the size. Enabled off
// lets no mouse event through.
// Mouse (cursor mode "placed with the mouse"): the left button pressed over
// the plot places the cursor there (PosizionaCursore, which raises
// CursorMove), and dragging moves it (held within the plot). Every move
// raises MouseMove (the buttons held: 1 left, 2 right, 4 middle; shift 1,
// control 2, alt 4; x, y in control pixels); a release raises MouseUp (the
// button released), then Click for the left button released over the control.
class VistaGraficoTrend : public QWidget {
public:
    explicit VistaGraficoTrend(GraficoTrend& grafico, QWidget* genitore = nullptr);
    ~VistaGraficoTrend() override;
    GraficoTrend& Grafico() const { return grafico_; }
    // Shows the chart as it is now (what the redraw runs).
    void Aggiorna();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void Aggancia();
    void CursoreA(double px);

    GraficoTrend& grafico_;
    struct Stato;
    Stato* stato_ = nullptr;
};
