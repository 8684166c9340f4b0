// The edit, save and apply loop of both charts: the dialog edits, OK or
// Applica applies to the live chart and writes the section, and the chart's
// own loaders read back the same chart after a restart.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

#include "banco_opzioni.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "trend/salva_opzioni_trend.h"

namespace salva_opzioni_trend_test {
namespace {

using SalvaOpzioniTrendTest = BancoOpzioni;

namespace {
// The keys of a section, in the order of the file.
QStringList ChiaviDi(const QByteArray& file, const QString& sezione) {
    QStringList chiavi;
    bool dentro = false;
    // The file is split on CRLF as Latin-1 text; each header line turns collection on only when it
    // names this exact section, so the next section's header ends it, and lines inside without '='
    // are skipped.
    for (const QString& riga : QString::fromLatin1(file).split("\r\n")) {
        if (riga.startsWith('[')) dentro = riga == "[" + sezione + "]";
        else if (dentro && riga.contains('=')) chiavi << riga.section('=', 0, 0);
    }
    return chiavi;
}

// A snapshot of the live chart's drawing and scale settings, taken before a restart and compared
// with the chart loaded after it.
struct Grafico {
    quint32 sfondo, griglia, cursore;
    int modo, stile, ticX, ticY;
    QString formato;
    double min, max, dmin, dmax;
};
// Brace initialisation fills the fields in declaration order, so this list must follow the
// struct's field order exactly.
Grafico Fotografia(const GraficoTrend& g) {
    return {g.TrackBackColor, g.GridColor, g.CursorColor, g.GridMode, g.GridStyle, g.XMajorTicNum,
            g.TrackYMajorTicNum, g.TrackYLabelFormat, g.TrackYMin, g.TrackYMax, g.TrackYDisplayMin,
            g.TrackYDisplayMax};
}
void Uguali(const Grafico& a, const Grafico& b) {
    EXPECT_EQ(a.sfondo, b.sfondo);
    EXPECT_EQ(a.griglia, b.griglia);
    EXPECT_EQ(a.cursore, b.cursore);
    EXPECT_EQ(a.modo, b.modo);
    EXPECT_EQ(a.stile, b.stile);
    EXPECT_EQ(a.ticX, b.ticX);
    EXPECT_EQ(a.ticY, b.ticY);
    EXPECT_EQ(a.formato, b.formato);
    // The limits are compared with EXPECT_FLOAT_EQ, so a value read back from its text only has to
    // match to within four float units in the last place.
    EXPECT_FLOAT_EQ(a.min, b.min);
    EXPECT_FLOAT_EQ(a.max, b.max);
    EXPECT_FLOAT_EQ(a.dmin, b.dmin);
    EXPECT_FLOAT_EQ(a.dmax, b.dmax);
}
}  // namespace

// Track 5 starts enabled with colour 777 from the file; the dialog then changes every group of
// boxes before OK, so one save covers the whole section.
TEST_F(SalvaOpzioniTrendTest, EditedRealTimeOptionsApplyAtOnceAndSurviveARestart) {
    Ini("[Form TREND]\r\nTrackEnable5=1\r\nTrackColor5=777\r\n");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    // The colour dialogs take these answers in click order: background, then cursor, then track
    // 0's colour at pctTrackColor_Click(0).
    dialoghi_->risposte = {"16777215", "255", "4210752"};
    d.pctCGraf_Click();      // white background
    d.pctCCurs_Click();      // red cursor as seen
    d.chkLVert.setValue(0);  // horizontal lines only
    d.optTyDiv(1).setValue(1);
    d.txtNrTic(0).setText("4");
    d.txtNrTic(1).setText("1");
    d.chLegenda.setValue(0);
    d.optStampa(0).setValue(1);
    d.cbTrackFormat.setListIndex(2);  // "0.00": 0..100 becomes 0,00..99,99
    d.txtTrackMin.setText("-5,5");
    d.txtTrackMin_Zoom.setText("10");
    d.txtTrackMax_Zoom.setText("20,25");
    d.cbTempo.setListIndex(1);  // minutes
    d.txtTempo.setText("2");
    d.chTrackEnable(5).setValue(0);  // unticked: keeps its colour, takes its width
    d.txtTrackTick(5).setText("1");
    d.chTrackEnable(0).setValue(1);
    d.pctTrackColor_Click(0);
    d.txtTrackTick(0).setText("3");
    d.cmdUscita_Click(0);

    // Applied at once.
    GraficoTrend& g = trend().grfGrafico;
    EXPECT_EQ(g.TrackBackColor, 16777215u);
    // The cursor is stored XOR the background: 255 ^ 16777215 gives 16776960, the value found in
    // the file below, while the dialog shows 255.
    EXPECT_EQ(g.CursorColor, 255u ^ 16777215u);
    EXPECT_EQ(g.GridMode, 1);
    EXPECT_EQ(g.GridStyle, 1);
    // Each stored tick count is two above its box: "4" gives 6 and "1" gives 3.
    EXPECT_EQ(g.XMajorTicNum, 6);
    EXPECT_EQ(g.TrackYMajorTicNum, 3);
    EXPECT_EQ(g.TrackYLabelFormat, "0.00");
    // Format "0.00" caps the scale at 99,99, so the maximum of 100 becomes 99.99, and the display
    // limits follow the new scale.
    EXPECT_FLOAT_EQ(g.TrackYMax, 99.99f);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMax, 99.99f);
    EXPECT_FLOAT_EQ(g.TrackYMin, -5.5f);
    EXPECT_FLOAT_EQ(g.TrackYDisplayMin, -5.5f);
    const OpzioniTrendDati& o = OpzioniTrend();
    EXPECT_EQ(o.LegendaTrendVisibile, 0);
    EXPECT_EQ(o.StampaSfondoBianco, 0);
    EXPECT_EQ(o.CampionamentoTrend, 2);
    EXPECT_EQ(o.UnitaCampionamentoTrend, "M");
    EXPECT_EQ(o.ContatoreMinutiTrend, 2);
    // With minutes chosen, the timer runs at 60000 ms, one tick a minute, and the period of 2 is
    // carried in the minute counter.
    EXPECT_EQ(trend().tmrRTime.Interval(), 60000);
    EXPECT_NEAR(g.XSpan, 120.0 / 345.6, 1e-9);
    EXPECT_NEAR(g.XMax - g.XMin, g.XSpan, 1e-9);
    const StileTracciaDati& s = StileTraccia();
    EXPECT_TRUE(s.TracciaAbilitata[0]);
    EXPECT_EQ(s.ColoreTraccia[0], 4210752);
    EXPECT_EQ(s.SpessoreTraccia[0], 3);
    EXPECT_FALSE(s.TracciaAbilitata[5]);
    EXPECT_EQ(s.ColoreTraccia[5], 777);
    EXPECT_EQ(s.SpessoreTraccia[5], 1);

    // Every key of the section, in the save's order, as plain text.
    const QStringList attese = {"TrackBackColor", "GridColor", "CursorColor", "Legenda", "iOpzioniStampa",
                                "GridMode", "GridStyle", "XMajorTicNum", "TrackYMajorTicNum", "TrackYLabelFormat",
                                "TrackYMax", "TrackYMax_Zoom", "TrackYMin", "TrackYMin_Zoom", "lRTimeSplTime",
                                "strRTimeSplTimeUnit"};
    // Only presence is checked here; each of the 12 tracks must have its enable, colour and width
    // keys, whether ticked or not.
    const QStringList chiavi = ChiaviDi(cartella_.leggi("Supervisore.INI"), "Form TREND");
    for (const QString& k : attese) EXPECT_TRUE(chiavi.contains(k)) << k.toStdString();
    for (int i = 0; i < 12; ++i)
        for (const char* k : {"TrackEnable", "TrackColor", "TrackThick"})
            EXPECT_TRUE(chiavi.contains(k + QString::number(i))) << k << i;
    EXPECT_EQ(Chiave("Form TREND", "CursorColor"), "16776960");
    // Scale limits are written with the chart format and a decimal comma ("-5,5" becomes "-5,50"),
    // while the zoom limits keep the text as typed.
    EXPECT_EQ(Chiave("Form TREND", "TrackYMax"), "99,99");
    EXPECT_EQ(Chiave("Form TREND", "TrackYMin"), "-5,50");
    EXPECT_EQ(Chiave("Form TREND", "TrackYMin_Zoom"), "10");
    EXPECT_EQ(Chiave("Form TREND", "TrackYMax_Zoom"), "20,25");
    EXPECT_EQ(Chiave("Form TREND", "Legenda"), "0");
    EXPECT_EQ(Chiave("Form TREND", "strRTimeSplTimeUnit"), "M");
    EXPECT_EQ(Chiave("Form TREND", "TrackColor5"), "777");
    EXPECT_EQ(Chiave("Form TREND", "TrackEnable5"), "0");
    EXPECT_EQ(Chiave("Form TREND", "TrackColor1"), "16777215");  // the built-in colour, written out
    // Colours, counts and widths must be plain integers, with no decimals or separators.
    const QRegularExpression intero("^-?[0-9]+$");
    for (const char* k : {"TrackBackColor", "GridColor", "CursorColor", "GridMode", "XMajorTicNum", "TrackThick0"})
        EXPECT_TRUE(intero.match(Chiave("Form TREND", k)).hasMatch()) << k;

    // A restart gives the same chart and settings.
    const Grafico prima = Fotografia(g);
    const StileTracciaDati stilePrima = s;
    {
        Stazione riavvio;
        ImpostaCartellaProgramma(cartella_.percorso());
        CaricaTrend();
        Uguali(Fotografia(trend().grfGrafico), prima);
        EXPECT_EQ(OpzioniTrend().LegendaTrendVisibile, 0);
        EXPECT_EQ(OpzioniTrend().StampaSfondoBianco, 0);
        EXPECT_EQ(OpzioniTrend().CampionamentoTrend, 2);
        EXPECT_EQ(OpzioniTrend().UnitaCampionamentoTrend, "M");
        EXPECT_EQ(StileTraccia().TracciaAbilitata, stilePrima.TracciaAbilitata);
        EXPECT_EQ(StileTraccia().ColoreTraccia, stilePrima.ColoreTraccia);
        EXPECT_EQ(StileTraccia().SpessoreTraccia, stilePrima.SpessoreTraccia);
        // The dialog opened again shows what was saved.
        frmOpzTrend& di = Apri("Trend");
        // The reopened dialog shows the cursor as seen, 255, not the stored value 16776960.
        EXPECT_EQ(di.pctCCurs.BackColor, 255u);
        EXPECT_EQ(di.txtTrackMin_Zoom.Text(), "10");
        EXPECT_EQ(di.cbTempo.List(di.cbTempo.ListIndex()), Stringa(217));
        // Button 2 is pressed to leave the dialog, as after Applica (1) in the zoom case; OK is 0.
        di.cmdUscita_Click(2);
    }
}

// Limits that do not convert when OK is pressed are checked first: only
// converting, consistent limits reach the file, and the next start keeps them.
TEST_F(SalvaOpzioniTrendTest, LimitsThatDoNotConvertAreCheckedBeforeTheSave) {
    Ini("");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    // "-" and an empty text are the inputs that do not convert; OK must replace them before
    // anything is written.
    d.txtTrackMin.setText("-");
    d.txtTrackMax.setText("");
    d.txtTrackMin_Zoom.setText("-");
    d.txtTrackMax_Zoom.setText("50");
    d.txtTempo.setText("");
    d.cmdUscita_Click(0);
    for (const char* k : {"TrackYMin", "TrackYMax", "TrackYMin_Zoom", "TrackYMax_Zoom"}) {
        double v = 0;
        EXPECT_TRUE(LimiteAsse(Chiave("Form TREND", k), v)) << k;
    }
    // Limits that do not convert are stored as 0, written with one decimal, hence "0,0".
    EXPECT_EQ(Chiave("Form TREND", "TrackYMin"), "0,0");
    EXPECT_EQ(Chiave("Form TREND", "TrackYMax"), "0,0");
    // The zoom maximum of 50 lies above the new scale maximum of 0, so it is brought down to 0 as
    // well.
    EXPECT_EQ(Chiave("Form TREND", "TrackYMax_Zoom"), "0,0");
    // An emptied interval in seconds is stored as the least allowed, never 0.
    EXPECT_EQ(Chiave("Form TREND", "lRTimeSplTime"), "10");
    EXPECT_EQ(trend().tmrRTime.Interval(), 10000);
}

// Values the dialog never writes are read, shown as it can, and written valid.
TEST_F(SalvaOpzioniTrendTest, OkWritesValidValuesOverHandEditedOnes) {
    // Every value here is out of range or unreadable for its box; opening the dialog and pressing
    // OK without edits rewrites them.
    Ini("[Form TREND]\r\niOpzioniStampa=2\r\nGridMode=7\r\nXMajorTicNum=12\r\nTrackYMajorTicNum=0\r\n"
        "TrackYLabelFormat=#.#\r\nTrackBackColor=-1\r\nTrackThick2=abc\r\n");
    CaricaTrend();
    frmOpzTrend& d = Apri("Trend");
    d.cmdUscita_Click(0);
    EXPECT_EQ(Chiave("Form TREND", "iOpzioniStampa"), "1");
    EXPECT_EQ(Chiave("Form TREND", "GridMode"), "0");
    // 12 shows as 10 in the box, is clamped to 5 and is written back as 5 + 2 = 7; likewise 0
    // shows as -2, goes to 0 and comes back as 2.
    EXPECT_EQ(Chiave("Form TREND", "XMajorTicNum"), "7");
    EXPECT_EQ(Chiave("Form TREND", "TrackYMajorTicNum"), "2");
    EXPECT_EQ(Chiave("Form TREND", "TrackYLabelFormat"), "0.0");
    // A colour of -1 is replaced by 16777215, which the restart below loads as the background.
    EXPECT_EQ(Chiave("Form TREND", "TrackBackColor"), "16777215");
    EXPECT_EQ(Chiave("Form TREND", "TrackThick2"), "2");  // no number: the default width
    Stazione riavvio;
    ImpostaCartellaProgramma(cartella_.percorso());
    CaricaTrend();
    EXPECT_EQ(trend().grfGrafico.TrackBackColor, 16777215u);
}

// Saving while the zoom is on shows the new full scale and leaves the zoom state alone.
TEST_F(SalvaOpzioniTrendTest, SaveSetsTheDisplayToTheScaleWhateverTheZoom) {
    Ini("");
    CaricaTrend();
    // The zoom is on and shows 20..30; Applica must reset the display to the full scale 0..200 and
    // keep the flag set.
    ZoomTrendAttivo() = true;
    trend().grfGrafico.TrackYDisplayMin = 20;
    trend().grfGrafico.TrackYDisplayMax = 30;
    frmOpzTrend& d = Apri("Trend");
    d.txtTrackMax.setText("200");
    d.cmdUscita_Click(1);
    EXPECT_TRUE(ZoomTrendAttivo());
    EXPECT_FLOAT_EQ(trend().grfGrafico.TrackYDisplayMin, 0.0f);
    EXPECT_FLOAT_EQ(trend().grfGrafico.TrackYDisplayMax, 200.0f);
    d.cmdUscita_Click(2);
}

TEST_F(SalvaOpzioniTrendTest, HistoryOptionsApplyToTheHistoryChartAndItsSection) {
    // Form TREND holds width 1 for track 0; the history chart's edits go to Form STORICO and must
    // leave it unchanged.
    Ini("[Form TREND]\r\nTrackThick0=1\r\n");
    storico().Carica();
    storico().lblLeg(0).Visible = true;
    storico().lblLeg(3).Visible = true;
    frmOpzTrend& d = Apri("Storico");
    // The answers are taken in click order: background first, then track 3's colour.
    dialoghi_->risposte = {"16777215", "8421376"};
    d.pctCGraf_Click();
    d.pctTrackColor_Click(3);
    d.txtTrackTick(0).setText("3");
    d.cbTrackFormat.setListIndex(0);
    d.chkFiltroEventi(1).setValue(1);
    d.chkFiltroEventi(6).setValue(1);
    d.cmdUscita_Click(0);

    // The history chart gets the new background, while the cursor keeps the colour it shows,
    // 65280, stored XOR the white background.
    GraficoTrend& g = storico().grfGrafico;
    EXPECT_EQ(g.TrackBackColor, 16777215u);
    EXPECT_EQ(g.CursorColor, 65280u ^ 16777215u);  // the cursor keeps its visible colour
    EXPECT_EQ(g.TrackYLabelFormat, "0");
    // VarIndex picks the track whose line colour or width VarLineColor and VarLineWidth report.
    g.VarIndex = 3;
    EXPECT_EQ(g.VarLineColor(), 8421376u);
    g.VarIndex = 0;
    EXPECT_EQ(g.VarLineWidth(), 3);
    EXPECT_EQ(storico().lblLeg(3).ForeColor, 8421376u);
    EXPECT_EQ(storico().pctLegenda.BackColor, 16777215u);
    // Only ticked filters become 1; box 0 was left unticked and stays 0 in memory and in the file.
    EXPECT_EQ(FiltroEventi()[1], 1);
    EXPECT_EQ(FiltroEventi()[0], 0);
    EXPECT_EQ(Chiave("Form STORICO", "FiltroEventi6"), "1");
    EXPECT_EQ(Chiave("Form STORICO", "FiltroEventi0"), "0");
    EXPECT_EQ(Chiave("Form STORICO", "TrackThick0"), "3");
    // With format index 0 chosen, the scale maximum is written with no decimals.
    EXPECT_EQ(Chiave("Form STORICO", "TrackYMax"), "1000");
    // Keys of the real-time chart only are not written for the history chart.
    for (const char* k : {"TrackYLabelFormat", "Legenda", "lRTimeSplTime", "TrackEnable0"})
        EXPECT_EQ(Chiave("Form STORICO", k), "<assente>") << k;
    EXPECT_EQ(Chiave("Form TREND", "TrackThick0"), "1");

    // After the restart the history chart reads back its background, cursor, widths, colours and
    // filters from its own section.
    Stazione riavvio;
    ImpostaCartellaProgramma(cartella_.percorso());
    storico().Carica();
    EXPECT_EQ(storico().grfGrafico.TrackBackColor, 16777215u);
    EXPECT_EQ(storico().grfGrafico.CursorColor, 65280u ^ 16777215u);
    EXPECT_EQ(SpessoreTracciaStorico()[0], 3);
    EXPECT_EQ(ColoreTracciaStorico()[3], 8421376);
    EXPECT_EQ(FiltroEventi()[6], 1);
    storico().grfGrafico.VarIndex = 0;
    EXPECT_EQ(storico().grfGrafico.VarLineWidth(), 3);
}

}  // namespace
}  // namespace salva_opzioni_trend_test
