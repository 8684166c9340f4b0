#include "orders/commesse_attive.h"
#include "platform/stazione.h"

#include <algorithm>

namespace {
struct TabellaCommesseAttive {
    std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE> voci{};
};
}  // namespace

std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE>& CommessaAttiva() {
    return stazione().Parte<TabellaCommesseAttive>().voci;
}

// The table keeps the active orders in order without gaps, as a rebuild from
// the active-order list does: the entries after a closed one move up.
void ChiudiCommessa(const QString& numeroCommessa) {
    auto& tabella = CommessaAttiva();
    auto fine = std::remove_if(tabella.begin(), tabella.end(), [&](const CommessaAttivaDati& c) {
        return !c.NomeCommessaAttiva.isEmpty() && c.NomeCommessaAttiva == numeroCommessa;
    });
    for (; fine != tabella.end(); ++fine) *fine = CommessaAttivaDati{};
}
