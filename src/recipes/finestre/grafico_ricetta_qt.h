#pragma once
// The paint routine of the recipe graph: one drawing for the picture on the
// editor's segment tab, a QImage and a printer.
//
// The graph's user scale is mapped onto the rectangle (ScaleLeft at its left
// edge, ScaleLeft + ScaleWidth at its right, ScaleTop at its top, ScaleTop +
// ScaleHeight at its bottom); each visible element is drawn in stacking
// order with its colour and width (screen pixels; on a device of 150 dpi or
// more, a printer, grown with its dots per inch), solid or dotted, clipped to
// the rectangle. Elements with both ends at the hidden height are left out;
// a scale of zero or no finite size, or an empty rectangle, draws nothing.
#include <QRectF>
#include <QWidget>

#include <optional>

#include "recipes/grafico_ricetta.h"

class QPainter;

// A look of the caller's own for one drawing (the recipe printout): the graph
// itself never changes. Unset members keep the graph's values.
struct AspettoGraficoRicetta {
    bool SoloProfilo = false;                  // the set-point profile alone
    std::optional<quint32> ColoreProfilo;      // 0x00BBGGRR
    std::optional<int> LarghezzaProfilo;       // screen pixels
    std::optional<int> ElementiProfilo;        // profile elements 0..n-1 only
    std::optional<quint32> Sfondo;             // filled before the lines
};

// Draws the graph into `area` (device pixels of the painter).
void DipingiGraficoRicetta(QPainter& pittore, const GraficoRicetta& grafico, const QRectF& area,
                           const AspettoGraficoRicetta* aspetto = nullptr);

// The picture pctPrgGraf: its background and border, the graph inside.
class PitturaGraficoRicetta : public QWidget {
public:
    PitturaGraficoRicetta(QWidget* genitore, const GraficoRicetta& grafico);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const GraficoRicetta& grafico_;
};
