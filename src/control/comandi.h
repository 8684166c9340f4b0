#pragma once
// The command dispatcher: page commands, Start, Stop and the consent wait.
#include <QString>

class ModelloFinestra;

// Runs a command: the caption of a toolbar button (a page key, Start, Stop,
// Attesa), "AMMINISTRAZIONE", or "@" (hide every page). It may be entered
// again from inside itself and during a yield of the reading pass.
void EseguiComando(const QString& comando);
// The main toolbar's click: the button's caption as a command, then, after
// Stop, one XML export.
void ClickBarraStrumenti(const QString& caption);

// Hides every page window and resets toolbar pictures: with azzeraFlag clears
// every page's shown flag instead of resetting the page buttons; with
// ripristinaPulsanti resets the page buttons and the run buttons.
void NascondiPagine(bool azzeraFlag, bool ripristinaPulsanti);
// Clears the shown flag of every page whose key is not `tranne` (empty: all).
void AzzeraFlagPagine(const QString& tranne);

// Clears the shown flag of one page: its command then shows the page even
// when it is shown already.
void AzzeraFlagPagina(const QString& comando);

// The page windows, in the order they are hidden.
ModelloFinestra* const* PagineStazione(int& numero);
// The page command that shows and hides a page window (the exchange window's
// is the Comms command); empty for a window that is no page.
QString ComandoDellaPagina(const ModelloFinestra& pagina);
// True when the page of a command key is shown by its command.
bool PaginaMostrata(const QString& comando);

// The user closes the consent box: it stays, and the wait is cancelled.
// The system's own Stop and, one second later, "Attesa", as the dispatcher
// runs them but without the user-level test (the automatic stop).
void FermaEAttendi();
void ChiusuraAttesaProg();
