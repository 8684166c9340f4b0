#include "orders/commessa.h"

Commessa::Commessa(QObject* genitore) : ModelloFinestra(genitore) {}

Commessa& commessa() {
    static Commessa* f = new Commessa();
    return *f;
}
