#pragma once
// Paths: the program folder and the mapping of configured paths (which may hold
// backslashes and drive letters) to paths of this machine.
#include <QString>

// The program folder: $SUPERVISORE_HOME, else the folder of the executable.
// Never ends with a separator (but for the root "/").
QString CartellaProgramma();
// Overrides the program folder (tests); an empty text returns to the default.
void ImpostaCartellaProgramma(const QString& cartella);
// The override as set, empty when the default holds.
QString CartellaProgrammaImpostata();

// Turns a configured path into a path of this machine: backslashes become "/",
// a leading drive letter ("C:") is dropped so the rest reads from the root,
// a relative path is taken under the program folder. A path that does not
// exist as written is matched without regard to case (RisolviMaiuscole).
QString PercorsoLocale(const QString& configurato);

// The path of an existing file or folder whose name matches without regard to
// case, as plants brought from case-blind file systems expect ("SUPERVISORE.INI",
// "events/"). Component by component: a component found under its exact name
// is taken; otherwise the one entry of that folder whose name matches without
// regard to case (when several do, the first in name order); a component found
// neither way, and all after it, stay as written, so a new file is made under
// the name as written.
QString RisolviMaiuscole(const QString& percorso);

// Joins a folder and a name with exactly one separator between them.
QString UnisciPercorso(const QString& cartella, const QString& nome);
