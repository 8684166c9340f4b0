#pragma once
// Resets of the displays and of the alarm states.

// Clears the value labels of the live views and of the exchange window; with
// svuotaEventi also empties the on-screen journal.
void AzzeraVisualizzazione(bool svuotaEventi);
// Clears the alarm and bit states of every unit; with svuotaEventi also
// empties the on-screen journal. False when the reset failed on the way.
bool AzzeraAllarmi(bool svuotaEventi);

// Ticks again the supervision box of every unit that the reading cycle took
// out of control (its removal flag -1) and clears the flag.
void RipristinaUnita();
// True only while RipristinaUnita ticks boxes: the boxes' handlers journal a recovery.
bool& InRipristino();
