#pragma once
// The reading cycle's counters of failed reads and its marks of the units it
// took out of control. Flags hold -1 (true) or 0 (false).
#include <array>
#include <cstdint>

struct ContatoriComunicazioneDati {
    int16_t ContatoreCicli = -1;  // the running pass; -1: the next pass is the first one
    int16_t MaxErrori = 0;        // consecutive failed reads that take a unit out of control (1..100)
    int16_t CicliRecupero = -1;   // recovery period in passes; -1: no recovery
    std::array<int16_t, 8> ErroriStrumento{};       // instrument n at n-1
    std::array<int16_t, 10> ErroriProgrammatore{};  // programmer k at k (1..9); element 0 unused
    std::array<int16_t, 8> RimossoAutomaticoStrumento{};      // instrument n at n-1
    std::array<int16_t, 9> RimossoAutomaticoProgrammatore{};  // programmer k at k-1
};
ContatoriComunicazioneDati& ContatoriComunicazione();
