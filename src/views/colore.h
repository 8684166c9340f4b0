#pragma once
// The look of an analytic value cell by the state of its alarm bit.

// Unit 1..8 or 90..98, element of its value cells: with allarme -1 red with
// white bold text, otherwise white with the normal text. A unit or element
// outside those ranges is left alone.
void ColoraValore(int numeroUnita, int indice, int allarme);
