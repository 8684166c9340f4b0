/*
 * Keeps the pointer state in one part of the station: a shown-or-hidden flag, where the last call
 * wins, and a count of living hourglass objects. Each goes to an optional function that applies
 * it, and installing a function applies the current state at once.
 */
#include "platform/puntatore.h"

#include "platform/stazione.h"

namespace {
struct StatoPuntatore {
    bool visibile = true;
    std::function<void(bool)> applica;
    int clessidre = 0;
    std::function<void(bool)> applicaClessidra;
};
StatoPuntatore& Puntatore() { return stazione().Parte<StatoPuntatore>(); }
}  // namespace

void ImpostaPuntatore(bool visibile) {
    StatoPuntatore& p = Puntatore();
    p.visibile = visibile;
    if (p.applica) p.applica(visibile);
}

bool PuntatoreVisibile() { return Puntatore().visibile; }

void ImpostaApplicazionePuntatore(std::function<void(bool)> applica) {
    StatoPuntatore& p = Puntatore();
    p.applica = std::move(applica);
    if (p.applica) p.applica(p.visibile);
}

Clessidra::Clessidra() {
    StatoPuntatore& p = Puntatore();
    // Only the count's step from 0 to 1 shows the hourglass, and only 1 to 0 in the destructor
    // hides it, so nested hourglasses call the function once each way.
    if (++p.clessidre == 1 && p.applicaClessidra) p.applicaClessidra(true);
}

Clessidra::~Clessidra() {
    StatoPuntatore& p = Puntatore();
    if (--p.clessidre == 0 && p.applicaClessidra) p.applicaClessidra(false);
}

bool ClessidraVisibile() { return Puntatore().clessidre > 0; }

void ImpostaApplicazioneClessidra(std::function<void(bool)> applica) {
    StatoPuntatore& p = Puntatore();
    p.applicaClessidra = std::move(applica);
    if (p.applicaClessidra && p.clessidre > 0) p.applicaClessidra(true);
}
