// The programmer loader: its rows after the instruments', ConfigurazioneProgrammatore,
// the three panels, and the error box of each stage.
#include "comune/nomi_casi.h"
#include "config/caricamento_comune.h"
#include "units/caricatori_unita.h"
#include "shell/pulsanti.h"
#include "run/contatori.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace programmatori_test {
namespace {
namespace {

// Fixture for the programmer stage; CaricaTutto runs the instruments' loader and then the
// programmers' loader, and stops at the first one that fails, so the programmer stage never runs
// on a failed instrument load.
class CaricamentoProgrammatori : public Caricamento {
protected:
    // The instruments must load first, because the programmers' read rows, units and message
    // entries are expected to follow the instruments' ones.
    bool CaricaTutto() { return CaricaStrumenti() && CaricaProgrammatori(); }
};

TEST_F(CaricamentoProgrammatori, AppendsAfterTheInstruments) {
    Impianto("impianto.ini");
    // The counter is seeded with 3 before the load, so the check further down that it reads 0
    // shows the load resets the programmer error counters.
    ContatoriComunicazione().ErroriProgrammatore[2] = 3;
    ASSERT_TRUE(CaricaTutto());
    EXPECT_TRUE(Mostrati().isEmpty());
    const QStringList lettura = TabellaLettura();
    // Of the 14 read rows, the first 7 are expected from the instruments; mid(7) keeps the
    // programmers' 7, four with unit 90 (programmer 1) and three with unit 91 (programmer 2).
    ASSERT_EQ(lettura.size(), 14);
    EXPECT_EQ(lettura.mid(7), QStringList({
        "3|1|1|PV|3|1|90|1|1|1|0",
        "3|2|1|SP|0|1|90|2|2|1|0",
        "-3|91|1|Segmento|0|1|90|3|3|0|0",
        "1|50|1|Fine ciclo|0|1|90|4|0|-7|1",
        "3|1|2|PV|0|1|91|1|0|1|0",
        "2|6|2|Ev|0|1|91|3|0|8|0",
        "3|2|2|SP|6|1|91|4|0|0|0",
    }));
    const QStringList unita = TabellaUnita();
    ASSERT_EQ(unita.size(), 4);
    // Third and fourth units, one per programmer: their second, third and last fields (100, 6, 3
    // and 200, 5, 1) match the remote register and the write and read codes checked in the table
    // below.
    EXPECT_EQ(unita.mid(2), QStringList({"1|100|6|DM4|42|ERO|1|90|3", "2|200|5|DM4|42|ERO|1|91|1"}));
    EXPECT_TRUE(ColonneAllineate());

    // Track slots bound by unit numbers 90 and 91.
    EXPECT_EQ(scambio().LabEtichetta(2).Caption(), "PV programmatore");
    EXPECT_EQ(scambio().LabNumStrumento(2).Caption(), "90");
    EXPECT_EQ(scambio().LabEtichetta(2).ToolTipText, "-1");
    EXPECT_EQ(scambio().LabValore(2).ToolTipText, "1");
    EXPECT_EQ(scambio().LabEtichetta(5).Caption(), "Q quattro");

    // Indexed by programmer number; entry 0 is never read. Programmer 3 is absent, so its status
    // fields stay -1; the fc values 4 and -3 match the "RR" and "SR" cases of the STATUS table
    // further down.
    struct Atteso { int16_t presente, fc, registro, a, b; int32_t remoto, fcW, fcR; } attesi[] = {
        {0, -1, -1, -1, -1, 0, 0, 0},
        {-1, 4, 89, 2, 3, 100, 6, 3},
        {-1, -3, 89, 4, 4, 200, 5, 1},
        {0, -1, -1, -1, -1, 0, 0, 0},
    };
    // Two present programmers and one absent one; remote fields are checked only where a
    // programmer is present.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto& c = ConfigurazioneProgrammatore()[n];
        const auto& a = attesi[n];
        EXPECT_EQ(c.ProgrammatorePresente, a.presente);
        EXPECT_EQ(c.StatoProgrammatoreFc, a.fc);
        EXPECT_EQ(c.StatoProgrammatoreRegistro, a.registro);
        EXPECT_EQ(c.StatoProgrammatoreValoreA, a.a);
        EXPECT_EQ(c.StatoProgrammatoreValoreB, a.b);
        // The previous state starts at -1 for every programmer, present or not.
        EXPECT_EQ(c.StatoPrecedenteProgrammatore, -1);
        if (a.presente) {
            EXPECT_EQ(c.RegRemotoProgrammatore, a.remoto);
            EXPECT_EQ(c.FcScritturaRemotoProgrammatore, a.fcW);
            EXPECT_EQ(c.FcLetturaRemotoProgrammatore, a.fcR);
        }
    }
    // Two instruments plus two programmers, as in the four unit rows above.
    EXPECT_EQ(ContaUnitaPresenti(), 4);
    EXPECT_EQ(ContatoriComunicazione().ErroriProgrammatore[2], 0);

    // Message editor: the programmers' rows come after every instrument row.
    Frm_Allarmi& ed = frmAllarmi();
    ASSERT_EQ(ed.Lst_Allarmi(0).ListCount(), 4);
    QStringList riga;
    // Seven columns of entry 2 (the third entry), joined the same way as the expected text.
    for (int c = 0; c < 7; ++c) riga << ed.Lst_Allarmi(c).List(2);
    EXPECT_EQ(riga.join("|"), "Allarme|Programmatore 1|Programma A|< Messaggio non previsto >|"
                              "< Suono non previsto >|-7|1");
    EXPECT_EQ(ed.Lst_Allarmi(1).List(3), "Programmatore 2");
    EXPECT_EQ(ed.Lst_Allarmi(0).List(3), "Evento");

    // Boxes, lamps, panels, and the mirror of plants 1 to 3 in the progress view.
    Strumenti& st = strumenti();
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    // Boxes are 0-based, while the analytic lamps and labels are indexed from 1; only plants 1 and
    // 2 have a programmer.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const bool presente = n <= 2;
        EXPECT_EQ(st.Chk_Programmatore(n - 1).Value(), presente ? 1 : 0);
        EXPECT_EQ(st.Chk_Programmatore(n - 1).Visible, presente);
        EXPECT_EQ(st.Chk_Programmatore(n - 1).Enabled, presente);
        if (presente) {
            EXPECT_TRUE(st.Chk_Programmatore(n - 1).Tag.isEmpty());
        }
        EXPECT_EQ(an.AllarmeGZona(n).Visible, presente);
        // The other two lamps and the off-line label stay hidden for every plant, present or not.
        EXPECT_FALSE(an.AllarmeRZona(n).Visible || an.AllarmeVZona(n).Visible || an.LabOffLineP(n - 1).Visible);
        EXPECT_EQ(an.LabStrumentoZona(n).Visible, presente);
    }
    EXPECT_EQ(st.Chk_Programmatore(1).Caption, "Programma B");
    EXPECT_EQ(an.LabStrumentoP.ToolTipText, "Programmatore - Indirizzo 1 - Linea Seriale 1");
    // The synoptic function label is expected to carry the same tooltip as the analytic programmer
    // label.
    EXPECT_EQ(si.Lab_Funzione_P(0).ToolTipText, an.LabStrumentoP.ToolTipText);
    EXPECT_TRUE(si.Frm_Sinottico_P(0).Visible);
    EXPECT_FALSE(si.Frm_Sinottico_P(1).Visible);  // all three panel lines off
    EXPECT_EQ(si.Lab_PV_P(0).Caption(), "PV");
    EXPECT_EQ(si.Lab_SP_P(0).Caption(), "SP");
    EXPECT_EQ(si.Lab_Seg_P(0).Caption(), "Segmento");
    EXPECT_TRUE(si.Lab_Seg_P(0).Visible && si.Seg_P(0).Visible);
    EXPECT_FALSE(si.Lab_PV_P(1).Visible || si.SP_P(1).Visible || si.Seg_P(1).Visible);
    FormProgressivo& pr = formProgressivo();
    EXPECT_EQ(pr.Lab_Funzione_P(0).Caption(), "Programma A");
    EXPECT_EQ(pr.Lab_Funzione_P(1).Caption(), "Programma B");
    EXPECT_EQ(pr.Lab_PV_P(0).Caption(), "PV");
    EXPECT_EQ(pr.Lab_Seg_P(0).Caption(), "Segmento");

    // Analytic cells of zone Q: the write-only line 2 stays hidden.
    EXPECT_TRUE(an.LabAnalitico_Q(0).Visible);
    EXPECT_FALSE(an.LabAnalitico_Q(1).Visible || an.LabValAnalitico_Q(1).Visible);
    EXPECT_EQ(an.LabValAnalitico_Q(3).Tag, "6");
    EXPECT_EQ(an.LabValAnalitico_P(0).Tag, "-1");
    EXPECT_EQ(an.LabAnalitico_P(3).Caption(), "Fine ciclo");
}

TEST_F(CaricamentoProgrammatori, ThirtyLinesAndTheThirdPanel) {
    Impianto("impianto.ini");
    Imposta("Programmatore 2", "PARAMETERS", "30");
    for (int j = 5; j <= 30; ++j) Imposta("Programmatore 2", QString::number(j), QString("P%1:WR,%1,1,0,0").arg(j));
    Imposta("Sinottico", "Q-1", "30");
    Imposta("Sinottico", "Q-3", "2,0");   // the locale's decimal separator
    Imposta("Sinottico", "Q-2", "1.000");  // never one thousand
    Imposta("Canali", "CHN12", "91:30,Ultima");
    // On failure, the texts of the boxes shown are printed.
    ASSERT_TRUE(CaricaTutto()) << Riquadri().join("\n").toStdString();
    FormSinottico& si = formSinottico();
    EXPECT_EQ(si.Lab_PV_P(1).Caption(), "P30");
    EXPECT_EQ(si.Lab_SP_P(1).Caption(), "PV");
    EXPECT_EQ(si.Lab_Seg_P(1).Caption(), "");  // line 2 is write-only
    EXPECT_TRUE(si.Frm_Sinottico_P(1).Visible);
    EXPECT_TRUE(analitico().LabAnalitico_Q(29).Visible);
    EXPECT_EQ(TabellaLettura().last(), "3|30|2|P30|12|1|91|30|1|0|0");
}

// With no programmer in the plant, there are no read rows, no remote selection and no present
// units.
TEST_F(CaricamentoProgrammatori, NoProgrammerPresent) {
    Impianto("vuoto.ini");
    ASSERT_TRUE(CaricaTutto());
    EXPECT_EQ(scambio().NumeroRigheLettura(), 0);
    EXPECT_EQ(scambio().Lst_Remoto(0).ListIndex(), -1);
    EXPECT_EQ(ContaUnitaPresenti(), 0);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(ConfigurazioneProgrammatore()[n].StatoProgrammatoreFc, -1);
        EXPECT_FALSE(strumenti().Chk_Programmatore(n - 1).Visible);
        // No mark stays on a box that the reset left as it was.
        EXPECT_TRUE(strumenti().Chk_Programmatore(n - 1).Tag.isEmpty());
    }
}

// STATUS values that load, and the four fields they give.
struct StatoAccettato {
    // The STATUS text that is set, and the fc code, register, value A and value B it is expected
    // to give.
    const char* valore;
    int16_t fc, registro, a, b;
};
// gtest prints a case through this, as its quoted STATUS text.
std::ostream& operator<<(std::ostream& os, const StatoAccettato& s) { return os << '"' << s.valore << '"'; }

class StatiAccettati : public CaricamentoProgrammatori, public ::testing::WithParamInterface<StatoAccettato> {};

TEST_P(StatiAccettati, FillTheStatusFields) {
    Impianto("impianto.ini");
    Imposta("Programmatore 1", "STATUS", GetParam().valore);
    ASSERT_TRUE(CaricaTutto()) << Riquadri().join("\n").toStdString();
    const auto& c = ConfigurazioneProgrammatore()[1];
    EXPECT_EQ(c.StatoProgrammatoreFc, GetParam().fc);
    EXPECT_EQ(c.StatoProgrammatoreRegistro, GetParam().registro);
    EXPECT_EQ(c.StatoProgrammatoreValoreA, GetParam().a);
    EXPECT_EQ(c.StatoProgrammatoreValoreB, GetParam().b);
}

// Read from the table: an empty STATUS leaves all four at -1; the code is matched with blanks
// trimmed and case ignored (" cr " gives 2); an unknown code gives fc -1 but still fills the other
// three; with B left out, B copies A ("RR,89,7" gives 7 and 7).
INSTANTIATE_TEST_SUITE_P(Stato, StatiAccettati, ::testing::Values(
    StatoAccettato{"", -1, -1, -1, -1},
    StatoAccettato{"BRW,1,0,1", 1, 1, 0, 1},
    StatoAccettato{" cr ,2,1,1", 2, 2, 1, 1},
    StatoAccettato{"WRW,89,2,3", 3, 89, 2, 3},
    StatoAccettato{"SR,89,4,5", -3, 89, 4, 5},
    StatoAccettato{"XX,89,2,3", -1, 89, 2, 3},
    StatoAccettato{"WW,89,2,3", -1, 89, 2, 3},  // write only: nothing to read the state with
    StatoAccettato{"RR,89,7", 4, 89, 7, 7},
    StatoAccettato{"RR, 89 ,-32768,32767", 4, 89, -32768, 32767},
    StatoAccettato{"RR,89,2,5,5", 4, 89, 2, 6},  // value B "5,5" in the locale's format, half to even
    StatoAccettato{"RR,89,1.000,2", 4, 89, 1, 2}), NomiCasi());

// One key edit, and the string number expected as the text of the box.
struct CasoErrore {
    Modifica modifica;
    int messaggio;
};
std::ostream& operator<<(std::ostream& os, const CasoErrore& c) { return os << c.modifica; }

class ErroriProgrammatori : public CaricamentoProgrammatori, public ::testing::WithParamInterface<CasoErrore> {};

// The edit is applied and the instruments load, so a failure can only come from the programmer
// stage.
TEST_P(ErroriProgrammatori, EndInTheStageBox) {
    Impianto("impianto.ini");
    const Modifica& m = GetParam().modifica;
    Imposta(m.sezione, m.chiave, m.valore);
    ASSERT_TRUE(CaricaStrumenti());
    // The splash is shown first, so the next checks can prove the failing stage hides it.
    FrmSplash().Show();
    EXPECT_FALSE(CaricaProgrammatori());
    EXPECT_FALSE(FrmSplash().Visible());  // the splash is gone before the box
    ASSERT_EQ(Mostrati().size(), 1);
    // The title is always string 628; the text is 631 for a bad Sinottico key and 632 for a bad
    // programmer section.
    EXPECT_EQ(Mostrati()[0].titolo, Stringa(628));
    EXPECT_EQ(Mostrati()[0].testo, Stringa(GetParam().messaggio));
    // Only the icon nibble of the style is compared.
    EXPECT_EQ(Mostrati()[0].stile & 0xF0, Msg::Critico);
    EXPECT_TRUE(ColonneAllineate());
}

// A line above 30, an unknown zone letter, and values that are not a plain whole number all fail
// the Sinottico keys.
INSTANTIATE_TEST_SUITE_P(Sinottico, ErroriProgrammatori, ::testing::Values(
    CasoErrore{{"Sinottico", "P-1", "31"}, 631}, CasoErrore{{"Sinottico", "X-3", "-1"}, 631},
    CasoErrore{{"Sinottico", "R-2", "abc"}, 631}, CasoErrore{{"Sinottico", "Q-1", "1.000,5"}, 631},
    CasoErrore{{"Sinottico", "Q-1", "2x"}, 631}), NomiCasi());

// STATUS with fewer than three fields or values out of the 16-bit range, missing or zero serial
// and address, a malformed device, malformed remote entries or ones beyond 32 bits, and a
// parameter count outside 1 to 30 each stop the stage.
INSTANTIATE_TEST_SUITE_P(Sezione, ErroriProgrammatori, ::testing::Values(
    CasoErrore{{"Programmatore 1", "STATUS", "RR"}, 632}, CasoErrore{{"Programmatore 1", "STATUS", "RR,89"}, 632},
    CasoErrore{{"Programmatore 1", "STATUS", "RR,89,40000"}, 632},
    CasoErrore{{"Programmatore 1", "STATUS", "RR,x,2"}, 632},
    CasoErrore{{"Programmatore 1", "STATUS", "RR,89,2,"}, 632},
    CasoErrore{{"Programmatore 1", "STATUS", "RR,89,1.000.000"}, 632},
    CasoErrore{{"Programmatore 2", "SERIALE", "0"}, 632}, CasoErrore{{"Programmatore 2", "SERIALE", ""}, 632},
    CasoErrore{{"Programmatore 2", "DEVICE", ""}, 632}, CasoErrore{{"Programmatore 2", "DEVICE", "ERO,DM4"}, 632},
    CasoErrore{{"Programmatore 2", "ADDRESS", ""}, 632}, CasoErrore{{"Programmatore 2", "ADDRESS", "0"}, 632},
    CasoErrore{{"Programmatore 2", "REMOTE", ""}, 632}, CasoErrore{{"Programmatore 2", "REMOTE", "WR,100"}, 632},
    CasoErrore{{"Programmatore 2", "REMOTE", "WW100"}, 632}, CasoErrore{{"Programmatore 2", "REMOTE", "WW,abc"}, 632},
    CasoErrore{{"Programmatore 2", "REMOTE", "WW,3000000000"}, 632},
    CasoErrore{{"Programmatore 2", "PARAMETERS", "0"}, 632},
    CasoErrore{{"Programmatore 2", "PARAMETERS", "31"}, 632}, CasoErrore{{"Programmatore 2", "ZONA", ""}, 632},
    CasoErrore{{"Programmatore 2", "4", "SP:WRW,2,1,0"}, 632}, CasoErrore{{"Programmatore 2", "4", "SP:SR,2,1,1,0"}, 632},
    CasoErrore{{"Programmatore 2", "PARAMETERS", "5"}, 632}), NomiCasi());

// With instruments 1 and 3 off, the malformed CHN8 entry is first reached by the programmer stage,
// which shows the single 628 and 632 box.
TEST_F(CaricamentoProgrammatori, MalformedChannelEntryMetByAProgrammerLine) {
    Impianto("impianto.ini");
    Imposta("Strumento 1", "PRESENTE", "NO");
    Imposta("Strumento 3", "PRESENTE", "NO");
    Imposta("Canali", "CHN8", "91,4:x");
    ASSERT_TRUE(CaricaStrumenti());
    EXPECT_FALSE(CaricaProgrammatori());
    EXPECT_EQ(Riquadri(), QStringList({Stringa(628) + "|" + Stringa(632)}));
}

// A channel entry for unit 93, which has no programmer, leaves slot 8 with tag "0" and an empty
// caption.
TEST_F(CaricamentoProgrammatori, ProgrammerEntryOfAnAbsentProgrammerStaysFree) {
    Impianto("impianto.ini");
    Imposta("Canali", "CHN9", "93:1,Assente");
    ASSERT_TRUE(CaricaTutto());
    EXPECT_EQ(scambio().LabEtichetta(8).Tag, "0");
    EXPECT_EQ(scambio().LabEtichetta(8).Caption(), "");
}

}  // namespace

}  // namespace
}  // namespace programmatori_test
