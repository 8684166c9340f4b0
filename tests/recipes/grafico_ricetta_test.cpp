// The recipe profile graph's data: the line set and its rebuild, the segment
// durations by time type, the drawn count, the total label, the scale, the
// profile's ends, the event bars, their connectors and the end-of-program
// reset, and grids of any form drawn without a number that is not finite.
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comune/main_test.h"
#include "comune/cartella_temp.h"
#include "comune/durate_ricetta.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/durate_segmenti.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/grafico_ricetta.h"
#include "recipes/ingresso_ricetta.h"
#include "run/misura_iniziale.h"
#include "run/stato.h"

namespace grafico_ricetta_test {
namespace {
namespace {

// Programmer 1: scale 0..1200, no decimals, measured start 20.
const QByteArray IMPIANTO_GRAFICO =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nNOME_IMPIANTO_1=Tempra\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nMeasUnit=C\r\n"
    "Decimals=0\r\nInitValMis=20\r\nOUT1_REG=5\r\nEVENT_01=1\r\nEVENT_02=1\r\n";

// One grid row as Griglia writes it: the set point text, the time text and the time type stored in
// TipoTempo. The duration cases below show type 1 read as hours:minutes, type 2 as minutes:seconds
// and type 3 as a gradient per hour.
struct Riga {
    const char* sp;
    const char* tempo;
    int tipo;
};

// Each test starts from the editor loaded over the programmer configuration, which is written into
// a fresh temporary folder, with scripted dialogs in place of real ones.
class Grafico : public ::testing::Test {
protected:
    // Order matters here: the language and the C locale are set, and the scripted dialogs
    // installed, before the editor is loaded. Supervisore.INI is written before
    // FrmProgrammer().Carica() runs.
    void SetUp() override {
        ImpostaLingua(Lingua::Italiano);
        QLocale::setDefault(QLocale::c());
        auto d = std::make_unique<DialoghiScriptati>();
        // The raw pointer is taken before the move, so the fixture can still script the dialogs
        // whose ownership passes to ImpostaDialoghi.
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", IMPIANTO_GRAFICO);
        FrmProgrammer().Carica();
    }
    // Puts the C default locale back, since the comma-or-point test switches the locale through
    // LocaleDelTest.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    static frmProgrammer& ed() { return FrmProgrammer(); }
    // Shortcuts to the editor returned by FrmProgrammer() and to its graph; everything a test sets
    // goes through these two.
    static GraficoRicetta& g() { return FrmProgrammer().Grafico; }
    // Fills the grid's first rows as a loaded file does (handlers quiet) and
    // chooses as many segments.
    static void Griglia(const std::vector<Riga>& righe, int scelti = -1) {
        // Griglia writes only the rows it is given, and rows beyond them keep what an earlier call
        // left. This is why SegmentsDrawn clears every set point first.
        frmProgrammer& f = ed();
        {
            // The guard's scope closes before the chosen count is set, so only the Cmb_Spezzate
            // change happens outside it.
            GuardiaCaricamentoEditor guardia(f);
            for (size_t i = 0; i < righe.size(); ++i) {
                f.txtSP(static_cast<int>(i)).setText(QString::fromUtf8(righe[i].sp));
                f.txtTime(static_cast<int>(i)).setText(QString::fromUtf8(righe[i].tempo));
                f.TipoTempo[i] = static_cast<int16_t>(righe[i].tipo);
            }
        }
        // The list index is the count minus one. The default -1 takes the row count, so three rows
        // give index 2, and scelti 6 over three rows gives index 5.
        f.Cmb_Spezzate.setListIndex((scelti < 0 ? static_cast<int>(righe.size()) : scelti) - 1);
    }
    // Segments whose profile line the drawing placed.
    static int Disegnati() {
        // A segment counts as drawn when either end of its profile line differs from
        // QUOTA_NASCOSTA. A segment with a shown start and a hidden end, like the rejected set
        // point in ProfileStartsFromTheMeasuredOrTheFixedSetPoint, still counts.
        int n = 0;
        for (int i = 0; i < g().lnProgr.Count(); ++i)
            if (g().lnProgr(i).Y1 != QUOTA_NASCOSTA || g().lnProgr(i).Y2 != QUOTA_NASCOSTA) ++n;
        return n;
    }
    // Event column k is headed by label k + 5, and an underlined header marks the column as shown.
    // BarsLieAtSinglePrecisionLevelsOfTheirColumn expects every bar of an unmarked column at the
    // hidden height.
    static void MostraColonna(int k) { ed().Lab_Spez(k + 5).FontUnderline = true; }
    // A fixed initial set point, as a loaded recipe sets it (no input box).
    static void SPInizialeFisso(const QString& testo) {
        // CaricamentoRicetta is raised only around the option change, so choosing the fixed set
        // point asks for no value. The caption written afterwards is the value the drawing starts
        // from.
        ed().CaricamentoRicetta = true;
        ed().Opt_SPInit(1).setValue(1);
        ed().CaricamentoRicetta = false;
        ed().Lab_SP_Ini.setCaption(testo);
    }

    // Holds Supervisore.INI and any recipe file a test writes.
    CartellaTemp cartella;
    // Not owning: the dialogs belong to ImpostaDialoghi's side. Tests fill its risposte before an
    // action that asks.
    DialoghiScriptati* dialoghi = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// The line set

TEST_F(Grafico, EveryRebuildEndsWithTheSameSetOfFiftyHiddenElements) {
    GraficoRicetta& gr = g();
    // For each matrix and index, the snapshot records the look, the heights, the visibility and
    // the stacking order. X is left out, since a drawing moves it.
    auto istantanea = [&gr] {
        std::vector<std::tuple<int, int, quint32, int, int, float, float, bool, int>> v;
        for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m)
            for (int i = 0; i < gr.Matrice(m).Count(); ++i) {
                const ElementoGrafico& e = gr.Matrice(m)(i);
                v.emplace_back(m, i, e.BorderColor, e.BorderWidth, static_cast<int>(e.BorderStyle), e.Y1, e.Y2,
                               e.Visible, e.Ordine);
            }
        return v;
    };
    const auto prima = istantanea();
    // Each matrix holds one element per segment, so the total is the matrix count times
    // NUMERO_SEGMENTI.
    ASSERT_EQ(prima.size(), static_cast<size_t>(NUMERO_MATRICI_GRAFICO * NUMERO_SEGMENTI));
    // Array order and design look: the profile dark red 2 solid, the bars and
    // connectors of column 0 pink 1 dotted; no element 50.
    EXPECT_EQ(gr.lnProgr(49).BorderColor, 0x000040u);
    EXPECT_EQ(gr.lnProgr(49).BorderWidth, 2);
    EXPECT_EQ(gr.Matrice(1)(7).BorderColor, 0xFF80FFu);
    EXPECT_EQ(gr.Matrice(15)(7).BorderStyle, StileLinea::Punteggiata);
    EXPECT_EQ(gr.Matrice(28)(0).BorderColor, 0x0000C0u);
    // Indices run from 0 to 49, so element 49 is the last.
    EXPECT_FALSE(gr.lnProgr.Esiste(50));
    // Stacking: every element 0 at the back, ln_Ev19v's last element in front.
    int fronte = 0;
    // The front-most element is the one with the highest Ordine over every matrix.
    for (const auto& t : prima) fronte = std::max(fronte, std::get<8>(t));
    EXPECT_EQ(gr.ln_Ev19v(49).Ordine, fronte);
    EXPECT_LT(gr.ln_Ev19(0).Ordine, gr.lnProgr(1).Ordine);
    // The design X of element 0 goes to every new element.
    EXPECT_EQ(gr.ln_Ev10(30).X1, 1080.0f);
    EXPECT_EQ(gr.ln_Ev13v(30).X1, 6000.0f);

    // A drawing moves elements; the next rebuild brings back the same set.
    Griglia({{"100", "01:00", 1}, {"200", "01:00", 1}});
    MostraColonna(0);
    DisegnaGraficoRicetta();
    ed().InizializzaRicetta();
    CreaLineeGraficoRicetta();
    EXPECT_EQ(istantanea(), prima);
}

TEST_F(Grafico, ARebuildWithOneEntryOrNoneLeavesElementZeroAlone) {
    // With one combo entry, and again with none, each matrix shrinks to element 0 at the hidden
    // height.
    for (int voci : {1, 0}) {
        ed().Cmb_Spezzate.Clear();
        for (int i = 1; i <= voci; ++i) ed().Cmb_Spezzate.AddItem("1");
        CreaLineeGraficoRicetta();
        for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
            EXPECT_EQ(g().Matrice(m).Count(), 1) << m;
            EXPECT_EQ(g().Matrice(m)(0).Y1, QUOTA_NASCOSTA);
        }
    }
}

// ---------------------------------------------------------------------------
// Durations

struct CasoDurata {
    const char* nome;
    std::vector<Riga> righe;
    int decimali;
    double atteso;  // seconds of the last row
    friend std::ostream& operator<<(std::ostream& os, const CasoDurata& c) { return os << c.nome; }
};

// Runs LastRowLasts once per CasoDurata, each run named by nome through NomiCasi.
class Durate : public Grafico, public ::testing::WithParamInterface<CasoDurata> {};

TEST_P(Durate, LastRowLasts) {
    const CasoDurata& c = GetParam();
    // Decimals are set before the grid so a gradient's text is read with them: "1000" at 1 decimal
    // is 100.0 per hour.
    ed().DecimaliProgrammatore = static_cast<int16_t>(c.decimali);
    Griglia(c.righe);
    DisegnaGraficoRicetta();
    // Each case has at least one row, so ultima never wraps.
    const size_t ultima = c.righe.size() - 1;
    EXPECT_EQ(g().DurataSegmentoGrafico[ultima], c.atteso);
    double totale = 0;
    for (size_t i = 0; i <= ultima; ++i) totale += g().DurataSegmentoGrafico[i];
    // The total is compared exactly with the sum of the first ultima + 1 durations, added in the
    // same order.
    EXPECT_EQ(g().DurataTotaleGrafico, totale);
}

// "01:30" is 5400 s as type 1 and 90 s as type 2, and "125:30" type 1 is 125.5 h, 451800 s. A
// gradient row takes the rise over the rate and rounds the hours, halves to even: 250 at 100 per
// hour is 2.5 h, so 7200 s; 350 is 3.5 h, so 14400 s; 50 gives 0. With no row before, the rise
// starts from the measured start 20, so 220 at 100 is 2 h.
INSTANTIATE_TEST_SUITE_P(
    Tipi, Durate,
    ::testing::Values(
        CasoDurata{"hhmm_01_30", {{"100", "01:30", 1}}, 0, 5400},
        CasoDurata{"mmss_01_30", {{"100", "01:30", 2}}, 0, 90},
        CasoDurata{"hhmm_senza_due_punti", {{"100", "0130", 1}}, 0, 5400},
        CasoDurata{"hhmm_125_30_campi_interi", {{"100", "125:30", 1}}, 0, 451800},
        CasoDurata{"mmss_7530_00", {{"100", "7530:00", 2}}, 0, 451800},
        CasoDurata{"gradiente_2_5_ore_a_2", {{"100", "1", 1}, {"350", "100", 3}}, 0, 7200},
        CasoDurata{"gradiente_3_5_ore_a_4", {{"100", "1", 1}, {"450", "100", 3}}, 0, 14400},
        CasoDurata{"gradiente_0_5_ore_a_0", {{"100", "1", 1}, {"150", "100", 3}}, 0, 0},
        CasoDurata{"gradiente_in_discesa", {{"450", "1", 1}, {"100", "100", 3}}, 0, 14400},
        CasoDurata{"gradiente_1_decimale", {{"100", "1", 1}, {"350", "1000", 3}}, 1, 7200},
        CasoDurata{"gradiente_2_decimali", {{"100", "1", 1}, {"400", "15000", 3}}, 2, 7200},
        CasoDurata{"gradiente_3_decimali", {{"100", "1", 1}, {"400", "150000", 3}}, 3, 7200},
        CasoDurata{"gradiente_dalla_misura_iniziale", {{"220", "100", 3}}, 0, 7200},
        CasoDurata{"gradiente_tra_set_point_uguali", {{"100", "1", 1}, {"100", "100", 3}}, 0, 0},
        // A gradient of 0 lasts 0, whatever hours the row before left.
        CasoDurata{"gradiente_zero_dopo_hhmm", {{"100", "05:00", 1}, {"300", "0", 3}}, 0, 0},
        // An unclassified row lasts as long as the row before; the first 0.
        CasoDurata{"tipo_0_come_la_riga_prima", {{"100", "10:00", 2}, {"300", "09:00", 0}}, 0, 600},
        CasoDurata{"tipo_0_prima_riga", {{"100", "05:00", 0}}, 0, 0},
        CasoDurata{"tipo_7_dopo_gradiente", {{"100", "1", 1}, {"350", "100", 3}, {"1", "x", 7}}, 0, 7200},
        // 64 bits: 1000 units at 0.001 per hour are a million hours.
        CasoDurata{"gradiente_minimo_64_bit", {{"1020", "1", 3}}, 3, 3.6e9},
        CasoDurata{"ore_oltre_32_bit", {{"100", "2000000:00", 1}}, 0, 7.2e9}),
    NomiCasi());

// Each locale runs the same drawing. The fixed start "12,5" and the set points "112,5" and "312.5"
// must all be read as numbers, whichever mark they use.
TEST_F(Grafico, SetPointsWithACommaOrAPointCountAsHeightAndForGradientsInEitherLocale) {
    for (const QLocale& stazione : {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(stazione.name().toStdString());
        LocaleDelTest(stazione);
        SPInizialeFisso("12,5");
        Griglia({{"112,5", "100", 3}, {"312.5", "100", 3}});
        DisegnaGraficoRicetta();
        EXPECT_EQ(g().lnProgr(0).Y1, 12.5f);
        EXPECT_EQ(g().lnProgr(0).Y2, 112.5f);
        EXPECT_EQ(g().lnProgr(1).Y1, 112.5f);
        EXPECT_EQ(g().DurataSegmentoGrafico[0], 3600);   // 100 at 100 per hour
        EXPECT_EQ(g().DurataSegmentoGrafico[1], 7200);   // 200 at 100 per hour
    }
}

// A set point that is not a number as a whole (from a file, or typed) counts
// in the graph with the value its box takes when left: its leading number,
// with either mark. From 0 at 0.1 an hour, a value v lasts 10 v hours.
TEST_F(Grafico, ASetPointCountsInTheGraphWithTheValueItsBoxKeeps) {
    // Each case gives the set point text, what FormattaSetPoint leaves in the box, and the hours a
    // gradient of 0.1 per hour from 0 takes. "12,5-" keeps 12.5, so 125 h; "-5,5" falls 5.5, so 55
    // h; "&H10" keeps 0.0 and lasts 0.
    const struct {
        const char* testo;
        const char* lasciato;  // the box left, one decimal, '.' station
        double ore;
    } casi[] = {
        {"1,2,3", "1.2", 12}, {"12,5-", "12.5", 125}, {"&H10", "0.0", 0},
        {"350,5x", "350.5", 3505}, {"350.5", "350.5", 3505}, {"-5,5", "-5.5", 55},
    };
    SPInizialeFisso("0");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        Griglia({{c.testo, "0.1", 3}});
        DisegnaGraficoRicetta();
        // Hours times 3600 are compared exactly, so 125 h must give 450000 s.
        EXPECT_EQ(g().DurataSegmentoGrafico[0], c.ore * 3600);
        // The box is formatted within -1000 to 1000 with one decimal. The expected text uses '.'
        // because the locale here is C.
        EXPECT_EQ(FormattaSetPoint(c.testo, -1000, 1000, 1), QString(c.lasciato));
    }
}

// ---------------------------------------------------------------------------
// Drawn count, total label, scale

struct CasoConteggio {
    const char* nome;
    std::vector<Riga> righe;
    int disegnati;
    friend std::ostream& operator<<(std::ostream& os, const CasoConteggio& c) { return os << c.nome; }
};

// Fills all NUMERO_SEGMENTI rows with 500 for one minute, so every segment has both a set point
// and a time.
std::vector<Riga> Cinquanta() {
    return std::vector<Riga>(NUMERO_SEGMENTI, Riga{"500", "00:01", 1});
}

class Conteggio : public Grafico, public ::testing::WithParamInterface<CasoConteggio> {};

TEST_P(Conteggio, SegmentsDrawn) {
    // A first one-row drawing of ten hours fixes the label and the width that the nothing-drawn
    // cases must keep.
    Griglia({{"900", "10:00", 1}});
    DisegnaGraficoRicetta();
    const QString etichetta = ed().lbX(1).Caption();
    const double larghezza = g().ScaleWidth;
    {
        GuardiaCaricamentoEditor guardia(ed());
        // Clears every set point under the guard, so no set point from the first drawing survives
        // into the case's grid.
        for (int i = 0; i < NUMERO_SEGMENTI; ++i) ed().txtSP(i).setText(QString());
    }
    Griglia(GetParam().righe);
    DisegnaGraficoRicetta();
    EXPECT_EQ(Disegnati(), GetParam().disegnati);
    if (GetParam().disegnati == 0) {
        // Nothing drawn: the label and the scale keep what they showed.
        EXPECT_EQ(ed().lbX(1).Caption(), etichetta);
        EXPECT_EQ(g().ScaleWidth, larghezza);
        EXPECT_EQ(g().DurataTotaleGrafico, 0);
    }
}

// An empty first set point draws nothing. A row without a time is left undrawn when it is the last
// chosen row, yet between two timed rows all three count. A set point of spaces counts as present,
// and fifty full rows draw all fifty.
INSTANTIATE_TEST_SUITE_P(
    Righe, Conteggio,
    ::testing::Values(CasoConteggio{"prima_riga_vuota", {{"", "01:00", 1}, {"100", "01:00", 1}}, 0},
                      CasoConteggio{"solo_set_point_senza_tempo", {{"100", "", 1}}, 0},
                      CasoConteggio{"ultima_riga_senza_tempo",
                                    {{"1", "01:00", 1}, {"2", "01:00", 1}, {"3", "01:00", 1}, {"4", "01:00", 1}, {"5", "", 1}},
                                    4},
                      CasoConteggio{"riga_centrale_senza_tempo", {{"1", "01:00", 1}, {"2", "", 1}, {"3", "01:00", 1}}, 3},
                      CasoConteggio{"set_point_di_spazi_conta", {{"1", "01:00", 1}, {" ", "01:00", 1}}, 2},
                      CasoConteggio{"cinquanta_righe", Cinquanta(), 50}),
    NomiCasi());

TEST_F(Grafico, TotalLabelShowsEveryDigitOfTheHours) {
    // Hours are not wrapped: 100000 s are 27 h 46 min 40 s, 360000 s give "100:00:00", and 3.6e12
    // s show a billion hours in full.
    const std::pair<double, const char*> casi[] = {{0, "00:00:00"},       {5400, "01:30:00"},
                                                   {100000, "27:46:40"},  {359999, "99:59:59"},
                                                   {360000, "100:00:00"}, {3.6e12, "1000000000:00:00"}};
    for (const auto& [secondi, testo] : casi) EXPECT_EQ(TestoDurataTotale(secondi), testo) << secondi;
    // After a drawing the label sums the grid: 01:00 plus 27:46 is 28:46:00.
    Griglia({{"100", "01:00", 1}, {"500", "27:46", 1}});
    DisegnaGraficoRicetta();
    EXPECT_EQ(ed().lbX(1).Caption(), "28:46:00");
}

// The total label, negative totals too, of recipe files opened into the editor.
TEST_F(Grafico, AnOpenedFilesTotalShowsTheHoursRoundedDown) {
    const QString file = cartella.percorso("Ricette/t.prj");
    // For each TOTALI_RICETTA entry, a one-plant file with its segments is written, and the open
    // dialog is scripted to answer the path, then Ok.
    for (const TotaleRicetta& t : TOTALI_RICETTA) {
        SCOPED_TRACE(t.segmenti);
        cartella.scrivi("Ricette/t.prj", "[Impianto]\r\nNumero=1\r\n" + SegmentiTotale(t));
        dialoghi->risposte = QStringList{file, "Ok"};
        MenuApri_Click(1);
        // The first time box must hold the first word of the segments text; otherwise the checks
        // below would read the previous state.
        ASSERT_EQ(ed().txtTime(0).Text(), QString(t.segmenti).section(' ', 0, 0)) << "the file was not read";
        EXPECT_DOUBLE_EQ(g().DurataTotaleGrafico, t.secondi);
        EXPECT_EQ(ed().lbX(1).Caption(), QString(t.testo));
    }
}

TEST_F(Grafico, ScaleSpansTheProgramAndTheProgrammersRange) {
    // Each case sets the programmer's scale start and end, with the expected top and height.
    struct Caso {
        float inizio, fondo;
        double alto, altezza;
    } casi[] = {{-300, 1000, 1000, -1300}, {100, 1200, 1200, -1300}, {0, 1200, 1200, -1200}};
    for (const Caso& c : casi) {
        ed().InizioScala = c.inizio;
        ed().FondoScala = c.fondo;
        Griglia({{"100", "01:00", 1}, {"200", "00:30", 1}});
        DisegnaGraficoRicetta();
        // The width is the program's 3600 + 1800 s. ScaleHeight is negative, so the bottom is
        // ScaleTop + ScaleHeight: 1000 - 1300 = -300 in the first case.
        EXPECT_EQ(g().ScaleLeft, 0);
        EXPECT_EQ(g().ScaleWidth, 5400);
        EXPECT_EQ(g().ScaleTop, c.alto);
        EXPECT_EQ(g().ScaleHeight, c.altezza);
    }
    // A total of 0 keeps the width of the drawing before.
    Griglia({{"100", "00:00", 1}, {"200", "00:00", 1}});
    DisegnaGraficoRicetta();
    EXPECT_EQ(g().DurataTotaleGrafico, 0);
    EXPECT_EQ(g().ScaleWidth, 5400);
    EXPECT_EQ(ed().lbX(1).Caption(), "00:00:00");
}

// ---------------------------------------------------------------------------
// Profile

TEST_F(Grafico, ProfileStartsFromTheMeasuredOrTheFixedSetPoint) {
    // The measured start 35 takes the place of the configured 20 as where segment 0 begins.
    ValoreMisuratoIniziale() = 35;
    // Rows 2 and 3 are minutes:seconds, so their 10 s and 20 s end row 3 at 5400 + 30 = 5430.
    Griglia({{"600", "01:00", 1}, {"600", "00:30", 1}, {"abc", "00:10", 2}, {"200", "00:20", 2}});
    DisegnaGraficoRicetta();
    const GraficoRicetta& gr = g();
    EXPECT_EQ(gr.lnProgr(0).X1, 0);
    EXPECT_EQ(gr.lnProgr(0).X2, 3600);
    EXPECT_EQ(gr.lnProgr(0).Y1, 35);
    EXPECT_EQ(gr.lnProgr(0).Y2, 600);
    EXPECT_EQ(gr.lnProgr(1).X1, 3600);
    EXPECT_EQ(gr.lnProgr(1).X2, 5400);
    EXPECT_EQ(gr.lnProgr(1).Y1, 600);
    // A set point the locale rejects leaves both its ends at the hidden height.
    EXPECT_EQ(gr.lnProgr(2).Y1, 600);
    EXPECT_EQ(gr.lnProgr(2).Y2, QUOTA_NASCOSTA);
    EXPECT_EQ(gr.lnProgr(3).Y1, QUOTA_NASCOSTA);
    EXPECT_EQ(gr.lnProgr(3).X2, 5430);

    // With a fixed start the caption's value is used, and an empty caption starts the profile at
    // 0.
    SPInizialeFisso("250");
    DisegnaGraficoRicetta();
    EXPECT_EQ(gr.lnProgr(0).Y1, 250);
    ed().Lab_SP_Ini.setCaption("");
    DisegnaGraficoRicetta();
    EXPECT_EQ(gr.lnProgr(0).Y1, 0);
}

TEST_F(Grafico, ALongerDrawingThenAShorterOneHidesTheRestAndKeepsTheirX) {
    // Ten one-hour rows with column 3 shown draw ten profile lines and ten bars in ln_Ev04.
    std::vector<Riga> dieci;
    for (int i = 0; i < 10; ++i) dieci.push_back({"100", "01:00", 1});
    Griglia(dieci);
    MostraColonna(3);
    DisegnaGraficoRicetta();
    EXPECT_EQ(Disegnati(), 10);
    {
        GuardiaCaricamentoEditor guardia(ed());
        // Emptying row 3's set point cuts the next drawing to three segments.
        ed().txtSP(3).setText("");
    }
    DisegnaGraficoRicetta();
    EXPECT_EQ(Disegnati(), 3);
    // Segments 3 to 9 are hidden but keep the X of the ten-row drawing: segment i runs from 3600 i
    // to 3600 (i + 1).
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(g().lnProgr(i).Y1, QUOTA_NASCOSTA);
        EXPECT_EQ(g().lnProgr(i).X1, 3600.0f * i) << i;
        EXPECT_EQ(g().ln_Ev04(i).X2, 3600.0f * (i + 1)) << i;
        EXPECT_EQ(g().ln_Ev04(i).Y2, QUOTA_NASCOSTA);
    }
}

// ---------------------------------------------------------------------------
// Event bars, connectors, reset

TEST_F(Grafico, BarsLieAtSinglePrecisionLevelsOfTheirColumn) {
    // The middle row lasts 0 s. Columns 0 and 13 are shown; column 1 is not.
    Griglia({{"100", "01:00", 1}, {"200", "00:00", 1}, {"300", "01:00", 1}});
    MostraColonna(0);
    MostraColonna(13);
    ed().Check1(1).setValue(1);
    ed().Check14(0).setValue(1);
    ed().Check14(2).setValue(2);  // greyed reads as off
    ed().Check2(0).setValue(1);   // column not shown
    DisegnaGraficoRicetta();
    const GraficoRicetta& gr = g();
    // Levels are single precision: a column k bar sits at 4 k + 2.553 when off and at 4 k + 95.381
    // when on. Column 13 on is 147.381, read back as 147.38099670410156.
    EXPECT_EQ(gr.ln_Ev01(0).Y1, static_cast<float>(2.553));
    EXPECT_EQ(static_cast<double>(gr.ln_Ev01(1).Y1), 95.38099670410156);
    EXPECT_EQ(static_cast<double>(gr.ln_Ev19(0).Y2), 147.38099670410156);
    EXPECT_EQ(gr.ln_Ev19(2).Y1, static_cast<float>(52.0 + 2.553));
    // A segment of 0 seconds: a bar of zero length.
    EXPECT_EQ(gr.ln_Ev01(1).X1, 3600);
    EXPECT_EQ(gr.ln_Ev01(1).X2, 3600);
    // Column 1 was checked but not shown, so its bars and its connectors all stay hidden.
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) EXPECT_EQ(gr.ln_Ev02(i).Y1, QUOTA_NASCOSTA);
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) EXPECT_EQ(gr.ln_Ev02v(i).Y1, QUOTA_NASCOSTA);
}

struct CasoConnettori {
    const char* nome;
    int righe;       // complete rows
    int scelti;      // Cmb_Spezzate's count
    int reset;       // Cmb_ResetEventi's position
    bool ultimaAccesa;
    friend std::ostream& operator<<(std::ostream& os, const CasoConnettori& c) { return os << c.nome; }
};

class Connettori : public Grafico, public ::testing::WithParamInterface<CasoConnettori> {};

TEST_P(Connettori, StepLineAndReset) {
    const CasoConnettori& c = GetParam();
    std::vector<Riga> righe(static_cast<size_t>(c.righe), Riga{"500", "00:01", 2});  // 1 s each
    righe.back().tempo = "05:00";  // the last one 300 s
    Griglia(righe, c.scelti);
    ed().Cmb_ResetEventi.setListIndex(c.reset);
    MostraColonna(4);
    // Every even row's event is on. The last row is then set by ultimaAccesa, which overrides the
    // even rule when the last row is even.
    for (int i = 0; i < c.righe; i += 2) ed().Check5(i).setValue(1);
    ed().Check5(c.righe - 1).setValue(c.ultimaAccesa ? 1 : 0);
    DisegnaGraficoRicetta();
    const GraficoRicetta& gr = g();
    const MatriceGrafico& b = gr.ln_Ev10;
    const MatriceGrafico& v = gr.ln_Ev10v;
    // Column 4's levels: 16 + 2.553 when off, 16 + 95.381 when on.
    const float spento = static_cast<float>(16 + 2.553), acceso = static_cast<float>(16 + 95.381);
    // The program ends after one second per earlier row plus 300, so four rows end at 3 + 300 =
    // 303.
    const float fine = static_cast<float>(c.righe - 1 + 300);
    // Steps at the boundaries of the drawn rows.
    for (int i = 0; i + 1 < c.righe; ++i) {
        // Connector i stands at the end of bar i and runs from its level to the level of bar i +
        // 1.
        EXPECT_EQ(v(i).X1, b(i).X2) << i;
        EXPECT_EQ(v(i).Y1, b(i).Y1) << i;
        EXPECT_EQ(v(i).Y2, b(i + 1).Y1) << i;
    }
    // The last drawn one falls to the hidden height at the end of the program.
    EXPECT_EQ(v(c.righe - 1).X1, fine);
    EXPECT_EQ(v(c.righe - 1).Y1, c.ultimaAccesa ? acceso : spento);
    EXPECT_EQ(v(c.righe - 1).Y2, QUOTA_NASCOSTA);
    // Chosen rows not drawn: both ends hidden.
    for (int i = c.righe; i < c.scelti; ++i) {
        EXPECT_EQ(v(i).Y1, QUOTA_NASCOSTA) << i;
        EXPECT_EQ(v(i).Y2, QUOTA_NASCOSTA) << i;
    }
    // The reset connector, element N: "SI" only, none with 50 segments.
    const bool conReset = c.reset == 0 && c.scelti < NUMERO_SEGMENTI;
    if (!conReset) {
        if (c.scelti < NUMERO_SEGMENTI) {
            EXPECT_EQ(v(c.scelti).Y2, QUOTA_NASCOSTA);
        }
        return;
    }
    // The reset connector is vertical and ends at the off level.
    const ElementoGrafico& r = v(c.scelti);
    EXPECT_EQ(r.Y2, spento);
    EXPECT_EQ(r.X1, r.X2);
    if (c.scelti == c.righe) {
        // It stands 60 before the end, starting from the last bar's level: with four rows, at 303
        // - 60 = 243.
        EXPECT_EQ(r.X1, fine - 60);
        EXPECT_EQ(r.Y1, c.ultimaAccesa ? acceso : spento);
    } else {
        // Bar N - 1 was not drawn: from the hidden height, at its old place.
        EXPECT_EQ(r.Y1, QUOTA_NASCOSTA);
        EXPECT_EQ(r.X1, b(c.scelti - 1).X2 - 60);
    }
}

// List index 1 and no selection (-1) draw no reset connector. Six chosen over three drawn rows
// checks the undrawn rows, and fifty leaves no element for the reset.
INSTANTIATE_TEST_SUITE_P(
    Casi, Connettori,
    ::testing::Values(CasoConnettori{"uno_SI_acceso", 1, 1, 0, true},
                      CasoConnettori{"quattro_SI_spento", 4, 4, 0, false},
                      CasoConnettori{"quattro_SI_acceso", 4, 4, 0, true},
                      CasoConnettori{"quattro_NO", 4, 4, 1, true},
                      CasoConnettori{"quattro_nessuna_scelta", 4, 4, -1, true},
                      CasoConnettori{"scelti_oltre_i_disegnati_SI", 3, 6, 0, true},
                      CasoConnettori{"cinquanta_SI", 50, 50, 0, true}),
    NomiCasi());

// ---------------------------------------------------------------------------
// Bad input

TEST_F(Grafico, GridsOfAnyFormDrawWithFiniteEndsOrHidden) {
    // Four grids of bad input: overflowing and negative texts, times with no digits or with stray
    // separators, set points near the float limit, and fifty zero-length rows.
    const std::vector<std::vector<Riga>> griglie = {
        {{"1e999", "99:99", 1}, {"-1e999", "1e999", 3}, {"abc", "-5", 3}, {"100", "0", 3}},
        {{" ", "  ", 1}, {"12:00", "123456", 1}, {"x", "::", 2}, {"-50", ":", 1}},
        {{"3.4e38", "1", 3}, {"-3.4e38", "1", 3}, {"1e30", "00:01", 2}},
        std::vector<Riga>(NUMERO_SEGMENTI, Riga{"100", "00:00", 1}),
    };
    // Each decimal count, -1 and 9 included, runs with every grid.
    for (int decimali : {-1, 0, 3, 9})
        for (const auto& righe : griglie) {
            ed().DecimaliProgrammatore = static_cast<int16_t>(decimali);
            // A fresh recipe and rebuilt elements come before each grid, so no earlier run's
            // values reach this one.
            ed().InizializzaRicetta();
            CreaLineeGraficoRicetta();
            Griglia(righe);
            ed().Cmb_ResetEventi.setListIndex(0);
            // The reset is on and every column is shown, so every matrix takes part in the
            // drawing.
            for (int k = 0; k < NUMERO_EVENTI; ++k) MostraColonna(k);
            DisegnaGraficoRicetta();
            // The width must be finite and nonzero. The rest need only finite numbers, the hidden
            // height included.
            EXPECT_TRUE(std::isfinite(g().ScaleWidth) && g().ScaleWidth != 0);
            EXPECT_TRUE(std::isfinite(g().DurataTotaleGrafico));
            for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m)
                for (int i = 0; i < g().Matrice(m).Count(); ++i) {
                    const ElementoGrafico& e = g().Matrice(m)(i);
                    // ASSERT stops at the first coordinate that is not finite, naming its matrix
                    // and index.
                    for (float x : {e.X1, e.Y1, e.X2, e.Y2}) ASSERT_TRUE(std::isfinite(x)) << m << " " << i;
                }
        }
}

}  // namespace
}  // namespace grafico_ricetta_test
