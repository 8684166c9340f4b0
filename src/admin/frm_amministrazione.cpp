#include "admin/frm_amministrazione.h"

Frm_Amministrazione::Frm_Amministrazione(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_InvioMail.Visible = false;
    Cmd_InvioMail.Visible = false;
}

Frm_Amministrazione& frmAmministrazione() {
    static Frm_Amministrazione* f = new Frm_Amministrazione();
    return *f;
}
