#pragma once
// What the external setting file, the command-sequence files and their
// editor share: the two number tests of their lines, the reading and writing
// of their text lines, the sequence line, and the small file operations of the
// setting file's run.
//
// These files are Windows-1252 text. A line ends at CR LF, LF or a lone CR;
// only blanks (spaces) are trimmed from a line, a tab stays part of it. The
// station writes them with CR LF.
#include <QString>
#include <QStringList>

// The test *numeric*: the whole text, blanks around it allowed, is a number
// with "." as the decimal point: optional sign, digits, optional decimal point
// and exponent (" 12 ", "-5", "12.5", ".5", "5.", "1e3"). "12abc", "+ 5",
// "1 2", "12,5" and "" are not.
bool Numerico(const QString& testo);
// The *value*: the number formed by the text's leading numeric characters, 0
// when it has none ("12abc" is 12, "abc" 0).
double Valore(const QString& testo);

// The text without its leading and trailing blanks (spaces only).
QString TogliSpazi(const QString& testo);
// The lines of a file's bytes, each without its line end: CR LF, LF and a
// lone CR end a line; a last line without an end counts, an empty last one
// after the final line end does not.
QStringList RigheDiTesto(const QByteArray& byte);
// The lines of a text file (Windows-1252), as RigheDiTesto; false when the
// file cannot be read.
bool LeggiRigheFile(const QString& percorso, QStringList& righe);
// Writes the lines, each ended by CR LF, through the whole-file writer
// (platform/riscrittura.h): the old file stays whole until the new one is
// complete. A CR or LF inside a line becomes a blank. False when it
// could not be written; the old file is then unchanged and no temporary file
// is left.
bool ScriviRigheFile(const QString& percorso, const QStringList& righe);

// The sequence number of a sequence line: every "//" removed, what is left
// must be one character, a digit 1 to 4; "*" otherwise.
QString LeggiNumeroSequenza(const QString& riga);
// Appends the line and CR LF to the text file (created when missing); false
// when it could not be written whole.
bool AggiungiRiga(const QString& percorso, const QString& riga);
// Deletes the file; every error, a missing file too, is ignored.
void EliminaFile(const QString& percorso);
// A file name that stays in its folder: it holds no "/", "\", ":" nor "..".
bool NomeNellaCartella(const QString& nome);

// The eight command-sequence files, "1V.seq" to "4V.seq" then "1F.seq" to
// "4F.seq" (index 0 to 7), and the path of one in the program folder.
QStringList NomiFileSequenza();
QString PercorsoFileProgramma(const QString& nome);
