// What the setting file, the sequence files and their editor share: the two
// number tests, the lines of their text, the sequence line, the names that
// stay in their folder, and the rewrite through a new file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "settings/file_comandi.h"

namespace file_comandi_test {
namespace {
namespace {

// The text under test, whether Numerico accepts it, and what Valore returns for it, including when
// the text is not numeric.
struct CasoNumero {
    const char* testo;
    bool numerico;
    double valore;
};
// The brackets make blank texts visible in failure output, for example "[ ]".
std::ostream& operator<<(std::ostream& os, const CasoNumero& c) { return os << "[" << c.testo << "]"; }

class NumeriDelleRighe : public ::testing::TestWithParam<CasoNumero> {};

// Valore reads the leading number and stops where it can't go on, while Numerico needs the whole
// trimmed text to be a number. So "12abc" is rejected yet valued 12, and "12,5" is valued 12,
// because only the point is a decimal mark.
TEST_P(NumeriDelleRighe, NumericoEValoreConIlPuntoDecimale) {
    const CasoNumero& c = GetParam();
    EXPECT_EQ(Numerico(QString::fromUtf8(c.testo)), c.numerico);
    EXPECT_DOUBLE_EQ(Valore(QString::fromUtf8(c.testo)), c.valore);
}

// Edge cases: surrounding spaces are accepted (" 12 "), but a tab is not ("\t5" and "5\t" are
// rejected, valued 5). "1 2" is rejected yet valued 12, and "1e" is valued 1.
INSTANTIATE_TEST_SUITE_P(
    FileComandi, NumeriDelleRighe,
    ::testing::Values(CasoNumero{" 12 ", true, 12}, CasoNumero{"-5", true, -5}, CasoNumero{"12.5", true, 12.5},
                      CasoNumero{".5", true, 0.5}, CasoNumero{"5.", true, 5}, CasoNumero{"1e3", true, 1000},
                      CasoNumero{"+7", true, 7}, CasoNumero{"007", true, 7}, CasoNumero{"-2.5E-1", true, -0.25},
                      CasoNumero{"12abc", false, 12}, CasoNumero{"abc", false, 0}, CasoNumero{"+ 5", false, 5},
                      CasoNumero{"1 2", false, 12}, CasoNumero{"12,5", false, 12}, CasoNumero{"", false, 0},
                      CasoNumero{" ", false, 0}, CasoNumero{".", false, 0}, CasoNumero{"e3", false, 0},
                      CasoNumero{"1e", false, 1}, CasoNumero{"\t5", false, 5}, CasoNumero{"5\t", false, 5}),
    NomiCasi());

// A lone CR, an LF or a CRLF each closes a line, and a final terminator does not add an empty
// line. So "a\r\r\n" gives "a" and one empty line, "\n" gives one empty line, and "" gives none.
TEST(FileComandi, RigheChiuseDaCrLfLfOCrSolo) {
    EXPECT_EQ(RigheDiTesto("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(RigheDiTesto("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(RigheDiTesto("a\r\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(RigheDiTesto("\n"), QStringList({""}));
    EXPECT_TRUE(RigheDiTesto("").isEmpty());
    // Windows-1252: 0x80 is the euro sign.
    EXPECT_EQ(RigheDiTesto("\x80 5"), QStringList({QString::fromUtf8("€ 5")}));
    // Only blanks are trimmed.
    EXPECT_EQ(TogliSpazi("  a b \t "), "a b \t");
    // A leading tab stops the trim, so the blank after it stays.
    EXPECT_EQ(TogliSpazi("\t a "), "\t a");
}

// Only a single digit from 1 to 4 next to "//" counts, with "//" before it, after it, or both.
// Anything else gives "*": "//5", "//0", "//12", "// 2", "///1" and "A//2".
TEST(FileComandi, NumeroDiSequenza) {
    const struct {
        const char* riga;
        const char* numero;
    } casi[] = {{"//1", "1"}, {"//4", "4"}, {"2//", "2"}, {"//3//", "3"}, {"//5", "*"}, {"//0", "*"},
                {"// 2", "*"}, {"///1", "*"}, {"//12", "*"}, {"//", "*"}, {"$/", "*"}, {"/1", "*"},
                {"A//2", "*"}, {"", "*"}};
    for (const auto& c : casi) EXPECT_EQ(LeggiNumeroSequenza(c.riga), c.numero) << c.riga;
}

// Single dots and spaces are allowed ("x.y.z", "a b"). Any "..", a slash, a backslash or a drive
// colon makes a name leave the folder.
TEST(FileComandi, NomiCheRestanoNellaCartella) {
    for (const char* buono : {"tempra", "tempra.prj", "suono.wav", "a b", "x.y.z"})
        EXPECT_TRUE(NomeNellaCartella(buono)) << buono;
    for (const char* fuori : {"../tempra", "a/b", "a\\b", "c:x", "..", "x..y", "/etc/passwd"})
        EXPECT_FALSE(NomeNellaCartella(fuori)) << fuori;
}

// Each line is appended with CRLF and encoded as Windows-1252, so "€" becomes byte 0x80. An empty
// QString adds an empty line. A missing folder makes AggiungiRiga return false, while EliminaFile
// on a missing file does nothing.
TEST(FileComandi, AggiuntaEdEliminazione) {
    CartellaTemp cartella;
    const QString f = cartella.percorso("copia.tmp");
    EXPECT_TRUE(AggiungiRiga(f, "P>5"));
    EXPECT_TRUE(AggiungiRiga(f, QString()));
    EXPECT_TRUE(AggiungiRiga(f, QString::fromUtf8("1@€:5")));
    EXPECT_EQ(cartella.leggi("copia.tmp"), QByteArray("P>5\r\n\r\n1@\x80:5\r\n"));
    EliminaFile(f);
    EXPECT_FALSE(QFileInfo::exists(f));
    EliminaFile(f);  // missing: nothing happens
    EXPECT_FALSE(AggiungiRiga(cartella.percorso("manca/copia.tmp"), "x"));
}

// The old content is replaced entirely. A CR or LF inside a line becomes a blank, so the file
// gains no extra lines.
TEST(FileComandi, RiscritturaAttraversoUnFileNuovo) {
    CartellaTemp cartella;
    cartella.scrivi("1V.seq", "vecchio\r\n");
    const QString f = cartella.percorso("1V.seq");
    EXPECT_TRUE(ScriviRigheFile(f, {"#SLEEP:5", "riga\rcon\na capo", QString::fromUtf8("€")}));
    EXPECT_EQ(cartella.leggi("1V.seq"), QByteArray("#SLEEP:5\r\nriga con a capo\r\n\x80\r\n"));
    // A folder in the file's place cannot be replaced: false, and nothing left beside it.
    const QString d = cartella.percorso("2V.seq");
    ASSERT_TRUE(QDir().mkpath(d + "/dentro"));
    EXPECT_FALSE(ScriviRigheFile(d, {"x"}));
    EXPECT_TRUE(QFileInfo(d).isDir());
    // QDir::Hidden also lists dot-named files, so a leftover hidden new file would show up here.
    EXPECT_EQ(QDir(cartella.percorso()).entryList(QDir::Files | QDir::Hidden), QStringList({"1V.seq"}));
}

// The green (V) files 1 to 4 come first, then the F files 1 to 4; the editor test's list indices 0
// to 7 follow this order.
TEST(FileComandi, NomiDeiFileDiSequenza) {
    EXPECT_EQ(NomiFileSequenza(),
              QStringList({"1V.seq", "2V.seq", "3V.seq", "4V.seq", "1F.seq", "2F.seq", "3F.seq", "4F.seq"}));
}

}  // namespace

}  // namespace
}  // namespace file_comandi_test
