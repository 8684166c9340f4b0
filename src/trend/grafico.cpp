#include "trend/grafico.h"

#include "control/stato.h"
#include "platform/stringhe.h"
#include "trend/trend.h"

void EseguiComandoGrafico(const QString& comando) {
    Trend& t = trend();
    if (comando == Stringa(206)) {
        if (StatoEsecuzione().SupervisioneFerma) return;
        t.tbTrend(5).Enabled = false;
        t.tbTrend(6).Enabled = true;
        t.tbTrend(7).Enabled = true;
        t.tmrRTime.setEnabled(true);
        t.tmrLegenda.setEnabled(true);
    } else if (comando == Stringa(208)) {
        t.tbTrend(5).Enabled = true;
        t.tbTrend(6).Enabled = false;
        t.tbTrend(7).Enabled = false;
        t.tmrRTime.setEnabled(false);
        t.tmrLegenda.setEnabled(false);
    }
}

// The legend comes with the chart; until then there is nothing to recolour.
void AggiornaLegenda() {}

// Filled in with the chart window.
void ApplicaTracce() {}
void DimensionaGrafico() {}
