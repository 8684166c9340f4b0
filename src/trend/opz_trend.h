#pragma once
// The chart options dialog.
#include <QString>

// Opens the options dialog for a chart: exactly "Trend" is the real-time
// chart, anything else the history chart.
void MostraOpzioniGrafico(const QString& modo);
