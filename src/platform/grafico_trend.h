#pragma once
// The chart control of the station: up to VarNum variables drawn against time
// on one plot. The real-time chart (Trend::grfGrafico) and the history chart
// (Storico::grfGrafico) are two instances. This is its state and its point
// store; the drawing (screen, picture, printer) is in
// platform/finestre/grafico_trend_qt.h and reads only what is here.
//
// X values are dates as day numbers (the fraction is the time of day), as the
// track files hold them. Colours are 0x00BBGGRR.
//
// Var* members address the variable selected by VarIndex (0-based).
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/controlli.h"

class GraficoTrend : public Controllo {
public:
    GraficoTrend();
    ~GraficoTrend();

    // --- variables -------------------------------------------------------
    // How many variables; setting it keeps the points of the variables that stay.
    int VarNum() const;
    void setVarNum(int n);
    int VarIndex = 0;  // the variable every Var* and Stat* member addresses

    quint32 VarLineColor() const;
    void setVarLineColor(quint32 colore);
    int VarLineWidth() const;
    void setVarLineWidth(int larghezza);
    bool VarVisible() const;
    void setVarVisible(bool visibile);
    int VarHighlight() const;  // 1 drawn emphasised, 0 normal
    void setVarHighlight(int evidenza);
    int VarHighlightWidth() const;  // width while emphasised
    void setVarHighlightWidth(int larghezza);
    // The last Y added to the variable (NaN when none).
    double VarLastValue() const;
    // Statistics over the points kept of the variable (NaN when none).
    double StatMax() const;
    double StatMean() const;
    double StatMin() const;
    // The extremes of the current variable's points (the history's data
    // minimum and maximum; NaN when none).
    double DataMin() const { return StatMin(); }
    double DataMax() const { return StatMax(); }

    // --- Y axis, one scale for all -----------------------------------------
    Proprieta<double> TrackYMin{this, -199.9};
    Proprieta<double> TrackYMax{this, 999.9};
    Proprieta<double> TrackYDisplayMin{this, -199.9};
    Proprieta<double> TrackYDisplayMax{this, 999.9};
    Proprieta<int> TrackYMajorTicNum{this, 7};  // ticks with both ends
    // "0", "0.0", "0.00" or "0.000"; any other text draws as "0.0".
    Proprieta<QString> TrackYLabelFormat{this, QStringLiteral("0.0")};

    // --- X axis, dates --------------------------------------------------
    Proprieta<double> XMin{this, 0.0};
    Proprieta<double> XMax{this, 1.0};
    Proprieta<double> XSpan{this, 1.0};  // width of the range, days
    Proprieta<double> XDisplayMin{this, 0.0};
    Proprieta<double> XDisplayMax{this, 1.0};
    Proprieta<int> XMajorTicNum{this, 5};
    Proprieta<QString> XLabelFormat{this, QStringLiteral("dd-mm-yy hh:mm:ss")};

    // --- look -----------------------------------------------------------
    Proprieta<quint32> TrackBackColor{this, 0};
    Proprieta<quint32> GridColor{this, 32768};
    Proprieta<int> GridStyle{this, 0};  // 0 dashed, 1 solid
    Proprieta<int> GridMode{this, 3};   // 0 none, 1 horizontal, 2 vertical, 3 both
    // Drawn combined with TrackBackColor by exclusive or.
    Proprieta<quint32> CursorColor{this, 65280};
    Proprieta<quint32> OuterColor{this, 0x808080};
    Proprieta<quint32> PanelColor{this, 0xC0C0C0};
    Proprieta<int> FrameStyle{this, 3};  // 3 on screen, 0 for printing
    // Plot edges as fractions of the control's width or height.
    Proprieta<double> AreaLeft{this, 0.08};
    Proprieta<double> AreaTop{this, 0.05};
    Proprieta<double> AreaRight{this, 0.93};
    Proprieta<double> AreaBottom{this, 0.92};
    // The surround colours and style of a printout (the history report).
    Proprieta<quint32> PrintOuterColor{this, 0xFFFFFF};
    Proprieta<quint32> PrintPanelColor{this, 0xFFFFFF};
    Proprieta<int> PrintStyle{this, 0};

    // The view is frozen while paused; points are still stored.
    Proprieta<bool> Paused{this, false};
    // Off while a loader adds many points: AddPoint asks for no redraw.
    bool AutoRedraw = true;
    // Points kept per variable; the oldest go first.
    int BufferSize() const;
    void setBufferSize(int n);

    // Place and size in the window's pixels.
    Proprieta<int> Left{this, 0};
    Proprieta<int> Top{this, 0};
    Proprieta<int> Width{this, 400};
    Proprieta<int> Height{this, 300};
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};

    // --- cursor -------------------------------------------------------------
    // The X under the cursor (NaN while no cursor is placed).
    double CursorX() const;
    // Places the cursor (the view calls it for the mouse) and raises CursorMove.
    void PosizionaCursore(double x);
    // The Y of a variable at CursorX: the point kept nearest at or before it
    // (NaN when none).
    double CursorValue(int variabile) const;

    // --- data -------------------------------------------------------------
    // Appends one point. While the X range is not moved by the caller, the
    // chart keeps the newest points in view.
    void AddPoint(int variabile, double x, double y);
    // Deletes every point.
    void Clear();
    // Redraws with the present settings and data.
    void Refresh();
    // The X range shown.
    void SetXRange(double inizio, double fine);

    // --- events -----------------------------------------------------------
    std::function<void()> CursorMove;
    std::function<void()> Click;
    // Button 1 left, 2 right; x, y in control pixels.
    std::function<void(int pulsante, int maiuscole, double x, double y)> MouseMove;
    std::function<void(int pulsante, int maiuscole, double x, double y)> MouseUp;

    // --- what the drawing reads ---------------------------------------------
    // The extremes of one variable's points over pixel columns: for each of
    // `colonne` equal columns of [x0, x1), the minimum and maximum Y of the
    // points in it (NaN, NaN for an empty column). The cost does not grow with
    // the number of points.
    struct Colonna {
        double minimo = std::numeric_limits<double>::quiet_NaN();
        double massimo = std::numeric_limits<double>::quiet_NaN();
        double primo = std::numeric_limits<double>::quiet_NaN();   // Y of the first point in it
        double ultimo = std::numeric_limits<double>::quiet_NaN();  // Y of the last point in it
    };
    std::vector<Colonna> Colonne(int variabile, double x0, double x1, int colonne) const;
    // Number of points kept of a variable.
    qsizetype Punti(int variabile) const;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};
