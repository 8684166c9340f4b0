// The plant commands of the recipe editor's menus on the simulated plant:
// their guards, the recipe number question, the programmer each addresses,
// the deletion warning by the plant's parameter counts.
#include <functional>

#include "banco_ricette.h"
#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "comune/nomi_casi.h"
#include "recipes/menu_impianti.h"
#include "recipes/parametri_ricetta.h"
#include "units/caricatori_unita.h"

namespace menu_impianti_test {
namespace {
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
        // The second script line declares unit 2 as a programmer with remote 5, which is the unit
        // that programmer 2's plant-2 commands reach.
        AvviaRicette("programmi=5:2", "unita 2 ero-programmatore codice=1041 remoto=5\n");
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE);
        RigaUnita r;
        // Uses the same column layout as the Riga helper of the import fixture: address 2, remote
        // 5, then the fixed columns and 91 in the eighth column.
        const QString colonne[COLONNE_UNITA] = {"2", "5", "5", "PRG", "41", "ERO", "1", "91", "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
        // Programmer 2's remote is coil 5, forced with Modbus function 5 and read back with
        // function 1; the plant-2 test looks for exactly this write.
        ConfigurazioneProgrammatore()[2].RegRemotoProgrammatore = 5;
        ConfigurazioneProgrammatore()[2].FcScritturaRemotoProgrammatore = 5;
        ConfigurazioneProgrammatore()[2].FcLetturaRemotoProgrammatore = 1;
        // Carica runs only after the configuration file and the unit row are in place, and the
        // editor is prepared after it.
        FrmProgrammer().Carica();
        PreparaEditorRicette();
        RemotoCorrente() = {-1, 5, 1};  // nothing current until a command makes it so
    }
};

// Every command of a plant menu, for plant 1.
struct CasoComando {
    std::string nome;
    std::function<void(frmProgrammer&)> esegui;
    // Printing only the name lets gtest label a failing parameter by its command rather than by
    // its bytes.
    friend std::ostream& operator<<(std::ostream& os, const CasoComando& c) { return os << c.nome; }
};

// ChangeState passes plant 1 and state command 1; every other entry passes only plant 1.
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

// Simulation mode must show nothing at all. Levels 0, 10 and 19 (the bottom and the last level
// below 20) must each get exactly one critical message 1771, titled with the form caption. No
// guarded run may send a frame.
TEST_P(Guardie, SimulationIsSilentAndLevelsBelow20GetOnly1771) {
    frmProgrammer& f = FrmProgrammer();
    ModoSimulazione() = true;
    GetParam().esegui(f);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    ModoSimulazione() = false;
    for (int livello : {0, 10, 19}) {
        LivelloUtente() = livello;
        // Cleared on each pass so that the count of one belongs to this level alone.
        dialoghi->mostrati.clear();
        GetParam().esegui(f);
        ASSERT_EQ(dialoghi->mostrati.size(), 1u) << livello;
        EXPECT_EQ(Ultimo().testo, Stringa(1771));
        EXPECT_EQ(Ultimo().stile, Msg::Critico);
        EXPECT_EQ(Ultimo().titolo, f.Caption());
    }
    // Checked once after all four guarded runs, so a frame from any of them fails the test.
    EXPECT_TRUE(Traffico().empty());
    // Level 20 passes: the command reaches the programmer or asks its question.
    LivelloUtente() = 20;
    dialoghi->mostrati.clear();
    // Three "No" answers decline any warning, number question or confirmation the command may ask,
    // so a passing command stops without changing a recipe.
    dialoghi->risposte = {"No", "No", "No"};
    GetParam().esegui(f);
    // A command counts as let through if it either sent a frame or showed a dialog other than
    // 1771.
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
    // Plant 3 has no unit in the configuration, so its count is 0.
    EXPECT_EQ(ContaParametriRicettaImpianto(3), 0);
}

// Plant 1 has both a programmer count and instrument counts, so the warning joins 1774, 1775 and
// 1776. Answering "No" to it ends the command before the recipe number is asked.
TEST_F(MenuImpianti, DeletionWarnsByTheCountAndNoStopsBeforeTheNumber) {
    dialoghi->risposte = {"No"};
    FrmProgrammer().MenuCancellaRicetta_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 1u);
    EXPECT_EQ(Ultimo().testo, Stringa(1774) + Stringa(1775) + Stringa(1776) + "\r" + Stringa(1773));
    EXPECT_EQ(Ultimo().titolo, Stringa(1772));
    // The warning is a yes/no question, which is why a "No" answer can stop it.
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

// Plant 2 counts only instrument 4, so its warning is 1777 plus 1776 instead of plant 1's 1774 and
// 1775. "Si" passes the warning, the case's answer goes to the number question, and "No" declines
// the 1810 confirmation. Every path therefore ends without traffic.
TEST_P(NumeroRicetta, DeletionOnPlant2) {
    const CasoNumero& c = GetParam();
    dialoghi->risposte = {"Si", c.risposta, "No"};
    FrmProgrammer().MenuCancellaRicetta_Click(2);
    QStringList attesi{Stringa(1777) + Stringa(1776) + "\r" + Stringa(1773), Stringa(1847) + "\r" + Stringa(1835)};
    // StringaCon puts the parsed recipe number into message 1810, so "2.5" must show 2 there.
    if (!c.numero.isEmpty()) attesi << StringaCon(1810, c.numero);
    if (c.invalido) attesi << Stringa(1846);
    EXPECT_EQ(Testi(), attesi);
    if (c.invalido) { EXPECT_EQ(Ultimo().stile, Msg::Esclamazione); }
    // The number question carries the same title, 1772, as the warning before it.
    EXPECT_EQ(dialoghi->mostrati[1].titolo, Stringa(1772));
    EXPECT_TRUE(Traffico().empty());
}

// Empty and cancelled answers end quietly. Text, 0, 91 and 100000 are rejected, while 90 is
// accepted. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
INSTANTIATE_TEST_SUITE_P(
    MenuImpianti, NumeroRicetta,
    ::testing::Values(CasoNumero{"Empty", "", "", false}, CasoNumero{"Cancel", "<ANNULLA>", "", false},
                      CasoNumero{"Text", "abc", "", true}, CasoNumero{"Zero", "0", "", true},
                      CasoNumero{"NinetyOne", "91", "", true}, CasoNumero{"Huge", "100000", "", true},
                      CasoNumero{"TwoAndAHalf", "2.5", "2", false}, CasoNumero{"ThreeAndAHalf", "3.5", "4", false},
                      CasoNumero{"Ninety", "90", "90", false}),
    NomiCasi([](const CasoNumero& c) { return c.nome; }));

// Activation shows no warning first: its first dialog is its own number question, 1844 and 1835
// titled 1845. "abc" then gets 1846 and no frame.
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
    // Each traffic line starts with the unit address as two hex digits, so "02" means programmer
    // 2.
    for (const std::string& t : Traffico()) EXPECT_EQ(t.substr(0, 2), "02") << t;
    // Full scale 900 comes from the FullScale entry of programmer 2's section.
    EXPECT_EQ(f.FondoScala, 900.0f);
    // With a recipe of plant 1 open, a command of plant 2 takes programmer 2's
    // remote register but leaves the recipe with programmer 1's settings.
    f.MenuImpianto_Click(1);
    // Enabling the editor after opening plant 1 loads programmer 1's scale, 1200.
    f.AbilitaEditor(true);
    EXPECT_EQ(f.FondoScala, 1200.0f);
    // Sets the simulated unit 2's register 89 to 1 before the plant-2 command runs again.
    Comando("h 2 89 1");
    f.menuModificaStato1_Click(2, 1);
    const std::vector<std::string> t = Traffico();
    // Address 2, function 5, coil 5, value 0xFF00: the Modbus coil-on write to the remote register
    // set in SetUp.
    EXPECT_NE(std::find(t.begin(), t.end(), Frame(2, 5, 5, 0xFF00)), t.end());
    for (const std::string& r : t) EXPECT_EQ(r.substr(0, 2), "02") << r;
    EXPECT_EQ(f.FondoScala, 1200.0f);
    // The open recipe's tab still names plant 1.
    EXPECT_EQ(f.SSTab1.Tag, "1");
}

TEST_F(MenuImpianti, ShowStateOfASilentProgrammerGives1848Only) {
    // Silences programmer 1 in the simulator, so the state check gets no answer.
    Comando("guasto 1 silenzio");
    AttesaBreve(1);
    FrmProgrammer().MenuVerificaStato_Click(1);
    // Only 1848 is expected: a silent programmer must not stack further messages after it.
    EXPECT_EQ(Testi(), QStringList{Stringa(1848)});
    EXPECT_EQ(Ultimo().stile, Msg::Critico);
}

// Plant 4's commands go through the selection box instead of sending at once. Free segments stores
// action 5, state change 6 stores action 10, and cancelling the box sends nothing.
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
    // Drops the RICETTA=10 entry that the other tests add after CONFIGURAZIONE_RICETTE. Plant 2 is
    // open when plant 1's import fails on the answer "abc".
    cartella.scrivi("Supervisore.INI", QByteArray(CONFIGURAZIONE).replace("RICETTA=10\r\n", ""));
    frmProgrammer& f = FrmProgrammer();
    f.MenuImpianto_Click(2);
    dialoghi->risposte = {"abc"};
    f.MenuLeggi_Click(1);
    // The expected messages are the number question, then 1840, then the 1838 and 1839 failure.
    EXPECT_EQ(Testi(), (QStringList{Stringa(1834) + "\r" + Stringa(1835), Stringa(1840),
                                    Stringa(1838) + "\r" + Stringa(1839)}));
    // The failure leaves a new recipe of plant 1, the imported plant, on tab 0: visible, enabled,
    // scaled to 1200 and with both loading flags cleared.
    EXPECT_EQ(f.SSTab1.Tag, "1");
    EXPECT_EQ(f.SSTab1.Tab, 0);
    EXPECT_TRUE(f.SSTab1.Visible);
    EXPECT_TRUE(f.Frm_Programma.Enabled);
    EXPECT_EQ(f.FondoScala, 1200.0f);
    EXPECT_FALSE(f.CaricamentoEditor);
    EXPECT_FALSE(f.CaricamentoRicetta);
}

// The deletion warning by the plant's parameter counts reads as one sentence
// that keeps the operating parameters, in both languages.
struct CasoAvviso {
    std::string nome;
    QByteArray configurazione;  // the plant-1 units beyond the programmer's section
    Lingua lingua;
    QString avviso;
    friend std::ostream& operator<<(std::ostream& os, const CasoAvviso& c) { return os << c.nome; }
};

class AvvisoEliminazione : public MenuImpianti, public ::testing::WithParamInterface<CasoAvviso> {};

TEST_P(AvvisoEliminazione, SaysTheOperatingParametersStay) {
    const CasoAvviso& c = GetParam();
    // Each case rebuilds the configuration from CONFIGURAZIONE_RICETTE alone, so only the case's
    // entries decide which parts the warning names.
    cartella.scrivi("Supervisore.INI", QByteArray(CONFIGURAZIONE_RICETTE) + c.configurazione);
    ImpostaLingua(c.lingua);
    // "No" ends deletion at the warning, so it is the only dialog.
    dialoghi->risposte = {"No"};
    FrmProgrammer().MenuCancellaRicetta_Click(1);
    EXPECT_EQ(Testi(), QStringList{c.avviso + "\r" + Stringa(1773)});
    EXPECT_TRUE(Traffico().empty());
}

// Appended straight after CONFIGURAZIONE_RICETTE, this entry gives plant 1's programmer a count of
// 2.
const QByteArray PROGRAMMATORE_CON_PARAMETRI = "RICETTA=2\r\n";
// Instrument 1 on plant 1 with a count of 3.
const QByteArray STRUMENTO_CON_PARAMETRI = "[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nRICETTA=3\r\n";

// The texts are compared exactly, including the space that ends each English one. There are three
// Italian cases and two English ones.
INSTANTIATE_TEST_SUITE_P(
    MenuImpianti, AvvisoEliminazione,
    ::testing::Values(
        CasoAvviso{"ProgrammerAndInstrumentsItalian", PROGRAMMATORE_CON_PARAMETRI + STRUMENTO_CON_PARAMETRI,
                   Lingua::Italiano,
                   "Attenzione: L'eliminazione della ricetta non modificherà i parametri operativi (del programmatore "
                   "e degli strumenti) ad essa associati."},
        CasoAvviso{"ProgrammerOnlyItalian", PROGRAMMATORE_CON_PARAMETRI, Lingua::Italiano,
                   "Attenzione: L'eliminazione della ricetta non modificherà i parametri operativi (del "
                   "programmatore) ad essa associati."},
        CasoAvviso{"InstrumentsOnlyItalian", STRUMENTO_CON_PARAMETRI, Lingua::Italiano,
                   "Attenzione: L'eliminazione della ricetta non modificherà i parametri operativi (degli "
                   "strumenti) ad essa associati."},
        CasoAvviso{"ProgrammerAndInstrumentsEnglish", PROGRAMMATORE_CON_PARAMETRI + STRUMENTO_CON_PARAMETRI,
                   Lingua::Inglese,
                   "Attention: The recipe removing will not affect the operative parameters (of the programmer and "
                   "of the instruments) associated to the recipe. "},
        CasoAvviso{"InstrumentsOnlyEnglish", STRUMENTO_CON_PARAMETRI, Lingua::Inglese,
                   "Attention: The recipe removing will not affect the operative parameters (of the instruments) "
                   "associated to the recipe. "}),
    NomiCasi([](const CasoAvviso& c) { return c.nome; }));

// A failed import on plants 0, 1 and 4: whichever read stays silent, the
// editor is left with a new recipe of the plant whose every box that the
// import writes is empty (also those a recipe open before held).
const QByteArray CONFIGURAZIONE_IMPORTAZIONE = [] {
    // Enables plants 0, 1 and 4. Programmer 1 serves plant 1 and programmer 2 serves plant 4, so
    // plant 0 has instruments only.
    QByteArray c = "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_4=SI\r\n";
    // Both programmers get the same scale, output register, events 1 and 3 and the two recipe
    // parameters at 300 and 301.
    for (int n : {1, 2})
        c += "[Programmatore " + QByteArray::number(n) + "]\r\nPRESENTE=SI\r\nIMPIANTO=" + (n == 1 ? "1" : "4") +
             "\r\nInitScale=0\r\nFullScale=1200\r\nDecimals=1\r\nOUT1_REG=5\r\nEVENT_01=1\r\nEVENT_03=2\r\n"
             "RICETTA=2\r\nRic_01=P1:WRW,300,1\r\nRic_02=P2:WRW,301,0\r\n";
    // Instruments 1 and 2 of plant 0, 3 and 4 of plant 1, 5 and 6 of plant 4, at 11 to 16.
    for (int n = 1; n <= 6; ++n)
        c += "[Strumento " + QByteArray::number(n) + "]\r\nPRESENTE=SI\r\nIMPIANTO=" +
             QByteArray::number(n <= 2 ? 0 : n <= 4 ? 1 : 4) +
             "\r\nRICETTA=2\r\nRic_01=A:WRW,200,1\r\nRic_02=B:WRW,201,0\r\n";
    // Built once, when the namespace's constants are initialised.
    return c;
}();

// Programmer 1 at 1 and programmer 2 at 2 hold program 7: three segments,
// events 1 (break) and 3 (timer) used, every setting of the block with a value.
std::string ImpiantoImportazione() {
    std::string righe;
    for (int a : {1, 2}) {
        const std::string n = std::to_string(a);
        // Unit 2 is declared a programmer with remote 5 before its program lines; unit 1 gets no
        // such line here.
        if (a == 2) righe += "unita 2 ero-programmatore codice=1041 remoto=5\n";
        righe += "ricetta " + n + " 7 segmenti=3 604=1 606=1 618=500 619=3 620=1 621=0 622=250 623=600 624=2\n";
        righe += "h " + n + " 300 125\nh " + n + " 301 7\n";
    }
    for (int a = 11; a <= 16; ++a) {
        const std::string n = std::to_string(a);
        righe += "unita " + n + " ero-regolatore remoto=0\nh " + n + " 200 -15\nh " + n + " 201 4\n";
    }
    return righe;
}

struct CasoImportazione {
    std::string nome;
    int impianto;
    int indirizzo;  // the unit whose read stays silent
    int lettura;    // its Nth read with function code 3
    int registro;   // the register of that read
    friend std::ostream& operator<<(std::ostream& os, const CasoImportazione& c) { return os << c.nome; }
};

// Built directly on BancoRicette with its own plant script, so none of MenuImpianti's
// configuration or unit rows apply.
class ImportazioneFallita : public BancoRicette, public ::testing::WithParamInterface<CasoImportazione> {
protected:
    void SetUp() override {
        AvviaRicette("", ImpiantoImportazione());
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE_IMPORTAZIONE);
        // Unit 2 gets remote 5 and instruments 11 to 16 get remote 0 with numbers 1 to 6, matching
        // the script's units.
        Riga("2", "5", "91");
        for (int n = 1; n <= 6; ++n) Riga(QString::number(10 + n), "0", QString::number(n));
        for (int n : {1, 2}) {
            // Programmer 1's remote is coil 0 and programmer 2's is coil 5, as the coil commands
            // below use.
            ConfigurazioneProgrammatore()[static_cast<size_t>(n)].RegRemotoProgrammatore = n == 1 ? 0 : 5;
            ConfigurazioneProgrammatore()[static_cast<size_t>(n)].FcScritturaRemotoProgrammatore = 5;
            ConfigurazioneProgrammatore()[static_cast<size_t>(n)].FcLetturaRemotoProgrammatore = 1;
        }
        FrmProgrammer().Carica();
        PreparaEditorRicette();
        // The instrument parameter lists of the configuration must load, or the import has nothing
        // to read for 200 and 201.
        ASSERT_TRUE(CaricaParametriRicettaStrumenti());
        // Timer event 3's times and segment 1's break event, written as a send writes them.
        for (int a : {1, 2}) {
            const std::string coil = "c " + std::to_string(a) + " " + (a == 1 ? "0" : "5");
            // The coil is raised before the writes and lowered after them, so the programmer holds
            // these values as after a send.
            Comando(coil + " 1");
            for (const auto& [registro, valore] : std::vector<std::pair<int, int>>{
                     {600, 7}, {625, 3}, {626, 90}, {627, 150}, {700, 1}, {701, 0}, {708, 1}})
                ASSERT_EQ(ScriviParametro(6, registro, valore, a), valore) << registro;
            Comando(coil + " 0");
        }
        // The silent read is waited out once, after the reads before it.
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        // A single attempt means the silent read fails on its first timeout instead of being
        // retried.
        ImpostaTentativi(1);
        Traffico();
    }
    // Every row shares columns 3 to 7 and the last one; only address, remote and number vary.
    static void Riga(const QString& indirizzo, const QString& remoto, const QString& numero) {
        RigaUnita r;
        const QString colonne[COLONNE_UNITA] = {indirizzo, remoto, "5", "M", "41", "ERO", "1", numero, "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
    }
    // Every box the import writes that holds something, by name.
    static QStringList BoxPieni() {
        frmProgrammer& f = FrmProgrammer();
        PannelliRicetta& p = pannelliRicetta();
        QStringList pieni;
        const auto guarda = [&](const QString& nome, const QString& testo) {
            if (!testo.isEmpty()) pieni << nome + "=" + testo;
        };
        guarda("Lab_SP_Ini", f.Lab_SP_Ini.Caption());
        guarda("Lab_UscitaRegolante", f.Lab_UscitaRegolante.Caption());
        guarda("Lab_SetPointFinale", f.Lab_SetPointFinale.Caption());
        for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
            const QString r = QString::number(i);
            guarda("txtSP" + r, f.txtSP(i).Text());
            guarda("txtTime" + r, f.txtTime(i).Text());
            guarda("txtPID" + r, f.txtPID(i).Text());
            guarda("txtTrkg" + r, f.txtTrkg(i).Text());
            for (int k = 1; k <= NUMERO_EVENTI; ++k)
                if (f.Check(k)(i).Value() != 0) pieni << QString("Check%1(%2)").arg(k).arg(i);
        }
        for (int k = 0; k < NUMERO_EVENTI; ++k)
            for (int n = 1; n <= 5; ++n) guarda(QString("Txt_EvTimer%1(%2)").arg(n).arg(k), f.Txt_EvTimer(n)(k).Text());
        for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) guarda(QString("Txt_ValAltriP(%1)").arg(i), p.Txt_ValAltriP(i).Text());
        // Instrument panels 1 to 8 are all checked, including those of instruments on other
        // plants.
        for (int n = 1; n <= 8; ++n)
            for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i)
                guarda(QString("Txt_ValAltriS%1(%2)").arg(n).arg(i), p.Txt_ValAltriS(n)(i).Text());
        return pieni;
    }
    // The register of the last read with function code 3 that unit `indirizzo` got.
    int UltimoRegistroLetto(int indirizzo) {
        int registro = -1;
        for (const std::string& t : Traffico())
            if (std::stoi(t.substr(0, 2), nullptr, 16) == indirizzo && t.substr(3, 2) == "03")
                registro = std::stoi(t.substr(6, 2) + t.substr(9, 2), nullptr, 16);
        return registro;
    }
};

TEST_P(ImportazioneFallita, LeavesEveryBoxItWritesEmpty) {
    const CasoImportazione& c = GetParam();
    // A recipe open before: every parameter box holds a value.
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) pannelliRicetta().Txt_ValAltriP(i).setText("9");
    for (int n = 1; n <= 8; ++n)
        for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i) pannelliRicetta().Txt_ValAltriS(n)(i).setText("9");
    // The unit answers its earlier function-3 reads and goes silent from the case's Nth one.
    Comando("guasto " + std::to_string(c.indirizzo) + " silenzio fc=3 da=" + std::to_string(c.lettura));
    // "7" answers the number question with program 7, the program the script gave both
    // programmers.
    dialoghi->risposte = {"7"};
    frmProgrammer& f = FrmProgrammer();
    // Passes 2 for plant 4, whose programmer is programmer 2, and the plant number otherwise.
    EXPECT_FALSE(f.ImportaRicetta(c.impianto, c.impianto == 4 ? 2 : c.impianto));
    ASSERT_FALSE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Ultimo().testo, Stringa(1838) + "\r" + Stringa(1839));
    // Proves the silence hit the intended read. For example, Plant1TimerTime3 silences read 27:
    // reads 25 to 29 are 626 to 630, so the last register read is 628.
    EXPECT_EQ(UltimoRegistroLetto(c.indirizzo), c.registro);
    EXPECT_EQ(BoxPieni(), QStringList());
    // The editor stays on the imported plant's tab, not on the plant of the recipe open before.
    EXPECT_EQ(f.SSTab1.Tag, QString::number(c.impianto));
    EXPECT_FALSE(f.Lab_SP_Ini.Enabled);
    EXPECT_FALSE(f.CaricamentoRicetta);
}

// The reads with function code 3 of programmer 1 (and 2) in order: 601 to 624
// (1 to 24), timer event 3's times 626 to 630 (25 to 29), then per segment
// 702, 703, 704, 706, 707 and 708 (30 to 47), then parameters 300 and 301
// (48, 49). An instrument reads its parameters 200 and 201 (1, 2).
INSTANTIATE_TEST_SUITE_P(
    MenuImpianti, ImportazioneFallita,
    ::testing::Values(CasoImportazione{"Plant1SegmentCount", 1, 1, 1, 601},
                      CasoImportazione{"Plant1SoakUnit", 1, 1, 2, 602},
                      CasoImportazione{"Plant1Repetitions", 1, 1, 19, 619},
                      CasoImportazione{"Plant1FinalPid", 1, 1, 24, 624},
                      CasoImportazione{"Plant1TimerTime3", 1, 1, 27, 628},
                      CasoImportazione{"Plant1Segment1EndSetPoint", 1, 1, 31, 703},
                      CasoImportazione{"Plant1Segment2Tracking", 1, 1, 40, 707},
                      CasoImportazione{"Plant1Segment3BreakEvent", 1, 1, 47, 708},
                      CasoImportazione{"Plant1ProgrammerParameter2", 1, 1, 49, 301},
                      CasoImportazione{"Plant1Instrument3Parameter1", 1, 13, 1, 200},
                      CasoImportazione{"Plant1Instrument3Parameter2", 1, 13, 2, 201},
                      CasoImportazione{"Plant1Instrument4Parameter2", 1, 14, 2, 201},
                      CasoImportazione{"Plant0Instrument1Parameter1", 0, 11, 1, 200},
                      CasoImportazione{"Plant0Instrument1Parameter2", 0, 11, 2, 201},
                      CasoImportazione{"Plant0Instrument2Parameter2", 0, 12, 2, 201},
                      CasoImportazione{"Plant4SegmentCount", 4, 2, 1, 601},
                      CasoImportazione{"Plant4Repetitions", 4, 2, 19, 619},
                      CasoImportazione{"Plant4Segment2EndSetPoint", 4, 2, 37, 703},
                      CasoImportazione{"Plant4ProgrammerParameter2", 4, 2, 49, 301},
                      CasoImportazione{"Plant4Instrument5Parameter2", 4, 15, 2, 201},
                      CasoImportazione{"Plant4Instrument6Parameter1", 4, 16, 1, 200}),
    NomiCasi([](const CasoImportazione& c) { return c.nome; }));

}  // namespace

}  // namespace
}  // namespace menu_impianti_test
