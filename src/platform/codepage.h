#pragma once
// Windows-1252: the code page of every text file the station reads or writes.
#include <QByteArray>
#include <QString>

// Bytes of a Windows-1252 text to a QString. Every byte maps to a character.
QString DaCp1252(const QByteArray& byte);
// A QString to Windows-1252 bytes; a character with no place in the code page
// becomes '?'.
QByteArray ACp1252(const QString& testo);
