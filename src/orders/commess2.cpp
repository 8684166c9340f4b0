#include "orders/commess2.h"

#include "platform/stazione.h"

Commess2::Commess2(QObject* genitore) : ModelloFinestra(genitore) {}

Commess2& commess2() { return stazione().Parte<Commess2>(); }
