#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "platform/codepage.h"
#include "platform/profilo.h"

namespace profilo_test {
namespace {
namespace {

// A hand-written file with comments, blanks, quotes, mixed case, a duplicate
// section and a line ending in LF alone.
const QByteArray FILE_ESEMPIO =
    "; comment line\r\n"
    "[Pages]\r\n"
    "  TipoCommessa =  1  \r\n"
    "Vuota=\r\n"
    "Virgolette=\"  tra virgolette  \"\r\n"
    "Apici='x'\r\n"
    "Sbilanciate=\"abc\r\n"
    "Doppia=prima\r\n"
    "doppia=seconda\r\n"
    "\r\n"
    "[ BIT ]\n"
    "0=OFF\n"
    "[pages]\r\n"
    "Altra=non letta\r\n"
    "[Accenti]\r\n"
    "Testo=Citt\xe0 \x80 5\r\n"
    "\xc0rea=sud\r\n";

struct CasoLettura {
    const char* sezione;
    const char* chiave;
    const char* predefinito;
    QString atteso;
};

class Profilo : public ::testing::Test {
protected:
    CartellaTemp cartella;
    QString file = cartella.percorso("prova.ini");
    void SetUp() override { cartella.scrivi("prova.ini", FILE_ESEMPIO); }
};

TEST_F(Profilo, LeggeConLeRegoleDelProfilo) {
    const CasoLettura casi[] = {
        {"Pages", "TipoCommessa", "?", "1"},                 // trimmed
        {"PAGES", "tipocommessa", "?", "1"},                 // any case
        {"Pages", "Vuota", "?", ""},                         // empty is not the default
        {"Pages", "Mancante", "def", "def"},                 // missing key
        {"Manca", "TipoCommessa", "def", "def"},             // missing section
        {"Pages", "Virgolette", "?", "  tra virgolette  "},  // one pair of quotes removed
        {"Pages", "Apici", "?", "x"},
        {"Pages", "Sbilanciate", "?", "\"abc"},
        {"Pages", "Doppia", "?", "prima"},                   // first key wins
        {"Pages", "Altra", "?", "?"},                        // only the first section counts
        {"bit", "0", "?", "OFF"},                            // LF-only lines, blanks in brackets
        {"Accenti", "Testo", "?", QString::fromUtf8("Città € 5")},
        {"ACCENTI", "àREA", "?", "sud"},                     // any case beyond ASCII too
    };
    for (const auto& c : casi)
        EXPECT_EQ(LeggiProfilo(file, c.sezione, c.chiave, c.predefinito), c.atteso) << c.sezione << "/" << c.chiave;
}

TEST_F(Profilo, TagliaValoriEPredefinitiLunghi) {
    const QString lungo(300, 'x');
    ASSERT_TRUE(ScriviProfilo(file, "Lunghi", "Valore", lungo));
    EXPECT_EQ(LeggiProfilo(file, "Lunghi", "Valore", ""), QString(254, 'x'));
    // A cut right after a blank leaves none at the end: written back, the
    // value reads the same.
    ASSERT_TRUE(ScriviProfilo(file, "Lunghi", "Spazio", QString(252, 'x') + "  y"));
    EXPECT_EQ(LeggiProfilo(file, "Lunghi", "Spazio", ""), QString(252, 'x'));
    EXPECT_EQ(LeggiProfilo(file, "Lunghi", "Manca", lungo), QString(254, 'x'));
}

TEST_F(Profilo, FileMancanteDaIlPredefinitoELaPrimaScritturaLoCrea) {
    const QString nuovo = cartella.percorso("nuovo.ini");
    EXPECT_EQ(LeggiProfilo(nuovo, "S", "K", "def"), "def");
    ASSERT_TRUE(ScriviProfilo(nuovo, "S", "K", "v"));
    EXPECT_EQ(cartella.leggi("nuovo.ini"), QByteArray("[S]\r\nK=v\r\n"));
}

TEST_F(Profilo, ScritturaInPostoLasciaIntatteLeAltreRighe) {
    ASSERT_TRUE(ScriviProfilo(file, "pages", "TIPOCOMMESSA", "2"));  // existing key, in place
    ASSERT_TRUE(ScriviProfilo(file, "Pages", "Nuova", "n"));         // new key at the end of its section
    ASSERT_TRUE(ScriviProfilo(file, "Fine", "K", QString::fromUtf8("è")));  // new section at the end
    ASSERT_TRUE(ScriviProfilo(file, "Pages", "TipoCommessa", "3"));  // twice: one entry, second value
    QByteArray atteso = FILE_ESEMPIO;
    atteso.replace("  TipoCommessa =  1  \r\n", "  TipoCommessa =3\r\n");
    atteso.replace("doppia=seconda\r\n", "doppia=seconda\r\nNuova=n\r\n");
    atteso += "\r\n[Fine]\r\nK=\xe8\r\n";
    EXPECT_EQ(cartella.leggi("prova.ini"), atteso);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "3");
}

TEST_F(Profilo, NessunaRigaFalsificataRaggiungeIlFile) {
    // A value's line breaks become blanks; names that would forge lines are refused.
    ASSERT_TRUE(ScriviProfilo(file, "Pages", "Multi", "a\r\n[Iniettata]\nK=v"));
    EXPECT_EQ(LeggiProfilo(file, "Pages", "Multi", "?"), "a  [Iniettata] K=v");
    EXPECT_EQ(LeggiProfilo(file, "Iniettata", "K", "?"), "?");
    const QByteArray prima = cartella.leggi("prova.ini");
    const QString rifiutate[][2] = {{"A]B", "K"}, {"A\nB", "K"}, {"A\rB", "K"}, {"S", "K=X"},
                                    {"S", "K\nX"}, {"S", "[K"}, {"", "K"}, {"S", ""}};
    for (const auto& r : rifiutate) EXPECT_FALSE(ScriviProfilo(file, r[0], r[1], "v")) << r[0] << "/" << r[1];
    EXPECT_EQ(cartella.leggi("prova.ini"), prima);
}

// A value written is read back as it was, also one in quotes that a read would
// unquote if it stood bare in the line; blanks at the ends are trimmed, and a
// value that is in quotes once trimmed keeps its quotes too.
TEST_F(Profilo, UnValoreScrittoSiRileggeUguale) {
    const struct {
        QString valore;
        QByteArray riga;  // as the file holds it
        QString letto;
    } casi[] = {
        {"\"a\"", "Chiave=\"\"a\"\"", "\"a\""},  // a read of `Chiave=""a""` gave it
        {"'a'", "Chiave=\"'a'\"", "'a'"},
        {"\"", "Chiave=\"", "\""},
        {"\"a", "Chiave=\"a", "\"a"},
        {"a\"b\"", "Chiave=a\"b\"", "a\"b\""},
        {"a b", "Chiave=a b", "a b"},
        {" a ", "Chiave= a ", "a"},
        {" 'x' ", "Chiave=\"'x'\"", "'x'"},
        {"\t\"a\" ", "Chiave=\"\"a\"\"", "\"a\""},
        {"\r'''", "Chiave=\"'''\"", "'''"},  // a read of `Chiave='\r''''` gave it
    };
    for (const auto& c : casi) {
        ASSERT_TRUE(ScriviProfilo(file, "Valori", "Chiave", c.valore));
        EXPECT_TRUE(cartella.leggi("prova.ini").contains("\r\n" + c.riga + "\r\n")) << c.riga.constData();
        EXPECT_EQ(LeggiProfilo(file, "Valori", "Chiave", "?"), c.letto) << c.riga.constData();
    }
}

// A key added after a last line that no LF ends: that line gets its end, so
// the new line never joins it (a lone CR ends no line).
struct CasoAggiunta {
    const char* nome;
    QByteArray prima;
    const char* sezione;
    QByteArray dopo;
    friend std::ostream& operator<<(std::ostream& os, const CasoAggiunta& c) { return os << c.nome; }
};
class AggiuntaInFondo : public Profilo, public ::testing::WithParamInterface<CasoAggiunta> {};

TEST_P(AggiuntaInFondo, LUltimaRigaPrendeLaSuaFine) {
    const CasoAggiunta& c = GetParam();
    cartella.scrivi("prova.ini", c.prima);
    ASSERT_TRUE(ScriviProfilo(file, c.sezione, "Comm0", "B.cms"));
    EXPECT_EQ(cartella.leggi("prova.ini"), c.dopo);
    EXPECT_EQ(LeggiProfilo(file, c.sezione, "Comm0", "?"), "B.cms");
}

INSTANTIATE_TEST_SUITE_P(
    Profilo, AggiuntaInFondo,
    ::testing::Values(
        CasoAggiunta{"senza_fine", "[S]\r\nk=v", "S", "[S]\r\nk=v\r\nComm0=B.cms\r\n"},
        CasoAggiunta{"cr_solitario_nella_sezione", "[COMMESSE ATTIVE\r", "COMMESSE ATTIVE",
                     "[COMMESSE ATTIVE\r\nComm0=B.cms\r\n"},
        CasoAggiunta{"cr_solitario_prima_di_una_sezione_nuova", "[S]\r\nk=v\r", "Nuova",
                     "[S]\r\nk=v\r\n\r\n[Nuova]\r\nComm0=B.cms\r\n"}),
    NomiCasi());

TEST_F(Profilo, UnGuastoPrimaDellaRinominaLasciaIlVecchioFile) {
    for (const char* fase : {"scritto", "rinomina"}) {
        ImpostaGuastoProfilo([fase](const QString& f) { return f == fase; });
        EXPECT_FALSE(ScriviProfilo(file, "Pages", "TipoCommessa", "9"));
        EXPECT_EQ(cartella.leggi("prova.ini"), FILE_ESEMPIO);
    }
    ImpostaGuastoProfilo(nullptr);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(cartella.percorso()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Profilo, UnaRiscritturaTienePermessiECollegamenti) {
    const auto permessi = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permessi));
    ASSERT_TRUE(QFile::link(file, cartella.percorso("collegamento.ini")));
    ASSERT_TRUE(ScriviProfilo(cartella.percorso("collegamento.ini"), "Pages", "Nuova", "n"));
    EXPECT_TRUE(QFileInfo(cartella.percorso("collegamento.ini")).isSymLink());
    EXPECT_EQ(LeggiProfilo(file, "Pages", "Nuova", "?"), "n");
    EXPECT_EQ(QFileInfo(file).permissions() & 0x7077, permessi & 0x7077);  // owner, group, others
}

TEST_F(Profilo, CartellaMancanteOFileIlleggibileRispondonoFallimento) {
    EXPECT_FALSE(ScriviProfilo(cartella.percorso("manca/x.ini"), "S", "K", "v"));
    QFile::setPermissions(file, QFileDevice::Permissions());
    if (QFile(file).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running as a user who reads every file";
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "def"), "def");
    EXPECT_FALSE(ScriviProfilo(file, "Pages", "TipoCommessa", "2"));
}

// The file is read once and kept while it stays the same; the station's own
// writes update what is kept; another program's change is seen at the next read.
TEST_F(Profilo, LettoUnaVoltaFinCheNonCambia) {
    StatisticheProfili() = {};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "1");
    EXPECT_EQ(StatisticheProfili().aperture.value(file), 1);

    ASSERT_TRUE(ScriviProfilo(file, "Pages", "TipoCommessa", "2"));
    EXPECT_EQ(StatisticheProfili().fsync, 1);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "2");
    EXPECT_EQ(StatisticheProfili().aperture.value(file), 1);

    // Another program rewrites the file, with the same size and within the
    // same second: the change is seen all the same.
    QByteArray altro = cartella.leggi("prova.ini");
    altro.replace("TipoCommessa =2", "TipoCommessa =3");
    ASSERT_EQ(altro.size(), cartella.leggi("prova.ini").size());
    cartella.scrivi("prova.ini", altro);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "3");
    EXPECT_EQ(StatisticheProfili().aperture.value(file), 2);

    // Gone, then back.
    QFile::remove(file);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "?");
    cartella.scrivi("prova.ini", FILE_ESEMPIO);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "1");
}

// Many entries, one rewrite: the file is the same as after as many single writes.
TEST_F(Profilo, DocumentoScrittoInUnaVolta) {
    const struct { const char* sezione; const char* chiave; const char* valore; } voci[] = {
        {"Pages", "TipoCommessa", "5"}, {"Nuova", "A", "1"}, {"pages", "Aggiunta", "x"}, {"Nuova", "B", "2"}};
    for (const auto& v : voci) ASSERT_TRUE(ScriviProfilo(file, v.sezione, v.chiave, v.valore));
    const QByteArray attesi = cartella.leggi("prova.ini");

    cartella.scrivi("prova.ini", FILE_ESEMPIO);
    StatisticheProfili() = {};
    DocumentoProfilo d;
    ASSERT_TRUE(d.Carica(file));
    for (const auto& v : voci) ASSERT_TRUE(d.Scrivi(v.sezione, v.chiave, v.valore));
    EXPECT_FALSE(d.Scrivi("Rotta]", "A", "1"));
    EXPECT_EQ(d.Leggi("NUOVA", "b", "?"), "2");
    ASSERT_TRUE(d.Salva(file));
    EXPECT_EQ(StatisticheProfili().fsync, 1);
    EXPECT_EQ(cartella.leggi("prova.ini"), attesi);
}

// Reads between writes that add many sections and keys (the index grows and
// moves) answer from the document as it stands, and a copy taken before the
// writes keeps answering from its own lines.
TEST_F(Profilo, LettureTraScrittureCheAllarganoLIndice) {
    DocumentoProfilo d;
    d.CaricaDati(FILE_ESEMPIO);
    ASSERT_EQ(d.Leggi("Pages", "TipoCommessa", "?"), "1");
    const DocumentoProfilo copia = d;
    for (int i = 0; i < 200; ++i) {
        const QString s = QStringLiteral("Sezione %1").arg(i);
        ASSERT_TRUE(d.Scrivi(s, "K", QString::number(i)));
        ASSERT_TRUE(d.Scrivi("Pages", QStringLiteral("Nuova%1").arg(i), s));
        ASSERT_EQ(d.Leggi("Pages", "TipoCommessa", "?"), "1");
        ASSERT_EQ(d.Leggi(" pages ", QStringLiteral("NUOVA%1").arg(i), "?"), s);
        ASSERT_EQ(d.Leggi(s, "k", "?"), QString::number(i));
    }
    ASSERT_TRUE(d.Scrivi("Pages", "TipoCommessa", "9"));
    EXPECT_EQ(d.Leggi("Pages", "TipoCommessa", "?"), "9");
    EXPECT_EQ(d.Leggi("Sezione 0", "K", "?"), "0");
    EXPECT_EQ(copia.Leggi("Pages", "TipoCommessa", "?"), "1");
    EXPECT_EQ(copia.Leggi("Pages", "Nuova0", "?"), "?");
    EXPECT_EQ(copia.Leggi("Sezione 0", "K", "?"), "?");
    EXPECT_EQ(copia.Dati(), FILE_ESEMPIO);
}

// Bytes held in memory parse as the same bytes read from a file, and the
// lines give back every byte, whatever ends them.
TEST_F(Profilo, ByteInMemoriaComeDaUnFile) {
    for (const QByteArray& byte : {FILE_ESEMPIO, QByteArray("[s]\nk=v"), QByteArray("[s]\r\nk=v\r"),
                                   QByteArray("\r\r\n\n"), QByteArray()}) {
        SCOPED_TRACE(byte.toStdString());
        cartella.scrivi("prova.ini", byte);
        DocumentoProfilo daFile, inMemoria;
        ASSERT_TRUE(daFile.Carica(file));
        inMemoria.CaricaDati(byte);
        EXPECT_EQ(inMemoria.Dati(), byte);
        ASSERT_EQ(inMemoria.righe.size(), daFile.righe.size());
        for (qsizetype i = 0; i < daFile.righe.size(); ++i) {
            EXPECT_EQ(inMemoria.righe[i].testo, daFile.righe[i].testo);
            EXPECT_EQ(inMemoria.righe[i].fine, daFile.righe[i].fine);
        }
        EXPECT_EQ(inMemoria.Leggi("Pages", "Virgolette", "?"), daFile.Leggi("Pages", "Virgolette", "?"));
        EXPECT_EQ(inMemoria.Leggi("s", "k", "?"), daFile.Leggi("s", "k", "?"));
    }
}

// A configuration named in another case is read and written, never doubled.
TEST_F(Profilo, FileConAltreMaiuscole) {
    cartella.scrivi("PROVA.INI", cartella.leggi("prova.ini"));
    QFile::remove(file);
    EXPECT_EQ(LeggiProfilo(file, "Pages", "TipoCommessa", "?"), "1");
    ASSERT_TRUE(ScriviProfilo(file, "Start", "Modalita", "0"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(cartella.leggi("PROVA.INI").endsWith("[Start]\r\nModalita=0\r\n"));
}

}  // namespace

}  // namespace
}  // namespace profilo_test
