/*
 * Returns the bit memory and the general alarm flag, each kept in its own part of the station.
 */
#include "run/memoria_bit.h"

#include "platform/stazione.h"

namespace {
struct ModuloAllarmeGenerale {
    int16_t AllarmeGenerale = 0;
};
}  // namespace

MemoriaBitUnitaDati& MemoriaBitUnita() { return stazione().Parte<MemoriaBitUnitaDati>(); }
int16_t& AllarmeGenerale() { return stazione().Parte<ModuloAllarmeGenerale>().AllarmeGenerale; }
