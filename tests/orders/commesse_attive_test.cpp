// The active-order list: loading the list box and the table, closing an order
// by hand or at its end, and registering an order in a slot.
#include <gtest/gtest.h>

#include "banco_commesse.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "platform/profilo.h"

#include <QFileInfo>

namespace commesse_attive_test {
namespace {
namespace {

// Fixture for the active-order tests; every test here uses the order folder and helpers of
// BancoCommesse through it.
class CommesseAttive : public BancoCommesse {};

// Only the exact "No" is skipped as a closed slot, while "NO" still becomes a row. The empty fifth
// slot stops the reading, so C.cms is never loaded. The table follows the rows of the list box,
// not the slots of the list file.
TEST_F(CommesseAttive, TheListStopsAtTheFirstEmptySlotAndSkipsClosedOnes) {
    ListaAttive({"A.cms", "No", "B.cms", "NO", "", "C.cms"});
    Ordine("A.cms", "MFC=2\r\nFine commessa=10-03-26 08:00:00\r\n");
    Ordine("B.cms", "MFC=0\r\nFine commessa=\r\n");
    CaricaCommesseAttive();
    EXPECT_EQ(Righe(commessa().lstActiveOrder), QStringList({"A.cms", "B.cms", "NO"}));
    DocumentoProfilo elenco;
    elenco.CaricaDati(FileElenco());
    EXPECT_EQ(VociCommesseAttive(elenco), QStringList({"A.cms", "B.cms", "NO"}));
    const auto& t = CommessaAttiva();
    EXPECT_EQ(t[0].NomeCommessaAttiva, "A.cms");
    EXPECT_EQ(t[0].FineCommessaAttiva, QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    EXPECT_EQ(t[1].NomeCommessaAttiva, "B.cms");
    EXPECT_EQ(t[1].FineModoCommessaAttiva, "0");
    // An empty "Fine commessa" is kept as the FineAssente marker, not as an invalid date.
    EXPECT_EQ(t[1].FineCommessaAttiva, CommessaAttivaDati::FineAssente());
    // Row 2 exists but its entry stays empty.
    EXPECT_TRUE(t[2].NomeCommessaAttiva.isEmpty());  // "NO" has no order file
    // The entry after the last row stays empty because loading stopped at the empty slot.
    EXPECT_TRUE(t[3].NomeCommessaAttiva.isEmpty());
}

// No list file is written, so loading must clear the stale row and the stale table entry left here
// by hand.
TEST_F(CommesseAttive, AMissingListFileGivesAnEmptyList) {
    commessa().lstActiveOrder.AddItem("vecchia");
    CommessaAttiva()[0].NomeCommessaAttiva = "vecchia";
    CaricaCommesseAttive();
    EXPECT_EQ(commessa().lstActiveOrder.ListCount(), 0);
    EXPECT_TRUE(CommessaAttiva()[0].NomeCommessaAttiva.isEmpty());
}

// A has mode 0 and no end, so closing it writes the step moment 09-03-26 07:05:30 in the clock
// form. B already holds an end in the box form, so its file bytes must not change. In both cases
// the slot turns into "No" and the row leaves the list box, but the current-order file name stays
// on A.cms.
TEST_F(CommesseAttive, ClosingByHandWritesTheMomentOnlyWhenNoEndIsSet) {
    ListaAttive({"A.cms", "B.cms"});
    Ordine("A.cms", "MFC=0\r\nFine commessa=\r\n");
    Ordine("B.cms", "MFC=2\r\nFine commessa=10/03/26 08.00.00\r\n");
    CaricaCommesseAttive();
    ChiudiCommessa("A.cms");
    EXPECT_EQ(LeggiOrdine("A.cms"), "[DATI PRINCIPALI]\r\nCommessa=A.cms\r\nMFC=0\r\nFine commessa=09-03-26 07:05:30\r\n");
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm1=B.cms\r\n");
    EXPECT_EQ(Righe(commessa().lstActiveOrder), QStringList({"B.cms"}));
    EXPECT_EQ(FileCommessaCorrente(), "A.cms");
    const QByteArray b = LeggiOrdine("B.cms");
    ChiudiCommessa("B.cms");
    EXPECT_EQ(LeggiOrdine("B.cms"), b);  // a planned end stays
    // A second close finds B's slot already "No" and leaves the list file as it was.
    ChiudiCommessa("B.cms");             // twice: harmless
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm1=No\r\n");
}

// These three names still load as rows. Closing them must create no file under Orders and must not
// touch fuori.cms, which "../fuori.cms" would reach from Orders. Each close only writes "No" into
// its slot.
TEST_F(CommesseAttive, ClosingAnOrderWithoutFileOrWithAnOutsideNameOnlyFreesItsSlot) {
    ListaAttive({"manca.cms", "../fuori.cms", "a\\b.cms"});
    cartella_.scrivi("fuori.cms", "[DATI PRINCIPALI]\r\n");
    CaricaCommesseAttive();
    EXPECT_EQ(Righe(commessa().lstActiveOrder), QStringList({"manca.cms", "../fuori.cms", "a\\b.cms"}));
    for (const char* n : {"manca.cms", "../fuori.cms", "a\\b.cms"}) ChiudiCommessa(n);
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Orders/manca.cms")));
    EXPECT_EQ(cartella_.leggi("fuori.cms"), "[DATI PRINCIPALI]\r\n");
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Orders/a")));
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm1=No\r\nComm2=No\r\n");
}

// The recorder's walk: which orders a recording step closes.
struct CasoScadenza {
    const char* nome;
    const char* chiavi;  // the order file's keys after "Commessa"; nullptr: no file
    // True when the step is expected to turn the single slot into "No".
    bool chiusa;
    friend std::ostream& operator<<(std::ostream& os, const CasoScadenza& c) { return os << c.nome; }
};
class Scadenze : public CommesseAttive, public ::testing::WithParamInterface<CasoScadenza> {};

// Each case holds one order in slot 0 and runs one recording step at adesso_. The whole result is
// read from the list file.
TEST_P(Scadenze, AStepClosesExactlyTheExpiredOrders) {
    const CasoScadenza& c = GetParam();
    const QString nome = QString(c.nome) + ".cms";
    ListaAttive({nome});
    if (c.chiavi) Ordine(nome, c.chiavi);
    CaricaCommesseAttive();
    ChiudiCommesseScadute(adesso_);
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=" + QByteArray(c.chiusa ? "No" : nome.toUtf8()) + "\r\n");
}
// The end must lie strictly before the step, so an end equal to adesso_ keeps the order. Modes 0
// and 1 never close. A missing, empty or non-numeric mode counts as automatic. An automatic order
// with no end, or with an end in neither form, closes. The year 46 reads as 2046, so it lies in
// the future. Without a file, the slot stays.
INSTANTIATE_TEST_SUITE_P(
    Ordini, Scadenze,
    ::testing::Values(CasoScadenza{"scaduta", "MFC=2\r\nFine commessa=09-03-26 07:05:29\r\n", true},
                      CasoScadenza{"adesso", "MFC=2\r\nFine commessa=09-03-26 07:05:30\r\n", false},
                      CasoScadenza{"futura", "MFC=2\r\nFine commessa=09/03/26 07.05.31\r\n", false},
                      CasoScadenza{"manuale", "MFC=0\r\nFine commessa=01-01-26 00:00:00\r\n", false},
                      CasoScadenza{"automatica", "MFC=1\r\nFine commessa=01-01-26 00:00:00\r\n", false},
                      CasoScadenza{"senza_modo", "Fine commessa=01-01-26 00:00:00\r\n", true},
                      CasoScadenza{"modo_vuoto", "MFC=\r\n", true},
                      CasoScadenza{"modo_non_numerico", "MFC=x\r\nFine commessa=09-03-26 09:00:00\r\n", false},
                      CasoScadenza{"modo_non_numerico_scaduto", "MFC=x\r\nFine commessa=08-03-26 09:00:00\r\n", true},
                      CasoScadenza{"modo_2_senza_fine", "MFC=2\r\n", true},
                      CasoScadenza{"fine_di_altra_forma", "MFC=2\r\nFine commessa=9/3/2026\r\n", true},
                      CasoScadenza{"anno_finestra", "MFC=2\r\nFine commessa=01-01-46 00:00:00\r\n", false},
                      CasoScadenza{"senza_file", nullptr, false}),
    NomiCasi());

// A and B expire at the same moment, yet each step closes only one of them, so B goes on the
// second step. C has mode 0 and stays.
TEST_F(CommesseAttive, TwoOrdersExpiringTogetherCloseOverTwoSteps) {
    ListaAttive({"A.cms", "B.cms", "C.cms"});
    Ordine("A.cms", "MFC=2\r\nFine commessa=09-03-26 07:00:00\r\n");
    Ordine("B.cms", "MFC=2\r\nFine commessa=09-03-26 07:00:00\r\n");
    Ordine("C.cms", "MFC=0\r\n");
    CaricaCommesseAttive();
    ChiudiCommesseScadute(adesso_);
    EXPECT_EQ(Righe(commessa().lstActiveOrder), QStringList({"B.cms", "C.cms"}));
    ChiudiCommesseScadute(adesso_);
    EXPECT_EQ(Righe(commessa().lstActiveOrder), QStringList({"C.cms"}));
}

// Registration: the slot an order takes.
struct CasoSlot {
    const char* nome;
    QStringList slot;
    // The order name to register.
    const char* ordine;
    // The outcome expected from both SlotRegistrazione and RegistraCommessaAttiva.
    EsitoRegistrazione esito;
    int posto;  // the slot written, -1 none
    friend std::ostream& operator<<(std::ostream& os, const CasoSlot& c) { return os << c.nome; }
};
class Registrazione : public CommesseAttive, public ::testing::WithParamInterface<CasoSlot> {};

// The slot is first chosen on the parsed list and then registered on disk, and both must agree.
// When no slot is taken, the list file must stay byte for byte as it was. Otherwise the chosen key
// must hold the order name.
TEST_P(Registrazione, TheFirstFreeSlotUnlessListedAnywhere) {
    const CasoSlot& c = GetParam();
    // An empty slot list writes no list file, which is the file_mancante case.
    if (!c.slot.isEmpty()) ListaAttive(c.slot);
    const QByteArray prima = FileElenco();
    DocumentoProfilo elenco;
    elenco.CaricaDati(prima);
    int posto = 99;
    EXPECT_EQ(SlotRegistrazione(elenco, c.ordine, posto), c.esito);
    EXPECT_EQ(posto, c.posto);
    EXPECT_EQ(RegistraCommessaAttiva(c.ordine), c.esito);
    if (c.posto < 0) {
        EXPECT_EQ(FileElenco(), prima);
        return;
    }
    EXPECT_EQ(LeggiChiaveFile("COMMESSE ATTIVE", ChiaveSlotCommessa(c.posto), "", cartella_.percorso("ElencoCommesse.lst")),
              c.ordine);
}

// Builds n distinct occupied slots, X0.cms to X(n-1).cms.
QStringList Pieni(int n) {
    QStringList s;
    for (int i = 0; i < n; ++i) s << "X" + QString::number(i) + ".cms";
    return s;
}
// A free slot is "No" in any letter case and with spaces, and the first one is reused before the
// list grows. A name already listed anywhere, even after a free slot or padded with spaces, is not
// written again. Letter case counts in names. With 50 slots full, slot 50 is used, and with 51
// full there is none.
INSTANTIATE_TEST_SUITE_P(
    Slot, Registrazione,
    ::testing::Values(CasoSlot{"file_mancante", {}, "C.cms", EsitoRegistrazione::Registrata, 0},
                      CasoSlot{"no_riusato", {"A.cms", "No", "B.cms"}, "C.cms", EsitoRegistrazione::Registrata, 1},
                      CasoSlot{"NO_a_mano", {"A.cms", " nO "}, "C.cms", EsitoRegistrazione::Registrata, 1},
                      CasoSlot{"gia_dopo_un_libero", {"A.cms", "No", "B.cms"}, "B.cms", EsitoRegistrazione::GiaElencata, -1},
                      CasoSlot{"gia_con_spazi", {" B.cms "}, "B.cms", EsitoRegistrazione::GiaElencata, -1},
                      CasoSlot{"maiuscole_contano", {"b.cms"}, "B.cms", EsitoRegistrazione::Registrata, 1},
                      CasoSlot{"tutti_pieni", Pieni(51), "C.cms", EsitoRegistrazione::NessunPosto, -1},
                      CasoSlot{"ultimo_libero", Pieni(50), "C.cms", EsitoRegistrazione::Registrata, 50}),
    NomiCasi());

}  // namespace

}  // namespace
}  // namespace commesse_attive_test
