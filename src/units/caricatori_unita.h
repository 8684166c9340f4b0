#pragma once
// The loaders that build the polling tables at start-up, and what they share.
#include <QString>

#include <array>
#include <cstdint>

// Instrument sections "Strumento 1" to "Strumento 8": the read table, the unit
// table, the track slots, the message editor's rows and the views' bindings.
bool CaricaStrumenti();
// Programmer sections "Programmatore 1" to "Programmatore 9", appended after the instruments.
bool CaricaProgrammatori();
// Puts every programmer back in the not-configured state; always true. The
// programmer loader runs it first.
bool AzzeraProgrammatori();
// Recipe-parameter lists of instruments 1 to 8.
bool CaricaParametriRicettaStrumenti();
// Recipe-parameter list of one programmer (device 0 of the tables); 0 or below:
// no programmer, only the panel is cleared.
bool CaricaParametriRicettaProgrammatore(int16_t numeroProgrammatore);
// The start-up's call, with no programmer chosen yet.
bool CaricaParametriRicettaProgrammatore();

// The number of present instruments and programmers (0 to 17).
int ContaUnitaPresenti();

// Presence flags of instruments 1 to 8 (element 0 always false).
std::array<bool, 9>& StrumentoPresente();
// The words shown for a bit that reads 0 and 1 ([BIT] "0" and "1").
std::array<QString, 2>& TestoBit();

