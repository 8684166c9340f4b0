#include "users/frm_login.h"

frmLogin::frmLogin(QObject* genitore) : ModelloFinestra(genitore) {}

frmLogin& FrmLogin() {
    static frmLogin* f = new frmLogin();
    return *f;
}

void CaricaChiavePassword() {}
