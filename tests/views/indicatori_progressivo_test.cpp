// The progress view's indicators: the state pictures by letter, the
// segment-type picture, the cursor on its segment with the percentage, and
// the emptied diagram.
#include <gtest/gtest.h>

#include <ostream>

#include "comune/nomi_casi.h"
#include "views/form_progressivo.h"
#include "views/indicatori_progressivo.h"

namespace indicatori_progressivo_test {
namespace {
namespace {
// The state pictures shown for plant k (0..2), by their titles ("hold" the grey HOLD).
std::string Stato(int k) {
    FormProgressivo& f = formProgressivo();
    std::string s;
    const std::pair<const char*, Immagine*> immagini[] = {
        {"RUN", &f.Img_Run(k)},   {"UNKN", &f.Img_Att(k)},  {"STOP", &f.Img_Stop(k)},
        {"CTRL", &f.Img_Ctrl(k)}, {"HOLD", &f.Img_Hold(k)}, {"hold", &f.Img_Hold_Off(k)}};
    // Titles are appended in the array's fixed order, separated by single spaces, so expectations
    // such as "RUN hold" compare exactly; with nothing visible the result is empty.
    for (const auto& [titolo, immagine] : immagini)
        if (immagine->Visible) s += s.empty() ? titolo : std::string(" ") + titolo;
    return s;
}

// One state shown on plant 2 (index 1): lettera and stato go to MostraStatoProgrammatore, immagini
// is the expected result of Stato.
struct CasoStato {
    std::string nome;
    QString lettera;
    int stato;
    std::string immagini;
    bool selezione;    // "Seleziona Programma" enabled
    bool trattini;     // the program label becomes "---"
};
// Printing only the name lets gtest failure messages identify the case.
std::ostream& operator<<(std::ostream& os, const CasoStato& c) { return os << c.nome; }

class StatiProgrammatore : public ::testing::TestWithParam<CasoStato> {};

TEST_P(StatiProgrammatore, ImmaginiSelezioneEProgramma) {
    const CasoStato& c = GetParam();
    FormProgressivo& f = formProgressivo();
    // The label starts at "12" so the test can tell whether the state replaced it with "---".
    f.LabPrgAttivo(1).setCaption("12");
    // Plant number 2 drives index 1 of every control array.
    MostraStatoProgrammatore(2, c.lettera, c.stato);
    EXPECT_EQ(Stato(1), c.immagini);
    EXPECT_EQ(f.Cmd_InviaProgramma(1).Enabled, c.selezione);
    EXPECT_EQ(f.LabPrgAttivo(1).Caption(), c.trattini ? "---" : "12");
    // The other plants are untouched; a negative plant number sets all three.
    EXPECT_EQ(Stato(0), "UNKN hold");
    MostraStatoProgrammatore(-1, c.lettera, c.stato);
    EXPECT_EQ(Stato(0), c.immagini);
    EXPECT_EQ(Stato(2), c.immagini);
}

// Only the first character counts, after trimming and regardless of case: " v " and "Vx" act as V.
// With V, stato 3 lights HOLD and stato 2 leaves it off; G, R and C show UNKN, STOP and UNKN with
// CTRL; any other or empty letter shows only the grey HOLD.
INSTANTIATE_TEST_SUITE_P(
    Indicatori, StatiProgrammatore,
    ::testing::Values(CasoStato{"in corso", "V", 2, "RUN hold", false, false},
                      CasoStato{"mantenimento", "V", 3, "RUN HOLD", false, false},
                      CasoStato{"minuscola con spazi", " v ", 3, "RUN HOLD", false, false},
                      CasoStato{"solo il primo carattere", "Vx", 2, "RUN hold", false, false},
                      CasoStato{"sconosciuto", "G", 3, "UNKN hold", true, true},
                      CasoStato{"modifica", "R", 0, "STOP hold", true, true},
                      CasoStato{"regolatore", "C", 0, "UNKN CTRL", false, true},
                      CasoStato{"altra lettera", "Z", 0, "hold", false, true},
                      CasoStato{"vuota", "", 0, "hold", false, true}),
    NomiCasi());

// A "0" in the fourth character of "Keys" keeps the button disabled whatever the state allows.
TEST(Indicatori, ChiaveSpentaTieneDisabilitataLaSelezione) {
    FormProgressivo& f = formProgressivo();
    // This flag stands for the disabled key, blocking the button even for G and R, whose cases
    // otherwise enable it.
    f.SelezioneDaChiavi = false;
    for (const char* l : {"G", "R", "V"}) {
        // Plant 1 corresponds to button index 0.
        MostraStatoProgrammatore(1, l, 1);
        EXPECT_FALSE(f.Cmd_InviaProgramma(0).Enabled) << l;
    }
}

// Types 0 to 3 show the picture of that index, any negative type shows picture 3, and any type
// above 3 shows none.
TEST(Indicatori, TipoDiSegmento) {
    const struct {
        int tipo;
        int mostrata;  // -1 none
    } casi[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 3}, {-99999, 3}, {4, -1}, {7, -1}, {99999, -1}};
    FormProgressivo& f = formProgressivo();
    for (const auto& c : casi) {
        MostraTipoSegmento(1, c.tipo);
        // Exactly one picture, or none, is visible for each type.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.ImgTipoSegmento(1)(i).Visible, i == c.mostrata) << c.tipo;
    }
    MostraTipoSegmento(0, 1);
    MostraTipoSegmento(9, 2);  // any other frame: all three
    // After the call with 9, all three plants show picture 2.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(f.ImgTipoSegmento(k)(2).Visible);
}

// segmento is the segment index, residuo the seconds left in it, x the expected cursor position in
// diagram units.
struct CasoCursore {
    std::string nome;
    int16_t segmento;
    int32_t residuo;
    double x;
    QString percento;  // empty: hidden
};
std::ostream& operator<<(std::ostream& os, const CasoCursore& c) { return os << c.nome; }

class CursoreProgresso : public ::testing::TestWithParam<CasoCursore> {
protected:
    // Plant 2's diagram: three segments of 600, 1200 and 600 seconds.
    void SetUp() override {
        FormProgressivo& f = formProgressivo();
        // With 2 as the last index, plant 2 gets three lines, indices 0 to 2.
        CreaLineeDiagramma(2, 2);
        const double durate[] = {600, 1200, 600};
        double x = 0;
        for (int i = 0; i < 3; ++i) {
            // Lines are laid end to end: 0 to 600, 600 to 1800, 1800 to 2400.
            f.LinPrg2(i).X1 = x;
            f.LinPrg2(i).X2 = x + durate[i];
            f.DurateDiagramma[1][static_cast<size_t>(i)] = durate[i];
            x += durate[i];
        }
        // The scale width equals the total duration, 2400, so a position divided by it gives the
        // fraction of the program done.
        f.Pic_Diagramma(1).ScaleWidth = 2400;
    }
};

TEST_P(CursoreProgresso, PosizioneEPercentuale) {
    const CasoCursore& c = GetParam();
    FormProgressivo& f = formProgressivo();
    MostraAvanzamento(1, c.segmento, c.residuo);
    // The cursor is vertical: both ends share the same x.
    EXPECT_DOUBLE_EQ(f.Lin_Prog(1).X1, c.x);
    EXPECT_DOUBLE_EQ(f.Lin_Prog(1).X2, c.x);
    EXPECT_EQ(f.Lab_Percent(1).Visible, !c.percento.isEmpty());
    if (!c.percento.isEmpty()) { EXPECT_EQ(f.Lab_Percent(1).Caption(), c.percento); }
}

// The cursor sits at the segment's end minus the residue: segment 1 ends at 1800, minus 300 gives
// 1500, 62.5%. A residue above the duration (5000, 99999) puts it at the segment's start, zero or
// negative at its end; 599/2400 rounds to 25,0%; a segment without a line or below -1 gives 0, and
// -1 parks the cursor at -100 with the percentage hidden.
INSTANTIATE_TEST_SUITE_P(Indicatori, CursoreProgresso,
                         ::testing::Values(CasoCursore{"a meta del secondo", 1, 300, 1500, "62,5%"},
                                           CasoCursore{"inizio del primo", 0, 600, 0, "0,0%"},
                                           CasoCursore{"residuo oltre la durata", 2, 5000, 1800, "75,0%"},
                                           CasoCursore{"residuo zero", 2, 0, 2400, "100,0%"},
                                           CasoCursore{"residuo negativo", 1, -5, 1800, "75,0%"},
                                           CasoCursore{"residuo non letto", 1, 99999, 600, "25,0%"},
                                           CasoCursore{"arrotondato", 0, 1, 599, "25,0%"},
                                           CasoCursore{"segmento senza linea", 3, 10, 0, "0,0%"},
                                           CasoCursore{"segmento negativo", -2, 10, 0, "0,0%"},
                                           CasoCursore{"parcheggiato", -1, 10, -100, ""}),
                         NomiCasi());

// Each plant's cursor measures with its own drawing's durations.
TEST(Indicatori, OgniImpiantoUsaLeSueDurate) {
    FormProgressivo& f = formProgressivo();
    for (int k = 0; k < 2; ++k) {
        // Plant k + 1 is created with a single line, which lands at diagram index k.
        CreaLineeDiagramma(k + 1, 0);
        const double d = k == 0 ? 100 : 1000;
        f.LineeDiagramma(k)(0).X1 = 0;
        f.LineeDiagramma(k)(0).X2 = d;
        f.DurateDiagramma[static_cast<size_t>(k)][0] = d;
        f.Pic_Diagramma(k).ScaleWidth = d;
    }
    // Same residue on both plants: 100 - 50 gives 50 and 1000 - 50 gives 950, showing each reads
    // its own durations.
    MostraAvanzamento(0, 0, 50);
    MostraAvanzamento(1, 0, 50);
    EXPECT_DOUBLE_EQ(f.Lin_Prog(0).X1, 50);
    EXPECT_DOUBLE_EQ(f.Lin_Prog(1).X1, 950);
}

TEST(Indicatori, PercentualeConScalaNulla) {
    // A zero scale width gives 0,0% rather than dividing by zero.
    EXPECT_EQ(TestoPercentuale(100, 0), "0,0%");
    EXPECT_EQ(TestoPercentuale(-100, 2400), "0,0%");
    // 899.04 / 2400 is 37.46%, rounded to one decimal with a comma: 37,5%.
    EXPECT_EQ(TestoPercentuale(899.04, 2400), "37,5%");
}

TEST(Indicatori, LineeCreateERimosse) {
    FormProgressivo& f = formProgressivo();
    f.LinPrg3(0).X1 = 10;
    f.LinPrg3(0).X2 = 20;
    f.Lin_Prog(2).X1 = 300;
    CreaLineeDiagramma(3, 4);
    ASSERT_EQ(f.LinPrg3.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(f.LinPrg3(i).Y1, -5000) << i;
        EXPECT_DOUBLE_EQ(f.LinPrg3(i).X2, 20) << i;
    }
    EXPECT_DOUBLE_EQ(f.Lin_Prog(2).X1, -100);
    // A last index of 0 or -1 leaves a single line.
    for (int ultimo : {0, -1}) {
        CreaLineeDiagramma(3, ultimo);
        EXPECT_EQ(f.LinPrg3.Count(), 1);
    }
    // Indices past the remaining line throw rather than returning a stale line.
    EXPECT_THROW(f.LinPrg3(1), std::out_of_range);
    EXPECT_EQ(f.LinPrg1.Count(), 1);  // the other plants keep theirs
}
}  // namespace

}  // namespace
}  // namespace indicatori_progressivo_test
