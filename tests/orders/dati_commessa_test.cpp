// The order file: key access on any file, the notes pieces, the two date-time
// forms and the reading by position.
#include <gtest/gtest.h>

#include "banco_commesse.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "orders/dati_commessa.h"
#include "platform/profilo.h"

namespace dati_commessa_test {
namespace {
using namespace Qt::StringLiterals;
namespace {

// Fixture for the order-file tests, using the folder helpers of BancoCommesse.
class DatiCommessaTest : public BancoCommesse {};

// Values of 254, 255 and 300 characters all read back as 254. An absent key returns the given
// default unchanged, but a key present with an empty value returns "" rather than the default. A
// missing file also gives the default.
TEST_F(DatiCommessaTest, KeysReadBackCutTo254AndAbsentKeysGiveTheDefaultExactly) {
    const QString f = cartella_.percorso("x.lst");
    for (int n : {254, 255, 300}) {
        ASSERT_NE(ScriviChiaveFile("S", "K" + QString::number(n), QString(n, 'a'), f), 0);
        EXPECT_EQ(LeggiChiaveFile("S", "K" + QString::number(n), "", f).size(), 254) << n;
    }
    EXPECT_EQ(LeggiChiaveFile("S", "K254", "", f), QString(254, 'a'));
    EXPECT_EQ(LeggiChiaveFile("S", "manca", "", f), "");
    EXPECT_EQ(LeggiChiaveFile("S", "manca", "{[(#@#)]}", f), "{[(#@#)]}");
    ASSERT_NE(ScriviChiaveFile("S", "vuota", "", f), 0);
    EXPECT_EQ(LeggiChiaveFile("S", "vuota", "?", f), "");
    EXPECT_EQ(LeggiChiaveFile("S", "K", "d", cartella_.percorso("manca.lst")), "d");
    EXPECT_EQ(ScriviChiaveFile("S", "K", "v", cartella_.percorso("manca/x.lst")), 0);
}

struct CasoNote {
    const char* nome;
    QString testo;           // the box
    QStringList pezzi;       // "Rw0_0=..." as written, in order
    QStringList lette;       // the lines read back
    friend std::ostream& operator<<(std::ostream& os, const CasoNote& c) { return os << c.nome; }
};
class NoteCommessa : public DatiCommessaTest, public ::testing::WithParamInterface<CasoNote> {};

// The box text is split into lines, and each line is written as Rw<line>_<piece> in pieces of at
// most 250 characters. Reading joins the pieces back into whole lines.
TEST_P(NoteCommessa, WrittenInPiecesOf250AndReadBack) {
    const CasoNote& c = GetParam();
    DocumentoProfilo doc;
    ScriviNoteCommessa(doc, RigheNoteCommessa(c.testo));
    const QString f = cartella_.percorso("Orders/n.cms");
    ASSERT_TRUE(doc.Salva(f));
    QByteArray atteso = "[NOTE]\r\n";
    for (const QString& p : c.pezzi) atteso += p.toUtf8() + "\r\n";
    EXPECT_EQ(cartella_.leggi("Orders/n.cms"), atteso);
    EXPECT_EQ(LeggiNoteCommessa(f), c.lette);
}

// Exactly one full piece.
const QString L250(250, 'x');
// Empty text still writes Rw0_0. Trailing breaks are dropped but blank lines in the middle stay,
// and a lone CR, a lone LF and CR LF each end one line. A piece with edge spaces or quotes is
// wrapped in quotes with its inner quotes doubled. For example, 249 n, two spaces and x make 252
// characters, so the first piece ends with a space and both pieces are quoted.
INSTANTIATE_TEST_SUITE_P(
    Note, NoteCommessa,
    ::testing::Values(
        CasoNote{"vuote", "", {"Rw0_0="}, {""}},
        CasoNote{"riga250", L250, {"Rw0_0=" + L250}, {L250}},
        CasoNote{"riga251", L250 + "y", {"Rw0_0=" + L250, "Rw0_1=y"}, {L250 + "y"}},
        CasoNote{"riga500", L250 + L250, {"Rw0_0=" + L250, "Rw0_1=" + L250}, {L250 + L250}},
        CasoNote{"riga600", L250 + L250 + QString(100, 'z'),
                 {"Rw0_0=" + L250, "Rw0_1=" + L250, "Rw0_2=" + QString(100, 'z')},
                 {L250 + L250 + QString(100, 'z')}},
        CasoNote{"riga_vuota_in_mezzo", "a\r\n\r\nb", {"Rw0_0=a", "Rw1_0=", "Rw2_0=b"}, {"a", "", "b"}},
        CasoNote{"a_capo_finali", "a\r\nb\r\n\r\n\n", {"Rw0_0=a", "Rw1_0=b"}, {"a", "b"}},
        CasoNote{"cr_e_lf_soli", "a\rb\nc", {"Rw0_0=a", "Rw1_0=b", "Rw2_0=c"}, {"a", "b", "c"}},
        CasoNote{"spazi_e_virgolette", " a \r\n\"b\"", {"Rw0_0=\" a \"", "Rw1_0=\"\"b\"\""}, {" a ", "\"b\""}},
        CasoNote{"spazio_al_confine_dei_pezzi", QString(249, 'n') + "  x",
                 {"Rw0_0=\"" + QString(249, 'n') + " \"", "Rw0_1=\" x\""}, {QString(249, 'n') + "  x"}},
        // Every line break ends a line; no other control character is stored.
        CasoNote{"ogni_a_capo", u"uno\vdue\ftre\u0085quattro\u2028cinque\u2029sei"_s,
                 {"Rw0_0=uno", "Rw1_0=due", "Rw2_0=tre", "Rw3_0=quattro", "Rw4_0=cinque", "Rw5_0=sei"},
                 {"uno", "due", "tre", "quattro", "cinque", "sei"}},
        CasoNote{"a_capo_finali_di_ogni_tipo", u"a\v\f\u2029\u0085"_s, {"Rw0_0=a"}, {"a"}},
        CasoNote{"caratteri_di_controllo", "a\tb\x01" "c\x1b" "d\x7f", {"Rw0_0=abcd"}, {"abcd"}}),
    NomiCasi());

// A record's texts reach the order file on one line each and without control
// characters: the file holds no byte below 0x20 but its lines' CR LF.
TEST_F(DatiCommessaTest, NoControlCharacterReachesTheFile) {
    // In one-line fields a line break of any kind becomes a space and other control characters
    // vanish. "Rossi\tSpA\v..." therefore reads "RossiSpA Torino via Po", and "uno\x0bdue" reads
    // "uno due".
    DatiCommessa d;
    d.Commessa = "C1.cms";
    d.Cliente = u"Rossi\tSpA\vTorino\u2028via Po"_s;
    d.Note = {"uno\x0b" "due", "tre\x1f"};
    DocumentoProfilo doc;
    d.Scrivi(doc);
    const QString f = cartella_.percorso("Orders/c.cms");
    ASSERT_TRUE(doc.Salva(f));
    const QByteArray scritto = cartella_.leggi("Orders/c.cms");
    // Each byte must be at least 0x20 or belong to a CR LF pair. The unsigned cast keeps UTF-8
    // bytes above 0x7F from counting as negative.
    for (qsizetype i = 0; i < scritto.size(); ++i) {
        const char b = scritto[i];
        const bool fineRiga = (b == '\r' && i + 1 < scritto.size() && scritto[i + 1] == '\n') ||
                              (b == '\n' && i > 0 && scritto[i - 1] == '\r');
        EXPECT_TRUE(static_cast<unsigned char>(b) >= 0x20 || fineRiga) << "byte " << int(b) << " at " << i;
    }
    EXPECT_EQ(DatiCommessa::Leggi(f).Cliente, "RossiSpA Torino via Po");
    EXPECT_EQ(LeggiNoteCommessa(f), QStringList({"uno due", "tre"}));
}

// The clock form joins fields with "-" and ":", and the box form is built from six fields with "/"
// and ".". Both read as the same moment. Once the international separators are set to "." and "/",
// the clock form matches the box form, so it follows those settings.
TEST_F(DatiCommessaTest, TheTwoFormsOfAMomentReadAsTheSameMoment) {
    const QDateTime m(QDate(2026, 3, 9), QTime(7, 5, 30));
    const QString orologio = DataOraOrologioCommessa(m);
    EXPECT_EQ(orologio, "09-03-26 07:05:30");
    const QString caselle = DataOraCaselleCommessa({"09", "03", "26", "07", "05", "30"});
    EXPECT_EQ(caselle, "09/03/26 07.05.30");
    EXPECT_EQ(LeggiDataOraCommessa(orologio, 2026), m);
    EXPECT_EQ(LeggiDataOraCommessa(caselle, 2026), m);
    ImpostazioniInternazionali().SeparatoreOra = ".";
    ImpostazioniInternazionali().SeparatoreData = "/";
    EXPECT_EQ(DataOraOrologioCommessa(m), caselle);
    EXPECT_EQ(CampiDataOraCommessa(caselle), QStringList({"09", "03", "26", "07", "05", "30"}));
    // Splitting works on a partial value, giving only the fields present.
    EXPECT_EQ(CampiDataOraCommessa("12/04"), QStringList({"12", "04"}));
}

struct CasoDataOra {
    const char* valore;
    const char* letto;  // "" nothing
    // Reference year for the two-digit year window.
    int annoCorrente = 2026;
    // The year is printed only when it differs from 2026, so the case names stay short.
    friend std::ostream& operator<<(std::ostream& os, const CasoDataOra& c) {
        os << c.valore;
        if (c.annoCorrente != 2026) os << " in " << c.annoCorrente;
        return os;
    }
};
class LetturaDataOra : public DatiCommessaTest, public ::testing::WithParamInterface<CasoDataOra> {};

// An empty expectation means the read returns nothing.
TEST_P(LetturaDataOra, ByPositionWithTheYearWindow) {
    const auto m = LeggiDataOraCommessa(GetParam().valore, GetParam().annoCorrente);
    EXPECT_EQ(m ? m->toString("yyyy-MM-dd HH:mm:ss") : QString(), QString(GetParam().letto));
}
// Fields are taken by position, so any separator such as "x" is accepted, but fields without
// leading zeros are not. A two-digit year falls in the range from 79 years before the reference
// year to 20 years after it. In 2026, "46" gives 2046 and "47" gives 1947. In 2080, "00" gives
// 2100, which has no 29 February, so nothing is read.
INSTANTIATE_TEST_SUITE_P(
    Forme, LetturaDataOra,
    ::testing::Values(CasoDataOra{"31/12/46 23.59.59", "2046-12-31 23:59:59"},
                      CasoDataOra{"01/01/47 00:00:00", "1947-01-01 00:00:00"},
                      CasoDataOra{"29/02/30 10x30x00", ""},  // no 29 February in 2030
                      CasoDataOra{"29/02/28 10x30x00", "2028-02-29 10:30:00"},
                      CasoDataOra{"1/2/26 10:00:00", ""}, CasoDataOra{"", ""},
                      CasoDataOra{"09/03/26 7:05:30", ""}, CasoDataOra{"Manuale", ""},
                      CasoDataOra{"09/03/26  07:05:30", "2026-03-09 07:05:30"},
                      // 29 February 2000, but none in 2100 once the window reaches it.
                      CasoDataOra{"29/02/00 10.30.00", "2000-02-29 10:30:00", 2079},
                      CasoDataOra{"29/02/00 10.30.00", "", 2080},
                      CasoDataOra{"29/02/00 10.30.00", "2400-02-29 10:30:00", 2380}),
    NomiCasi());

// Only "0" and "1" mean a manual end, and anything else, even empty or "x", counts as automatic.
// ModoCommessa reads an empty value as 0 and passes 7 through unchanged. File names are refused
// for path separators, "." or "..", emptiness or control characters. Typed names are limited to a
// set of printable characters.
TEST_F(DatiCommessaTest, ModesAndNames) {
    EXPECT_TRUE(ModoFineAutomatico("2"));
    EXPECT_TRUE(ModoFineAutomatico(" 2 "));
    EXPECT_TRUE(ModoFineAutomatico(""));
    EXPECT_TRUE(ModoFineAutomatico("x"));
    EXPECT_FALSE(ModoFineAutomatico("0"));
    EXPECT_FALSE(ModoFineAutomatico("1"));
    EXPECT_EQ(ModoCommessa(""), 0);
    EXPECT_EQ(ModoCommessa("2"), 2);
    EXPECT_EQ(ModoCommessa("7"), 7);
    for (const char* n : {"../a.cms", "a/b.cms", "a\\b.cms", "..", ".", "", "a\tb.cms"})
        EXPECT_FALSE(NomeFileCommessaAmmesso(n)) << n;
    for (const char* n : {".cms", "A B (1).cms", "..x"}) EXPECT_TRUE(NomeFileCommessaAmmesso(n)) << n;
    for (const char* n : {"a/b", "a:b", "a?", "\xc3\xa8", "a;b", "a|b", "a\"b", "a!b", "a*b", "a=b"})
        EXPECT_FALSE(NomeCommessaDigitabile(QString::fromUtf8(n))) << n;
    EXPECT_TRUE(NomeCommessaDigitabile(" #$%&'()+,-.09@AZ[]^_`az{}~"));
}

// Sections are written in the order the record creates them, with a blank line between them. The
// last field becomes Tk-1 in TRACCE.
TEST_F(DatiCommessaTest, ARecordIsWrittenInCreationOrderAndReadWhole) {
    DatiCommessa d{"A.cms", "Cli", "0", "09-03-26 07:05:30", "2", "10/03/26 08.00.00", {"n1", "n2"}, "Pl1"};
    DocumentoProfilo doc;
    d.Scrivi(doc);
    ASSERT_TRUE(doc.Salva(cartella_.percorso("Orders/A.cms")));
    EXPECT_EQ(LeggiOrdine("A.cms"),
              "[DATI PRINCIPALI]\r\nCommessa=A.cms\r\nCliente=Cli\r\nMIC=0\r\nInizio commessa=09-03-26 07:05:30\r\n"
              "MFC=2\r\nFine commessa=10/03/26 08.00.00\r\n\r\n[NOTE]\r\nRw0_0=n1\r\nRw1_0=n2\r\n\r\n[TRACCE]\r\nTk-1=Pl1\r\n");
    // The file, and its lines held in memory.
    for (const DatiCommessa& letto : {DatiCommessa::Leggi(cartella_.percorso("Orders/A.cms")), DatiCommessa::Leggi(doc)}) {
        EXPECT_EQ(letto.Commessa, d.Commessa);
        EXPECT_EQ(letto.FineCommessa, d.FineCommessa);
        EXPECT_EQ(letto.Note, d.Note);
        EXPECT_EQ(letto.Impianto, "Pl1");
    }
    // A missing file reads as an empty record instead of failing.
    const DatiCommessa manca = DatiCommessa::Leggi(cartella_.percorso("Orders/manca.cms"));
    EXPECT_TRUE(manca.Commessa.isEmpty() && manca.Note.isEmpty() && manca.ModoFine.isEmpty());
}

}  // namespace

}  // namespace
}  // namespace dati_commessa_test
