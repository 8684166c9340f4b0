#pragma once
// The real-time chart window "Grafico in tempo reale": the live chart of the
// tracks with its legend, the read-out of the values under the cursor, the
// read-out of the values last plotted, the limit boxes of the axes and the
// toolbar. The window's own coordinates are pixels; its size (Width, Height)
// is in twips, 15 to a pixel.
#include <QString>

#include <array>
#include <limits>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controlli.h"
#include "platform/grafico_trend.h"
#include "platform/timer.h"
#include "trend/limiti_grafico.h"

// A button of the chart's toolbar.
struct PulsanteBarraGrafico : Controllo {
    enum Stile { Normale = 0, Interruttore = 1, Gruppo = 2, Separatore = 3 };
    Proprieta<QString> Caption{this};
    Proprieta<Bitmap> Disegno{this};
    Proprieta<bool> Visible{this, true};
    Proprieta<bool> Enabled{this, true};
    Proprieta<int> Style{this, Normale};
    // 1 pressed (a check button or the pressed button of a group), 0 up.
    Proprieta<int> Value{this, 0};
};

// A label of the chart window: with the font states the legend uses.
struct EtichettaGrafico : Etichetta {
    Proprieta<bool> FontStrikethru{this, false};
    Proprieta<double> FontSize{this, 8};
};

// A frame or picture box of the chart window, placed in the window's pixels.
struct RiquadroGrafico : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
    Proprieta<quint32> BackColor{this, 0};
};

// A limit box of an axis: a hidden text box placed in the window's pixels.
struct CasellaLimite : Etichetta {
    CasellaLimite() { Visible = false; }
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
    // The box holds the focus (opened: its whole text selected).
    Proprieta<bool> Focus{this, false};
};

// What a chart window lends the handlers its limit boxes and its chart share
// with the other chart window.
struct PartiGrafico {
    ModelloFinestra& finestra;
    GraficoTrend& grafico;
    Matrice<CasellaLimite>& caselle;  // 0 highest Y, 1 lowest Y, 2 first date, 3 last date shown
    RiquadroGrafico& cursore;         // the cursor read-out
    bool& zoom;                       // the right button's zoom is on
    const QString& sezione;           // the section of the window's options
};

// The handlers of a chart window's limit boxes and of the clicks on its
// chart, named as the controls' events, shared by the real-time and the
// history chart. A click over an axis end opens that end's box (the others
// close); Enter applies a box, Esc or leaving it closes it; the Y boxes apply
// by the shared rules, the date boxes by the window's own. The left button
// released closes the cursor read-out; the right one switches the zoom: the Y
// range of the zoom keys (each defaulting to its scale key) or of the scale keys.
// Its routines are in grafici_comuni.cpp, with the rest the two windows share.
class GestoreGrafico {
public:
    virtual ~GestoreGrafico() = default;
    // A key typed into a limit box: the key to type (0 drops it).
    int txtXYlimits_KeyPress(int indice, int tasto);
    // A text pasted into a limit box: the characters the typed keys let through.
    QString txtXYlimits_Incolla(int indice, const QString& testo);
    void txtXYlimits_LostFocus(int indice);
    void grfGrafico_Click();
    void grfGrafico_MouseUp(int pulsante);

protected:
    virtual PartiGrafico Parti() = 0;
    // The text box `indice` opens with.
    virtual QString TestoCasella(int indice) = 0;
    // The date box `indice` applied: the X limits from those now (prima) and the date typed.
    virtual LimitiX RegolaDate(int indice, const LimitiX& prima, double t) = 0;
    // After a box opened.
    virtual void CasellaAperta() {}

private:
    void ApplicaLimite(int indice);
};

class Trend : public ModelloFinestra, public GestoreGrafico {
    Q_OBJECT
public:
    explicit Trend(QObject* genitore = nullptr);

    static constexpr int PULSANTI = 21;
    static constexpr double LARGHEZZA_MINIMA = 14850, ALTEZZA_MINIMA = 8940;  // twips
    static constexpr double LARGHEZZA_PROGETTO = 14775, ALTEZZA_PROGETTO = 8160;

    GraficoTrend grfGrafico;  // the chart
    Timer tmrRTime;           // chart sampling
    Timer tmrLegenda;         // legend walk
    Matrice<PulsanteBarraGrafico> tbTrend;  // the toolbar, buttons 1..21
    std::vector<Bitmap> ilTrend;            // the toolbar pictures, image k at k - 1

    RiquadroGrafico frmLegenda;   // the legend's frame, at the right of the chart
    RiquadroGrafico pctLegenda;   // the legend's black box inside it
    Matrice<EtichettaGrafico> lblLeg;    // legend entry of each track
    Matrice<Etichetta> lblV;             // 0..2: "Massimo:", "Medio:", "Minimo:"
    Matrice<Etichetta> lblVimmm;         // 0..2: maximum, mean, minimum of the highlighted track

    RiquadroGrafico frmVCursore;  // the cursor read-out, over frmInstVal while shown
    Etichetta lblLabelData;       // "Data:"
    Etichetta lblDate;            // date and time at the cursor
    Matrice<Etichetta> lblLabel;  // headings of the cursor values
    Matrice<Etichetta> lblVTrack; // each track's value at the cursor

    RiquadroGrafico frmInstVal;          // the values last plotted
    Matrice<Etichetta> lblInstVal;       // their headings
    Matrice<Etichetta> lblInstValTrack;  // the value last plotted of each track, as shown

    Matrice<CasellaLimite> txtXYlimits;  // 0..3: highest Y, lowest Y, first date, last date

    // The window's size, twips.
    Proprieta<double> Width{this, LARGHEZZA_PROGETTO};
    Proprieta<double> Height{this, ALTEZZA_PROGETTO};

    // --- the window's own events ---
    // Each activation: the legend and the read-outs follow the track labels.
    void Form_Activate();
    // Keeps the minimum size in the normal state and lays the window out.
    void Form_Resize();
    // A toolbar button (1..21): below level 20 only "Stampa" acts.
    void tbTrend_ButtonClick(int indice);
    // Press and release of a legend label: the track stands out while the
    // left button is held.
    void lblLeg_MouseDown(int indice, int pulsante);
    void lblLeg_MouseUp(int indice, int pulsante);

    // The chart's events of this window's own (the click and the release: GestoreGrafico).
    void grfGrafico_CursorMove();
    void grfGrafico_MouseMove(double x, double y);

protected:
    void Form_Load() override;
    PartiGrafico Parti() override;
    // The Y boxes open with the value in the track format's decimals, the date boxes with date and time.
    QString TestoCasella(int indice) override;
    // The date boxes move the chart's range with the dates shown; the last date shown stops at now.
    LimitiX RegolaDate(int indice, const LimitiX& prima, double t) override;
};

// The zoom of the real-time chart.
bool& ZoomTrendAttivo();
// The zone of a chart under the mouse: 0 none, 1 top and 2 bottom end of the
// Y axis, 3 left and 4 right end of the X axis (shared with the history chart).
int& ZonaLimiteGrafico();

// The window of the station (created at first use, never destroyed).
Trend& trend();
