#pragma once
// What the harnesses of profile files share about values written back.
#include <QString>

inline const QString ASSENTE = QStringLiteral("\x01assente\x01");

// What a read gives of a value once written: a value read may hold a lone CR
// (a line ends only at LF), which a write turns into a blank; a value read
// from quotes may have blanks at its ends, which a read of the value written
// trims (its quotes it keeps).
inline QString ValoreScritto(QString v) { return v.replace('\r', ' ').trimmed(); }

// A section and key a write accepts and a read finds again.
inline bool Scrivibile(const QString& sezione, const QString& chiave) {
    return !sezione.isEmpty() && !sezione.contains(']') && !sezione.contains('\r') && !chiave.isEmpty() &&
           !chiave.contains('\r') && !chiave.startsWith('[') && !chiave.startsWith(';');
}

// A value that holds a CR cannot be written as it stands (a value written
// never carries one), nor one with blanks at its ends (a read trims them;
// only quotes in the file gave them).
inline bool Riscrivibile(const QString& valore) {
    return valore != ASSENTE && !valore.contains('\r') && valore == valore.trimmed();
}
