/*
 * Keeps the initial measured value in a station part and returns it by reference.
 */
#include "run/misura_iniziale.h"
#include "platform/stazione.h"

namespace {
struct ModuloMisuraIniziale {
    float ValoreMisuratoIniziale = 0;
};
}  // namespace

float& ValoreMisuratoIniziale() { return stazione().Parte<ModuloMisuraIniziale>().ValoreMisuratoIniziale; }
