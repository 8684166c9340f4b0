#pragma once
// The import of a recipe stored in a programmer into the recipe editor,
// with the recipe parameters of the programmer and of the plant's
// instruments: the recipe number asked, then four steps on the monitor
// panel (program block, segments, programmer parameters, instruments), each
// value decoded as the send encodes it, so that an imported recipe sent back
// writes the same registers.
#include <QString>

// The import for the editor's plant (its tag; the caller has made it the
// editor's plant and prepared a new recipe): `numeroProgrammatore` 1..9 at
// bus address `indirizzo`; 0 and -1 for plant 0, which reads its instruments
// only. `esito` is true only after the whole recipe was read (message 1837).
void LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo, bool& esito);
// A parameter value read with its decimals: a point, no trailing zeros.
QString TestoParametroLetto(int valore, int decimali);
