#pragma once
// How full a programmer's recipe memory is: the scan of its 90 program places
// (each listed as free or with its segment count, the free places counted,
// the free segments read), shown in the editor's result panel and stoppable
// with "Annulla"; and the free segments alone, reported in a message.
#include <QString>

#include <cstdint>

constexpr int NUMERO_PROGRAMMI = 90;

// The state text of a program place by the segment count read: "Available",
// "1 Segment", "n Segments"; "N/D" for a count no program can hold.
QString TestoStatoProgramma(int segmenti);
// Whether a place with that count is taken (every count but 0).
inline bool ProgrammaOccupato(int segmenti) { return segmenti != 0; }

// The scan of the programmer at `indirizzo`: true when it reached its
// result, complete or stopped; false on the error path (message 1868).
bool VerificaProgrammi(int indirizzo);
// The free segments of the programmer at `indirizzo` (register 102),
// reported in message 1869, or 1870 outside 0 to 200; 99999 without reply.
int32_t LeggiSegmentiLiberi(int indirizzo);
