// The user's rights over the controls, level by level.
#include <gtest/gtest.h>

#include "users/livello.h"
#include "run/stato.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "users/frm_login.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace livello_test {
namespace {
namespace {

// The current value of the property of a right, read back from the windows.
bool Valore(const Diritto& d) {
    // Maps each control name in TabellaDiritti to a reader of the property its right sets.
    const QString c = d.controllo;
    Strumenti& st = strumenti();
    // For control arrays, the first and the last element are read and both must hold the value.
    const std::pair<const char*, std::function<bool()>> letture[] = {
        {"Frm_NumCom", [&] { return bool(st.Frm_NumCom.Enabled); }},
        {"Frm_BaudRate", [&] { return bool(st.Frm_BaudRate.Enabled); }},
        {"Frm_Parita", [&] { return bool(st.Frm_Parita.Enabled); }},
        {"Frm_BitDati", [&] { return bool(st.Frm_BitDati.Enabled); }},
        {"FrmStop", [&] { return bool(st.FrmStop.Enabled); }},
        {"Frm_Option1", [&] { return bool(st.Frm_Option1.Enabled); }},
        {"Chk_InUso1", [&] { return bool(st.Chk_InUso1.Enabled); }},
        {"FrmMisura", [&] { return bool(st.FrmMisura.Enabled); }},
        {"FrmGestRicetta(0)", [&] { return bool(st.FrmGestRicetta(0).Enabled); }},
        {"FrmGestRicetta(1)", [&] { return bool(st.FrmGestRicetta(1).Enabled); }},
        {"FrmRemoto", [&] { return bool(st.FrmRemoto.Enabled); }},
        {"Frm_ModoAvvio", [&] { return bool(st.Frm_ModoAvvio.Enabled); }},
        {"Chk_Strumenti", [&] { return bool(st.Chk_Strumenti(0).Enabled) && bool(st.Chk_Strumenti(7).Enabled); }},
        {"Chk_Programmatore",
         [&] { return bool(st.Chk_Programmatore(0).Enabled) && bool(st.Chk_Programmatore(8).Enabled); }},
        {"Chk_RecuperaStrumenti", [&] { return bool(st.Chk_RecuperaStrumenti.Enabled); }},
        {"Cmd_GestisciParziali", [&] { return bool(st.Cmd_GestisciParziali.Enabled); }},
        {"Cmb_Cicli", [&] { return bool(st.Cmb_Cicli.Enabled); }},
        {"Lab_Cicli", [&] { return bool(st.Lab_Cicli.Enabled); }},
        {"frmSamplTime", [&] { return bool(st.frmSamplTime.Enabled); }},
        {"FrmComputer", [&] { return bool(st.FrmComputer.Enabled); }},
        {"Cmd_Scambio", [&] { return bool(st.Cmd_Scambio.Visible); }},
        {"Chk_Suoni", [] { return bool(frmAllarmi().Chk_Suoni.Enabled); }},
        {"Lst_Allarmi(5)", [] { return bool(frmAllarmi().Lst_Allarmi(5).Visible); }},
        {"LabAllarmi(5)", [] { return bool(frmAllarmi().LabAllarmi(5).Visible); }},
        {"Cmd_Registratore", [] { return bool(frmAllarmi().Cmd_Registratore.Enabled); }},
        {"Cmd_Modifica", [] { return bool(FrmLogin().Cmd_Modifica.Enabled); }},
        {"Cmd_EliminaUtente", [] { return bool(FrmLogin().Cmd_EliminaUtente.Enabled); }},
        {"Chk_ListaPassword", [] { return bool(FrmLogin().Chk_ListaPassword.Visible); }},
        {"Cmd_CancellaLista", [] { return bool(formSinottico().Cmd_CancellaLista.Enabled); }},
        {"Cmd_ResetAllarmi", [] { return bool(formSinottico().Cmd_ResetAllarmi.Enabled); }},
        {"Cmd_Riconnetti", [] { return bool(formSinottico().Cmd_Riconnetti.Enabled); }},
        {"MenuAmministrazione", [] { return bool(mdiForm().MenuAmministrazione.Visible); }},
    };
    for (const auto& [nome, leggi] : letture)
        if (c == nome) return leggi();
    // A table row with no reader fails the test, so a new row in TabellaDiritti also needs a
    // reader here.
    ADD_FAILURE() << "no reading for " << d.controllo;
    return false;
}

TEST(Diritti, OgniControlloAOgniLivello) {
    const int livelli[] = {0, 10, 20, 30, 50};
    // From the highest level down, so that every right must be taken away again.
    for (int i = 4; i >= 0; --i) {
        LivelloUtente() = static_cast<int16_t>(livelli[i]);
        ApplicaLivelloUtente();
        for (const Diritto& d : TabellaDiritti())
            EXPECT_EQ(Valore(d), d.perLivello[static_cast<size_t>(i)])
                << d.finestra << "." << d.controllo << " a livello " << livelli[i];
        // The Local/Remote command is outside the table: it is enabled from level 10 up.
        EXPECT_EQ(bool(mdiForm().Cmd_Rem2.Enabled), livelli[i] >= 10) << livelli[i];
    }
}

// The separator under the notes program shows at level 50 and stays after.
TEST(Diritti, SeparatoreEdUnLivelloSconosciuto) {
    MDI_Form& mdi = mdiForm();
    // Hidden by hand first, so the check shows that level 20 does not show it.
    mdi.MenuNull0.Visible = false;
    LivelloUtente() = 20;
    ApplicaLivelloUtente();
    EXPECT_FALSE(mdi.MenuNull0.Visible);
    LivelloUtente() = 50;
    ApplicaLivelloUtente();
    EXPECT_TRUE(mdi.MenuNull0.Visible);
    EXPECT_TRUE(mdi.MenuAmministrazione.Visible);
    LivelloUtente() = 0;
    ApplicaLivelloUtente();
    // Level 0 does not hide the separator that level 50 showed, while the administration menu goes
    // away again.
    EXPECT_TRUE(mdi.MenuNull0.Visible);
    EXPECT_FALSE(mdi.MenuAmministrazione.Visible);

    // A level the table does not know changes nothing.
    LivelloUtente() = 40;
    // Level 40 is not in the table: the controls keep what level 0 left them.
    ApplicaLivelloUtente();
    EXPECT_FALSE(strumenti().Frm_NumCom.Enabled);
    EXPECT_FALSE(mdi.Cmd_Rem2.Enabled);
    EXPECT_FALSE(mdi.MenuAmministrazione.Visible);
}

// The settings routine follows its arguments; the Local/Remote key the level.
TEST(Diritti, AbilitaImpostazioniSegueISuoiArgomenti) {
    LivelloUtente() = 0;
    // With these arguments the start-mode frame is enabled while the instrument checks and
    // partials command stay disabled; the Local/Remote command follows level 0 and stays disabled.
    AbilitaImpostazioni(true, false);
    EXPECT_TRUE(strumenti().Frm_ModoAvvio.Enabled);
    EXPECT_FALSE(strumenti().Chk_Strumenti(3).Enabled);
    EXPECT_FALSE(strumenti().Cmd_GestisciParziali.Enabled);
    EXPECT_FALSE(mdiForm().Cmd_Rem2.Enabled);
}

}  // namespace

}  // namespace
}  // namespace livello_test
