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

// The folder of this machine that a configured recipe folder names: one
// holding ":" goes through the path function as written; one beginning with
// "/" is a path of this machine, taken as it is; any other ("\Ricette\"
// included) lies under the program folder. Every reader and dialog of recipe
// files takes the folder from here.
QString CartellaRicette(const QString& configurata);
// The recipe folder of plant 0 to 4.
QString CartellaRicetteImpianto(int impianto);
