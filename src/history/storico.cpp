#include "history/storico.h"

bool ZoomStoricoAttivo = false;

Storico::Storico(QObject* genitore) : ModelloFinestra(genitore) { tbStorico.Dimensiona(5); }

Storico& storico() {
    static Storico* f = new Storico();
    return *f;
}
