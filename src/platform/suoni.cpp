/*
 * Keeps the sound player as a part of the station in use, so each station starts with none.
 */
#include "platform/suoni.h"

#include "platform/stazione.h"

namespace {
struct SuoniInUso {
    std::unique_ptr<Suoni> suoni;
};
}  // namespace

void RiproduciSuono(const QString& file) {
    if (const auto& s = stazione().Parte<SuoniInUso>().suoni) s->Riproduci(file);
}

void ImpostaSuoni(std::unique_ptr<Suoni> suoni) { stazione().Parte<SuoniInUso>().suoni = std::move(suoni); }
