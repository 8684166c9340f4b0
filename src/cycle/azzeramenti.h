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
