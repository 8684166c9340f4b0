#include "platform/puntatore.h"

#include "platform/stazione.h"

namespace {
struct StatoPuntatore {
    bool visibile = true;
    std::function<void(bool)> applica;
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
