#pragma once
// The layout rules of the printed history report, as functions of measured
// widths and texts: the legend's grid, the notes text taken out of the notes
// box and broken into printed lines, and the plot edges of the printed chart.
// Lengths are millimetres in single precision, as the printer measures them.
#include <QString>
#include <QStringList>

#include <functional>

// The legend grid: columns (1 to 3) and rows for `contate` shown entries whose
// widest caption is `piuLarga` mm, in a print box `larghezza` mm wide. Three
// columns when 3 x widest + 95 is below the width, two when 2 x widest + 60
// is; 1 or 3 entries never take two columns, 1, 2 or 4 never three (2 and 4
// go in two); the last row may be short.
struct GrigliaLegenda {
    int colonne = 1;
    int righe = 0;
};
GrigliaLegenda CalcolaGrigliaLegenda(int contate, float piuLarga, float larghezza);

// The legend as a block centred on the print box: its width counts 25 mm
// after every column and 10 mm between columns; captions of a row start
// widest + 35 mm apart.
float LarghezzaBloccoLegenda(const GrigliaLegenda& g, float piuLarga);
float PassoColonnaLegenda(float piuLarga);

// The notes of the notes box: everything after its first line that reads
// `intestazione` exactly (lines end in CR LF); empty when no line does or
// when that line is the last.
QString TestoNoteDaStampare(const QString& note, const QString& intestazione);
// A notes text as lines: each ends at a CR, and the CR with the one character
// after it (the LF) is dropped; the text after the last CR is the last line.
// An empty text has no lines.
QStringList RigheNoteDaStampare(const QString& testo);

// One notes line broken into printed lines no wider than `utile` mm, by the
// width of a text in the printing font (`larghezza`). A piece fits when it is
// empty or measures more than 0 and at most `utile` (a text measured as 0
// cannot be told apart from a failed measure). The line breaks at the last
// blank that lets its front part fit, dropping that blank; a word wider than
// a line is cut at the longest front part that fits with a "-" after it, and
// where not even one character with "-" fits, one character goes alone on
// its line, so the breaking always moves on.
QStringList SpezzaRigaNote(const QString& riga, float utile, const std::function<float(const QString&)>& larghezza);

// The plot edges of the chart printed into a box `altezza` x `larghezza` mm,
// as fractions of the box: margins of fixed millimetres round the plot
// (about 5.41 above, 8.66 below, 17.29 left and 15.13 right).
struct BordiTracciato {
    double alto = 0, basso = 0, sinistro = 0, destro = 0;
};
BordiTracciato BordiTracciatoStampa(float altezza, float larghezza);
