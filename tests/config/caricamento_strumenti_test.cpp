// The instrument loader: read and unit tables, track slots, message editor rows,
// synoptic and analytic bindings, and the error box of each stage.
#include "comune/nomi_casi.h"
#include "config/caricamento_comune.h"
#include "units/caricatori_unita.h"
#include "shell/pulsanti.h"
#include "run/contatori.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"
#include "views/frm_allarmi.h"

namespace caricamento_strumenti_test {
namespace {
namespace {

// Rebuilds a multi-column list as text rows joined by "|". The row count comes from column 0
// alone, so every other column read must hold at least that many items. For example, Lst_Allarmi
// gives seven fields per row.
QStringList Colonne(Matrice<Elenco>& lista, int colonne) {
    QStringList righe;
    for (int r = 0; r < lista(0).ListCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < colonne; ++c) riga << lista(c).List(r);
        righe << riga.join("|");
    }
    return righe;
}

class CaricamentoStrumenti : public Caricamento {};

TEST_F(CaricamentoStrumenti, BuildsTheTablesOfThePlant) {
    Impianto("impianto.ini");
    // Snapshot of the configuration file, compared after loading to show that the loader writes
    // nothing back.
    const QByteArray prima = Configurazione();
    // Stale values are seeded here: programmer 1 present as -1, and four errors on instrument 2.
    // The checks further down then show that the loader resets both to 0.
    ConfigurazioneProgrammatore()[1].ProgrammatorePresente = -1;
    ContatoriComunicazione().ErroriStrumento[2] = 4;
    ASSERT_TRUE(CaricaStrumenti());
    EXPECT_TRUE(Mostrati().isEmpty());
    EXPECT_EQ(Configurazione(), prima);

    // Instrument 1: a write-only line (3) leaves a gap in column 7; key 7 is beyond the count.
    // Instrument 3: a count of 2.5 reads two lines; option 2 keeps its further comma.
    EXPECT_EQ(TabellaLettura(), QStringList({
        "1|10|5|Allarme alto|0|1|1|1|2|-3|1",
        "3|100|5|Temperatura|1|1|1|2|1|1|0",
        "2|11|5|Evento porta|0|5|1|4|0|5|0",
        "-3|89|5|Stato|0|1|1|5|0|0|0",
        "1|12|5|Generico|0|2|1|6|0|0|1",
        "4|30|7abc|Uscita|2|100|3|1|1|2|0",
        "4|31|7abc|Potenza|0|1|3|2|0|0|1,extra",
    }));
    // One unit row for each present instrument, here instruments 1 and 3 in that order.
    EXPECT_EQ(TabellaUnita(), QStringList({
        "5|R100|6|TLK38|41|ERO|1|1|3",
        "7abc|-1|-1|DAT3016||DATEXEL|2|3|-1",
    }));
    EXPECT_TRUE(ColonneAllineate());
    // With rows present, the loader leaves the lists selected on item 0. With an empty plant it is
    // -1, as NoInstrumentPresent shows.
    EXPECT_EQ(scambio().Lst_Mbus(0).ListIndex(), 0);
    EXPECT_EQ(scambio().Lst_Mbus(10).ListIndex(), 0);
    EXPECT_EQ(scambio().Lst_Remoto(8).ListIndex(), 0);

    // Track slots: the lower of two entries for one line wins; absent units,
    // programmers and a non-numeric index leave their slots free.
    Scambio& s = scambio();
    // Each entry holds a slot and its expected values. The label caption and the label
    // Tag/ToolTipText are "-1" when the slot is assigned and "0" when it is free. The value
    // Tag/ToolTipText holds the decimals, and the last field is the unit-number caption. Slot 0
    // goes to instrument 1 and slot 1 to instrument 3.
    struct { int slot; const char* etichetta; const char* assegnato; const char* decimali; const char* unita; } tracce[] = {
        {0, "Temperatura zona 1", "-1", "1", "1"}, {1, "Uscita, con virgola", "-1", "2", "3"},
        {2, "", "0", "0", ""}, {3, "", "0", "0", ""}, {4, "", "0", "0", ""}, {5, "", "0", "0", ""},
        {6, "", "0", "0", ""}, {11, "", "0", "0", ""}};
    for (const auto& t : tracce) {
        SCOPED_TRACE(t.slot);
        EXPECT_EQ(s.LabEtichetta(t.slot).Caption(), t.etichetta);
        EXPECT_EQ(s.LabEtichetta(t.slot).Tag, t.assegnato);
        EXPECT_EQ(s.LabEtichetta(t.slot).ToolTipText, t.assegnato);
        EXPECT_EQ(s.LabValore(t.slot).Tag, t.decimali);
        EXPECT_EQ(s.LabValore(t.slot).ToolTipText, t.decimali);
        EXPECT_EQ(s.LabNumStrumento(t.slot).Caption(), t.unita);
    }

    // The message editor rows come only from lines of instrument 1. The alarm list is checked over
    // seven columns and the bit list over five.
    Frm_Allarmi& ed = frmAllarmi();
    EXPECT_EQ(Colonne(ed.Lst_Allarmi, 7), QStringList({
        "Allarme|Strumento 1|Forno 1|Sovratemperatura forno è alta|Suoni\\Allarme3.wav|-3|1",
        "Evento|Strumento 1|Forno 1|Porta aperta|Suoni\\Evento5.wav|5|0",
    }));
    EXPECT_EQ(Colonne(ed.Lst_Bit, 5), QStringList({"Bit|Strumento 1|Forno 1|Generico|1"}));
    // Index 3 has no text in the plant and shows the placeholder. TestoBit takes captions 5 and 4
    // in reverse order: entry 0 is "Spento" and entry 1 is "Acceso".
    const char* prefissi[] = {"ALL ON", "ALL OFF", "EV ON", "< Prefisso non previsto >", "Acceso", "Spento"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ed.Lab_Prefissi(i).Caption(), prefissi[i]) << i;
    EXPECT_EQ(TestoBit()[0], "Spento");
    EXPECT_EQ(TestoBit()[1], "Acceso");

    // Presence, supervision boxes and lamps.
    EXPECT_TRUE(StrumentoPresente()[1] && StrumentoPresente()[3]);
    EXPECT_FALSE(StrumentoPresente()[0] || StrumentoPresente()[2]);
    EXPECT_EQ(ConfigurazioneProgrammatore()[1].ProgrammatorePresente, 0);
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[2], 0);
    Strumenti& st = strumenti();
    Analitico& an = analitico();
    FormSinottico& si = formSinottico();
    // Instruments are numbered 1 to 8. The checkbox, LabStrumento, LabOffLine and Frm_Sinottico
    // controls are indexed from zero (n - 1), while AllarmeG/R/V take n directly.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const bool presente = n == 1 || n == 3;
        EXPECT_EQ(st.Chk_Strumenti(n - 1).Value(), presente ? 1 : 0);
        EXPECT_EQ(st.Chk_Strumenti(n - 1).Visible, presente);
        EXPECT_EQ(st.Chk_Strumenti(n - 1).Enabled, presente);
        if (presente) {
            // Only present instruments are checked for an empty Tag.
            EXPECT_TRUE(st.Chk_Strumenti(n - 1).Tag.isEmpty());
        }
        EXPECT_EQ(an.AllarmeG(n).Visible, presente);
        EXPECT_FALSE(an.AllarmeR(n).Visible || an.AllarmeV(n).Visible || an.LabOffLine(n - 1).Visible);
        EXPECT_EQ(an.LabStrumento(n - 1).Visible, presente);
        EXPECT_EQ(si.Frm_Sinottico(n - 1).Visible, presente);
    }
    EXPECT_EQ(st.Chk_Strumenti(0).Caption, "Forno 1");
    EXPECT_EQ(an.LabStrumento(2).Caption(), "Tempra");
    // The tooltip is built as "Strumento <device> - Indirizzo <address> - Linea Seriale <line>".
    // The synoptic function label of instrument 3 below has the same form.
    EXPECT_EQ(an.LabStrumento(0).ToolTipText, "Strumento TLK38 - Indirizzo 5 - Linea Seriale 1");
    EXPECT_EQ(si.Lab_Funzione(2).ToolTipText, "Strumento DAT3016 - Indirizzo 7abc - Linea Seriale 2");

    // Synoptic panels: instrument 1 shows line 2 in the first and line 1 in the
    // second panel; instrument 3 uses only its first panel.
    EXPECT_EQ(si.Lab_PV(0).Caption(), "Temperatura");
    EXPECT_EQ(si.Lab_SP(0).Caption(), "Allarme alto");
    EXPECT_EQ(si.Lab_PV(2).Caption(), "Uscita");
    EXPECT_TRUE(si.Lab_PV(2).Visible && si.PV(2).Visible);
    EXPECT_FALSE(si.Lab_SP(2).Visible || si.SP(2).Visible);
    EXPECT_FALSE(si.Lab_PV(1).Visible || si.Lab_SP(1).Visible);

    // Analytic cells: name and write code of each accepted line; the write-only line stays hidden.
    const char* scrittura[] = {"-1", "6", nullptr, "5", "-1", "5"};
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(an.LabAnalitico_1(j).Visible, scrittura[j] != nullptr);
        EXPECT_EQ(an.LabValAnalitico_1(j).Visible, scrittura[j] != nullptr);
        if (scrittura[j]) {
            EXPECT_EQ(an.LabValAnalitico_1(j).Tag, scrittura[j]);
        }
    }
    EXPECT_EQ(an.LabAnalitico_1(1).Caption(), "Temperatura");
    EXPECT_EQ(an.LabValAnalitico_3(1).Tag, "6");
    // Cell 6 lies past the six lines of instrument 1 and is never shown.
    EXPECT_FALSE(an.LabAnalitico_1(6).Visible);
}

// With no instrument present the loader still succeeds. The lists stay unselected (-1), the
// prefixes fall back to the two placeholders, the bit texts default to "OFF"/"ON", and slot 0
// stays free ("0").
TEST_F(CaricamentoStrumenti, NoInstrumentPresent) {
    Impianto("vuoto.ini");
    ASSERT_TRUE(CaricaStrumenti());
    EXPECT_EQ(scambio().NumeroRigheLettura(), 0);
    EXPECT_EQ(scambio().NumeroRigheUnita(), 0);
    EXPECT_EQ(scambio().Lst_Mbus(0).ListIndex(), -1);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(strumenti().Chk_Strumenti(n - 1).Value(), 0);
        EXPECT_FALSE(strumenti().Chk_Strumenti(n - 1).Visible);
        EXPECT_FALSE(analitico().AllarmeG(n).Visible);
        EXPECT_FALSE(formSinottico().Frm_Sinottico(n - 1).Visible);
        EXPECT_FALSE(analitico().LabAnaliticoStrumento(n)(0).Visible);
    }
    EXPECT_EQ(frmAllarmi().Lab_Prefissi(0).Caption(), "< Prefisso non previsto >");
    EXPECT_EQ(frmAllarmi().Lab_Prefissi(4).Caption(), "< Messaggio non previsto >");
    EXPECT_EQ(TestoBit()[0], "OFF");
    EXPECT_EQ(TestoBit()[1], "ON");
    EXPECT_EQ(scambio().LabEtichetta(0).ToolTipText, "0");
    EXPECT_EQ(ContaUnitaPresenti(), 0);
}

// Variants of line 2 of instrument 1 that are accepted: the row they give.
struct RigaAccettata {
    const char* riga;
    // Holds the expected read row, matched by its instrument and line columns.
    const char* attesa;  // the read row, or empty for a write-only line
};
// Names the cases by their line (not by their bytes, which change from run to run).
inline std::ostream& operator<<(std::ostream& os, const RigaAccettata& r) { return os << r.riga; }

class RigheAccettate : public CaricamentoStrumenti, public ::testing::WithParamInterface<RigaAccettata> {};

TEST_P(RigheAccettate, GiveTheirRow) {
    Impianto("impianto.ini");
    // Only key "2" of instrument 1 is replaced, so every other row of the plant stays as in the
    // fixture.
    Imposta("Strumento 1", "2", GetParam().riga);
    ASSERT_TRUE(CaricaStrumenti()) << Riquadri().join("\n").toStdString();
    QString trovata;
    for (const QString& r : TabellaLettura())
        if (r.section('|', 6, 7) == "1|2") trovata = r;
    EXPECT_EQ(trovata, GetParam().attesa);
}

// The first letter of the code picks the first column: B gives 1, C gives 2 (lower case is
// accepted), W gives 3, R gives 4 and S gives -3. For R the address is upper-cased, so "&h10"
// becomes "&H10". A second letter W alone, with no R, gives no read row. An empty name before the
// colon is accepted.
INSTANTIATE_TEST_SUITE_P(Codici, RigheAccettate, ::testing::Values(
    RigaAccettata{"A:BRW,1,1,0,0", "1|1|5|A|1|1|1|2|1|0|0"},
    RigaAccettata{"A:BR,1,1,-4,0", "1|1|5|A|1|1|1|2|1|-4|0"},
    RigaAccettata{"A:CRW,1,1,3,1", "2|1|5|A|1|1|1|2|1|3|1"},
    RigaAccettata{"A:cr,1,1,0,0", "2|1|5|A|1|1|1|2|1|0|0"},
    RigaAccettata{"A:WR,1,100,5,0", "3|1|5|A|1|100|1|2|1|5|0"},
    RigaAccettata{"A:RRW,&h10,1,0,0", "4|&H10|5|A|1|1|1|2|1|0|0"},
    RigaAccettata{"A:RR,abc,1,0,0", "4|ABC|5|A|1|1|1|2|1|0|0"},
    RigaAccettata{"A:SR,89,1,0,0", "-3|89|5|A|1|1|1|2|1|0|0"},
    RigaAccettata{":WRW,1,1,0,1", "3|1|5||1|1|1|2|1|0|1"},
    RigaAccettata{"A:BW,1,1,0,0", ""},
    RigaAccettata{"A:CW,1,1,0,0", ""},
    RigaAccettata{"A:WW,1,1,0,0", ""},
    RigaAccettata{"A:RW,1,1,0,0", ""}), NomiCasi());

// One change of the plant and the error box it gives.
struct CasoErrore {
    // This is the configuration change applied before loading.
    Modifica modifica;
    // The Stringa index of the text the error box must show.
    int messaggio;
};
inline std::ostream& operator<<(std::ostream& os, const CasoErrore& c) { return os << c.modifica; }

class ErroriStrumenti : public CaricamentoStrumenti, public ::testing::WithParamInterface<CasoErrore> {};

// Each case reloads the fixture plant and applies a single change. The loader must then fail and
// hide the splash. Exactly one box must appear, titled Stringa(617), with the critical icon in the
// upper nibble of its style. The tables must also stay aligned after the failure.
TEST_P(ErroriStrumenti, EndInTheStageBox) {
    Impianto("impianto.ini");
    const Modifica& m = GetParam().modifica;
    Imposta(m.sezione, m.chiave, m.valore);
    FrmSplash().Show();
    EXPECT_FALSE(CaricaStrumenti());
    EXPECT_FALSE(FrmSplash().Visible());  // the splash is gone before the box
    ASSERT_EQ(Mostrati().size(), 1);
    EXPECT_EQ(Mostrati()[0].titolo, Stringa(617));
    EXPECT_EQ(Mostrati()[0].testo, Stringa(GetParam().messaggio));
    EXPECT_EQ(Mostrati()[0].stile & 0xF0, Msg::Critico);
    EXPECT_TRUE(ColonneAllineate());
}

// A bad synoptic panel value ends in message 621. The cases cover a value out of range (16 or -1),
// one that is not numeric, one with trailing characters, and an empty one.
INSTANTIATE_TEST_SUITE_P(Sinottico, ErroriStrumenti, ::testing::Values(
    CasoErrore{{"Sinottico", "1-1", "16"}, 621}, CasoErrore{{"Sinottico", "2-2", "-1"}, 621},
    CasoErrore{{"Sinottico", "8-1", "abc"}, 621}, CasoErrore{{"Sinottico", "1-2", "2x"}, 621},
    CasoErrore{{"Sinottico", "3-1", ""}, 621}), NomiCasi());

// Faults in an instrument section end in message 622. They include a bad serial line, a device
// without or with extra parts, an address that is not positive or not numeric, malformed REMOTE
// values, and a parameter count that is out of range, not whole or empty.
INSTANTIATE_TEST_SUITE_P(Sezione, ErroriStrumenti, ::testing::Values(
    CasoErrore{{"Strumento 1", "SERIALE", "3"}, 622}, CasoErrore{{"Strumento 1", "SERIALE", ""}, 622},
    CasoErrore{{"Strumento 1", "DEVICE", "ERO"}, 622}, CasoErrore{{"Strumento 1", "DEVICE", "ERO,TLK38"}, 622},
    CasoErrore{{"Strumento 1", "DEVICE", "ERO,"}, 622}, CasoErrore{{"Strumento 1", "ADDRESS", "0"}, 622},
    CasoErrore{{"Strumento 1", "ADDRESS", "-2"}, 622}, CasoErrore{{"Strumento 1", "ADDRESS", "abc"}, 622},
    CasoErrore{{"Strumento 3", "ADDRESS", ""}, 622}, CasoErrore{{"Strumento 1", "REMOTE", "WR,100"}, 622},
    CasoErrore{{"Strumento 1", "REMOTE", "SR,100"}, 622}, CasoErrore{{"Strumento 1", "REMOTE", "WRW100"}, 622},
    CasoErrore{{"Strumento 1", "PARAMETERS", "16"}, 622}, CasoErrore{{"Strumento 1", "PARAMETERS", "0"}, 622},
    CasoErrore{{"Strumento 1", "PARAMETERS", "abc"}, 622}, CasoErrore{{"Strumento 1", "PARAMETERS", ""}, 622},
    CasoErrore{{"Strumento 3", "PARAMETERS", "3.5"}, 622}, CasoErrore{{"Strumento 1", "PARAMETERS", "99999"}, 622},
    CasoErrore{{"Strumento 3", "ZONA", ""}, 622}), NomiCasi());

// A parameter line fails when it is empty, has no colon or has a space after it, or lacks any of
// the five fields. It also fails when a number is out of range, when the code is unknown, or when
// its last field is neither 0 nor 1. The line may not be a write-only line with a negative
// address, and it may not hold a value too large to read.
INSTANTIATE_TEST_SUITE_P(RigaParametro, ErroriStrumenti, ::testing::Values(
    CasoErrore{{"Strumento 1", "2", ""}, 622}, CasoErrore{{"Strumento 1", "2", "Temperatura"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:"}, 622}, CasoErrore{{"Strumento 1", "2", "T: WRW,100,1,1,0"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,100"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,100,1"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,100,1,1"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,100,1,1,"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,-1,1,1,0"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,100,101,1,0"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,100,0,1,0"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,100,-5,1,0"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,100,1,6,0"}, 622}, CasoErrore{{"Strumento 1", "2", "T:RR,100,1,-1,0"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WRW,100,1,1,2"}, 622}, CasoErrore{{"Strumento 1", "2", "T:WRW,100,1,1,-1"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:SR,89,1,1,0"}, 622}, CasoErrore{{"Strumento 1", "2", "T:XX,1,1,0,0"}, 622},
    CasoErrore{{"Strumento 1", "2", "T:WW,-1,1,0,0"}, 622}, CasoErrore{{"Strumento 3", "2", "T:RRW,1,1e999,0,0"}, 622}), NomiCasi());

// A channel entry needs a positive number before the colon, and after it a value with a comma and
// text following the comma.
INSTANTIATE_TEST_SUITE_P(Canali, ErroriStrumenti, ::testing::Values(
    CasoErrore{{"Canali", "CHN8", "1"}, 622}, CasoErrore{{"Canali", "CHN8", "0:2,x"}, 622},
    CasoErrore{{"Canali", "CHN8", "-1:2,x"}, 622}, CasoErrore{{"Canali", "CHN8", "a:2,x"}, 622},
    CasoErrore{{"Canali", "CHN8", ":2,x"}, 622}, CasoErrore{{"Canali", "CHN8", "1:"}, 622},
    CasoErrore{{"Canali", "CHN8", "1:2"}, 622}, CasoErrore{{"Canali", "CHN12", "1:2,"}, 622}), NomiCasi());

// Each case rewrites the fixture before setting both panel keys, so changes never build up from
// one case to the next.
TEST_F(CaricamentoStrumenti, PanelEdges) {
    struct {
        const char* primo;
        const char* secondo;
        const char* pv;  // caption of the first panel's name
        const char* sp;
        bool cornice;
    } casi[] = {
        {"2", "2", "", "Temperatura", true},   // both name line 2: the second wins
        {"0", "0", "", "", false},             // present but with no panel: frame hidden
        {"3", "15", "", "", true},             // a write-only line and a missing key: names stay empty
        {" 2 ", "", nullptr, nullptr, false},  // an empty panel value is an error
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.primo + std::string("/") + c.secondo);
        Impianto("impianto.ini");
        Imposta("Sinottico", "1-1", c.primo);
        Imposta("Sinottico", "1-2", c.secondo);
        const bool ok = CaricaStrumenti();
        // A case with no expected captions must make the loader fail. Its caption checks are then
        // skipped.
        EXPECT_EQ(ok, c.pv != nullptr);
        if (!ok) continue;
        EXPECT_EQ(formSinottico().Lab_PV(0).Caption(), c.pv);
        EXPECT_EQ(formSinottico().Lab_SP(0).Caption(), c.sp);
        EXPECT_EQ(formSinottico().Frm_Sinottico(0).Visible, c.cornice);
        // The first panel's name is visible exactly when its panel value is not "0".
        EXPECT_TRUE(formSinottico().Lab_PV(0).Visible == (QString(c.primo) != "0"));
    }
}

// Instrument 3 is treated as absent for each of these PRESENTE values. Its broken DEVICE is then
// ignored, the load succeeds, and only instrument 1 keeps a unit row.
TEST_F(CaricamentoStrumenti, AbsentInstrumentIsNoFaultWhateverItsSection) {
    Impianto("impianto.ini");
    for (const char* valore : {"NO", "", "1", "S I"}) {
        Imposta("Strumento 3", "PRESENTE", valore);
        Imposta("Strumento 3", "DEVICE", "rotto");
        EXPECT_TRUE(CaricaStrumenti()) << valore;
        EXPECT_FALSE(StrumentoPresente()[3]);
        EXPECT_EQ(scambio().NumeroRigheUnita(), 1);
    }
}

}  // namespace

}  // namespace
}  // namespace caricamento_strumenti_test
