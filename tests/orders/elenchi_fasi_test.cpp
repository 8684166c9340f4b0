// The phase list files and the open-orders file: creation, loading (with its
// stages and what a failure leaves), the all-or-nothing save, the open orders
// cut by the order-name length, and the append.
#include <gtest/gtest.h>

#include "banco_commess2.h"
#include "comune/nomi_casi.h"
#include "platform/riscrittura.h"

namespace elenchi_fasi_test {
namespace {
namespace {

// Fixture for the phase list files, built on BancoCommess2; it only adds Voci, so the checks below
// can compare an Elenco with a QStringList.
class ElenchiFasi : public BancoCommess2 {
protected:
    // Voci is Righe under a shorter name; the checks compare it with an expected list in the order
    // the list holds.
    QStringList Voci(const Elenco& e) const { return Righe(e); }
};

// SetUp has already loaded the window, so the four list files exist with their headers. The three
// CreaElencoFase calls that follow must leave an existing file alone, even one whose header is
// foreign.
TEST_F(ElenchiFasi, TheWindowsLoadCreatesTheMissingFilesAndLeavesOthers) {
    // The window was loaded in SetUp: the four files exist with their headers.
    EXPECT_EQ(cartella_.leggi("Elenco_Bon.lst"), "[COMMESSE ATTIVE]\r\n");
    EXPECT_EQ(cartella_.leggi("Elenco_Rin.lst"), "[COMMESSE ATTIVE]\r\n");
    EXPECT_EQ(cartella_.leggi("Elenco_Par.lst"), "[COMMESSE CHIUSE]\r\n");
    EXPECT_EQ(cartella_.leggi("Elenco_End.lst"), "[COMMESSE CHIUSE]\r\n");
    // A foreign header on an existing file: the creation calls must not touch it, which shows they
    // only write a file that is absent.
    cartella_.scrivi("Elenco_Rin.lst", "[ALTRO]\r\n");
    CreaElencoFase(2);
    CreaElencoFase(0);
    CreaElencoFase(5);
    EXPECT_EQ(cartella_.leggi("Elenco_Rin.lst"), "[ALTRO]\r\n");
}

// Loading trims each entry, drops blank lines, accepts LF or CRLF and sorts without regard to
// case. Then the save writes every file back with its header and CRLF endings.
TEST_F(ElenchiFasi, LoadingTrimsDropsBlankLinesSortsAndSavesBack) {
    // The third argument picks the header: true gives "[COMMESSE ATTIVE]" (the Bon and Rin files),
    // false "[COMMESSE CHIUSE]". The content mixes padding, a blank line, an LF-only line and
    // three spellings of one name.
    FileElenco("Elenco_Bon.lst", "  zz_00 \r\n\r\nAB_01\r\nab_01\nAb_00\r\n", true);
    // A header with no entries loads as an empty list.
    FileElenco("Elenco_End.lst", "", false);
    CaricaElenchiFasi();
    // Worked order: "Ab_00" comes before "AB_01" because, case aside, "ab_00" < "ab_01". "AB_01"
    // and "ab_01" differ only by case and stay in file order.
    EXPECT_EQ(Voci(c.Lst_Bonifica), QStringList({"Ab_00", "AB_01", "ab_01", "zz_00"}));
    EXPECT_TRUE(c.Lst_Chiuso.Voci().empty());
    // No message box was shown, so both files loaded.
    EXPECT_TRUE(Riquadri().isEmpty());
    ASSERT_TRUE(SalvaElenchiFasi());
    // The save writes the sorted entries, each ended by CRLF, under the header.
    EXPECT_EQ(cartella_.leggi("Elenco_Bon.lst"), "[COMMESSE ATTIVE]\r\nAb_00\r\nAB_01\r\nab_01\r\nzz_00\r\n");
    EXPECT_EQ(cartella_.leggi("Elenco_End.lst"), "[COMMESSE CHIUSE]\r\n");
}

// The codec of one file: entries in file order; the header first or nothing.
TEST_F(ElenchiFasi, EntriesOfTheBytesInFileOrderAndComposedBack) {
    // The codec on its own: a header line with spaces round it and an LF ending still matches.
    // Blank lines are dropped, a lone trailing CR is trimmed, and entries keep file order with no
    // sort ("zz_00" before "AB_01").
    const auto voci = VociElencoFase(" [COMMESSE ATTIVE] \n  zz_00 \r\n\r\nAB_01\r", "[COMMESSE ATTIVE]");
    ASSERT_TRUE(voci);
    EXPECT_EQ(*voci, std::vector<QString>({"zz_00", "AB_01"}));
    // Composing writes the header and then each entry, every line ended by CRLF.
    EXPECT_EQ(ComponiElencoFase("[COMMESSE ATTIVE]", *voci), "[COMMESSE ATTIVE]\r\nzz_00\r\nAB_01\r\n");
    // A different header gives no value at all, rather than an empty list; so do empty bytes on
    // the next line.
    EXPECT_FALSE(VociElencoFase("[COMMESSE CHIUSE]\r\nA\r\n", "[COMMESSE ATTIVE]"));
    EXPECT_FALSE(VociElencoFase("", "[COMMESSE ATTIVE]"));
}

// A failing stage: its message, what each list holds afterwards.
struct CasoCaricamento {
    // Case name, printed by operator<< and used by NomiCasi.
    const char* nome;
    // The list file this case spoils.
    const char* file;
    QByteArray contenuto;  // empty: the file is removed
    // The one box expected, both from the load and again from the refused save.
    const char* messaggio;
    int pieni;             // lists loaded afresh before the failing one
};
// gtest prints a parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& os, const CasoCaricamento& c) { return os << c.nome; }

// The ElenchiFasi fixture run once for each CasoCaricamento.
class CaricamentoFallito : public ElenchiFasi, public ::testing::WithParamInterface<CasoCaricamento> {};

// Each case spoils one file. The load must stop at that file's stage: lists before it are filled
// afresh, its own list is empty, later lists keep what they held. After that, no save may run
// until a clean reload.
TEST_P(CaricamentoFallito, StopsAtItsStageAndKeepsTheLaterListsAndTheFiles) {
    const CasoCaricamento& k = GetParam();
    // This order, Bon, Par, Rin, End, is the order of the load stages, and `pieni` counts along
    // it.
    Elenco* liste[] = {&c.Lst_Bonifica, &c.Lst_Parcheggio, &c.Lst_Rinvenimento, &c.Lst_Chiuso};
    // A marker entry in every list shows which lists the failed load never reached.
    for (Elenco* l : liste) l->AddItem("VECCHIA_00");
    // Valid files for all four stages; the case's own file is then spoiled or removed.
    FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
    FileElenco("Elenco_Par.lst", "P_00\r\n", false);
    FileElenco("Elenco_Rin.lst", "R_00\r\n", true);
    FileElenco("Elenco_End.lst", "E_00\r\n", false);
    // Bon_vuoto is not removed: a zero-length QByteArray plus " " is a single space, so that file
    // is written.
    if (k.contenuto.isEmpty()) QFile::remove(cartella_.percorso(k.file));
    else cartella_.scrivi(k.file, k.contenuto);
    // The bytes after spoiling, so the refused save can be shown to leave them alone.
    const QByteArray prima = cartella_.leggi(k.file);
    CaricaElenchiFasi();
    EXPECT_EQ(Riquadri(), QStringList({k.messaggio}));
    // Example: Rin_mancante has pieni 2, so Bon holds B_00 and Par holds P_00. Rin is empty and
    // End still holds VECCHIA_00.
    const QStringList attese[] = {{"B_00"}, {"P_00"}, {"R_00"}, {"E_00"}};
    for (int i = 0; i < 4; ++i) {
        if (i < k.pieni) EXPECT_EQ(Voci(*liste[i]), attese[i]) << i;
        else if (i == k.pieni) EXPECT_TRUE(liste[i]->Voci().empty()) << i;
        else EXPECT_EQ(Voci(*liste[i]), QStringList({"VECCHIA_00"})) << i;
    }
    // A half-loaded set of lists never overwrites its files: the move is refused
    // with the loading message again, until a reload succeeds.
    EXPECT_FALSE(SalvaElenchiFasi());
    // The refused save shows the load message again, not a save message.
    EXPECT_EQ(Riquadri(), QStringList({k.messaggio}));
    // The spoiled file, or its absence, is exactly as before.
    EXPECT_EQ(cartella_.leggi(k.file), prima);
    EXPECT_EQ(cartella_.leggi("Elenco_Bon.lst").isEmpty(), false);
    // A valid empty file with the header its stage expects: active for Bon and Rin, closed for Par
    // and End.
    FileElenco(k.file, "", QByteArray(k.file) == "Elenco_Bon.lst" || QByteArray(k.file) == "Elenco_Rin.lst");
    // Once a load succeeds the save lock is lifted.
    CaricaElenchiFasi();
    EXPECT_TRUE(SalvaElenchiFasi());
}

// One case per stage. A closed header in Bon, a lower-case header in Par (headers are matched with
// case) and a missing Rin each fail. So does a blank line before End's header, because the header
// must be the first line.
INSTANTIATE_TEST_SUITE_P(
    Stadi, CaricamentoFallito,
    ::testing::Values(
        CasoCaricamento{"Bon_intestazione_chiusa", "Elenco_Bon.lst", "[COMMESSE CHIUSE]\r\nX_00\r\n",
                        "Errore occorso durante la lettura delle commesse in fase di bonifica.", 0},
        CasoCaricamento{"Bon_vuoto", "Elenco_Bon.lst", QByteArray("\0", 0) + " ",
                        "Errore occorso durante la lettura delle commesse in fase di bonifica.", 0},
        CasoCaricamento{"Par_minuscole", "Elenco_Par.lst", "[commesse chiuse]\r\n",
                        "Errore occorso durante la lettura delle commesse in fase di chiusura bonifica.", 1},
        CasoCaricamento{"Rin_mancante", "Elenco_Rin.lst", "",
                        "Errore occorso durante la lettura delle commesse in fase di rinvenimento.", 2},
        CasoCaricamento{"End_riga_vuota_prima", "Elenco_End.lst", "\r\n[COMMESSE CHIUSE]\r\n",
                        "Errore occorso durante la lettura delle commesse chiuse.", 3}),
    NomiCasi());

// A save fails at its third file. Its message names that stage, every file keeps its earlier bytes
// and no temporary file is left behind.
TEST_F(ElenchiFasi, AFailedSaveShowsItsStageAndLeavesEveryFileAsItWas) {
    FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
    CaricaElenchiFasi();
    // Changes to two lists, so a partial save would show in either file.
    c.Lst_Bonifica.AddItem("C_00");
    c.Lst_Chiuso.AddItem("Z_00");
    // Counts the "scritto" stages the hook sees.
    int scritti = 0;
    // The third file (the tempering list) cannot be written.
    ImpostaGuastoRiscrittura([&scritti](const QString& fase) { return fase == "scritto" && ++scritti == 3; });
    EXPECT_FALSE(SalvaElenchiFasi());
    // The hook is cleared so the later save can succeed.
    ImpostaGuastoRiscrittura({});
    EXPECT_EQ(Riquadri(), QStringList({"Errore occorso durante la definizione delle commesse in fase di rinvenimento."}));
    // Bon was written before the failure, yet its file still holds only B_00: no file changes
    // unless all of them can.
    EXPECT_EQ(cartella_.leggi("Elenco_Bon.lst"), "[COMMESSE ATTIVE]\r\nB_00\r\n");
    EXPECT_EQ(cartella_.leggi("Elenco_End.lst"), "[COMMESSE CHIUSE]\r\n");
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(cartella_.percorso()).entryList(QStringList{"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    // With the fault gone the same save succeeds and every file matches its list.
    EXPECT_TRUE(SalvaElenchiFasi());
    FileUgualiAgliElenchi();
}

struct CasoOrdini {
    // The order-name length setting; 0 means no cut.
    int lunghezza;
    // Ticks Chk_Elimina_CDF, which leaves out orders already in the workflow.
    bool elimina;
    // The bytes of the open-orders file.
    QByteArray file;
    // Expected entries of Lst_CDF.
    QStringList cdf;
    // Expected entries of Lst_Mirror, the whole lines.
    QStringList mirror;
};
// Names a case by its length, its tick and the first 12 bytes of its file.
std::ostream& operator<<(std::ostream& os, const CasoOrdini& c) {
    return os << "lunghezza " << c.lunghezza << (c.elimina ? " elimina " : " ") << c.file.left(12).toStdString();
}

// The ElenchiFasi fixture run once for each CasoOrdini.
class OrdiniAperti : public ElenchiFasi, public ::testing::WithParamInterface<CasoOrdini> {};

// Lst_CDF gets each line cut to the order length and trimmed; Lst_Mirror gets each whole line
// trimmed. Both come out sorted. The note label is cleared and no box is shown.
TEST_P(OrdiniAperti, CutsTheOrderNameAndLeavesOutOrdersInTheWorkflow) {
    const CasoOrdini& k = GetParam();
    ImpostazioniCommessa2().LunghezzaCommessa = static_cast<int16_t>(k.lunghezza);
    c.Chk_Elimina_CDF.setValue(k.elimina ? 1 : 0);
    // Parked batches: ABCDEFGH_07 hides order ABCDEFGH and CDX123_00 hides CDX123, but only when
    // Elimina is ticked.
    c.Lst_Parcheggio.ImpostaVoci({"ABCDEFGH_07", "CDX123_00"});
    // Closed batches: the short "Q" comes first in the list.
    c.Lst_Chiuso.ImpostaVoci({"Q", "WWWWWW_00"});
    cartella_.scrivi("Ordini.txt", k.file);
    // Old text, so the clearing of the label can be seen.
    c.Lab_NoteComm.setCaption("vecchie");
    // The folder is passed with its trailing separator.
    CaricaOrdiniAperti(cartella_.percorso() + "/", "Ordini.txt");
    EXPECT_EQ(Righe(c.Lst_CDF), k.cdf);
    EXPECT_EQ(Righe(c.Lst_Mirror), k.mirror);
    EXPECT_TRUE(c.Lab_NoteComm.Caption().isEmpty());
    EXPECT_TRUE(Riquadri().isEmpty());
}

// Examples: length 8 cuts "ABCDEFGH IJK LMN" to "ABCDEFGH". Length 9 gives "ABCDEFGH " and then
// the trim. Length 0 keeps the whole line. A blank line stays as an empty entry, which sorts
// first. Duplicates are kept.
INSTANTIATE_TEST_SUITE_P(
    Righe, OrdiniAperti,
    ::testing::Values(
        CasoOrdini{8, false, "ABCDEFGH IJK LMN\r\n", {"ABCDEFGH"}, {"ABCDEFGH IJK LMN"}},
        CasoOrdini{9, false, "ABCDEFGH IJK LMN\r\n", {"ABCDEFGH"}, {"ABCDEFGH IJK LMN"}},
        CasoOrdini{0, false, "ABCDEFGH IJK LMN\r\n", {"ABCDEFGH IJK LMN"}, {"ABCDEFGH IJK LMN"}},
        CasoOrdini{15, false, " AB12 \n", {"AB12"}, {"AB12"}},
        // In the workflow (parked) and left out; a batch of a longer name hides nothing.
        CasoOrdini{8, true, "ABCDEFGH uno\r\nCDX12345 due\r\n\r\n", {"", "CDX12345"}, {"", "ABCDEFGH uno", "CDX12345 due"}},
        CasoOrdini{8, false, "ABCDEFGH uno\r\n", {"ABCDEFGH"}, {"ABCDEFGH uno"}},
        // An entry shorter than three characters ends the comparison: the
        // closed batch after it hides nothing.
        CasoOrdini{6, true, "WWWWWW x\r\nCDX123 y\r\n", {"WWWWWW"}, {"CDX123 y", "WWWWWW x"}},
        // Any bytes: Windows-1252 text, the same order twice.
        CasoOrdini{6, false, "\xC8\xE9TOK1 \xFF\r\n\xC8\xE9TOK1 \r\n", {QString::fromUtf8("ÈéTOK1"), QString::fromUtf8("ÈéTOK1")},
                   {QString::fromUtf8("ÈéTOK1"), QString::fromUtf8("ÈéTOK1 ÿ")}}),
    NomiCasi());

// A file that is not there lists nothing and shows no box. A folder under the file's name shows
// one box titled "Gestione commesse" that names the path.
TEST_F(ElenchiFasi, AMissingOpenOrdersFileListsNothingAndAFolderInItsPlaceSaysSo) {
    CaricaOrdiniAperti(cartella_.percorso(), "Nessuno.txt");
    EXPECT_TRUE(c.Lst_CDF.Voci().empty());
    EXPECT_TRUE(Riquadri().isEmpty());
    QDir().mkpath(cartella_.percorso("Cartella.txt"));
    CaricaOrdiniAperti(cartella_.percorso(), "Cartella.txt");
    ASSERT_EQ(dialoghi_->mostrati.size(), 1);
    EXPECT_EQ(dialoghi_->mostrati[0].titolo, "Gestione commesse");
    EXPECT_EQ(Riquadri(), QStringList({"Il file " + cartella_.percorso("Cartella.txt") + " è errato o mancante."}));
}

// The append adds CRLF to a last line that lacks one, writes the name in the file's single-byte
// encoding, creates a file that is absent and refuses a name that leaves the folder.
TEST_F(ElenchiFasi, TheAppendEndsALastLineWithoutItsBreakAndCreatesAMissingFile) {
    ImpostazioniCommessa2().CartellaOrdiniLocale = cartella_.percorso();
    ImpostazioniCommessa2().FileOrdiniAperti = "Ordini.txt";
    // The last line has no break.
    cartella_.scrivi("Ordini.txt", "AB1234 nota");
    EXPECT_TRUE(AggiungiOrdineAperto("NUOVA1"));
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "AB1234 nota\r\nNUOVA1\r\n");
    EXPECT_TRUE(AggiungiOrdineAperto(QString::fromUtf8("PIÙ")));
    // "Ù" is written as the single byte 0xD9.
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "AB1234 nota\r\nNUOVA1\r\nPI\xD9\r\n");
    // Removed: the next append must create the file.
    QFile::remove(cartella_.percorso("Ordini.txt"));
    EXPECT_TRUE(AggiungiOrdineAperto("X"));
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "X\r\n");
    // A name with a parent step is refused and nothing is written.
    ImpostazioniCommessa2().FileOrdiniAperti = "../fuori.txt";
    EXPECT_FALSE(AggiungiOrdineAperto("X"));
}

// NomeFileSemplice accepts a name with spaces, leading dots or non-ASCII letters. It refuses an
// empty name, "." and "..", separators, a drive colon, wildcards, quotes, angle brackets, a pipe
// and control characters.
TEST_F(ElenchiFasi, PlainFileNames) {
    for (const char* buono : {"AB1234_07", "a b", "..a", "PIÙ"}) EXPECT_TRUE(NomeFileSemplice(QString::fromUtf8(buono))) << buono;
    for (const char* cattivo : {"", ".", "..", "a/b", "a\\b", "C:", "a*", "a?", "a\"", "<a", "a>", "a|b", "a\tb"})
        EXPECT_FALSE(NomeFileSemplice(QString::fromUtf8(cattivo))) << cattivo;
    // NomeFileOrdiniAmmesso also refuses the settings file and a list file name, the latter even
    // in upper case.
    EXPECT_FALSE(NomeFileOrdiniAmmesso("supervisore.ini"));
    EXPECT_FALSE(NomeFileOrdiniAmmesso("ELENCO_BON.LST"));
    EXPECT_TRUE(NomeFileOrdiniAmmesso("Ordini2.txt"));
}

}  // namespace

}  // namespace
}  // namespace elenchi_fasi_test
