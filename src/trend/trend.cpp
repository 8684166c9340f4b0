#include "trend/trend.h"

bool ZoomTrendAttivo = false;

Trend::Trend(QObject* genitore) : ModelloFinestra(genitore) {}

Trend& trend() {
    static Trend* f = new Trend();
    return *f;
}
