#pragma once
// Removal of a program stored in a programmer: after the operator's
// confirmation the program is selected and its segments are deleted one at a
// time, always the last one, until the programmer counts none.
#include <cstdint>

// Segments a program holds at most: the removal never deletes more.
constexpr int MAX_SEGMENTI_PROGRAMMA = 50;
// The fixed pause after each segment deletion.
constexpr int PAUSA_CANCELLAZIONE_MS = 100;

// Removes program `numeroRicetta` (1..90) of the programmer at `indirizzo`.
// False after a failure (message 1812); true when the program was removed,
// was not there (message 1808) or the operator answered No.
bool CancellaRicettaImpianto(int indirizzo, int numeroRicetta);
