#include "control/riconoscimento.h"

#include "platform/stazione.h"

namespace {
struct ModuloRiconoscimento {
    std::function<int()> sostituto;
};
}  // namespace

int RiconosciStrumenti() {
    const auto& sostituto = stazione().Parte<ModuloRiconoscimento>().sostituto;
    if (sostituto) return sostituto();
    return -1;
}

void ImpostaRiconoscimento(std::function<int()> riconoscimento) {
    stazione().Parte<ModuloRiconoscimento>().sostituto = std::move(riconoscimento);
}
