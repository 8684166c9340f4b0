#pragma once
// The page switches of [Pages], the acquisition presets of [Parziali] and the
// table of event classes, all loaded at start-up.
#include <QString>

#include <array>

#include "config/pagine_abilitate.h"


constexpr int NUMERO_PARZIALI = 10;
// Presets 0..10; kind 0 the instrument mask (8 characters), kind 1 the
// programmer mask (9 characters). Preset 0 is every unit.
std::array<std::array<QString, 2>, NUMERO_PARZIALI + 1>& MaschereParziali();

// Reads the switches: a page is on unless its trimmed value is exactly "NO"
// (a missing key counts as "NO").
void LeggiPagine();
// Applies the switches to the toolbar, the audio options and the user level.
void MostraPagine();
// Loads the presets and the Start button's drop-down menu.
void CaricaParziali();
// The preset editor of the settings window's "Sotto impianti" button: creates
// a preset from the ticked unit boxes or deletes one by its name.
void GestisciParziali();
// Fills CodiciEvento.
void CaricaCodiciEvento();
