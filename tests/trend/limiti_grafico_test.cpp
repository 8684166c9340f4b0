// The rules of the real-time chart's limit boxes, mouse zones, legend walk
// and track groups, case by case.
#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <ostream>

#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "platform/orologio.h"
#include "settings/file_tracce.h"
#include "trend/limiti_grafico.h"

namespace limiti_grafico_test {
namespace {
namespace {

// --- Y boxes ---

struct CasoY {
    // Name of the case; operator<< prints only this, so each instance is told apart by it.
    const char* nome;
    // Any value other than 0 goes to ApplicaMinimoY, since the test checks only for 0.
    int casella;  // 0 highest, 1 lowest
    // Label format handed to the rule; its number of decimals sets the ceiling, the floor and the
    // step seen in the rows below.
    const char* formato;
    LimitiY prima;
    // Number typed into the box, before the rule clamps it.
    double digitato;
    // Expected limits; all four fields are compared, so a row that must leave the scale alone also
    // checks that it does.
    LimitiY dopo;
    friend std::ostream& operator<<(std::ostream& os, const CasoY& c) { return os << c.nome; }
};

class CaselleY : public ::testing::TestWithParam<CasoY> {};

TEST_P(CaselleY, ApplyTheBoxRule) {
    const CasoY& c = GetParam();
    // Box 0 takes a new highest value and box 1 a new lowest, each returning the whole set of
    // limits. The bottom-box rows trace like this: with "0.0", -300 stops at the floor -199.9 and
    // the scale's -500 stays; with "0", -3000 stops at -1999 and the scale widens to it; -50
    // widens a scale that started at 0 down to -50.
    const LimitiY r = c.casella == 0 ? ApplicaMassimoY(c.prima, c.digitato, c.formato)
                                     : ApplicaMinimoY(c.prima, c.digitato, c.formato);
    // Float comparison within a few ULPs, so values such as 999.9 or 5.1 match despite binary
    // rounding.
    EXPECT_FLOAT_EQ(r.mostratoMin, c.dopo.mostratoMin);
    EXPECT_FLOAT_EQ(r.mostratoMax, c.dopo.mostratoMax);
    EXPECT_FLOAT_EQ(r.scalaMin, c.dopo.scalaMin);
    EXPECT_FLOAT_EQ(r.scalaMax, c.dopo.scalaMax);
}

// With "0.0" a top of 1500 is capped at 999.9, which is under the scale's 1000, so the scale
// stays. With "0" a top of 1200 passes and the scale grows to 1200. With "0.00" a top of 500 caps
// at 99.99 and the scale grows from 10 to match. A top under the bottom becomes the bottom plus a
// step (1 for "0.0", 0.1 for "0.00"), but a top equal to the bottom is kept. A bottom over the top
// becomes the top minus a step (1 for "0.0", 10 for "0").
INSTANTIATE_TEST_SUITE_P(
    Regole, CaselleY,
    ::testing::Values(
        CasoY{"massimo_nel_campo", 0, "0.0", {0, 100, 0, 100}, 80, {0, 80, 0, 100}},
        CasoY{"massimo_oltre_il_tetto", 0, "0.0", {0, 100, 0, 1000}, 1500, {0, 999.9, 0, 1000}},
        CasoY{"massimo_sotto_il_minimo", 0, "0.0", {100, 500, 0, 1000}, 50, {100, 101, 0, 1000}},
        CasoY{"massimo_allarga_la_scala", 0, "0", {0, 100, 0, 1000}, 1200, {0, 1200, 0, 1200}},
        CasoY{"massimo_tetto_due_decimali", 0, "0.00", {0, 10, 0, 10}, 500, {0, 99.99, 0, 99.99}},
        CasoY{"massimo_passo_due_decimali", 0, "0.00", {5, 10, 0, 10}, 1, {5, 5.1, 0, 10}},
        CasoY{"massimo_uguale_al_minimo", 0, "0.0", {50, 100, 0, 100}, 50, {50, 50, 0, 100}},
        CasoY{"minimo_sotto_il_pavimento", 1, "0.0", {0, 100, -500, 100}, -300, {-199.9, 100, -500, 100}},
        CasoY{"minimo_pavimento_intero", 1, "0", {0, 100, 0, 100}, -3000, {-1999, 100, -1999, 100}},
        CasoY{"minimo_sopra_il_massimo", 1, "0.0", {0, 800, 0, 1000}, 900, {799, 800, 0, 1000}},
        CasoY{"minimo_passo_intero", 1, "0", {0, 800, 0, 1000}, 900, {790, 800, 0, 1000}},
        CasoY{"minimo_allarga_la_scala", 1, "0.0", {0, 100, 0, 100}, -50, {-50, 100, -50, 100}}),
    NomiCasi());

// --- X boxes ---

TEST(CaselleX, TheLastDateIsNeverBeforeTheFirstNorLaterThanNow) {
    // Values are OLE dates in days, as DataOle and DaDataOle convert them; now is 46000.5, the
    // ceiling for the end box.
    const double adesso = 46000.5;
    // The cases read these as shown start 46000.0, shown end 46000.25, and whole range 45999.0 to
    // 46000.25.
    const LimitiX l{46000.0, 46000.25, 45999.0, 46000.25};
    // Before the first date shown: the first date plus 10 s.
    EXPECT_DOUBLE_EQ(ApplicaFineX(l, 45999.5, adesso).mostratoMax, 46000.0 + PASSO_X);
    // Later than now: now, and the range grows to it.
    const LimitiX futuro = ApplicaFineX(l, 46001.0, adesso);
    // 46001.0 is past now (46000.5), so the shown end stops at now instead of the typed date.
    EXPECT_DOUBLE_EQ(futuro.mostratoMax, adesso);
    // The whole range's end also moves out to now, from 46000.25.
    EXPECT_DOUBLE_EQ(futuro.max, adesso);
    // Changing the end leaves the shown start as it was.
    EXPECT_DOUBLE_EQ(futuro.mostratoMin, l.mostratoMin);
}

TEST(CaselleX, TheFirstDateIsNeverAfterTheLastAndWidensTheRange) {
    const LimitiX l{46000.0, 46000.25, 45999.0, 46000.25};
    // A start of 46001.0 lies after the shown end 46000.25, so the shown start becomes the end
    // minus one step, keeping start before end.
    EXPECT_DOUBLE_EQ(ApplicaInizioX(l, 46001.0).mostratoMin, 46000.25 - PASSO_X);
    // 45998.0 is before the range's start 45999.0, so it is taken as typed, the range start moves
    // out to it, and the shown end stays.
    const LimitiX prima = ApplicaInizioX(l, 45998.0);
    EXPECT_DOUBLE_EQ(prima.mostratoMin, 45998.0);
    EXPECT_DOUBLE_EQ(prima.min, 45998.0);
    EXPECT_DOUBLE_EQ(prima.mostratoMax, l.mostratoMax);
}

// DataLimite reads text with the given date and time formats into an OLE date in d, and returns
// false when it cannot.
TEST(CaselleX, DatesReadWithTheSystemFormats) {
    double d = 0;
    // Spaces around the text are accepted, and the value converts back to the same moment.
    ASSERT_TRUE(DataLimite(" 12/03/2026 10:30:15 ", "dd/MM/yyyy", "HH:mm:ss", d));
    EXPECT_EQ(DaDataOle(d), QDateTime(QDate(2026, 3, 12), QTime(10, 30, 15)));
    // A time without seconds reads even though the format has them, giving 10:30:00.
    ASSERT_TRUE(DataLimite("12/03/2026 10:30", "dd/MM/yyyy", "HH:mm:ss", d));
    EXPECT_EQ(DaDataOle(d), QDateTime(QDate(2026, 3, 12), QTime(10, 30)));
    // With a "yy" format, "26" reads as 2026; only the date part is compared.
    ASSERT_TRUE(DataLimite("12/03/26", "dd/MM/yy", "HH:mm:ss", d));
    EXPECT_EQ(DaDataOle(d).date(), QDate(2026, 3, 12));
    // Refused: empty text, words, day 32 of month 13, and hour 25.
    for (const char* guasto : {"", "domani", "32/13/2026 10:00:00", "12/03/2026 25:00:00"})
        EXPECT_FALSE(DataLimite(guasto, "dd/MM/yyyy", "HH:mm:ss", d)) << guasto;
}

// A date box reads every day of the station's two-digit-year window, on a
// station of either language, with the time whole, without its seconds or
// left out: 29 February 2000 and 1948 in 2026, 29 February 2104 in 2095.
// A day the window's year lacks is refused: 29 February 2001, and 2100 (the
// year "00" stands for from 2080 on).
struct CasoDataDueCifre {
    const char* nome;
    // Station language; it is set before the system formats are read.
    Lingua lingua;
    // Year the clock is fixed to, on 1 June at noon; this year places the two-digit-year window.
    int annoCorrente;
    const char* testo;
    QDateTime letta;  // invalid: refused
    friend std::ostream& operator<<(std::ostream& os, const CasoDataDueCifre& c) { return os << c.nome; }
};

class DateDueCifre : public ::testing::TestWithParam<CasoDataDueCifre> {};

TEST_P(DateDueCifre, EveryDayOfTheWindowReads) {
    const CasoDataDueCifre& c = GetParam();
    // Language first, then the settings; the ASSERT stops the case if they cannot be read, since
    // the formats below come from them.
    LinguaDelTest(c.lingua);
    ASSERT_TRUE(LeggiImpostazioniInternazionali());
    // A fixed clock makes the window depend on annoCorrente, not on the day the test runs.
    ImpostaOrologio([&c] { return QDateTime(QDate(c.annoCorrente, 6, 1), QTime(12, 0)); });
    double d = -1;
    const bool letta = DataLimite(c.testo, FormatoDataStazione(), FormatoOraStazione(), d);
    // The clock is restored before any assertion, because a failing ASSERT below would return
    // early and leave the fixed clock set.
    ImpostaOrologio({});
    const QString come = letta ? "read as " + DaDataOle(d).toString(Qt::ISODate) : QString("refused");
    // A refusal is expected exactly when c.letta is invalid.
    ASSERT_EQ(letta, c.letta.isValid()) << come;
    if (letta) {
        EXPECT_EQ(DaDataOle(d), c.letta) << come;
    }
}

// Builds 29 February of a year at a given hour and minute; the table uses it only for leap years
// and uses QDateTime() for refusals.
QDateTime Il29Febbraio(int anno, int ore, int minuti) { return QDateTime(QDate(anno, 2, 29), QTime(ore, minuti)); }

constexpr Lingua IT = Lingua::Italiano, EN = Lingua::Inglese;
// English rows put the month first and use 12-hour times with AM or PM in either case, so
// "10:30:00 PM" is 22:30. Clocked in 2080, "00" means 2100, which has a 28 February but no 29th.
INSTANTIATE_TEST_SUITE_P(
    Finestra, DateDueCifre,
    ::testing::Values(
        CasoDataDueCifre{"it_2000", IT, 2026, "29/02/00 22:30:00", Il29Febbraio(2000, 22, 30)},
        CasoDataDueCifre{"it_2000_senza_secondi", IT, 2026, "29/02/00 22:30", Il29Febbraio(2000, 22, 30)},
        CasoDataDueCifre{"it_2000_senza_ora", IT, 2026, "29/02/00", Il29Febbraio(2000, 0, 0)},
        CasoDataDueCifre{"it_1948", IT, 2026, "29/02/48 06:15:00", Il29Febbraio(1948, 6, 15)},
        CasoDataDueCifre{"it_2104", IT, 2095, "29/02/04 22:30:00", Il29Febbraio(2104, 22, 30)},
        CasoDataDueCifre{"it_2001_manca", IT, 2026, "29/02/01 22:30:00", QDateTime()},
        CasoDataDueCifre{"it_2100_manca", IT, 2080, "29/02/00 22:30:00", QDateTime()},
        CasoDataDueCifre{"it_28_2100", IT, 2080, "28/02/00 22:30:00",
                         QDateTime(QDate(2100, 2, 28), QTime(22, 30))},
        CasoDataDueCifre{"en_2000", EN, 2026, "2/29/00 10:30:00 PM", Il29Febbraio(2000, 22, 30)},
        CasoDataDueCifre{"en_2000_senza_secondi", EN, 2026, "2/29/00 10:30 pm", Il29Febbraio(2000, 22, 30)},
        CasoDataDueCifre{"en_2000_senza_ora", EN, 2026, "2/29/00", Il29Febbraio(2000, 0, 0)},
        CasoDataDueCifre{"en_1948", EN, 2026, "2/29/48 6:15:00 AM", Il29Febbraio(1948, 6, 15)},
        CasoDataDueCifre{"en_2104", EN, 2095, "2/29/04 10:30:00 PM", Il29Febbraio(2104, 22, 30)},
        CasoDataDueCifre{"en_2001_manca", EN, 2026, "2/29/01 10:30:00 PM", QDateTime()},
        CasoDataDueCifre{"en_2100_manca", EN, 2080, "2/29/00 10:30:00 PM", QDateTime()}),
    NomiCasi());

// --- Keys ---

struct CasoTasto {
    const char* nome;
    // Box index: in the rows, 0 and 1 are the Y boxes and 2 and 3 the date boxes.
    int casella;
    // Key as typed; 8, 13 and 27 are backspace, enter and escape.
    char tasto;
    const char* decimale;
    int atteso;  // 0 dropped
    friend std::ostream& operator<<(std::ostream& os, const CasoTasto& c) { return os << c.nome; }
};

class TastiLimite : public ::testing::TestWithParam<CasoTasto> {};

TEST_P(TastiLimite, TakeReplaceOrDrop) {
    const CasoTasto& c = GetParam();
    // The date separator "/" and time separator ":" are fixed here, so only the decimal separator
    // varies between rows.
    EXPECT_EQ(TastoLimite(c.casella, c.tasto, c.decimale, "/", ":"), c.atteso);
}

// Y boxes take digits, the minus and the decimal separator. A '.' becomes ',' where ',' is the
// separator, while a ',' is dropped where '.' is. Letters and spaces are dropped. Backspace, enter
// and escape pass in any box. Date boxes take digits, '/', ':' and space, but not '-' or '.'.
INSTANTIATE_TEST_SUITE_P(
    Tasti, TastiLimite,
    ::testing::Values(CasoTasto{"cifra_y", 0, '7', ",", '7'}, CasoTasto{"meno_y", 1, '-', ",", '-'},
                      CasoTasto{"virgola_italiana", 0, ',', ",", ','}, CasoTasto{"punto_diventa_virgola", 1, '.', ",", ','},
                      CasoTasto{"punto_inglese", 0, '.', ".", '.'}, CasoTasto{"virgola_in_inglese", 0, ',', ".", 0},
                      CasoTasto{"lettera_y", 0, 'a', ",", 0}, CasoTasto{"spazio_y", 0, ' ', ",", 0},
                      CasoTasto{"indietro", 1, 8, ",", 8}, CasoTasto{"invio", 2, 13, ",", 13},
                      CasoTasto{"esc", 0, 27, ",", 27}, CasoTasto{"cifra_data", 3, '5', ",", '5'},
                      CasoTasto{"barra_data", 2, '/', ",", '/'}, CasoTasto{"duepunti_data", 3, ':', ",", ':'},
                      CasoTasto{"spazio_data", 2, ' ', ",", ' '}, CasoTasto{"meno_data", 2, '-', ",", 0},
                      CasoTasto{"punto_data", 3, '.', ",", 0}),
    NomiCasi());

TEST(TastiLimite, PastedTextObeysTheTypedKeys) {
    // Each pasted character follows the Y box's key rule: '.' becomes ',' and the space, letters
    // and carriage return go, so "1.000,5 kg\r" leaves "1,000,5", which need not be a valid
    // number.
    EXPECT_EQ(TestoIncollatoLimite(0, "1.000,5 kg\r", ",", "/", ":"), "1,000,5");
    // In a date box the space between date and time stays, and the trailing newline is dropped.
    EXPECT_EQ(TestoIncollatoLimite(2, "12/03/2026 10:30\n", ",", "/", ":"), "12/03/2026 10:30");
}

// The keys of both charts' boxes on a station of each language, with the
// locale's settings before start-up has read them and as it reads them. An
// Italian station's times carry no marker: its date boxes take no letter. An
// English station's times end in AM or PM: its date boxes take those letters,
// in either case, and no other.
struct CasoTastoLingua {
    const char* nome;
    Lingua lingua;
    int casella;
    char tasto;
    int atteso;  // 0 dropped
    friend std::ostream& operator<<(std::ostream& os, const CasoTastoLingua& c) { return os << c.nome; }
};

class TastiLimitePerLingua : public ::testing::TestWithParam<CasoTastoLingua> {};

TEST_P(TastiLimitePerLingua, TakeReplaceOrDropOnTheStationsLocale) {
    const CasoTastoLingua& c = GetParam();
    LinguaDelTest(c.lingua);
    // The same key must give the same answer before the settings are read as after.
    EXPECT_EQ(TastoLimiteGrafico(c.casella, c.tasto), c.atteso) << "before start-up reads the settings";
    ASSERT_TRUE(LeggiImpostazioniInternazionali());
    EXPECT_EQ(TastoLimiteGrafico(c.casella, c.tasto), c.atteso) << "with the settings start-up read";
}

// On an Italian station, date boxes refuse every letter and '.', and a '.' in a Y box becomes ','.
// On an English station, date boxes take A, P and M in either case but not Q or t, and refuse '-'.
// English Y boxes take no letter, keep '.' and drop ','.
INSTANTIATE_TEST_SUITE_P(
    Lingue, TastiLimitePerLingua,
    ::testing::Values(
        CasoTastoLingua{"it_cifra_data", IT, 2, '4', '4'}, CasoTastoLingua{"it_barra_data", IT, 3, '/', '/'},
        CasoTastoLingua{"it_duepunti_data", IT, 2, ':', ':'}, CasoTastoLingua{"it_spazio_data", IT, 3, ' ', ' '},
        CasoTastoLingua{"it_indietro_data", IT, 2, 8, 8}, CasoTastoLingua{"it_P_data", IT, 3, 'P', 0},
        CasoTastoLingua{"it_M_data", IT, 2, 'M', 0}, CasoTastoLingua{"it_a_data", IT, 2, 'a', 0},
        CasoTastoLingua{"it_punto_data", IT, 3, '.', 0}, CasoTastoLingua{"it_punto_y", IT, 0, '.', ','},
        CasoTastoLingua{"it_P_y", IT, 1, 'P', 0}, CasoTastoLingua{"en_P_data", EN, 3, 'P', 'P'},
        CasoTastoLingua{"en_M_data", EN, 2, 'M', 'M'}, CasoTastoLingua{"en_A_data", EN, 2, 'A', 'A'},
        CasoTastoLingua{"en_p_data", EN, 3, 'p', 'p'}, CasoTastoLingua{"en_m_data", EN, 3, 'm', 'm'},
        CasoTastoLingua{"en_a_data", EN, 2, 'a', 'a'}, CasoTastoLingua{"en_Q_data", EN, 2, 'Q', 0},
        CasoTastoLingua{"en_t_data", EN, 3, 't', 0}, CasoTastoLingua{"en_cifra_data", EN, 3, '9', '9'},
        CasoTastoLingua{"en_barra_data", EN, 2, '/', '/'}, CasoTastoLingua{"en_duepunti_data", EN, 3, ':', ':'},
        CasoTastoLingua{"en_spazio_data", EN, 2, ' ', ' '}, CasoTastoLingua{"en_punto_data", EN, 2, '.', 0},
        CasoTastoLingua{"en_meno_data", EN, 3, '-', 0}, CasoTastoLingua{"en_P_y", EN, 0, 'P', 0},
        CasoTastoLingua{"en_A_y", EN, 1, 'A', 0}, CasoTastoLingua{"en_punto_y", EN, 0, '.', '.'},
        CasoTastoLingua{"en_virgola_y", EN, 1, ',', 0}),
    NomiCasi());

TEST(TastiLimitePerLingua, APastedDateKeepsTheMarkerWhereTimesCarryOne) {
    LinguaDelTest(Lingua::Inglese);
    ASSERT_TRUE(LeggiImpostazioniInternazionali());
    EXPECT_EQ(TestoIncollatoLimiteGrafico(3, "12/14/26 4:06:00 PM\n"), QString("12/14/26 4:06:00 PM"));
    // 'o' and 'n' are not marker letters and go, the space after them stays, "pm" stays, and the
    // final '.' is dropped.
    EXPECT_EQ(TestoIncollatoLimiteGrafico(2, "on 12/14/26 4:06 pm."), QString(" 12/14/26 4:06 pm"));
    // In a Y box the marker letters are dropped like any letter, along with the space before them.
    EXPECT_EQ(TestoIncollatoLimiteGrafico(0, "12.5 AM"), QString("12.5"));
    LinguaDelTest(Lingua::Italiano);
    ASSERT_TRUE(LeggiImpostazioniInternazionali());
    // On an Italian station the same letters are dropped but the space before them stays, so the
    // text ends in a space.
    EXPECT_EQ(TestoIncollatoLimiteGrafico(3, "14/12/26 16:06:00 PM"), QString("14/12/26 16:06:00 "));
}

// The marker's characters come from the locale's own texts, wherever the
// format shows a marker outside quotes.
TEST(TastiLimitePerLingua, TheMarkerIsTheLocalesOwnText) {
    // True when a date box keeps the key, with the marker characters taken from the given format
    // and locale and '.' as the decimal separator.
    const auto prende = [](const char* formato, const QLocale& locale, char tasto) {
        return TastoLimite(2, tasto, ".", "/", ":", CaratteriMarcatoreOra(formato, locale)) != 0;
    };
    const QLocale canada(QLocale::English, QLocale::Canada);  // "a.m.", "p.m."
    // With the Canadian texts, the '.' of "a.m." counts as a marker character, though a date box
    // otherwise refuses '.'.
    EXPECT_TRUE(prende("h:mm:ss AP", canada, '.'));
    // A lowercase "ap" in the format still lets a capital 'P' through.
    EXPECT_TRUE(prende("h:mm:ss ap", canada, 'P'));
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    EXPECT_TRUE(prende("h:mm A", usa, 'm'));
    // A 24-hour format has no marker, so no letter is taken.
    EXPECT_FALSE(prende("HH:mm:ss", usa, 'P'));
    EXPECT_FALSE(prende("HH 'at' mm", usa, 'a'));      // a quoted text is no marker
    EXPECT_FALSE(prende("h:mm:ss AP", usa, 'Q'));
}

// --- Zones ---

struct CasoZona {
    const char* nome;
    double x, y;
    // Expected zone; the rows pair 1 with a spot near the top left, 2 with the bottom left, 3 and
    // 4 with the left and right of the bottom edge, and 0 with the centre and the edges.
    int zona;
    friend std::ostream& operator<<(std::ostream& os, const CasoZona& c) { return os << c.nome; }
};

class ZoneGrafico : public ::testing::TestWithParam<CasoZona> {};

TEST_P(ZoneGrafico, OfTheMouseOnAChartOf817By409) {
    const CasoZona& c = GetParam();
    EXPECT_EQ(ZonaGrafico(c.x, c.y, 817, 409), c.zona);
}

// At y 20, x 30 is in the top box but x 12 is not. At 15 above the bottom, x 60 is in the start
// box and x 767 in the end box. At 8 above the bottom, x 60 is below every box.
INSTANTIATE_TEST_SUITE_P(
    Zone, ZoneGrafico,
    ::testing::Values(CasoZona{"alto_y", 30, 20, 1}, CasoZona{"bordo_alto_y_escluso", 12, 20, 0},
                      CasoZona{"basso_y", 30, 409 - 30, 2}, CasoZona{"inizio_x", 60, 409 - 15, 3},
                      CasoZona{"fine_x", 817 - 50, 409 - 15, 4}, CasoZona{"centro", 400, 200, 0},
                      CasoZona{"fuori_in_basso", 60, 409 - 8, 0}),
    NomiCasi());

// --- Legend walk ---

TEST(CamminoLegenda, GoesRoundTheEligibleLabelsAndNeverLoops) {
    // Builds a 12-slot eligibility vector with only the listed labels on.
    auto idonee = [](std::initializer_list<int> accese) {
        std::vector<bool> v(12, false);
        for (int i : accese) v[size_t(i)] = true;
        return v;
    };
    // From the last eligible label the walk wraps round to the first, 2.
    EXPECT_EQ(ProssimaEtichettaLegenda(9, idonee({2, 5, 9})), 2);
    EXPECT_EQ(ProssimaEtichettaLegenda(2, idonee({2, 5, 9})), 5);
    // The one eligible label, not track 0: found from elsewhere, not from itself.
    EXPECT_EQ(ProssimaEtichettaLegenda(0, idonee({7})), 7);
    EXPECT_EQ(ProssimaEtichettaLegenda(7, idonee({7})), -1);
    // Track 0 alone is found again from itself.
    EXPECT_EQ(ProssimaEtichettaLegenda(0, idonee({0})), 0);
    // With no eligible label, or with an empty vector, the result is -1.
    EXPECT_EQ(ProssimaEtichettaLegenda(4, idonee({})), -1);
    EXPECT_EQ(ProssimaEtichettaLegenda(0, {}), -1);
}

// --- Track groups ---

TEST(MascheraGruppo, MissingOrOddCharactersShowTheTrack) {
    // Character i of the mask decides track i: '1' shows it and '0' hides it.
    EXPECT_TRUE(TracciaNelGruppo("1101", 0));
    EXPECT_FALSE(TracciaNelGruppo("1101", 2));
    EXPECT_TRUE(TracciaNelGruppo("11010000", 9));  // shorter than the track count
    EXPECT_TRUE(TracciaNelGruppo("1?01", 1));      // not a number
    EXPECT_FALSE(TracciaNelGruppo("1201", 1));     // a number other than 1
}

}  // namespace

}  // namespace
}  // namespace limiti_grafico_test
