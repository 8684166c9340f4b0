// The plant commands of the recipe editor's menus on the simulated plant:
// their guards, the recipe number question, the programmer each addresses,
// the deletion warning by the plant's parameter counts.
#include <functional>

#include "banco_ricette.h"
#include "bus/comunicazione.h"
#include "comune/nomi_casi.h"
#include "recipes/menu_impianti.h"

namespace {

// Programmer 1 of plant 1 (address 1, coil 0), programmer 2 of plant 2
// (address 2, coil 5, 900 full scale); instruments 1 and 2 of plant 1.
const QByteArray CONFIGURAZIONE =
    QByteArray(CONFIGURAZIONE_RICETTE) + "RICETTA=10\r\n"
    "[Programmatore 2]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nInitScale=0\r\nFullScale=900\r\nDecimals=1\r\n"
    "[Strumento 1]\r\nPRESENTE= yes \r\nIMPIANTO=1\r\nRICETTA=4\r\n"
    "[Strumento 2]\r\nPRESENTE=SI\r\nIMPIANTO=1.0\r\nRICETTA=6abc\r\n"
    "[Strumento 3]\r\nPRESENTE=NO\r\nIMPIANTO=1\r\nRICETTA=7\r\n"
    "[Strumento 4]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nRICETTA=8\r\n"
    "[Strumento 5]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nRICETTA=abc\r\n";

class MenuImpianti : public BancoRicette {
protected:
    void SetUp() override {
        AvviaRicette("programmi=5:2", "unita 2 ero-programmatore codice=1041 remoto=5\n");
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE);
        RigaUnita r;
        const QString colonne[COLONNE_UNITA] = {"2", "5", "5", "PRG", "41", "ERO", "1", "91", "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
        ConfigurazioneProgrammatore()[2].RegRemotoProgrammatore = 5;
        ConfigurazioneProgrammatore()[2].FcScritturaRemotoProgrammatore = 5;
        ConfigurazioneProgrammatore()[2].FcLetturaRemotoProgrammatore = 1;
        FrmProgrammer().Carica();
        PreparaEditorRicette();
        RemotoCorrente() = {-1, 5, 1};  // nothing current until a command makes it so
    }
};

// Every command of a plant menu, for plant 1.
struct CasoComando {
    std::string nome;
    std::function<void(frmProgrammer&)> esegui;
    friend std::ostream& operator<<(std::ostream& os, const CasoComando& c) { return os << c.nome; }
};

std::vector<CasoComando> Comandi() {
    return {
        {"Import", [](frmProgrammer& f) { f.MenuLeggi_Click(1); }},
        {"Delete", [](frmProgrammer& f) { f.MenuCancellaRicetta_Click(1); }},
        {"Activate", [](frmProgrammer& f) { f.MenuAttivaRicetta_Click(1); }},
        {"ChangeState", [](frmProgrammer& f) { f.menuModificaStato1_Click(1, 1); }},
        {"ShowState", [](frmProgrammer& f) { f.MenuVerificaStato_Click(1); }},
        {"FreeSegments", [](frmProgrammer& f) { f.MenuSegmentiLiberi_Click(1); }},
        {"RecipeStatus", [](frmProgrammer& f) { f.MenuVerificaProgrammi_Click(1); }},
        {"Events", [](frmProgrammer& f) { f.MenuVerificaEventi_Click(1); }},
        {"Outputs", [](frmProgrammer& f) { f.MenuVerificaUscite_Click(1); }},
    };
}

class Guardie : public MenuImpianti, public ::testing::WithParamInterface<CasoComando> {};

TEST_P(Guardie, SimulationIsSilentAndLevelsBelow20GetOnly1771) {
    frmProgrammer& f = FrmProgrammer();
    ModoSimulazione() = true;
    GetParam().esegui(f);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    ModoSimulazione() = false;
    for (int livello : {0, 10, 19}) {
        LivelloUtente() = livello;
        dialoghi->mostrati.clear();
        GetParam().esegui(f);
        ASSERT_EQ(dialoghi->mostrati.size(), 1u) << livello;
        EXPECT_EQ(Ultimo().testo, Stringa(1771));
        EXPECT_EQ(Ultimo().stile, Msg::Critico);
        EXPECT_EQ(Ultimo().titolo, f.Caption());
    }
    EXPECT_TRUE(Traffico().empty());
    // Level 20 passes: the command reaches the programmer or asks its question.
    LivelloUtente() = 20;
    dialoghi->mostrati.clear();
    dialoghi->risposte = {"No", "No", "No"};
    GetParam().esegui(f);
    EXPECT_TRUE(!Traffico().empty() || (!dialoghi->mostrati.isEmpty() && Ultimo().testo != Stringa(1771)));
}

INSTANTIATE_TEST_SUITE_P(MenuImpianti, Guardie, ::testing::ValuesIn(Comandi()),
                         NomiCasi([](const CasoComando& c) { return c.nome; }));

TEST_F(MenuImpianti, ParameterCountsOfEachPlant) {
    // Plant 1: its programmer (1000) and instruments 1 and 2 (4 and 6; "1.0"
    // names plant 1, "6abc" counts 6); plant 2: instrument 4 only (8), since
    // programmer 2 has no count and instrument 5's does not convert.
    EXPECT_EQ(ContaParametriRicettaImpianto(1), 1010);
    EXPECT_EQ(ContaParametriRicettaImpianto(2), 8);
    EXPECT_EQ(ContaParametriRicettaImpianto(3), 0);
}

TEST_F(MenuImpianti, DeletionWarnsByTheCountAndNoStopsBeforeTheNumber) {
    dialoghi->risposte = {"No"};
    FrmProgrammer().MenuCancellaRicetta_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 1u);
    EXPECT_EQ(Ultimo().testo, Stringa(1774) + Stringa(1775) + Stringa(1776) + "\r" + Stringa(1773));
    EXPECT_EQ(Ultimo().titolo, Stringa(1772));
    EXPECT_EQ(Ultimo().stile, Msg::SiNo | Msg::Domanda);
    EXPECT_TRUE(Traffico().empty());
}

// The recipe number question of deletion and activation, answered by the removal's own question.
struct CasoNumero {
    std::string nome;
    QString risposta;
    QString numero;  // the recipe asked about; "" none
    bool invalido;   // message 1846
    friend std::ostream& operator<<(std::ostream& os, const CasoNumero& c) { return os << c.nome; }
};

class NumeroRicetta : public MenuImpianti, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroRicetta, DeletionOnPlant2) {
    const CasoNumero& c = GetParam();
    dialoghi->risposte = {"Si", c.risposta, "No"};
    FrmProgrammer().MenuCancellaRicetta_Click(2);
    QStringList attesi{Stringa(1777) + Stringa(1776) + "\r" + Stringa(1773), Stringa(1847) + "\r" + Stringa(1835)};
    if (!c.numero.isEmpty()) attesi << StringaCon(1810, c.numero);
    if (c.invalido) attesi << Stringa(1846);
    EXPECT_EQ(Testi(), attesi);
    if (c.invalido) EXPECT_EQ(Ultimo().stile, Msg::Esclamazione);
    EXPECT_EQ(dialoghi->mostrati[1].titolo, Stringa(1772));
    EXPECT_TRUE(Traffico().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MenuImpianti, NumeroRicetta,
    ::testing::Values(CasoNumero{"Empty", "", "", false}, CasoNumero{"Cancel", "<ANNULLA>", "", false},
                      CasoNumero{"Text", "abc", "", true}, CasoNumero{"Zero", "0", "", true},
                      CasoNumero{"NinetyOne", "91", "", true}, CasoNumero{"Huge", "100000", "", true},
                      CasoNumero{"TwoAndAHalf", "2.5", "2", false}, CasoNumero{"ThreeAndAHalf", "3.5", "4", false},
                      CasoNumero{"Ninety", "90", "90", false}),
    NomiCasi([](const CasoNumero& c) { return c.nome; }));

TEST_F(MenuImpianti, ActivationAsksItsOwnNumber) {
    dialoghi->risposte = {"abc"};
    FrmProgrammer().MenuAttivaRicetta_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 2u);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(1844) + "\r" + Stringa(1835));
    EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(1845));
    EXPECT_EQ(Ultimo().testo, Stringa(1846));
    EXPECT_TRUE(Traffico().empty());
}

TEST_F(MenuImpianti, EachCommandAddressesItsPlantsProgrammer) {
    frmProgrammer& f = FrmProgrammer();
    f.menuModificaStato1_Click(2, 1);
    for (const std::string& t : Traffico()) EXPECT_EQ(t.substr(0, 2), "02") << t;
    EXPECT_EQ(f.FondoScala, 900.0f);
    // With a recipe of plant 1 open, a command of plant 2 takes programmer 2's
    // remote register but leaves the recipe with programmer 1's settings.
    f.MenuImpianto_Click(1);
    f.AbilitaEditor(true);
    EXPECT_EQ(f.FondoScala, 1200.0f);
    Comando("h 2 89 1");
    f.menuModificaStato1_Click(2, 1);
    const std::vector<std::string> t = Traffico();
    EXPECT_NE(std::find(t.begin(), t.end(), Frame(2, 5, 5, 0xFF00)), t.end());
    for (const std::string& r : t) EXPECT_EQ(r.substr(0, 2), "02") << r;
    EXPECT_EQ(f.FondoScala, 1200.0f);
    EXPECT_EQ(f.SSTab1.Tag, "1");
}

TEST_F(MenuImpianti, ShowStateOfASilentProgrammerGives1848Only) {
    Comando("guasto 1 silenzio");
    ImpostaTimeOut(300);
    ImpostaTentativi(1);
    FrmProgrammer().MenuVerificaStato_Click(1);
    EXPECT_EQ(Testi(), QStringList{Stringa(1848)});
    EXPECT_EQ(Ultimo().stile, Msg::Critico);
}

TEST_F(MenuImpianti, Plant4RunsThroughTheSelectionBox) {
    frmProgrammer& f = FrmProgrammer();
    f.MenuSegmentiLiberi_Click(4);
    EXPECT_EQ(f.AzioneImpianto4, 5);
    EXPECT_TRUE(f.Frm_SelProg(0).Visible);
    EXPECT_TRUE(Traffico().empty());
    f.Cmd_Annulla_Sel_Click();
    EXPECT_TRUE(Traffico().empty());
    f.menuModificaStato1_Click(4, 6);
    EXPECT_EQ(f.AzioneImpianto4, 10);
    EXPECT_EQ(f.ComandoStatoRichiesto, 6);
}

TEST_F(MenuImpianti, AFailedImportLeavesANewRecipeOfItsPlant) {
    cartella.scrivi("Supervisore.INI", QByteArray(CONFIGURAZIONE).replace("RICETTA=10\r\n", ""));
    frmProgrammer& f = FrmProgrammer();
    f.MenuImpianto_Click(2);
    dialoghi->risposte = {"abc"};
    f.MenuLeggi_Click(1);
    EXPECT_EQ(Testi(), (QStringList{Stringa(1834) + "\r" + Stringa(1835), Stringa(1840),
                                    Stringa(1838) + "\r" + Stringa(1839)}));
    EXPECT_EQ(f.SSTab1.Tag, "1");
    EXPECT_EQ(f.SSTab1.Tab, 0);
    EXPECT_TRUE(f.SSTab1.Visible);
    EXPECT_TRUE(f.Frm_Programma.Enabled);
    EXPECT_EQ(f.FondoScala, 1200.0f);
    EXPECT_FALSE(f.CaricamentoEditor);
    EXPECT_FALSE(f.CaricamentoRicetta);
}

}  // namespace
