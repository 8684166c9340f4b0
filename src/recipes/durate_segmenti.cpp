#include "recipes/durate_segmenti.h"

#include <cmath>
#include <limits>

#include "platform/numeri.h"

namespace {
// A field's leading number as a whole number; one that does not fit counts as 0.
double CampoDurata(const QString& testo) {
    int32_t n = 0;
    return ArrotondaInt32(Val(testo), n) ? n : 0;
}

int32_t SecondiInteri(double secondi) {
    if (!(std::fabs(secondi) <= std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(secondi);
}
}  // namespace

int32_t DurataSegmento(const QString& tipoTempo, const QString& durata, double salita, int decimali,
                       int32_t precedente) {
    const double tipo = Val(tipoTempo);
    if (tipo == 1 || tipo == 2) {
        double primo = 0, secondo = 0;
        const int duePunti = durata.indexOf(QLatin1Char(':'));
        if (duePunti >= 0) {
            primo = CampoDurata(durata.left(duePunti));
            secondo = CampoDurata(durata.mid(duePunti + 1));
        } else {
            primo = CampoDurata(durata.left(2));
            secondo = CampoDurata(durata.right(2));
        }
        return SecondiInteri(tipo == 1 ? primo * 3600 + secondo * 60 : primo * 60 + secondo);
    }
    if (tipo == 3) {
        const double gradiente = Val(durata) / std::pow(10.0, decimali);
        if (gradiente == 0 || !std::isfinite(gradiente)) return 0;
        int32_t ore = 0;
        if (!ArrotondaInt32(salita / gradiente, ore)) return 0;
        return SecondiInteri(static_cast<double>(ore) * 3600);
    }
    return precedente;
}
