// The two-digit year: the window of a hundred years that ends twenty years
// after the current year, in current years on either side of the turns of the
// centuries, and through the station's clock.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/orologio.h"

namespace orologio_test {
namespace {
namespace {

// The window's edges in current years on either side of a century's turn:
// up to a century's year 79 the window lies in that century and the one
// before; from its year 80 on it reaches into the next century.
TEST(AnnoDueCifre, TheHundredYearsEndingTwentyYearsAhead) {
    const struct {
        int dueCifre, annoCorrente, anno;
    } casi[] = {
        {46, 2026, 2046}, {47, 2026, 1947}, {0, 2026, 2000},  {30, 2026, 2030}, {49, 2030, 2049}, {51, 2030, 1951},
        {50, 2050, 2050}, {70, 2050, 2070}, {71, 2050, 1971}, {19, 1999, 2019}, {20, 1999, 1920}, {99, 2079, 2099},
        {0, 2079, 2000},  {0, 2080, 2100},  {1, 2080, 2001},  {99, 2080, 2099}, {1, 2081, 2101},  {2, 2081, 2002},
        {15, 2095, 2115}, {16, 2095, 2016}, {95, 2095, 2095}, {19, 2099, 2119}, {20, 2099, 2020}, {99, 2099, 2099},
        {0, 2100, 2100},  {20, 2100, 2120}, {21, 2100, 2021}, {21, 2101, 2121}, {22, 2101, 2022}, {99, 2179, 2199},
        {0, 2179, 2100},  {0, 2180, 2200},  {1, 2180, 2101},
        // Only the last two digits count.
        {147, 2026, 1947}, {2046, 2026, 2046},
    };
    for (const auto& c : casi)
        EXPECT_EQ(AnnoDueCifre(c.dueCifre, c.annoCorrente), c.anno) << c.dueCifre << " in " << c.annoCorrente;
}

// Every two-digit year in every current year from 1990 to 2250: a year ending
// in those digits, no earlier than 79 years before the current one and no
// later than 20 years after it.
TEST(AnnoDueCifre, EveryYearEndsInItsDigitsInsideTheWindow) {
    for (int corrente = 1990; corrente <= 2250; ++corrente)
        for (int d = 0; d < 100; ++d) {
            const int anno = AnnoDueCifre(d, corrente);
            ASSERT_EQ(anno % 100, d) << d << " in " << corrente;
            ASSERT_GE(anno, corrente - 79) << d << " in " << corrente;
            ASSERT_LE(anno, corrente + 20) << d << " in " << corrente;
        }
}

// The one-argument form reads the current year from the station's clock.
TEST(AnnoDueCifre, TheCurrentYearIsTheClocks) {
    const struct {
        int annoCorrente, dueCifre, anno;
    } casi[] = {{2026, 47, 1947}, {2026, 46, 2046}, {2080, 0, 2100}, {2095, 15, 2115}, {2095, 16, 2016}};
    for (const auto& c : casi) {
        ImpostaOrologio([&c] { return QDateTime(QDate(c.annoCorrente, 12, 31), QTime(23, 59, 59)); });
        EXPECT_EQ(AnnoDueCifre(c.dueCifre), c.anno) << c.dueCifre << " in " << c.annoCorrente;
    }
    ImpostaOrologio({});
}

// A text read by a format: the two-digit year in the window wherever the
// format puts it (first, between digits with no separator, after a month's
// name, after a quoted "yy"), a four-digit year as written, and a text whose
// digits do not fit the format refused.
TEST(LeggiDataOra, TheTwoDigitYearInTheWindowWhereverTheFormatPutsIt) {
    const QDateTime il29(QDate(2000, 2, 29), QTime(0, 0));
    const struct {
        const char *formato, *testo;
        QDateTime letta;  // invalid: refused
    } casi[] = {
        {"yy-MM-dd HH:mm", "00-02-29 22:30", QDateTime(QDate(2000, 2, 29), QTime(22, 30))},
        {"yyMMdd", "000229", il29},
        {"d. M. yy", "29. 2. 00", il29},
        {"d 'of' MMM yy", "29 of Feb 00", il29},
        {"'yy' dd/MM/yy", "yy 29/02/00", il29},
        {"dd/MM/yy", "28/02/47", QDateTime(QDate(1947, 2, 28), QTime(0, 0))},
        {"dd/MM/yy", "28/02/46", QDateTime(QDate(2046, 2, 28), QTime(0, 0))},
        {"dd/MM/yyyy", "29/02/2000", il29},
        {"dd/MM/yy", "29/02/2000", QDateTime()},
        {"dd/MM/yy", "29/2/00", QDateTime()},
        {"dd/MM/yy", "29/02/0", QDateTime()},
    };
    ImpostaOrologio([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    for (const auto& c : casi) EXPECT_EQ(LeggiDataOra(c.testo, c.formato, QLocale::c()), c.letta) << c.formato << " " << c.testo;
    ImpostaOrologio({});
}

}  // namespace

}  // namespace
}  // namespace orologio_test
