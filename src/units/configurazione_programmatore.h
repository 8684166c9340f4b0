#pragma once
// The configuration of programmers 1 to 9, filled once at start-up from the
// sections "Programmatore 1" to "Programmatore 9".
#include <array>
#include <cstdint>

struct ConfigurazioneProgrammatoreDati {
    int16_t ProgrammatorePresente = 0;            // -1 present and loaded, 0 not configured
    int32_t RegRemotoProgrammatore = 0;           // register switching local/remote mode
    int32_t FcScritturaRemotoProgrammatore = 0;   // its write function code, 5 or 6
    int32_t FcLetturaRemotoProgrammatore = 0;     // its read function code, 1..4
    int16_t StatoProgrammatoreFc = -1;            // status register: read code 1..4, -3 text, -1 none
    int16_t StatoProgrammatoreRegistro = -1;
    int16_t StatoProgrammatoreValoreA = -1;       // RUN
    int16_t StatoProgrammatoreValoreB = -1;       // WAIT
    int32_t StatoPrecedenteProgrammatore = -1;    // STATUS read at the previous cycle check (99999: no answer), -1 none yet
};

// Programmer n (1..9) at element n; element 0 is not used.
std::array<ConfigurazioneProgrammatoreDati, 10>& ConfigurazioneProgrammatore();
