#pragma once
// What the page command of the two-step orders runs around showing the window.
// The order workflow comes with the job-order subsystem; until then these
// prepare nothing.

// Enables the two-step window's controls by user level.
void AbilitaComandiCommesse();
// Loads the settings of section [COMMESSA 2].
void CaricaImpostazioniCommesse();
// Reloads the phase lists and the open orders.
void AggiornaElenchiCommesse();
// Copies the open-orders file from its server folder.
void SincronizzaOrdiniAperti();
// Clears the selections of the window's lists (tutto: also the open orders).
void AzzeraSelezioneCommesse(bool tutto);
