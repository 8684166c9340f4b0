#include "views/form_progressivo.h"

FormProgressivo::FormProgressivo(QObject* genitore) : ModelloFinestra(genitore) {}

FormProgressivo& formProgressivo() {
    static FormProgressivo* f = new FormProgressivo();
    return *f;
}
