#pragma once
// Files in the INI layout ("[section]" lines followed by "key=value" lines),
// read and written by the rules that the plant's configuration files rely on:
// - section and key names are matched trimmed and without regard to case; the
//   first matching section and, in it, the first matching key win;
// - values are trimmed and lose one pair of enclosing quotes (" or '); a read
//   gives at most LUNGHEZZA_MASSIMA_VALORE characters (the default too);
// - a missing file, section or key gives the default; a key with nothing after
//   "=" gives the empty text;
// - a write replaces the first matching key in place, adds a new key after the
//   last line of its section and a new section at the end of the file; every
//   other line is kept byte for byte; new lines end in CR LF; LF alone is read;
// - a rewrite goes through a temporary file in the same folder and an atomic
//   rename, so a failure leaves the old file whole;
// - a value's CR and LF are written as blanks; a section holding "]", CR or LF
//   and a key holding "=", CR or LF or starting with "[" are refused.
// Text is Windows-1252.
#include <QString>
#include <QStringList>

#include <functional>

constexpr int LUNGHEZZA_MASSIMA_VALORE = 254;

QString LeggiProfilo(const QString& percorso, const QString& sezione, const QString& chiave,
                     const QString& predefinito);
// True when the entry was written.
bool ScriviProfilo(const QString& percorso, const QString& sezione, const QString& chiave, const QString& valore);

// Test hook: called at each step of a rewrite ("scritto" after the temporary
// file is written, before the rename); answering true makes that step fail.
void ImpostaGuastoProfilo(std::function<bool(const QString& fase)> guasto);
