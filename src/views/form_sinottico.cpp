#include "views/form_sinottico.h"

FormSinottico::FormSinottico(QObject* genitore) : ModelloFinestra(genitore) {}

FormSinottico& formSinottico() {
    static FormSinottico* f = new FormSinottico();
    return *f;
}
