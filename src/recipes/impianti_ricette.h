#pragma once
// The plants of the recipe editor: their menus and their recipe folders.
#include <QString>

#include <array>

// The recipe folder of plant 0 to 4.
std::array<QString, 5>& PercorsoRicette();

// The plant menus' captions and the recipe folders ([Impianti]).
void CaricaImpianti();
// The plant menus shown for the enabled plants.
void MostraImpianti();
