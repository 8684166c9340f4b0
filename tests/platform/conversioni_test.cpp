#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <utility>

#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "platform/codepage.h"
#include "platform/numeri.h"

namespace conversioni_test {
namespace {
namespace {

TEST(CodePage, TestiItalianiEdEuroFannoIlGiroCompleto) {
    const QString testo = QString::fromUtf8("Perché la città è già più calda: 5 € — “ok” ÀÈÌÒÙ");
    const QByteArray byte = ACp1252(testo);
    EXPECT_EQ(byte.size(), testo.size());  // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(byte[byte.indexOf(" 5 ") + 3]), 0x80);  // the euro sign
    EXPECT_EQ(DaCp1252(byte), testo);
    // Every byte reads as some character and comes back as itself.
    QByteArray tutti;
    for (int b = 1; b < 256; ++b) tutti += static_cast<char>(b);
    EXPECT_EQ(ACp1252(DaCp1252(tutti)), tutti);
    // A character outside the code page becomes '?'.
    EXPECT_EQ(ACp1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
}

// The tests run in Italian in the C library too (its decimal separator a
// comma), so a routine that follows the C library's locale where it means a
// fixed format is caught; a locale the system lacks fails the test that asks
// for it.
TEST(LocaleDeiTest, EveryTestStartsInItalianAndAMissingLocaleFailsTheTest) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    EXPECT_NONFATAL_FAILURE(LocaleDelTest(QLocale(QLocale::Walser, QLocale::Switzerland)), "has no locale wae_CH.UTF-8");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(Numeri, Val) {
    const struct {
        const char* testo;
        double atteso;
    } casi[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  1 2 3", 123}, {"\t-4.5xyz", -4.5}, {"3,14", 3},
        {"1.5E2", 150}, {"1.5E", 1.5}, {"+.5", 0.5}, {"-", 0}, {"&H10", 16}, {"&hFF", 255},
        {"&HFFFF", -1}, {"&H10000", 65536}, {"&O17", 15}, {"&Hxyz", 0}, {"90:TEMP,x", 90}, {"1e400", 0},
        // A carriage return is no blank: it ends the number. Digits of other
        // scripts are no digits, after &H or &O either.
        {"1\r2", 1}, {"\r5", 0}, {"1\n2", 12}, {"&H1\u0663", 1}, {"&O\u0663", 0}, {"\u0663", 0},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(Val(c.testo), c.atteso) << c.testo;
}

TEST(Numeri, ArrotondamentoPariEOverflow) {
    const struct {
        double valore;
        bool ok;
        int16_t atteso;
    } casi[] = {
        {0.5, true, 0}, {1.5, true, 2}, {2.5, true, 2}, {-2.5, true, -2}, {32767.4, true, 32767},
        {32767.5, false, 0}, {-32768.5, true, -32768}, {-32768.6, false, 0}, {70000, false, 0}, {NAN, false, 0},
    };
    for (const auto& c : casi) {
        int16_t r = 123;
        EXPECT_EQ(ArrotondaInt16(c.valore, r), c.ok) << c.valore;
        EXPECT_EQ(r, c.ok ? c.atteso : 123) << c.valore;
    }
    int32_t r32 = 0;
    EXPECT_TRUE(ArrotondaInt32(70000.5, r32));
    EXPECT_EQ(r32, 70000);
    EXPECT_FALSE(ArrotondaInt32(3e9, r32));
}

TEST(Numeri, NumeroStrettoELocale) {
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));  // decimal comma
    const struct {
        const char* testo;
        bool stretto, locale;
        double atteso;
    } casi[] = {
        {" 12 ", true, true, 12}, {"1.5", true, true, 1.5}, {"1,5", false, true, 1.5},
        {"1.000", true, true, 1}, {"1.000,5", false, false, 0}, {"1,000.5", false, false, 0},
        {"12a", false, false, 0}, {"", false, false, 0}, {"-3e2", true, true, -300}, {"1 2", false, false, 0},
        // Below the smallest double a number reads as 0; beyond the largest it is refused.
        {"1e-999", true, true, 0}, {"-2,5e-400", false, true, 0}, {"1e999", false, false, 0}, {"-1,5e400", false, false, 0},
    };
    for (const auto& c : casi) {
        double v = -1;
        EXPECT_EQ(NumeroStretto(c.testo, v), c.stretto) << c.testo;
        if (c.stretto) {
            EXPECT_DOUBLE_EQ(v, c.atteso) << c.testo;
        }
        v = -1;
        EXPECT_EQ(NumeroLocale(c.testo, v), c.locale) << c.testo;
        if (c.locale) {
            EXPECT_DOUBLE_EQ(v, c.atteso) << c.testo;
        }
    }
}

TEST(Numeri, FormattazioneConSeparatoreDelSistema) {
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(FormattaValore(12.345, 1), "12,3");
    EXPECT_EQ(FormattaValore(-0.04, 1), "0,0");
    EXPECT_EQ(FormattaValore(7, 0), "7");
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormattaValore(1234.5, 2), "1234.50");
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

TEST(Numeri, TestoDelNumeroSingolo) {
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        float valore;
        const char* atteso;
    } casi[] = {
        {812.5f, "812,5"}, {20.0f, "20"}, {0.0f, "0"}, {-0.0f, "0"}, {0.1f, "0,1"}, {-3.25f, "-3,25"},
        {1234567.0f, "1234567"}, {9999999.0f, "9999999"}, {1e7f, "1E+07"}, {12345678.0f, "1,234568E+07"},
        {0.0001f, "0,0001"}, {0.000015f, "1,5E-05"}, {1.0f / 3.0f, "0,3333333"}, {99999.0f, "99999"},
        {123.456f, "123,456"}, {1e-30f, "1E-30"}, {-2.5e20f, "-2,5E+20"}, {9.9999999f, "10"},
        {std::numeric_limits<float>::quiet_NaN(), ""}, {std::numeric_limits<float>::infinity(), ""},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoSingolo(c.valore), QString(c.atteso)) << c.atteso;
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TestoSingolo(812.5f), "812.5");
    EXPECT_EQ(TestoSingolo(1.5e-5f), "1.5E-05");
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

}  // namespace

// The raw value rounded half to even from the digits as typed: the halves that
// a binary number would miss ("0.125" is exactly a half of 0.01) go to the
// even neighbour, on both sides of zero.
TEST(Numeri, ValoreGrezzoMetaPari) {
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        const char* testo;
        int decimali;
        bool ok;
        int32_t grezzo;
    } casi[] = {{"0.125", 2, true, 12},  {"0.135", 2, true, 14},   {"-0.125", 2, true, -12}, {"-0.135", 2, true, -14},
                {"0.1251", 2, true, 13}, {"0.1249", 2, true, 12},  {"2.5", 0, true, 2},      {"3.5", 0, true, 4},
                {"0.5", 0, true, 0},     {"0.05", 0, true, 0},     {"-1.25", 1, true, -12},  {"12,34", 1, true, 123},
                {"40", 3, false, 0},     {"3276.75", 1, false, 0}, {"-3276.95", 1, false, 0}, {"3276.65", 1, true, 32766},
                {"x", 0, false, 0},      {"", 1, false, 0}};
    for (const auto& c : casi) {
        int32_t g = 777;
        EXPECT_EQ(ValoreGrezzo(c.testo, c.decimali, g, Arrotondamento::MetaPari), c.ok) << c.testo;
        if (c.ok) { EXPECT_EQ(g, c.grezzo) << c.testo; }
    }
}

// The raw value taken only when the digits as typed make a whole product:
// decimals beyond the register's refuse the text, trailing zeros do not.
TEST(Numeri, ValoreGrezzoEsatto) {
    LocaleDelTest(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char* testo;
        int decimali;
        bool ok;
        int32_t grezzo;
    } casi[] = {{"12.34", 2, true, 1234}, {"12.340", 2, true, 1234}, {"12.341", 2, false, 0}, {"0.07", 2, true, 7},
                {"4.35", 2, true, 435},   {"-2.5", 1, true, -25},    {"-2.55", 1, false, 0},  {"7", 0, true, 7},
                {"3276.8", 1, false, 0},  {"-3276.8", 1, true, -32768}, {"", 0, false, 0}};
    for (const auto& c : casi) {
        int32_t g = 777;
        EXPECT_EQ(ValoreGrezzo(c.testo, c.decimali, g, Arrotondamento::Esatto), c.ok) << c.testo;
        if (c.ok) { EXPECT_EQ(g, c.grezzo) << c.testo; }
    }
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
}

// A zero with an exponent of any length is a raw zero: an exponent beyond 32
// bits does not refuse the text, one at the edge of 32 bits does not overflow
// the arithmetic of the digits.
struct EsponenteLungo {
    const char* nome;
    QString testo;
    int decimali;
    std::optional<int32_t> difetto, metaPari, esatto;  // none: refused
    friend std::ostream& operator<<(std::ostream& os, const EsponenteLungo& c) { return os << c.nome; }
};
class EsponentiLunghi : public ::testing::TestWithParam<EsponenteLungo> {};

TEST_P(EsponentiLunghi, ReadAsTheirDigits) {
    const EsponenteLungo& c = GetParam();
    const std::pair<Arrotondamento, std::optional<int32_t>> regole[] = {
        {Arrotondamento::Difetto, c.difetto}, {Arrotondamento::MetaPari, c.metaPari}, {Arrotondamento::Esatto, c.esatto}};
    for (const auto& [regola, atteso] : regole) {
        int32_t g = 777;
        ASSERT_EQ(ValoreGrezzo(c.testo, c.decimali, g, regola, QStringLiteral(",")), atteso.has_value())
            << static_cast<int>(regola);
        if (atteso) { EXPECT_EQ(g, *atteso) << static_cast<int>(regola); }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numeri, EsponentiLunghi,
    ::testing::Values(
        EsponenteLungo{"zero esponente oltre 32 bit", "0e7777777777", 0, 0, 0, 0},
        EsponenteLungo{"zero esponente di 120 cifre", "0e" + QString(120, QLatin1Char('7')), 2, 0, 0, 0},
        EsponenteLungo{"zero esponente oltre 64 bit", "-0,0e+99999999999999999999", 7, 0, 0, 0},
        EsponenteLungo{"zero esponente massimo a 32 bit", "0.0e2147483647", 7, 0, 0, 0},
        EsponenteLungo{"zero esponente minimo a 32 bit", "0,00e-2147483648", 7, 0, 0, 0}),
    NomiCasi());

}  // namespace
}  // namespace conversioni_test
