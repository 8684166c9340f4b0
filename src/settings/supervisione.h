#pragma once
// The journal line of a unit put into or taken out of supervision through its box.

// strumento: instrument i + 1 (i 0..7), else programmer i + 1 (i 0..8). A box
// ticked by the recovery (or while RipristinaUnita runs) is a recovery,
// otherwise an insertion by hand; a box cleared is a removal by hand. No line
// while a sub-plant preset is being applied.
void RegistraCambioSupervisione(bool strumento, int i, bool spuntata, bool ripristino);
