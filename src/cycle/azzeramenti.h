#pragma once
// Resets of the live displays, of the remembered alarm states and of the
// units taken out of supervision by the reading cycle.

// Empties every live value display and turns the unit lamps back to those of a
// configured unit not in supervision; with svuotaEventi also empties the
// on-screen journal.
void AzzeraVisualizzazione(bool svuotaEventi);
// Forgets every remembered bit state, the general alarm and the marks of the
// units the reading cycle removed; with svuotaEventi also empties the
// on-screen journal. False when a step failed (the rest is then skipped).
bool AzzeraAllarmi(bool svuotaEventi);
// Ticks again the supervision box of every unit the reading cycle removed, and
// clears its mark.
void RipristinaUnita();
// The synoptic page's alarm reset: forgets every remembered bit state and the marks of
// the units the reading cycle removed, puts out every alarm lamp, lights
// the green lamp of every configured unit in the analytic table; from its
// own button also shows no general alarm and writes its journal line.
// Nothing while supervision is stopped.
void ResetAllarmiSinottico();
// The synoptic page's serial reset: timers off, the silent alarm reset, every unit back
// in supervision, the pass counter restarted, its journal line, timers on.
// Nothing while supervision is stopped, a history reads the track files or
// the program selection is open.
void RiconnettiSinottico();
