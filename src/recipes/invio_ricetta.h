#pragma once
// The send of the recipe open in the editor to a plant's programmer and to
// the plant's instruments, and the read-back check that ends it. The whole
// recipe is encoded and judged before the first exchange; every write is
// confirmed by its echo; the check reads everything back with the same
// conversions. The send holds the serial line for its whole run.
#include <optional>

// How a send ended, for the menus' sounds: sent and checked, stopped before
// anything of the old program was lost or written (the operator kept the old
// program, the memory is too small), or failed.
enum class EsitoInvio { Inviata, NonInviata, Fallita };

// The send from plant `impianto` (0..4) to programmer `numeroProgrammatore`
// (1..9; 0 for plant 0, which has instruments only) at bus address
// `indirizzo` (-1 for plant 0). `esito` is false only after a failure. The
// programmer's parameters are device 0 of the recipe-parameter tables; the
// instruments written and checked are those whose frame names `impianto`.
// RemotoCorrente must hold the programmer's remote register.
EsitoInvio InviaRicettaImpianto(int impianto, int numeroProgrammatore, int indirizzo, bool& esito);

// The read-back check that ends every send: programmer `numeroProgrammatore`
// (0 for plant 0: the instruments only) at bus address `indirizzo` holds the
// recipe open in the editor (its program block, its segments, its parameters)
// and the instruments of `impianto` (by default the editor's plant) hold
// their parameter boxes. True when everything matches. It shows no message:
// at the first difference or failed exchange it switches back to local the
// units it had switched to remote and answers false. It runs in the caller's
// bus settings, with the monitor panel in place and the programmer's remote
// register current.
bool VerificaRicettaInviata(int numeroProgrammatore, int indirizzo, std::optional<int> impianto = std::nullopt);
