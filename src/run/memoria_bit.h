#pragma once
// What the reading cycle remembers of the bit rows: the last effective state
// (0 or 1) of every alarm, event and generic bit of every unit, the alarm
// summaries, and the general alarm.
#include <array>
#include <cstdint>

struct MemoriaBitUnitaDati {
    // Instruments: (n, b) with n 1..8 and b 1..15 the bit of index b of
    // instrument n. StatoAllarmiStrumenti (n, 0) is the alarm summary of
    // instrument n, (0, 0) the plant's.
    using TabellaStrumenti = std::array<std::array<int16_t, 16>, 9>;
    TabellaStrumenti StatoAllarmiStrumenti{}, StatoEventiStrumenti{}, StatoBitStrumenti{};
    // Programmers: [k][b] with k 1..9 (element 0 unused) and b 1..30 the bit of
    // index b; StatoAllarmiProgrammatore[k][0] is the alarm summary of programmer k.
    using TabellaProgrammatori = std::array<std::array<int16_t, 31>, 10>;
    TabellaProgrammatori StatoAllarmiProgrammatore{}, StatoEventiProgrammatore{}, StatoBitProgrammatore{};
};
MemoriaBitUnitaDati& MemoriaBitUnita();

// -1 while at least one unit is in alarm, else 0.
int16_t& AllarmeGenerale();
