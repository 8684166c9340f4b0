#include "orders/commessa.h"
#include "platform/stazione.h"

Commessa::Commessa(QObject* genitore) : ModelloFinestra(genitore) {}

Commessa& commessa() { return stazione().Parte<Commessa>(); }
