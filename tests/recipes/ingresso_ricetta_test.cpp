// The input rules of the recipe editor's boxes, as tables, in a "." and a ","
// locale.
#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

#include "comune/main_test.h"
#include "platform/numeri.h"
#include "recipes/ingresso_ricetta.h"

namespace ingresso_ricetta_test {
namespace {
namespace {

// Sets the test's default locale for as long as the guard lives and puts the C locale back when it
// goes out of scope, so each case below can switch locale without leaking it into the next.
struct Locale {
    explicit Locale(const QLocale& l) { LocaleDelTest(l); }
    ~Locale() { QLocale::setDefault(QLocale::c()); }
};
// Italian locale, whose decimal separator is a comma, used as the comma station in every
// two-locale table.
const QLocale VIRGOLA(QLocale::Italian, QLocale::Italy);

// Types a text key by key into a time box, each key judged on the text so far.
QString DigitaTempo(const QString& tasti) {
    // Each key is judged against the text built so far: a replacement text, when given, replaces
    // it whole, then a non-zero key is appended. For "5:3", '5' gives "5", ':' replaces it with
    // "05:" and appends nothing, and '3' gives "05:3".
    QString t;
    for (QChar c : tasti) {
        const TastoTempo r = FiltraTastoTempo(t, c.unicode());
        if (r.testo) t = *r.testo;
        if (r.tasto) t += QChar(r.tasto);
    }
    return t;
}

// Two hour digits with no colon refuse a third ("123" stays "12"), a second colon is dropped, and
// anything but digits and the colon is ignored.
TEST(IngressoRicetta, TimeKeysPadTheFieldAndKeepOneColonAndFiveCharacters) {
    const struct {
        const char* tasti;
        const char* testo;
    } casi[] = {
        {"5:3", "05:3"}, {":45", "00:45"}, {"123", "12"},     {"12:", "12:"},   {"12:345", "12:34"},
        {"1::", "01:"},  {"12::", "12:"},  {"ab.- 7", "7"},  {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(DigitaTempo(c.tasti), c.testo) << c.tasti;
    // The colon puts the caret after itself; Backspace and Enter pass even at the limit.
    EXPECT_EQ(FiltraTastoTempo("", ':').cursore, 3);
    EXPECT_EQ(FiltraTastoTempo("5", ':').testo, std::optional<QString>("05:"));
    EXPECT_EQ(FiltraTastoTempo("12:34", CODICE_BACKSPACE).tasto, CODICE_BACKSPACE);
    EXPECT_EQ(FiltraTastoTempo("12:34", CODICE_INVIO).tasto, CODICE_INVIO);
    // The "--.--" placeholder refuses a digit until it is cleared, and a control key other than
    // Backspace and Enter is refused too.
    EXPECT_EQ(FiltraTastoTempo("--.--", '1').tasto, 0);
    EXPECT_EQ(FiltraTastoTempo("12:3", 27).tasto, 0);
}

// Both leave rules clamp minutes to 59 and pad to two digits. An unreadable text gives "00.00" for
// a timer but "00:01" for a duration, and a duration never drops below one minute ("0" gives
// "00:01"). An empty box or the placeholder keeps the timer unset.
TEST(IngressoRicetta, TimerAndDurationLeaveRules) {
    const struct {
        const char* testo;
        const char* timer;
        const char* durata;
    } casi[] = {
        {"", "--.--", "00:01"},       {"--.--", "--.--", "00:01"},  {"7", "07:00", "07:00"},
        {"12", "12:00", "12:00"},     {"12:", "12:00", "12:00"},    {"12:5", "12:05", "12:05"},
        {"12:75", "12:59", "12:59"},  {"99:99", "99:59", "99:59"},  {"8:30", "00.00", "00:01"},
        {"1:23", "00.00", "00:01"},   {"123", "00.00", "00:01"},    {":", "00.00", "00:01"},
        {"0", "00:00", "00:01"},      {"00:00", "00:00", "00:01"},  {"123:88", "123:59", "123:59"},
        {"100:30", "100:30", "100:30"}, {"1:", "00.00", "00:01"},   {"05:3", "05:03", "05:03"},
    };
    // Hours of more than two digits pass only with a colon ("123:88" gives "123:59", "123" is
    // refused), while a one-digit hour followed by minutes is refused ("8:30").
    for (const auto& c : casi) {
        EXPECT_EQ(LasciaTimer(c.testo), c.timer) << c.testo;
        EXPECT_EQ(LasciaDurata(c.testo), c.durata) << c.testo;
    }
}

// A gradient box takes digits up to five characters, and leaving it clamps to 1..9999, with 1 for
// empty or unreadable text. PID keeps any number, negatives included. Tracking clamps to 0..10,
// with 0 for negatives and non-numbers.
TEST(IngressoRicetta, GradientPidAndTrackingBoxes) {
    EXPECT_EQ(TastoGradiente("1234", '5'), '5');
    EXPECT_EQ(TastoGradiente("12345", '6'), 0);
    EXPECT_EQ(TastoGradiente("12", ':'), 0);
    const struct {
        const char *testo, *gradiente, *pid, *tracking;
    } casi[] = {
        {"", "1", "0", "0"},        {"0", "1", "0", "0"},        {"12000", "9999", "12000", "10"},
        {"250", "250", "250", "10"}, {"3", "3", "3", "3"},        {"x", "1", "0", "0"},
        {"15", "15", "15", "10"},    {"-4", "1", "-4", "0"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(LasciaGradiente(c.testo), c.gradiente) << c.testo;
        EXPECT_EQ(LasciaPID(c.testo), c.pid) << c.testo;
        EXPECT_EQ(LasciaTracking(c.testo), c.tracking) << c.testo;
    }
    EXPECT_EQ(TastoPID("", '5'), '5');
    EXPECT_EQ(TastoPID("", '6'), 0);
    EXPECT_EQ(TastoPID("3", '4'), 0);
    EXPECT_EQ(TastoPID("3", CODICE_BACKSPACE), CODICE_BACKSPACE);
    EXPECT_EQ(TastoTracking("1", '9'), '9');
    EXPECT_EQ(TastoTracking("15", '1'), 0);
    EXPECT_EQ(TastoTracking("155", '1'), '1');  // only equality refuses
    EXPECT_EQ(TastoTracking("", '-'), 0);
}

// Digits, comma, dot and minus pass anywhere. Only a text of exactly five characters refuses more,
// so a six-character text takes another key.
TEST(IngressoRicetta, SetPointKeys) {
    for (int t : {',', '-', '.', '0', '9'}) {
        EXPECT_EQ(TastoSetPoint("-1.,", t), t);
        EXPECT_EQ(TastoSetPoint("12345", t), 0);
        EXPECT_EQ(TastoSetPoint("123456", t), t);
    }
    EXPECT_EQ(TastoSetPoint("12345", CODICE_BACKSPACE), CODICE_BACKSPACE);
    EXPECT_EQ(TastoSetPoint("", 'e'), 0);
    EXPECT_EQ(TastoSetPoint("", ' '), 0);
}

// Either separator is read on input and the output uses the current locale's. Empty or unreadable
// text takes the scale start, a reversed scale lets the end win (500 in 800..100 gives 100), and
// the decimal count is clamped to 0..10. Grouped thousands are not read as such: both "1.000,5"
// and "1,000.5" give 1.0.
TEST(IngressoRicetta, SetPointsHeldWithinTheScaleInEitherLocale) {
    const struct {
        const char* testo;
        float inizio, fondo;
        int decimali;
        const char *punto, *virgola;
    } casi[] = {
        {"1300", 0, 1200, 0, "1200", "1200"},     {"-5", 0, 1200, 0, "0", "0"},
        {"12.6", 0, 1200, 0, "13", "13"},         {"12,5", 0, 1200, 0, "13", "13"},
        {"7", -300, 1000, 1, "7.0", "7,0"},       {"12,36", -300, 1000, 1, "12.4", "12,4"},
        {"-5,5", -300, 1000, 1, "-5.5", "-5,5"},  {"-5.5", -300, 1000, 1, "-5.5", "-5,5"},
        {"1.000,5", 0, 1200, 1, "1.0", "1,0"},    {"1,000.5", 0, 1200, 1, "1.0", "1,0"},
        {"12.36", -300, 1000, 1, "12.4", "12,4"}, {"", 0, 1200, 0, "0", "0"},
        {"", 50, 1200, 0, "50", "50"},            {"1e999", 0, 1200, 0, "1200", "1200"},
        {"-1e999", -300, 1000, 0, "-300", "-300"}, {"abc", 0, 1200, 0, "0", "0"},
        {"500", 800, 100, 0, "100", "100"},       {"5", 0, 10, -3, "5", "5"},
        {"5", 0, 10, 14, "5.0000000000", "5,0000000000"},
    };
    for (const auto& c : casi) {
        {
            Locale l(QLocale::c());
            EXPECT_EQ(FormattaSetPoint(c.testo, c.inizio, c.fondo, c.decimali), QString(c.punto)) << c.testo;
        }
        Locale l(VIRGOLA);
        EXPECT_EQ(FormattaSetPoint(c.testo, c.inizio, c.fondo, c.decimali), QString(c.virgola)) << c.testo;
    }
    // A set point written in a comma locale keeps its decimals when read again.
    Locale l(VIRGOLA);
    EXPECT_DOUBLE_EQ(ValoreDaRicetta("12,5"), 12.5);
    // Formatting a comma result again gives the same text, so a value does not drift each time its
    // box is left.
    EXPECT_EQ(FormattaSetPoint(FormattaSetPoint("12,5", 0, 1200, 1), 0, 1200, 1), "12,5");
}

// Minus is accepted only as the first character and only one separator of either kind is allowed.
// The length limit refuses only at exactly limite characters: "100,00" refuses at 6, yet "1234,50"
// takes another key.
TEST(IngressoRicetta, ParameterKeys) {
    const struct {
        const char* testo;
        int tasto, limite, esito;
    } casi[] = {
        {"", '-', 6, '-'},      {"1", '-', 6, 0},        {"12", ',', 6, ','},     {"1,2", ',', 6, 0},
        {"1,2", '.', 6, 0},     {"1.2", ',', 6, 0},      {"12345", '6', 6, '6'},  {"100,00", '1', 6, 0},
        {"1234,50", '1', 6, '1'}, {"12345", '6', 5, 0},  {"", 'a', 6, 0},         {"", ' ', 6, 0},
        {"100,00", CODICE_BACKSPACE, 6, CODICE_BACKSPACE}, {"100,00", CODICE_INVIO, 6, CODICE_INVIO},
    };
    for (const auto& c : casi) EXPECT_EQ(TastoParametro(c.testo, c.tasto, c.limite), c.esito) << c.testo << " " << c.tasto;
}

// Text that does not parse as one number comes back unchanged ("1.2.3", "-", grouped thousands).
// Halves round away from zero, so "-12.5" with 0 decimals gives "-13".
TEST(IngressoRicetta, ParametersFormattedByTheirDecimalsInEitherLocale) {
    const struct {
        const char* testo;
        int decimali;
        const char *punto, *virgola;
    } casi[] = {
        {"12.5", 2, "12.50", "12,50"},  {"12,5", 2, "12.50", "12,50"},  {"12.7", 0, "13", "13"},
        {"-5,5", 1, "-5.5", "-5,5"},    {"1.000,5", 2, "1.000,5", "1.000,5"}, {"1,000.5", 2, "1,000.5", "1,000.5"},
        {"12.5", 0, "13", "13"},        {"-12.5", 0, "-13", "-13"},     {"0.5", 1, "0.5", "0,5"},
        {".5", 1, "0.5", "0,5"},        {"", 2, "", ""},                {"-", 2, "-", "-"},
        {"1.2.3", 1, "1.2.3", "1.2.3"}, {"3", 12, "3.0000000000", "3,0000000000"},
        {"3", -2, "3", "3"},            {"abc", 1, "abc", "abc"},
    };
    for (const auto& c : casi) {
        {
            Locale l(QLocale::c());
            EXPECT_EQ(FormattaParametro(c.testo, c.decimali), QString(c.punto)) << c.testo;
        }
        Locale l(VIRGOLA);
        EXPECT_EQ(FormattaParametro(c.testo, c.decimali), QString(c.virgola)) << c.testo;
    }
}

TEST(IngressoRicetta, RecipeNumbersFromOneToNinety) {
    const struct {
        const char* risposta;
        std::optional<int> numero;
    } casi[] = {
        {"1", 1},   {"90", 90},          {"1.5", 2},           {"2.5", 2},           {"0", std::nullopt},
        {"91", std::nullopt},            {"0.5", std::nullopt}, {"90.6", std::nullopt}, {"", std::nullopt},
        {"x", std::nullopt},             {"12abc", std::nullopt}, {" 7 ", 7},
    };
    for (const auto& c : casi) EXPECT_EQ(NumeroRicettaRisposta(c.risposta), c.numero) << c.risposta;
    Locale l(VIRGOLA);
    EXPECT_EQ(NumeroRicettaRisposta("2,5"), 2);
    // In the comma locale a dot is still read as a decimal point, and 3.5 rounds to the even 4.
    EXPECT_EQ(NumeroRicettaRisposta("3.5"), 4);
}

}  // namespace

}  // namespace
}  // namespace ingresso_ricetta_test
