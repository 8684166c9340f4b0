#include "trend/trend.h"
#include "platform/stazione.h"

namespace {
struct ModuloTrend {
    bool ZoomTrendAttivo = false;
};
}  // namespace

bool& ZoomTrendAttivo() { return stazione().Parte<ModuloTrend>().ZoomTrendAttivo; }

Trend::Trend(QObject* genitore) : ModelloFinestra(genitore) {
    tbTrend.Dimensiona(13);
    lblInstValTrack.Dimensiona(12);
}

Trend& trend() { return stazione().Parte<Trend>(); }
