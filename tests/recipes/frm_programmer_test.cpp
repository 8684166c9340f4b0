// The recipe editor's model: preparation and life cycle, the programmer's
// settings, the new recipe and the grid, the plant menus and tabs, the event
// boxes, the set-point boxes, the time options, the graph-start gesture and
// the instrument frames.
#include <QLocale>

#include <gtest/gtest.h>

#include "comune/main_test.h"
#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "run/misura_iniziale.h"
#include "run/stato.h"
#include "shell/layout.h"
#include "shell/mdi_form.h"
#include "views/form_sinottico.h"

namespace frm_programmer_test {
namespace {
namespace {

// Programmer 1: scale 0..1200 °C, one output, events 1 and 2 break, 3 timer,
// 10 end of cycle; programmer 2: scale -300..1000, two outputs, 1 decimal.
const QByteArray IMPIANTO_EDITOR =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_2=SI\r\nNOME_IMPIANTO_1=Tempra\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nMeasUnit=\xb0"
    "C\r\nDecimals=0\r\nInitValMis=20\r\nOUT1_REG=5\r\n"
    "EVENT_01=1\r\nEVENT_NAME_01=Gas\r\nEVENT_02=1\r\nEVENT_03=2\r\nEVENT_NAME_03=Porta\r\nEVENT_10=3\r\n"
    "[Programmatore 2]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nInitScale=-300\r\nFullScale=1000\r\nMeasUnit=C\r\n"
    "Decimals=1\r\nOUT1_REG=1\r\nOUT2_REG=2\r\n";

// Editor fixture: each test starts from Italian texts, the C locale, scripted dialogues, user
// level 30 and a temporary folder holding IMPIANTO_EDITOR as the INI, with the shared editor form
// loaded from it.
class Editor : public ::testing::Test {
protected:
    // The INI is written before Carica so that the load reads the two programmers of
    // IMPIANTO_EDITOR, and the scripted dialogues are installed first so that nothing the load
    // shows reaches a real box.
    void SetUp() override {
        ImpostaLingua(Lingua::Italiano);
        QLocale::setDefault(QLocale::c());
        // The fixture keeps a non-owning pointer taken before the move, so tests can queue answers
        // in risposte and read the shown dialogues in mostrati after ownership has passed to
        // ImpostaDialoghi.
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        // Level 30 is the lowest level the gesture cases accept: level 20 is refused for both the
        // graph-start value and the frame drag.
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", IMPIANTO_EDITOR);
        FrmProgrammer().Carica();
    }
    // The default locale is put back because CasellaValore can switch to a comma locale through
    // LocaleDelTest, and later tests format numbers with a point.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Every test works on the one form returned by FrmProgrammer, so whatever a test leaves on it
    // is only undone by what SetUp runs.
    static frmProgrammer& ed() { return FrmProgrammer(); }
    // A recipe of plant p open for editing, as the New command leaves it.
    static void Apri(int p) {
        // Choosing the plant menu first sets SSTab1.Tag and loads that plant's programmer settings
        // (PlantMenuOpening checks FondoScala), and only then is the editor enabled.
        ed().MenuImpianto_Click(p);
        ed().AbilitaEditor(true);
    }
    // Absent keys read as "<manca>", so a check can tell a key never written from one written
    // empty.
    static QString Chiave(const QString& s, const QString& k) { return LeggiIni(s, k, "<manca>"); }
    // The answers are consumed in order by the next dialogues; returning them lets a call be used
    // inline.
    QStringList Risposte(std::initializer_list<QString> r) { return dialoghi->risposte = QStringList(r); }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// Preparation and life cycle

TEST_F(Editor, PreparationLeavesNoRecipeOpen) {
    // After Carica no recipe is open: no plant tag, first tab, tabs 1..5 hidden, program frame
    // disabled and the status-bar plant panel empty.
    frmProgrammer& f = ed();
    EXPECT_EQ(f.Caption(), "Definizione Ricette");
    EXPECT_EQ(f.MenuPianta[1].MenuNuovaR.Caption, "Nuova...");
    EXPECT_EQ(f.MenuPianta[4].menuModificaStato1_(6).Caption, "Jump to the previous segment");
    EXPECT_EQ(f.MenuPianta[0].MenuChiudi.Caption, "Chiudi");
    EXPECT_FALSE(f.MenuPianta[0].MenuAttivaRicetta_.Visible);
    EXPECT_EQ(f.SSTab1.TabCaption(5), "Altri Strumenti");
    // Event boxes 0..4 are events 1..5 and index k from 4 on is event k+6, so index 4 is "Evento
    // 10" and index 13 is "Evento 19".
    EXPECT_EQ(f.Chk_EnEV(4).Caption, "Evento 10");
    EXPECT_EQ(f.Lab_EventoTempo(13).Caption(), "Evento 19");
    EXPECT_EQ(f.Frm_AltroStrumento(2).Caption, "Strumento 3");
    EXPECT_EQ(f.Lab_Spez(19).Caption(), "Eventi Break");
    EXPECT_EQ(f.SSTab1.Tag, "");
    EXPECT_EQ(f.SSTab1.Tab, 0);
    for (int s = 1; s < 6; ++s) EXPECT_FALSE(f.SSTab1.TabVisible(s)) << s;
    EXPECT_FALSE(f.Frm_Programma.Enabled);
    EXPECT_FALSE(f.CaricamentoEditor);
    EXPECT_FALSE(f.Frm_SelProg(0).Visible);
    EXPECT_FALSE(f.MenuAltriStrumenti.Visible);
    EXPECT_FALSE(f.MenuGrafico.Visible);
    EXPECT_FALSE(f.Frm_AltroProgrammatore.Visible);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "");
    // Each event's trace sits 4 units above the previous one: index 0 at 0, index 5 at 20.
    for (int k = 0; k < NUMERO_EVENTI; ++k) EXPECT_EQ(f.OffsetEventi[k], 4.0f * k);
    // The legend shows the event captions beside the graph's colours.
    EXPECT_EQ(f.Lab_Ev_tabella(4).Caption(), "Evento 10");
    EXPECT_EQ(f.Lin_Ev_tabella(4).BorderColor, 0x00FF00u);
    EXPECT_EQ(f.Lab_Ev_tabella(13).Caption(), "Evento 19");
    EXPECT_EQ(f.Lin_Ev_tabella(13).BorderColor, 0x0000C0u);
    EXPECT_EQ(f.Lin_Ev_tabella(13).BorderWidth, 3);
    EXPECT_FALSE(f.Frm_Ev_tabella.Visible);
    // The colours command shows the legend frame that starts hidden.
    f.Cmd_Colori_Click();
    EXPECT_TRUE(f.Frm_Ev_tabella.Visible);
    // The graph's line arrays: one element per segment, element 0 out of sight.
    EXPECT_EQ(f.ln_Ev10.Count(), NUMERO_SEGMENTI);
    EXPECT_EQ(f.ln_Ev10(49).BorderColor, 0x00FF00u);
    // A Y1 of -5000 keeps element 0 of the programme line above the drawing area.
    EXPECT_EQ(f.lnProgr(0).Y1, -5000);
}

TEST_F(Editor, EnglishCaptions) {
    // The language changes after SetUp has loaded the form, so the captions only turn English once
    // PreparaEditorRicette runs again.
    ImpostaLingua(Lingua::Inglese);
    PreparaEditorRicette();
    EXPECT_EQ(ed().Caption(), "Recipe Definition");
    EXPECT_EQ(ed().SSTab1.TabCaption(1), "Events");
    EXPECT_EQ(ed().Chk_EnEV(0).Caption, "Event 1");
    EXPECT_EQ(ed().Opt_QualeProg(4).Caption, "Programmer 5");
}

// A [Programmatore 3] section together with the caption and the enabled state that the third
// programmer option must take from it.
struct CasoScelta {
    std::string nome;
    QByteArray sezione;
    QString caption;
    bool abilitata;
    friend std::ostream& operator<<(std::ostream& os, const CasoScelta& c) { return os << c.nome; }
};

class SceltaProgrammatore : public Editor, public ::testing::WithParamInterface<CasoScelta> {};

TEST_P(SceltaProgrammatore, OptionOfProgrammer3) {
    const CasoScelta& c = GetParam();
    // The file is replaced as a whole, so programmer 3's section is the only one the preparation
    // can read.
    cartella.scrivi("Supervisore.INI", "[Programmatore 3]\r\n" + c.sezione);
    PreparaEditorRicette();
    EXPECT_EQ(ed().Opt_QualeProg(2).Caption, c.caption);
    EXPECT_EQ(ed().Opt_QualeProg(2).Enabled, c.abilitata);
    EXPECT_TRUE(ed().Opt_QualeProg(2).Visible);
}

// Padded "IMPIANTO= 4 " with PRESENTE=yes enables the option; PRESENTE=NO disables it; "04" takes
// its caption from the trimmed ZONA value yet stays disabled; with no section the default caption
// stays and the option is disabled, while all four cases keep it visible.
INSTANTIATE_TEST_SUITE_P(
    Configurazione, SceltaProgrammatore,
    ::testing::Values(CasoScelta{"plant 4 padded, yes", "IMPIANTO= 4 \r\nPRESENTE=yes\r\n", "Programmatore 3", true},
                      CasoScelta{"plant 4 absent", "IMPIANTO=4\r\nPRESENTE=NO\r\n", "Programmatore 3", false},
                      CasoScelta{"plant 04", "IMPIANTO=04\r\nPRESENTE=SI\r\nZONA= Forno A \r\n", "Forno A", false},
                      CasoScelta{"no section", "", "Programmatore 3", false}),
    NomiCasi());

// A new preparation resets the tab, the program frame, the status bar and the frame captions, but
// keeps the plant tag and the frames' tags and positions.
TEST_F(Editor, AnotherPreparationKeepsThePlantAndFramePlaces) {
    Apri(2);
    ed().Frm_AltroStrumento(1).Tag = "2";
    ed().Frm_AltroStrumento(1).Left = 777;
    ed().Frm_AltroStrumento(1).Caption = "FORNO";
    ed().SSTab1.setTab(3);
    MostraImpiantoRicetta(2);
    PreparaEditorRicette();
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(ed().SSTab1.Tag, "2");
    EXPECT_EQ(ed().SSTab1.Tab, 0);
    EXPECT_FALSE(ed().Frm_Programma.Enabled);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "");
    EXPECT_EQ(ed().Frm_AltroStrumento(1).Caption, "Strumento 2");
    EXPECT_EQ(ed().Frm_AltroStrumento(1).Tag, "2");
    EXPECT_EQ(ed().Frm_AltroStrumento(1).Left, 777);
    // Programmer 1's settings are the editor's again.
    EXPECT_EQ(ed().FondoScala, 1200.0f);
}

TEST_F(Editor, PlantInTheStatusBar) {
    MostraImpiantoRicetta(1);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "Ricetta per: Impianto 1");
    MostraImpiantoRicetta(4);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "Ricetta per: ");
    ed().Frm_SelProg(1).Tag = "Forno B";
    MostraImpiantoRicetta(4);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "Ricetta per: Forno B");
    MostraImpiantoRicetta(7);
    EXPECT_EQ(mdiForm().StatusBar.Panels(4).Text, "");
}

// A window smaller than 11295×9915 is enlarged to that size and centred: Left = (20000 − 11295) /
// 2 = 4352.5, and SSTab1 is centred in 11190 for 127.5.
TEST_F(Editor, ResizeKeepsTheMinimumAndCentres) {
    frmProgrammer& f = ed();
    f.Width = 8000;
    f.Height = 6000;
    f.Form_Resize(20000, 15000);
    EXPECT_EQ(f.Width, 11295);
    EXPECT_EQ(f.Height, 9915);
    EXPECT_EQ(f.Left, (20000 - 11295) / 2.0);
    EXPECT_EQ(f.Top, (15000 - 9915) / 2.0);
    EXPECT_EQ(f.SSTab1Left, (11190 - 10935) / 2.0);
    EXPECT_EQ(f.SSTab1Top, (9120 - 8895) / 2.0);
    EXPECT_EQ(f.Frm_VerificaProgrammi.Left, (11190 - 4455) / 2.0);

    // Maximised: the window keeps its place; its controls are centred in it.
    f.WindowState = StatoFinestra::Massimizzata;
    f.Width = 15000;
    f.Left = 0;
    f.Form_Resize(15000, 12000);
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.SSTab1Left, (15000 - 105 - 10935) / 2.0);
    EXPECT_EQ(f.Frm_MonitorLettura.Left, (15000 - 105 - 9255) / 2.0);

    // During a filling nothing moves; a hidden window's resize keeps the recipe.
    f.WindowState = StatoFinestra::Normale;
    Apri(1);
    f.Width = 9000;
    // While CaricamentoEditor is up the resize returns at once, so the width set just before stays
    // at 9000.
    f.CaricamentoEditor = true;
    f.Form_Resize(20000, 15000);
    EXPECT_EQ(f.Width, 9000);
    f.CaricamentoEditor = false;
    // The resize on its own leaves an open recipe's frame enabled.
    f.Form_Resize(20000, 15000);
    EXPECT_TRUE(f.Frm_Programma.Enabled);
}

// With no recipe open, closing asks nothing; with one open it asks question 651 under title 652,
// and "No" keeps the name and the frame.
TEST_F(Editor, ClosingARecipeAsksQuestion651) {
    ChiudiRicetta();
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());

    Apri(1);
    ed().Txt_NomeProgramma.setText("Tempra lunga");
    Risposte({"No"});
    ed().MenuChiudi_Click(3);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(651));
    EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(652));
    // Only the low byte of the style is compared with the Yes/No and question flags.
    EXPECT_EQ(dialoghi->mostrati[0].stile & 0xFF, Msg::SiNo | Msg::Domanda);
    EXPECT_TRUE(ed().Frm_Programma.Enabled);
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "Tempra lunga");

    // ChiudiRicetta goes through the same question, and "Si" empties the name and disables the
    // frame.
    Risposte({"Si"});
    ChiudiRicetta();
    EXPECT_FALSE(ed().Frm_Programma.Enabled);
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "");
}

// QueryUnload asks the same closing question, so a "No" keeps the window and the recipe.
TEST_F(Editor, ClosingTheWindowIsItsPageCommand) {
    CaricaTestiFissi();
    // The page command is wired to the recipes command, so the editor is shown again through the
    // same path as the first time.
    ed().ComandoPagina = [] { EseguiComando(NomiComandi().ComandoRicette); };
    EseguiComando(NomiComandi().ComandoRicette);
    ASSERT_TRUE(ed().Visible());
    Apri(1);
    ed().Txt_NomeProgramma.setText("Tempra");

    Risposte({"No"});
    ed().QueryUnload();
    EXPECT_TRUE(ed().Visible());
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "Tempra");

    // Hidden after Yes: the recipe on screen is dropped, the editor reset.
    Risposte({"Si"});
    ed().QueryUnload();
    EXPECT_FALSE(ed().Visible());
    EXPECT_FALSE(ed().Frm_Programma.Enabled);
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "");
    // Shown again: activated, the "Altri Strumenti" menu hidden.
    ed().MenuAltriStrumenti.Visible = true;
    EseguiComando(NomiComandi().ComandoRicette);
    EXPECT_FALSE(ed().MenuAltriStrumenti.Visible);
}

// The guard of the fillings is given back as found: a nested filling (the
// durations cleared inside the preparation) keeps the outer guard up.
TEST_F(Editor, NestedFillingKeepsTheGuard) {
    frmProgrammer& f = ed();
    bool durante = false;
    // The handler records the flag at the moment the box changes, so it shows what change handlers
    // see while a filling runs.
    f.txtTime(0).Change = [&] { durante = f.CaricamentoEditor; };
    {
        // PulisciDurate raises and lowers a guard of its own; the outer guard has to survive that
        // inner one, otherwise the typing below would run as a user edit.
        GuardiaCaricamentoEditor esterna(f);
        f.PulisciDurate();
        EXPECT_TRUE(f.CaricamentoEditor);
        f.txtTime(0).setText("01:00");
        EXPECT_TRUE(durante);
    }
    // Leaving the outer scope lowers the flag that was down before it.
    EXPECT_FALSE(f.CaricamentoEditor);
}

// ---------------------------------------------------------------------------
// Programmer settings and enabling

struct CasoSezione {
    // INI lines for programmer 5, and the checks to run on the form once they have been loaded.
    std::string nome;
    QByteArray righe;
    std::function<void(frmProgrammer&)> verifica;
    friend std::ostream& operator<<(std::ostream& os, const CasoSezione& c) { return os << c.nome; }
};

class ImpostazioniProgrammatore : public Editor, public ::testing::WithParamInterface<CasoSezione> {};

TEST_P(ImpostazioniProgrammatore, Loads) {
    // Programmer 2 first, so that the previous settings are known.
    ed().CaricaImpostazioniProgrammatore(2);
    // Keys that are present but not numbers keep programmer 2's values, which is why programmer 2
    // has to be loaded first.
    cartella.scrivi("Supervisore.INI", "[Programmatore 5]\r\n" + GetParam().righe);
    ed().CaricaImpostazioniProgrammatore(5);
    GetParam().verifica(ed());
}

// The worked cases: with no keys the scale is 0..1 with unit "?"; equal ends 100/100 move the end
// to 101; 0.5 is shown as ".5"; decimals 5 and -1 fall back to no decimals; "abc" types read 0;
// OUT1 and OUT2 as numbers with OUT3 " no " give index 0 the value 2.
INSTANTIATE_TEST_SUITE_P(
    Chiavi, ImpostazioniProgrammatore,
    ::testing::Values(
        CasoSezione{"no keys", "",
                    [](frmProgrammer& f) {
                        for (int k = 0; k < NUMERO_EVENTI; ++k) {
                            EXPECT_EQ(f.TipoEvento[k], 0);
                            EXPECT_EQ(f.LabNomeEvento(k).Caption(), "[----------]");
                            EXPECT_EQ(f.Chk_EnEV(k).ToolTipText, "");
                            EXPECT_EQ(f.Lab_Spez(k + 5).ToolTipText, "");
                        }
                        EXPECT_EQ(f.InizioScala, 0.0f);
                        EXPECT_EQ(f.FondoScala, 1.0f);
                        EXPECT_EQ(f.lbY(0).Caption(), "0 ");
                        EXPECT_EQ(f.lbY(1).Caption(), "1 ");
                        EXPECT_EQ(f.UnitaMisura, "?");
                        EXPECT_EQ(f.DecimaliProgrammatore, 0);
                        EXPECT_EQ(f.FormatoValore, "###0");
                        EXPECT_EQ(f.UsciteConfigurate[0], 0);
                        EXPECT_EQ(ValoreMisuratoIniziale(), 0.0f);
                    }},
        CasoSezione{"timer event named", "EVENT_02=2\r\nEVENT_NAME_02=Gas\r\n",
                    [](frmProgrammer& f) {
                        // Type 2 gets the timer tooltip, and enabling the editor opens its box
                        // unticked.
                        EXPECT_EQ(f.TipoEvento[1], 2);
                        EXPECT_EQ(f.Chk_EnEV(1).ToolTipText, "Evento tipo 2 (Evento Timer)");
                        EXPECT_EQ(f.LabNomeEvento(1).Caption(), "[Gas]");
                        f.AbilitaEditor(true);
                        EXPECT_TRUE(f.Chk_EnEV(1).Enabled);
                        EXPECT_EQ(f.Chk_EnEV(1).Value(), 0);
                        EXPECT_EQ(f.Lab_Spez(6).ToolTipText, "");
                    }},
        CasoSezione{"break event keeps its header tip", "EVENT_01=1\r\nEVENT_NAME_01=Vuoto\r\n",
                    [](frmProgrammer& f) {
                        f.AbilitaEditor(true);
                        // A break event's name is the tooltip of its header (index 5 + k) only
                        // while the editor is enabled.
                        EXPECT_EQ(f.Lab_Spez(5).ToolTipText, "Vuoto");
                        f.AbilitaEditor(false);
                        EXPECT_EQ(f.Lab_Spez(5).ToolTipText, "");
                    }},
        CasoSezione{"type 7", "EVENT_03=7\r\nEVENT_NAME_03=Olio\r\n",
                    [](frmProgrammer& f) {
                        // An unknown type such as 7 gets no tooltip, and enabling leaves its box
                        // ticked but disabled.
                        EXPECT_EQ(f.Chk_EnEV(2).ToolTipText, "");
                        EXPECT_EQ(f.LabNomeEvento(2).Caption(), "[Olio]");
                        f.AbilitaEditor(true);
                        EXPECT_FALSE(f.Chk_EnEV(2).Enabled);
                        EXPECT_EQ(f.Chk_EnEV(2).Value(), 1);
                    }},
        CasoSezione{"event 10 without name", "EVENT_10=1\r\n",
                    [](frmProgrammer& f) { EXPECT_EQ(f.LabNomeEvento(4).Caption(), "[----------]"); }},
        CasoSezione{"type not a number", "EVENT_11=abc\r\nEVENT_NAME_11=Aria\r\n",
                    [](frmProgrammer& f) {
                        // EVENT_11 is box index 5; "abc" reads as type 0 while its name is still
                        // shown.
                        EXPECT_EQ(f.TipoEvento[5], 0);
                        EXPECT_EQ(f.LabNomeEvento(5).Caption(), "[Aria]");
                    }},
        CasoSezione{"equal scale ends", "InitScale=100\r\nFullScale=100\r\nMeasUnit=C\r\n",
                    [](frmProgrammer& f) {
                        EXPECT_EQ(f.InizioScala, 100.0f);
                        EXPECT_EQ(f.FondoScala, 101.0f);
                        EXPECT_EQ(f.lbY(1).Caption(), "101 C");
                        EXPECT_EQ(f.Lab_Impostazioni(3).Caption(), "C");
                    }},
        CasoSezione{"fractional scale", "InitScale=0.5\r\nFullScale=-3\r\n",
                    [](frmProgrammer& f) {
                        EXPECT_EQ(f.lbY(0).Caption(), ".5 ");
                        EXPECT_EQ(f.FondoScala, -3.0f);  // a start above the end stays
                    }},
        CasoSezione{"not numbers keep the previous", "InitScale=abc\r\nDecimals=x\r\nInitValMis=?\r\n",
                    [](frmProgrammer& f) {
                        EXPECT_EQ(f.InizioScala, -300.0f);
                        EXPECT_EQ(f.DecimaliProgrammatore, 1);
                        EXPECT_EQ(f.FormatoValore, "###0.0");
                    }},
        CasoSezione{"decimals 5", "Decimals=5\r\n", [](frmProgrammer& f) { EXPECT_EQ(f.FormatoValore, "###0"); }},
        CasoSezione{"decimals -1", "Decimals=-1\r\n",
                    [](frmProgrammer& f) { EXPECT_EQ(f.DecimaliProgrammatore, 0); }},
        CasoSezione{"decimals 2", "Decimals=2\r\nInitValMis=12.5\r\n",
                    [](frmProgrammer& f) {
                        EXPECT_EQ(f.FormatoValore, "###0.00");
                        EXPECT_EQ(ValoreMisuratoIniziale(), 12.5f);
                    }},
        CasoSezione{"outputs", "OUT1_REG=100\r\nOUT2_REG=101\r\nOUT3_REG= no \r\n",
                    [](frmProgrammer& f) {
                        EXPECT_EQ(f.UsciteConfigurate[0], 2);
                        EXPECT_EQ(f.UsciteConfigurate[3], 0);
                    }}),
    NomiCasi());

// A second enabling of the editor empties and closes all five timer rows of the timer event, and
// sets the control combo from Manual to 2 (Output Power Off).
TEST_F(Editor, EnablingTwiceLeavesTimersEmptyAndOutputPowerOff) {
    frmProgrammer& f = ed();
    Apri(1);
    // Box 2 is event 3, the timer event of IMPIANTO_EDITOR.
    f.Chk_EnEV(2).setValue(1);  // the timer event
    f.Txt_EvTimer3(2).setText("01:00");
    f.Cmb_Controllo.setListIndex(0);
    f.AbilitaEditor(true);
    // Txt_EvTimer(n) picks timer row n (1..5) of the arrays Txt_EvTimer1..Txt_EvTimer5.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(f.Txt_EvTimer(n)(2).Text(), "");
        EXPECT_FALSE(f.Txt_EvTimer(n)(2).Enabled);
    }
    EXPECT_EQ(f.Cmb_Controllo.ListIndex(), 2);
    EXPECT_TRUE(f.Lab_EventoTempo(14).Enabled);
    // Programmer 1 configures no event 11, so its box stays closed.
    EXPECT_FALSE(f.Chk_EnEV(5).Enabled);  // event 11: not configured
    EXPECT_TRUE(f.txtSP(0).Enabled);      // row 1 open again
    // Name and notes are enabled apart from the editor: AbilitaEditor(false) closes the name
    // again, while AbilitaNomeENote leaves the segment combo closed.
    f.AbilitaNomeENote(true);
    f.AbilitaEditor(false);
    EXPECT_FALSE(f.Txt_NomeProgramma.Enabled);
    f.AbilitaNomeENote(true);
    EXPECT_TRUE(f.Txt_NomeProgramma.Enabled);
    EXPECT_TRUE(f.Txt_NotePG.Enabled);
    EXPECT_FALSE(f.Cmb_Spezzate.Enabled);
}

// ---------------------------------------------------------------------------
// New recipe and the grid

TEST_F(Editor, NewRecipeDefaults) {
    // The event box is forced open and ticked here, to show that InizializzaRicetta unticks it.
    frmProgrammer& f = ed();
    f.Chk_EnEV(0).Enabled = true;
    f.Chk_EnEV(0).setValue(1);
    f.InizializzaRicetta();
    // 90 recipe numbers, and 102 repetition entries whose last one, index 101, is "INF".
    EXPECT_EQ(f.Cmb_NumeroPrg.ListCount(), 90);
    EXPECT_EQ(f.Cmb_NumeroPrg.ListIndex(), 0);
    EXPECT_EQ(f.Cmb_Spezzate.List(f.Cmb_Spezzate.ListIndex()), "1");
    EXPECT_EQ(f.Cmb_Ripetizioni.ListCount(), 102);
    EXPECT_EQ(f.Cmb_Ripetizioni.List(101), "INF");
    EXPECT_EQ(f.Cmb_Ripetizioni.ListIndex(), 0);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), -1);
    EXPECT_EQ(f.Cmb_Controllo.ListIndex(), -1);
    EXPECT_EQ(f.Cmb_Controllo.List(2), "Output Power Off");
    EXPECT_EQ(f.Cmb_PID_Finale.ListIndex(), -1);
    EXPECT_EQ(f.Opt_TipoRampa(0).Value(), 1);
    EXPECT_EQ(f.Opt_TipoStasi(0).Value(), 1);
    EXPECT_EQ(f.Opt_SPInit(0).Value(), 1);
    EXPECT_FALSE(f.Lab_SP_Ini.Enabled);
    // The axis labels and the set-point tooltip take programmer 1's scale 0..1200 and its unit.
    EXPECT_EQ(f.lbY(1).Caption(), QString("1200 °C"));
    EXPECT_EQ(f.Lab_Spez(1).ToolTipText, QString("Valore compreso tra 0 e 1200 °C"));
    EXPECT_EQ(f.lbX(1).Caption(), "00:00:00");
    // The editor is disabled first (which unticks every event box), then
    // every row is closed.
    EXPECT_EQ(f.Chk_EnEV(0).Value(), 0);
    EXPECT_FALSE(f.txtSP(0).Enabled);
    // Keyboard order and fonts of the grid.
    EXPECT_EQ(f.txtSegment(1).TabIndex, 319);
    EXPECT_EQ(f.txtTrkg(1).TabIndex, 323);
    EXPECT_EQ(f.Check1(1).TabIndex, 324);
    EXPECT_EQ(f.Check14(1).TabIndex, 337);
    EXPECT_EQ(f.txtSP(2).TabIndex, 339);
    EXPECT_TRUE(f.txtSegment(3).FontBold);
    EXPECT_FALSE(f.txtSP(3).FontBold);
    EXPECT_EQ(f.txtPID(3).FontName, "Arial");
    // The check boxes sit 2 units below the segment box of their row.
    EXPECT_EQ(f.Check5(3).Top, f.txtSegment(3).Top + 2);
}

// Combo index n opens rows 0..n; lowering it empties and closes the rows above it, and raising it
// again reopens them empty.
TEST_F(Editor, SegmentCountOpensAndEmptiesRows) {
    frmProgrammer& f = ed();
    Apri(1);
    f.Chk_EnEV(0).setValue(1);  // break event 1
    f.Chk_EnEV(2).setValue(1);  // timer event 3
    f.Cmb_Spezzate.setListIndex(4);
    for (int r = 0; r < 5; ++r) {
        f.txtSP(r).setText(QString::number(100 * r));
        f.Check1(r).setValue(1);
        EXPECT_TRUE(f.Check1(r).Enabled);
        // Event 2 is not ticked, so its column stays closed; event 3 is a timer event and never
        // opens a grid column.
        EXPECT_FALSE(f.Check2(r).Enabled);  // not ticked
        EXPECT_FALSE(f.Check3(r).Enabled);  // a timer event
        EXPECT_TRUE(f.txtPID(r).Enabled);
    }
    f.Cmb_Spezzate.setListIndex(2);
    EXPECT_EQ(f.txtSP(3).Text(), "");
    EXPECT_EQ(f.Check1(4).Value(), 0);
    EXPECT_FALSE(f.txtSP(4).Enabled);
    // Closed boxes are painted COLORE_FACCIA.
    EXPECT_EQ(f.txtSP(4).BackColor, COLORE_FACCIA);
    f.Cmb_Spezzate.setListIndex(4);
    EXPECT_EQ(f.txtSP(3).Text(), "");
    EXPECT_TRUE(f.txtSP(3).Enabled);
    EXPECT_EQ(f.txtSP(2).Text(), "200");
    EXPECT_EQ(f.Check1(2).Value(), 1);
    // Unticking the event closes its column in the open rows, keeping the ticks.
    f.Chk_EnEV(0).setValue(0);
    EXPECT_FALSE(f.Check1(2).Enabled);
    EXPECT_EQ(f.Check1(2).Value(), 1);

    // AbilitaSpezzate clamps its argument: 99 opens rows up to 49, and -3 closes and empties every
    // row, row 0 included.
    f.AbilitaSpezzate(99);
    EXPECT_TRUE(f.txtSP(49).Enabled);
    f.AbilitaSpezzate(-3);
    EXPECT_FALSE(f.txtSP(0).Enabled);
    EXPECT_EQ(f.txtSP(0).Text(), "");
    f.Cmb_Spezzate.setListIndex(-1);
    EXPECT_FALSE(f.txtSP(0).Enabled);
    // Segment numbers are two-digit and 1-based: row 0 is "01" and row 49 is "50".
    EXPECT_EQ(f.txtSegment(0).Text(), "01");
    EXPECT_EQ(f.txtSegment(49).Text(), "50");
}

TEST_F(Editor, NoOutputClosesThePidColumn) {
    frmProgrammer& f = ed();
    // The rewritten programmer 1 has no OUTn_REG keys, so it has no output.
    cartella.scrivi("Supervisore.INI", "[Programmatore 1]\r\nEVENT_01=1\r\n");
    Apri(1);
    f.Cmb_Spezzate.setListIndex(1);
    f.txtPID(0).setText("3");
    f.AbilitaSpezzate(2);
    // With no output the PID column is closed and painted as face colour, but its text is kept;
    // the tracking column stays open.
    EXPECT_FALSE(f.txtPID(0).Enabled);
    EXPECT_EQ(f.txtPID(0).BackColor, COLORE_FACCIA);
    EXPECT_EQ(f.txtPID(0).Text(), "3");
    EXPECT_TRUE(f.txtTrkg(0).Enabled);
}

// Durations are cleared under the editor's guard, so change handlers that count only when the
// guard is down count nothing.
TEST_F(Editor, ClearingDurationsLeavesEveryTypeAtZero) {
    frmProgrammer& f = ed();
    int controlli = 0;
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
        f.txtTime(i).setText("01:00");
        f.txtTime(i).ToolTipText = "Tempo in hh:mm";
        f.txtTime(i).Change = [&] { controlli += f.CaricamentoEditor ? 0 : 1; };
    }
    f.TipoTempo.fill(2);
    f.PulisciDurate();
    EXPECT_EQ(controlli, 0);
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
        EXPECT_EQ(f.txtTime(i).Text(), "");
        EXPECT_EQ(f.txtTime(i).ToolTipText, "");
    }
    // TipoTempo holds NUMERO_SEGMENTI + 1 elements, and the clearing zeroes each one of them.
    for (int i = 0; i <= NUMERO_SEGMENTI; ++i) EXPECT_EQ(f.TipoTempo[i], 0);
    EXPECT_FALSE(f.CaricamentoEditor);
}

// Emptying a set point resets its row's segment type, time type and time text.
TEST_F(Editor, EmptiedSetPointResetsItsRow) {
    frmProgrammer& f = ed();
    Apri(1);
    f.txtSP(0).setText("500");
    f.txtTime(0).setText("01:00");
    f.TipoSegmento[0] = 1;
    f.TipoTempo[0] = 1;
    f.txtSP(0).setText("");
    EXPECT_EQ(f.TipoSegmento[0], 0);
    EXPECT_EQ(f.TipoTempo[0], 0);
    EXPECT_EQ(f.txtTime(0).Text(), "");
}

// ---------------------------------------------------------------------------
// End-of-program control

TEST_F(Editor, ControlTypeOpensItsInputs) {
    // Item 0 (Manual) opens the output button, item 1 opens the PID combo and clears the output
    // value, and item 2 clears the final set point and the PID choice.
    frmProgrammer& f = ed();
    Apri(1);  // one output
    f.Cmb_Controllo.setListIndex(0);
    EXPECT_TRUE(f.Cmd_UscitaRegolante.Enabled);
    EXPECT_EQ(f.Lab_UscitaRegolante.BackColor, COLORE_BIANCO);
    EXPECT_FALSE(f.Cmd_SetPointFinale.Enabled);
    f.Lab_UscitaRegolante.setCaption("50.0");
    f.Cmb_Controllo.setListIndex(1);
    EXPECT_EQ(f.Lab_UscitaRegolante.Caption(), "");
    EXPECT_FALSE(f.Lab_UscitaRegolante.Enabled);
    EXPECT_TRUE(f.Cmb_PID_Finale.Enabled);
    EXPECT_EQ(f.Cmb_PID_Finale.ListIndex(), -1);
    f.Cmb_PID_Finale.setListIndex(3);
    f.Lab_SetPointFinale.setCaption("800");
    f.Cmb_Controllo.setListIndex(2);
    EXPECT_EQ(f.Lab_SetPointFinale.Caption(), "");
    EXPECT_EQ(f.Cmb_PID_Finale.ListIndex(), -1);
    EXPECT_FALSE(f.Cmb_PID_Finale.Enabled);

    // A programmer with no output: Manual and Set Point turn into Output Power Off.
    cartella.scrivi("Supervisore.INI", "[Programmatore 3]\r\nOUT1_REG=NO\r\n");
    f.AbilitaEditor(false);
    Apri(3);
    // On such a programmer Manual and Set Point are both turned into item 2, with both value
    // buttons closed.
    for (int voce : {0, 1}) {
        f.Cmb_Controllo.setListIndex(voce);
        EXPECT_EQ(f.Cmb_Controllo.ListIndex(), 2);
        EXPECT_FALSE(f.Cmd_UscitaRegolante.Enabled);
        EXPECT_FALSE(f.Cmd_SetPointFinale.Enabled);
    }
}

// ---------------------------------------------------------------------------
// Event enable boxes

struct CasoEvento {
    // k is the box index (3 is event 4, the EVENT_04 of the section), tipo the configured type,
    // and the flags are what ticking must open.
    int k;
    int tipo;
    bool reset;    // the end-of-program reset opened
    bool colonna;  // the grid column opened in the used rows
    bool timer;    // the timer row opened
    friend std::ostream& operator<<(std::ostream& os, const CasoEvento& c) { return os << "tipo " << c.tipo; }
};

class CasellaEvento : public Editor, public ::testing::WithParamInterface<CasoEvento> {};

TEST_P(CasellaEvento, TickAndUntick) {
    const CasoEvento& c = GetParam();
    frmProgrammer& f = ed();
    cartella.scrivi("Supervisore.INI",
                    "[Programmatore 1]\r\nEVENT_04=" + QByteArray::number(c.tipo) + "\r\n");
    Apri(1);
    f.Cmb_Spezzate.setListIndex(1);
    // The text typed before the tick checks that opening a timer row keeps the text already there.
    f.Txt_EvTimer2(c.k).setText("00:10");  // kept when the row opens
    // The underline is set beforehand so that ticking can be seen to clear the header's trace
    // mark.
    f.Lab_Spez(5 + c.k).FontUnderline = true;
    f.Chk_EnEV(c.k).setValue(1);
    EXPECT_EQ(f.Cmb_ResetEventi.Enabled, c.reset);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), c.reset ? 0 : -1);
    EXPECT_EQ(f.LabFineProg(0).Enabled, c.reset);
    EXPECT_FALSE(f.Lab_Spez(5 + c.k).FontUnderline);
    // With combo index 1 only rows 0 and 1 are open, so row 2's column stays closed whatever the
    // type.
    EXPECT_EQ(f.Check4(1).Enabled, c.colonna);
    EXPECT_FALSE(f.Check4(2).Enabled);
    EXPECT_EQ(f.Txt_EvTimer5(c.k).Enabled, c.timer);
    EXPECT_EQ(f.Lab_EventoTempo(c.k).Enabled, c.timer);
    if (c.timer) {
        EXPECT_EQ(f.Txt_EvTimer2(c.k).Text(), "00:10");
    }
    f.Chk_EnEV(c.k).setValue(0);
    EXPECT_FALSE(f.Cmb_ResetEventi.Enabled);
    EXPECT_FALSE(f.Check4(1).Enabled);
    EXPECT_FALSE(f.Txt_EvTimer5(c.k).Enabled);
    if (c.timer) {
        // Unticking a timer event empties its timer row and paints it face colour.
        EXPECT_EQ(f.Txt_EvTimer2(c.k).Text(), "");
        EXPECT_EQ(f.Txt_EvTimer2(c.k).BackColor, COLORE_FACCIA);
    }
}

// Only type 1 (break) opens the reset choice and the grid column; type 2 opens the timer row;
// types 3 and 4 open neither.
INSTANTIATE_TEST_SUITE_P(Tipi, CasellaEvento,
                         ::testing::Values(CasoEvento{3, 1, true, true, false}, CasoEvento{3, 2, false, false, true},
                                           CasoEvento{3, 3, false, false, false},
                                           CasoEvento{3, 4, false, false, false}),
                         NomiCasi());

// While a break event remains ticked, unticking another one puts the reset back to index 0;
// unticking the last one clears it to -1 and closes it.
TEST_F(Editor, ResetChoiceFollowsTheBreakEvents) {
    frmProgrammer& f = ed();
    Apri(1);
    f.Chk_EnEV(0).setValue(1);
    f.Chk_EnEV(1).setValue(1);
    f.Cmb_ResetEventi.setListIndex(1);  // "NO"
    f.Chk_EnEV(1).setValue(0);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), 0);
    f.Chk_EnEV(0).setValue(0);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), -1);
    EXPECT_FALSE(f.Cmb_ResetEventi.Enabled);
}

// ---------------------------------------------------------------------------
// Set-point input boxes

struct CasoValore {
    std::string nome;
    // The box decides which of the three Chiedi methods runs.
    int box;  // 0 initial set point (programmer), 1 control output, 2 final set point
    int programmatore;
    bool virgola;  // a locale that writes decimals with a comma
    // risposta is the scripted input, and atteso is the returned text, empty when the input is
    // refused.
    QString risposta;
    QString atteso;
    friend std::ostream& operator<<(std::ostream& os, const CasoValore& c) { return os << c.nome; }
};

class CasellaValore : public Editor, public ::testing::WithParamInterface<CasoValore> {};

TEST_P(CasellaValore, AcceptsOrRefuses) {
    const CasoValore& c = GetParam();
    // Programmer 1 has scale 0..1200 with no decimals; programmer 2 has -300..1000 with one
    // decimal and two outputs.
    ed().CaricaImpostazioniProgrammatore(c.programmatore);
    if (c.virgola) LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    dialoghi->risposte = QStringList{c.risposta};
    const QString r = c.box == 0   ? ed().ChiediSetPointIniziale()
                      : c.box == 1 ? ed().ChiediUscitaRegolante()
                                   : ed().ChiediSetPointFinale();
    EXPECT_EQ(r, c.atteso);
}

// Rounding comes before the range check: 1200.4 becomes 1200 and is kept, 1200.6 becomes 1201 and
// is refused. Either separator is read as the decimal point in either locale, a value with
// grouping is refused, and one output allows 0..100 while two allow -100..+100.
INSTANTIATE_TEST_SUITE_P(
    Voci, CasellaValore,
    ::testing::Values(CasoValore{"start of scale", 0, 1, false, "0", "0"},
                      CasoValore{"full scale", 2, 1, false, "1200", "1200"},
                      CasoValore{"just below", 0, 1, false, "-1", ""},
                      CasoValore{"rounded into the scale", 0, 1, false, "1200.4", "1200"},
                      CasoValore{"rounded out of the scale", 0, 1, false, "1200.6", ""},
                      CasoValore{"one decimal", 0, 2, false, "850", "850.0"},
                      CasoValore{"one decimal rounded", 2, 2, false, "850.46", "850.5"},
                      CasoValore{"comma locale", 0, 2, true, "850", "850,0"},
                      CasoValore{"comma out of scale", 0, 2, true, "1000,4", ""},
                      CasoValore{"comma at the end", 2, 2, true, "1000,04", "1000,0"},
                      CasoValore{"comma locale reads a point", 0, 2, true, "12.5", "12,5"},
                      CasoValore{"point locale reads a comma", 0, 2, false, "12,5", "12.5"},
                      CasoValore{"point locale comma at the end", 2, 2, false, "1000,04", "1000.0"},
                      CasoValore{"point locale negative comma", 1, 2, false, "-5,5", "-5.5"},
                      CasoValore{"grouped comma", 0, 2, false, "1.000,5", ""},
                      CasoValore{"grouped point", 2, 2, true, "1,000.5", ""},
                      CasoValore{"not a number", 0, 1, false, "abc", ""},
                      CasoValore{"empty", 2, 1, false, "", ""},
                      CasoValore{"cancelled", 2, 1, false, "<ANNULLA>", ""},
                      CasoValore{"one output 100.04", 1, 1, false, "100.04", "100.0"},
                      CasoValore{"one output 100.06", 1, 1, false, "100.06", ""},
                      CasoValore{"one output negative", 1, 1, false, "-5", ""},
                      CasoValore{"two outputs negative", 1, 2, false, "-100", "-100.0"}),
    NomiCasi());

TEST_F(Editor, SetPointPromptAndTitle) {
    ed().CaricaImpostazioniProgrammatore(2);
    ed().ChiediSetPointIniziale();
    ed().ChiediUscitaRegolante();
    ASSERT_EQ(dialoghi->mostrati.size(), 2);
    // The prompt writes the range with the programmer's decimals and separates its two lines with
    // "\r".
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Valore del setpoint iniziale [C]:\rValori da -300.0 a 1000.0");
    EXPECT_EQ(dialoghi->mostrati[0].titolo, "Impostazione del setpoint iniziale");
    EXPECT_EQ(dialoghi->mostrati[1].testo,
              "Valore uscita regolante a fine programma:\rValori da -100.0 a +100.0 %");
}

// An accepted output is shown with one decimal, a cancel keeps the shown value, and 140 is out of
// range, so the value is cleared.
TEST_F(Editor, InputBoxHandlersKeepTheValueOnCancel) {
    frmProgrammer& f = ed();
    Apri(1);
    f.Cmb_Controllo.setListIndex(0);
    Risposte({"40"});
    f.Cmd_UscitaRegolante_Click();
    EXPECT_EQ(f.Lab_UscitaRegolante.Caption(), "40.0");
    Risposte({"<ANNULLA>"});
    f.Cmd_UscitaRegolante_Click();
    EXPECT_EQ(f.Lab_UscitaRegolante.Caption(), "40.0");
    Risposte({"140"});
    f.Cmd_UscitaRegolante_Click();
    EXPECT_EQ(f.Lab_UscitaRegolante.Caption(), "");

    // The initial set point: option 1 asks; a cancel returns to option 0.
    Risposte({"<ANNULLA>"});
    // Ticking option 1 asks for the value, and a cancel moves the choice back to option 0.
    f.Opt_SPInit(1).setValue(1);
    EXPECT_EQ(f.Opt_SPInit(0).Value(), 1);
    EXPECT_EQ(f.Opt_SPInit(1).Value(), 0);
    EXPECT_FALSE(f.Lab_SP_Ini.Enabled);
    Risposte({"300"});
    f.Opt_SPInit(1).setValue(1);
    EXPECT_EQ(f.Lab_SP_Ini.Caption(), "300");
    EXPECT_TRUE(f.Lab_SP_Ini.Enabled);
    EXPECT_EQ(f.Lab_SP_Ini.BackColor, COLORE_BIANCO);
    Risposte({"<ANNULLA>"});
    f.Lab_SP_Ini_DblClick();
    EXPECT_EQ(f.Lab_SP_Ini.Caption(), "300");
    EXPECT_EQ(f.Opt_SPInit(1).Value(), 1);
    Risposte({"5000"});
    // A refused 5000 (above 1200) empties the label, paints it face colour and returns to option
    // 0.
    f.Lab_SP_Ini.DblClick();
    EXPECT_EQ(f.Lab_SP_Ini.Caption(), "");
    EXPECT_EQ(f.Lab_SP_Ini.BackColor, COLORE_FACCIA);
    EXPECT_EQ(f.Opt_SPInit(0).Value(), 1);

    // While a recipe is read in, the option asks nothing.
    f.CaricamentoRicetta = true;
    dialoghi->mostrati.clear();
    f.Opt_SPInit(1).setValue(1);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(f.Opt_SPInit(1).Value(), 1);
}

// ---------------------------------------------------------------------------
// Time options

TEST_F(Editor, TimeOptionsSetTheTooltips) {
    frmProgrammer& f = ed();
    Apri(1);
    // Lab_Spez(2) sums up both units; option 1 of each group means mm:ss.
    f.Opt_TipoRampa(1).setValue(1);
    EXPECT_EQ(f.Lab_Spez(2).ToolTipText, "Durata delle rampe in mm:ss, Durata delle stasi in hh:mm");
    f.Opt_TipoStasi(1).setValue(1);
    EXPECT_EQ(f.Lab_Spez(2).ToolTipText, "Durata delle rampe in mm:ss, Durata delle stasi in mm:ss");
    // Timer boxes take the stasis unit: mm:ss here, with ON tooltips for row 1 and OFF tooltips
    // for row 4.
    EXPECT_EQ(f.Txt_EvTimer1(13).ToolTipText, "Tempo in mm:ss - Stato uscita ON");
    EXPECT_EQ(f.Txt_EvTimer4(0).ToolTipText, "Tempo in mm:ss - Stato uscita OFF");
    EXPECT_EQ(f.Opt_TipoRampa(0).Value(), 0);

    f.Cmb_Spezzate.setListIndex(1);
    f.txtTime(0).setText("01:00");
    f.txtTime(1).setText("00:30");
    f.TipoTempo[1] = 2;
    // Moving to digit/h empties the ramp times and resets the time types even of rows whose text
    // stays.
    f.Opt_TipoRampa(2).setValue(1);
    EXPECT_EQ(f.txtTime(0).Text(), "");
    EXPECT_EQ(f.TipoTempo[1], 0);
    EXPECT_EQ(f.Lab_Spez(2).ToolTipText, "Durata delle rampe in digit/h, Durata delle stasi in mm:ss");
    f.txtTime(0).setText("120");
    // Leaving digit/h keeps the text typed in that unit.
    f.Opt_TipoRampa(0).setValue(1);
    EXPECT_EQ(f.txtTime(0).Text(), "120");
}

// ---------------------------------------------------------------------------
// The graph-start gesture

struct CasoInizio {
    // A plant tag, the user level, the button and keys of the gesture, the typed answer, and the
    // key expected afterwards.
    std::string nome;
    QString impianto;
    int livello, pulsante, tasti;
    QString risposta;
    QString scritto;  // "InitValMis" of programmer 2 afterwards
    friend std::ostream& operator<<(std::ostream& os, const CasoInizio& c) { return os << c.nome; }
};

class InizioGrafico : public Editor, public ::testing::WithParamInterface<CasoInizio> {};

TEST_P(InizioGrafico, WritesTheClampedValue) {
    const CasoInizio& c = GetParam();
    ed().CaricaImpostazioniProgrammatore(2);  // scale -300..1000
    ed().SSTab1.Tag = c.impianto;
    // "1" is a committed zero-based option, programmer 2, so in the plant 4 case the key of
    // programmer 2 is the one written.
    ed().Cmd_OK_Sel.Tag = "1";
    LivelloUtente() = static_cast<int16_t>(c.livello);
    ValoreMisuratoIniziale() = 7;
    dialoghi->risposte = QStringList{c.risposta};
    ed().Opt_SPInit_MouseDown(c.pulsante, c.tasti);
    EXPECT_EQ(Chiave("Programmatore 2", "InitValMis"), c.scritto);
    // A written value becomes the measured start value as well; otherwise the 7 set above stays.
    if (c.scritto != "<manca>") EXPECT_EQ(ValoreMisuratoIniziale(), Val(c.scritto));
    else EXPECT_EQ(ValoreMisuratoIniziale(), 7.0f);
}

// 2000 is clamped to 1000 and -500 to -300; "0.25" is written ".25" and "abc" is written 0. Level
// 20, plant 0, the left button and Shift+Ctrl all write nothing.
INSTANTIATE_TEST_SUITE_P(
    Gesti, InizioGrafico,
    ::testing::Values(CasoInizio{"above", "2", 30, Mouse::Destro, Mouse::Shift, "2000", "1000"},
                      CasoInizio{"below", "2", 50, Mouse::Destro, Mouse::Shift, "-500", "-300"},
                      CasoInizio{"fraction", "2", 30, Mouse::Destro, Mouse::Shift, "12.5", "12.5"},
                      CasoInizio{"below one", "2", 30, Mouse::Destro, Mouse::Shift, "0.25", ".25"},
                      CasoInizio{"not a number", "2", 30, Mouse::Destro, Mouse::Shift, "abc", "0"},
                      CasoInizio{"plant 4 programmer 2", "4", 30, Mouse::Destro, Mouse::Shift, "5", "5"},
                      CasoInizio{"cancelled", "2", 30, Mouse::Destro, Mouse::Shift, "<ANNULLA>", "<manca>"},
                      CasoInizio{"level 20", "2", 20, Mouse::Destro, Mouse::Shift, "5", "<manca>"},
                      CasoInizio{"plant 0", "0", 30, Mouse::Destro, Mouse::Shift, "5", "<manca>"},
                      CasoInizio{"left button", "2", 30, Mouse::Sinistro, Mouse::Shift, "5", "<manca>"},
                      CasoInizio{"shift ctrl", "2", 30, Mouse::Destro, Mouse::Shift | Mouse::Ctrl, "5", "<manca>"}),
    NomiCasi());

TEST_F(Editor, GraphStartPromptAndPlant4WithoutChoice) {
    ed().CaricaImpostazioniProgrammatore(2);
    ed().SSTab1.Tag = "2";
    Risposte({"<ANNULLA>"});
    ed().Opt_SPInit_MouseDown(Mouse::Destro, Mouse::Shift);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].titolo, "Impostazioni per il grafico");
    // Unlike the set-point prompt, this range is written without programmer 2's decimal.
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Valore iniziale per il grafico [C]:\rValori da -300 a 1000");

    // Plant 4 before a programmer was chosen: nothing asked, nothing written.
    ed().SSTab1.Tag = "4";
    ed().Cmd_OK_Sel.Tag.clear();
    ed().Opt_SPInit_MouseDown(Mouse::Destro, Mouse::Shift);
    EXPECT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(Chiave("Programmatore 1", "InitValMis"), "20");
}

// ---------------------------------------------------------------------------
// Plant menus, tabs and headers

TEST_F(Editor, PlantMenuOpening) {
    // Level 20 hides the verification menus and level 50 shows them; each click on a plant loads
    // its programmer and tags the tab.
    frmProgrammer& f = ed();
    LivelloUtente() = 20;
    f.MenuImpianto_Click(2);
    EXPECT_FALSE(f.MenuPianta[2].MenuVerificaEventi.Visible);
    EXPECT_FALSE(f.MenuPianta[2].MenuVerificaUscite.Visible);
    EXPECT_FALSE(f.MenuPianta[2].MenuNullVI.Visible);
    EXPECT_EQ(f.SSTab1.Tag, "2");
    EXPECT_EQ(f.FondoScala, 1000.0f);
    LivelloUtente() = 50;
    f.MenuImpianto_Click(2);
    EXPECT_TRUE(f.MenuPianta[2].MenuVerificaEventi.Visible);

    // Plant 4: no settings loaded, the choice box dismissed.
    f.MostraSelezioneProgrammatore();
    EXPECT_TRUE(f.Frm_SelProg(0).Visible);
    f.MenuImpianto_Click(4);
    EXPECT_FALSE(f.Frm_SelProg(0).Visible);
    EXPECT_EQ(f.SSTab1.Tag, "4");
    EXPECT_EQ(f.FondoScala, 1000.0f);

    // Plant 0: the measured start value is 0, the first tab selected.
    f.SSTab1.setTab(2);
    ValoreMisuratoIniziale() = 20;
    f.MenuImpianto_Click(0);
    EXPECT_EQ(f.SSTab1.Tag, "0");
    EXPECT_EQ(f.SSTab1.Tab, 0);
    EXPECT_EQ(ValoreMisuratoIniziale(), 0.0f);
}

// With a recipe of plant 1 open, another plant's menu leaves the tag, the settings, the tab and
// the ticks unchanged; plant 0 does not zero the start value of 20 either.
TEST_F(Editor, AnotherPlantsMenuLeavesAnOpenRecipeBound) {
    frmProgrammer& f = ed();
    Apri(1);
    f.Chk_EnEV(0).setValue(1);
    f.SSTab1.setTab(2);
    f.MenuImpianto_Click(2);
    EXPECT_EQ(f.SSTab1.Tag, "1");
    EXPECT_EQ(f.FondoScala, 1200.0f);
    EXPECT_EQ(f.SSTab1.Tab, 2);
    EXPECT_EQ(f.Chk_EnEV(0).Value(), 1);
    f.MenuImpianto_Click(0);
    EXPECT_EQ(f.SSTab1.Tag, "1");
    EXPECT_EQ(ValoreMisuratoIniziale(), 20.0f);
    // The recipe's own plant still works as before.
    f.MenuImpianto_Click(1);
    EXPECT_EQ(f.SSTab1.Tab, 0);
}

// Tab 3 shows the graph menu; tab 5 shows the frames whose Tag equals the plant tag, and its menu
// only at a level above 20.
TEST_F(Editor, TabsShowTheGraphMenuAndThePlantsInstruments) {
    frmProgrammer& f = ed();
    Apri(2);
    for (int s = 0; s < 6; ++s) f.SSTab1.setTabVisible(s, true);
    f.Frm_AltroStrumento(0).Tag = "2";
    f.Frm_AltroStrumento(1).Tag = "1";
    f.Frm_AltroStrumento(2).Tag = "2";
    f.SSTab1.setTab(3);
    EXPECT_TRUE(f.MenuGrafico.Visible);
    f.SSTab1.setTab(5);
    EXPECT_FALSE(f.MenuGrafico.Visible);
    EXPECT_TRUE(f.Frm_AltroStrumento(0).Visible);
    EXPECT_FALSE(f.Frm_AltroStrumento(1).Visible);
    EXPECT_TRUE(f.Frm_AltroStrumento(2).Visible);
    EXPECT_FALSE(f.Frm_AltroStrumento(3).Visible);
    EXPECT_TRUE(f.MenuAltriStrumenti.Visible);
    f.SSTab1.setTab(0);
    EXPECT_FALSE(f.Frm_AltroStrumento(0).Visible);
    EXPECT_FALSE(f.MenuAltriStrumenti.Visible);
    LivelloUtente() = 20;
    f.SSTab1.setTab(5);
    EXPECT_FALSE(f.MenuAltriStrumenti.Visible);
}

TEST_F(Editor, HeaderClickTogglesAnEnabledEventsTrace) {
    frmProgrammer& f = ed();
    Apri(1);
    // Headers 0..4 and 19 are not event headers, so a click never underlines them.
    for (int i : {0, 1, 2, 3, 4, 19}) {
        f.Lab_Spez_Click(i);
        EXPECT_FALSE(f.Lab_Spez(i).FontUnderline) << i;
    }
    // Event headers start at index 5 and toggle only while their event is ticked.
    f.Lab_Spez_Click(5);  // event 1 not ticked
    EXPECT_FALSE(f.Lab_Spez(5).FontUnderline);
    f.Chk_EnEV(0).setValue(1);
    f.Lab_Spez_Click(5);
    EXPECT_TRUE(f.Lab_Spez(5).FontUnderline);
    f.Lab_Spez_Click(5);
    EXPECT_FALSE(f.Lab_Spez(5).FontUnderline);
}

// Choosing a row in either list moves the other to the same row.
TEST_F(Editor, StatusListsKeepTheSameRow) {
    frmProgrammer& f = ed();
    for (int r = 1; r <= 5; ++r) {
        f.Lst_VerificaProgrammi(0).AddItem(QString::number(r));
        f.Lst_VerificaProgrammi(1).AddItem("Disponibile");
    }
    f.Lst_VerificaProgrammi(1).setListIndex(3);
    EXPECT_EQ(f.Lst_VerificaProgrammi(0).ListIndex(), 3);
    f.Lst_VerificaProgrammi(0).setListIndex(1);
    EXPECT_EQ(f.Lst_VerificaProgrammi(1).ListIndex(), 1);
}

TEST_F(Editor, ProgrammerChoiceForPlant4) {
    frmProgrammer& f = ed();
    // Programmer 2 is moved to plant 4 and joined there by programmer 4, giving plant 4 two
    // programmers to choose from.
    cartella.scrivi("Supervisore.INI", QByteArray(IMPIANTO_EDITOR).replace("IMPIANTO=2", "IMPIANTO=4") +
                                           "[Programmatore 4]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Forno 4\r\n");
    PreparaEditorRicette();
    f.MostraSelezioneProgrammatore();
    // The first programmer of the plant, option 1 (programmer 2), is preselected and kept as the
    // pending choice, and every tab becomes visible.
    EXPECT_EQ(f.Opt_QualeProg(1).Value(), 1);
    EXPECT_EQ(f.SceltaProgrammatoreInAttesa, 1);
    for (int s = 0; s < 6; ++s) EXPECT_TRUE(f.SSTab1.TabVisible(s));
    f.Opt_QualeProg(3).setValue(1);
    EXPECT_EQ(f.Opt_QualeProg(1).Value(), 0);
    // The choice is the editor's only once OK commits it.
    EXPECT_EQ(f.Cmd_OK_Sel.Tag, "");
    // OK stores the zero-based option in Cmd_OK_Sel.Tag, "3" for programmer 4, stores its ZONA as
    // the plant name and loads its settings.
    f.Cmd_OK_Sel_Click();
    EXPECT_EQ(f.Cmd_OK_Sel.Tag, "3");
    EXPECT_EQ(f.Frm_SelProg(1).Tag, "Forno 4");
    EXPECT_FALSE(f.Frm_SelProg(0).Visible);
    EXPECT_EQ(f.FondoScala, 1.0f);  // programmer 4 has no scale
}

TEST_F(Editor, ScrollBarSlidesTheGrid) {
    // The grid picture moves up by the scroll value: 570 gives a Top of -570, and a value past Max
    // is held at -Max.
    ed().scrlProgrammer.setValue(570);
    EXPECT_EQ(ed().pctScroll.Top, -570);
    ed().scrlProgrammer.setValue(1000000);
    EXPECT_EQ(ed().pctScroll.Top, -ed().scrlProgrammer.Max);
}

// ---------------------------------------------------------------------------
// Instrument frames

namespace {
// A drag that plays a pointer track (pixels) through the drag arithmetic.
Trascinatore Traccia(QPoint inizio, std::vector<QPoint> punti) {
    // Each point goes through a TrascinaControllo bounded by a 729×593 client and scaled by 15;
    // only moves that give an offset call muovi, and fine runs once at the end.
    return [inizio, punti](std::function<void(double, double)> muovi, std::function<void()> fine) {
        TrascinaControllo t(inizio, QRect(0, 0, 729, 593), 15);
        for (QPoint p : punti)
            if (const auto d = t.Sposta(p)) muovi(d->x(), d->y());
        fine();
    };
}
}  // namespace

// Worked drag: x goes from 100 to 110, then to 900, which is held at 728, for 628 px × 15 = 9420,
// so Left = 5520 + 9420 = 14940; y moves 20 px × 15 = 300, so Top = 780. Only Frame_3, frame index
// 2 plus one, is written.
TEST_F(Editor, DraggingAFrameStoresOnlyItsKeys) {
    frmProgrammer& f = ed();
    f.Frm_AltroStrumento(2).Top = 480;
    f.Frm_AltroStrumento(2).Left = 5520;
    f.Frm_AltroStrumento_MouseDown(2, Mouse::Destro, Mouse::Shift,
                                   Traccia({100, 100}, {{110, 100}, {110, 120}, {900, 120}}));
    EXPECT_EQ(f.Frm_AltroStrumento(2).Left, 5520 + 15 * 628);  // held at the client's right edge (728)
    EXPECT_EQ(f.Frm_AltroStrumento(2).Top, 480 + 300);
    const QByteArray ini = cartella.leggi("Supervisore.INI");
    EXPECT_TRUE(ini.contains("[Form Programmer]\r\nFrame_3.Top=780\r\nFrame_3.Left=14940\r\n"));
    EXPECT_FALSE(ini.contains("Frame_1"));
}

struct CasoRifiuto {
    std::string nome;
    int livello, pulsante, tasti;
    friend std::ostream& operator<<(std::ostream& os, const CasoRifiuto& c) { return os << c.nome; }
};

class TrascinamentoRifiutato : public Editor, public ::testing::WithParamInterface<CasoRifiuto> {};

// A refused gesture leaves frame 0 at 0 and the INI byte for byte as it was.
TEST_P(TrascinamentoRifiutato, MovesAndWritesNothing) {
    const CasoRifiuto& c = GetParam();
    LivelloUtente() = static_cast<int16_t>(c.livello);
    const QByteArray prima = cartella.leggi("Supervisore.INI");
    ed().Frm_AltroStrumento_MouseDown(0, c.pulsante, c.tasti, Traccia({10, 10}, {{50, 50}}));
    EXPECT_EQ(ed().Frm_AltroStrumento(0).Left, 0);
    EXPECT_EQ(cartella.leggi("Supervisore.INI"), prima);
}

INSTANTIATE_TEST_SUITE_P(Gesti, TrascinamentoRifiutato,
                         ::testing::Values(CasoRifiuto{"level 20", 20, Mouse::Destro, Mouse::Shift},
                                           CasoRifiuto{"no shift", 30, Mouse::Destro, 0},
                                           CasoRifiuto{"left button", 30, Mouse::Sinistro, Mouse::Shift},
                                           CasoRifiuto{"shift ctrl", 30, Mouse::Destro, Mouse::Shift | Mouse::Ctrl}),
                         NomiCasi());

TEST_F(Editor, DefaultPositionsWriteAllSixteenKeys) {
    frmProgrammer& f = ed();
    // A hidden frame is still placed and written.
    f.Frm_AltroStrumento(6).Visible = false;
    f.MenuDefaultPos_Click();
    // Two rows of four: Top 480 and 4680, Left 240 + 2640 × column.
    const double attese[8][2] = {{480, 240},  {480, 2880},  {480, 5520},  {480, 8160},
                                 {4680, 240}, {4680, 2880}, {4680, 5520}, {4680, 8160}};
    QByteArray sezione = "[Form Programmer]\r\n";
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(f.Frm_AltroStrumento(n - 1).Top, attese[n - 1][0]);
        EXPECT_EQ(f.Frm_AltroStrumento(n - 1).Left, attese[n - 1][1]);
        sezione += "Frame_" + QByteArray::number(n) + ".Top=" + QByteArray::number(attese[n - 1][0]) + "\r\n";
        sezione += "Frame_" + QByteArray::number(n) + ".Left=" + QByteArray::number(attese[n - 1][1]) + "\r\n";
    }
    EXPECT_TRUE(cartella.leggi("Supervisore.INI").contains(sezione));

    // At the next start the frames stand where they were written; keys that
    // are not numbers place a frame at 0.
    ScriviIni("Form Programmer", "Frame_2.Top", "abc");
    SalvaPosizioneStrumento(9);  // names no frame
    // The reload takes every frame from its keys: frame 7 back at Left 8160, and frame 1 at Top 0
    // with its Left of 2880 unchanged.
    CaricaLayoutProgrammatore();
    EXPECT_EQ(f.Frm_AltroStrumento(7).Left, 8160);
    EXPECT_EQ(f.Frm_AltroStrumento(1).Top, 0);
    EXPECT_EQ(f.Frm_AltroStrumento(1).Left, 2880);
}

}  // namespace
}  // namespace frm_programmer_test
