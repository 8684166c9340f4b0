#include "history/storico.h"
#include "platform/stazione.h"

namespace {
struct ModuloStorico {
    bool ZoomStoricoAttivo = false;
};
}  // namespace

bool& ZoomStoricoAttivo() { return stazione().Parte<ModuloStorico>().ZoomStoricoAttivo; }

Storico::Storico(QObject* genitore) : ModelloFinestra(genitore) { tbStorico.Dimensiona(5); }

Storico& storico() { return stazione().Parte<Storico>(); }
