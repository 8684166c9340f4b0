#pragma once
// The login window.
#include "platform/controlli.h"

class frmLogin : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmLogin(QObject* genitore = nullptr);

    Pulsante Cmd_Modifica;           // "Aggiungi Utente"
    Pulsante Cmd_EliminaUtente;      // "Elimina Utente"
    CasellaSpunta Chk_ListaPassword; // "Vedi elenco delle password"
};

// The window of the station (created at first use, never destroyed).
frmLogin& FrmLogin();
// Fills the key table of the user file's scrambling (once, before any login).
void CaricaChiavePassword();
