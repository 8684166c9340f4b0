#pragma once
// The external setting file: a text file of commands that another
// program drops at [Ciclo Ricetta] "SetPath". The end of a reading pass runs
// it line by line: programs and run states of the programmers through the
// analytic table's mailboxes, monitored parameters through ModificaParametro
// in its automatic mode, pauses, the choice of the command sequence that
// follows, and recipe lines, which are expanded into a work copy that runs at
// the end of the next pass.
//
// A run first claims the file: it renames it to a private name beside it
// ("<file>.esecuzione"), runs that claimed copy and deletes it, so a file
// dropped during the run is a new one and waits for the next pass. A file that
// cannot be claimed is not run; one journal line says so, once per file.
#include <QString>

// The run, at the end of a reading pass: 0 a line failed (the claimed file and
// the work copy are deleted, EsitoSetEsterno is false), 1 the file ran to its
// end, 2 nothing more this pass: a recipe line was expanded into the work copy
// (which now waits under the setting file's name, or as the work copy when a
// new setting file arrived meanwhile), or the file could not be claimed.
int EseguiFileSetEsterno();

// A work copy finished while a new setting file arrived: it runs first, at the
// end of the next pass.
bool CopiaSetEsternoInAttesa();

// The paths on this machine: the setting file, its work copy (the same path
// followed by ".tmp") and the claimed copy of a run.
QString PercorsoSetEsterno();
QString PercorsoCopiaSetEsterno();
QString PercorsoSetEsternoPreso();

// Registers the setting file's run and the command sequence's run with the end
// of the reading pass (start-up).
void CollegaComandiEsterni();
