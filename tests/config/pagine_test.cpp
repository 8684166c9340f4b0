// Page switches, acquisition presets and event classes.
#include <gtest/gtest.h>

#include "admin/frm_amministrazione.h"
#include "comune/cartella_temp.h"
#include "shell/pagine.h"
#include "views/giornale.h"
#include "cycle/servizi_passata.h"
#include "run/stato.h"
#include "shell/mdi_form.h"
#include "views/frm_allarmi.h"

namespace pagine_test {
namespace {
namespace {
// Each test starts at user level 0 with the settings-loading flag set and toolbar buttons 1 to 16
// visible, so any hidden button was hidden by the calls under test. Ini writes the given text as
// Supervisore.INI in the fixture's temporary folder, where LeggiPagine is expected to find it.
class Pagine : public ::testing::Test {
protected:
    void SetUp() override {
        LivelloUtente() = 0;
        StatoEsecuzione().CaricamentoImpostazioni = true;  // as during start-up
        for (int i = 1; i <= 16; ++i) mdiForm().Toolbar.Buttons(i).Visible = true;
    }
    void Ini(const QByteArray& testo) { cartella_.scrivi("Supervisore.INI", testo); }
    bool Pulsante(int i) { return mdiForm().Toolbar.Buttons(i).Visible; }
    CartellaTemp cartella_;
};
}  // namespace

// An empty INI has no [Pages] section, so every switch reads as off: only buttons 10, 13 and 16
// stay visible. The level is raised to 30, the first status panel is emptied, sound is unticked
// with its frame and alarm list 4 hidden, and the mail controls remain shown.
TEST_F(Pagine, SenzaSezioneOgniPaginaESpenta) {
    Ini("");
    frmAllarmi().Chk_Suoni.setValue(1);
    mdiForm().StatusBar.Panels(1).Text = "Utente non inserito";
    LeggiPagine();
    MostraPagine();
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15}) EXPECT_FALSE(Pulsante(i)) << i;
    for (int i : {10, 13, 16}) EXPECT_TRUE(Pulsante(i)) << i;
    EXPECT_EQ(LivelloUtente(), 30);
    EXPECT_TRUE(mdiForm().StatusBar.Panels(1).Text.isEmpty());
    EXPECT_EQ(frmAllarmi().Chk_Suoni.Value(), 0);
    EXPECT_FALSE(frmAllarmi().Frm_Audio.Visible);
    EXPECT_FALSE(frmAllarmi().Lst_Allarmi(4).Visible);
    EXPECT_FALSE(frmAllarmi().LabAllarmi(4).Visible);
    EXPECT_TRUE(frmAmministrazione().Chk_InvioMail.Visible);
    EXPECT_TRUE(frmAmministrazione().Cmd_InvioMail.Visible);
}

// Only the upper-case value NO, with spaces around it allowed, turns a switch off. "no", "No", an
// empty value, SI and any other text leave it on. A missing key counts as off, as key 5 (the
// trend) shows. Key 95 drives the mail switch.
TEST_F(Pagine, UnaPaginaESpentaSoloConNoEsatto) {
    Ini("[Pages]\r\n0=no\r\n1= NO \r\n2=No\r\n3=\r\n4=SI\r\n8=qualsiasi\r\n9=NO\r\n10=x\r\n95=NO\r\n");
    LeggiPagine();
    const auto& p = PagineAbilitate();
    EXPECT_TRUE(p.PaginaUtentiAbilitata);
    EXPECT_FALSE(p.PaginaLottoAbilitata);
    EXPECT_TRUE(p.PaginaSinotticoAbilitata);
    EXPECT_TRUE(p.PaginaAnaliticoAbilitata);  // present but empty
    EXPECT_TRUE(p.PaginaRicetteAbilitata);
    EXPECT_FALSE(p.PaginaTrendAbilitata);     // missing
    EXPECT_TRUE(p.MessaggiAudioAbilitati);
    EXPECT_FALSE(p.PaginaCommsAbilitata);
    EXPECT_TRUE(p.PaginaProgressivoAbilitata);
    EXPECT_FALSE(p.EmailAbilitata);
    // The button is hidden before MostraPagine to check that showing the pages does not make it
    // visible again.
    mdiForm().Toolbar.Buttons(16).Visible = false;
    MostraPagine();
    // With a [Pages] section present the level stays at 0, unlike the 30 set when the section is
    // missing.
    EXPECT_EQ(LivelloUtente(), 0);
    for (int i : {11, 14, 15, 16}) EXPECT_FALSE(Pulsante(i)) << i;
    for (int i : {1, 2, 4, 5, 7}) EXPECT_TRUE(Pulsante(i)) << i;
}

// Row n of MaschereParziali belongs to preset n, and row 0 is the "all instruments" entry. Column
// 0 comes from key nnr and must be 8 characters; column 1 comes from nnp and must be 9. Any other
// length falls back to all ones. For example "1100000" (7 characters) gives "11111111", and
// 02p="1" gives "111111111". Menu item n+1 takes the name from nnn, trimmed.
TEST_F(Pagine, PresetDiAcquisizione) {
    Ini("[Parziali]\r\n01r=1100000\r\n01p=100000000\r\n01n=Uno\r\n"
        "02r=abcdefgh\r\n02p=1\r\n02n= Due \r\n03r=00000001\r\n");
    auto& menu = mdiForm().Toolbar.Buttons(14);
    menu.ButtonMenus(4).Caption = "precedente";
    // The second round checks that a repeated CaricaParziali rebuilds the same masks and menu
    // rather than adding to the first load.
    for (int giro = 0; giro < 2; ++giro) {
        CaricaParziali();
        EXPECT_EQ(MaschereParziali()[0][0], "11111111");
        EXPECT_EQ(MaschereParziali()[0][1], "111111111");
        EXPECT_EQ(MaschereParziali()[1][0], "11111111");  // 7 characters: the default
        EXPECT_EQ(MaschereParziali()[1][1], "100000000");
        EXPECT_EQ(MaschereParziali()[2][0], "abcdefgh");  // only the length is checked
        EXPECT_EQ(MaschereParziali()[2][1], "111111111");
        EXPECT_EQ(MaschereParziali()[3][0], "00000001");
        EXPECT_EQ(MaschereParziali()[10][0], "11111111");
        EXPECT_EQ(menu.ButtonMenus(1).Caption, "Tutti gli strumenti");
        EXPECT_TRUE(menu.ButtonMenus(1).Visible);
        EXPECT_EQ(menu.ButtonMenus(2).Caption, "Uno");
        EXPECT_TRUE(menu.ButtonMenus(2).Visible);
        EXPECT_EQ(menu.ButtonMenus(3).Caption, "Due");
        EXPECT_FALSE(menu.ButtonMenus(4).Visible);  // preset 3 has no name
        EXPECT_EQ(menu.ButtonMenus(4).Caption, "precedente");
        // Preset 10 has no keys at all, so its menu item 11 is hidden, just like the nameless
        // preset 3.
        EXPECT_FALSE(menu.ButtonMenus(11).Visible);
    }
}

// Each event number maps to a two-digit class, and several events may share one (5 shares 0's
// "00"). TestaSistema builds "1000", then the event's class, then " - ". Event 26 has class "10"
// and gives "100010 - ", while event 25 has class "09" and gives "100009 - ".
TEST_F(Pagine, ClassiDegliEventi) {
    CaricaCodiciEvento();
    const std::pair<int, const char*> attesi[] = {{0, "00"},  {4, "04"},  {5, "00"},  {8, "05"},  {13, "06"},
                                                  {18, "09"}, {21, "10"}, {24, "13"}, {25, "09"}, {26, "10"},
                                                  {27, "14"}, {28, "11"}, {29, "10"}, {31, "12"}};
    for (const auto& [i, classe] : attesi) EXPECT_EQ(CodiceEvento(i), classe) << i;
    EXPECT_EQ(TestaSistema(26), "100010 - ");
    EXPECT_EQ(TestaSistema(25), "100009 - ");
}

// The reading pass runs the cycle notices by the switch "95" as loaded.
TEST_F(Pagine, LeNotificheDeiCicliSeguonoLInterruttore95) {
    Ini("[Pages]\r\n95=SI\r\n");
    // The INI already says SI, yet the switch stays off until LeggiPagine reads it: writing the
    // file alone changes nothing.
    EXPECT_FALSE(EmailAbilitata());
    LeggiPagine();
    EXPECT_TRUE(EmailAbilitata());
    // A leading space before NO still turns notices off, matching the trimming checked for the
    // pages.
    Ini("[Pages]\r\n95= NO\r\n");
    LeggiPagine();
    EXPECT_FALSE(EmailAbilitata());
}

}  // namespace
}  // namespace pagine_test
