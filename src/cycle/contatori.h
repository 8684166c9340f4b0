#pragma once
// The reading cycle's counters of failed reads and of automatic removal.
#include <array>
#include <cstdint>

struct ContatoriComunicazioneDati {
    int16_t ContatoreCicli = -1;  // passes of the reading cycle
    int16_t MaxErrori = 0;        // consecutive failures that remove a unit
    int16_t CicliRecupero = -1;   // recovery period in passes; -1 none
    std::array<int16_t, 8> ErroriStrumento{};      // instrument n at n-1
    std::array<int16_t, 9> ErroriProgrammatore{};  // programmer n at n-1
};
extern ContatoriComunicazioneDati ContatoriComunicazione;
