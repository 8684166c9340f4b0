/*
 * Maps the user level to the enabled or visible state of controls in several windows, using one
 * static table. Each Diritto row names a group, the window and control as text, five flags for
 * levels 0, 10, 20, 30 and 50, and a setter. ApplicaLivelloUtente picks the level's column and
 * sets the Impostazioni and Unita groups through AbilitaImpostazioni. It then sets each Livello
 * row from that row's own flags. AbilitaImpostazioni takes its two flags from its caller, so it
 * can switch those groups apart from the level.
 */
#include "users/livello.h"

#include "run/stato.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "users/frm_login.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

#include <vector>

namespace {
using G = Diritto::Gruppo;
// Index i is the column of a level as Colonna gives it. DA_10 is true for level 10 and above, and
// SOLO_50 only for 50.
constexpr std::array<bool, 5> DA_10 = {false, true, true, true, true};
constexpr std::array<bool, 5> DA_20 = {false, false, true, true, true};
constexpr std::array<bool, 5> DA_30 = {false, false, false, true, true};
constexpr std::array<bool, 5> SOLO_50 = {false, false, false, false, true};

// The column of a level in the table; -1 for a level that has none.
int Colonna(int livello) {
    // Example: 20 gives 2. Any other value, such as 40, gives -1.
    switch (livello) {
        case 0: return 0;
        case 10: return 1;
        case 20: return 2;
        case 30: return 3;
        case 50: return 4;
        default: return -1;
    }
}
}  // namespace

const std::vector<Diritto>& TabellaDiritti() {
    // The table is built on first call. The setters reach their windows only when run, not while
    // the table is built.
    static const std::vector<Diritto> tabella = {
        {G::Impostazioni, "Strumenti", "Frm_NumCom", "Enabled", DA_30, [](bool v) { strumenti().Frm_NumCom.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Frm_BaudRate", "Enabled", DA_30, [](bool v) { strumenti().Frm_BaudRate.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Frm_Parita", "Enabled", DA_30, [](bool v) { strumenti().Frm_Parita.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Frm_BitDati", "Enabled", DA_30, [](bool v) { strumenti().Frm_BitDati.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmStop", "Enabled", DA_30, [](bool v) { strumenti().FrmStop.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Frm_Option1", "Enabled", DA_30, [](bool v) { strumenti().Frm_Option1.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Chk_InUso1", "Enabled", DA_30, [](bool v) { strumenti().Chk_InUso1.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmMisura", "Enabled", DA_30, [](bool v) { strumenti().FrmMisura.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmGestRicetta(0)", "Enabled", DA_30, [](bool v) { strumenti().FrmGestRicetta(0).Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmGestRicetta(1)", "Enabled", DA_30, [](bool v) { strumenti().FrmGestRicetta(1).Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmRemoto", "Enabled", DA_30, [](bool v) { strumenti().FrmRemoto.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Frm_ModoAvvio", "Enabled", DA_30, [](bool v) { strumenti().Frm_ModoAvvio.Enabled = v; }},
        {G::Unita, "Strumenti", "Chk_Strumenti", "Enabled", DA_10, [](bool v) { for (int i = 0; i < strumenti().Chk_Strumenti.Count(); ++i) strumenti().Chk_Strumenti(i).Enabled = v; }},
        {G::Unita, "Strumenti", "Chk_Programmatore", "Enabled", DA_10, [](bool v) { for (int i = 0; i < strumenti().Chk_Programmatore.Count(); ++i) strumenti().Chk_Programmatore(i).Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Chk_RecuperaStrumenti", "Enabled", DA_30, [](bool v) { strumenti().Chk_RecuperaStrumenti.Enabled = v; }},
        {G::Unita, "Strumenti", "Cmd_GestisciParziali", "Enabled", DA_10, [](bool v) { strumenti().Cmd_GestisciParziali.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Cmb_Cicli", "Enabled", DA_30, [](bool v) { strumenti().Cmb_Cicli.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "Lab_Cicli", "Enabled", DA_30, [](bool v) { strumenti().Lab_Cicli.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "frmSamplTime", "Enabled", DA_30, [](bool v) { strumenti().frmSamplTime.Enabled = v; }},
        {G::Impostazioni, "Strumenti", "FrmComputer", "Enabled", DA_30, [](bool v) { strumenti().FrmComputer.Enabled = v; }},
        {G::Livello, "Frm_Allarmi", "Chk_Suoni", "Enabled", DA_20, [](bool v) { frmAllarmi().Chk_Suoni.Enabled = v; }},
        {G::Livello, "Strumenti", "Cmd_Scambio", "Visible", SOLO_50, [](bool v) { strumenti().Cmd_Scambio.Visible = v; }},
        {G::Livello, "frmLogin", "Cmd_Modifica", "Enabled", DA_30, [](bool v) { FrmLogin().Cmd_Modifica.Enabled = v; }},
        {G::Livello, "frmLogin", "Cmd_EliminaUtente", "Enabled", DA_30, [](bool v) { FrmLogin().Cmd_EliminaUtente.Enabled = v; }},
        {G::Livello, "frmLogin", "Chk_ListaPassword", "Visible", SOLO_50, [](bool v) { FrmLogin().Chk_ListaPassword.Visible = v; }},
        {G::Livello, "FormSinottico", "Cmd_CancellaLista", "Enabled", DA_10, [](bool v) { formSinottico().Cmd_CancellaLista.Enabled = v; }},
        {G::Livello, "FormSinottico", "Cmd_ResetAllarmi", "Enabled", DA_20, [](bool v) { formSinottico().Cmd_ResetAllarmi.Enabled = v; }},
        {G::Livello, "FormSinottico", "Cmd_Riconnetti", "Enabled", DA_20, [](bool v) { formSinottico().Cmd_Riconnetti.Enabled = v; }},
        {G::Livello, "Frm_Allarmi", "Lst_Allarmi(5)", "Visible", SOLO_50, [](bool v) { frmAllarmi().Lst_Allarmi(5).Visible = v; }},
        {G::Livello, "Frm_Allarmi", "LabAllarmi(5)", "Visible", SOLO_50, [](bool v) { frmAllarmi().LabAllarmi(5).Visible = v; }},
        {G::Livello, "Frm_Allarmi", "Cmd_Registratore", "Enabled", DA_30, [](bool v) { frmAllarmi().Cmd_Registratore.Enabled = v; }},
        {G::Livello, "MDI_Form", "MenuAmministrazione", "Visible", SOLO_50, [](bool v) { mdiForm().MenuAmministrazione.Visible = v; }},
    };
    return tabella;
}

void AbilitaImpostazioni(bool abilitaImpostazioni, bool abilitaUnita) {
    for (const Diritto& d : TabellaDiritti()) {
        // Rows of group Livello are left alone here.
        if (d.gruppo == G::Impostazioni) d.imposta(abilitaImpostazioni);
        else if (d.gruppo == G::Unita) d.imposta(abilitaUnita);
    }
    // Cmd_Rem2 follows the current level, not the two flags passed in.
    mdiForm().Cmd_Rem2.Enabled = LivelloUtente() >= 10;
}

void ApplicaLivelloUtente() {
    const int colonna = Colonna(LivelloUtente());
    // A level without a column changes nothing, and the previous rights stay.
    if (colonna < 0) return;
    // Example: level 20 is column 2, so DA_30[2] is false and DA_10[2] is true. Unita controls are
    // enabled and Impostazioni controls disabled.
    AbilitaImpostazioni(DA_30[static_cast<size_t>(colonna)], DA_10[static_cast<size_t>(colonna)]);
    for (const Diritto& d : TabellaDiritti())
        if (d.gruppo == G::Livello) d.imposta(d.perLivello[static_cast<size_t>(colonna)]);
    // The separator under the notes program shows at level 50; lower levels leave it.
    if (colonna == 4) mdiForm().MenuNull0.Visible = true;
}
