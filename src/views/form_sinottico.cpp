#include "views/form_sinottico.h"

FormSinottico::FormSinottico(QObject* genitore) : ModelloFinestra(genitore) {
    Frm_Sinottico.Dimensiona(8);
    Frm_Sinottico_P.Dimensiona(9);
    Lab_Funzione.Dimensiona(8);
    Lab_Funzione_P.Dimensiona(9);
    AllarmeS.Dimensiona(8);
    AllarmeS_P.Dimensiona(9);
}

FormSinottico& formSinottico() {
    static FormSinottico* f = new FormSinottico();
    return *f;
}
