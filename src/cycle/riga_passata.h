#pragma once
// One row of the read table as the reading pass works on it: every column but
// the name turned into a number at the start of the row, in a fresh record.
#include <QString>

#include <cstdint>

struct RigaPassata {
    int16_t fc = 0;            // read function code: 1, 2 a bit; 3, 4 a register; 0 or below a text
    int32_t registro = 0;      // as configured: the bus refuses what it cannot send
    int32_t indirizzo = 0;     // slave address, as configured
    QString nome;              // parameter name
    int16_t traccia = 0;       // track slot 1..12, 0 none
    int16_t frequenza = 0;     // period in passes (0 every pass, a negative one as its absolute value)
    int16_t unita = 0;         // 1..8 instrument n, 90..98 programmer 1..9
    int16_t indice = 0;        // index of the parameter in its unit, from 1
    int16_t ruolo = 0;         // synoptic role: 1 process value, 2 set point, 3 segment
    int16_t opzione1 = 0;      // decimals; a bit row's message number
    int16_t opzione2 = 0;      // a bit row's active level; the log flag of a register or text row

    bool Bit() const { return fc == 1 || fc == 2; }
    bool Testo() const { return fc <= 0; }
};

// Row r of the read table. False when a column other than the register, the
// slave address and the name does not fit 16 bits: the row is skipped for this
// pass. A column that is not a number reads as its leading number, else 0;
// fractions round half to even.
bool LeggiRigaPassata(int r, RigaPassata& riga);

// True when a row of this period is due in the pass of this counter: a period
// of 0 every pass, a negative one as its absolute value.
bool RigaDovuta(int contatoreCicli, int frequenza);

// True when the unit's supervision box is ticked; a number outside 1..8 and
// 90..98 has no box and is never in supervision.
bool UnitaInSupervisione(int unita);
