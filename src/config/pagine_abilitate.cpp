/*
 * Returns the station's one PagineAbilitateDati part, so every caller reads and sets the same
 * switches; each switch is off until filled.
 */
#include "config/pagine_abilitate.h"

#include "platform/stazione.h"

PagineAbilitateDati& PagineAbilitate() { return stazione().Parte<PagineAbilitateDati>(); }
