// Removal of a stored program on the simulated programmer: the frames, the
// pause before each count read after a deletion, and every way it fails.
#include "banco_ricette.h"
#include "comune/nomi_casi.h"
#include "recipes/cancellazione_ricetta.h"
#include "settings/strumenti.h"

namespace cancellazione_ricetta_test {
namespace {
namespace {

// Program 5 reads back a count of three segments and program 9 a count of 60, so program 9 goes
// past the limit of 50 that the FirstCountBeyond50 case expects.
class Cancellazione : public BancoRicette {
protected:
    void SetUp() override {
        AvviaRicette("programmi=5:3,9:60", "h 1 700 0\nh 1 701 0\n");
    }
    // One deletion cycle of segment s: remote check, segment, command, count.
    static std::vector<std::string> Ciclo(int s) {
        // Register 700 takes the segment number, 701 takes the value 3 as the delete command, and
        // 601 is then read back for the count of segments left.
        return {LeggiRemoto(), Frame(1, 6, 700, s), Frame(1, 6, 701, 3), Frame(1, 3, 601, 1)};
    }
};

TEST_F(Cancellazione, ThreeSegmentsGoLastFirstWithAPauseBeforeEachCount) {
    dialoghi->risposte = {"Si"};
    EXPECT_TRUE(CancellaRicettaImpianto(1, 5));
    // Expected order: check the remote coil, switch to remote, select program 5 through 600 and
    // read its count, delete segments 3, 2 and 1 in that order, then check again and release to
    // local.
    std::vector<std::string> attese = {LeggiRemoto(), Remoto(), Frame(1, 6, 600, 5), Frame(1, 3, 601, 1)};
    for (int s : {3, 2, 1})
        for (const std::string& r : Ciclo(s)) attese.push_back(r);
    attese.push_back(LeggiRemoto());
    attese.push_back(Locale());
    const std::vector<long> pause = Pause();
    const std::vector<std::string> traffico = Traffico();
    EXPECT_EQ(traffico, attese);
    // Pause returns one silence per request since the reset, so index i of both vectors refers to
    // the same frame.
    ASSERT_EQ(pause.size(), traffico.size());
    for (size_t i = 0; i < traffico.size(); ++i)
        if (i > 0 && traffico[i - 1] == Frame(1, 6, 701, 3)) { EXPECT_GE(pause[i], 100000) << i; }
    EXPECT_EQ(Testi(), (QStringList{StringaCon(1810, "5"), Stringa(1811)}));
    EXPECT_EQ(dialoghi->mostrati[0].stile, Msg::SiNo | Msg::Domanda);
    EXPECT_EQ(Ultimo().stile, Msg::Informazione);
    EXPECT_EQ(Ultimo().titolo, FrmProgrammer().Caption());
}

// Answering No still returns true but sends nothing. A program that reads back no segments (7
// here) is reported with 1808 after the unit is released.
TEST_F(Cancellazione, NoSendsNothingAndAMissingProgramIsReported) {
    dialoghi->risposte = {"No"};
    EXPECT_TRUE(CancellaRicettaImpianto(1, 5));
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(Testi(), QStringList{StringaCon(1810, "5")});

    // The first run's boxes are cleared so that Ultimo() sees only the second run.
    dialoghi->mostrati.clear();
    dialoghi->risposte = {"Si"};
    EXPECT_TRUE(CancellaRicettaImpianto(1, 7));
    EXPECT_EQ(Traffico(), (std::vector<std::string>{LeggiRemoto(), Remoto(), Frame(1, 6, 600, 7), Frame(1, 3, 601, 1),
                                                    LeggiRemoto(), Locale()}));
    EXPECT_EQ(Ultimo().testo, StringaCon(1808, "7"));
    EXPECT_EQ(Ultimo().stile, Msg::Critico);
}

// Each failure ends in 1812 with the unit released; the deletions made stay made.
struct CasoGuasto {
    // Also the name of the generated test, through NomiCasi and operator<<.
    const char* nome;
    int programma;
    std::vector<std::string> comandi;
    int cancellazioni;  // 701 commands sent
    bool silenzio = false;  // a request goes unanswered: waited out once
    friend std::ostream& operator<<(std::ostream& os, const CasoGuasto& c) { return os << c.nome; }
};

class GuastiCancellazione : public Cancellazione, public ::testing::WithParamInterface<CasoGuasto> {};

// Each case injects its fault into the simulated plant first, then the deletion must return false,
// report 1812, and leave coil 0 of unit 1 at 0.
TEST_P(GuastiCancellazione, EndIn1812AndRelease) {
    for (const std::string& c : GetParam().comandi) Comando(c);
    // An unanswered request would otherwise be retried at the normal timeout, so a silent case
    // waits once for ATTESA_UNITA_MUTA_MS only.
    if (GetParam().silenzio) {
        ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        ImpostaTentativi(1);
    }
    dialoghi->risposte = {"Si"};
    EXPECT_FALSE(CancellaRicettaImpianto(1, GetParam().programma));
    const std::vector<std::string> t = Traffico();
    // This counts the deletions already made before the fault. They are not undone, so
    // CountNegative keeps 2 and CountStuck keeps 1.
    EXPECT_EQ(std::count(t.begin(), t.end(), Frame(1, 6, 701, 3)), GetParam().cancellazioni);
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(t.back() == LeggiRemoto() || t.back() == Locale()) << t.back();  // the release
    EXPECT_EQ(Leggi("c", 1, 0), "0");
    EXPECT_EQ(Ultimo().testo, Stringa(1812));
    EXPECT_EQ(Ultimo().stile, Msg::Critico);
}

INSTANTIATE_TEST_SUITE_P(
    Cancellazione, GuastiCancellazione,
    ::testing::Values(
        CasoGuasto{"RemoteRefused", 5, {"guasto 1 silenzio fc=5"}, 0, true},
        CasoGuasto{"SelectionEchoedWrong", 5, {"guasto 1 eco reg=600"}, 0},
        CasoGuasto{"FirstCountBeyond50", 9, {}, 0},
        CasoGuasto{"CountStuck", 5, {"guasto 1 finto reg=701"}, 1},
        CasoGuasto{"CountNegative", 5, {"guasto 1 trama fc=3 reg=601 da=3 hex=010302FFFF"}, 2},
        CasoGuasto{"CommandEchoedWrong", 5, {"guasto 1 eco reg=701"}, 1},
        CasoGuasto{"CountUnanswered", 5, {"guasto 1 silenzio fc=3 reg=601"}, 0, true}),
    NomiCasi([](const CasoGuasto& c) { return c.nome; }));

}  // namespace

}  // namespace
}  // namespace cancellazione_ricetta_test
