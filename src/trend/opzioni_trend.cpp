/*
 * Holds the real-time chart's options and track styles, and the history chart's track colours,
 * widths, print option and event filter, in one block per station. It also turns the texts of the
 * [Form TREND] keys into those values. Each key goes through ValoreChiaveGrafico or LimiteAsse, so
 * a key that is missing or unreadable gets its default, not zero. CaricaOpzioniTrend and
 * CaricaTracceTrend fill the chart and the blocks. ImpostaCampionamentoTrend derives the timer
 * interval, the minute count and the X range from the period and unit, so it must run after those
 * two are set.
 */
#include "trend/opzioni_trend.h"

#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stazione.h"
#include "settings/file_tracce.h"
#include "trend/trend.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// There is one instance per station, reached through stazione().Parte. The accessors below return
// references into it, so every caller edits the same values.
struct ModuloOpzioniTrend {
    OpzioniTrendDati opzioni;
    StileTracciaDati stile;
    std::array<int32_t, 12> ColoreTracciaStorico = ColoriTracciaPredefiniti;
    std::array<int32_t, 12> SpessoreTracciaStorico{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int16_t OpzioneStampaStorico = 1;
    std::array<int16_t, 7> FiltroEventi{};
};
}  // namespace

OpzioniTrendDati& OpzioniTrend() { return stazione().Parte<ModuloOpzioniTrend>().opzioni; }
StileTracciaDati& StileTraccia() { return stazione().Parte<ModuloOpzioniTrend>().stile; }
std::array<int32_t, 12>& ColoreTracciaStorico() { return stazione().Parte<ModuloOpzioniTrend>().ColoreTracciaStorico; }
std::array<int32_t, 12>& SpessoreTracciaStorico() { return stazione().Parte<ModuloOpzioniTrend>().SpessoreTracciaStorico; }
int16_t& OpzioneStampaStorico() { return stazione().Parte<ModuloOpzioniTrend>().OpzioneStampaStorico; }
std::array<int16_t, 7>& FiltroEventi() { return stazione().Parte<ModuloOpzioniTrend>().FiltroEventi; }

const std::array<int32_t, 12> ColoriTracciaPredefiniti = {255,     16777215, 65280, 16711680, 16576,    16711935,
                                                          65535,   33023,    8421504, 16776960, 16744703, 16777088};

// Val takes the text's leading number, so "12abc" gives 12. When ArrotondaInt32 cannot round the
// number into 32 bits, the result is 0.
int32_t NumeroChiaveGrafico(const QString& testo) {
    int32_t n = 0;
    if (!ArrotondaInt32(Val(testo), n)) return 0;
    return n;
}

int32_t ValoreChiaveGrafico(const QString& testo, int32_t predefinito) {
    // &H and &O forms are whole numbers of their base; any other text must be
    // a number as a whole: "xyz", "" and "12abc" are no number.
    static const QRegularExpression base(QStringLiteral(R"(^\s*&([hH][0-9A-Fa-f]+|[oO][0-7]+)\s*$)"));
    double v = 0;
    if (base.match(testo).hasMatch())
        v = Val(testo);
    else if (!NumeroStretto(testo, v))
        return predefinito;
    // A number that does not round into 32 bits also gives the default. Halves round to even, so
    // "2.5" gives 2 and "3.5" gives 4.
    int32_t n = 0;
    return ArrotondaInt32(v, n) ? n : predefinito;
}

int32_t LeggiChiaveGrafico(const QString& sezione, const QString& chiave, int32_t predefinito) {
    // The default is passed in as its own decimal text, so an absent key parses back to exactly
    // the default.
    return ValoreChiaveGrafico(LeggiIni(sezione, chiave, QString::number(predefinito)), predefinito);
}

// traccia indexes a 12-element array without a check, so it must be 0..11. The text "-1" is tested
// before parsing because it would otherwise parse as a valid number.
int32_t ColoreTracciaChiave(const QString& testo, size_t traccia) {
    const int32_t predefinito = ColoriTracciaPredefiniti[traccia];
    return testo == QLatin1String("-1") ? predefinito : ValoreChiaveGrafico(testo, predefinito);
}

bool LimiteAsse(const QString& testo, double& valore) {
    double v = 0;
    if (!NumeroLocale(testo, v)) return false;
    // Single precision, as the chart's limits are kept.
    valore = static_cast<double>(static_cast<float>(v));
    return true;
}

double LimiteChiaveGrafico(const QString& testo, double predefinito) {
    double v = 0;
    return LimiteAsse(testo, v) ? v : predefinito;
}

// When a zoom key is absent, its text is the scale key's raw text; when it does not parse, it
// falls back to the parsed scale value. With TrackYMax "abc" and no TrackYMax_Zoom, both end up at
// 100.
LimitiVista LimitiZoomGrafico(const QString& sezione, bool zoom) {
    const QString min = LeggiIni(sezione, QStringLiteral("TrackYMin"), QStringLiteral("0"));
    const QString max = LeggiIni(sezione, QStringLiteral("TrackYMax"), QStringLiteral("100"));
    const LimitiVista scala{LimiteChiaveGrafico(min, 0), LimiteChiaveGrafico(max, 100)};
    if (!zoom) return scala;
    return {LimiteChiaveGrafico(LeggiIni(sezione, QStringLiteral("TrackYMin_Zoom"), min), scala.minimo),
            LimiteChiaveGrafico(LeggiIni(sezione, QStringLiteral("TrackYMax_Zoom"), max), scala.massimo)};
}

QString FormatoEtichetteY(const QString& formato) {
    static const QStringList validi = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                       QStringLiteral("0.000")};
    return validi.contains(formato) ? formato : QStringLiteral("0.0");
}

// The format passes through FormatoEtichetteY, so an unknown format counts as "0.0" (1 decimal).
// "0.000" gives 5 − 2 = 3.
int DecimaliFormato(const QString& formato) {
    const QString f = FormatoEtichetteY(formato);
    return f == QLatin1String("0") ? 0 : static_cast<int>(f.size() - 2);
}

// A number out of range is clamped, not defaulted: "90" gives 60 and "0" gives 1, while "xyz"
// gives 5.
int32_t PeriodoCampionamento(const QString& testo) {
    return std::clamp(ValoreChiaveGrafico(testo, 5), PERIODO_MINIMO_CAMPIONAMENTO, PERIODO_MASSIMO_CAMPIONAMENTO);
}

void CaricaChiaviGrafico(GraficoTrend& g, const QString& sezione) {
    auto numero = [&sezione](const char* chiave, int32_t predefinito) {
        return LeggiChiaveGrafico(sezione, QString::fromLatin1(chiave), predefinito);
    };
    // Colours are read as signed 32-bit numbers and reinterpreted as unsigned, so a stored -1
    // becomes 0xFFFFFFFF.
    g.TrackBackColor = static_cast<quint32>(numero("TrackBackColor", 0));
    g.GridColor = static_cast<quint32>(numero("GridColor", 32768));
    g.GridMode = numero("GridMode", 3);
    g.GridStyle = numero("GridStyle", 0);
    g.XMajorTicNum = numero("XMajorTicNum", 5);
    g.TrackYMajorTicNum = numero("TrackYMajorTicNum", 5);
    g.CursorColor = static_cast<quint32>(numero("CursorColor", 65280));
}

namespace {
// A flag held in 16 bits: a number beyond them stays beyond 1 (never wraps to it).
int16_t Flag16(int32_t n) { return static_cast<int16_t>(std::clamp<int32_t>(n, INT16_MIN, INT16_MAX)); }
}  // namespace

void CaricaOpzioniTrend() {
    GraficoTrend& g = trend().grfGrafico;
    auto numero = [](const char* chiave, int32_t predefinito) {
        return LeggiChiaveGrafico(SEZIONE_TREND, QString::fromLatin1(chiave), predefinito);
    };
    CaricaChiaviGrafico(g, SEZIONE_TREND);
    g.TrackYLabelFormat =
        FormatoEtichetteY(LeggiIni(SEZIONE_TREND, QStringLiteral("TrackYLabelFormat"), QStringLiteral("0.0")));
    // A limit that does not convert is its key's default, as at the zoom switch.
    const LimitiVista scala = LimitiZoomGrafico(SEZIONE_TREND, false);
    g.TrackYMax = scala.massimo;
    g.TrackYDisplayMax = scala.massimo;
    g.TrackYMin = scala.minimo;
    g.TrackYDisplayMin = scala.minimo;
    OpzioniTrendDati& o = OpzioniTrend();
    o.LegendaTrendVisibile = Flag16(numero("Legenda", 1));
    o.CampionamentoTrend = PeriodoCampionamento(LeggiIni(SEZIONE_TREND, QStringLiteral("lRTimeSplTime"), QStringLiteral("5")));
    o.UnitaCampionamentoTrend = LeggiIni(SEZIONE_TREND, QStringLiteral("strRTimeSplTimeUnit"), QStringLiteral("S"));
    // This must follow the two assignments above, because it reads CampionamentoTrend and
    // UnitaCampionamentoTrend.
    ImpostaCampionamentoTrend();
    // Flag16 keeps a stored 65537 at 32767 instead of wrapping it to 1.
    o.StampaSfondoBianco = Flag16(numero("iOpzioniStampa", 1));
}

void CaricaTracceTrend() {
    StileTracciaDati& s = StileTraccia();
    for (size_t i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        // Any nonzero number enables the track, and an absent or unreadable key leaves it off. A
        // missing TrackColor key reads as "-1", which gives the built-in colour.
        s.TracciaAbilitata[i] = LeggiChiaveGrafico(SEZIONE_TREND, "TrackEnable" + n, 0) != 0;
        s.ColoreTraccia[i] = ColoreTracciaChiave(LeggiIni(SEZIONE_TREND, "TrackColor" + n, QStringLiteral("-1")), i);
        s.SpessoreTraccia[i] = LeggiChiaveGrafico(SEZIONE_TREND, "TrackThick" + n, 2);
    }
}

void ImpostaCampionamentoTrend() {
    OpzioniTrendDati& o = OpzioniTrend();
    Trend& t = trend();
    // A period outside 1..60 would stop the timer or empty the X range.
    o.CampionamentoTrend =
        std::clamp(o.CampionamentoTrend, PERIODO_MINIMO_CAMPIONAMENTO, PERIODO_MASSIMO_CAMPIONAMENTO);
    double periodoSecondi = 0;
    // Only an exact "S" means seconds; any other unit, including "s" or an empty text, means
    // minutes.
    if (o.UnitaCampionamentoTrend == QLatin1String("S")) {
        t.tmrRTime.setInterval(o.CampionamentoTrend * 1000);
        o.ContatoreMinutiTrend = 0;
        periodoSecondi = o.CampionamentoTrend;
    } else {
        // In minute mode the timer ticks once a minute, and ContatoreMinutiTrend holds how many
        // ticks make one sample: a period of 3 gives 60000 ms and a count of 3.
        t.tmrRTime.setInterval(60000);
        o.ContatoreMinutiTrend = static_cast<int16_t>(o.CampionamentoTrend);
        periodoSecondi = o.CampionamentoTrend * 60.0;
    }
    GraficoTrend& g = t.grfGrafico;
    // 345.6 is 86400 / 250, so with X in days the span covers 250 periods. A 5 s period gives 5 /
    // 345.6 ≈ 0.0145 days, which is 1250 s.
    g.XSpan = periodoSecondi / 345.6;
    g.XMax = DataOle(Adesso());
    g.XMin = g.XMax - g.XSpan;
    // The range is set to end at the current time on every call, including each save of the
    // options.
    g.SetXRange(g.XMin, g.XMax);
    g.Refresh();
}
