// The recipe editor's input boxes as the operator meets them: focus, typing
// and leaving in the timer grid, the segment grid and the parameter lists;
// and the plant-4 programmer choice with the commands it runs.
#include <QLocale>

#include <algorithm>

#include <gtest/gtest.h>

#include "comune/main_test.h"
#include "../bus/banco_bus.h"
#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "comune/richieste.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "bus/comunicazione.h"
#include "bus/programmatore.h"
#include "units/configurazione_programmatore.h"

namespace frm_programmer_ingresso_test {
namespace {
namespace {

// Programmer 1: scale 0..1200, one output, event 3 a timer; programmers 4 and
// 6 present on plant 4, 5 on plant 4 but absent.
const QByteArray IMPIANTO_INGRESSO =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_2=SI\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nInitScale=0\r\nFullScale=1200\r\nDecimals=0\r\n"
    "OUT1_REG=5\r\nEVENT_03=2\r\n"
    "[Programmatore 2]\r\nPRESENTE=SI\r\nIMPIANTO=2\r\nInitScale=-300\r\nFullScale=1000\r\nDecimals=1\r\n"
    "[Programmatore 4]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Forno 4\r\nInitScale=0\r\nFullScale=900\r\n"
    "[Programmatore 5]\r\nPRESENTE=NO\r\nIMPIANTO=4\r\n"
    "[Programmatore 6]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Forno 6\r\nInitScale=0\r\nFullScale=600\r\n";

class Ingresso : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaLingua(Lingua::Italiano);
        QLocale::setDefault(QLocale::c());
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", IMPIANTO_INGRESSO);
        FrmProgrammer().Carica();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    static frmProgrammer& ed() { return FrmProgrammer(); }
    static void Apri(int p) {
        ed().MenuImpianto_Click(p);
        ed().AbilitaEditor(true);
    }
    static void Digita(const QString& tasti) {
        for (QChar c : tasti) ed().Digita(c.unicode());
    }
    // Row k of the timer grid ticked, its columns holding the texts given.
    static void RigaTimer(int k, std::initializer_list<const char*> testi) {
        ed().Chk_EnEV(k).setValue(1);
        int n = 1;
        for (const char* t : testi) ed().Txt_EvTimer(n++)(k).setText(t);
    }
    static QStringList Riga(int k) {
        QStringList r;
        for (int n = 1; n <= 5; ++n) r << ed().Txt_EvTimer(n)(k).Text();
        return r;
    }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
};

// ---------------------------------------------------------------------------
// The timer grid

TEST_F(Ingresso, TimerTypingPadsAndEnterMovesAlongTheRow) {
    Apri(1);
    RigaTimer(2, {});
    frmProgrammer& f = ed();
    f.SpostaFuoco(&f.Txt_EvTimer1(2));
    Digita("5:");
    EXPECT_EQ(f.Txt_EvTimer1(2).Text(), "05:");
    EXPECT_EQ(f.SelStart, 3);
    Digita("3x");
    EXPECT_EQ(f.Txt_EvTimer1(2).Text(), "05:3");
    f.Digita(13);
    EXPECT_EQ(f.Txt_EvTimer1(2).Text(), "05:03");
    EXPECT_EQ(f.Fuoco, &f.Txt_EvTimer2(2));
    // Enter in column 5 normalises the box and keeps the focus there.
    f.Txt_EvTimer2(2).setText("06:00");
    f.Txt_EvTimer3(2).setText("07:00");
    f.Txt_EvTimer4(2).setText("08:00");
    f.SpostaFuoco(&f.Txt_EvTimer5(2));
    Digita("9");
    f.Digita(13);
    EXPECT_EQ(f.Txt_EvTimer5(2).Text(), "09:00");
    EXPECT_EQ(f.Fuoco, &f.Txt_EvTimer5(2));
    // Entering selects the whole text: a full time refuses digits until Backspace.
    f.SpostaFuoco(&f.Txt_EvTimer4(2));
    EXPECT_EQ(f.SelLength, 5);
    Digita("1");
    EXPECT_EQ(f.Txt_EvTimer4(2).Text(), "08:00");
    f.Digita(8);
    Digita("1");
    EXPECT_EQ(f.Txt_EvTimer4(2).Text(), "1");
}

TEST_F(Ingresso, TimerCascadeKeepsTheRunUnbroken) {
    Apri(1);
    frmProgrammer& f = ed();
    RigaTimer(2, {"01:00", "02:00", "03:00", "04:00", "05:00"});
    f.Txt_EvTimer3(2).setText("");
    f.Txt_EvTimer3_LostFocus(2);
    EXPECT_EQ(Riga(2), (QStringList{"01:00", "02:00", "--.--", "", ""}));
    // A time typed after the gap goes when its box is left; so does a placeholder there.
    f.Txt_EvTimer4(2).setText("12:75");
    f.Txt_EvTimer4_LostFocus(2);
    EXPECT_EQ(Riga(2), (QStringList{"01:00", "02:00", "--.--", "", ""}));
    // Tabbing through "--.--" keeps it "no time".
    f.Txt_EvTimer3_LostFocus(2);
    EXPECT_EQ(f.Txt_EvTimer3(2).Text(), "--.--");
    f.Txt_EvTimer2(2).setText("123:88");
    f.Txt_EvTimer2_LostFocus(2);
    EXPECT_EQ(f.Txt_EvTimer2(2).Text(), "123:59");
    // Column 1 left empty switches the row off through its enable box.
    f.Txt_EvTimer1(2).setText("");
    f.Txt_EvTimer1_LostFocus(2);
    EXPECT_EQ(f.Chk_EnEV(2).Value(), 0);
    EXPECT_EQ(Riga(2), (QStringList{"", "", "", "", ""}));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(f.Txt_EvTimer(n)(2).Enabled);
        EXPECT_EQ(f.Txt_EvTimer(n)(2).BackColor, COLORE_FACCIA);
    }
}

TEST_F(Ingresso, EveryHandlerWaitsWhileTheEditorIsFilled) {
    Apri(1);
    frmProgrammer& f = ed();
    RigaTimer(2, {"8:30", "", "x"});
    f.txtSP(0).setText("abc");
    f.txtTrkg(0).setText("99");
    pannelliRicetta().Txt_ValAltriP(0).setText("1,23456");
    ParRicettaDecimali()[0][1] = 1;
    GuardiaCaricamentoEditor g(f);
    f.SpostaFuoco(&f.Txt_EvTimer1(2));
    EXPECT_EQ(f.SelLength, 0);
    Digita("ab");
    f.Txt_EvTimer1_LostFocus(2);
    f.Txt_EvTimer2_LostFocus(2);
    f.txtSP_LostFocus(0);
    f.txtTrkg_LostFocus(0);
    FormattaAltriParametri();
    EXPECT_EQ(Riga(2), (QStringList{"8:30ab", "", "x", "", ""}));
    EXPECT_EQ(f.txtSP(0).Text(), "abc");
    EXPECT_EQ(f.txtTrkg(0).Text(), "99");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(0).Text(), "1,23456");
    EXPECT_EQ(f.Chk_EnEV(2).Value(), 1);
}

// ---------------------------------------------------------------------------
// The segment grid

TEST_F(Ingresso, SetPointsLeftInOrderClassifyTheirSegments) {
    Apri(1);
    frmProgrammer& f = ed();
    f.Cmb_Spezzate.setListIndex(3);  // four segments
    frmProgrammer::SelezionaOpzione(f.Opt_TipoRampa, 3, 0);
    frmProgrammer::SelezionaOpzione(f.Opt_TipoStasi, 2, 1);
    const char* testi[] = {"", "1300", "1200", "12.6"};
    for (int i = 0; i < 4; ++i) {
        f.SpostaFuoco(&f.txtSP(i));
        Digita(testi[i]);
    }
    f.SpostaFuoco(nullptr);
    EXPECT_EQ(f.txtSP(0).Text(), "0");
    EXPECT_EQ(f.txtSP(1).Text(), "1200");
    EXPECT_EQ(f.txtSP(2).Text(), "1200");
    EXPECT_EQ(f.txtSP(3).Text(), "13");
    const int tipi[] = {1, 1, 2, 1, 0};
    const int tempi[] = {1, 1, 2, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.TipoSegmento[i], tipi[i]) << i;
        EXPECT_EQ(f.TipoTempo[i], tempi[i]) << i;
    }
    EXPECT_EQ(f.txtSP(2).ToolTipText, Stringa(1767));
    EXPECT_EQ(f.txtSP(3).ToolTipText, Stringa(1766));
    EXPECT_EQ(f.txtTime(2).ToolTipText, Stringa(1769));
    EXPECT_EQ(f.txtTime(3).ToolTipText, Stringa(1768));
    // Changing row 1 reclassifies the later rows within the count.
    f.txtSP(1).setText("0");
    f.txtSP_LostFocus(1);
    EXPECT_EQ(f.TipoSegmento[1], 2);
    EXPECT_EQ(f.TipoSegmento[2], 1);
    EXPECT_EQ(f.txtSP(1).ToolTipText, Stringa(1767));
    // An initial set point equal to row 0 makes row 0 a soak.
    f.Lab_SP_Ini.setCaption("0");
    f.txtSP_LostFocus(0);
    EXPECT_EQ(f.TipoSegmento[0], 2);
    // Backspace in a set point empties its duration; emptying it resets the row.
    f.txtTime(3).setText("01:00");
    f.SpostaFuoco(&f.txtSP(3));
    f.SelStart = 0;
    f.SelLength = 0;
    f.Digita(8);
    EXPECT_EQ(f.txtTime(3).Text(), "");
    f.txtTime(3).setText("01:00");
    f.txtSP(3).setText("");
    EXPECT_EQ(f.TipoSegmento[3], 0);
    EXPECT_EQ(f.TipoTempo[3], 0);
    EXPECT_EQ(f.txtTime(3).Text(), "");
}

// A set point typed with either decimal mark keeps its decimals on a station
// of either number format, and leaving its box again changes nothing.
struct CasoStazione {
    const char* nome;
    QLocale locale;
    friend std::ostream& operator<<(std::ostream& os, const CasoStazione& c) { return os << c.nome; }
};
class DecimaliSetPoint : public Ingresso, public ::testing::WithParamInterface<CasoStazione> {};

TEST_P(DecimaliSetPoint, KeepTheirDecimalsWithEitherMark) {
    LocaleDelTest(GetParam().locale);
    const QString sep = QLocale().decimalPoint();
    Apri(2);
    frmProgrammer& f = ed();
    f.Cmb_Spezzate.setListIndex(3);
    const char* digitati[] = {"12,5", "12.5", "-5,5", "-5.5"};
    for (int i = 0; i < 4; ++i) {
        f.SpostaFuoco(&f.txtSP(i));
        Digita(digitati[i]);
    }
    f.SpostaFuoco(nullptr);
    const QString attesi[] = {"12" + sep + "5", "12" + sep + "5", "-5" + sep + "5", "-5" + sep + "5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.txtSP(i).Text(), attesi[i]) << digitati[i];
        f.txtSP_LostFocus(i);
        EXPECT_EQ(f.txtSP(i).Text(), attesi[i]) << digitati[i] << " left again";
    }
    const int tipi[] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.TipoSegmento[i], tipi[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Ingresso, DecimaliSetPoint,
                         ::testing::Values(CasoStazione{"italiana", QLocale(QLocale::Italian, QLocale::Italy)},
                                           CasoStazione{"inglese", QLocale(QLocale::English, QLocale::UnitedStates)},
                                           CasoStazione{"C", QLocale::c()}),
                         NomiCasi());

TEST_F(Ingresso, EnterWalksARowAndTheDurationFollowsItsTimeType) {
    Apri(1);
    frmProgrammer& f = ed();
    f.Cmb_Spezzate.setListIndex(1);
    frmProgrammer::SelezionaOpzione(f.Opt_TipoRampa, 3, 0);
    frmProgrammer::SelezionaOpzione(f.Opt_TipoStasi, 2, 0);
    f.SpostaFuoco(&f.txtSP(0));
    Digita("100");
    f.Digita(13);
    EXPECT_EQ(f.Fuoco, &f.txtTime(0));
    Digita("12:75");
    EXPECT_EQ(f.txtTime(0).Text(), "12:75");
    f.Digita(13);
    EXPECT_EQ(f.txtTime(0).Text(), "12:59");
    EXPECT_EQ(f.Fuoco, &f.txtPID(0));
    Digita("36");
    EXPECT_EQ(f.txtPID(0).Text(), "3");
    f.Digita(13);
    EXPECT_EQ(f.txtPID(0).ToolTipText, Stringa(1914) + " 3");
    EXPECT_EQ(f.Fuoco, &f.txtTrkg(0));
    Digita("155");
    f.Digita(13);
    EXPECT_EQ(f.txtTrkg(0).Text(), "10");
    EXPECT_EQ(f.txtTrkg(0).ToolTipText, Stringa(1915) + " 10");
    EXPECT_EQ(f.Fuoco, &f.txtSP(1));
    // The last row within the count: Enter only normalises the tracking box.
    f.SpostaFuoco(&f.txtTrkg(1));
    Digita("7");
    f.Digita(13);
    EXPECT_EQ(f.Fuoco, &f.txtTrkg(1));
    EXPECT_EQ(f.txtTrkg(1).ToolTipText, Stringa(1915) + " 7");
    // A duration without a set point takes no key at all.
    f.txtSP(1).setText("");
    f.SpostaFuoco(&f.txtTime(1));
    Digita("1");
    f.Digita(8);
    EXPECT_EQ(f.txtTime(1).Text(), "");
}

TEST_F(Ingresso, EnterInADurationGoesToTrackingWhenThePidGroupIsClosed) {
    Apri(4);  // plant 4 without a chosen programmer: no output, PID closed
    frmProgrammer& f = ed();
    f.CaricaImpostazioniProgrammatore(4);
    f.AbilitaSpezzate(1);
    ASSERT_FALSE(f.txtPID(0).Enabled);
    for (int tipo : {1, 3}) {
        f.TipoTempo[0] = static_cast<int16_t>(tipo);
        f.txtTime(0).setText("");
        f.SpostaFuoco(&f.txtTime(0));
        Digita("5");
        f.Digita(13);
        EXPECT_EQ(f.Fuoco, &f.txtTrkg(0)) << tipo;
        EXPECT_EQ(f.txtTime(0).Text(), tipo == 1 ? "05:00" : "5");
        f.SpostaFuoco(nullptr);
    }
}

// ---------------------------------------------------------------------------
// The parameter lists

TEST_F(Ingresso, ParameterBoxesFormatAndMoveTheFocus) {
    Apri(1);
    frmProgrammer& f = ed();
    PannelliRicetta& p = pannelliRicetta();
    for (int i = 0; i < 10; ++i) {
        p.Txt_ValAltriS5(i).Visible = true;
        ParRicettaDecimali()[5][i + 1] = 2;
    }
    p.Txt_ValAltriS5(9).Visible = false;
    p.Txt_ValAltriS5(9).setText("1.5");
    f.Frm_AltroStrumento(4).Visible = true;
    f.SSTab1.setTab(5);
    f.Frm_AltroStrumento(4).Visible = true;
    f.Show();
    f.SpostaFuoco(&p.Txt_ValAltriS5(7));
    Digita("-12.5.,-");
    EXPECT_EQ(p.Txt_ValAltriS5(7).Text(), "-12.5");
    Digita("67");  // five characters: instrument 5's limit
    EXPECT_EQ(p.Txt_ValAltriS5(7).Text(), "-12.5");
    f.Digita(13);
    EXPECT_EQ(p.Txt_ValAltriS5(7).Text(), "-12.50");
    EXPECT_EQ(f.Fuoco, &p.Txt_ValAltriS5(8));
    // Backspace empties the box wherever the caret stands.
    p.Txt_ValAltriS5(8).setText("100");
    f.SelStart = 1;
    f.SelLength = 0;
    f.Digita(8);
    EXPECT_EQ(p.Txt_ValAltriS5(8).Text(), "");
    Digita("7");
    f.Digita(13);
    EXPECT_EQ(p.Txt_ValAltriS5(8).Text(), "7.00");
    EXPECT_EQ(f.Fuoco, &p.Txt_ValAltriS5(8));  // from index 8 on the focus stays
    // Every box formatted from the refresh, the hidden one left as it was.
    p.Txt_ValAltriS5(0).setText("3");
    f.MenuAggiorna_Click();
    EXPECT_EQ(p.Txt_ValAltriS5(0).Text(), "3.00");
    EXPECT_EQ(p.Txt_ValAltriS5(9).Text(), "1.5");
}

// ---------------------------------------------------------------------------
// The plant-4 programmer choice

class Impianto4 : public Ingresso {
protected:
    void SetUp() override {
        Ingresso::SetUp();
        PreparaEditorRicette();
    }
    // A plant-4 command as its menu entry sets it, answered by OK.
    void Comando(int codice, int opzione = -1) {
        ed().AzioneImpianto4 = static_cast<int16_t>(codice);
        ed().MostraSelezioneProgrammatore();
        if (opzione >= 0) ed().Opt_QualeProg(opzione).setValue(1);
        ed().Cmd_OK_Sel_Click();
    }
};

TEST_F(Impianto4, TheBoxPreselectsAndOkAloneCommits) {
    frmProgrammer& f = ed();
    f.AzioneImpianto4 = 5;
    f.MostraSelezioneProgrammatore();
    EXPECT_TRUE(f.Frm_SelProg(0).Visible);
    EXPECT_EQ(f.Opt_QualeProg(3).Value(), 1);  // programmer 4, the first present one of plant 4
    EXPECT_FALSE(f.Opt_QualeProg(4).Enabled);
    f.Opt_QualeProg(5).setValue(1);
    f.Cmd_Annulla_Sel_Click();
    EXPECT_FALSE(f.Frm_SelProg(0).Visible);
    EXPECT_EQ(f.Cmd_OK_Sel.Tag, "");
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    Comando(5, 5);
    EXPECT_EQ(f.Cmd_OK_Sel.Tag, "5");
    EXPECT_EQ(f.Frm_SelProg(1).Tag, "Forno 6");
    EXPECT_EQ(f.FondoScala, 600.0f);
    // Programmer 6 has no row in the unit table: no free segments to count.
    ASSERT_EQ(dialoghi->mostrati.size(), 1u);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(1870));
}

TEST_F(Impianto4, OkNeedsAnEnabledChoiceTheLevelAndNoSimulation) {
    frmProgrammer& f = ed();
    cartella.scrivi("Supervisore.INI", QByteArray(IMPIANTO_INGRESSO).replace("PRESENTE=SI\r\nIMPIANTO=4", "PRESENTE=NO\r\nIMPIANTO=4"));
    PreparaEditorRicette();
    f.AzioneImpianto4 = 5;
    f.MostraSelezioneProgrammatore();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(f.Opt_QualeProg(k).Value(), 0);
    f.Cmd_OK_Sel_Click();
    EXPECT_TRUE(f.Frm_SelProg(0).Visible);  // nothing chosen: OK does nothing
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());

    cartella.scrivi("Supervisore.INI", IMPIANTO_INGRESSO);
    PreparaEditorRicette();
    f.MostraSelezioneProgrammatore();
    LivelloUtente() = 10;
    f.Cmd_OK_Sel_Click();
    ASSERT_EQ(dialoghi->mostrati.size(), 1u);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(1771));
    EXPECT_FALSE(f.Frm_SelProg(0).Visible);
    EXPECT_EQ(f.Cmd_OK_Sel.Tag, "");

    LivelloUtente() = 30;
    ModoSimulazione() = true;
    dialoghi->mostrati.clear();
    Comando(6);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    Comando(1);  // a new recipe needs no line
    EXPECT_TRUE(f.Frm_Programma.Enabled);
    EXPECT_EQ(f.SSTab1.Tag, "4");
}

TEST_F(Impianto4, EachCodeRunsItsOperationOnTheChosenProgrammer) {
    frmProgrammer& f = ed();
    // Programmer 6 has no address: each operation fails in its own way.
    Comando(6, 5);
    Comando(8, 5);
    Comando(9, 5);
    QStringList testi;
    for (const auto& m : dialoghi->mostrati) testi << m.testo;
    EXPECT_EQ(testi, (QStringList{Stringa(1868), Stringa(1823), Stringa(1823)}));
    // Import: nothing read leaves a new recipe of plant 4 in an enabled editor.
    dialoghi->risposte = QStringList{"3"};
    Comando(3);
    EXPECT_EQ(dialoghi->mostrati.back().testo, Stringa(1838) + "\r" + Stringa(1839));
    EXPECT_EQ(f.SSTab1.Tag, "4");
    EXPECT_TRUE(f.Frm_Programma.Enabled);
    EXPECT_FALSE(f.CaricamentoEditor);
    EXPECT_FALSE(f.CaricamentoRicetta);
}

TEST_F(Impianto4, DeletingAsksByTheParameterCountAndTakesOneNumber) {
    const struct {
        bool parametriProgrammatore;  // programmer 4 has recipe parameters
        const char* strumenti;  // instrument sections
        const char* domanda;  // "" none
        const char* numero;
        const char* conferma;  // the removal's own question, "" none
    } casi[] = {
        {false, "", "", "2.5", "2"},
        {true, "", "1774+1776", "90", "90"},
        {true, "[Strumento 2]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nRICETTA=3\r\n", "1774+1775+1776", "90.6", ""},
        {false, "[Strumento 2]\r\nPRESENTE=yes\r\nIMPIANTO=4\r\nRICETTA=3\r\n", "1777+1776", "0.5", ""},
        {false, "", "", "abc", ""},
    };
    for (const auto& c : casi) {
        QByteArray ini = IMPIANTO_INGRESSO + c.strumenti;
        if (c.parametriProgrammatore) ini.replace("ZONA=Forno 4\r\n", "ZONA=Forno 4\r\nRICETTA=3\r\n");
        cartella.scrivi("Supervisore.INI", ini);
        dialoghi->mostrati.clear();
        dialoghi->risposte = QStringList{QString(c.domanda).isEmpty() ? QString() : "6", c.numero, "No"};
        if (QString(c.domanda).isEmpty()) dialoghi->risposte.removeFirst();
        Comando(4);
        QString attesa;
        for (const QString& id : QString(c.domanda).split('+', Qt::SkipEmptyParts)) attesa += Stringa(id.toInt());
        if (!attesa.isEmpty()) {
            ASSERT_GE(dialoghi->mostrati.size(), 2u);
            EXPECT_EQ(dialoghi->mostrati[0].testo, attesa + "\r" + Stringa(1773));
        }
        // A bad number ends silently here; a good one reaches the removal's question.
        const QString conferma = QString(c.conferma).isEmpty() ? QString() : StringaCon(1810, c.conferma);
        const QString ultimo = dialoghi->mostrati.back().testo;
        if (conferma.isEmpty()) EXPECT_EQ(ultimo, Stringa(1847) + "\r" + Stringa(1835)) << c.numero;
        else EXPECT_EQ(ultimo, conferma) << c.numero;
    }
}

// ---------------------------------------------------------------------------
// Plant-4 commands on the line: two programmers of plant 4 at addresses 7 and
// 8, with remote registers 10 and 20.

class Impianto4SulFilo : public BancoBus {
protected:
    void SetUp() override {
        ImpostaLingua(Lingua::Italiano);
        QLocale::setDefault(QLocale::c());
        dialoghi = &Dialoghi();
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", IMPIANTO_INGRESSO);
        AvviaImpianto(
            "unita 7 ero-programmatore codice=1041 remoto=10\n"
            "unita 8 ero-programmatore codice=1042 remoto=20\n");
        UnitaProgrammatore("7", "41", "93");
        UnitaProgrammatore("8", "42", "95");
        ConfigurazioneProgrammatore()[4].RegRemotoProgrammatore = 10;
        ConfigurazioneProgrammatore()[6].RegRemotoProgrammatore = 20;
        for (int n : {4, 6}) {
            ConfigurazioneProgrammatore()[n].FcScritturaRemotoProgrammatore = 5;
            ConfigurazioneProgrammatore()[n].FcLetturaRemotoProgrammatore = 1;
        }
        FrmProgrammer().Carica();
        PreparaEditorRicette();
    }
    static void UnitaProgrammatore(const char* indirizzo, const char* codice, const char* numero) {
        RigaUnita r;
        const QString colonne[COLONNE_UNITA] = {indirizzo, "0", "5", "PRG", codice, "ERO", "1", numero, "1"};
        for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
        scambio().AggiungiRigaUnita(r);
    }
    // The command for programmer 6 (option 5), as its menu entry leaves it.
    static void Comando(int codice) {
        FrmProgrammer().AzioneImpianto4 = static_cast<int16_t>(codice);
        FrmProgrammer().MostraSelezioneProgrammatore();
        FrmProgrammer().Opt_QualeProg(5).setValue(1);
        FrmProgrammer().Cmd_OK_Sel_Click();
    }
    // Every request went to programmer 6, whose remote register was switched.
    void SoloAlProgrammatore6() {
        const std::vector<std::string> t = Traffico();
        ASSERT_FALSE(t.empty());
        for (const auto& r : t) EXPECT_EQ(r.substr(0, 2), "08") << r;
        EXPECT_NE(std::find(t.begin(), t.end(), Frame(8, 5, 20, 0xFF00)), t.end());
    }
    DialoghiScriptati* dialoghi = nullptr;
};

TEST_F(Impianto4SulFilo, CommandsReachTheChosenProgrammerThroughItsRemoteRegister) {
    // A recipe of plant 1 stays with programmer 1's settings meanwhile.
    FrmProgrammer().MenuImpianto_Click(1);
    FrmProgrammer().AbilitaEditor(true);
    Comando(7);
    SoloAlProgrammatore6();
    EXPECT_EQ(FrmProgrammer().FondoScala, 1200.0f);
    Comando(10);
    SoloAlProgrammatore6();
    dialoghi->risposte = QStringList{"3", "Si"};
    Comando(11);
    SoloAlProgrammatore6();
    EXPECT_EQ(FrmProgrammer().FondoScala, 1200.0f);
    EXPECT_EQ(FrmProgrammer().SSTab1.Tag, "1");
}

TEST_F(Impianto4SulFilo, NothingReachesTheLineInSimulationOrBelowTheLevel) {
    ModoSimulazione() = true;
    for (int codice : {7, 10, 11}) Comando(codice);
    EXPECT_TRUE(Traffico().empty());
    ModoSimulazione() = false;
    FrmProgrammer().AzioneImpianto4 = 10;
    FrmProgrammer().MostraSelezioneProgrammatore();
    LivelloUtente() = 10;  // the level fell with the box open
    FrmProgrammer().Cmd_OK_Sel_Click();
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(dialoghi->mostrati.back().testo, Stringa(1771));
}

}  // namespace

}  // namespace
}  // namespace frm_programmer_ingresso_test
