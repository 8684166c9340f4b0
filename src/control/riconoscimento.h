#pragma once
// The recognition of the units at Start.
#include <functional>

// Checks every unit in supervision; -1 when supervision may go on. Until the
// identification reads come it accepts every unit.
int RiconosciStrumenti();
// Puts another recognition in its place (an empty one: the station's own).
void ImpostaRiconoscimento(std::function<int()> riconoscimento);
