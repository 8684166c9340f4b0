#pragma once
// The rules of the real-time chart's limit boxes, zones, legend walk and
// track groups, as plain functions of their inputs.
#include <QLocale>
#include <QString>

#include <vector>

// The Y step, ceiling and floor of a label format: with d decimals, 10 / 10^d,
// 9999 / 10^d and -1999 / 10^d (1, 999.9 and -199.9 for "0.0").
double PassoY(const QString& formato);
double TettoY(const QString& formato);
double PavimentoY(const QString& formato);
// The X step of the date boxes: 10 seconds, in days.
constexpr double PASSO_X = 1.0 / 8640.0;

// The Y limits of a chart: the part shown and the scale.
struct LimitiY {
    double mostratoMin = 0, mostratoMax = 0;
    double scalaMin = 0, scalaMax = 0;
    friend bool operator==(const LimitiY&, const LimitiY&) = default;
};
// The box of the highest Y shown, v typed: not below the lowest shown (then
// one step above it), not above the ceiling; the scale widens to hold it.
// Compared as single-precision numbers, as the chart keeps them.
LimitiY ApplicaMassimoY(LimitiY limiti, double v, const QString& formato);
// The box of the lowest Y shown: the mirror rule.
LimitiY ApplicaMinimoY(LimitiY limiti, double v, const QString& formato);

// The X limits of a chart (dates in days).
struct LimitiX {
    double mostratoMin = 0, mostratoMax = 0;
    double min = 0, max = 0;
    friend bool operator==(const LimitiX&, const LimitiX&) = default;
};
// The box of the last date shown, t typed: not before the first date shown
// (then 10 s after it), not later than now; the range widens to hold it.
LimitiX ApplicaFineX(LimitiX limiti, double t, double adesso);
// The box of the first date shown: not after the last date shown (then 10 s
// before it); the range widens to hold it.
LimitiX ApplicaInizioX(LimitiX limiti, double t);

// The characters of the morning/afternoon marker a time format shows: those
// of the locale's AM and PM texts, in capitals and in small letters; nothing
// when the format has no marker ("AP", "ap", "A" or "a" outside quotes).
QString CaratteriMarcatoreOra(const QString& formatoOra, const QLocale& locale);

// The key a limit box takes for a typed key: the key itself, the decimal
// separator for a "." (Y boxes), or 0 when the key is dropped. Y boxes (0, 1)
// take digits, "-", Backspace and the decimal separator; date boxes (2, 3)
// digits, space, Backspace, the date and time separators and the characters
// of the time's marker (`marcatore`, empty where times carry none), so that a
// date can be typed as the box shows it. Enter (13) and Esc (27) pass in
// every box.
int TastoLimite(int casella, int tasto, const QString& separatoreDecimale, const QString& separatoreData,
                const QString& separatoreOra, const QString& marcatore = QString());
// A pasted text through the same rule, character by character (Enter and Esc dropped).
QString TestoIncollatoLimite(int casella, const QString& testo, const QString& separatoreDecimale,
                             const QString& separatoreData, const QString& separatoreOra,
                             const QString& marcatore = QString());
// The same two rules with the system's separators (the locale's decimal
// separator, "/" and ":" where the system gives none) and the marker of the
// station's time format, as both charts' limit boxes take them.
int TastoLimiteGrafico(int casella, int tasto);
QString TestoIncollatoLimiteGrafico(int casella, const QString& testo);

// A date box's text as a date (days), with the system's date and time
// formats: the whole date and time, the time without seconds, or the date
// alone; a two-digit year in the station's window. False when it does not
// convert.
bool DataLimite(const QString& testo, const QString& formatoData, const QString& formatoOra, double& data);

// The zone of the chart under the mouse (x, y in the chart's pixels, w and h
// its size): 0 none, 1 top and 2 bottom end of the Y axis, 3 left and 4 right
// end of the X axis.
int ZonaGrafico(double x, double y, double w, double h);

// The legend walk: the next label after `corrente` that may be highlighted
// (idonee[i]: shown and not struck through), in track order and round to
// track 0; the label at `corrente` itself is looked at only when it is label
// 0, last. -1 when there is none.
int ProssimaEtichettaLegenda(int corrente, const std::vector<bool>& idonee);

// A track group's mask: track i is in the group unless character i + 1 of the
// mask is a number other than 1 (a missing or non-numeric character shows it).
bool TracciaNelGruppo(const QString& maschera, int traccia);
