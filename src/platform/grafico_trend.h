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
//
// The point store. Each variable keeps its newest BufferSize points in order
// of arrival, in a ring. Beside the points a summary of min/max blocks (64
// points, then 16 blocks of the level below, up to the buffer's size) is kept
// up to date as points are added, so that the extremes, sum and count of any
// run of points cost a few dozen reads whatever the number of points: the
// drawing (Colonne, ColonnePerTratto) and the statistics read the summary and
// never walk the points.
//
// Gaps: a Y that is not finite (NaN, infinity) is kept as a gap (it reads NaN):
// never drawn, never in the statistics; the line breaks there. A point whose X
// is not finite is kept as a gap at the X of the point before it.
//
// X going backwards (the clock set back): no point is lost or moved. The
// points of a variable are split into stretches of X that never decreases; a
// point whose X is below the previous point's starts a new stretch. Each
// stretch is drawn as its own line (no join back in time), over the others.
//
// The view (XDisplayMin, XDisplayMax) follows the newest points: while the
// chart follows, a point added beyond XDisplayMax moves the view right so that
// it ends at the new X, keeping its width; XMax moves with it (it never falls
// behind XDisplayMax) and XMin moves by the same amount (it never passes
// XDisplayMin). The chart follows from the start, after Clear and after a
// SetXRange whose end holds the newest point; when the caller writes
// XDisplayMin or XDisplayMax itself, the chart follows again only if the new
// end holds the newest point (a view of the past stays where it was put). No
// point moves the view while Paused (the view is frozen, the points are still
// stored) or while AutoRedraw is off (a loader sets its own range, and its
// points beyond that range's end stop the following). A Refresh after the
// pause brings a following view to the newest point. "The newest point" is the
// greatest X added since Clear: after the clock is set back, the view holds
// the new points and moves on once they pass it.
#include <QByteArray>
#include <QDateTime>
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
    // How many variables (0 to 256); setting it keeps the points of the
    // variables that stay.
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
    // The last Y added to the variable, as added (NaN when none).
    double VarLastValue() const;
    // The style of any variable without moving VarIndex (what the drawing
    // reads); a variable out of range reads as hidden.
    struct StileVariabile {
        quint32 colore = 0;
        int larghezza = 0;
        bool visibile = false;
        int evidenza = 0;
        int larghezzaEvidenza = 0;
    };
    StileVariabile Stile(int variabile) const;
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
    // Points kept per variable (at least 1); the oldest go first. Memory grows
    // with the points held, not with the size set. A change keeps the newest
    // points that fit.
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
    // The Y of a variable at CursorX: the point kept with the greatest X at or
    // before it, the newer of two at the same X (NaN when none, or a gap).
    double CursorValue(int variabile) const;

    // --- data -------------------------------------------------------------
    // Appends one point (a variable out of range: nothing). While the X range
    // is not moved by the caller, the chart keeps the newest points in view
    // (see the top of this file). With AutoRedraw off no redraw is asked;
    // while Paused only a point inside the frozen view asks for one.
    void AddPoint(int variabile, double x, double y);
    // A run of records that hold one X for several variables, as a day's
    // track file does: `quanti` records of `passo` bytes from `dati`, each a
    // little-endian double X followed by `valori` little-endian singles, the Y
    // of variables 0, 1, ... in order.
    struct BloccoRecord {
        const char* dati = nullptr;
        qint64 quanti = 0;
        qint64 passo = 0;
        int valori = 0;
        // The bytes `dati` points into, when the chart may keep them: the
        // values then stay there as recorded (singles), never copied.
        QByteArray bytes;
    };
    // Appends the records of the blocks in order, as AddPoint would add them
    // one by one to variables 0 .. V - 1 (V the most values of a block, at
    // most VarNum), but at once: the memory is taken once, the variables
    // filled together share one X column and the summary is built in the same
    // pass. A variable beyond a block's values gets a gap at its records. A
    // record whose X lies outside [daX, aX] is left out (a NaN bound: no
    // bound). Redraws as AddPoint does.
    void AggiungiRecord(const std::vector<BloccoRecord>& blocchi,
                        double daX = std::numeric_limits<double>::quiet_NaN(),
                        double aX = std::numeric_limits<double>::quiet_NaN());
    // Deletes every point (the styles, the cursor and the ranges stay); the
    // chart follows the newest points again.
    void Clear();
    // Redraws with the present settings and data (a following view that a
    // pause left behind catches up with the newest point).
    void Refresh();
    // The X range shown (XDisplayMin, XDisplayMax).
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
    //
    // Column c holds the points with Confine(x0, x1, colonne, c) <= X <
    // Confine(x0, x1, colonne, c + 1). Only finite Y values count in the
    // extremes; primo and ultimo are the first and the last finite Y in order
    // of arrival.
    struct Colonna {
        double minimo = std::numeric_limits<double>::quiet_NaN();
        double massimo = std::numeric_limits<double>::quiet_NaN();
        double primo = std::numeric_limits<double>::quiet_NaN();   // Y of the first point in it
        double ultimo = std::numeric_limits<double>::quiet_NaN();  // Y of the last point in it
        int indice = -1;                  // the column's number (ColonnePerTratto)
        qint64 quanti = 0;                // points in it, gaps included
        bool interruzioneInizio = false;  // a gap comes before primo (or the column holds only gaps)
        bool interruzioneFine = false;    // a gap comes after ultimo (or the column holds only gaps)
    };
    std::vector<Colonna> Colonne(int variabile, double x0, double x1, int colonne) const;
    // The left edge of column c of [x0, x1) cut in `colonne` (x1 for c = colonne).
    static double Confine(double x0, double x1, int colonne, int c) {
        return c >= colonne ? x1 : x0 + (x1 - x0) * c / colonne;
    }
    // What the drawing reads: the same columns, one stretch of X that never
    // decreases at a time (see the top of this file), only the columns that
    // hold points (Colonna::indice tells which), left to right; and the
    // stretch's points just outside the range (the last before x0, the first
    // at or after x1), so that a line can be drawn to the edges. Only the
    // stretches with points in [x0, x1) or on both sides of it are listed, in
    // order of arrival. `esito` is reused (its memory is kept between calls).
    struct TrattoColonne {
        std::vector<Colonna> colonne;
        bool haPrima = false;  // a point of the stretch before x0 (yPrima NaN: a gap)
        double xPrima = std::numeric_limits<double>::quiet_NaN();
        double yPrima = std::numeric_limits<double>::quiet_NaN();
        bool haDopo = false;  // a point of the stretch at or after x1
        double xDopo = std::numeric_limits<double>::quiet_NaN();
        double yDopo = std::numeric_limits<double>::quiet_NaN();
    };
    void ColonnePerTratto(int variabile, double x0, double x1, int colonne, std::vector<TrattoColonne>& esito) const;
    // Number of points kept of a variable.
    qsizetype Punti(int variabile) const;
    // Number of stretches of X that never decreases among the points kept.
    qsizetype Tratti(int variabile) const;
    // The X and Y of a kept point, the oldest 0 (NaN, NaN outside).
    double PuntoX(int variabile, qsizetype indice) const;
    double PuntoY(int variabile, qsizetype indice) const;
    // The greatest X added to any variable since Clear, the newest point's
    // unless the clock went back (NaN when none).
    double UltimoX() const;

private:
    void Segui(double x);
    // The view and the redraw after points up to X ultimo were added; with
    // fuoriVistaFerma, a paused chart is not redrawn for a point outside its view.
    void DopoAggiunta(double ultimo, bool fuoriVistaFerma);
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// The date of a day number (OLE date: day 0 is 30 December 1899, the
// fraction the time of day, to the millisecond); invalid when not finite or
// out of range.
QDateTime DataGiornoGrafico(double giorno);
// A day number as text by an X label format: the configuration files' picture
// ("dd-mm-yy hh:mm:ss": m and mm after an hour or before a second are
// minutes, n and nn minutes, AM/PM and A/P), or Qt's when it holds "M" or "H"
// ("dd/MM/yyyy HH:mm:ss"). Text in quotes is kept. An invalid date is empty.
QString FormattaDataGrafico(double giorno, const QString& formato);
// The decimals of a Y label format: "0" 0, "0.0" 1, "0.00" 2, "0.000" 3;
// any other format reads as "0.0".
int DecimaliGrafico(const QString& formato);
// A Y value as the chart's labels show it (the system decimal separator, no
// grouping); empty when not finite.
QString FormattaValoreGrafico(double valore, const QString& formato);
