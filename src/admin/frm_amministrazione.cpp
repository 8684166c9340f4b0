#include "admin/frm_amministrazione.h"
#include "platform/stazione.h"

Frm_Amministrazione::Frm_Amministrazione(QObject* genitore) : ModelloFinestra(genitore) {
    Chk_InvioMail.Visible = false;
    Cmd_InvioMail.Visible = false;
}

Frm_Amministrazione& frmAmministrazione() { return stazione().Parte<Frm_Amministrazione>(); }
