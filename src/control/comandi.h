#pragma once
// The command dispatcher: page commands, Start, Stop and the consent wait.
#include <QString>

class ModelloFinestra;

// Runs a command: the caption of a toolbar button (a page key, Start, Stop,
// Attesa), "AMMINISTRAZIONE", or "@" (hide every page).
void EseguiComando(const QString& comando);

// Hides every page window (creating the ones that do not exist yet); with
// azzeraFlag clears every page's shown flag, with ripristinaPulsanti resets the
// pictures of the run buttons.
void NascondiPagine(bool azzeraFlag, bool ripristinaPulsanti);

// The page windows, in the order they are hidden.
ModelloFinestra* const* PagineStazione(int& numero);
// True when the page of a command key is shown by its command.
bool PaginaMostrata(const QString& comando);
