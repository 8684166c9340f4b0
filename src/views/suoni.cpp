/*
 * Holds the station's audio-message switch, which starts false.
 */
#include "views/suoni.h"

#include "platform/stazione.h"

namespace {
struct ModuloSuoni {
    bool SuoniAbilitati = false;
};
}  // namespace

bool& SuoniAbilitati() { return stazione().Parte<ModuloSuoni>().SuoniAbilitati; }
