#pragma once
// The activation of a stored program from the progress view: the program made
// active on the plant's programmer (registers 600, 601 and 90, each echo
// checked), then the recipe's parameter sets sent to the programmer and to the
// instruments of the same plant, every write checked against its echo.
#include <QString>

#include <cstdint>

// Plant 1..3 (also the number of its programmer), the programmer's bus
// address, program 1..90. The programmer must be in Edit. The programmer's
// parameters are its own list ([Programmatore n]) with the values of the
// editor's boxes Txt_ValAltriP; an instrument of the plant (unit-table rows in
// order whose instrument frame Tag names the plant) takes its boxes
// Txt_ValAltriS(n). The recipe cycle's time-out and attempts hold from after
// the state check to the end, the line's come back on every way out. A
// failure releases the unit being handled once, shows message 2517 (after
// 2516 for a program the programmer does not store) and gives false; nothing
// written before is undone. RemotoCorrente must hold the programmer's triple.
bool AttivaProgrammaDaProgressivo(int numeroImpianto, int indirizzo, int numeroProgramma);
