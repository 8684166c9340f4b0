// The track-file codec: header and record bytes, OLE dates, the reader's
// checks, and appends that keep every whole record of a cut file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "settings/file_tracce.h"

namespace file_tracce_test {
namespace {
namespace {

// Writes the low 16 bits of v little-endian in two bytes; the cast to qint16 lets a negative value
// such as -28 go in as its two's-complement bytes, which the broken-header cases use.
QByteArray Le16(int v) {
    QByteArray b(2, '\0');
    qToLittleEndian<qint16>(static_cast<qint16>(v), b.data());
    return b;
}
// Four little-endian bytes; headers use this width for the record count N.
QByteArray Le32(int v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}
// A header as the format lays it out, from its parts.
QByteArray Intestazione(int H, int N, int T, const QByteArray& etichette) {
    // The layout is H in two bytes, N in four, T in two, then the seven-byte version text, so the
    // labels start at offset 15. H is taken as given rather than counted, so a case can make it
    // disagree with the bytes. Two labels of five give 15 + TAB + 5 + TAB + 5 + TAB = 28.
    return Le16(H) + Le32(N) + Le16(T) + "Ver1.00" + etichette;
}

void Scrivi(const QString& percorso, const QByteArray& dati) {
    // The folder is made first, so a path under "Recording" can be written into an empty temporary
    // folder.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    // ASSERT_TRUE in a void helper returns only from the helper; the test that called it still
    // runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}
QByteArray Contenuto(const QString& percorso) {
    QFile f(percorso);
    // An unopenable or missing file reads as an empty array, so it compares equal to an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// NaN never compares equal to itself, so EXPECT_EQ cannot check the no-value mark; tests check it
// through this instead.
bool Nan(float v) { return std::isnan(v); }

// --- Header bytes ---

struct CasoIntestazione {
    const char* nome;
    QStringList etichette;
    QByteArray attesa;
    // gtest prints a parameter through this, so a failing case shows its name instead of raw
    // bytes.
    friend std::ostream& operator<<(std::ostream& os, const CasoIntestazione& c) { return os << c.nome; }
};

class IntestazioniTracce : public ::testing::TestWithParam<CasoIntestazione> {};

TEST_P(IntestazioniTracce, BytesAsTheFormatLaysThemOutAndReadBack) {
    const CasoIntestazione& c = GetParam();
    const QByteArray b = CodificaIntestazione(c.etichette);
    // Comparing hex with spaces makes a failure show byte by byte where the encodings differ.
    EXPECT_EQ(b.toHex(' '), c.attesa.toHex(' '));
    IntestazioneTracce h;
    ASSERT_EQ(DecodificaIntestazione(b.constData(), b.size(), h), EsitoIntestazione::Valida);
    // A freshly encoded header declares exactly its own length and no records.
    EXPECT_EQ(h.H, b.size());
    EXPECT_EQ(h.N, 0);
    // T comes back as the number of labels kept, so it stays equal to the label count even when
    // more labels were given.
    EXPECT_EQ(h.T, h.Etichette.size());
}

// Worked sizes: an empty label gives 15 + 1 + 0 + 1 + 2 + 1 = 20; a TAB inside a label turns into
// a space, giving 15 + 1 + 3 + 1 = 20; thirteen labels keep twelve, 15 + 12 × 2 + 1 = 40.
INSTANTIATE_TEST_SUITE_P(
    Codec, IntestazioniTracce,
    ::testing::Values(
        CasoIntestazione{"two labels of five", {"Forno", "Tempr"}, Intestazione(28, 0, 2, "\tForno\tTempr\t")},
        CasoIntestazione{"no tracks", {}, Intestazione(16, 0, 0, "\t")},
        CasoIntestazione{"an empty label", {"", "Z1"}, Intestazione(20, 0, 2, "\t\tZ1\t")},
        // Windows-1252, one byte a character: H counts bytes, not UTF-8 bytes.
        CasoIntestazione{"accents and degrees", {"Temp. °C", "Umidità"},
                         Intestazione(33, 0, 2, QByteArray::fromHex("0954656d702e20b04309556d69646974e009"))},
        CasoIntestazione{"a TAB inside a label", {"A\tB"}, Intestazione(20, 0, 1, "\tA B\t")},
        CasoIntestazione{"thirteen labels", QStringList(13, "x"),
                         Intestazione(16 + 24, 0, 12, QByteArray("\tx").repeated(12) + "\t")}),
    NomiCasi());

TEST(Codec, LabelsAreCutTo255BytesSoTheHeaderStaysInItsRange) {
    const QStringList lunghe(12, QString(1000, 'L'));
    const QByteArray b = CodificaIntestazione(lunghe);
    IntestazioneTracce h;
    ASSERT_EQ(DecodificaIntestazione(b.constData(), b.size(), h), EsitoIntestazione::Valida);
    // Each 1000-character label is cut to 255 bytes plus its TAB: 15 + 1 + 12 × 256 = 3088, well
    // inside the two-byte H.
    EXPECT_EQ(h.H, 16 + 12 * 256);
    EXPECT_EQ(h.Etichette.value(11), QString(255, 'L'));
}

// A record is an eight-byte date and then one four-byte float per track: T = 3 with two values
// gives 8 + 3 × 4 = 20 bytes, and the third float is the no-value mark.
TEST(Codec, RecordBytesDateThenSinglesAndTheNoValueMarkBeyondTheValuesGiven) {
    EXPECT_EQ(CodificaCampione(46053.5, {1.5f, -2.25f}, 3).toHex(' '),
              QByteArray::fromHex("00000000b07ce640" "0000c03f" "000010c0" "0000c07f").toHex(' '));
    // Values beyond T are left out.
    EXPECT_EQ(CodificaCampione(46053.5, {1.5f, -2.25f}, 1).size(), 12);
    // With no tracks a record is the date alone, and date 0 is eight zero bytes.
    EXPECT_EQ(CodificaCampione(0, {}, 0).toHex(), "0000000000000000");
}

// Each case goes both ways: local time to a day count from 1899-12-30 with the time as a fraction,
// and back. 2024-02-29 23:59:59 is day 45351 plus 86399/86400 of a day.
TEST(Codec, OleDatesOfLocalTimes) {
    const struct {
        QDateTime momento;
        double data;
    } casi[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2026, 1, 31), QTime(12, 0)), 46053.5},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), 45351.0 + 86399.0 / 86400},
        // Before the zero day the whole days count down, the time of day forward.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& c : casi) {
        // The trace names the time in ISO form, so a failure says which case broke.
        SCOPED_TRACE(c.momento.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_DOUBLE_EQ(DataOle(c.momento), c.data);
        EXPECT_EQ(DaDataOle(c.data), c.momento);
    }
    // Milliseconds survive; a fraction that rounds to midnight is the next day.
    const QDateTime ms(QDate(2025, 7, 14), QTime(8, 30, 15, 250));
    EXPECT_EQ(DaDataOle(DataOle(ms)), ms);
    // 1e-10 of a day is far below a millisecond, so the time rounds up to the midnight that starts
    // day 45000 instead of staying on the day before.
    EXPECT_EQ(DaDataOle(45000.0 - 1e-10), QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
    // NaN has no date, and the result is an invalid QDateTime rather than some fixed day.
    EXPECT_FALSE(DaDataOle(std::nan("")).isValid());
}

TEST(Codec, DayFileNames) {
    // The name is the two-digit year, month and day with zero padding: 2009-12-05 gives
    // "091205.trk".
    EXPECT_EQ(NomeFileTracce(QDate(2026, 1, 31)), "260131.trk");
    EXPECT_EQ(NomeFileTracce(QDate(2009, 12, 5)), "091205.trk");
}

// --- Headers the reader refuses ---

struct CasoGuasto {
    const char* nome;
    QByteArray byte;
    EsitoIntestazione esito;
    friend std::ostream& operator<<(std::ostream& os, const CasoGuasto& c) { return os << c.nome; }
};

class IntestazioniGuaste : public ::testing::TestWithParam<CasoGuasto> {};

TEST_P(IntestazioniGuaste, AreShortOrBroken) {
    const CasoGuasto& c = GetParam();
    IntestazioneTracce h;
    // Each case gives its bytes and length and expects exactly one outcome: Valida, Corta (still
    // consistent but unfinished) or Guasta.
    EXPECT_EQ(DecodificaIntestazione(c.byte.constData(), c.byte.size(), h), c.esito);
}

// A valid 28-byte header that declares three records; its prefixes supply the cut cases.
const QByteArray BUONA = Intestazione(28, 3, 2, "\tForno\tTempr\t");

// Corta is given only while every byte read so far fits a valid header, as in a cut inside the
// version or one byte short of the last TAB. A prefix whose own bytes already break a rule is
// Guasta, as when its TABs already close every label before H is reached.
INSTANTIATE_TEST_SUITE_P(
    Codec, IntestazioniGuaste,
    ::testing::Values(
        CasoGuasto{"H below 16", Intestazione(15, 0, 0, "\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"H negative", Intestazione(-28, 0, 2, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"T 13", Intestazione(28, 0, 13, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"T negative", Intestazione(28, 0, -1, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"another version", Le16(28) + Le32(0) + Le16(2) + "Ver2.00\tForno\tTempr\t", EsitoIntestazione::Guasta},
        CasoGuasto{"labels ending before H", Intestazione(30, 0, 2, "\tForno\tTempr\txy"), EsitoIntestazione::Guasta},
        // H inside the last label reads as that label without its final TAB
        // (below); H right after a TAB leaves a label missing.
        CasoGuasto{"labels running past H", Intestazione(22, 0, 2, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"fewer labels than T", Intestazione(28, 0, 3, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"more labels than T", Intestazione(28, 0, 1, "\tForno\tTempr\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"no TAB at offset 15", Intestazione(28, 0, 2, "xForno\tTempr\t\t"), EsitoIntestazione::Guasta},
        CasoGuasto{"a label missing and no final TAB", Intestazione(26, 0, 2, "\tFornoTempr"), EsitoIntestazione::Guasta},
        // A cut header whose first bytes are already wrong is broken, not short.
        CasoGuasto{"cut with H below 16", Le16(9) + Le32(0), EsitoIntestazione::Guasta},
        CasoGuasto{"cut with all its TABs", BUONA.left(21) + "\t\t\t", EsitoIntestazione::Guasta},
        CasoGuasto{"empty", QByteArray(), EsitoIntestazione::Corta},
        CasoGuasto{"one byte", BUONA.left(1), EsitoIntestazione::Corta},
        CasoGuasto{"cut in the version", BUONA.left(11), EsitoIntestazione::Corta},
        CasoGuasto{"cut before the last TAB", BUONA.left(27), EsitoIntestazione::Corta},
        CasoGuasto{"whole", BUONA, EsitoIntestazione::Valida}),
    NomiCasi());

// --- Headers whose last label lacks its final TAB ---

// The last label ends at H; the records follow from H as in any other file.
struct CasoSenzaTabFinale {
    const char* nome;
    QByteArray byte;
    int T;
    QStringList etichette;
    friend std::ostream& operator<<(std::ostream& os, const CasoSenzaTabFinale& c) { return os << c.nome; }
};

class IntestazioniSenzaTabFinale : public ::testing::TestWithParam<CasoSenzaTabFinale> {};

// A header without its final TAB must decode with H at the buffer's end and the labels intact, and
// the records written right after it must read back.
TEST_P(IntestazioniSenzaTabFinale, KeepTheirLabelsAndRecords) {
    const CasoSenzaTabFinale& c = GetParam();
    IntestazioneTracce h;
    ASSERT_EQ(DecodificaIntestazione(c.byte.constData(), c.byte.size(), h), EsitoIntestazione::Valida);
    EXPECT_EQ(h.H, c.byte.size());
    EXPECT_EQ(h.Etichette, c.etichette);

    CartellaTemp cartella;
    const QString percorso = cartella.percorso("Recording/260131.trk");
    // T values of 2.5, one per track, so every slot of both records is filled.
    std::vector<float> valori(static_cast<size_t>(c.T), 2.5f);
    Scrivi(percorso, c.byte + CodificaCampione(45000, valori, c.T) + CodificaCampione(45000.5, valori, c.T));
    ContenutoTracce letto;
    ASSERT_EQ(LeggiFileTracce(percorso, letto), EsitoLetturaTracce::Letto);
    EXPECT_EQ(letto.Intestazione.Etichette, c.etichette);
    ASSERT_EQ(letto.NumeroCampioni(), 2);
    // The second record's date shows the reader began the records at H and not one byte later.
    EXPECT_DOUBLE_EQ(letto.Data(1), 45000.5);
    // The last track of the second record checks that the record size follows T.
    EXPECT_EQ(letto.Valore(1, c.T - 1), 2.5f);
}

// Each H is one less than with a final TAB: two labels of five give 15 + 1 + 5 + 1 + 5 = 27, and
// twelve one-letter labels give 15 + 24 = 39.
INSTANTIATE_TEST_SUITE_P(
    Codec, IntestazioniSenzaTabFinale,
    ::testing::Values(
        CasoSenzaTabFinale{"two labels", Intestazione(27, 0, 2, "\tForno\tTempr"), 2, {"Forno", "Tempr"}},
        CasoSenzaTabFinale{"one label", Intestazione(18, 0, 1, "\tAB"), 1, {"AB"}},
        CasoSenzaTabFinale{"an empty first label", Intestazione(22, 0, 2, "\t\tTempr"), 2, {"", "Tempr"}},
        CasoSenzaTabFinale{"twelve labels", Intestazione(15 + 24, 0, 12, QByteArray("\tx").repeated(12)), 12,
                           QStringList(12, "x")}),
    NomiCasi());

// --- Files ---

class FileTracce : public ::testing::Test {
protected:
    // Every path is inside this fixture's temporary folder; the default is the day file for
    // 2026-01-31 as NomeFileTracce names it.
    QString Percorso(const QString& nome = "Recording/260131.trk") const { return cartella_.percorso(nome); }
    // A file of two tracks with the given records (date r, values r+0.5, -r).
    QByteArray FileConCampioni(int campioni, int N) const {
        // N is written as passed, so a test can make it disagree with the records actually
        // present.
        QByteArray b = Intestazione(28, N, 2, "\tForno\tTempr\t");
        // Each record is 8 + 2 × 4 = 16 bytes, so k records make a file of 28 + 16k bytes.
        for (int r = 0; r < campioni; ++r) b += CodificaCampione(45000 + r, {r + 0.5f, -float(r)}, 2);
        return b;
    }
    CartellaTemp cartella_;
};

TEST_F(FileTracce, TheReaderTakesTheRecordsFromTheLengthNotFromN) {
    // N says 5; three whole records and half of a fourth are there.
    Scrivi(Percorso(), FileConCampioni(4, 5).chopped(8));
    ContenutoTracce c;
    ASSERT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Letto);
    // The header's N is reported as stored, even though only three records are returned.
    EXPECT_EQ(c.Intestazione.N, 5);
    EXPECT_EQ(c.Intestazione.Etichette, QStringList({"Forno", "Tempr"}));
    ASSERT_EQ(c.NumeroCampioni(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(c.Data(r), 45000 + r);
        EXPECT_EQ(c.Valore(r, 0), r + 0.5f);
        EXPECT_EQ(c.Valore(r, 1), -float(r));
    }
}

TEST_F(FileTracce, ReaderOutcomes) {
    ContenutoTracce c;
    EXPECT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Manca);
    Scrivi(Percorso(), BUONA.left(20));
    EXPECT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Corta);
    Scrivi(Percorso(), Intestazione(28, 0, 14, "\tForno\tTempr\t"));
    EXPECT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Guasta);
    // The same ContenutoTracce is reused across calls, so this shows a refused file leaves no
    // records behind.
    EXPECT_EQ(c.NumeroCampioni(), 0);
    // A file brought from a case-blind station is found in any case.
    QFile::remove(Percorso());
    Scrivi(Percorso("Recording/260131.TRK"), FileConCampioni(2, 2));
    ASSERT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Letto);
    EXPECT_EQ(c.NumeroCampioni(), 2);
}

// The bytes of a file held in memory read as the file does, whatever its length.
TEST_F(FileTracce, BytesInMemoryReadAsTheFileOfTheirLength) {
    const QByteArray file = FileConCampioni(3, 3);
    // The lengths cover an empty file, a cut inside the labels, a whole header with no record, and
    // two cuts inside the first 16-byte record (28 + 12 and 28 + 13), plus the whole file.
    for (qsizetype n : {qsizetype(0), qsizetype(20), qsizetype(28), qsizetype(40), qsizetype(41), file.size()}) {
        SCOPED_TRACE(n);
        Scrivi(Percorso(), file.left(n));
        ContenutoTracce daFile, inMemoria;
        const EsitoLetturaTracce esito = LeggiFileTracce(Percorso(), daFile);
        // The outcome, the header and the records must all match what the file reader gave for the
        // same bytes.
        EXPECT_EQ(DecodificaFileTracce(file.left(n), inMemoria), esito);
        EXPECT_EQ(inMemoria.Intestazione.H, daFile.Intestazione.H);
        EXPECT_EQ(inMemoria.Intestazione.Etichette, daFile.Intestazione.Etichette);
        EXPECT_EQ(inMemoria.Campioni, daFile.Campioni);
    }
}

TEST_F(FileTracce, TheFirstAppendMakesTheFolderTheFileAndItsHeader) {
    // The folder does not exist yet, so this append creates it, writes a header with N = 1 and
    // writes the record.
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Forno", "Tempr"}, 46053.5, {1.5f, -2.25f}), EsitoAccodamento::Creato);
    EXPECT_EQ(Contenuto(Percorso()).toHex(' '),
              (Intestazione(28, 1, 2, "\tForno\tTempr\t") + CodificaCampione(46053.5, {1.5f, -2.25f}, 2)).toHex(' '));
    // Labels given to an existing file are ignored; the file keeps its header and only its count
    // grows.
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Altro"}, 46053.6, {3.0f, 4.0f}), EsitoAccodamento::Accodato);
    const QByteArray b = Contenuto(Percorso());
    // The header and two 16-byte records: 28 + 32 = 60 bytes.
    EXPECT_EQ(b.size(), 28 + 2 * 16);
    EXPECT_EQ(b.left(28), Intestazione(28, 2, 2, "\tForno\tTempr\t"));  // only N changed
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(Percorso("Recording")).entryList(QDir::Files | QDir::Hidden), QStringList({"260131.trk"}));
}

// A file whose header declares another track count keeps it: records of its
// own size, the no-value mark for its tracks beyond the values given.
TEST_F(FileTracce, AnExistingFileKeepsItsOwnTrackCount) {
    // Three one-letter labels: 15 + 1 + 3 × 2 = 22, with T = 3.
    const QByteArray intestazione = Intestazione(22, 0, 3, "\tA\tB\tC\t");
    Scrivi(Percorso(), intestazione);
    // Two values for three tracks: the third slot gets the no-value mark that Nan checks below.
    ASSERT_EQ(AccodaCampioneTracce(Percorso(), {"X", "Y"}, 1.0, {1, 2}), EsitoAccodamento::Accodato);
    // Four values for three tracks: the fourth is left out, so the record stays 8 + 12 bytes.
    ASSERT_EQ(AccodaCampioneTracce(Percorso(), {"X", "Y", "Z", "W"}, 2.0, {5, 6, 7, 8}), EsitoAccodamento::Accodato);
    ContenutoTracce c;
    ASSERT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Letto);
    // N is rewritten in place to 2; H, T and the labels stay as they were.
    EXPECT_EQ(Contenuto(Percorso()).left(22), Intestazione(22, 2, 3, "\tA\tB\tC\t"));
    ASSERT_EQ(c.NumeroCampioni(), 2);
    EXPECT_EQ(c.Valore(0, 1), 2.0f);
    EXPECT_TRUE(Nan(c.Valore(0, 2)));
    EXPECT_EQ(c.Valore(1, 2), 7.0f);
    EXPECT_EQ(c.Data(1), 2.0);
}

// A crash can cut a file anywhere: cut at every byte of the header and of two
// records, each append gives a valid file with every whole record it had.
TEST_F(FileTracce, AnAppendAfterACutAtAnyByteKeepsEveryWholeRecord) {
    // The whole file is 28 + 2 × 16 = 60 bytes, so the loop cuts it at each of 61 lengths from 0
    // to 60.
    const QByteArray intero = FileConCampioni(2, 2);
    const QStringList etichette{"Forno", "Tempr"};
    for (int lunghezza = 0; lunghezza <= intero.size(); ++lunghezza) {
        SCOPED_TRACE(lunghezza);
        Scrivi(Percorso(), intero.left(lunghezza));
        const EsitoAccodamento e = AccodaCampioneTracce(Percorso(), etichette, 47000.25, {9.0f, 8.0f});
        // A cut inside the header, including an empty file, rebuilds the header (Rifatto). From 28
        // bytes on the header is whole and the append goes after it.
        EXPECT_EQ(e, lunghezza < 28 ? EsitoAccodamento::Rifatto : EsitoAccodamento::Accodato);
        ContenutoTracce c;
        ASSERT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Letto);
        // A length of 50 gives (50 − 28) / 16 = 1 whole record; its six stray bytes are dropped
        // and the new record follows the whole one.
        const int interi = lunghezza < 28 ? 0 : (lunghezza - 28) / 16;
        ASSERT_EQ(c.NumeroCampioni(), interi + 1);
        EXPECT_EQ(c.Intestazione.N, interi + 1);
        EXPECT_EQ(c.Intestazione.Etichette, etichette);
        // The expected file is a header with the corrected N, the surviving records unchanged, and
        // then the new record.
        EXPECT_EQ(Contenuto(Percorso()), Intestazione(28, interi + 1, 2, "\tForno\tTempr\t") +
                                             intero.mid(28, interi * 16) +
                                             CodificaCampione(47000.25, {9.0f, 8.0f}, 2));
    }
}

// A broken header is never overwritten: the file goes aside under a name of its
// own, a second one beside the first, and a fresh day file starts.
TEST_F(FileTracce, ABrokenFileIsKeptAsideAndAFreshOneStarts) {
    // The first has T = 40, over twelve, plus 64 stray bytes; the second has H = 9, below 16.
    const QByteArray guasto1 = Intestazione(28, 7, 40, "\tForno\tTempr\t") + QByteArray(64, 'x');
    const QByteArray guasto2 = Intestazione(9, 7, 2, "\tForno\tTempr\t");
    Scrivi(Percorso(), guasto1);
    // The broken file is renamed to the ".guasto1" name before a fresh one starts; the second
    // broken file gets ".guasto2", so the first is not overwritten.
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Nuova"}, 3.0, {1}), EsitoAccodamento::GuastoMessoDaParte);
    Scrivi(Percorso(), guasto2);
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Nuova"}, 4.0, {2}), EsitoAccodamento::GuastoMessoDaParte);
    // Files put aside keep their bytes exactly.
    EXPECT_EQ(Contenuto(Percorso("Recording/260131.trk.guasto1")), guasto1);
    EXPECT_EQ(Contenuto(Percorso("Recording/260131.trk.guasto2")), guasto2);
    ContenutoTracce c;
    // The fresh file written after the first failure was overwritten by the second broken file, so
    // only the second append's record is left.
    ASSERT_EQ(LeggiFileTracce(Percorso(), c), EsitoLetturaTracce::Letto);
    EXPECT_EQ(c.Intestazione.Etichette, QStringList({"Nuova"}));
    ASSERT_EQ(c.NumeroCampioni(), 1);
    EXPECT_EQ(c.Valore(0, 0), 2.0f);
}

TEST_F(FileTracce, AppendsGoToAFileNamedInAnotherCase) {
    Scrivi(Percorso("Recording/260131.TRK"), FileConCampioni(1, 1));
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Forno", "Tempr"}, 5.0, {1, 2}), EsitoAccodamento::Accodato);
    // The append went into the existing upper-case file; no lower-case twin was created.
    EXPECT_FALSE(QFileInfo::exists(Percorso()));
    ContenutoTracce c;
    ASSERT_EQ(LeggiFileTracce(Percorso("Recording/260131.TRK"), c), EsitoLetturaTracce::Letto);
    EXPECT_EQ(c.NumeroCampioni(), 2);
}

TEST_F(FileTracce, ANameThatCannotBeWrittenLosesTheRecordOnly) {
    // A folder holds the file's path, so no file can be opened under that name.
    QDir().mkpath(Percorso());  // a folder holds the file's name
    EXPECT_EQ(AccodaCampioneTracce(Percorso(), {"Forno", "Tempr"}, 5.0, {1, 2}), EsitoAccodamento::Fallito);
    EXPECT_TRUE(QFileInfo(Percorso()).isDir());
    // Only files are listed, so the folder itself does not show; an empty list means no file was
    // written.
    EXPECT_EQ(QDir(Percorso("Recording")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace

}  // namespace
}  // namespace file_tracce_test
