// The recipe diagrams of the progress view: a recipe file read into a plant
// frame and drawn (durations, total, scale, lines, names and notes, the
// editor's parameter boxes), the failures, and the search of the active
// program's recipe in the plant's folder.
#include <gtest/gtest.h>

#include <QLocale>

#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/durate_ricetta.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "cycle/progressivo.h"
#include "platform/dialoghi.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "run/misura_iniziale.h"
#include "views/form_progressivo.h"

namespace diagramma_progressivo_test {
namespace {
namespace {
// Each test gets scripted dialogs, a settings file giving programmer 1 a 0 to 1000 scale with one
// decimal and programmer 2 a 100 to 1200 scale, and a recipe folder for plant 1.
class Diagramma : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        // The raw pointer is taken before ownership moves to ImpostaDialoghi, so tests can still
        // read which dialogs were shown.
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        // ScaleDiagramma and the decimals test overwrite this file with their own sections, so
        // every expectation about scale or decimals depends on the file written last.
        cartella.scrivi("Supervisore.INI",
                        "[Programmatore 1]\r\nInitScale=0\r\nFullScale=1000\r\nDecimals=1\r\n"
                        "[Programmatore 2]\r\nInitScale=100\r\nFullScale=1200\r\n");
        QDir().mkpath(cartella.percorso("R1"));
        // Slot 1 holds plant 1's folder. The active-recipe search for frame 0 looks there, and
        // frame 1 uses slot 2.
        PercorsoRicette()[1] = "R1";
    }
    // A recipe file of plant 1 in its folder.
    QString Ricetta(const QString& nome, const QByteArray& testo) {
        // Writing a name that already exists replaces that file.
        // LetturaFallitaAvvisaUnaVoltaDallaPassata relies on this to change a recipe under the
        // same path.
        cartella.scrivi("R1/" + nome, testo);
        return cartella.percorso("R1/" + nome);
    }
    // Segment i (from 0) as (x1, y1, x2, y2).
    static std::vector<double> Linea(int k, int i) {
        // Frame k counts from 0, so k 0 is plant 1's diagram and k 1 is plant 2's.
        const ::Linea& l = formProgressivo().LineeDiagramma(k)(i);
        return {l.X1, l.Y1, l.X2, l.Y2};
    }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
};

// Segmenti=2 draws three segments. Type 1 reads 01:30 as 1.5 hours (5400 s) and type 2 reads 10:00
// as 600 s. Type 3 is a gradient: 1500 with one decimal is 150.0 an hour, and rising 300 from 500
// to 800 takes 7200 s. The total is 13200 s, shown as 03:40:00.
const QByteArray ESEMPIO =
    "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=4\r\nSegmenti=2\r\nNome=Tempra\r\nSP_Init_1=1\r\nSP_Init_2=20\r\n"
    "[Note]\r\n0_0=Prima riga\r\n0_1=seguito\r\n1_0=Seconda\r\n"
    "[Segmento 01]\r\nSP_Finale=500\r\nDurata=01:30\r\nTipo_Tempo=1\r\n"
    "[Segmento 02]\r\nSP_Finale=500\r\nDurata=10:00\r\nTipo_Tempo=2\r\n"
    "[Segmento 03]\r\nSP_Finale=800\r\nDurata=1500\r\nTipo_Tempo=3\r\n"
    "[Programmatore]\r\nParametro_01=7\r\nParametro_40=9\r\n[Strumento 8]\r\nParametro_10=3\r\n";

TEST_F(Diagramma, EsempioDisegnato) {
    FormProgressivo& f = formProgressivo();
    // Box 1 has no Parametro_02 in the file, so the text "vecchio" checks that boxes without a
    // value are emptied.
    pannelliRicetta().Txt_ValAltriP(1).setText("vecchio");
    // The plant is passed as " 1" with a leading space and still resolves to plant 1's frame.
    ASSERT_TRUE(CaricaRicettaProgressivo(" 1", Ricetta("a.prj", ESEMPIO)));
    EXPECT_EQ(f.Lab_Nome(0).Caption(), "Nome:");
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "Tempra");
    EXPECT_EQ(f.Lab_NotePrg(0).Caption(), "Prima riga\r\nseguito\r\nSeconda");
    EXPECT_EQ(f.Lab_Tempo(0).Caption(), "03:40:00");
    const DiagrammaProgressivo& d = diagrammaProgressivo();
    EXPECT_EQ(d.DecimaliDiagramma, 1);
    EXPECT_DOUBLE_EQ(d.DurataProgramma, 13200);
    // Only three segments exist, so the fourth slot stays 0.
    EXPECT_EQ(std::vector<double>(d.DurataSegmenti.begin(), d.DurataSegmenti.begin() + 4),
              (std::vector<double>{5400, 600, 7200, 0}));
    ASSERT_EQ(f.LinPrg1.Count(), 3);
    EXPECT_EQ(Linea(0, 0), (std::vector<double>{0, 20, 5400, 500}));
    EXPECT_EQ(Linea(0, 1), (std::vector<double>{5400, 500, 6000, 500}));
    EXPECT_EQ(Linea(0, 2), (std::vector<double>{6000, 500, 13200, 800}));
    const CasellaImmagine& p = f.Pic_Diagramma(0);
    // The horizontal scale spans the 13200 s total. The vertical scale runs from FullScale down by
    // its height, which puts 0 at the bottom.
    EXPECT_EQ((std::vector<double>{p.ScaleLeft, p.ScaleWidth, p.ScaleTop, p.ScaleHeight}),
              (std::vector<double>{0, 13200, 1000, -1000}));
    // A freshly drawn diagram starts its progress line at 0.
    EXPECT_DOUBLE_EQ(f.Lin_Prog(0).X1, 0);
    EXPECT_TRUE(f.Lab_Percent(0).Visible);
    EXPECT_EQ(f.Lst_Fine.Voci(), (std::vector<QString>{"500", "500", "800"}));
    EXPECT_EQ(f.Lst_Dura.Voci(), (std::vector<QString>{"01:30", "10:00", "1500"}));
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(0).Text(), "7");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(1).Text(), "");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(39).Text(), "9");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriS(8)(9).Text(), "3");
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
}

// A recipe open in the editor keeps its parameter boxes.
TEST_F(Diagramma, RicettaApertaNellEditorTieneIParametri) {
    // While the editor's program frame is enabled, loading a recipe must not overwrite the values
    // typed in its parameter boxes.
    FrmProgrammer().Frm_Programma.Enabled = true;
    pannelliRicetta().Txt_ValAltriP(0).setText("mio");
    ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("a.prj", ESEMPIO)));
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(0).Text(), "mio");
    EXPECT_EQ(formProgressivo().Lab_NomePrg(0).Caption(), "Tempra");
}

TEST_F(Diagramma, FileMancante) {
    FormProgressivo& f = formProgressivo();
    // With no file to read, the start value 35 becomes the single line's start point.
    ValoreMisuratoIniziale() = 35;
    // ScaleWidth is set to 777 beforehand to show that a missing file leaves the horizontal scale
    // untouched.
    f.Pic_Diagramma(0).ScaleWidth = 777;
    pannelliRicetta().Txt_ValAltriS(3)(2).setText("x");
    const QString file = cartella.percorso("R1/manca.prj");
    // A missing file is not a failure: the load returns true, no dialog appears, and the frame
    // shows the file's name under "File:".
    ASSERT_TRUE(CaricaRicettaProgressivo("1", file));
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(f.Lab_Nome(0).Caption(), "File:");
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "manca.prj");
    EXPECT_EQ(f.Lab_NotePrg(0).Caption(), "");
    EXPECT_EQ(f.Lst_TipoT.Voci(), std::vector<QString>{"0"});
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriS(3)(2).Text(), "");
    EXPECT_EQ(f.Lab_Tempo(0).Caption(), "00:00:00");
    EXPECT_EQ(Linea(0, 0), (std::vector<double>{0, 35, 0, 0}));
    EXPECT_DOUBLE_EQ(f.Pic_Diagramma(0).ScaleWidth, 777);
}

// Each case gives the text after [Programma] and the expected line count, total time and notes for
// plant 2's frame.
struct CasoRicetta {
    std::string nome;
    QByteArray testo;           // after [Programma]
    int linee;                  // lines of plant 2's array
    QString tempo;              // Lab_Tempo(1)
    QString note;
};
std::ostream& operator<<(std::ostream& os, const CasoRicetta& c) { return os << c.nome; }

class CasiRicetta : public Diagramma, public ::testing::WithParamInterface<CasoRicetta> {};

TEST_P(CasiRicetta, LettaEDisegnata) {
    const CasoRicetta& c = GetParam();
    QByteArray testo = "[Programma]\r\n" + c.testo;
    // All 52 segments of one second each are always written. The drawn count therefore comes from
    // Segmenti: Segmenti plus one, at most 50.
    for (int i = 1; i <= 52; ++i)
        testo += "[Segmento " + QByteArray::number(i).rightJustified(2, '0') + "]\r\nDurata=00:01\r\nTipo_Tempo=2\r\n";
    ASSERT_TRUE(CaricaRicettaProgressivo("2", Ricetta("c.prj", testo)));
    EXPECT_EQ(formProgressivo().LinPrg2.Count(), c.linee);
    EXPECT_EQ(formProgressivo().Lab_Tempo(1).Caption(), c.tempo);
    EXPECT_EQ(formProgressivo().Lab_NotePrg(1).Caption(), c.note);
}

// The "negativo" case draws one line but counts no time. The empty note keeps its line break. Note
// 1_1 without 1_0 is not joined to the notes.
INSTANTIATE_TEST_SUITE_P(
    Diagramma, CasiRicetta,
    ::testing::Values(CasoRicetta{"un segmento", "Segmenti=0\r\n", 1, "00:00:01", ""},
                      CasoRicetta{"cinquanta", "Segmenti=49\r\n", 50, "00:00:50", ""},
                      CasoRicetta{"oltre cinquanta", "Segmenti=60\r\n", 50, "00:00:50", ""},
                      CasoRicetta{"negativo", "Segmenti=-3\r\n", 1, "00:00:00", ""},
                      CasoRicetta{"riga vuota nelle note", "[Note]\r\n0_0=\r\n", 1, "00:00:01", "\r\n"},
                      CasoRicetta{"nota con parti", "[Note]\r\n0_0=a\r\n0_1=b\r\n0_2=c\r\n1_1=x\r\n", 1, "00:00:01",
                                  "a\r\nb\r\nc"}),
    NomiCasi());

// The total shown, negative ones too, from recipe files read by the frame.
TEST_F(Diagramma, TheTotalShowsTheHoursRoundedDown) {
    for (const TotaleRicetta& t : TOTALI_RICETTA) {
        // Each case rewrites t.prj and loads it again, so no duration carries over from the case
        // before.
        SCOPED_TRACE(t.segmenti);
        ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("t.prj", SegmentiTotale(t))));
        EXPECT_DOUBLE_EQ(diagrammaProgressivo().DurataProgramma, t.secondi);
        EXPECT_EQ(formProgressivo().Lab_Tempo(0).Caption(), QString(t.testo));
    }
}

// Each case gives a [Programmatore 3] section and the expected ScaleTop and ScaleHeight of frame
// 2.
struct CasoScala {
    std::string nome;
    QByteArray sezione;
    double top, altezza;
};
std::ostream& operator<<(std::ostream& os, const CasoScala& c) { return os << c.nome; }

class ScaleDiagramma : public Diagramma, public ::testing::WithParamInterface<CasoScala> {};

TEST_P(ScaleDiagramma, ScalaVerticale) {
    const CasoScala& c = GetParam();
    // The settings file is replaced by a file holding only programmer 3's section.
    cartella.scrivi("Supervisore.INI", "[Programmatore 3]\r\n" + c.sezione);
    DisegnaDiagramma(3, 0, 0);
    EXPECT_DOUBLE_EQ(formProgressivo().Pic_Diagramma(2).ScaleTop, c.top);
    EXPECT_DOUBLE_EQ(formProgressivo().Pic_Diagramma(2).ScaleHeight, c.altezza);
}

// From these cases, ScaleTop is FullScale and ScaleHeight is -(FullScale + InitScale). When the
// two values are equal, FullScale is raised by one, so 50 and 50 give 51 and -101. Missing values
// and values that are not numbers act as 0 and 0. A comma is read as the decimal mark.
INSTANTIATE_TEST_SUITE_P(Diagramma, ScaleDiagramma,
                         ::testing::Values(CasoScala{"mancanti", "", 1, -1},
                                           CasoScala{"uguali", "InitScale=50\r\nFullScale=50\r\n", 51, -101},
                                           CasoScala{"inizio 100", "InitScale=100\r\nFullScale=1200\r\n", 1200, -1300},
                                           CasoScala{"incrociate", "InitScale=900\r\nFullScale=100\r\n", 100, -1000},
                                           CasoScala{"virgola", "InitScale=0\r\nFullScale=12,5\r\n", 12.5, -12.5},
                                           CasoScala{"non numeri", "InitScale=a\r\nFullScale=b\r\n", 1, -1}),
                         NomiCasi());

TEST_F(Diagramma, DecimaliFuoriCampoONonNumeri) {
    const struct {
        QByteArray valore;
        int decimali;
    } casi[] = {{"2", 2}, {"5", 0}, {"-1", 0}, {"3", 3}, {"x", 3}, {"2,5", 2}, {"1.5", 2}};
    for (const auto& c : casi) {
        cartella.scrivi("Supervisore.INI", "[Programmatore 1]\r\nDecimals=" + c.valore + "\r\n");
        DisegnaDiagramma(1, -1, 0);
        EXPECT_EQ(diagrammaProgressivo().DecimaliDiagramma, c.decimali) << c.valore.constData();
    }
}

// A recipe keeps its values on a station of either language: its set points
// written with a comma or a point give the same line ends and gradient
// durations on an Italian, an English and a C station.
struct CasoMarca {
    std::string nome;
    QLocale locale;
    char marca;  // the decimal mark the recipe file was written with
};
std::ostream& operator<<(std::ostream& os, const CasoMarca& c) { return os << c.nome; }

class MarcheDiagramma : public Diagramma, public ::testing::WithParamInterface<CasoMarca> {};

TEST_P(MarcheDiagramma, SetPointsWithEitherMarkKeepTheirDecimals) {
    const CasoMarca& c = GetParam();
    LocaleDelTest(c.locale);
    // Segment 1 rises 300, from 20.5 to 320.5, at 150.0 an hour, which takes 7200 s. Segment 2 is
    // type 1 at 01:00, which adds 3600 s to reach 10800.
    QByteArray testo =
        "[Programma]\r\nSegmenti=1\r\nSP_Init_1=1\r\nSP_Init_2=20,5\r\n"
        // 300 up at 150.0 an hour (one decimal): two hours.
        "[Segmento 01]\r\nSP_Finale=320,5\r\nDurata=1500\r\nTipo_Tempo=3\r\n"
        "[Segmento 02]\r\nSP_Finale=100,25\r\nDurata=01:00\r\nTipo_Tempo=1\r\n";
    // Commas in this text appear only inside numbers, so replacing every one changes only the
    // decimal marks.
    testo.replace(',', c.marca);
    ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("m.prj", testo)));
    EXPECT_EQ(Linea(0, 0), (std::vector<double>{0, 20.5, 7200, 320.5}));
    EXPECT_EQ(Linea(0, 1), (std::vector<double>{7200, 320.5, 10800, 100.25}));
    EXPECT_EQ(formProgressivo().Lab_Tempo(0).Caption(), "03:00:00");
}

INSTANTIATE_TEST_SUITE_P(
    Diagramma, MarcheDiagramma,
    ::testing::Values(CasoMarca{"italiano virgola", QLocale(QLocale::Italian, QLocale::Italy), ','},
                      CasoMarca{"italiano punto", QLocale(QLocale::Italian, QLocale::Italy), '.'},
                      CasoMarca{"inglese virgola", QLocale(QLocale::English, QLocale::UnitedStates), ','},
                      CasoMarca{"inglese punto", QLocale(QLocale::English, QLocale::UnitedStates), '.'},
                      CasoMarca{"C virgola", QLocale::c(), ','}),
    NomiCasi());

// A set point that is not a number as a whole counts with its leading number,
// as the recipe editor reads it: from 0 at 0.1 an hour, v lasts 10 v hours.
TEST_F(Diagramma, ASetPointCountsWithItsLeadingNumberAsInTheEditor) {
    const struct {
        const char* testo;
        double ore;
    } casi[] = {{"1,2,3", 12}, {"12,5-", 125}, {"&H10", 0}, {"350,5x", 3505}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const QByteArray testo = "[Programma]\r\nSegmenti=1\r\nSP_Init_1=1\r\nSP_Init_2=0\r\n"
                                 "[Segmento 01]\r\nSP_Finale=" + QByteArray(c.testo) +
                                 "\r\nDurata=1\r\nTipo_Tempo=3\r\n";  // 0.1 an hour, one decimal
        ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("v.prj", testo)));
        EXPECT_DOUBLE_EQ(diagrammaProgressivo().DurataSegmenti[0], c.ore * 3600);
    }
}

// A set point beyond single precision is one the conversion refuses: the ends
// it would give stay parked at -5000, as the editor's graph leaves them, and
// no end of the diagram is ever infinite.
TEST_F(Diagramma, ASetPointBeyondSinglePrecisionLeavesItsEndsParked) {
    // Three set points lie beyond single precision: 1e39, its negative, and 1 followed by 253
    // zeros.
    for (const QByteArray& grande : {QByteArray("1e39"), QByteArray("-1e39"), "1" + QByteArray(253, '0')}) {
        SCOPED_TRACE(grande.left(8).toStdString());
        const QByteArray testo = "[Programma]\r\nSegmenti=2\r\nSP_Init_1=1\r\nSP_Init_2=20\r\n"
                                 "[Segmento 01]\r\nSP_Finale=100\r\nDurata=01:00\r\nTipo_Tempo=1\r\n"
                                 "[Segmento 02]\r\nSP_Finale=" + grande + "\r\nDurata=01:00\r\nTipo_Tempo=1\r\n"
                                 "[Segmento 03]\r\nSP_Finale=200\r\nDurata=01:00\r\nTipo_Tempo=1\r\n";
        ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("g.prj", testo)));
        EXPECT_EQ(Linea(0, 0), (std::vector<double>{0, 20, 3600, 100}));
        // The refused value parks both the end of segment 2 and the start of segment 3 at -5000.
        // Segments 1 and 3 keep their own finite ends.
        EXPECT_EQ(Linea(0, 1), (std::vector<double>{3600, 100, 7200, -5000}));
        EXPECT_EQ(Linea(0, 2), (std::vector<double>{7200, -5000, 10800, 200}));
    }
}

// Plant 1 drawn, then plant 2: the record describes plant 2, each frame keeps its own durations.
TEST_F(Diagramma, OgniImpiantoTieneLeSueDurate) {
    ASSERT_TRUE(CaricaRicettaProgressivo("1", Ricetta("a.prj", ESEMPIO)));
    // Plant 2's only segment is 00:10 under type 2, which is 10 s.
    ASSERT_TRUE(CaricaRicettaProgressivo("2", Ricetta("b.prj", "[Programma]\r\n[Segmento 01]\r\nDurata=00:10\r\n"
                                                                   "Tipo_Tempo=2\r\n")));
    EXPECT_DOUBLE_EQ(diagrammaProgressivo().DurataSegmenti[0], 10);
    EXPECT_DOUBLE_EQ(formProgressivo().DurateDiagramma[0][0], 5400);
    EXPECT_DOUBLE_EQ(formProgressivo().DurateDiagramma[1][0], 10);
    // Moving plant 1's progress to 2700 s uses frame 0's stored durations, halfway through its
    // 5400 s first segment. It does not use the shared record, which now holds 10 s.
    MostraAvanzamento(0, 0, 2700);
    EXPECT_DOUBLE_EQ(formProgressivo().Lin_Prog(0).X1, 2700);
}

TEST_F(Diagramma, LetturaFallitaAvvisaUnaVoltaDallaPassata) {
    FormProgressivo& f = formProgressivo();
    FrmProgrammer().setCaption("Definizione Ricette");
    // Segmenti=40000 makes the load fail. Segmenti=-3 in CasiRicetta loads successfully.
    const QString file = Ricetta("g.prj", "[Programma]\r\nSegmenti=40000\r\nNome=Guasta\r\n");
    // The third argument true marks a call from the reading pass. Such a call warns about a given
    // failing file once until the file changes.
    EXPECT_FALSE(CaricaRicettaProgressivo("1", file, true));
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].titolo, "Definizione Ricette");
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Attenzione: Il file " + file + " non è stato caricato correttamente.");
    // Only the icon bits of the dialog style are compared.
    EXPECT_EQ(dialoghi->mostrati[0].stile & 0xF0, Msg::Esclamazione);
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "");
    EXPECT_EQ(f.LinPrg1.Count(), 1);
    // A failed load leaves one line parked at -5000 and an empty name.
    EXPECT_DOUBLE_EQ(f.LinPrg1(0).Y1, -5000);
    // Unchanged: the reading pass does not announce it again, an operator's reading does.
    EXPECT_FALSE(CaricaRicettaProgressivo("1", file, true));
    EXPECT_EQ(dialoghi->mostrati.size(), 1);
    // Without the reading-pass flag, the same unchanged failure shows the dialog again.
    EXPECT_FALSE(CaricaRicettaProgressivo("1", file));
    EXPECT_EQ(dialoghi->mostrati.size(), 2);
    // Changed: announced again.
    Ricetta("g.prj", "[Programma]\r\nSegmenti=-40000\r\n");
    EXPECT_FALSE(CaricaRicettaProgressivo("1", file, true));
    EXPECT_EQ(dialoghi->mostrati.size(), 3);
}

// The plant's folder, names sorted without regard to case; every match is
// read, the last one stays; other plants' and other programs' files are not.
TEST_F(Diagramma, RicettaAttivaDallaCartellaDellImpianto) {
    FormProgressivo& f = formProgressivo();
    // Active program 5 is matched by files whose [Programma] Numero is 4. d.prj has Numero 5 and
    // does not match.
    Ricetta("b.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=4\r\nNome=Seconda\r\n");
    Ricetta("A.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=4\r\nNome=Prima\r\n");
    Ricetta("c.prj", "[Impianto]\r\nNumero=2\r\n[Programma]\r\nNumero=4\r\nNome=Altro impianto\r\n");
    Ricetta("d.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=5\r\nNome=Altro programma\r\n");
    Ricetta("e.txt", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=4\r\nNome=Non ricetta\r\n");
    // A.prj sorts before b.prj regardless of case, and both match. The later one, b.prj, is read
    // last, so "Seconda" stays.
    CaricaRicettaAttiva(0, 5);
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "Seconda");
    EXPECT_EQ(f.Pic_Diagramma(0).Tag, "1");
    EXPECT_EQ(f.LabPrgAttivo(0).Caption(), "5");
    // Only .prj files are listed, including other plants' files. e.txt is left out.
    EXPECT_EQ(f.Lst_PrgEsistenti.Voci(), (std::vector<QString>{"A.prj", "b.prj", "c.prj", "d.prj"}));
    // No file of program 99999; a negative program touches nothing.
    CaricaRicettaAttiva(0, 99999);
    EXPECT_EQ(f.LabPrgAttivo(0).Caption(), "99999");
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "Seconda");
    // A negative program leaves even the number caption unchanged.
    CaricaRicettaAttiva(0, -1);
    EXPECT_EQ(f.LabPrgAttivo(0).Caption(), "99999");
}

TEST_F(Diagramma, CartellaMancanteMostraIlNumero) {
    // Frame 1 reads slot 2. A folder that does not exist gives an empty list and an empty Tag, but
    // the number is still shown.
    PercorsoRicette()[2] = "NonEsiste";
    CaricaRicettaAttiva(1, 3);
    EXPECT_EQ(formProgressivo().LabPrgAttivo(1).Caption(), "3");
    EXPECT_EQ(formProgressivo().Pic_Diagramma(1).Tag, "");
    EXPECT_TRUE(formProgressivo().Lst_PrgEsistenti.Voci().empty());
}

// An idle programmer's recipe asked again reads nothing new until a file,
// the start value or the plant's scale changes.
TEST_F(Diagramma, RiletturaSaltataSeNullaECambiato) {
    FormProgressivo& f = formProgressivo();
    Ricetta("a.prj", ESEMPIO);
    CaricaRicettaAttiva(0, 5);
    ASSERT_EQ(f.Lab_NomePrg(0).Caption(), "Tempra");
    // Changing the name shown makes the frame count as holding another drawing, so the next call
    // reads the recipe again.
    f.Lab_NomePrg(0).setCaption("segno");  // another drawing in the frame
    CaricaRicettaAttiva(0, 5);
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "Tempra");
    f.Lst_Fine.Clear();
    // With nothing changed since the last read, this call reads nothing, which leaves Lst_Fine
    // empty.
    CaricaRicettaAttiva(0, 5);
    EXPECT_TRUE(f.Lst_Fine.Voci().empty());  // skipped: nothing read
    // A new start value is enough to force a full read of the three segment ends.
    ValoreMisuratoIniziale() = 1;
    CaricaRicettaAttiva(0, 5);
    EXPECT_EQ(f.Lst_Fine.Voci().size(), 3u);
    f.Lst_Fine.Clear();
    // A new FullScale for plant 1 also forces a read, and the redraw picks up the new ScaleTop of
    // 2000.
    cartella.scrivi("Supervisore.INI", "[Programmatore 1]\r\nInitScale=0\r\nFullScale=2000\r\nDecimals=1\r\n");
    CaricaRicettaAttiva(0, 5);
    EXPECT_EQ(f.Lst_Fine.Voci().size(), 3u);
    EXPECT_DOUBLE_EQ(f.Pic_Diagramma(0).ScaleTop, 2000);
}
}  // namespace

}  // namespace
}  // namespace diagramma_progressivo_test
