#pragma once
// Windows-1252: the code page of every text file the station reads or writes.
#include <QByteArray>
#include <QString>

// Bytes of a Windows-1252 text to a QString. Every byte maps to a character.
QString DaCp1252(const QByteArray& byte);
// The same into `testo`, whose buffer is used again when it is large enough.
void DaCp1252(const QByteArray& byte, QString& testo);
// A QString to Windows-1252 bytes; a character with no place in the code page
// becomes '?'.
QByteArray ACp1252(const QString& testo);
// The code of one character in the code page (0 to 255), or -1 when the code
// page has no place for it.
int CodiceCp1252(QChar carattere);
// The character of a code (0 to 255).
QChar CarattereCp1252(int codice);
