#include "views/analitico.h"

Analitico::Analitico(QObject* genitore) : ModelloFinestra(genitore) {}

Analitico& analitico() {
    static Analitico* f = new Analitico();
    return *f;
}
