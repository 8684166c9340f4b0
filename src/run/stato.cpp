/*
 * Keeps the run state, user level, setting-file result and restore flag in one station part and
 * returns references into it; the result starts true.
 */
#include "run/stato.h"
#include "platform/stazione.h"

namespace {
struct ModuloStato {
    StatoEsecuzioneDati StatoEsecuzione{};
    int16_t LivelloUtente = 0;
    bool EsitoSetEsterno = true;
    bool InRipristino = false;
};
}  // namespace

StatoEsecuzioneDati& StatoEsecuzione() { return stazione().Parte<ModuloStato>().StatoEsecuzione; }
int16_t& LivelloUtente() { return stazione().Parte<ModuloStato>().LivelloUtente; }
bool& EsitoSetEsterno() { return stazione().Parte<ModuloStato>().EsitoSetEsterno; }
bool& InRipristino() { return stazione().Parte<ModuloStato>().InRipristino; }
