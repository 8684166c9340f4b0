/*
 * Prints the broken property with its file and line to stderr, flushes it, then aborts the
 * process.
 */
#include "comune/proprieta.h"

#include <cstdio>
#include <cstdlib>

void ProprietaViolata(const char* condizione, const char* file, int riga) {
    std::fprintf(stderr, "property broken: %s (%s:%d)\n", condizione, file, riga);
    std::fflush(stderr);
    std::abort();
}
