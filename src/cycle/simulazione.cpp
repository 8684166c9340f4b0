/*
 * One generator per station draws uniform numbers and keeps the last one it gave. A reseed draws
 * at once, ValoreSimulato reuses the last number without drawing, and TestoSimulato draws a new
 * one. A registered function replaces the engine for both draws and reseeds.
 */
#include "cycle/simulazione.h"

#include <random>

#include "platform/numeri.h"
#include "platform/stazione.h"

namespace {
struct GeneratoreSimulazione {
    // The seed is 0 until the first reseed.
    std::mt19937_64 motore{0};
    double ultimo = 0;
    std::function<double()> estrazioni;

    double Estrai() {
        // 53 random bits over 2^53: every double from 0 up to, never including, 1.
        ultimo = estrazioni ? estrazioni() : static_cast<double>(motore() >> 11) * 0x1.0p-53;
        return ultimo;
    }
};
GeneratoreSimulazione& GeneratoreSimulato() { return stazione().Parte<GeneratoreSimulazione>(); }
}  // namespace

void SeminaSimulazione(const QDateTime& momento) {
    GeneratoreSimulazione& g = GeneratoreSimulato();
    // The seed is the moment in milliseconds since the epoch, and the draw that follows sets
    // ultimo.
    g.motore.seed(static_cast<std::uint64_t>(momento.toMSecsSinceEpoch()));
    g.Estrai();
}

double EstraiSimulazione() { return GeneratoreSimulato().Estrai(); }
double UltimoSimulazione() { return GeneratoreSimulato().ultimo; }
void ImpostaEstrazioniSimulazione(std::function<double()> estrazioni) { GeneratoreSimulato().estrazioni = std::move(estrazioni); }

int32_t ValoreSimulato(int unita) {
    // Unit 2 with a last number of 0.375 gives 300 + 100 + 38 (37.5 rounds to the even 38), so
    // 438.
    return 300 + 50 * unita + static_cast<int32_t>(ArrotondaPari(100.0 * UltimoSimulazione()));
}

QString TestoSimulato() {
    // The number is below 1, so n never goes past 2000; anything from 1999.5 up rounds to 2000.
    const auto n = static_cast<int32_t>(ArrotondaPari(2000.0 * EstraiSimulazione()));
    return QStringLiteral("-> ") + QString::number(n) + QStringLiteral(" <-");
}
