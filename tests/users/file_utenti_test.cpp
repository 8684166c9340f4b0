// The user file: the scrambling, the line, the reader and the two writes.
#include <QFile>

#include <sys/stat.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "banco_utenti.h"
#include "comune/nomi_casi.h"
#include "platform/codepage.h"

namespace file_utenti_test {
namespace {
namespace {
using FileUtentiTest = BancoUtenti;

// Texts of 0, 1 and 20 characters, letters above 127 of the code page among them.
TEST_F(FileUtentiTest, ScramblingReadsBackEveryText) {
    const QString testi[] = {QString(), QString::fromUtf8("é"), QString::fromUtf8("ÀÿŒ€žß Tr4ck-9x_ñüç~"),
                             QStringLiteral("a")};
    for (const QString& t : testi) {
        ASSERT_LE(t.size(), 20);
        const TestoCodificato r = CodificaTesto(t);
        EXPECT_EQ(r[0], ChiavePassword()[0] + t.size()) << t.toStdString();
        EXPECT_EQ(DecodificaTesto(r), t) << t.toStdString();
    }
    // The code of a character is its code page code, not its Unicode one.
    EXPECT_EQ(CodificaTesto(QString::fromUtf8("€"))[1], ChiavePassword()[1] + 0x80);
}

TEST_F(FileUtentiTest, FillerDependsOnTheKeyAlone) {
    const TestoCodificato a = CodificaTesto(QStringLiteral("x")), b = CodificaTesto(QStringLiteral("Q"));
    for (int i = 2; i <= 20; ++i) {
        EXPECT_EQ(a[i], b[i]) << i;
        EXPECT_EQ(a[i], ChiavePassword()[i] * 2 / 3) << i;  // the keys are positive: floor is truncation
    }
    ChiavePassword()[7] = 1000;
    EXPECT_EQ(CodificaTesto(QStringLiteral("x"))[7], 666);
    EXPECT_EQ(CodificaTesto(QString(20, QLatin1Char('z')))[20], ChiavePassword()[20] + 'z');  // no filler
}

TEST_F(FileUtentiTest, ALineIs43IntegersEndingInCrLf) {
    const QByteArray riga = RecordUtente(QStringLiteral("Anna"), QStringLiteral("pw"), 20);
    ASSERT_TRUE(riga.endsWith("\r\n"));
    const QList<QByteArray> campi = riga.chopped(2).split(',');
    ASSERT_EQ(campi.size(), 43);
    for (const QByteArray& c : campi) {
        bool ok = false;
        c.toInt(&ok);
        EXPECT_TRUE(ok) << c.toStdString();
    }
    // Name and password interleaved, the level last.
    EXPECT_EQ(campi[0].toInt(), ChiavePassword()[0] + 4);
    EXPECT_EQ(campi[1].toInt(), ChiavePassword()[0] + 2);
    EXPECT_EQ(campi[2].toInt(), ChiavePassword()[1] + 'A');
    EXPECT_EQ(campi[3].toInt(), ChiavePassword()[1] + 'p');
    EXPECT_EQ(campi[42].toInt(), ChiavePassword()[21] + 20);
    EXPECT_FALSE(riga.contains("Anna"));
    const auto u = LeggiRecordUtente(riga.chopped(2), 4);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->nome, "Anna");
    EXPECT_EQ(u->password, "pw");
    EXPECT_EQ(u->livello, 20);
    EXPECT_EQ(u->riga, 4);
}

// A field is a decimal integer whatever leading zeros it carries, a negative
// one too.
TEST_F(FileUtentiTest, FieldsWithLeadingZerosRead) {
    QList<QByteArray> campi = RecordUtente(QStringLiteral("Anna"), QStringLiteral("pw"), -5130).chopped(2).split(',');
    ASSERT_EQ(campi.back(), "-10");
    for (QByteArray& c : campi) c.insert(c.startsWith('-') ? 1 : 0, "00000000");
    const auto u = LeggiRecordUtente(campi.join(','), 3);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->nome, "Anna");
    EXPECT_EQ(u->password, "pw");
    EXPECT_EQ(u->livello, -5130);
}

struct RigaGuasta {
    const char* nome;
    std::function<QByteArray(QByteArray)> guasta;
    friend std::ostream& operator<<(std::ostream& os, const RigaGuasta& c) { return os << c.nome; }
};
class RigheGuaste : public BancoUtenti, public ::testing::WithParamInterface<RigaGuasta> {};

// Each damage of a good line leaves a line that does not read.
TEST_P(RigheGuaste, DoNotRead) {
    const QByteArray buona = RecordUtente(QStringLiteral("Anna"), QStringLiteral("pw"), 10).chopped(2);
    ASSERT_TRUE(LeggiRecordUtente(buona, 0));
    EXPECT_FALSE(LeggiRecordUtente(GetParam().guasta(buona), 0));
}

// Field k of a line replaced by a text.
std::function<QByteArray(QByteArray)> Campo(int k, QByteArray testo) {
    return [k, testo](QByteArray r) {
        QList<QByteArray> c = r.split(',');
        c[k] = testo;
        return c.join(',');
    };
}
QByteArray Numero(int n) { return QByteArray::number(n); }

INSTANTIATE_TEST_SUITE_P(
    Lettura, RigheGuaste,
    ::testing::Values(
        RigaGuasta{"vuota", [](QByteArray) { return QByteArray(); }},
        RigaGuasta{"42 campi", [](QByteArray r) { return r.left(r.lastIndexOf(',')); }},
        RigaGuasta{"44 campi", [](QByteArray r) { return r + ",1"; }},
        RigaGuasta{"campo non intero", Campo(5, "12a")},
        RigaGuasta{"campo vuoto", Campo(7, "")},
        RigaGuasta{"spazio nel campo", Campo(9, " 12")},
        RigaGuasta{"livello oltre 16 bit", Campo(42, "99999")},
        RigaGuasta{"campo di 20 cifre", Campo(3, "00012345678901234567")},
        RigaGuasta{"campo sotto 16 bit", Campo(42, "-32769")},
        RigaGuasta{"nome lungo 21", [](QByteArray r) { return Campo(0, Numero(3187 + 21))(r); }},
        RigaGuasta{"password lunga meno 1", [](QByteArray r) { return Campo(1, Numero(3187 - 1))(r); }},
        RigaGuasta{"codice oltre 255", [](QByteArray r) { return Campo(2, Numero(1422 + 256))(r); }},
        RigaGuasta{"codice negativo", [](QByteArray r) { return Campo(4, Numero(2906 - 1))(r); }},
        RigaGuasta{"altra tabella chiavi", [](QByteArray r) {
                       QList<QByteArray> c = r.split(',');
                       for (QByteArray& x : c) x = Numero(x.toInt() + 700);
                       return c.join(',');
                   }}),
    NomiCasi());

// A missing file is made, readable by its owner only; a damaged one is read
// around its bad lines and never written.
TEST_F(FileUtentiTest, LoadCreatesAMissingFileAndNeverWritesAnExistingOne) {
    ContenutoFileUtenti c = LeggiFileUtenti();
    EXPECT_EQ(c.stato, StatoFileUtenti::Mancante);
    ASSERT_TRUE(QFile::exists(cartella_.percorso(NOME_FILE_UTENTI)));
    EXPECT_EQ(ModoFile(cartella_.percorso(NOME_FILE_UTENTI)), 0600);
    EXPECT_EQ(LeggiFileUtenti().stato, StatoFileUtenti::Letto);

    const QByteArray dati = RecordUtente("a", "1", 0) + "guasta\r\n\r\n" + RecordUtente("b", "2", 30).chopped(2);
    cartella_.scrivi(NOME_FILE_UTENTI, dati);
    c = LeggiFileUtenti();
    EXPECT_EQ(c.stato, StatoFileUtenti::Danneggiato);
    ASSERT_EQ(c.utenti.size(), 2u);
    EXPECT_EQ(c.utenti[0].nome, "a");
    EXPECT_EQ(c.utenti[1].nome, "b");
    EXPECT_EQ(c.utenti[1].riga, 3);  // line numbers count the bad lines
    EXPECT_EQ(FileUtenti(), dati);
}

TEST_F(FileUtentiTest, AppendEndsALastLineThatLostItsEnd) {
    const QByteArray prima = RecordUtente("a", "1", 0).chopped(2);
    cartella_.scrivi(NOME_FILE_UTENTI, prima);
    Utente("b", "2", 10);
    Utente("c", "3", 20);
    EXPECT_EQ(FileUtenti(), prima + "\r\n" + RecordUtente("b", "2", 10) + RecordUtente("c", "3", 20));
    EXPECT_EQ(LeggiFileUtenti().utenti.size(), 3u);
}

TEST_F(FileUtentiTest, AppendMakesANewFileReadableByItsOwnerOnly) {
    Utente("a", "1", 0);
    EXPECT_EQ(ModoFile(cartella_.percorso(NOME_FILE_UTENTI)), 0600);
}

// A file others can read (a plant copied with the usual mode) is narrowed to
// its owner by every write and by the start-up's call, every byte kept.
TEST_F(FileUtentiTest, EveryWriteLeavesAFileOthersCouldReadToItsOwnerOnly) {
    const QString percorso = cartella_.percorso(NOME_FILE_UTENTI);
    const QByteArray prima = RecordUtente("a", "1", 0) + RecordUtente("b", "2", 10);
    struct Scrittura {
        const char* nome;
        std::function<bool()> scrivi;
        QByteArray atteso;
    };
    const std::vector<Scrittura> scritture = {
        {"append", [] { return AccodaUtente("c", "3", 20); }, prima + RecordUtente("c", "3", 20)},
        {"rewrite", [] { return ScriviRigheUtenti({RecordUtente("b", "2", 10).chopped(2)}); }, RecordUtente("b", "2", 10)},
        {"start-up", [] { return ProteggiFileUtenti(); }, prima},
    };
    for (const Scrittura& w : scritture) {
        for (const int modo : {0644, 0666, 0640, 0400}) {
            cartella_.scrivi(NOME_FILE_UTENTI, prima);
            ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), static_cast<mode_t>(modo)), 0);
            EXPECT_TRUE(w.scrivi()) << w.nome << " from " << std::oct << modo;
            EXPECT_EQ(ModoFile(percorso), 0600) << w.nome << " from " << std::oct << modo;
            EXPECT_EQ(FileUtenti(), w.atteso) << w.nome << " from " << std::oct << modo;
        }
    }
    // No file: the start-up's call makes none.
    QFile::remove(percorso);
    EXPECT_TRUE(ProteggiFileUtenti());
    EXPECT_FALSE(QFile::exists(percorso));
}

TEST_F(FileUtentiTest, CharacterCodesOfTheCodePage) {
    EXPECT_EQ(CodiceCp1252(QChar(u'€')), 0x80);
    EXPECT_EQ(CodiceCp1252(QChar(u'ÿ')), 0xFF);
    EXPECT_EQ(CodiceCp1252(QChar(u'A')), 'A');
    EXPECT_EQ(CodiceCp1252(QChar(u'Ω')), -1);
    EXPECT_EQ(CarattereCp1252(0x80), QChar(u'€'));
}
}  // namespace

}  // namespace
}  // namespace file_utenti_test
