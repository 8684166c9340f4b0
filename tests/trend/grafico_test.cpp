// The real-time chart window's model: load, toolbar commands and their state
// table, track groups, sampling and the values kept for the recorder, legend
// walk and emphasis, layout, limit boxes and zoom.
#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

#include "comune/cartella_temp.h"
#include "comune/main_test.h"
#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "trend/grafico.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace grafico_test {
namespace {
namespace {

class GraficoTempoReale : public ::testing::Test {
protected:
    void SetUp() override {
        ImpostaPercorsiProgramma();
        ImpostaOrologio([this] { return adesso_; });
        cartella_.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackEnable0=1\r\nTrackEnable1=1\r\nTrackEnable3=1\r\n");
        NumeroTracce() = 4;
        NomiImpianti() = {"Tutto", "Forno", "Tempra", "", "", "", ""};
        for (int i = 0; i < 4; ++i) scambio().LabEtichetta(i).setCaption("T" + QString::number(i));
        ImpostaStampaGraficoTrend([this] { ++stampe_; });
        trend().Carica();
        Supervisione(true);
        LivelloUtente() = 20;
    }
    static void Supervisione(bool attiva) { StatoEsecuzione().SupervisioneFerma = !attiva; }
    static void Slot(std::initializer_list<const char*> valori) {
        int i = 0;
        for (const char* v : valori) scambio().LabValore(i++).setCaption(v);
    }
    static bool Abilitati(bool avvia, bool pausa, bool ferma) {
        Trend& t = trend();
        return t.tbTrend(5).Enabled == avvia && t.tbTrend(6).Enabled == pausa && t.tbTrend(7).Enabled == ferma;
    }

    CartellaTemp cartella_;
    QDateTime adesso_{QDate(2026, 3, 12), QTime(10, 0, 0)};
    int stampe_ = 0;
};

// --- Load ---

TEST_F(GraficoTempoReale, LoadBuildsTheToolbarLabelsAndChart) {
    Trend& t = trend();
    EXPECT_EQ(t.grfGrafico.VarNum(), 4);
    EXPECT_EQ(t.tbTrend(2).Caption, "Stampa");
    EXPECT_EQ(t.tbTrend(12).Caption, "Tutto");
    EXPECT_EQ(t.tbTrend(21).Caption, "Opzioni");
    EXPECT_TRUE(t.tbTrend(13).Visible);
    EXPECT_EQ(t.tbTrend(13).Caption, "Forno");
    EXPECT_TRUE(t.tbTrend(14).Visible);
    EXPECT_FALSE(t.tbTrend(15).Visible);
    EXPECT_TRUE(Abilitati(false, false, false));
    EXPECT_FALSE(t.tmrRTime.Enabled());
    EXPECT_EQ(t.lblLabel(3).Caption(), "Traccia #4:");
    EXPECT_TRUE(t.lblInstVal(3).Visible);
    EXPECT_FALSE(t.lblInstVal(4).Visible);
    // Track 2 is off: its legend label is hidden, the others carry the labels.
    EXPECT_TRUE(t.lblLeg(1).Visible);
    EXPECT_FALSE(t.lblLeg(2).Visible);
    EXPECT_EQ(t.lblLeg(3).Caption(), "T3");
    EXPECT_EQ(t.lblV(1).Caption(), "Medio:");
    EXPECT_EQ(t.tmrLegenda.Interval(), 5000);
}

// --- Commands ---

TEST_F(GraficoTempoReale, StartAndStopFollowTheStateTable) {
    Trend& t = trend();
    // At Start of supervision.
    EseguiComandoGrafico("Avvia");
    EXPECT_TRUE(Abilitati(false, true, true));
    EXPECT_TRUE(t.tmrRTime.Enabled() && t.tmrLegenda.Enabled());
    // "Ferma" pressed while supervision runs.
    t.tbTrend_ButtonClick(7);
    EXPECT_TRUE(Abilitati(true, false, false));
    EXPECT_FALSE(t.tmrRTime.Enabled() || t.tmrLegenda.Enabled());
    t.tbTrend_ButtonClick(5);
    EXPECT_TRUE(Abilitati(false, true, true));
    // Stop of supervision: nothing can be pressed, and "Avvia" does nothing.
    Supervisione(false);
    EseguiComandoGrafico("Ferma");
    EXPECT_TRUE(Abilitati(false, false, false));
    EXPECT_FALSE(t.tmrRTime.Enabled());
    EseguiComandoGrafico("Avvia");
    EXPECT_TRUE(Abilitati(false, false, false));
    EXPECT_FALSE(t.tmrRTime.Enabled());
}

TEST_F(GraficoTempoReale, PauseTogglesAloneAndBelowLevel20OnlyPrintActs) {
    Trend& t = trend();
    EseguiComandoGrafico("Avvia");
    t.tbTrend_ButtonClick(6);
    EXPECT_TRUE(t.grfGrafico.Paused);
    EXPECT_EQ(t.tbTrend(6).Value, 1);
    t.tbTrend_ButtonClick(7);
    t.tbTrend_ButtonClick(5);
    EXPECT_TRUE(t.grfGrafico.Paused);
    t.tbTrend_ButtonClick(6);
    EXPECT_FALSE(t.grfGrafico.Paused);

    LivelloUtente() = 10;
    t.tbTrend_ButtonClick(7);
    EXPECT_TRUE(t.tmrRTime.Enabled());
    t.tbTrend_ButtonClick(6);
    EXPECT_EQ(t.tbTrend(6).Value, 0);
    EXPECT_FALSE(t.grfGrafico.Paused);
    t.tbTrend_ButtonClick(2);
    EXPECT_EQ(stampe_, 1);
}

TEST_F(GraficoTempoReale, ClearRemovesThePoints) {
    Trend& t = trend();
    Slot({"1", "2", "3", "4"});
    CampionaTrend();
    ASSERT_EQ(t.grfGrafico.Punti(0), 1);
    EseguiComandoGrafico("Cancella");
    EXPECT_EQ(t.grfGrafico.Punti(0), 0);
    CampionaTrend();
    EXPECT_EQ(t.grfGrafico.Punti(0), 1);
}

TEST_F(GraficoTempoReale, TrackGroupsFromThePlantList) {
    cartella_.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno\r\nPl2=Tempra\r\n"
                                           "[Pl0]\r\nTk0=1\r\nTk1=1\r\nTk2=1\r\nTk3=1\r\n"
                                           "[Pl1]\r\nTk0=1\r\nTk1=0\r\nTk2=0\r\nTk3=1\r\n"
                                           "[Pl2]\r\nTk0=0\r\nTk1=1\r\n");
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    EXPECT_EQ(MascheraTracceImpianto("Forno"), "1001");
    t.tbTrend_ButtonClick(13);
    EXPECT_EQ(t.tbTrend(13).Value, 1);
    EXPECT_EQ(t.tbTrend(12).Value, 0);
    auto visibile = [&g](int i) {
        g.VarIndex = i;
        return g.VarVisible();
    };
    EXPECT_TRUE(visibile(0));
    EXPECT_FALSE(visibile(1));
    EXPECT_TRUE(t.lblLeg(1).FontStrikethru);
    EXPECT_FALSE(t.lblLeg(1).FontBold);
    EXPECT_TRUE(t.lblLeg(3).FontBold);
    // A short mask shows the tracks beyond it.
    EseguiComandoGrafico("Tempra");
    EXPECT_FALSE(visibile(0));
    EXPECT_TRUE(visibile(2) && visibile(3));
    EseguiComandoGrafico("Tutto");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(visibile(i) && t.lblLeg(i).FontBold && !t.lblLeg(i).FontStrikethru);
    // No plant list: every track.
    QFile::remove(cartella_.percorso("ElencoImpianti.lst"));
    EXPECT_EQ(MascheraTracceImpianto("Forno"), "111111111111");
}

TEST_F(GraficoTempoReale, APlantNamedLikeACommandRunsTheCommand) {
    NomiImpianti()[1] = "Cancella";
    Slot({"1", "2", "3", "4"});
    CampionaTrend();
    EseguiComandoGrafico("Cancella");
    EXPECT_EQ(trend().grfGrafico.Punti(0), 0);
    EXPECT_FALSE(trend().lblLeg(1).FontStrikethru);
}

// --- Sampling ---

TEST_F(GraficoTempoReale, SamplingPlotsTheSlotsAndKeepsTheRoundedValues) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    Slot({"823,47", "", "5", "abc"});
    StileTraccia().TracciaAbilitata[2] = false;
    StileTraccia().TracciaAbilitata[3] = true;
    CampionaTrend();
    g.VarIndex = 0;
    EXPECT_FLOAT_EQ(g.VarLastValue(), 823.47f);
    EXPECT_EQ(t.lblInstValTrack(0).Caption(), "823,5");
    EXPECT_FLOAT_EQ(ValoreRegistrabileTrend(0), 823.5f);
    // An empty slot is plotted as 0 and then reads "0".
    EXPECT_EQ(g.Punti(1), 1);
    EXPECT_EQ(scambio().LabValore(1).Caption(), "0");
    EXPECT_EQ(t.lblInstValTrack(1).Caption(), "0,0");
    EXPECT_EQ(ValoreRegistrabileTrend(1), 0.0f);
    // A track switched off gets nothing.
    EXPECT_EQ(g.Punti(2), 0);
    EXPECT_TRUE(std::isnan(ValoreRegistrabileTrend(2)));
    // A slot that does not convert plots nothing and hands no value on.
    EXPECT_EQ(g.Punti(3), 0);
    EXPECT_TRUE(std::isnan(ValoreRegistrabileTrend(3)));
    EXPECT_EQ(t.lblInstValTrack(3).Caption(), "");
    // One date for the tick.
    g.PosizionaCursore(DataOle(adesso_));
    EXPECT_FLOAT_EQ(g.CursorValue(0), 823.47f);
    EXPECT_FLOAT_EQ(g.CursorValue(1), 0.0f);
}

TEST_F(GraficoTempoReale, TheLegendRefreshEmptiesTheReadOutsButNotTheKeptValues) {
    Trend& t = trend();
    Slot({"10", "20", "30", "40"});
    CampionaTrend();
    AggiornaLegenda();
    EXPECT_EQ(t.lblInstValTrack(0).Caption(), "");
    EXPECT_FLOAT_EQ(ValoreRegistrabileTrend(0), 10.0f);
    EXPECT_FLOAT_EQ(ValoreRegistrabileTrend(3), 40.0f);
    // A track switched off by the options hands no value on from then.
    StileTraccia().TracciaAbilitata[3] = false;
    ApplicaTracce();
    AggiornaLegenda();
    EXPECT_TRUE(std::isnan(ValoreRegistrabileTrend(3)));
    EXPECT_FLOAT_EQ(ValoreRegistrabileTrend(1), 20.0f);
}

TEST_F(GraficoTempoReale, MinutesModeSamplesEveryNthTickAndAStoppedSupervisionStopsTheTimer) {
    Trend& t = trend();
    OpzioniTrend().UnitaCampionamentoTrend = "M";
    OpzioniTrend().CampionamentoTrend = 5;
    ImpostaCampionamentoTrend();
    EXPECT_EQ(t.tmrRTime.Interval(), 60000);
    Slot({"1", "2", "3", "4"});
    std::vector<qsizetype> punti;
    for (int k = 0; k < 11; ++k) {
        CampionaTrend();
        punti.push_back(t.grfGrafico.Punti(0));
    }
    EXPECT_EQ(punti, (std::vector<qsizetype>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    EseguiComandoGrafico("Avvia");
    Supervisione(false);
    CampionaTrend();
    EXPECT_FALSE(t.tmrRTime.Enabled());
    EXPECT_EQ(t.grfGrafico.Punti(0), 3);
}

// --- Legend ---

TEST_F(GraficoTempoReale, TheLegendWalkHighlightsTheNextTrackAndShowsItsStatistics) {
    Trend& t = trend();
    for (const char* v : {"10", "30"}) {
        Slot({v, v, v, v});
        CampionaTrend();
    }
    OpzioniTrend().IndiceLegendaTrend = 3;
    TickLegenda();
    EXPECT_EQ(OpzioniTrend().IndiceLegendaTrend, 0);
    EXPECT_TRUE(t.lblLeg(0).FontBold && t.lblLeg(0).FontUnderline);
    EXPECT_EQ(double(t.lblLeg(0).FontSize), 10.0);
    EXPECT_EQ(t.lblVimmm(0).Caption(), "30,0");
    EXPECT_EQ(t.lblVimmm(1).Caption(), "20,0");
    EXPECT_EQ(t.lblVimmm(2).Caption(), "10,0");
    EXPECT_EQ(t.lblVimmm(0).ForeColor, 255u);
    // Track 1 is struck out by a group: the walk goes from 0 to 3.
    t.lblLeg(1).FontStrikethru = true;
    TickLegenda();
    EXPECT_EQ(OpzioniTrend().IndiceLegendaTrend, 3);
    EXPECT_FALSE(t.lblLeg(0).FontBold || t.lblLeg(0).FontUnderline);
    // Every label out: the previous one goes plain and nothing else changes.
    t.lblLeg(0).FontStrikethru = true;
    TickLegenda();
    TickLegenda();
    EXPECT_FALSE(t.lblLeg(3).FontBold);
    EXPECT_EQ(OpzioniTrend().IndiceLegendaTrend, 3);
}

TEST_F(GraficoTempoReale, HoldingALegendLabelEmphasisesItsTrack) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    StileTraccia().SpessoreTraccia[1] = 3;
    t.lblLeg_MouseDown(1, 2);
    g.VarIndex = 1;
    EXPECT_EQ(g.VarHighlight(), 0);
    t.lblLeg_MouseDown(1, 1);
    g.VarIndex = 1;
    EXPECT_EQ(g.VarHighlight(), 1);
    EXPECT_EQ(g.VarLineWidth(), 6);
    EXPECT_EQ(g.VarHighlightWidth(), 10);
    t.lblLeg_MouseUp(1, 1);
    g.VarIndex = 1;
    EXPECT_EQ(g.VarHighlight(), 0);
    EXPECT_EQ(g.VarLineWidth(), 3);
}

// --- Layout ---

TEST_F(GraficoTempoReale, ResizeKeepsTheMarginsInPixelsAndTheMinimumSize) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    t.WindowState = StatoFinestra::Massimizzata;
    t.Width = 1200 * 15;
    t.Height = 700 * 15;
    t.Form_Resize();
    EXPECT_EQ(int(g.Width), 1027);
    EXPECT_EQ(int(g.Height), 513);
    EXPECT_DOUBLE_EQ(g.AreaTop, 20.45 / 513);
    EXPECT_DOUBLE_EQ(g.AreaLeft, 65.36 / 1027);
    EXPECT_DOUBLE_EQ(t.txtXYlimits(3).Left, 925);
    EXPECT_DOUBLE_EQ(t.txtXYlimits(1).Top, 513 - 34);
    EXPECT_DOUBLE_EQ(t.frmLegenda.Left, 1042);
    EXPECT_DOUBLE_EQ(t.frmInstVal.Top, 528);
    OpzioniTrend().LegendaTrendVisibile = 0;
    DimensionaGrafico();
    EXPECT_EQ(int(g.Width), 1027 + 152);
    EXPECT_EQ(t.tmrLegenda.Interval(), 0);
    // A normal window below the minimum springs back; a zero-size one too.
    t.WindowState = StatoFinestra::Normale;
    t.Width = 0;
    t.Height = 0;
    t.Form_Resize();
    EXPECT_EQ(double(t.Width), 14850);
    EXPECT_EQ(double(t.Height), 8940);
    // A minimised window of no size leaves the fractions as they were.
    t.WindowState = StatoFinestra::Minimizzata;
    const double prima = g.AreaTop;
    t.Width = 0;
    t.Height = 0;
    t.Form_Resize();
    EXPECT_EQ(int(g.Height), 0);
    EXPECT_DOUBLE_EQ(g.AreaTop, prima);
}

// --- Cursor, limit boxes and zoom ---

TEST_F(GraficoTempoReale, TheCursorReadOutShowsEachTrackAtTheCursor) {
    Trend& t = trend();
    Slot({"12,34", "5", "6", "7"});
    CampionaTrend();
    t.grfGrafico.PosizionaCursore(DataOle(adesso_));
    t.grfGrafico_CursorMove();
    EXPECT_TRUE(t.frmVCursore.Visible);
    EXPECT_EQ(t.lblVTrack(0).Caption(), "12,3");
    EXPECT_FALSE(t.lblDate.Caption().isEmpty());
    t.grfGrafico_MouseUp(1);
    EXPECT_FALSE(t.frmVCursore.Visible);
}

TEST_F(GraficoTempoReale, ALimitBoxOpensOnItsZoneAndAppliesOnEnter) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    t.grfGrafico_MouseMove(400, 200);
    t.grfGrafico_Click();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(t.txtXYlimits(i).Visible);
    t.grfGrafico_MouseMove(30, 20);
    t.grfGrafico_Click();
    CasellaLimite& c = t.txtXYlimits(0);
    ASSERT_TRUE(c.Visible);
    EXPECT_EQ(c.Text(), "100,0");
    EXPECT_EQ(t.txtXYlimits_KeyPress(0, 'x'), 0);
    EXPECT_EQ(t.txtXYlimits_KeyPress(0, '.'), ',');
    c.setText("1500");
    t.txtXYlimits_KeyPress(0, 13);
    EXPECT_FALSE(c.Visible);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 999.9f);
    EXPECT_FLOAT_EQ(g.TrackYMax, 999.9f);
    // A text that does not convert (a grouping character) hides the box and changes nothing.
    t.grfGrafico_Click();
    c.setText("1.000,5");
    t.txtXYlimits_KeyPress(0, 13);
    EXPECT_FALSE(c.Visible);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 999.9f);
    // Esc closes without applying.
    t.grfGrafico_Click();
    c.setText("50");
    t.txtXYlimits_KeyPress(0, 27);
    EXPECT_FALSE(c.Visible);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 999.9f);
}

TEST_F(GraficoTempoReale, TheDateBoxesReadBackWhatTheyShow) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const double prima = g.XDisplayMin;
    // The first date shown: its box, applied unchanged, keeps it (to the second).
    t.grfGrafico_MouseMove(60, g.Height - 15);
    t.grfGrafico_Click();
    ASSERT_TRUE(t.txtXYlimits(2).Visible);
    t.txtXYlimits_KeyPress(2, 13);
    EXPECT_NEAR(double(g.XDisplayMin), prima, 1.0 / 86400);
    // A date later than now in the last box: now.
    t.grfGrafico_MouseMove(g.Width - 50, g.Height - 15);
    t.grfGrafico_Click();
    CasellaLimite& fine = t.txtXYlimits(3);
    ASSERT_TRUE(fine.Visible);
    fine.setText(QString(fine.Text()).replace("2026", "2027").replace("/26 ", "/27 "));
    t.txtXYlimits_KeyPress(3, 13);
    EXPECT_NEAR(double(g.XDisplayMax), DataOle(adesso_), 1e-9);
    // A text that is no date changes nothing.
    t.grfGrafico_Click();
    fine.setText("domani");
    t.txtXYlimits_KeyPress(3, 13);
    EXPECT_FALSE(fine.Visible);
    EXPECT_NEAR(double(g.XDisplayMax), DataOle(adesso_), 1e-9);
}

// A date typed into a date box reads its two-digit year in the station's
// window, the hundred years ending twenty years after the current one: in 2026
// "47" is 1947, and in the years whose window reaches past 2049 a date of the
// current year is read in the current year.
TEST_F(GraficoTempoReale, TheDateBoxesReadTwoDigitYearsInTheStationsWindow) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const QString formato = FormatoDataOraStazione();
    ASSERT_TRUE(formato.contains("yy") && !formato.contains("yyyy")) << formato;
    // The first date shown, in 2026.
    t.grfGrafico_MouseMove(60, g.Height - 15);
    t.grfGrafico_Click();
    CasellaLimite& inizio = t.txtXYlimits(2);
    ASSERT_TRUE(inizio.Visible);
    const QDateTime nel47(QDate(1947, 3, 12), QTime(9, 30, 0));
    inizio.setText(nel47.toString(formato));
    ASSERT_TRUE(inizio.Text().contains("/47 ")) << inizio.Text();
    t.txtXYlimits_KeyPress(2, 13);
    EXPECT_NEAR(double(g.XDisplayMin), DataOle(nel47), 1e-9) << DaDataOle(double(g.XDisplayMin)).toString();
    // The last date shown: an hour before now, with the clock in later years.
    for (const int anno : {2050, 2079, 2080, 2095, 2100}) {
        adesso_ = QDateTime(QDate(anno, 3, 12), QTime(10, 0, 0));
        const QDateTime primaDiOra = adesso_.addSecs(-3600);
        t.grfGrafico_MouseMove(g.Width - 50, g.Height - 15);
        t.grfGrafico_Click();
        CasellaLimite& fine = t.txtXYlimits(3);
        ASSERT_TRUE(fine.Visible);
        fine.setText(primaDiOra.toString(formato));
        t.txtXYlimits_KeyPress(3, 13);
        EXPECT_NEAR(double(g.XDisplayMax), DataOle(primaDiOra), 1e-9)
            << fine.Text() << " read as " << DaDataOle(double(g.XDisplayMax)).toString();
    }
}

// Typing into an open date box as its window does: each key the box takes
// goes into its text (Backspace takes the last character back); Enter last.
void Digita(Trend& t, int casella, const QString& tasti) {
    QString testo = t.txtXYlimits(casella).Text();
    for (const QChar k : tasti + QChar(13)) {
        const int preso = t.txtXYlimits_KeyPress(casella, k.unicode());
        if (preso == 8) testo.chop(1);
        else if (preso != 0) testo += QChar(preso);
        if (t.txtXYlimits(casella).Visible) t.txtXYlimits(casella).setText(testo);
    }
}

// A date typed into a date box the way the box shows dates is applied, on a
// station of either language: typed whole over the selected text, or its
// morning turned into an afternoon.
TEST_F(GraficoTempoReale, ADateTypedAsTheBoxShowsItIsApplied) {
    const struct {
        Lingua lingua;
        const char* fine;        // typed whole into the last date's box
        const char* pomeriggio;  // the keys (\b: Backspace) that turn the first date's 2:00 AM into 2:00 PM
    } casi[] = {
        {Lingua::Italiano, "14/12/26 16:06:00", "\b\b\b\b\b\b\b\b14:00:00"},
        {Lingua::Inglese, "12/14/26 4:06:00 PM", "\b\bPM"},
        {Lingua::Inglese, "12/14/26 4:06 pm", "\b\bpm"},
    };
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    adesso_ = QDateTime(QDate(2026, 12, 14), QTime(18, 0));
    const auto momento = [](int ore, int minuti) {
        return DataOle(QDateTime(QDate(2026, 12, 14), QTime(ore, minuti)));
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fine);
        LinguaDelTest(c.lingua);
        ASSERT_TRUE(LeggiImpostazioniInternazionali());
        g.SetXRange(momento(2, 0), momento(18, 0));
        g.XDisplayMin = momento(2, 0);
        g.XDisplayMax = momento(18, 0);

        t.grfGrafico_MouseMove(g.Width - 50, g.Height - 15);
        t.grfGrafico_Click();
        ASSERT_TRUE(t.txtXYlimits(3).Visible);
        t.txtXYlimits(3).setText(QString());  // its whole text selected, then typed over
        Digita(t, 3, c.fine);
        EXPECT_FALSE(t.txtXYlimits(3).Visible);
        EXPECT_NEAR(double(g.XDisplayMax), momento(16, 6), 1e-9);

        t.grfGrafico_MouseMove(60, g.Height - 15);
        t.grfGrafico_Click();
        ASSERT_TRUE(t.txtXYlimits(2).Visible);
        Digita(t, 2, c.pomeriggio);
        EXPECT_NEAR(double(g.XDisplayMin), momento(14, 0), 1e-9);
    }
}

TEST_F(GraficoTempoReale, TheRightButtonSwitchesBetweenScaleAndZoom) {
    cartella_.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackYMin=0\r\nTrackYMax=1000\r\nTrackYMin_Zoom=500\r\n"
                                        "TrackYMax_Zoom=700\r\n");
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    t.grfGrafico_MouseUp(2);
    EXPECT_TRUE(ZoomTrendAttivo());
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, 500);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 700);
    t.grfGrafico_MouseUp(2);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, 0);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 1000);
    // Without zoom keys the zoom shows the scale.
    cartella_.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackYMax=800\r\n");
    t.grfGrafico_MouseUp(2);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 800);
    t.grfGrafico_MouseUp(3);
    EXPECT_TRUE(ZoomTrendAttivo());
    // A limit that is no number takes its key's default, never 0.
    cartella_.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackYMin=-5\r\nTrackYMax=abc\r\nTrackYMin_Zoom=x\r\n");
    t.grfGrafico_MouseUp(2);
    EXPECT_FALSE(ZoomTrendAttivo());
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, -5);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 100);
    t.grfGrafico_MouseUp(2);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, -5);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 100);
}

}  // namespace

namespace {

// No channels in the configuration: an empty chart that every routine leaves alone.
TEST(GraficoSenzaCanali, AnEmptyChartThatNothingBreaks) {
    CartellaTemp cartella;
    ImpostaPercorsiProgramma();
    NumeroTracce() = 0;
    Trend& t = trend();
    t.Carica();
    StatoEsecuzione().SupervisioneFerma = false;
    EXPECT_EQ(t.grfGrafico.VarNum(), 0);
    CampionaTrend();
    TickLegenda();
    AggiornaLegenda();
    ApplicaTracce();
    EseguiComandoGrafico("Tutto");
    EXPECT_EQ(t.tmrLegenda.Interval(), 0);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(std::isnan(ValoreRegistrabileTrend(i)));
}

}  // namespace

}  // namespace
}  // namespace grafico_test
