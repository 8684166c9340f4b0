#pragma once
// The reading cycle's counters of failed reads and of automatic removal.
#include <cstdint>

struct ContatoriComunicazioneDati {
    int16_t ContatoreCicli = 0;        // pass counter of the reading cycle
    int16_t MaxErrori = 0;             // consecutive failed reads before a unit is removed (1..100)
    int16_t CicliRecupero = -1;        // recovery period in passes, -1 none
    int16_t ErroriStrumento[8] = {};   // instrument n at n-1
    int16_t ErroriProgrammatore[10] = {};  // programmer n at n (1..9)
};

extern ContatoriComunicazioneDati ContatoriComunicazione;
