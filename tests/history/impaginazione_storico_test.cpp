// The layout rules of the printed history report: the legend grid, the notes
// taken out of the notes box and their line breaking.
#include <gtest/gtest.h>

#include "history/impaginazione_storico.h"

namespace impaginazione_storico_test {
namespace {
namespace {
constexpr float BOX = 189.8853f;

// One millimetre a character: widths are counts.
float UnoACarattere(const QString& t) { return static_cast<float>(t.size()); }
}  // namespace

TEST(ImpaginazioneStorico, LegendGridByCountAndWidestCaption) {
    const struct {
        int contate;
        float piuLarga, larghezza;
        int colonne, righe;
    } casi[] = {
        {12, 30, BOX, 3, 4},   // 60 + 60 and 90 + 95 both below the box
        {5, 30, BOX, 3, 2},    // three, then two
        {4, 30, BOX, 2, 2},    // four never in three columns
        {2, 30, BOX, 2, 1},
        {3, 30, BOX, 3, 1},    // three in one row when three columns fit
        {3, 40, BOX, 1, 3},    // but one column when only two would
        {1, 30, BOX, 1, 1},
        {7, 40, BOX, 2, 4},    // two columns, the last row short
        {6, 70, BOX, 1, 6},    // 2 x 70 + 60 is not below the box
        {6, 30, 185, 2, 3},    // 3 x 30 + 95 equal to the width is not below it
        {0, 0, BOX, 3, 0},     // nothing shown: no rows
    };
    for (const auto& c : casi) {
        const GrigliaLegenda g = CalcolaGrigliaLegenda(c.contate, c.piuLarga, c.larghezza);
        EXPECT_EQ(g.colonne, c.colonne) << c.contate << " of " << c.piuLarga;
        EXPECT_EQ(g.righe, c.righe) << c.contate << " of " << c.piuLarga;
    }
    // Twelve of 30 mm: a block of 3 x 55 + 20 mm, captions 65 mm apart.
    EXPECT_FLOAT_EQ(LarghezzaBloccoLegenda(CalcolaGrigliaLegenda(12, 30, BOX), 30), 185);
    EXPECT_FLOAT_EQ(PassoColonnaLegenda(30), 65);
}

TEST(ImpaginazioneStorico, NotesAreWhatFollowsTheHeadingLine) {
    const struct {
        const char* casella;
        const char* note;
    } casi[] = {
        {"IMPIANTO: Forno\r\nNOTE: \r\nTempra\r\n\r\nRinvenimento", "Tempra\r\n\r\nRinvenimento"},
        {"IMPIANTO: Forno\r\nNOTE: ", ""},               // the heading is the last line
        {"NOTE:\r\nTempra", ""},                         // without its blank it is no heading
        {"note: \r\nTempra", ""},                        // nor in other letter case
        {"NOTE: \r\nNOTE: \r\nTempra", "NOTE: \r\nTempra"},  // the first heading counts
        {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoNoteDaStampare(c.casella, "NOTE: "), c.note) << c.casella;

    const struct {
        const char* testo;
        QStringList righe;
    } righe[] = {
        {"", {}},
        {"Tempra", {"Tempra"}},
        {"Tempra\r\n\r\nRinvenimento", {"Tempra", "", "Rinvenimento"}},
        {"\r\nTempra\r\n", {"", "Tempra", ""}},
    };
    for (const auto& c : righe) EXPECT_EQ(RigheNoteDaStampare(c.testo), c.righe) << c.testo;
}

// Ten characters to a line.
TEST(ImpaginazioneStorico, NotesLinesBreakAtTheLastBlankThatFitsAndCutLongWords) {
    const struct {
        const char* riga;
        QStringList pezzi;
    } casi[] = {
        {"0123456789", {"0123456789"}},                         // exactly as wide as a line
        {"aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
        {"aaaa bb cc dddddd", {"aaaa bb cc", "dddddd"}},
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghi-", "jklmnopqr-", "stuvwxy"}},
        {"abcdefghijklm xy", {"abcdefghi-", "jklm xy"}},        // the word's rest shares its line
        {"xy abcdefghijklmnop", {"xy", "abcdefghi-", "jklmnop"}},
        {"aaaa  bbbbbbb", {"aaaa ", "bbbbbbb"}},                // of two blanks one stays
        {"aaaaaaaaaa  bb", {"aaaaaaaaaa", " bb"}},
        {"aaaa bbbbb ", {"aaaa bbbbb"}},                        // a line ending in its break blank
    };
    for (const auto& c : casi) EXPECT_EQ(SpezzaRigaNote(c.riga, 10, UnoACarattere), c.pezzi) << c.riga;
}

// Widths that cannot be measured (every text 0, or every character wider than
// a line): one character a line, none lost, and the breaking ends.
TEST(ImpaginazioneStorico, NotesLinesGoOnWhereNothingFits) {
    const auto zero = [](const QString&) { return 0.0f; };
    const auto enorme = [](const QString& t) { return 20.0f * static_cast<float>(t.size()); };
    const QStringList atteso{"a", "b", "", "c", "d"};
    EXPECT_EQ(SpezzaRigaNote("ab cd", 10, zero), atteso);
    EXPECT_EQ(SpezzaRigaNote("ab cd", 10, enorme), atteso);
}

// A long line of words of every length: no printed line is wider than a line,
// and the words read back whole and in order.
TEST(ImpaginazioneStorico, NoPieceOfALongLineIsLostOrRepeated) {
    QStringList parole;
    for (int i = 0; i < 400; ++i) parole << QString(1 + (i * 7) % 23, QChar('a' + i % 26));
    const QString riga = parole.join(' ');
    const QStringList pezzi = SpezzaRigaNote(riga, 10, UnoACarattere);
    QString riletto;
    for (const QString& p : pezzi) {
        EXPECT_LE(p.size(), 10) << p.toStdString();
        if (p.endsWith('-')) {
            riletto += p.chopped(1);
        } else {
            riletto += p + ' ';
        }
    }
    EXPECT_EQ(riletto.trimmed(), riga);
}

}  // namespace
}  // namespace impaginazione_storico_test
