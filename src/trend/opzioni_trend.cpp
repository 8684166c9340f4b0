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

int32_t NumeroChiaveGrafico(const QString& testo) {
    int32_t n = 0;
    if (!ArrotondaInt32(Val(testo), n)) return 0;
    return n;
}

bool LimiteAsse(const QString& testo, double& valore) {
    double v = 0;
    if (!NumeroLocale(testo, v)) return false;
    // Single precision, as the chart's limits are kept.
    valore = static_cast<double>(static_cast<float>(v));
    return true;
}

QString FormatoEtichetteY(const QString& formato) {
    static const QStringList validi = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                       QStringLiteral("0.000")};
    return validi.contains(formato) ? formato : QStringLiteral("0.0");
}

int DecimaliFormato(const QString& formato) {
    const QString f = FormatoEtichetteY(formato);
    return f == QLatin1String("0") ? 0 : static_cast<int>(f.size() - 2);
}

int32_t PeriodoCampionamento(const QString& testo) {
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[+-]?\s*(\d|\.\d|&[hHoO]))"));
    if (!numero.match(testo).hasMatch()) return 5;
    return std::clamp(NumeroChiaveGrafico(testo), PERIODO_MINIMO_CAMPIONAMENTO, PERIODO_MASSIMO_CAMPIONAMENTO);
}

void CaricaChiaviGrafico(GraficoTrend& g, const QString& sezione) {
    auto numero = [&sezione](const char* chiave, const char* predefinito) {
        return NumeroChiaveGrafico(LeggiIni(sezione, QString::fromLatin1(chiave), QString::fromLatin1(predefinito)));
    };
    g.TrackBackColor = static_cast<quint32>(numero("TrackBackColor", "0"));
    g.GridColor = static_cast<quint32>(numero("GridColor", "32768"));
    g.GridMode = numero("GridMode", "3");
    g.GridStyle = numero("GridStyle", "0");
    g.XMajorTicNum = numero("XMajorTicNum", "5");
    g.TrackYMajorTicNum = numero("TrackYMajorTicNum", "5");
    g.CursorColor = static_cast<quint32>(numero("CursorColor", "65280"));
}

namespace {
// A flag held in 16 bits: a number beyond them stays beyond 1 (never wraps to it).
int16_t Flag16(int32_t n) { return static_cast<int16_t>(std::clamp<int32_t>(n, INT16_MIN, INT16_MAX)); }
}  // namespace

void CaricaOpzioniTrend() {
    GraficoTrend& g = trend().grfGrafico;
    auto numero = [](const char* chiave, const char* predefinito) {
        return NumeroChiaveGrafico(LeggiIni(SEZIONE_TREND, QString::fromLatin1(chiave), QString::fromLatin1(predefinito)));
    };
    CaricaChiaviGrafico(g, SEZIONE_TREND);
    g.TrackYLabelFormat =
        FormatoEtichetteY(LeggiIni(SEZIONE_TREND, QStringLiteral("TrackYLabelFormat"), QStringLiteral("0.0")));
    double limite = 0;
    if (LimiteAsse(LeggiIni(SEZIONE_TREND, QStringLiteral("TrackYMax"), QStringLiteral("100")), limite)) {
        g.TrackYMax = limite;
        g.TrackYDisplayMax = limite;
    }
    if (LimiteAsse(LeggiIni(SEZIONE_TREND, QStringLiteral("TrackYMin"), QStringLiteral("0")), limite)) {
        g.TrackYMin = limite;
        g.TrackYDisplayMin = limite;
    }
    OpzioniTrendDati& o = OpzioniTrend();
    o.LegendaTrendVisibile = Flag16(numero("Legenda", "1"));
    o.CampionamentoTrend = PeriodoCampionamento(LeggiIni(SEZIONE_TREND, QStringLiteral("lRTimeSplTime"), QStringLiteral("5")));
    o.UnitaCampionamentoTrend = LeggiIni(SEZIONE_TREND, QStringLiteral("strRTimeSplTimeUnit"), QStringLiteral("S"));
    ImpostaCampionamentoTrend();
    o.StampaSfondoBianco = Flag16(numero("iOpzioniStampa", "1"));
}

void CaricaTracceTrend() {
    StileTracciaDati& s = StileTraccia();
    for (size_t i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        s.TracciaAbilitata[i] = NumeroChiaveGrafico(LeggiIni(SEZIONE_TREND, "TrackEnable" + n, QStringLiteral("0"))) != 0;
        const QString colore = LeggiIni(SEZIONE_TREND, "TrackColor" + n, QStringLiteral("-1"));
        s.ColoreTraccia[i] = colore == QLatin1String("-1") ? ColoriTracciaPredefiniti[i] : NumeroChiaveGrafico(colore);
        s.SpessoreTraccia[i] = NumeroChiaveGrafico(LeggiIni(SEZIONE_TREND, "TrackThick" + n, QStringLiteral("2")));
    }
}

void ImpostaCampionamentoTrend() {
    OpzioniTrendDati& o = OpzioniTrend();
    Trend& t = trend();
    // A period outside 1..60 would stop the timer or empty the X range.
    o.CampionamentoTrend =
        std::clamp(o.CampionamentoTrend, PERIODO_MINIMO_CAMPIONAMENTO, PERIODO_MASSIMO_CAMPIONAMENTO);
    double periodoSecondi = 0;
    if (o.UnitaCampionamentoTrend == QLatin1String("S")) {
        t.tmrRTime.setInterval(o.CampionamentoTrend * 1000);
        o.ContatoreMinutiTrend = 0;
        periodoSecondi = o.CampionamentoTrend;
    } else {
        t.tmrRTime.setInterval(60000);
        o.ContatoreMinutiTrend = static_cast<int16_t>(o.CampionamentoTrend);
        periodoSecondi = o.CampionamentoTrend * 60.0;
    }
    GraficoTrend& g = t.grfGrafico;
    g.XSpan = periodoSecondi / 345.6;
    g.XMax = DataOle(Adesso());
    g.XMin = g.XMax - g.XSpan;
    g.SetXRange(g.XMin, g.XMax);
    g.Refresh();
}
