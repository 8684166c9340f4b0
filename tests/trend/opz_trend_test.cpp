// The chart options dialog on the real-time chart and on the history chart:
// what it shows when it opens, its track boxes, its colour boxes and how it
// lets the station go again.
#include <gtest/gtest.h>

#include "banco_opzioni.h"
#include "run/stato.h"
#include "platform/stringhe.h"

namespace opz_trend_test {
namespace {

using OpzTrend = BancoOpzioni;

// Each stored chart setting shows in its box; values the dialog never
// writes show as the nearest thing it can hold.
TEST_F(OpzTrend, OpensOnTheRealTimeChartsSettings) {
    const struct {
        const char* sezione;
        int lvert, loriz, tratteggio;
        const char* divV;
        const char* divO;
        quint32 cursore;
        const char* formato;
        const char* min;
        const char* max;
    } casi[] = {
        {"", 1, 1, 1, "3", "3", 65280, "0.0", "0,0", "100,0"},
        {"GridMode=1\r\nGridStyle=1\r\nXMajorTicNum=2\r\nTrackYMajorTicNum=7\r\nTrackBackColor=16777215\r\n"
         "TrackYMin=-200\r\n",
         0, 1, 0, "0", "5", 16711935, "0.0", "-200,0", "100,0"},
        {"GridMode=2\r\nXMajorTicNum=1\r\nTrackYMajorTicNum=9\r\nTrackYLabelFormat=0.00\r\nTrackYMax=12.5\r\n", 1, 0,
         1, "0", "5", 65280, "0.00", "0,00", "12,50"},
        // A grid mode, label format and print option of a hand-edited file.
        {"GridMode=4\r\nTrackYLabelFormat=0.0000\r\niOpzioniStampa=2\r\nCursorColor=-1\r\n", 0, 0, 1, "3", "3",
         0xFFFFFF, "0.0", "0,0", "100,0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sezione);
        Ini(QByteArray("[Form TREND]\r\n") + c.sezione);
        CaricaTrend();
        frmOpzTrend& d = Apri("Trend");
        EXPECT_EQ(d.chkLVert.Value(), c.lvert);
        EXPECT_EQ(d.chkLOriz.Value(), c.loriz);
        EXPECT_EQ(d.optTyDiv(0).Value(), c.tratteggio);
        EXPECT_EQ(d.optTyDiv(1).Value(), 1 - c.tratteggio);
        EXPECT_EQ(d.txtNrTic(0).Text(), c.divV);
        EXPECT_EQ(d.txtNrTic(1).Text(), c.divO);
        EXPECT_EQ(d.pctCCurs.BackColor, c.cursore);
        EXPECT_EQ(d.lnCursor.BorderColor, c.cursore);
        EXPECT_EQ(d.cbTrackFormat.List(d.cbTrackFormat.ListIndex()), c.formato);
        EXPECT_EQ(d.txtTrackMin.Text(), c.min);
        EXPECT_EQ(d.txtTrackMax.Text(), c.max);
        // Without zoom keys the zoom boxes show the scale.
        EXPECT_EQ(d.txtTrackMin_Zoom.Text(), c.min);
        EXPECT_EQ(d.txtTrackMax_Zoom.Text(), c.max);
        EXPECT_EQ(d.optStampa(1).Value(), 1);
        EXPECT_EQ(d.optStampa(0).Value(), 0);
        d.cmdUscita_Click(2);
    }
}

TEST_F(OpzTrend, RealTimeModeShowsLegendAndSamplingAndLocksTheFilterTab) {
    Ini("[Form TREND]\r\nstrRTimeSplTimeUnit=s\r\nlRTimeSplTime=7\r\nLegenda=1\r\n");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.Caption(), Stringa(1400));
    EXPECT_EQ(d.SSTab1.Tab, 0);
    EXPECT_FALSE(d.SSTab1.TabEnabled(2));
    EXPECT_TRUE(d.chLegenda.Visible);
    EXPECT_EQ(d.chLegenda.Value(), 1);
    EXPECT_TRUE(d.Frame(5).Visible);
    EXPECT_FALSE(d.Frame(2).Visible);
    EXPECT_EQ(d.txtTempo.Text(), "7");
    EXPECT_EQ(d.cbTempo.List(d.cbTempo.ListIndex()), Stringa(217));  // only "S" is seconds
}

// The unit chosen by the load runs no check: a stored 10 s stays 10 s. The
// sampling goes on while the dialog is open and after the save.
TEST_F(OpzTrend, OpeningAndOkKeepTheStoredInterval) {
    Ini("[Form TREND]\r\nlRTimeSplTime=10\r\nstrRTimeSplTimeUnit=S\r\n");
    CaricaTrend();
    trend().tmrRTime.setEnabled(true);
    frmOpzTrend& d = Apri("Trend");
    EXPECT_TRUE(trend().tmrRTime.Enabled());
    EXPECT_EQ(d.txtTempo.Text(), "10");
    d.cmdUscita_Click(0);
    EXPECT_TRUE(trend().tmrRTime.Enabled());
    EXPECT_EQ(Chiave("Form TREND", "lRTimeSplTime"), "10");
    EXPECT_EQ(OpzioniTrend().CampionamentoTrend, 10);
    EXPECT_EQ(trend().tmrRTime.Interval(), 10000);
    // The operator's own choice of seconds does run it.
    Apri("Trend");
    d.cbTempo.setListIndex(1);
    d.cbTempo.setListIndex(0);
    EXPECT_EQ(d.txtTempo.Text(), "20");
}

TEST_F(OpzTrend, SlotsWithoutChannelCannotBeTicked) {
    Ini("[Form TREND]\r\nTrackEnable3=1\r\nTrackEnable4=1\r\n");
    CaricaTrend();
    SenzaCanale(3);
    frmOpzTrend& d = Apri("Trend");
    EXPECT_EQ(d.chTrackEnable(3).Value(), 0);
    EXPECT_FALSE(d.chTrackEnable(3).Enabled);
    EXPECT_TRUE(d.lblTrackName(3).Caption().isEmpty());
    EXPECT_EQ(d.pctTrackColor(3).BackColor, COLORE_FACCIA_PULSANTI);
    EXPECT_FALSE(d.lnTrackEx(3).Visible);
    EXPECT_FALSE(d.frTrack(3).Enabled);
    EXPECT_EQ(d.chTrackEnable(4).Value(), 1);
    EXPECT_EQ(d.lblTrackName(4).Caption(), "  Canale 5  ");
    EXPECT_EQ(d.pctTrackColor(4).BackColor, 16576u);
    EXPECT_TRUE(d.lnTrackEx(4).Visible);
    EXPECT_EQ(d.chTrackEnable(4).Caption, Stringa(1426) + " 5");
    d.pctTrackColor_Click(3);  // a locked box opens no colour dialog
    EXPECT_TRUE(dialoghi_->mostrati.isEmpty());
}

// Any tick of a track box puts the stored colour back into every ticked
// track's box; Applica stores a picked colour first.
TEST_F(OpzTrend, TrackBoxesPutBackTheStoredColours) {
    Ini("[Form TREND]\r\nTrackEnable2=1\r\nTrackEnable4=1\r\n");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    dialoghi_->risposte = {"123", "456"};
    d.pctTrackColor_Click(2);
    EXPECT_EQ(d.pctTrackColor(2).BackColor, 123u);
    EXPECT_EQ(d.lnTrackEx(2).BorderColor, 123u);
    d.chTrackEnable(4).setValue(0);
    EXPECT_EQ(d.pctTrackColor(2).BackColor, 65280u);
    EXPECT_EQ(d.lnTrackEx(2).BorderColor, 65280u);
    // Unticked: greyed, no example line; ticked again: the stored colour in box and line.
    EXPECT_EQ(d.pctTrackColor(4).BackColor, COLORE_FACCIA_PULSANTI);
    EXPECT_EQ(d.txtTrackTick(4).BackColor, COLORE_FACCIA_PULSANTI);
    EXPECT_FALSE(d.lnTrackEx(4).Visible);
    d.chTrackEnable(4).setValue(1);
    EXPECT_EQ(d.pctTrackColor(4).BackColor, 16576u);
    EXPECT_EQ(d.lnTrackEx(4).BorderColor, 16576u);
    EXPECT_EQ(d.txtTrackTick(4).BackColor, COLORE_SFONDO_FINESTRA);
    EXPECT_TRUE(d.lnTrackEx(4).Visible);

    d.pctTrackColor_Click(2);
    d.cmdUscita_Click(1);
    d.chTrackEnable(4).setValue(0);
    EXPECT_EQ(d.pctTrackColor(2).BackColor, 456u);
    EXPECT_EQ(Chiave("Form TREND", "TrackColor2"), "456");
}

TEST_F(OpzTrend, ColourBoxesAskTheColourDialog) {
    Ini("");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    dialoghi_->risposte = {"16777215"};
    d.pctCGraf_Click();
    ASSERT_EQ(dialoghi_->mostrati.size(), 1);
    EXPECT_EQ(dialoghi_->mostrati[0].tipo, "Colore");
    EXPECT_EQ(dialoghi_->mostrati[0].testo, "0");  // opened on the box's colour
    EXPECT_EQ(d.pctCGraf.BackColor, 16777215u);
    EXPECT_EQ(d.pctGraph.BackColor, 16777215u);  // the preview follows
    // A cancelled dialog keeps the colour.
    d.pctCDiv_Click();
    EXPECT_EQ(d.pctCDiv.BackColor, 32768u);
    EXPECT_EQ(d.shX.BorderColor, 32768u);
}

TEST_F(OpzTrend, PreviewFollowsTheGridBoxes) {
    Ini("");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    EXPECT_TRUE(d.shX.Visible);
    EXPECT_TRUE(d.shY.Visible);
    EXPECT_TRUE(d.shX.Tratteggiata);
    d.chkLVert.setValue(0);
    d.chkLOriz.setValue(0);
    EXPECT_FALSE(d.shX.Visible);
    EXPECT_FALSE(d.shY.Visible);
    EXPECT_FALSE(d.txtNrTic(0).Enabled);
    EXPECT_FALSE(d.txtNrTic(1).Enabled);
    EXPECT_FALSE(d.optTyDiv(0).Enabled);
    EXPECT_FALSE(d.pctCDiv.Enabled);
    d.chkLVert.setValue(1);
    EXPECT_TRUE(d.shY.Visible);
    EXPECT_TRUE(d.txtNrTic(0).Enabled);
    EXPECT_FALSE(d.txtNrTic(1).Enabled);
    EXPECT_TRUE(d.pctCDiv.Enabled);
    d.optTyDiv(1).setValue(1);
    EXPECT_EQ(d.optTyDiv(0).Value(), 0);
    EXPECT_FALSE(d.shY.Tratteggiata);
}

// Width boxes hold one digit 1..3 and the example line takes it at once.
TEST_F(OpzTrend, WidthBoxesCorrectEveryChange) {
    Ini("[Form TREND]\r\nTrackEnable0=1\r\nTrackThick0=9\r\nTrackThick1=0\r\n");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    EXPECT_EQ(d.txtTrackTick(0).Text(), "3");
    EXPECT_EQ(d.txtTrackTick(1).Text(), "1");
    d.txtTrackTick(0).setText("");
    EXPECT_EQ(d.txtTrackTick(0).Text(), "1");
    EXPECT_EQ(d.lnTrackEx(0).BorderWidth, 1);
    d.txtTrackTick(0).setText("2");
    EXPECT_EQ(d.lnTrackEx(0).BorderWidth, 2);
}

// OK, Annulla and every other way out give the station its input back;
// Applica keeps the dialog open and the windows locked.
TEST_F(OpzTrend, EveryWayOutUnlocksTheStation) {
    Ini("");
    CaricaTrend();
    storico().Carica();
    for (const char* modo : {"Trend", "Storico"}) {
        SCOPED_TRACE(modo);
        GraficoTrend& aperto = QString(modo) == "Trend" ? trend().grfGrafico : storico().grfGrafico;
        for (int uscita : {0, 2, -1}) {
            frmOpzTrend& d = Apri(modo);
            EXPECT_FALSE(mdiForm().Abilitata);
            EXPECT_FALSE(aperto.Enabled);
            d.cmdUscita_Click(1);
            EXPECT_TRUE(d.Visible());
            EXPECT_FALSE(mdiForm().Abilitata);
            EXPECT_FALSE(aperto.Enabled);
            if (uscita < 0) d.QueryUnload();
            else d.cmdUscita_Click(uscita);
            EXPECT_FALSE(d.Visible());
            EXPECT_TRUE(mdiForm().Abilitata);
            EXPECT_TRUE(trend().grfGrafico.Enabled);
            EXPECT_TRUE(storico().grfGrafico.Enabled);
        }
    }
}

// Annulla after Applica keeps what Applica saved; Annulla alone saves nothing.
TEST_F(OpzTrend, CancelKeepsWhatApplySaved) {
    Ini("");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    d.txtNrTic(0).setText("1");
    d.cmdUscita_Click(1);
    d.txtNrTic(0).setText("4");
    d.cmdUscita_Click(2);
    EXPECT_EQ(Chiave("Form TREND", "XMajorTicNum"), "3");
    EXPECT_EQ(trend().grfGrafico.XMajorTicNum, 3);
    Apri("Trend");
    EXPECT_EQ(d.txtNrTic(0).Text(), "1");
    d.cmdUscita_Click(2);
    EXPECT_EQ(Chiave("Form TREND", "XMajorTicNum"), "3");
}

TEST_F(OpzTrend, HistoryModeWorksWithNothingLoaded) {
    Ini("[Form STORICO]\r\nFiltroEventi2=1\r\nFiltroEventi5=2\r\niOpzioniStampa=0\r\nTrackYMax_Zoom=80\r\n");
    storico().Carica();
    frmOpzTrend& d = Apri("Storico");
    EXPECT_TRUE(d.SSTab1.TabEnabled(2));
    EXPECT_TRUE(d.lblFiltroEventi.Caption().isEmpty());
    EXPECT_FALSE(d.chLegenda.Visible);
    EXPECT_FALSE(d.Frame(5).Visible);
    EXPECT_TRUE(d.Frame(2).Visible);
    EXPECT_EQ(d.optStampa(0).Value(), 1);
    EXPECT_EQ(d.txtTrackMax_Zoom.Text(), "80");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(d.chTrackEnable(i).Value(), 0) << i;
        EXPECT_FALSE(d.chTrackEnable(i).Enabled) << i;
    }
    EXPECT_EQ(d.chkFiltroEventi(2).Value(), 1);
    EXPECT_EQ(d.chkFiltroEventi(5).Value(), 0);  // on only at exactly 1
    d.chkFiltroEventi_MouseMove(4);
    EXPECT_EQ(d.lblFiltroEventi.Caption(), Stringa(1442));
    d.SSTab1_MouseMove();
    EXPECT_TRUE(d.lblFiltroEventi.Caption().isEmpty());
    d.cmdUscita_Click(0);
    EXPECT_EQ(Chiave("Form STORICO", "TrackColor0"), "255");
    EXPECT_EQ(Chiave("Form STORICO", "iOpzioniStampa"), "0");
}

// The history's loaded tracks (those in its legend) are the ones that can be ticked.
TEST_F(OpzTrend, HistoryTracksFollowTheLegend) {
    Ini("[Form STORICO]\r\nTrackColor1=12345\r\nTrackThick1=3\r\n");
    storico().Carica();
    storico().lblLeg(1).Visible = true;
    storico().lblLeg(1).setCaption("Forno 2");
    frmOpzTrend& d = Apri("Storico");
    EXPECT_EQ(d.chTrackEnable(1).Value(), 1);
    EXPECT_TRUE(d.chTrackEnable(1).Enabled);
    EXPECT_EQ(d.lblTrackName(1).Caption(), "  Forno 2  ");
    EXPECT_EQ(d.pctTrackColor(1).BackColor, 12345u);
    EXPECT_EQ(d.txtTrackTick(1).Text(), "3");
    EXPECT_FALSE(d.chTrackEnable(0).Enabled);
}

// The real-time chart's "Opzioni" button opens the dialog on that chart (at
// level 20; below it nothing opens); OK applies to the chart and gives the
// station its input back.
TEST_F(OpzTrend, TheChartsOptionsButtonOpensTheDialogOnThatChart) {
    Ini("");
    trend().Carica();
    int opzioni = 0;
    for (int i = 1; i <= 21; ++i)
        if (trend().tbTrend(i).Caption == Stringa(129)) opzioni = i;
    ASSERT_GT(opzioni, 0);

    LivelloUtente() = 10;
    trend().tbTrend_ButtonClick(opzioni);
    EXPECT_FALSE(FrmOpzTrend().Visible());

    LivelloUtente() = 20;
    trend().tbTrend_ButtonClick(opzioni);
    frmOpzTrend& d = FrmOpzTrend();
    ASSERT_TRUE(d.Visible());
    EXPECT_EQ(ModoOpzioniGrafico(), "Trend");
    EXPECT_FALSE(mdiForm().Abilitata);
    EXPECT_FALSE(trend().grfGrafico.Enabled);
    d.txtNrTic(1).setText("4");
    d.cmdUscita_Click(0);
    EXPECT_FALSE(d.Visible());
    EXPECT_TRUE(mdiForm().Abilitata);
    EXPECT_TRUE(trend().grfGrafico.Enabled);
    EXPECT_EQ(trend().grfGrafico.TrackYMajorTicNum, 6);
    EXPECT_EQ(Chiave("Form TREND", "TrackYMajorTicNum"), "6");
}

}  // namespace
}  // namespace opz_trend_test
