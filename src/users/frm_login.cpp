#include "users/frm_login.h"
#include "platform/stazione.h"

frmLogin::frmLogin(QObject* genitore) : ModelloFinestra(genitore) {}

frmLogin& FrmLogin() { return stazione().Parte<frmLogin>(); }

void CaricaChiavePassword() {}
