#pragma once
// The input rules of the recipe editor's boxes as pure functions of their
// texts: which keys a box takes while typing and what its text becomes when
// the box is left. The window only calls them.
#include <QString>

#include <array>
#include <optional>

// Character codes the editor's key handlers judge.
constexpr int CODICE_BACKSPACE = 8;
constexpr int CODICE_INVIO = 13;

// A key typed into a time box (a timer time or a segment duration in hours
// and minutes or minutes and seconds). The key goes out as 0 when swallowed;
// when a step rewrote the text (a colon typed into an empty or one-digit
// text), testo holds the new text and cursore the caret after the colon.
struct TastoTempo {
    int tasto = 0;
    std::optional<QString> testo;
    int cursore = 0;
};
// Backspace and Enter pass; digits and the colon go through the steps that
// pad a single field and keep one colon and five characters; any other key
// is swallowed.
TastoTempo FiltraTastoTempo(const QString& testo, int tasto);

// A timer box left: "" shows "--.--" (no time), "--.--" stays; a malformed
// text gives "00.00"; one or two digits with or without a colon and a single
// second-field digit are padded; a second field above 59 becomes 59.
QString LasciaTimer(const QString& testo);
// Whether a timer box counts as holding no time.
bool TimerVuoto(const QString& testo);

// The cascade of a timer row when column c (1..5) is left: the first test
// reads column `primaLetta` and, when it holds no time, empties the columns
// from `primaSvuota` on (0: column 1 itself, which also unticks the row);
// the second test, when `secondaSvuota` is not 0, empties the columns from
// there on if the column left shows "--.--".
struct CascataTimer {
    int primaLetta;
    int primaSvuota;
    int secondaSvuota;
};
constexpr std::array<CascataTimer, 5> CASCATA_TIMER{{
    {1, 2, 0},
    {1, 2, 3},
    {2, 3, 4},
    {3, 4, 5},
    {4, 5, 0},
}};

// A duration box of time type 1 or 2 left: never empty and never a zero time
// ("00:01" is the shortest), a second field at most 59.
QString LasciaDurata(const QString& testo);
// A gradient box: digits up to five characters; left, its value held within 1 to 9999.
int TastoGradiente(const QString& testo, int tasto);
QString LasciaGradiente(const QString& testo);

// The set point: ",", "-", ".", digits while the text is not exactly five
// characters long; Backspace and Enter pass.
int TastoSetPoint(const QString& testo, int tasto);
// The PID group: one digit 0 to 5. The tracking group: two digits.
int TastoPID(const QString& testo, int tasto);
int TastoTracking(const QString& testo, int tasto);
// A set point left: its value held within the scale (start first, then end)
// and written with the given decimals (held within 0 to 10) and the
// system's separator. A value beyond any range takes the nearer bound.
QString FormattaSetPoint(const QString& testo, float inizioScala, float fondoScala, int decimali);
// The PID group left: the value as a plain number, "0" for no number.
QString LasciaPID(const QString& testo);
// The tracking group left: the value as a plain number within 0 to 10.
QString LasciaTracking(const QString& testo);

// A parameter box: ",", "-", ".", digits by the rules of one mark and a
// leading minus, refused when the text is exactly `limite` long. Backspace
// and Enter pass (Backspace empties the box, Enter leaves it).
int TastoParametro(const QString& testo, int tasto, int limite);
// A parameter left: a recipe value (',' or '.' as its mark) written with
// `decimali` decimals (held within 0 to 10), rounded half away from zero,
// with the system's separator; any other text unchanged.
QString FormattaParametro(const QString& testo, int decimali);

// A recipe number answered in an input box: the whole answer a number
// (system's separator or "."), rounded half to even, then 1 to 90.
std::optional<int> NumeroRicettaRisposta(const QString& risposta);
