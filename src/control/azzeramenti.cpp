/*
 * Clears the live value labels and the on-screen journal, and re-ticks the units that the reading
 * cycle took out. RipristinaUnita raises InRipristino only around its own ticks. That way the
 * boxes' change handlers can tell a recovery from a user's click. The flag lives in a part of the
 * station in use.
 */
#include "control/azzeramenti.h"

#include "cycle/contatori.h"
#include "platform/stazione.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "views/form_sinottico.h"

void AzzeraVisualizzazione(bool svuotaEventi) {
    Scambio& s = scambio();
    // Every track slot's value label is emptied, whether or not a channel uses it.
    for (int i = 0; i < NUMERO_SLOT_TRACCE; ++i) s.LabValore(i).setCaption(QString());
    if (svuotaEventi) formSinottico().Lst_Eventi.Clear();
}

bool AzzeraAllarmi(bool svuotaEventi) {
    // Only the journal is touched here, and true is returned in every case.
    if (svuotaEventi) formSinottico().Lst_Eventi.Clear();
    return true;
}

namespace {
struct ModuloRipristino {
    bool inRipristino = false;
};
}  // namespace

bool& InRipristino() { return stazione().Parte<ModuloRipristino>().inRipristino; }

void RipristinaUnita() {
    auto& c = ContatoriComunicazione();
    Strumenti& st = strumenti();
    InRipristino() = true;
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i)
        if (c.RimossoAutomaticoProgrammatore[static_cast<size_t>(i)] == -1) {
            st.Chk_Programmatore(i).setValue(1);
            c.RimossoAutomaticoProgrammatore[static_cast<size_t>(i)] = 0;
        }
    for (int i = 0; i < NUMERO_STRUMENTI; ++i)
        if (c.RimossoAutomaticoStrumento[static_cast<size_t>(i)] == -1) {
            st.Chk_Strumenti(i).setValue(1);
            c.RimossoAutomaticoStrumento[static_cast<size_t>(i)] = 0;
        }
    // Lowered after both loops, so every tick above ran with the flag raised.
    InRipristino() = false;
}
