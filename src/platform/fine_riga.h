#pragma once
// Where a text's lines end, in one place for every box of the station: a
// text pasted or dropped into a box, and a prompt shown in an input box.
// Every line break is a line end: CR, LF, CR LF (one line end of two
// characters), the vertical tab, the form feed, the next-line character
// (U+0085) and the line and paragraph separators (U+2028, U+2029).
#include <QString>
#include <QStringList>

// The length of the line end that starts at `i` of `testo`: 2 for CR LF, 1
// for any other line break, 0 where no line end starts there.
qsizetype FineRiga(const QString& testo, qsizetype i);

// The lines of a text, parted at each of its line ends.
QStringList Righe(const QString& testo);
