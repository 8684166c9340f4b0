#include "views/frm_allarmi.h"

Frm_Allarmi::Frm_Allarmi(QObject* genitore) : ModelloFinestra(genitore) {}

Frm_Allarmi& frmAllarmi() {
    static Frm_Allarmi* f = new Frm_Allarmi();
    return *f;
}
