#include "trend/salva_opzioni_trend.h"

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "trend/grafico.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace {
QString TestoInteroOpz(qint64 n) { return QString::number(n); }
QString BandieraOpz(bool acceso) { return acceso ? QStringLiteral("1") : QStringLiteral("0"); }

// A track's width box as a whole number; false when its text is not one.
bool SpessoreDaCasellaOpz(const Etichetta& casella, int32_t& spessore) {
    double v = 0;
    return NumeroStretto(casella.Text().trimmed(), v) && ArrotondaInt32(v, spessore);
}

// The colours of both charts, each applied and then written as the chart
// reports it.
void SalvaColoriOpz(GraficoTrend& g, const QString& sezione) {
    const frmOpzTrend& d = FrmOpzTrend();
    auto scrivi = [&sezione](const char* chiave, const QString& valore) {
        ScriviIni(sezione, QString::fromLatin1(chiave), valore);
    };
    g.TrackBackColor = static_cast<quint32>(d.pctCGraf.BackColor);
    scrivi("TrackBackColor", TestoInteroOpz(g.TrackBackColor));
    g.GridColor = static_cast<quint32>(d.pctCDiv.BackColor);
    scrivi("GridColor", TestoInteroOpz(g.GridColor));
    // The chart keeps the cursor combined with the background, so the cursor
    // keeps its visible colour when only the background changes.
    g.CursorColor = static_cast<quint32>(d.pctCCurs.BackColor) ^ static_cast<quint32>(d.pctCGraf.BackColor);
    scrivi("CursorColor", TestoInteroOpz(g.CursorColor));
}

// Grid, divisions, label format and the scale (display limits set equal to
// it), each applied and then written as the chart reports it.
void SalvaGrigliaEScalaOpz(GraficoTrend& g, const QString& sezione, bool scriviFormato) {
    frmOpzTrend& d = FrmOpzTrend();
    auto scrivi = [&sezione](const char* chiave, const QString& valore) {
        ScriviIni(sezione, QString::fromLatin1(chiave), valore);
    };
    switch ((d.chkLOriz.Value() == 1 ? 1 : 0) + (d.chkLVert.Value() == 1 ? 10 : 0)) {
        case 0: g.GridMode = 0; break;
        case 1: g.GridMode = 1; break;
        case 10: g.GridMode = 2; break;
        default: g.GridMode = 3; break;
    }
    scrivi("GridMode", TestoInteroOpz(g.GridMode));
    g.GridStyle = d.optTyDiv(0).Value() == 1 ? 0 : 1;
    scrivi("GridStyle", TestoInteroOpz(g.GridStyle));
    g.XMajorTicNum = NumeroChiaveGrafico(d.txtNrTic(0).Text()) + 2;
    scrivi("XMajorTicNum", TestoInteroOpz(g.XMajorTicNum));
    g.TrackYMajorTicNum = NumeroChiaveGrafico(d.txtNrTic(1).Text()) + 2;
    scrivi("TrackYMajorTicNum", TestoInteroOpz(g.TrackYMajorTicNum));
    const QString formato = FormatoEtichetteY(d.cbTrackFormat.List(d.cbTrackFormat.ListIndex()).trimmed());
    g.TrackYLabelFormat = formato;
    if (scriviFormato) scrivi("TrackYLabelFormat", formato);
    // A limit that does not convert leaves the scale as it was.
    double limite = 0;
    if (LimiteAsse(d.txtTrackMax.Text(), limite)) g.TrackYMax = limite;
    g.TrackYDisplayMax = static_cast<double>(g.TrackYMax);
    scrivi("TrackYMax", d.txtTrackMax.Text().trimmed());
    scrivi("TrackYMax_Zoom", d.txtTrackMax_Zoom.Text().trimmed());
    if (LimiteAsse(d.txtTrackMin.Text(), limite)) g.TrackYMin = limite;
    g.TrackYDisplayMin = static_cast<double>(g.TrackYMin);
    scrivi("TrackYMin", d.txtTrackMin.Text().trimmed());
    scrivi("TrackYMin_Zoom", d.txtTrackMin_Zoom.Text().trimmed());
}

// One track's colour (only a ticked track takes the box's colour) and width
// (a width box that is not a whole number keeps the width).
void SalvaTracciaOpz(int i, const QString& sezione, int32_t& colore, int32_t& spessore) {
    frmOpzTrend& d = FrmOpzTrend();
    const QString n = QString::number(i);
    if (d.chTrackEnable(i).Value() == 1) colore = static_cast<int32_t>(d.pctTrackColor(i).BackColor & 0xFFFFFF);
    ScriviIni(sezione, "TrackColor" + n, TestoInteroOpz(colore));
    int32_t nuovo = 0;
    if (SpessoreDaCasellaOpz(d.txtTrackTick(i), nuovo)) spessore = nuovo;
    ScriviIni(sezione, "TrackThick" + n, TestoInteroOpz(spessore));
}
}  // namespace

void SalvaOpzioniTrend() {
    frmOpzTrend& d = FrmOpzTrend();
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    OpzioniTrendDati& o = OpzioniTrend();
    SalvaColoriOpz(g, SEZIONE_TREND);
    o.LegendaTrendVisibile = d.chLegenda.Value() == 1 ? 1 : 0;
    DimensionaGrafico();
    ScriviIni(SEZIONE_TREND, QStringLiteral("Legenda"), BandieraOpz(o.LegendaTrendVisibile == 1));
    o.StampaSfondoBianco = d.optStampa(0).Value() == 1 ? 0 : 1;
    ScriviIni(SEZIONE_TREND, QStringLiteral("iOpzioniStampa"), BandieraOpz(o.StampaSfondoBianco == 1));
    SalvaGrigliaEScalaOpz(g, SEZIONE_TREND, true);
    o.CampionamentoTrend = NumeroChiaveGrafico(d.txtTempo.Text());
    ScriviIni(SEZIONE_TREND, QStringLiteral("lRTimeSplTime"), d.txtTempo.Text().trimmed());
    o.UnitaCampionamentoTrend =
        d.cbTempo.List(d.cbTempo.ListIndex()).trimmed() == Stringa(216) ? QStringLiteral("S") : QStringLiteral("M");
    ScriviIni(SEZIONE_TREND, QStringLiteral("strRTimeSplTimeUnit"), o.UnitaCampionamentoTrend);
    // The timer's interval, the minute count and the X range of 250 periods
    // ending now; sampling is neither started nor stopped.
    ImpostaCampionamentoTrend();
    StileTracciaDati& s = StileTraccia();
    for (int i = 0; i < frmOpzTrend::NUMERO_TRACCE; ++i) {
        const auto k = static_cast<size_t>(i);
        const bool acceso = d.chTrackEnable(i).Value() == 1;
        ScriviIni(SEZIONE_TREND, "TrackEnable" + QString::number(i), BandieraOpz(acceso));
        s.TracciaAbilitata[k] = acceso;
        SalvaTracciaOpz(i, SEZIONE_TREND, s.ColoreTraccia[k], s.SpessoreTraccia[k]);
    }
    g.Refresh();
}

void SalvaOpzioniStorico() {
    frmOpzTrend& d = FrmOpzTrend();
    GraficoTrend& g = *d.GraficoAperto;
    SalvaColoriOpz(g, SEZIONE_STORICO);
    OpzioneStampaStorico() = d.optStampa(0).Value() == 1 ? 0 : 1;
    ScriviIni(SEZIONE_STORICO, QStringLiteral("iOpzioniStampa"), BandieraOpz(OpzioneStampaStorico() == 1));
    SalvaGrigliaEScalaOpz(g, SEZIONE_STORICO, false);
    for (int i = 0; i < frmOpzTrend::NUMERO_TRACCE; ++i) {
        const auto k = static_cast<size_t>(i);
        SalvaTracciaOpz(i, SEZIONE_STORICO, ColoreTracciaStorico()[k], SpessoreTracciaStorico()[k]);
    }
    g.Refresh();
}
