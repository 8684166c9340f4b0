// The history window's chart settings: the defaults of [Form STORICO], the
// track styles on the chart, and the options command; the legend's mouse,
// the zoom of the right button and the plant group buttons.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/collegamenti.h"
#include "platform/stazione.h"
#include "settings/scambio.h"
#include "run/stato.h"
#include "history/storico.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"

namespace storico_test {
namespace {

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
    EXPECT_EQ(ColoreTracciaStorico()[3], 16711680);  // present but empty: no number, the built-in blue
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

// A numeric key of [Form STORICO] whose text is no number takes its default,
// never 0 (a track black on the black background, a Y range of 0..0): the
// seven chart keys, the print option, the event categories, the track colours
// and widths at load, and the limit keys at the zoom switch.
struct CasoChiaveStorico {
    const char* chiave;
    const char* testo;
    std::function<double()> valore;
    double atteso;
    friend std::ostream& operator<<(std::ostream& os, const CasoChiaveStorico& c) {
        return os << c.chiave << '_' << c.testo;
    }
};

class ChiaviStoricoNonNumeri : public ::testing::TestWithParam<CasoChiaveStorico> {};

TEST_P(ChiaviStoricoNonNumeri, TakeTheirDefault) {
    const CasoChiaveStorico& c = GetParam();
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI", QByteArray("[Form STORICO]\r\n") + c.chiave + '=' + c.testo + "\r\n");
    storico().Carica();
    EXPECT_EQ(c.valore(), c.atteso);
}

namespace {
const GraficoTrend& GraficoStorico() { return storico().grfGrafico; }
// The Y range the right button shows: zoom on, then zoom off.
double VistaZoom(bool minimo, bool zoom) {
    ZoomStoricoAttivo() = !zoom;
    storico().grfGrafico_MouseUp(2);
    return minimo ? GraficoStorico().TrackYDisplayMin : GraficoStorico().TrackYDisplayMax;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    FormStorico, ChiaviStoricoNonNumeri,
    ::testing::Values(
        CasoChiaveStorico{"TrackBackColor", "nero", [] { return double(GraficoStorico().TrackBackColor); }, 0},
        CasoChiaveStorico{"GridColor", "verde", [] { return double(GraficoStorico().GridColor); }, 32768},
        CasoChiaveStorico{"GridMode", "", [] { return double(GraficoStorico().GridMode); }, 3},
        CasoChiaveStorico{"GridStyle", "x", [] { return double(GraficoStorico().GridStyle); }, 0},
        CasoChiaveStorico{"XMajorTicNum", "cinque", [] { return double(GraficoStorico().XMajorTicNum); }, 5},
        CasoChiaveStorico{"TrackYMajorTicNum", "5 tacche",
                          [] { return double(GraficoStorico().TrackYMajorTicNum); }, 5},
        CasoChiaveStorico{"CursorColor", "&Hxyz", [] { return double(GraficoStorico().CursorColor); }, 65280},
        CasoChiaveStorico{"iOpzioniStampa", "si", [] { return double(OpzioneStampaStorico()); }, 1},
        CasoChiaveStorico{"FiltroEventi3", "on", [] { return double(FiltroEventi()[3]); }, 0},
        CasoChiaveStorico{"TrackColor2", "xyz", [] { return double(ColoreTracciaStorico()[2]); }, 65280},
        CasoChiaveStorico{"TrackColor3", "", [] { return double(ColoreTracciaStorico()[3]); }, 16711680},
        CasoChiaveStorico{"TrackThick4", "spesso", [] { return double(SpessoreTracciaStorico()[4]); }, 2},
        CasoChiaveStorico{"TrackYMax", "abc", [] { return VistaZoom(false, false); }, 100},
        CasoChiaveStorico{"TrackYMin", "1.000,5", [] { return VistaZoom(true, false); }, 0},
        CasoChiaveStorico{"TrackYMax", "cento", [] { return VistaZoom(false, true); }, 100},
        CasoChiaveStorico{"TrackYMax_Zoom", "x", [] { return VistaZoom(false, true); }, 100},
        CasoChiaveStorico{"TrackYMin_Zoom", "", [] { return VistaZoom(true, true); }, 0}),
    NomiCasi());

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

namespace {

// The window loaded over a program folder with the given configuration.
void CaricaStorico(CartellaTemp& cartella, const QByteArray& configurazione) {
    cartella.scrivi("Supervisore.INI", configurazione);
    ImpostaPercorsiProgramma();
    storico().Carica();
}

}  // namespace

// The left button holds a line emphasised (twice its width, the emphasis
// four wider) while it is down; another button's release strikes a plain
// entry out and hides its line, shows a struck one again, and leaves a bold
// one (a track of the pressed plant) as it is. Entries beyond the lines do nothing.
TEST(Storico, LegendMouseEmphasisesAndHidesLines) {
    struct Stato {
        bool grassetto, barrato, visibile;
        int evidenza, larghezza;
    };
    const struct {
        const char* nome;
        int indice;
        Stato prima;
        std::vector<std::pair<bool, int>> eventi;  // (down, button)
        Stato durante;                             // after the first event
        Stato dopo;                                // after all
    } casi[] = {
        {"left_down_up", 1, {false, false, true, 0, 3}, {{true, 1}, {false, 1}}, {false, false, true, 1, 6},
         {false, false, true, 0, 3}},
        {"left_down_other_line_width", 2, {false, false, true, 0, 2}, {{true, 1}}, {false, false, true, 1, 4},
         {false, false, true, 1, 4}},
        {"right_down_does_nothing", 1, {false, false, true, 0, 3}, {{true, 2}}, {false, false, true, 0, 3},
         {false, false, true, 0, 3}},
        {"right_up_strikes_out", 1, {false, false, true, 0, 3}, {{false, 2}}, {false, true, false, 0, 3},
         {false, true, false, 0, 3}},
        {"right_up_twice_shows_again", 1, {false, false, true, 0, 3}, {{false, 2}, {false, 2}},
         {false, true, false, 0, 3}, {false, false, true, 0, 3}},
        {"bold_stays", 1, {true, false, true, 0, 3}, {{false, 2}}, {true, false, true, 0, 3}, {true, false, true, 0, 3}},
        {"beyond_the_lines", 3, {false, false, true, 0, 2}, {{true, 1}, {false, 2}}, {false, false, true, 0, 2},
         {false, false, true, 0, 2}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Stazione fresca;
        CollegaStazione();
        CartellaTemp cartella;
        CaricaStorico(cartella, "[Form STORICO]\r\nTrackThick1=3\r\n");
        Storico& s = storico();
        GraficoTrend& g = s.grfGrafico;
        g.setVarNum(3);
        EtichettaGrafico& e = s.lblLeg(c.indice);
        e.FontBold = c.prima.grassetto;
        e.FontStrikethru = c.prima.barrato;
        auto verifica = [&](const Stato& atteso, const char* quando) {
            SCOPED_TRACE(quando);
            EXPECT_EQ(e.FontBold, atteso.grassetto);
            EXPECT_EQ(e.FontStrikethru, atteso.barrato);
            const auto st = g.Stile(c.indice);
            if (c.indice >= g.VarNum()) return;
            EXPECT_EQ(st.visibile, atteso.visibile);
            EXPECT_EQ(st.evidenza, atteso.evidenza);
            EXPECT_EQ(st.larghezza, atteso.larghezza);
            if (atteso.evidenza) {
                EXPECT_EQ(st.larghezzaEvidenza, atteso.larghezza + 4);
            }
        };
        verifica(c.prima, "before");
        for (size_t k = 0; k < c.eventi.size(); ++k) {
            const auto [giu, pulsante] = c.eventi[k];
            if (giu)
                s.lblLeg_MouseDown(c.indice, pulsante);
            else
                s.lblLeg_MouseUp(c.indice, pulsante);
            if (k == 0) verifica(c.durante, "after the first event");
        }
        verifica(c.dopo, "after all");
        // The other lines are untouched.
        EXPECT_TRUE(g.Stile(0).visibile);
        EXPECT_EQ(g.Stile(0).evidenza, 0);
    }
}

// The right button switches the zoom: on, the shown Y range takes the zoom
// keys (missing: the normal keys); off, the normal keys (missing: 0 and 100);
// a key that is not a number counts as missing. The scale itself stays; the
// left button only hides the cursor read-out.
TEST(Storico, RightButtonSwitchesTheZoomRange) {
    const struct {
        const char* nome;
        const char* chiavi;
        double zoomMin, zoomMax, normaleMin, normaleMax;
    } casi[] = {
        {"zoom_keys", "TrackYMin=10\r\nTrackYMax=500\r\nTrackYMin_Zoom=100\r\nTrackYMax_Zoom=200,5\r\n", 100, 200.5, 10,
         500},
        {"no_zoom_keys", "TrackYMin=-20\r\nTrackYMax=500\r\n", -20, 500, -20, 500},
        {"no_keys", "", 0, 100, 0, 100},
        {"not_numbers", "TrackYMin=abc\r\nTrackYMax=500\r\nTrackYMax_Zoom=x\r\n", 0, 500, 0, 500},
        {"scale_not_a_number", "TrackYMin=-5\r\nTrackYMax=abc\r\n", -5, 100, -5, 100},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Stazione fresca;
        CollegaStazione();
        CartellaTemp cartella;
        CaricaStorico(cartella, QByteArray("[Form STORICO]\r\n") + c.chiavi);
        Storico& s = storico();
        GraficoTrend& g = s.grfGrafico;
        g.TrackYMin = -199.9;
        g.TrackYMax = 999.9;
        ZoomStoricoAttivo() = false;
        s.frmVCursore.Visible = true;
        s.grfGrafico_MouseUp(1);
        EXPECT_FALSE(s.frmVCursore.Visible);
        EXPECT_FALSE(ZoomStoricoAttivo());
        for (int giro = 0; giro < 2; ++giro) {
            s.grfGrafico_MouseUp(2);
            EXPECT_TRUE(ZoomStoricoAttivo());
            EXPECT_EQ(g.TrackYDisplayMin, c.zoomMin);
            EXPECT_EQ(g.TrackYDisplayMax, c.zoomMax);
            s.grfGrafico_MouseUp(2);
            EXPECT_FALSE(ZoomStoricoAttivo());
            EXPECT_EQ(g.TrackYDisplayMin, c.normaleMin);
            EXPECT_EQ(g.TrackYDisplayMax, c.normaleMax);
        }
        EXPECT_EQ(g.TrackYMin, -199.9);
        EXPECT_EQ(g.TrackYMax, 999.9);
    }
}

// A plant button: its tracks' legend entries bold and their lines shown, the
// others struck out and hidden (the plant list's "Tk" keys up to the first
// missing one, the tracks beyond shown; a group not in the list shows every
// track); the distinct units of its tracks, in track order, for the event
// filter, which then lets through only their lines.
TEST(Storico, PlantButtonShowsItsTracksAndFiltersTheirUnits) {
    const QByteArray elenco =
        "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno A\r\nPl2=Forno B\r\n"
        "[Pl1]\r\nTk0=1\r\nTk1=0\r\nTk2=1\r\nTk3=1\r\n"
        "[Pl2]\r\nTk0=0\r\nTk1=1\r\n";
    const struct {
        const char* nome;
        int pulsante;
        const char* accese;  // the lines shown, of 4
        std::vector<int16_t> unita;
        std::vector<QString> righe;
    } casi[] = {
        {"group_with_tracks", 1, "1011", {3, 7}, {"103002 a", "107003 b"}},
        {"keys_end_early", 2, "0111", {5}, {"105004 c"}},
        {"not_in_the_list", 3, "1111", {3, 5, 7}, {"103002 a", "107003 b", "105004 c"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Stazione fresca;
        CollegaStazione();
        CartellaTemp cartella;
        NomiImpianti() = {"Tutto", "Forno A", "Forno B", "Tempra", "", "", ""};
        CaricaStorico(cartella, "[Form STORICO]\r\nFiltroEventi2=1\r\n");
        // Written after the load, whose buttons would put every plant in it.
        cartella.scrivi("ElencoImpianti.lst", elenco);
        // Units of the tracks; the tracks beyond show no unit.
        const char* unitaTraccia[] = {"3", "5", "3", "7"};
        for (int t = 0; t < 4; ++t) scambio().LabNumStrumento(t).setCaption(unitaTraccia[t]);
        Storico& s = storico();
        GraficoTrend& g = s.grfGrafico;
        g.setVarNum(4);
        for (const char* r : {"103002 a", "107003 b", "105004 c", "109002 d"}) s.lstEventi(0).AddItem(r);
        s.tbStorico_ButtonClick(Storico::TUTTO + c.pulsante);
        for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i)
            EXPECT_EQ(s.tbStorico(i).Value, i == Storico::TUTTO + c.pulsante ? 1 : 0) << i;
        std::string accese;
        for (int t = 0; t < 4; ++t) {
            const bool acceso = g.Stile(t).visibile;
            accese += acceso ? '1' : '0';
            EXPECT_EQ(s.lblLeg(t).FontBold, acceso) << t;
            EXPECT_EQ(s.lblLeg(t).FontStrikethru, !acceso) << t;
        }
        EXPECT_EQ(accese, c.accese);
        std::vector<int16_t> unita(FinestraStorico().StrumentoTraccia.begin(), FinestraStorico().StrumentoTraccia.end());
        std::vector<int16_t> attese = c.unita;
        attese.resize(unita.size(), 0);
        EXPECT_EQ(unita, attese);
        EXPECT_EQ(s.lstEventi(1).Voci(), c.righe);
    }
}

}  // namespace
}  // namespace storico_test
