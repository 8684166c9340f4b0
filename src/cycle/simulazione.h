#pragma once
// The made-up values of the units in simulation: one uniform generator of
// numbers from 0 (included) to 1 (excluded) that keeps the last number it gave.
#include <QDateTime>

#include <cstdint>
#include <functional>

// Reseeds from a moment of the clock; a reseed gives a new number.
void SeminaSimulazione(const QDateTime& momento);
// Draws the next number and keeps it.
double EstraiSimulazione();
// The last number given (by a draw or a reseed).
double UltimoSimulazione();
// Replaces the numbers the generator gives (tests): each draw and each reseed
// takes the next number from the function; empty returns to the generator.
void ImpostaEstrazioniSimulazione(std::function<double()> estrazioni);

// The value of a numeric row of this unit: 300 + 50 x unit + 100 x the last
// number, rounded half to even.
int32_t ValoreSimulato(int unita);
// The text of a text row, drawing a new number: "-> n <-", n from 0 to 2000.
QString TestoSimulato();
