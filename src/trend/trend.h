#pragma once
// The real-time chart window.
#include "platform/controlli.h"
#include "platform/grafico_trend.h"
#include "platform/timer.h"

class Trend : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Trend(QObject* genitore = nullptr);

    GraficoTrend grfGrafico;  // the chart
    Timer tmrRTime;    // chart sampling
    Timer tmrLegenda;  // legend
    Matrice<Pulsante> tbTrend;  // the chart's toolbar, buttons from 1
    // 0..11: the last value the chart plotted for each track, as the chart
    // shows it; the track recorder records these.
    Matrice<Etichetta> lblInstValTrack;
};

// The zoom of the real-time chart.
bool& ZoomTrendAttivo();

// The window of the station (created at first use, never destroyed).
Trend& trend();
