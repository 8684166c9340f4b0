/*
 * Turns a segment's time type and "Durata" text into seconds, and a total of seconds into the
 * hours:minutes:seconds text. DurataSegmento reads the type from its text and narrows
 * DurataSegmentoSecondi's 64-bit result to 32 bits, giving 0 for anything outside.
 */
#include "recipes/durate_segmenti.h"

#include <cmath>
#include <limits>

#include "platform/numeri.h"

namespace {
// A field's leading number as a whole number; one that does not fit counts as 0.
double CampoDurata(const QString& testo) {
    int32_t n = 0;
    // Val reads the leading number. ArrotondaInt32 failing (too large or not a number) makes the
    // field 0.
    return ArrotondaInt32(Val(testo), n) ? n : 0;
}

int64_t SecondiInteri(double secondi) {
    // Below 2^63, so that the conversion is exact and defined.
    if (!(std::fabs(secondi) < 9.2e18)) return 0;
    return static_cast<int64_t>(secondi);
}
}  // namespace

int64_t DurataSegmentoSecondi(double tipo, const QString& durata, double salita, int decimali,
                              int64_t precedente) {
    if (tipo == 1 || tipo == 2) {
        double primo = 0, secondo = 0;
        const int duePunti = durata.indexOf(QLatin1Char(':'));
        if (duePunti >= 0) {
            primo = CampoDurata(durata.left(duePunti));
            secondo = CampoDurata(durata.mid(duePunti + 1));
        } else {
            // Without a colon, type 2 "0130" gives first 1 and second 30, so 90 s. Type 1 gives
            // 1*3600+30*60 = 5400 s.
            primo = CampoDurata(durata.left(2));
            secondo = CampoDurata(durata.right(2));
        }
        return SecondiInteri(tipo == 1 ? primo * 3600 + secondo * 60 : primo * 60 + secondo);
    }
    if (tipo == 3) {
        // Example: "50" with decimali 1 is 5 units per hour. A rise of 20 then lasts 20/5 = 4
        // hours, so 14400 s. A rise of 22 gives 4.4, which rounds to 4 hours.
        const double gradiente = Val(durata) / std::pow(10.0, decimali);
        if (gradiente == 0 || !std::isfinite(gradiente)) return 0;
        const double ore = ArrotondaPari(salita / gradiente);
        if (!std::isfinite(ore)) return 0;
        return SecondiInteri(ore * 3600);
    }
    return precedente;
}

int32_t DurataSegmento(const QString& tipoTempo, const QString& durata, double salita, int decimali,
                       int32_t precedente) {
    const int64_t s = DurataSegmentoSecondi(Val(tipoTempo), durata, salita, decimali, precedente);
    // A duration that is valid in 64 bits but beyond int32 lasts 0, as the header states.
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(s);
}

QString TestoDurataTotale(double secondi) {
    if (!std::isfinite(secondi)) secondi = 0;
    const double ore = std::floor(secondi / 3600);
    const double resto = secondi - 3600 * ore;
    const double minuti = std::floor(resto / 60);
    // Fixed notation with no decimals keeps a large hour count as plain digits, not in exponent
    // form.
    const auto dueCifre = [](double n) { return QString::number(n, 'f', 0).rightJustified(2, QLatin1Char('0')); };
    return (ore < 0 ? QStringLiteral("-") : QString()) + dueCifre(std::fabs(ore)) + ':' + dueCifre(minuti) + ':' +
           dueCifre(resto - 60 * minuti);
}
