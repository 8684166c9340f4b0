#pragma once
// What the plant menus of the recipe editor need beside its window model.
#include <cstdint>

// What the plant's units hold besides the program, from the configuration
// file: 1000 when its programmer has recipe parameters, plus the parameter
// counts of its instruments; 0 when none has any.
int ContaParametriRicettaImpianto(int impianto);
