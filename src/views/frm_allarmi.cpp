#include "views/frm_allarmi.h"

Frm_Allarmi::Frm_Allarmi(QObject* genitore) : ModelloFinestra(genitore) {
    Lst_Allarmi.Dimensiona(7);
    LabAllarmi.Dimensiona(7);
}

Frm_Allarmi& frmAllarmi() {
    static Frm_Allarmi* f = new Frm_Allarmi();
    return *f;
}
