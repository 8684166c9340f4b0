#pragma once
// Paths: the program folder and the mapping of configured paths (which may hold
// backslashes and drive letters) to paths of this machine.
#include <QString>

// The program folder: $SUPERVISORE_HOME, else the folder of the executable.
// Never ends with a separator (but for the root "/").
QString CartellaProgramma();
// Overrides the program folder (tests); an empty text returns to the default.
void ImpostaCartellaProgramma(const QString& cartella);

// Turns a configured path into a path of this machine: backslashes become "/",
// a leading drive letter ("C:") is dropped so the rest reads from the root,
// a relative path is taken under the program folder. Case is kept as given.
QString PercorsoLocale(const QString& configurato);

// Joins a folder and a name with exactly one separator between them.
QString UnisciPercorso(const QString& cartella, const QString& nome);
