#pragma once
// The real-time chart window.
#include "platform/controlli.h"
#include "platform/timer.h"

class Trend : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Trend(QObject* genitore = nullptr);

    Timer tmrRTime;    // chart sampling
    Timer tmrLegenda;  // legend
    Matrice<Pulsante> tbTrend;  // the chart's toolbar, buttons from 1
};

// The zoom of the real-time chart.
bool& ZoomTrendAttivo();

// The window of the station (created at first use, never destroyed).
Trend& trend();
