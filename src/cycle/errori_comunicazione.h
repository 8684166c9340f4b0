#pragma once
// Failed reads of the reading pass: each one journalled and counted against
// its unit; a unit that reaches the limit of consecutive failures is taken out
// of control (out of supervision, marked for the periodic recovery).
#include <cstdint>

struct RigaPassata;

// The answer test of a due row with its value (99999: no valid answer). An
// answer clears the unit's count; a bit row whose answer is neither 0 nor 1
// becomes a failed read. True when the row goes on to its bit handling and
// display; false when it was a failed read (counted) and ends here.
bool ProvaRisposta(const RigaPassata& riga, int32_t& valore);

// One failed read of the row: journal line (string 1615), count, and at the
// limit MaxErrori (any limit below 1 acting as 1) the unit's removal.
void ContaErroreComunicazione(const RigaPassata& riga);
// Takes unit 1..8 or 90..98 out of control: lamps, supervision box cleared by
// the program (no journal line of its own), count 0, removal flag -1, two journal lines. A Stop
// handled in its first yield leaves the unit as it was.
void RimuoviUnita(int unita);
// The lamp step of the removal; false when a Stop was handled in its yield.
bool MostraFuoriControllo(int unita);
// The journal step of the removal (strings 1618 and 610).
void RegistraRimozione(int unita);

// The count of consecutive failed reads of a unit; none for other numbers.
int16_t* ContatoreErrori(int unita);
