#pragma once
// The number conversions of the station, in one place.
#include <QString>

#include <cstdint>

// Special values.
constexpr double NESSUNA_RISPOSTA = 99999;      // no valid answer after all attempts
constexpr double CONVERSIONE_FALLITA = 99998;   // a reply whose value failed conversion
constexpr double FUORI_SUPERVISIONE = 99990;    // unit not in supervision
constexpr int NESSUNA_IDENTIFICAZIONE = 99;     // no answer to an identification read

// The leading number of a text: blanks, tabs and line feeds are ignored wherever
// they stand; then an optional sign, digits with "." as decimal point whatever
// the locale and an optional exponent, or &H / &O followed by hexadecimal or
// octal digits. Reading stops at the first other character; no number gives 0.
double Val(const QString& testo);

// Rounding half to even into 16 or 32 bits. False (and the target untouched)
// when the value does not fit or is not a number.
bool ArrotondaInt16(double valore, int16_t& risultato);
bool ArrotondaInt32(double valore, int32_t& risultato);
// Rounding half to even to a whole number (no range check).
double ArrotondaPari(double valore);

// The strict number: the whole trimmed text must be a number with "." as the
// decimal point (optional sign, digits, optional fraction and exponent).
bool NumeroStretto(const QString& testo, double& valore);

// A number written in the system's number format: the whole trimmed text must
// be a number whose decimal mark is either the locale's separator or "."; no
// grouping character is taken: "1.000" is 1 (never 1000), "1.000,5" is refused.
bool NumeroLocale(const QString& testo, double& valore);
// The same with the decimal separator given instead of the locale's.
bool NumeroLocale(const QString& testo, const QString& separatore, double& valore);

// The key of a bit's message number in [ALLARMI], [EVENTI] and [SUONI]: the
// number as a plain decimal integer ("-3", "5"). From the message field of a
// unit line, as the reading pass takes it: its leading number rounded half to
// even to 16 bits ("-03", "+5", " 5 " key as "-3" and "5"); a field beyond
// 16 bits keys as its rounded value.
QString ChiaveMessaggio(int numero);
QString ChiaveMessaggio(const QString& campo);

// A value with the given count of decimals and the locale's decimal separator.
QString FormattaValore(double valore, int decimali);

// The decimal separator of the default locale (the system's, unless a test set another).
QString SeparatoreDecimale();

// How a raw value drops the digits below its last decimal.
enum class Arrotondamento {
    Difetto,   // the largest whole number not above the value
    MetaPari,  // the nearest whole number, a half to the even neighbour
    Esatto,    // only a whole product: a digit other than 0 below the last decimal refuses the text
};
// The raw value of a typed number for a register with `decimali` decimals:
// value x 10^decimali, computed exactly from the decimal digits as typed (the
// locale's separator or "."; the whole text must be a number) and made whole
// by `regola`. False when the text is no number or the raw value does not fit
// 16 bits (-32768..32767).
bool ValoreGrezzo(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola);
// The same with the decimal separator given instead of the locale's.
bool ValoreGrezzo(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola, const QString& separatore);
// A recipe value (a set point, a control output, a parameter): a recipe
// keeps its values on a station of either language, so both ',' and '.' are
// its decimal mark, with the system's separator, whatever the locale. No
// grouping character is taken: "1.000,5" and "1,000.5" hold two marks and are
// no number. The text with its decimal mark written as '.'.
QString PuntoDecimaleRicetta(const QString& testo);
// NumeroLocale and ValoreGrezzo of a recipe value.
bool NumeroDaRicetta(const QString& testo, double& valore);
bool GrezzoDaRicetta(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola);
// A recipe set point as a quantity, wherever one is read (the editor's
// checks, a gradient's rise, a diagram's start): the leading decimal number
// of the text, with ',' or '.' as its mark ("350,5x" is 350.5, "1,2,3" is
// 1.2); no number gives 0, one beyond a double's range the infinity of its
// sign.
double ValoreDaRicetta(const QString& testo);
// The system's text of a single-precision number: at most 7 significant
// digits, the locale's decimal separator, no grouping, no trailing zeros;
// exponent form ("1E+07", "1,5E-05") when the decimal exponent is below -4 or
// 7 and above. A value that is not a number (or infinite) gives "".
QString TestoSingolo(float valore);
