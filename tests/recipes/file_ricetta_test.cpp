// Recipe files: the bytes the writer gives, reading files (hand-edited and
// damaged ones too) into the editor, saving again to the same bytes, saves
// that fail, the check before saving and the New, Open and Save commands.
#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"

namespace file_ricetta_test {
namespace {
namespace {

// Programmer 1 (plant 1): one output, events 1 break, 2 timer, 3 fixed, two
// recipe parameters. Programmer 2 (plant 2): no output. Programmer 6 (plant
// 4). Instrument 1 of plant 1, instrument 2 of plant 0, instrument 3 of plant 4.
const QByteArray IMPIANTO_FILE =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_2=SI\r\nIMPIANTO_4=SI\r\nNOME_IMPIANTO_1=Tempra\r\n"
    "PERCORSO_2=Ricette2\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Forno\r\nInitScale=0\r\nFullScale=1200\r\n"
    "MeasUnit=\xb0" "C\r\nOUT1_REG=5\r\nEVENT_01=1\r\nEVENT_02=2\r\nEVENT_03=5\r\nEVENT_10=1\r\n"
    "RICETTA=2\r\nRic_01=SP1:WRW,100,1\r\nRic_02=Rampa:WRW,101,0\r\n"
    "[Programmatore 2]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nInitScale=0\r\nFullScale=1000\r\nEVENT_01=1\r\n"
    "[Programmatore 6]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Pozzo\r\nFullScale=900\r\nOUT1_REG=3\r\n"
    "EVENT_01=1\r\nRICETTA=1\r\nRic_01=Soglia:WRW,200,0\r\n"
    "[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Zona A\r\nRICETTA=2\r\nRic_01=T1:WRW,10,0\r\n"
    "Ric_02=T2:WRW,11,0\r\n"
    "[Strumento 2]\r\nPRESENTE=SI\r\nIMPIANTO=0\r\nZONA=Lavatrice\r\nRICETTA=1\r\nRic_01=Acqua:WRW,10,0\r\n"
    "[Strumento 3]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Pozzo\r\nRICETTA=1\r\nRic_01=P:WRW,10,0\r\n";

// Each test starts from Italian texts, the C locale, scripted dialogs, user level 30, the INI
// above and freshly loaded editor and instrument parameters.
class FileRicette : public ::testing::Test {
protected:
    void SetUp() override {
        // The Italian language is needed because several expectations compare literal Italian
        // messages such as "La ricetta è stata caricata.".
        ImpostaLingua(Lingua::Italiano);
        QLocale::setDefault(QLocale::c());
        // The raw pointer is taken before ownership moves into ImpostaDialoghi, so the tests can
        // still script answers and read what was shown.
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        // Level 30 lets the New, Open and Save commands run; LowLevelRefusesAndKeepsTheRecipe
        // drops it to 10 to see them refused.
        LivelloUtente() = 30;
        // The INI is written before FrmProgrammer().Carica and CaricaParametriRicettaStrumenti, so
        // both read this plant configuration.
        cartella.scrivi("Supervisore.INI", IMPIANTO_FILE);
        // Ricette is the default recipe folder; Ricette2 matches PERCORSO_2 for plant 2.
        QDir().mkpath(cartella.percorso("Ricette"));
        QDir().mkpath(cartella.percorso("Ricette2"));
        FrmProgrammer().Carica();
        ASSERT_TRUE(CaricaParametriRicettaStrumenti());
    }
    // The rewrite fault is cleared after each test, so a fault set in FailedSaveKeepsTheOldFile
    // cannot reach later tests.
    void TearDown() override { ImpostaGuastoRiscrittura({}); }
    static frmProgrammer& ed() { return FrmProgrammer(); }
    static PannelliRicetta& pr() { return pannelliRicetta(); }
    // Besides queuing answers, the shown messages and file requests are cleared, so Testi() and
    // richiesteFile hold only what the next command produced.
    void Risposte(std::initializer_list<QString> r) {
        dialoghi->risposte = QStringList(r);
        dialoghi->mostrati.clear();
        dialoghi->richiesteFile.clear();
    }
    // Message texts in the order they were shown.
    QStringList Testi() const {
        QStringList t;
        for (const auto& m : dialoghi->mostrati) t << m.testo;
        return t;
    }
    // A recipe of plant 1 in the editor: three segments, events 1 and 2, the
    // final set point, two notes lines, parameters.
    void RicettaImpianto1() {
        Risposte({});
        MenuNuovaR_Click(1);
        frmProgrammer& f = ed();
        f.Txt_NomeProgramma.setText("Bonifica 42CrMo4");
        // Segment count index 2 means three segments, segments 1 to 3 of the three rows filled
        // below; the file stores it as "Segmenti=2".
        f.Cmb_NumeroPrg.setListIndex(4);
        f.Cmb_Spezzate.setListIndex(2);
        // Boxes 0 and 1 are events 1 and 2; timer row 1 is written as Timer_02_A and Timer_02_B.
        f.Chk_EnEV(0).setValue(1);
        f.Chk_EnEV(1).setValue(1);
        f.Txt_EvTimer1(1).setText("00:10");
        f.Txt_EvTimer2(1).setText("00:20");
        f.Cmb_Controllo.setListIndex(1);
        f.Lab_SetPointFinale.setCaption("20");
        f.Cmb_PID_Finale.setListIndex(2);
        f.Txt_NotePG.setText("Carico massimo 500 kg\r\nControllare la termocoppia 2");
        // "20,5" keeps its comma: the writer copies the text, giving "SP_Finale=20,5".
        const char* sp[] = {"850", "850", "20,5"};
        const char* durata[] = {"01:30", "02:00", "00:45"};
        for (int i = 0; i < 3; ++i) {
            f.txtSP(i).setText(sp[i]);
            f.txtTime(i).setText(durata[i]);
            f.txtPID(i).setText("1");
            f.txtTrkg(i).setText("0");
            // The middle segment is type 2, a dwell; the others are type 1. Every time type is 1,
            // hours:minutes.
            f.TipoSegmento[static_cast<size_t>(i)] = static_cast<int16_t>(i == 1 ? 2 : 1);
            f.TipoTempo[static_cast<size_t>(i)] = 1;
        }
        // Check1(0) is event 1 of segment 1, written as "Evento_01=1" under [Segmento 01].
        f.Check1(0).setValue(1);
        // Txt_ValAltriP feeds [Programmatore] Parametro_NN and Txt_ValAltriS1 feeds [Strumento 1],
        // as checked in WrittenFileFollowsTheLayout.
        pr().Txt_ValAltriP(0).setText("850,5");
        pr().Txt_ValAltriP(1).setText("30");
        pr().Txt_ValAltriS1(0).setText("12");
        pr().Txt_ValAltriS1(1).setText("13");
    }
    QString Percorso(const QString& nome) const { return cartella.percorso("Ricette/" + nome); }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
};

// Decoded as cp1252 and split on CR LF, so the final CR LF leaves one empty last element.
QStringList Righe(const QByteArray& b) { return DaCp1252(b).split("\r\n"); }

}  // namespace

// ---------------------------------------------------------------------------
// The writer's bytes

TEST_F(FileRicette, WrittenFileFollowsTheLayout) {
    RicettaImpianto1();
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    const QByteArray b = cartella.leggi("Ricette/a.prj");
    // No UTF-8 byte order mark is written.
    ASSERT_FALSE(b.startsWith("\xef\xbb\xbf"));
    ASSERT_TRUE(b.endsWith("Parametro_10=\r\n"));
    // Every LF is part of a CR LF; no bare LF appears.
    EXPECT_EQ(b.count('\n'), b.count("\r\n"));
    const QStringList r = Righe(b);
    // 1346 lines plus the empty element after the final CR LF.
    ASSERT_EQ(r.size(), 1346 + 1);  // every line ends in CR LF, the last too
    // Events 1 and 2 are ticked and give 1. Event 3 is configured as EVENT_03=5 and gives FIX.
    // Event 4 is not configured and gives N/A. Event 10 is configured but not ticked and gives 0.
    // SP_Init_2 stays empty.
    const QStringList inizio{"[Impianto]", "Numero=1", "", "[Programma]", "Nome=Bonifica 42CrMo4", "Numero=4",
                             "Segmenti=2", "Ripetizioni=0", "SP_Init_1=0", "SP_Init_2=", "Tempo_Rampa=0",
                             "Tempo_Stasi=0", "Evento_01=1", "Evento_02=1", "Evento_03=FIX", "Evento_04=N/A",
                             "Evento_10=0", "Evento_11=N/A"};
    EXPECT_EQ(r.mid(0, inizio.size()), inizio);
    EXPECT_EQ(r[25], "Evento_19=N/A");
    EXPECT_EQ(r[26], "");
    EXPECT_EQ(r[27], "Timer_01_A=");
    EXPECT_EQ(r[32], "Timer_02_A=00:10");
    EXPECT_EQ(r[33], "Timer_02_B=00:20");
    EXPECT_EQ(r[96], "Timer_19_E=");
    const QStringList fine{"", "[Fine Programma]", "Reset Eventi=0", "Tipo Controllo=1", "Uscita Regolante=",
                           "SetPoint Finale=20", "Gruppo PID Finale=2", "", "[Note]",
                           "0_0=Carico massimo 500 kg", "1_0=Controllare la termocoppia 2", "", "[Segmento 01]",
                           "SP_Finale=850", "Durata=01:30", "PID=1", "Tracking=0", "Tipo_Segmento=1",
                           "Tipo_Tempo=1", "Evento_01=1", "Evento_02=0"};
    EXPECT_EQ(r.mid(97, fine.size()), fine);
    // Each segment block is 22 lines, so segment n starts at 109+(n-1)*22: 153 for segment 3.
    EXPECT_EQ(r[109 + 2 * 22], "[Segmento 03]");
    EXPECT_EQ(r[109 + 2 * 22 + 1], "SP_Finale=20,5");
    const QStringList vuoto{"[Segmento 04]", "SP_Finale=", "Durata=", "PID=", "Tracking=", "Tipo_Segmento=",
                            "Tipo_Tempo=", "Evento_01="};
    // Segment 4 is beyond the three filled rows, so it is still written, with every value empty.
    EXPECT_EQ(r.mid(109 + 3 * 22, vuoto.size()), vuoto);
    // 109+50*22=1209: all 50 segment blocks are always written, before the 40 programmer
    // parameters.
    EXPECT_EQ(r[1209], "[Programmatore]");
    EXPECT_EQ(r[1210], "Parametro_01=850,5");
    EXPECT_EQ(r[1249], "Parametro_40=");
    EXPECT_EQ(r[1250], "");
    // Instrument blocks are 12 lines each (header, 10 parameters, blank line). Strumento 8
    // therefore starts at 1251+7*12=1335 and its Parametro_10 at 1345 is the last line.
    EXPECT_EQ(r[1251], "[Strumento 1]");
    EXPECT_EQ(r[1252], "Parametro_01=12");
    EXPECT_EQ(r[1262], "");
    EXPECT_EQ(r[1263], "[Strumento 2]");
    EXPECT_EQ(r[1335], "[Strumento 8]");
    EXPECT_EQ(r[1345], "Parametro_10=");
}

TEST_F(FileRicette, ValuesStayOnOneLineInTheCodePage) {
    RicettaImpianto1();
    // The name holds a CR LF, a degree sign, a euro sign and a CJK character.
    ed().Txt_NomeProgramma.setText("Tempra 850" + QString(QChar(0xb0)) + "C\r\nbis " + QChar(0x20ac) + " " + QChar(0x4e2d));
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    const QByteArray b = cartella.leggi("Ricette/a.prj");
    // CR and LF each become a blank, ° is 0xB0, € is 0x80 in cp1252, and the character cp1252
    // lacks becomes "?".
    EXPECT_TRUE(b.contains("\r\nNome=Tempra 850\xb0" "C  bis \x80 ?\r\n"));
}

// One notes case: the editor text and the exact [Note] lines expected, before the blank line that
// closes the section.
struct CasoNote {
    const char* nome;
    QString note;
    QStringList chiavi;  // "key=value" of [Note]
};
std::ostream& operator<<(std::ostream& o, const CasoNote& c) { return o << c.nome; }

// Combines the fixture's setup with a notes parameter.
class NoteRicetta : public FileRicette, public ::testing::WithParamInterface<CasoNote> {};

// Notes come back exactly as written; the bytes follow the pieces of 250.
TEST_P(NoteRicetta, NotesComeBackAsWritten) {
    RicettaImpianto1();
    ed().Txt_NotePG.setText(GetParam().note);
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    const QStringList r = Righe(cartella.leggi("Ricette/a.prj"));
    const qsizetype da = r.indexOf("[Note]") + 1;
    // Exactly the expected keys, then the empty line ending the section, so no extra keys slip in.
    EXPECT_EQ(r.mid(da, GetParam().chiavi.size() + 1), GetParam().chiavi + QStringList{""});
    Risposte({"Ok"});
    // A new recipe clears the editor first, so the compared notes can only come from the file.
    MenuNuovaR_Click(1);
    Risposte({"Ok"});
    ASSERT_TRUE(CaricaFileRicetta("1", Percorso("a.prj")));
    EXPECT_EQ(ed().Txt_NotePG.Text(), GetParam().note);
}

// A 600-character line splits into pieces of 250, 250 and 100, keys 1_0, 1_1 and 1_2.
const QString L600 = QString(250, 'a') + QString(250, 'b') + QString(100, 'c');
// Cases: a trailing line break gives an empty row "1_0=". 251 characters give a second piece
// "0_1=x". A value in quotes gains one more pair. A piece that starts or ends with a blank is
// written in quotes, so a read keeps the blank.
INSTANTIATE_TEST_SUITE_P(
    FileRicette, NoteRicetta,
    ::testing::Values(CasoNote{"Empty", "", {"0_0="}}, CasoNote{"TwoLines", "A\r\nB", {"0_0=A", "1_0=B"}},
                      CasoNote{"EndsWithABreak", "A\r\n", {"0_0=A", "1_0="}},
                      CasoNote{"Line250", QString(250, 'x'), {"0_0=" + QString(250, 'x')}},
                      CasoNote{"Line251", QString(251, 'x'), {"0_0=" + QString(250, 'x'), "0_1=x"}},
                      CasoNote{"Line600", "z\r\n" + L600,
                               {"0_0=z", "1_0=" + QString(250, 'a'), "1_1=" + QString(250, 'b'),
                                "1_2=" + QString(100, 'c')}},
                      CasoNote{"MarkerText", "{[(#@#)]}\r\nB", {"0_0={[(#@#)]}", "1_0=B"}},
                      CasoNote{"QuotedLine", "\"x\"\r\n'y'", {"0_0=\"\"x\"\"", "1_0=\"'y'\""}},
                      CasoNote{"BlankAtAPieceBoundary", QString(249, 'a') + "  b",
                               {"0_0=\"" + QString(249, 'a') + " \"", "0_1=\" b\""}}),
    NomiCasi());

// ---------------------------------------------------------------------------
// Reading into the editor

// The worked example as a person might have edited it: keys in other case,
// blanks round "=", quotes, LF-only lines, sections in another order.
const QByteArray ESEMPIO =
    "[impianto]\nnumero = 1\n[PROGRAMMA]\nNome=\"Bonifica 42CrMo4\"\nNUMERO=4\nSegmenti= 2 \nRipetizioni=101\n"
    "SP_Init_1=1\nSP_Init_2=35\nTempo_Rampa=2\nTempo_Stasi=1\nEvento_01=1\nEvento_02=1\nEvento_03=0\n"
    "Evento_10=N/A\nTimer_02_A=00:10\nTimer_02_B=00:20\n"
    "[Fine Programma]\nReset Eventi=1\nTipo Controllo=1\nUscita Regolante=55\nSetPoint Finale=20\n"
    "Gruppo PID Finale=3\n"
    "[Note]\n0_0=Carico \xb0" "C\n0_1=massimo\n1_0=riga due\n3_0=persa\n"
    "[Segmento 01]\nSP_Finale=850\nDurata=01:30\nPID=1\nTipo_Segmento=1\nTipo_Tempo=3\nEvento_01=1\n"
    "[Segmento 02]\nSP_Finale=850\nDurata=02:00\nTipo_Segmento=2\nTipo_Tempo=1\n"
    "[Segmento 04]\nSP_Finale=999\n"
    "[Programmatore]\nParametro_01=850,5\nParametro_02=" + QByteArray(300, 'p') + "\n"
    "[Strumento 1]\nParametro_02=13";

// Reads the hand-edited example and checks each editor field, the defaults and the limits it
// applies.
TEST_F(FileRicette, HandEditedFileFillsTheEditor) {
    cartella.scrivi("Ricette/es.prj", ESEMPIO);
    // Snapshot used at the end to show that loading leaves the file bytes untouched.
    const QByteArray prima = cartella.leggi("Ricette/es.prj");
    Risposte({"Ok"});
    MenuNuovaR_Click(1);
    Risposte({"Ok"});
    ASSERT_TRUE(CaricaFileRicetta("1", Percorso("es.prj")));
    // Only the loaded message is shown: the file is plant 1's, so no plant question comes up.
    EXPECT_EQ(Testi(), QStringList{"La ricetta è stata caricata."});
    frmProgrammer& f = ed();
    EXPECT_FALSE(f.CaricamentoEditor);
    EXPECT_FALSE(f.CaricamentoRicetta);
    EXPECT_EQ(f.Txt_NomeProgramma.Text(), "Bonifica 42CrMo4");
    EXPECT_EQ(f.Cmb_NumeroPrg.ListIndex(), 4);
    EXPECT_EQ(f.Cmb_Spezzate.ListIndex(), 2);
    // Ripetizioni=101 is accepted; 102 is refused as damaged in DannoRicetta.
    EXPECT_EQ(f.Cmb_Ripetizioni.ListIndex(), 101);
    EXPECT_EQ(f.Opt_SPInit(1).Value(), 1);
    EXPECT_EQ(f.Lab_SP_Ini.Caption(), "35");
    EXPECT_TRUE(f.Lab_SP_Ini.Enabled);
    EXPECT_EQ(f.Opt_TipoRampa(2).Value(), 1);
    EXPECT_EQ(f.Opt_TipoStasi(1).Value(), 1);
    EXPECT_EQ(f.Chk_EnEV(0).Value(), 1);
    EXPECT_EQ(f.Chk_EnEV(1).Value(), 1);
    // The file says Evento_03=0, but event 3 is configured as fixed, so the box stays ticked.
    EXPECT_EQ(f.Chk_EnEV(2).Value(), 1) << "a fixed event keeps its ticked, disabled box";
    EXPECT_FALSE(f.Chk_EnEV(2).Enabled);
    EXPECT_EQ(f.Chk_EnEV(4).Value(), 0);
    EXPECT_EQ(f.Txt_EvTimer1(1).Text(), "00:10");
    EXPECT_TRUE(f.Txt_EvTimer1(1).Enabled);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), 1);
    EXPECT_TRUE(f.Cmb_ResetEventi.Enabled);
    EXPECT_EQ(f.Cmb_Controllo.ListIndex(), 1);
    EXPECT_EQ(f.Lab_SetPointFinale.Caption(), "20");
    EXPECT_TRUE(f.Cmd_SetPointFinale.Enabled);
    // "Set Point" empties the control output, whatever the file holds.
    EXPECT_EQ(f.Lab_UscitaRegolante.Caption(), "55");
    EXPECT_EQ(f.Cmb_PID_Finale.ListIndex(), 3);
    // Pieces 0_0 and 0_1 join with no separator, so "Carico °C" and "massimo" give "Carico
    // °Cmassimo". Byte 0xB0 reads as ° through cp1252, and 3_0 is dropped because row 2 is
    // missing.
    EXPECT_EQ(f.Txt_NotePG.Text(), "Carico " + QString(QChar(0xb0)) + "Cmassimo\r\nriga due");
    EXPECT_EQ(f.txtSP(0).Text(), "850");
    EXPECT_EQ(f.txtTrkg(0).Text(), "0") << "a missing key takes its default";
    // Tipo_Tempo 3 is the gradient kind and type 1 the hh:mm kind, the same codes DurataSegmento
    // uses.
    EXPECT_EQ(f.TipoTempo[0], 3);
    EXPECT_EQ(f.txtTime(0).ToolTipText, "Gradiente in digit/h");
    EXPECT_EQ(f.txtSP(1).ToolTipText, "Segmento tipo stasi");
    EXPECT_EQ(f.txtTime(1).ToolTipText, "Tempo in hh:mm");
    EXPECT_EQ(f.Check1(0).Value(), 1);
    // Segmenti=2 loads three segments, so segment 3 takes defaults while [Segmento 04], with SP
    // 999, is ignored.
    EXPECT_EQ(f.txtSP(2).Text(), "0") << "segment 3 from defaults";
    EXPECT_EQ(f.txtSP(3).Text(), "") << "segments beyond the count are not read";
    EXPECT_EQ(pr().Txt_ValAltriP(0).Text(), "850,5");
    // The 300-character parameter is cut to 254 characters.
    EXPECT_EQ(pr().Txt_ValAltriP(1).Text(), QString(254, 'p'));
    EXPECT_EQ(pr().Txt_ValAltriS1(1).Text(), "13");
    EXPECT_EQ(cartella.leggi("Ricette/es.prj"), prima) << "a reading never writes the file";
}

// Loading plant 1's file into plant 0: "Si" accepts the other-plant question 1916. Only the name,
// the notes and plant 0's instrument (Strumento 2, shown in S2) are taken.
TEST_F(FileRicette, Plant0TakesOnlyNameNotesAndInstruments) {
    cartella.scrivi("Ricette/es.prj", ESEMPIO + "\n[Strumento 2]\nParametro_01=7\n");
    Risposte({"Ok"});
    MenuNuovaR_Click(0);
    Risposte({"Si", "Ok"});
    // Expected answers: "Si" to the plant question, then "Ok".
    ASSERT_TRUE(CaricaFileRicetta("0", Percorso("es.prj")));
    EXPECT_EQ(Testi().first(), Stringa(1916));
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "Bonifica 42CrMo4");
    EXPECT_EQ(ed().Cmb_NumeroPrg.ListIndex(), 0);
    EXPECT_EQ(ed().txtSP(0).Text(), "");
    EXPECT_EQ(pr().Txt_ValAltriP(0).Text(), "");
    EXPECT_EQ(pr().Txt_ValAltriS2(0).Text(), "7");
}

// A name that a read gave in quotes (`Nome=""x""` read as `"x"`) is saved so
// that it reads back with them.
TEST_F(FileRicette, QuotedNameComesBackQuoted) {
    QByteArray b = ESEMPIO;
    // `Nome=""x""` is read as `"x"`.
    b.replace("Nome=\"Bonifica 42CrMo4\"", "Nome=\"\"x\"\"");
    cartella.scrivi("Ricette/es.prj", b);
    MenuNuovaR_Click(1);
    Risposte({"Ok"});
    ASSERT_TRUE(CaricaFileRicetta("1", Percorso("es.prj")));
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "\"x\"");
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    // On save the name gains one more pair of quotes, so reading again gives `"x"` back.
    EXPECT_TRUE(cartella.leggi("Ricette/a.prj").contains("\r\nNome=\"\"x\"\"\r\n"));
    MenuNuovaR_Click(1);
    Risposte({"Ok"});
    ASSERT_TRUE(CaricaFileRicetta("1", Percorso("a.prj")));
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "\"x\"");
}

TEST_F(FileRicette, AnotherPlantsFileAsksFirst) {
    cartella.scrivi("Ricette/es.prj", ESEMPIO);
    MenuNuovaR_Click(1);
    // Declining the plant question ends the load with false, shows only that question and leaves
    // both loading flags cleared.
    Risposte({"No"});
    EXPECT_FALSE(CaricaFileRicetta("2", Percorso("es.prj")));
    EXPECT_EQ(Testi(), QStringList{Stringa(1916)});
    EXPECT_FALSE(ed().CaricamentoEditor);
    EXPECT_FALSE(ed().CaricamentoRicetta);
}

// A damage case: bytes of ESEMPIO to find and what to replace them with.
struct CasoDanno {
    const char* nome;
    QByteArray cerca, sostituisci;
};
std::ostream& operator<<(std::ostream& o, const CasoDanno& c) { return o << c.nome; }

class DannoRicetta : public FileRicette, public ::testing::WithParamInterface<CasoDanno> {};

// A damaged file: message 1918 with the full path, false, and the Open
// command leaves the editor reset.
TEST_P(DannoRicetta, DamagedFileIsRefused) {
    QByteArray b = ESEMPIO;
    b.replace(GetParam().cerca, GetParam().sostituisci);
    cartella.scrivi("Ricette/es.prj", b);
    // The first answer is the path the Open dialog returns, the second closes message 1918.
    Risposte({Percorso("es.prj"), "Ok"});
    MenuApri_Click(1);
    EXPECT_EQ(Testi().last(), StringaCon(1918, Percorso("es.prj")));
    // After the refusal the program frame is disabled and the name emptied: the editor is reset.
    EXPECT_FALSE(ed().Frm_Programma.Enabled);
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "");
    EXPECT_EQ(cartella.leggi("Ricette/es.prj"), b);
}

// Each value falls outside what the reader accepts: control type 3, ramp option 5, 50 segments,
// 102 repetitions, event value 2, binary bytes, PID group 6. Numbers beyond an int are clamped, so
// they land outside the range too.
INSTANTIATE_TEST_SUITE_P(
    FileRicette, DannoRicetta,
    ::testing::Values(CasoDanno{"ControlType3", "Tipo Controllo=1", "Tipo Controllo=3"},
                      CasoDanno{"RampOption5", "Tempo_Rampa=2", "Tempo_Rampa=5"},
                      CasoDanno{"Segments50", "Segmenti= 2 ", "Segmenti=50"},
                      CasoDanno{"Repetitions102", "Ripetizioni=101", "Ripetizioni=102"},
                      CasoDanno{"SegmentsBeyondAnInt", "Segmenti= 2 ", "Segmenti=5.5e119"},
                      CasoDanno{"RampOptionBeyondAnInt", "Tempo_Rampa=2", "Tempo_Rampa=-" + QByteArray(40, '9')},
                      CasoDanno{"EventValue2", "Evento_02=1", "Evento_02=2"},
                      CasoDanno{"BinaryEventValue", "Evento_01=1", QByteArray("Evento_01=\x01\xff", 12)},
                      CasoDanno{"FinalPid6", "Gruppo PID Finale=3", "Gruppo PID Finale=6"}),
    NomiCasi());

// A position or code beyond an int reads as the nearest int, so that it stays
// out of every range a reader checks (it never wraps into one).
TEST(PosizioneRicetta, BeyondAnIntGivesTheNearestInt) {
    // " 2 " gives 2, "2.5" gives 2, "-3.5" gives -4 and non-numeric text gives 0. Overflowing
    // values clamp to INT_MAX or INT_MIN.
    const std::pair<const char*, int> casi[] = {
        {" 2 ", 2}, {"2.5", 2}, {"-3.5", -4}, {"abc", 0},
        {"5.5e119", std::numeric_limits<int>::max()}, {"4294967298", std::numeric_limits<int>::max()},
        {"-1e300", std::numeric_limits<int>::min()}, {"1e10", std::numeric_limits<int>::max()},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(PosizioneRicetta(testo), atteso) << testo;
}

// A value is written so that a read gives it back trimmed, a line break as
// a blank, and its quotes kept: one in quotes once trimmed goes, trimmed, in
// one pair of quotes more; the others' bytes stay as they are.
struct ValoreScrittoRicetta {
    const char* nome;
    QString valore;
    QByteArray riga;  // the name's line as written
    QString letto;
    friend std::ostream& operator<<(std::ostream& os, const ValoreScrittoRicetta& v) { return os << v.nome; }
};
class ValoriRicetta : public ::testing::TestWithParam<ValoreScrittoRicetta> {};

TEST_P(ValoriRicetta, ReadBackTrimmedWithTheirQuotes) {
    const ValoreScrittoRicetta& c = GetParam();
    DatiRicetta r;
    r.nome = c.valore;
    // The same value goes into a timer, so the rule is checked for timers as well as the name.
    r.timer[1][2] = c.valore;
    // ComponiFileRicetta builds the file bytes in memory, and ApriDati parses them without
    // touching disk.
    const QByteArray scritto = ComponiFileRicetta(r);
    EXPECT_TRUE(scritto.contains("\r\nNome=" + c.riga + "\r\n")) << scritto.toStdString();
    FileRicetta f;
    ASSERT_TRUE(f.ApriDati(scritto));
    const DatiRicetta letto = f.TuttaLaRicetta();
    EXPECT_EQ(letto.nome, c.letto);
    EXPECT_EQ(letto.timer[1][2], c.letto);
    // Read once, a value is written to the same bytes from then on.
    EXPECT_EQ(ComponiFileRicetta(letto), scritto);
}

// " 'x' " trims to "'x'", which is in quotes, so it is written as "\"'x'\"" and read back as 'x'
// in quotes. A lone "'" is not a value in quotes, so its bytes stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Valori, ValoriRicetta,
    ::testing::Values(ValoreScrittoRicetta{"Plain", "a b", "a b", "a b"},
                      ValoreScrittoRicetta{"Quoted", "\"x\"", "\"\"x\"\"", "\"x\""},
                      ValoreScrittoRicetta{"QuotedInBlanks", " 'x' ", "\"'x'\"", "'x'"},
                      ValoreScrittoRicetta{"QuotedAfterTab", "\t\"a\" ", "\"\"a\"\"", "\"a\""},
                      ValoreScrittoRicetta{"QuotesAfterCr", "\r'''", "\"'''\"", "'''"},
                      ValoreScrittoRicetta{"LoneQuote", "'", "'", "'"}),
    [](const ::testing::TestParamInfo<ValoreScrittoRicetta>& i) { return std::string(i.param.nome); });

// Three unreadable cases: a missing file, a folder named like a recipe and a file one byte over
// DIMENSIONE_MASSIMA_RICETTA.
TEST_F(FileRicette, UnreadableFilesAskNoPlantQuestion) {
    QDir().mkpath(cartella.percorso("Ricette/cartella.prj"));
    cartella.scrivi("Ricette/grande.prj", QByteArray(DIMENSIONE_MASSIMA_RICETTA + 1, ' '));
    for (const QString nome : {"manca.prj", "cartella.prj", "grande.prj"}) {
        Risposte({"Ok"});
        EXPECT_FALSE(CaricaFileRicetta("1", Percorso(nome))) << nome.toStdString();
        // Only message 1918 with the path: no plant question is asked before the file is read.
        EXPECT_EQ(Testi(), QStringList{StringaCon(1918, Percorso(nome))}) << nome.toStdString();
    }
}

// A file's bytes held in memory read as the file: the same recipe; more
// bytes than a recipe file holds are refused.
TEST_F(FileRicette, BytesInMemoryReadAsTheFile) {
    RicettaImpianto1();
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    const QByteArray b = cartella.leggi("Ricette/a.prj");
    FileRicetta daFile, inMemoria;
    ASSERT_TRUE(daFile.Apri(Percorso("a.prj")));
    ASSERT_TRUE(inMemoria.ApriDati(b));
    // Reading from disk and reading the same bytes from memory give equal recipes.
    EXPECT_TRUE(inMemoria.TuttaLaRicetta() == daFile.TuttaLaRicetta());
    EXPECT_EQ(ComponiFileRicetta(inMemoria.TuttaLaRicetta()), b);
    EXPECT_FALSE(inMemoria.ApriDati(QByteArray(DIMENSIONE_MASSIMA_RICETTA + 1, ' ')));
}

TEST_F(FileRicette, CutOffFileLoadsWhatItHolds) {
    RicettaImpianto1();
    ASSERT_TRUE(SalvaFileRicetta("1", Percorso("a.prj")));
    const QByteArray b = cartella.leggi("Ricette/a.prj");
    // The file is cut 20 bytes after the "[Segmento 02]" header (header, CR LF and part of a key),
    // so segment 2 and everything after it are lost.
    cartella.scrivi("Ricette/a.prj", b.left(b.indexOf("[Segmento 02]") + 20));
    MenuNuovaR_Click(1);
    Risposte({"Ok"});
    // A cut file still loads: keys that are present fill the editor, and missing ones take
    // defaults.
    ASSERT_TRUE(CaricaFileRicetta("1", Percorso("a.prj")));
    EXPECT_EQ(ed().txtSP(0).Text(), "850");
    // Segment 2's duration falls back to "0", and the programmer parameters stay empty.
    EXPECT_EQ(ed().txtTime(1).Text(), "0");
    EXPECT_EQ(pr().Txt_ValAltriP(0).Text(), "");
}

// ---------------------------------------------------------------------------
// Saved, opened and saved again: the same bytes and the same editor

TEST_F(FileRicette, EveryPlantsFileOpensAndSavesToTheSameBytes) {
    // Plants 0 to 4 each get their own recipe. Plant 3 is not enabled in the INI and plant 2 saves
    // in Ricette2, through PERCORSO_2.
    for (int impianto = 0; impianto <= 4; ++impianto) {
        SCOPED_TRACE(impianto);
        if (impianto == 1) {
            RicettaImpianto1();
        } else if (impianto == 4) {
            Risposte({"Ok"});
            MenuNuovaR_Click(4);
            // Plant 4 needs the programmer chosen: box 5 picks programmer 6, which the file
            // records as "Numero=6".
            ed().Opt_QualeProg(5).setValue(1);
            ed().Cmd_OK_Sel_Click();
            ed().Cmb_Spezzate.setListIndex(1);
            ed().Chk_EnEV(0).setValue(1);
            ed().Cmb_Controllo.setListIndex(0);
            ed().Lab_UscitaRegolante.setCaption("40");
            for (int i = 0; i < 2; ++i) {
                ed().txtSP(i).setText("700");
                ed().txtTime(i).setText("00:30");
                ed().txtPID(i).setText("2");
                ed().txtTrkg(i).setText("1");
                ed().Check1(i).setValue(1);
            }
            pr().Txt_ValAltriP(0).setText("5");
            pr().Txt_ValAltriS3(0).setText("9");
        } else {
            Risposte({"Ok"});
            MenuNuovaR_Click(impianto);
            ed().Txt_NotePG.setText("n\r\n");
            if (impianto == 0) pr().Txt_ValAltriS2(0).setText("6");
            if (impianto >= 2) {
                if (impianto == 2) ed().Chk_EnEV(0).setValue(1);
                ed().txtSP(0).setText("100");
                ed().txtTime(0).setText("00:05");
                ed().txtTrkg(0).setText("0");
            }
        }
        ed().Txt_NomeProgramma.setText("R" + QString::number(impianto));
        const QString a =
            cartella.percorso(impianto == 2 ? "Ricette2/R2.prj" : "Ricette/R" + QString::number(impianto) + ".prj");
        Risposte({a, "Ok"});
        MenuSalva_Click(impianto);
        ASSERT_TRUE(QFile::exists(a)) << Testi().join("|").toStdString();
        const QByteArray scritto = cartella.leggi(QDir(cartella.percorso()).relativeFilePath(a));
        // The editor state is captured before opening, so it can be compared with the state after
        // opening.
        const QByteArray stato = ComponiFileRicetta(RicettaDaEditor("x"));
        if (impianto == 4) { EXPECT_TRUE(scritto.startsWith("[Impianto]\r\nNumero=6\r\n")); }

        if (impianto == 4) {
            Risposte({});
            MenuApri_Click(4);
            // The path is answered without ".prj"; the dialog adds it.
            Risposte({Percorso("R4"), "Ok"});  // the dialog adds ".prj"
            ed().Opt_QualeProg(5).setValue(1);
            ed().Cmd_OK_Sel_Click();
        } else {
            Risposte({a, "Ok"});
            MenuApri_Click(impianto);
        }
        EXPECT_EQ(Testi().last(), "La ricetta è stata caricata.");
        EXPECT_EQ(ComponiFileRicetta(RicettaDaEditor("x")), stato);
        EXPECT_EQ(ed().SSTab1.Tag, QString::number(impianto));
        // The file is deleted and saved again from the opened recipe, which must give the first
        // bytes exactly.
        ASSERT_TRUE(QFile::remove(a));
        Risposte({a, "Ok"});
        MenuSalva_Click(impianto);
        EXPECT_EQ(cartella.leggi(QDir(cartella.percorso()).relativeFilePath(a)), scritto);
    }
}

// ---------------------------------------------------------------------------
// Saves that fail

TEST_F(FileRicette, FailedSaveKeepsTheOldFile) {
    RicettaImpianto1();
    cartella.scrivi("Ricette/a.prj", "vecchia\r\n");
    // "scritto" and "rinomina" make the rewrite fail at that stage. Each failure shows message
    // 1920 and keeps the old bytes, and no hidden or temporary file is left in the folder.
    for (const QString fase : {"scritto", "rinomina"}) {
        ImpostaGuastoRiscrittura([fase](const QString& f) { return f == fase; });
        Risposte({});
        EXPECT_FALSE(SalvaFileRicetta("1", Percorso("a.prj")));
        EXPECT_EQ(Testi(), QStringList{StringaCon(1920, Percorso("a.prj"))});
        EXPECT_EQ(cartella.leggi("Ricette/a.prj"), "vecchia\r\n");
        EXPECT_EQ(QDir(cartella.percorso("Ricette")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.prj"});
    }
    ImpostaGuastoRiscrittura({});
    // A read-only target also fails and keeps its content.
    QFile::setPermissions(Percorso("a.prj"), QFile::ReadOwner);
    Risposte({});
    EXPECT_FALSE(SalvaFileRicetta("1", Percorso("a.prj")));
    EXPECT_EQ(cartella.leggi("Ricette/a.prj"), "vecchia\r\n");
    Risposte({});
    // A missing folder is not created: the save fails with 1920.
    EXPECT_FALSE(SalvaFileRicetta("1", cartella.percorso("manca/a.prj")));
    EXPECT_EQ(Testi(), QStringList{StringaCon(1920, cartella.percorso("manca/a.prj"))});
    EXPECT_FALSE(QDir(cartella.percorso("manca")).exists());
}

// ---------------------------------------------------------------------------
// The check before saving

TEST_F(FileRicette, CheckAsksInItsOrder) {
    // Four gaps: an event timer, segment 3's time, segment 2's set point and programmer parameter
    // 2.
    RicettaImpianto1();
    ed().Txt_EvTimer1(1).setText("");
    ed().txtTime(2).setText("");
    ed().txtSP(1).setText("");
    pr().Txt_ValAltriP(1).setText("");
    // Each check ends with question 1850; "Si" continues to the next one. The final question
    // 1856/1857 answered "No" makes ControllaRicetta false.
    Risposte({"Si", "Si", "Si", "No"});
    EXPECT_FALSE(ControllaRicetta(1));
    const QString c = "\r" + Stringa(1850);
    EXPECT_EQ(Testi(), (QStringList{Stringa(1849) + c, StringaCon(1853, "2") + c, Stringa(1854) + c,
                                    Stringa(1856) + "\r" + Stringa(1857)}));
    // "No" to the first check skips the rest; the final "Si" then returns true.
    Risposte({"No", "Si"});
    EXPECT_TRUE(ControllaRicetta(1));
    EXPECT_EQ(Testi().size(), 2) << "No ends the checks, the final question stays";
}

TEST_F(FileRicette, CheckNamesTheInstrumentOfThePlant) {
    RicettaImpianto1();
    Risposte({});
    // A complete recipe passes with no message.
    EXPECT_TRUE(ControllaRicetta(1));
    EXPECT_TRUE(Testi().isEmpty());
    pr().Txt_ValAltriS1(1).setText("");
    pr().Txt_ValAltriS2(0).setText("");  // plant 0's instrument: not examined
    // The instrument gap shows 1855 with the frame caption and takes a single "Ok" rather than a
    // continue question.
    Risposte({"Ok", "Si"});
    EXPECT_TRUE(ControllaRicetta(1));
    EXPECT_EQ(Testi(), (QStringList{StringaCon(1855, "1", ed().Frm_AltroStrumento(0).Caption), Stringa(1856) + "\r" + Stringa(1857)}));
}

// ---------------------------------------------------------------------------
// Commands and dialogs

TEST_F(FileRicette, DialogsAskForTheirFolderAndName) {
    RicettaImpianto1();
    ed().Txt_NomeProgramma.setText("Bonifica 1/2");
    Risposte({""});
    // Save uses the open recipe's plant, so the requested 3 is ignored.
    MenuSalva_Click(3);  // acts on the open recipe's plant, 1
    ASSERT_EQ(dialoghi->richiesteFile.size(), 1);
    const RichiestaFile& s = dialoghi->richiesteFile[0];
    EXPECT_TRUE(s.salva);
    EXPECT_TRUE(s.chiediSovrascrittura);
    EXPECT_EQ(s.titolo, "Salva ricetta con nome");
    EXPECT_EQ(s.estensionePredefinita, "prj");
    // The slash is removed from the proposed file name: "Bonifica 1/2" becomes "Bonifica 12".
    EXPECT_EQ(s.fileProposto, "Bonifica 12");
    // The filter is NUL-separated and ends with a double NUL.
    EXPECT_EQ(s.filtro, QString("Ricette (*.prj)") + QChar(0) + "*.prj" + QChar(0) + QChar(0));
    EXPECT_EQ(QDir::cleanPath(s.cartellaIniziale), QDir::cleanPath(cartella.percorso("Ricette")));

    // With PERCORSO_2 emptied, plant 2's dialog starts in the default Ricette folder.
    ScriviIni("Impianti", "PERCORSO_2", "");
    Risposte({""});
    MenuApri_Click(2);
    ASSERT_EQ(dialoghi->richiesteFile.size(), 1);
    EXPECT_FALSE(dialoghi->richiesteFile[0].salva);
    EXPECT_TRUE(dialoghi->richiesteFile[0].nascondiSolaLettura);
    EXPECT_EQ(dialoghi->richiesteFile[0].titolo, "Apri ricetta");
    EXPECT_EQ(QDir::cleanPath(dialoghi->richiesteFile[0].cartellaIniziale), QDir::cleanPath(cartella.percorso("Ricette")));
    // An empty answer cancels the dialog, so the open recipe stays.
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "Bonifica 1/2") << "a cancelled dialog leaves the recipe";
}

TEST_F(FileRicette, LowLevelRefusesAndKeepsTheRecipe) {
    RicettaImpianto1();
    LivelloUtente() = 10;
    // At level 10 every command for plants 0, 2 and 4 shows only 1771 with the critical style,
    // even though dialog answers are queued.
    for (auto comando : {&MenuNuovaR_Click, &MenuApri_Click, &MenuSalva_Click}) {
        for (int impianto : {0, 2, 4}) {
            Risposte({"Ok", "x.prj"});
            comando(impianto);
            EXPECT_EQ(Testi(), QStringList{Stringa(1771)});
            EXPECT_EQ(dialoghi->mostrati[0].stile & 0xff, Msg::Critico);
        }
    }
    // The refused commands leave the recipe, the enabled frame and the hidden programmer selector
    // as they were.
    EXPECT_EQ(ed().Txt_NomeProgramma.Text(), "Bonifica 42CrMo4");
    EXPECT_TRUE(ed().Frm_Programma.Enabled);
    EXPECT_FALSE(ed().Frm_SelProg(0).Visible);
}

TEST_F(FileRicette, NewForPlant0ShowsOnlyItsTabs) {
    Risposte({});
    MenuNuovaR_Click(0);
    frmProgrammer& f = ed();
    EXPECT_EQ(f.SSTab1.Tag, "0");
    EXPECT_EQ(f.SSTab1.Tab, 0);
    EXPECT_TRUE(f.SSTab1.TabVisible(0));
    // For plant 0 only tabs 0 and 5 are visible.
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(f.SSTab1.TabVisible(s));
    EXPECT_TRUE(f.SSTab1.TabVisible(5));
    EXPECT_TRUE(f.Frm_Programma.Enabled);
    EXPECT_TRUE(f.Txt_NotePG.Enabled);
    EXPECT_FALSE(f.Cmb_Spezzate.Enabled);
    // Save for plant 0 with no recipe open writes the empty editor.
    PreparaEditorRicette();
    // "Ok" closes the empty-parameter message for instrument 2 and "Si" answers the final
    // question; then come the path and the closing "Ok".
    Risposte({"Ok", "Si", Percorso("vuota"), "Ok"});  // instrument 2's empty parameter
    MenuSalva_Click(0);
    EXPECT_TRUE(QFile::exists(Percorso("vuota.prj")));
    // Plants 1 to 4 save nothing without an open recipe.
    Risposte({Percorso("altra"), "Ok"});
    // For plant 1 without an open recipe nothing is shown and nothing is saved.
    MenuSalva_Click(1);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
}

}  // namespace
}  // namespace file_ricetta_test
