#pragma once
// The input rules of the chart options dialog, as functions of the boxes'
// texts: which characters each box takes, the corrections of the count boxes,
// and the checks that keep the four axis-limit boxes within the bounds of the
// label format and the zoom range within the scale range.
//
// Counts are read as the leading number of the text (empty: 0). Limits are
// read in the system's number format (a text that does not convert counts as
// 0) and written back with the label format's decimals and the system
// decimal separator.
#include <QChar>
#include <QString>

// The kinds of box with a key rule of their own.
enum class CasellaOpzioni {
    Divisioni,   // txtNrTic: "0" to "5"
    Spessore,    // txtTrackTick: "1" to "3"
    Intervallo,  // txtTempo: "0" to "9"
    Limite,      // the four axis-limit boxes: digits, "-", the decimal separator ("." typed as it)
};

// The text a box takes from typed or pasted text: every character the box does
// not take is dropped; in a limit box "." becomes the decimal separator.
QString FiltraCaratteri(CasellaOpzioni casella, const QString& testo, QChar separatore);
// Whether a box acts on Enter (it moves on through the axis boxes) and on
// Backspace: the count and width boxes take no Enter, the width box (one
// digit, always selected) no Backspace.
bool PrendeInvio(CasellaOpzioni casella);
bool PrendeCancella(CasellaOpzioni casella);

// The change rule of a division box: below 0 is "0", above 5 is "5"; any
// other text (an empty one too) stays.
QString CorreggiDivisioni(const QString& testo);
// The change rule of a width box: below 1 (empty too) is "1", above 3 is "3".
QString CorreggiSpessore(const QString& testo);
// The leaving rule of the interval box: in seconds below 10 is "10"; then
// below 1 is "1" and above 60 is "60".
QString CorreggiIntervallo(const QString& testo, bool secondi);
// Choosing seconds in the unit list: an interval below 20 becomes "20".
QString IntervalloPerSecondi(const QString& testo);
// A count box's value: the leading number of its text, rounded half to even
// (empty: 0).
int ValoreConteggio(const QString& testo);

// The four limit boxes and the label format they are written with.
struct LimitiOpzioni {
    QString Min, Max, MinZoom, MaxZoom;
    QString Formato;  // "0", "0.0", "0.00" or "0.000"
};

// Checks and rewrites one scale box ("MIN" the minimum, any other kind the
// maximum): held within -1999 / 10^d and 9999 / 10^d, and not crossing the
// other scale box (the box under check gives way by one step).
void VerificaScala(LimitiOpzioni& l, const QString& tipo);
// Checks and rewrites one zoom box ("MIN" or any other kind for the maximum):
// held within the format's bounds, not crossing the other zoom box, then
// pulled into the scale (taking the scale box's text). After the maximum the
// zoom range lies within the scale range with its minimum not above its maximum.
void VerificaZoom(LimitiOpzioni& l, const QString& tipo);
// Leaving a zoom box: its scale box is checked, then a zoom text that does not
// convert or lies beyond that scale limit takes the scale box's text.
void LasciaZoom(LimitiOpzioni& l, const QString& tipo);
// A new label format: the four boxes are written again with it, then checked.
void CambiaFormatoLimiti(LimitiOpzioni& l, const QString& formato);
// Before the limits are stored: the leaving checks of the four boxes, then the
// zoom range brought inside the scale range, so that every box converts and
// scale minimum <= zoom minimum <= zoom maximum <= scale maximum.
void VerificaLimitiDaSalvare(LimitiOpzioni& l);

// The explanation of an event-filter box (0..6).
QString SpiegazioneFiltroEventi(int casella);
