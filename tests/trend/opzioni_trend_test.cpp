// The loaders of the real-time chart's options: [Form TREND] as found in the
// configuration file, into the chart, the sampling timer and the settings.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "platform/orologio.h"
#include "settings/file_tracce.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace opzioni_trend_test {
namespace {
namespace {

// Fixed moment the loaders see through the clock; the chart's right edge must equal its OLE date.
const QDateTime ADESSO(QDate(2026, 3, 12), QTime(10, 0, 0));

// One run of CaricaOpzioniTrend, with what it must leave in the chart, in OpzioniTrend() and in
// the sampling timer.
struct CasoOpzioni {
    const char* nome;
    const char* sezione;  // the lines of [Form TREND], empty: no section
    // What the loaders give.
    quint32 sfondo;
    int griglia, ticX;
    QString formato;
    // Each limit is checked as both the scale limit and the displayed limit.
    double yMin, yMax;
    int legenda, periodo;
    // Unit as stored, case kept: only "S" samples in seconds, so a row with "s" ticks by the
    // minute.
    const char* unita;
    // With seconds, the interval is the period times 1000 ms and the counter is 0. With minutes,
    // the timer ticks every 60000 ms and the counter is the period: 2 M gives 60000 and 2.
    int intervalloMs, contatore;
    // Chart span in seconds, which is 250 times the period: 5 S gives 1250, 2 M gives 500×60, and
    // 60 M gives 250×3600.
    double spanSecondi;
    int stampaBianco;
    friend std::ostream& operator<<(std::ostream& os, const CasoOpzioni& c) { return os << c.nome; }
};

class CaricaOpzioni : public ::testing::TestWithParam<CasoOpzioni> {
protected:
    // Every case runs against the same fixed clock, so XMax is predictable.
    void SetUp() override { ImpostaOrologio([] { return ADESSO; }); }
    // Temporary folder the configuration file is written into before loading.
    CartellaTemp cartella_;
};

TEST_P(CaricaOpzioni, FillTheChartTheTimerAndTheSettings) {
    const CasoOpzioni& c = GetParam();
    // A channel section is always written; [Form TREND] is added only when the row has lines.
    QByteArray ini = "[Canali]\r\nC0=1\r\n";
    if (*c.sezione) ini += QByteArray("[Form TREND]\r\n") + c.sezione;
    cartella_.scrivi("Supervisore.INI", ini);
    CaricaOpzioniTrend();
    const GraficoTrend& g = trend().grfGrafico;
    const OpzioniTrendDati& o = OpzioniTrend();
    EXPECT_EQ(quint32(g.TrackBackColor), c.sfondo);
    EXPECT_EQ(int(g.GridMode), c.griglia);
    EXPECT_EQ(int(g.XMajorTicNum), c.ticX);
    EXPECT_EQ(QString(g.TrackYLabelFormat), c.formato);
    EXPECT_FLOAT_EQ(g.TrackYMin, c.yMin);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, c.yMin);
    EXPECT_FLOAT_EQ(g.TrackYMax, c.yMax);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, c.yMax);
    EXPECT_EQ(o.LegendaTrendVisibile, c.legenda);
    EXPECT_EQ(o.CampionamentoTrend, c.periodo);
    EXPECT_EQ(o.UnitaCampionamentoTrend, c.unita);
    EXPECT_EQ(trend().tmrRTime.Interval(), c.intervalloMs);
    // Loading sets the interval but leaves the timer stopped.
    EXPECT_FALSE(trend().tmrRTime.Enabled());
    EXPECT_EQ(o.ContatoreMinutiTrend, c.contatore);
    EXPECT_NEAR(double(g.XSpan) * 86400.0, c.spanSecondi, 1e-6);
    EXPECT_NEAR(double(g.XMax), DataOle(ADESSO), 1e-9);
    // The chart's start is its end minus the span.
    EXPECT_NEAR(double(g.XMax) - double(g.XMin), double(g.XSpan), 1e-9);
    EXPECT_EQ(o.StampaSfondoBianco, c.stampaBianco);
}

// Traced: 0 and -4 become 1, giving 1000 ms and a 250 s span; "abc" and an empty value fall back
// to 5; 500 minutes is capped at 60. "-12,5" reads as -12.5 with a comma decimal, while "1.000,5"
// and "abc" fall back to 100 and 0. Legenda -1 and iOpzioniStampa 2 are kept as written, and 65537
// is held at 32767.
INSTANTIATE_TEST_SUITE_P(
    FormTrend, CaricaOpzioni,
    ::testing::Values(
        CasoOpzioni{"senza_sezione", "", 0, 3, 5, "0.0", 0, 100, 1, 5, "S", 5000, 0, 1250, 1},
        CasoOpzioni{"minuti_due", "strRTimeSplTimeUnit=M\r\nlRTimeSplTime=2\r\n", 0, 3, 5, "0.0", 0, 100, 1, 2, "M",
                    60000, 2, 500 * 60, 1},
        CasoOpzioni{"unita_minuscola_e_minuti", "strRTimeSplTimeUnit=s\r\nlRTimeSplTime=10\r\n", 0, 3, 5, "0.0", 0,
                    100, 1, 10, "s", 60000, 10, 2500 * 60, 1},
        CasoOpzioni{"secondi_dieci", "lRTimeSplTime=10\r\nTrackBackColor=16777215\r\nGridMode=1\r\nXMajorTicNum=7\r\n",
                    16777215, 1, 7, "0.0", 0, 100, 1, 10, "S", 10000, 0, 2500, 1},
        // A hand-edited period: brought into 1..60, not a number is 5.
        CasoOpzioni{"periodo_zero", "lRTimeSplTime=0\r\n", 0, 3, 5, "0.0", 0, 100, 1, 1, "S", 1000, 0, 250, 1},
        CasoOpzioni{"periodo_negativo", "lRTimeSplTime=-4\r\n", 0, 3, 5, "0.0", 0, 100, 1, 1, "S", 1000, 0, 250, 1},
        CasoOpzioni{"periodo_lettere", "lRTimeSplTime=abc\r\n", 0, 3, 5, "0.0", 0, 100, 1, 5, "S", 5000, 0, 1250, 1},
        CasoOpzioni{"periodo_vuoto", "lRTimeSplTime=\r\n", 0, 3, 5, "0.0", 0, 100, 1, 5, "S", 5000, 0, 1250, 1},
        CasoOpzioni{"periodo_enorme_minuti", "lRTimeSplTime=500\r\nstrRTimeSplTimeUnit=M\r\n", 0, 3, 5, "0.0", 0,
                    100, 1, 60, "M", 60000, 60, 250 * 3600, 1},
        // Label formats other than the four read as "0.0".
        CasoOpzioni{"formato_due_decimali", "TrackYLabelFormat=0.00\r\n", 0, 3, 5, "0.00", 0, 100, 1, 5, "S", 5000,
                    0, 1250, 1},
        CasoOpzioni{"formato_strano", "TrackYLabelFormat=#,##0.0\r\n", 0, 3, 5, "0.0", 0, 100, 1, 5, "S", 5000, 0,
                    1250, 1},
        // Limits in the system's number format; a grouping character is refused,
        // and a limit that does not convert takes its key's default.
        CasoOpzioni{"limiti_con_virgola", "TrackYMin=-12,5\r\nTrackYMax=1200\r\n", 0, 3, 5, "0.0", -12.5, 1200, 1, 5,
                    "S", 5000, 0, 1250, 1},
        CasoOpzioni{"limite_con_raggruppamento", "TrackYMax=1.000,5\r\nTrackYMin=abc\r\n", 0, 3, 5, "0.0", 0,
                    100, 1, 5, "S", 5000, 0, 1250, 1},
        CasoOpzioni{"flag_strani", "Legenda=-1\r\niOpzioniStampa=2\r\n", 0, 3, 5, "0.0", 0, 100, -1, 5, "S", 5000, 0,
                    1250, 2},
        // A flag beyond 16 bits never wraps round to 1.
        CasoOpzioni{"flag_oltre_16_bit", "Legenda=65537\r\niOpzioniStampa=65537\r\n", 0, 3, 5, "0.0", 0, 100,
                    32767, 5, "S", 5000, 0, 1250, 32767}),
    NomiCasi());

TEST(CaricaTracce, EnableColourAndWidthOfEachTrack) {
    CartellaTemp cartella;
    // Enables: "1", "-1" and "2" switch a track on, while "abc" and an absent key leave it off.
    cartella.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackEnable0=1\r\nTrackEnable5=-1\r\nTrackEnable6=2\r\n"
                                       "TrackEnable7=abc\r\nTrackColor1=-1\r\nTrackColor3=\r\nTrackColor4=255\r\n"
                                       "TrackColor5=&HFF\r\nTrackThick2=3\r\n");
    CaricaTracceTrend();
    const StileTracciaDati& s = StileTraccia();
    EXPECT_TRUE(s.TracciaAbilitata[0]);
    EXPECT_FALSE(s.TracciaAbilitata[1]);
    EXPECT_TRUE(s.TracciaAbilitata[5]);
    EXPECT_TRUE(s.TracciaAbilitata[6]);
    EXPECT_FALSE(s.TracciaAbilitata[7]);
    EXPECT_EQ(s.ColoreTraccia[0], 255);        // absent: built-in red
    EXPECT_EQ(s.ColoreTraccia[1], 16777215);   // "-1": built-in white
    EXPECT_EQ(s.ColoreTraccia[3], 16711680);   // empty: no number, the built-in blue
    EXPECT_EQ(s.ColoreTraccia[4], 255);
    EXPECT_EQ(s.ColoreTraccia[5], 255);        // "&HFF": hexadecimal
    EXPECT_EQ(s.SpessoreTraccia[2], 3);
    // Track 11 has no width key, so it gets width 2.
    EXPECT_EQ(s.SpessoreTraccia[11], 2);
}

// Every numeric key of [Form TREND] whose text is no number takes its
// default, never 0: a colour, a count, a mode, a flag, the sampling period,
// a limit, a track's enable, colour and width.
struct CasoChiaveTrend {
    const char* chiave;
    const char* testo;
    // Reads, after loading, the one value this key feeds.
    std::function<double()> valore;
    double atteso;
    friend std::ostream& operator<<(std::ostream& os, const CasoChiaveTrend& c) {
        return os << c.chiave << '_' << c.testo;
    }
};

class ChiaviTrendNonNumeri : public ::testing::TestWithParam<CasoChiaveTrend> {};

TEST_P(ChiaviTrendNonNumeri, TakeTheirDefault) {
    const CasoChiaveTrend& c = GetParam();
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI", QByteArray("[Form TREND]\r\n") + c.chiave + '=' + c.testo + "\r\n");
    CaricaOpzioniTrend();
    // Both loaders run, so chart keys and track keys share one table.
    CaricaTracceTrend();
    EXPECT_EQ(c.valore(), c.atteso);
}

// Shorthand for the lambdas below.
const GraficoTrend& GraficoTR() { return trend().grfGrafico; }

// Text that starts with a number still counts as no number: "10 s" leaves the period at 5, not 10,
// and "&Hxyz" leaves the cursor colour at 65280. An unreadable TrackEnable0 means the track is
// off.
INSTANTIATE_TEST_SUITE_P(
    FormTrend, ChiaviTrendNonNumeri,
    ::testing::Values(
        CasoChiaveTrend{"TrackBackColor", "nero", [] { return double(GraficoTR().TrackBackColor); }, 0},
        CasoChiaveTrend{"GridColor", "verde", [] { return double(GraficoTR().GridColor); }, 32768},
        CasoChiaveTrend{"GridMode", "", [] { return double(GraficoTR().GridMode); }, 3},
        CasoChiaveTrend{"GridStyle", "x", [] { return double(GraficoTR().GridStyle); }, 0},
        CasoChiaveTrend{"XMajorTicNum", "cinque", [] { return double(GraficoTR().XMajorTicNum); }, 5},
        CasoChiaveTrend{"TrackYMajorTicNum", "5 tacche", [] { return double(GraficoTR().TrackYMajorTicNum); }, 5},
        CasoChiaveTrend{"CursorColor", "&Hxyz", [] { return double(GraficoTR().CursorColor); }, 65280},
        CasoChiaveTrend{"TrackYMax", "abc", [] { return double(GraficoTR().TrackYDisplayMax); }, 100},
        CasoChiaveTrend{"TrackYMin", "1.000,5", [] { return double(GraficoTR().TrackYMin); }, 0},
        CasoChiaveTrend{"Legenda", "si", [] { return double(OpzioniTrend().LegendaTrendVisibile); }, 1},
        CasoChiaveTrend{"iOpzioniStampa", "no", [] { return double(OpzioniTrend().StampaSfondoBianco); }, 1},
        CasoChiaveTrend{"lRTimeSplTime", "10 s", [] { return double(OpzioniTrend().CampionamentoTrend); }, 5},
        CasoChiaveTrend{"TrackEnable0", "si", [] { return double(StileTraccia().TracciaAbilitata[0]); }, 0},
        CasoChiaveTrend{"TrackColor2", "xyz", [] { return double(StileTraccia().ColoreTraccia[2]); }, 65280},
        CasoChiaveTrend{"TrackThick4", "spesso", [] { return double(StileTraccia().SpessoreTraccia[4]); }, 2}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace opzioni_trend_test
