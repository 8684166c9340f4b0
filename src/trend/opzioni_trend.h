#pragma once
// The stored options of the real-time chart ([Form TREND] of the configuration
// file) and the in-memory settings they feed. Values as written and read:
// integers and colours as plain decimal text (a reader takes the number,
// rounded half to even; a text that is no number gives the key's default),
// flags "1"/"0", axis limits in the system's number format (one that does not
// convert: the default), the label format and the time unit as text.
#include <QString>

#include <array>
#include <cstdint>

// The real-time chart's settings that no chart member holds.
struct OpzioniTrendDati {
    int32_t CampionamentoTrend = 5;                    // sampling period in the unit below
    QString UnitaCampionamentoTrend = QStringLiteral("S");  // "S" seconds, anything else minutes
    int16_t ContatoreMinutiTrend = 0;                  // one-minute ticks per sample in minute mode
    int16_t LegendaTrendVisibile = 1;                  // legend shown only when 1
    int16_t StampaSfondoBianco = 1;                    // printout on white only when 1
    int16_t IndiceLegendaTrend = 0;                    // the legend walk's position
};
OpzioniTrendDati& OpzioniTrend();

// The style of each of the 12 tracks.
struct StileTracciaDati {
    std::array<bool, 12> TracciaAbilitata{};
    std::array<int32_t, 12> ColoreTraccia{};
    std::array<int32_t, 12> SpessoreTraccia{};
};
StileTracciaDati& StileTraccia();

// The history chart's options that the dialog edits beside the chart's own.
// The line colour and width of each history track (0..11).
std::array<int32_t, 12>& ColoreTracciaStorico();
std::array<int32_t, 12>& SpessoreTracciaStorico();
// 1: the history report prints on a white background; else in the screen colours.
int16_t& OpzioneStampaStorico();
// The journal-event categories 0..6 of the history; a category is on only at 1.
std::array<int16_t, 7>& FiltroEventi();

// The built-in colour of each track (a TrackColor key reading "-1").
extern const std::array<int32_t, 12> ColoriTracciaPredefiniti;

// The section of each chart.
inline const QString SEZIONE_TREND = QStringLiteral("Form TREND");
inline const QString SEZIONE_STORICO = QStringLiteral("Form STORICO");

// The number of an integer box of the options dialog: its leading number,
// rounded half to even (no number: 0).
int32_t NumeroChiaveGrafico(const QString& testo);
// The value of an integer, colour or flag key of either section: its text as a
// number (the whole trimmed text: decimal with "." as point, or &H / &O
// digits) rounded half to even; a text that is no number, or a number beyond
// 32 bits, gives the key's default.
int32_t ValoreChiaveGrafico(const QString& testo, int32_t predefinito);
// Reads such a key of a section: absent or no number, the default.
int32_t LeggiChiaveGrafico(const QString& sezione, const QString& chiave, int32_t predefinito);
// The colour of track i from its TrackColor key's text: the built-in colour
// for exactly "-1" (the default) and for a text that is no number.
int32_t ColoreTracciaChiave(const QString& testo, size_t traccia);
// An axis-limit key or box: the system's number format or ".", no grouping
// character. False when the text does not convert.
bool LimiteAsse(const QString& testo, double& valore);
// An axis-limit key: its limit, or the default when the text does not convert.
double LimiteChiaveGrafico(const QString& testo, double predefinito);
// The Y range a chart's zoom switch shows, read from its section at every
// switch: zoom off "TrackYMin" and "TrackYMax" (absent or no number: 0 and
// 100); zoom on "TrackYMin_Zoom" and "TrackYMax_Zoom" (absent or no number:
// the values just read for the scale).
struct LimitiVista {
    double minimo = 0, massimo = 0;
};
LimitiVista LimitiZoomGrafico(const QString& sezione, bool zoom);
// The label format as the chart draws it: one of "0", "0.0", "0.00", "0.000";
// any other text is "0.0".
QString FormatoEtichetteY(const QString& formato);
// The count of decimals of a label format ("0.00" → 2).
int DecimaliFormato(const QString& formato);

// The sampling period of a stored text: its number brought into 1..60; a text
// that is no number is 5 (the period of a missing key).
constexpr int32_t PERIODO_MINIMO_CAMPIONAMENTO = 1, PERIODO_MASSIMO_CAMPIONAMENTO = 60;
int32_t PeriodoCampionamento(const QString& testo);

class GraficoTrend;
// The seven keys both charts keep alike (background, grid colour, mode and
// style, the two tick counts, cursor) from a section into a chart.
void CaricaChiaviGrafico(GraficoTrend& grafico, const QString& sezione);

// Reads the chart keys of [Form TREND] into Trend::grfGrafico and
// OpzioniTrend, then sets the sampling timer, the minute count and the X range
// (ImpostaCampionamentoTrend).
void CaricaOpzioniTrend();
// Reads TrackEnable/TrackColor/TrackThick 0..11 into StileTraccia.
void CaricaTracceTrend();
// From CampionamentoTrend and UnitaCampionamentoTrend: the interval of
// Trend::tmrRTime (whether it runs is not changed), the minute count, and the
// X span of 250 sample periods ending now, shown at once. A period outside
// 1..60 is brought into it first.
void ImpostaCampionamentoTrend();
