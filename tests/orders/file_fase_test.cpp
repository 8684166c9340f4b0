// The phase order files: the keys a start writes, in order; the counter
// through ends, forgotten ends and redone runs; the copies; deletion; the
// questions; names that make no plain file name.
#include <gtest/gtest.h>

#include "banco_commess2.h"
#include "comune/nomi_casi.h"
#include "platform/riscrittura.h"

namespace file_fase_test {
namespace {
namespace {

// Tests for the phase order files, written and changed by CreaFileFase, ChiudiFileFase,
// RiapriFileFase, CopiaFileFase and CancellaFileFase and read back through Fase, LeggiChiaveFile
// and ContatoreFase. SetUp sets the default client to "Rossi", selects entry 2 in the hardening
// plant selector and none in the tempering one, and calls Riquadri() once before any test step
// runs. Nuova builds the exact bytes a fresh start must write, so a test can compare whole files
// instead of single keys. Each test then drives the phase steps in order, advancing adesso_ to
// move the recorded times.
class FileFase : public BancoCommess2 {
protected:
    void SetUp() override {
        BancoCommess2::SetUp();
        ImpostazioniCommessa2().ClientePredefinito = "Rossi";
        c.Cmb_MacchinaB.setListIndex(2);
        c.Cmb_MacchinaR.setListIndex(-1);
        Riquadri();
    }
    // Lines end in CRLF. Commessa holds the file name, not the batch. The start is the fixture's
    // fixed time, the end is empty and the counter Rw0_0 is 0. Only the Tk-1 plant key varies,
    // e.g. Nuova("A_00_B.cms", "Pl2").
    QByteArray Nuova(const QByteArray& commessa, const QByteArray& impianto) const {
        return "[DATI PRINCIPALI]\r\nCommessa=" + commessa +
               "\r\nCliente=Rossi\r\nMIC=0\r\nInizio commessa=09-03-26 07:05:30\r\nMFC=0\r\nFine commessa=\r\n\r\n"
               "[NOTE]\r\nRw0_0=0\r\n\r\n[TRACCE]\r\nTk-1=" + impianto + "\r\n";
    }
};

TEST_F(FileFase, AStartWritesTheKeysInOrderWithThePlantOfItsSelector) {
    // The padded name " AB1234_07 " is trimmed, giving the file AB1234_07_B.cms. Its plant is Pl2
    // because SetUp selected entry 2.
    EXPECT_TRUE(CreaFileFase(FASE_BONIFICA, " AB1234_07 "));
    EXPECT_EQ(Fase("AB1234_07_B.cms"), Nuova("AB1234_07_B.cms", "Pl2"));
    EXPECT_EQ(FileCommessaCorrente(), "AB1234_07_B.cms");
    // No tempering plant selected: the entry of all tracks.
    EXPECT_TRUE(CreaFileFase(FASE_RINVENIMENTO, "AB1234_07"));
    EXPECT_EQ(Fase("AB1234_07_R.cms"), Nuova("AB1234_07_R.cms", "Pl0"));
    EXPECT_TRUE(Riquadri().isEmpty());
    // Phase 3 is neither hardening nor tempering: the call still returns true, but the folder
    // keeps only the two files written above.
    EXPECT_TRUE(CreaFileFase(3, "AB1234_07"));
    EXPECT_EQ(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).size(), 2);
}

// The plant a start records, with an empty slot after the plants in the
// list (the selectors stop before it): nothing chosen is "Pl0", never the
// empty slot.
struct CasoImpianto {
    int fase;
    // -1 means nothing is selected; 0 selects the all-tracks entry, which also records Pl0.
    int scelta;  // index in the phase's selector, -1 none
    const char* chiave;
};
std::ostream& operator<<(std::ostream& os, const CasoImpianto& c) {
    // Gives case names such as "bonifica_voce_2" or "rinvenimento_nessuno".
    return os << (c.fase == FASE_BONIFICA ? "bonifica_" : "rinvenimento_") << (c.scelta < 0 ? "nessuno" : "voce_")
              << (c.scelta < 0 ? "" : std::to_string(c.scelta));
}
class ImpiantoFase : public FileFase, public ::testing::WithParamInterface<CasoImpianto> {};

TEST_P(ImpiantoFase, IsTheSlotOfTheChosenPlantOrPl0) {
    const CasoImpianto& k = GetParam();
    // Pl3 has an empty name, so the selectors stop after three entries; the ASSERT below checks
    // that before any file is written.
    cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno 1\r\nPl2=Forno 2\r\nPl3=\r\n");
    CaricaComboImpianti();
    Elenco& selettore = k.fase == FASE_BONIFICA ? c.Cmb_MacchinaB : c.Cmb_MacchinaR;
    Elenco& altro = k.fase == FASE_BONIFICA ? c.Cmb_MacchinaR : c.Cmb_MacchinaB;
    ASSERT_EQ(selettore.ListCount(), 3);
    // The other phase's selector is set to a real plant, so a key taken from the wrong selector
    // would show up as Pl1.
    altro.setListIndex(1);
    selettore.setListIndex(k.scelta);
    EXPECT_TRUE(CreaFileFase(k.fase, "A_00"));
    EXPECT_EQ(LeggiChiaveFile("TRACCE", "Tk-1", "?", cartella_.percorso("Orders/" + NomeFileFase(k.fase, "A_00"))), k.chiave);
}

// For both phases, -1 and 0 give Pl0; 1 and 2 give the plant of the same number.
INSTANTIATE_TEST_SUITE_P(Selettori, ImpiantoFase,
                         ::testing::Values(CasoImpianto{FASE_BONIFICA, -1, "Pl0"}, CasoImpianto{FASE_BONIFICA, 0, "Pl0"},
                                           CasoImpianto{FASE_BONIFICA, 1, "Pl1"}, CasoImpianto{FASE_BONIFICA, 2, "Pl2"},
                                           CasoImpianto{FASE_RINVENIMENTO, -1, "Pl0"}, CasoImpianto{FASE_RINVENIMENTO, 0, "Pl0"},
                                           CasoImpianto{FASE_RINVENIMENTO, 1, "Pl1"}, CasoImpianto{FASE_RINVENIMENTO, 2, "Pl2"}),
                         NomiCasi());

TEST_F(FileFase, TwoPlantsOfTheSameNameRecordTheLowerNumber) {
    cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno\r\nPl2=Forno\r\n");
    c.Cmb_MacchinaB.Clear();
    for (const char* p : {"Tutto", "Forno", "Forno"}) c.Cmb_MacchinaB.AddItem(p);
    // Index 2 is the second "Forno", yet the file records Pl1, the first key whose name matches.
    c.Cmb_MacchinaB.setListIndex(2);
    EXPECT_TRUE(CreaFileFase(FASE_BONIFICA, "A_00"));
    EXPECT_TRUE(Fase("A_00_B.cms").endsWith("Tk-1=Pl1\r\n"));
}

TEST_F(FileFase, AnExistingFileIsReplacedOnlyAfterYes) {
    // The existing file already has an end stored and a counter of 3, so a replacement must show
    // in every key.
    ScriviFase("A_00_B.cms", "02-03-26 06:00:00", 3);
    const QByteArray vecchio = Fase("A_00_B.cms");
    dialoghi_->risposte = {"No", "Si"};
    // The first answer, "No", keeps the old bytes and returns false. The second, "Si", writes a
    // fresh file, so the same question appears twice.
    EXPECT_FALSE(CreaFileFase(FASE_BONIFICA, " A_00"));
    EXPECT_EQ(Fase("A_00_B.cms"), vecchio);
    EXPECT_TRUE(CreaFileFase(FASE_BONIFICA, " A_00"));
    EXPECT_EQ(Fase("A_00_B.cms"), Nuova("A_00_B.cms", "Pl2"));
    // The question names the batch untrimmed.
    EXPECT_EQ(Riquadri(), QStringList(2, "Attenzione: La commessa  A_00 è già stata aperta in passato. Procedere "
                                         "ugualmente sovrascrivendo i dati ?"));
}

TEST_F(FileFase, AFileThatCannotBeWrittenSaysSoAndTheBatchStays) {
    // The injected fault strikes only at the "rinomina" step. It is cleared again at once so the
    // checks below run without it.
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "rinomina"; });
    EXPECT_FALSE(CreaFileFase(FASE_BONIFICA, "A_00"));
    ImpostaGuastoRiscrittura({});
    EXPECT_FALSE(EsisteFase("A_00_B.cms"));
    EXPECT_EQ(Riquadri(), QStringList({"Attenzione: non è stato possibile salvare il file A_00_B.cms. Il file precedente "
                                       "è rimasto invariato."}));
}

// An end, a forgotten end or a redo whose rewrite fails: false, the phase
// file as it was, and box 2971 names it.
struct CasoRiscrittura {
    const char* nome;
    int fase;
    // A plain function pointer, so each case passes a capture-free lambda choosing the step: an
    // end, a forgotten end (0) or a redo (-1).
    bool (*passo)(int fase);
};
std::ostream& operator<<(std::ostream& os, const CasoRiscrittura& c) { return os << c.nome; }
class RiscritturaFase : public FileFase, public ::testing::WithParamInterface<CasoRiscrittura> {};

TEST_P(RiscritturaFase, ThatFailsLeavesTheFileAndSaysSo) {
    const CasoRiscrittura& k = GetParam();
    const QString nome = NomeFileFase(k.fase, "A_00");
    ScriviFase(nome, "", 1);
    const QByteArray prima = Fase(nome);
    BloccaRiscritturaFase(nome);
    // Moving the clock on means any rewrite that got through would change a time key, so the byte
    // comparison below would catch it.
    adesso_ = adesso_.addSecs(60);
    EXPECT_FALSE(k.passo(k.fase));
    EXPECT_EQ(Fase(nome), prima);
    EXPECT_EQ(Riquadri(), QStringList({"Attenzione: non è stato possibile salvare il file " + nome +
                                       ". Il file precedente è rimasto invariato."}));
}

INSTANTIATE_TEST_SUITE_P(
    Passi, RiscritturaFase,
    ::testing::Values(CasoRiscrittura{"chiudi_bonifica", FASE_BONIFICA, [](int f) { return ChiudiFileFase(f, "A_00"); }},
                      CasoRiscrittura{"chiudi_rinvenimento", FASE_RINVENIMENTO, [](int f) { return ChiudiFileFase(f, "A_00"); }},
                      CasoRiscrittura{"dimentica_bonifica", FASE_BONIFICA, [](int f) { return RiapriFileFase(f, "A_00", 0); }},
                      CasoRiscrittura{"dimentica_rinvenimento", FASE_RINVENIMENTO, [](int f) { return RiapriFileFase(f, "A_00", 0); }},
                      CasoRiscrittura{"ripeti_bonifica", FASE_BONIFICA, [](int f) { return RiapriFileFase(f, "A_00", -1); }},
                      CasoRiscrittura{"ripeti_rinvenimento", FASE_RINVENIMENTO, [](int f) { return RiapriFileFase(f, "A_00", -1); }}),
    NomiCasi());

TEST_F(FileFase, TheCounterThroughEndsForgottenEndsAndRedoneRuns) {
    ASSERT_TRUE(CreaFileFase(FASE_BONIFICA, "A_00"));
    const auto fine = [this] { return LeggiChiaveFile("DATI PRINCIPALI", "Fine commessa", "?", cartella_.percorso("Orders/A_00_B.cms")); };
    const auto inizio = [this] { return LeggiChiaveFile("DATI PRINCIPALI", "Inizio commessa", "?", cartella_.percorso("Orders/A_00_B.cms")); };
    // Trace: the start was written at 07:05:30; one hour later the end reads 08:05:30 and the
    // counter becomes 1.
    adesso_ = adesso_.addSecs(3600);
    EXPECT_TRUE(ChiudiFileFase(FASE_BONIFICA, "A_00"));
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 1);
    EXPECT_EQ(fine(), "09-03-26 08:05:30");
    // Forgetting the end (0) clears it and takes the counter from 1 back to 0.
    RiapriFileFase(FASE_BONIFICA, "A_00", 0);
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 0);
    EXPECT_EQ(fine(), "");
    RiapriFileFase(FASE_BONIFICA, "A_00", 0);  // not below 0
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 0);
    EXPECT_TRUE(ChiudiFileFase(FASE_BONIFICA, "A_00"));
    // The copy is numbered 1 and matches the closed file byte for byte.
    CopiaFileFase(FASE_BONIFICA, "A_00");
    const QByteArray copia = Fase("A_00_(1)_B.cms");
    EXPECT_EQ(copia, Fase("A_00_B.cms"));
    adesso_ = adesso_.addSecs(60);
    // A redo (-1) keeps the counter at 1, clears the end and writes the new start, 08:05:30 plus
    // 60 s = 08:06:30. The next end raises the counter to 2.
    RiapriFileFase(FASE_BONIFICA, "A_00", -1);
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 1);
    EXPECT_EQ(inizio(), "09-03-26 08:06:30");
    EXPECT_EQ(fine(), "");
    EXPECT_TRUE(ChiudiFileFase(FASE_BONIFICA, "A_00"));
    EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 2);
    // The next redo makes the copy numbered 2; an existing copy is replaced.
    cartella_.scrivi("Orders/A_00_(2)_B.cms", "vecchia");
    CopiaFileFase(FASE_BONIFICA, "A_00");
    EXPECT_EQ(Fase("A_00_(2)_B.cms"), Fase("A_00_B.cms"));
    // The earlier copy stays as it was: only the copy with the current number is written.
    EXPECT_EQ(Fase("A_00_(1)_B.cms"), copia);
    EXPECT_TRUE(Riquadri().isEmpty());
}

TEST_F(FileFase, AStoredEndIsReplacedOnlyAfterYes) {
    // The stored end is 02-03-26 06:00:00 and the counter is 1.
    ScriviFase("A_00_R.cms", "02-03-26 06:00:00", 1);
    dialoghi_->risposte = {"No", "Si"};
    // "No" still returns true but leaves the counter at 1. "Si" replaces the end and raises it to
    // 2. The question keeps the old date both times, and "\r" breaks its line.
    EXPECT_TRUE(ChiudiFileFase(FASE_RINVENIMENTO, "A_00"));
    EXPECT_EQ(ContatoreFase(FASE_RINVENIMENTO, "A_00"), 1);
    EXPECT_TRUE(ChiudiFileFase(FASE_RINVENIMENTO, "A_00"));
    EXPECT_EQ(ContatoreFase(FASE_RINVENIMENTO, "A_00"), 2);
    EXPECT_EQ(Riquadri(), QStringList(2, "Attenzione: La commessa A_00 risulta essere stata chiusa in data "
                                         "02-03-26 06:00:00.\rModificare la data di chiusura della commessa ?"));
}

TEST_F(FileFase, ACounterMissingOrNoNumberEndsAtOne) {
    // The counter key missing, or holding "abc", both read as 0, so one end makes 1.
    for (const QByteArray& note : {QByteArray(""), QByteArray("Rw0_0=abc\r\n")}) {
        cartella_.scrivi("Orders/A_00_B.cms", "[DATI PRINCIPALI]\r\nFine commessa=\r\n[NOTE]\r\n" + note);
        EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 0);
        EXPECT_TRUE(ChiudiFileFase(FASE_BONIFICA, "A_00"));
        EXPECT_EQ(ContatoreFase(FASE_BONIFICA, "A_00"), 1);
    }
}

TEST_F(FileFase, MissingFilesAndDeletion) {
    // Ending a missing file returns false and creates nothing. Its box names the batch with its
    // leading space.
    EXPECT_FALSE(ChiudiFileFase(FASE_BONIFICA, " A_00"));
    EXPECT_FALSE(EsisteFase("A_00_B.cms"));
    // Deleting a missing file fails with the deletion error box. The redo on a missing file
    // returns true, and neither it nor the copy writes a file or raises a box.
    EXPECT_FALSE(CancellaFileFase(FASE_BONIFICA, "A_00"));
    EXPECT_TRUE(RiapriFileFase(FASE_BONIFICA, "A_00", -1));
    CopiaFileFase(FASE_BONIFICA, "A_00");
    EXPECT_TRUE(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).isEmpty());
    ScriviFase("A_00_B.cms", "", 0);
    EXPECT_TRUE(CancellaFileFase(FASE_BONIFICA, "A_00"));
    EXPECT_FALSE(EsisteFase("A_00_B.cms"));
    EXPECT_EQ(Riquadri(), QStringList({"Attenzione: Manca il file relativo alla registrazione della commessa  A_00. I dati "
                                       "pertanto non saranno registrati.",
                                       "Errore occorso durante la eliminazione del file A_00_B.cms"}));
}

TEST_F(FileFase, ANameThatMakesNoPlainFileNameWritesNothing) {
    QDir().mkpath(cartella_.percorso("Orders/sub"));
    // A path into the parent folder, a subfolder, ".." and a wildcard: every step refuses each of
    // them.
    for (const char* lotto : {"../fuori_00", "sub/x_00", "..", "a*b_00"}) {
        EXPECT_FALSE(CreaFileFase(FASE_BONIFICA, lotto)) << lotto;
        EXPECT_FALSE(ChiudiFileFase(FASE_BONIFICA, lotto)) << lotto;
        RiapriFileFase(FASE_BONIFICA, lotto, -1);
        CopiaFileFase(FASE_BONIFICA, lotto);
        EXPECT_FALSE(CancellaFileFase(FASE_BONIFICA, lotto)) << lotto;
    }
    EXPECT_TRUE(QDir(cartella_.percorso("Orders/sub")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).isEmpty());
    // The "../fuori_00" name would resolve to this file in the folder above Orders.
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("fuori_00_B.cms")));
}

}  // namespace

}  // namespace
}  // namespace file_fase_test
