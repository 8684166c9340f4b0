// The history window's chart settings: the defaults of [Form STORICO], the
// track styles on the chart, and the options command.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "run/stato.h"
#include "history/storico.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"

TEST(Storico, WithoutItsSectionTheChartTakesTheDefaults) {
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI", "[Form TREND]\r\nTrackThick3=3\r\nTrackBackColor=255\r\n");
    storico().Carica();
    const GraficoTrend& g = storico().grfGrafico;
    EXPECT_EQ(g.TrackBackColor, 0u);
    EXPECT_EQ(g.GridColor, 32768u);
    EXPECT_EQ(g.GridMode, 3);
    EXPECT_EQ(g.GridStyle, 0);
    EXPECT_EQ(g.XMajorTicNum, 5);
    EXPECT_EQ(g.TrackYMajorTicNum, 5);
    EXPECT_EQ(g.CursorColor, 65280u);
    EXPECT_EQ(OpzioneStampaStorico(), 1);
    for (int16_t f : FiltroEventi()) EXPECT_EQ(f, 0);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(ColoreTracciaStorico()[i], ColoriTracciaPredefiniti[i]) << i;
        EXPECT_EQ(SpessoreTracciaStorico()[i], 2) << i;
    }
    EXPECT_EQ(g.VarNum(), 12);
    EXPECT_EQ(storico().tbStorico(15).Caption, Stringa(213));
}

TEST(Storico, TrackStylesComeFromItsOwnSection) {
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI",
                    "[Form STORICO]\r\nTrackColor3=\r\nTrackColor4=12345\r\nTrackColor5=-1\r\nTrackThick6=3\r\n"
                    "GridMode=1\r\niOpzioniStampa=0\r\nFiltroEventi4=1\r\n");
    storico().Carica();
    EXPECT_EQ(ColoreTracciaStorico()[3], 0);  // present but empty: black
    EXPECT_EQ(ColoreTracciaStorico()[4], 12345);
    EXPECT_EQ(ColoreTracciaStorico()[5], 16711935);
    EXPECT_EQ(SpessoreTracciaStorico()[6], 3);
    EXPECT_EQ(storico().grfGrafico.GridMode, 1);
    EXPECT_EQ(OpzioneStampaStorico(), 0);
    EXPECT_EQ(FiltroEventi()[4], 1);
    GraficoTrend& g = storico().grfGrafico;
    g.VarIndex = 4;
    EXPECT_EQ(g.VarLineColor(), 12345u);
    g.VarIndex = 6;
    EXPECT_EQ(g.VarLineWidth(), 3);
    // Read-out boxes follow the chart's background and the lines' colours.
    EXPECT_EQ(storico().lblVTrack(4).ForeColor, 12345u);
    EXPECT_EQ(storico().lblVTrack(4).BackColor, 0u);
}

TEST(Storico, OptionsCommandNeedsLevelTwenty) {
    CartellaTemp cartella;
    storico().Carica();
    const struct {
        int livello;
        bool aperto;
    } casi[] = {{0, false}, {10, false}, {20, true}, {50, true}};
    for (const auto& c : casi) {
        ModoOpzioniGrafico() = "Trend";
        LivelloUtente() = static_cast<int16_t>(c.livello);
        EseguiComandoStorico(Stringa(213));
        EXPECT_EQ(FrmOpzTrend().Visible(), c.aperto) << c.livello;
        if (!c.aperto) continue;
        EXPECT_EQ(ModoOpzioniGrafico(), "Storico");
        EXPECT_FALSE(storico().grfGrafico.Enabled);
        EXPECT_FALSE(mdiForm().Abilitata);
        FrmOpzTrend().QueryUnload();
        EXPECT_TRUE(storico().grfGrafico.Enabled);
        EXPECT_TRUE(mdiForm().Abilitata);
    }
    EseguiComandoStorico("Stampa");  // not a command of this window yet
    EXPECT_FALSE(FrmOpzTrend().Visible());
}
