#pragma once
// Identification values read by name ("120", "121A", ...) and the display texts
// of status registers (times, programmer states, program and segment, segment
// types, on/off, flashing and alarm states, days of the week).
#include <QString>

#include <cstdint>

// One exchange (function code 3) of the register named, with the arithmetic of
// its name; 0 without traffic for a name not known; 99999 for a failed read
// (99 for "121A" and "122A", 999 for "121B" and "122B").
int32_t LeggiCodice(const QString& codice, int indirizzo);
// The same with the attempts of the bus settings, stopping at the first answer
// that is not 99999.
int32_t LeggiCodice120(int indirizzo);
int32_t LeggiCodice121A(int indirizzo);
int32_t LeggiCodice6(int indirizzo);

// The text of a status register; each read is one exchange with no retry.
QString LeggiTestoStato(int fc, int registro, int indirizzo);
