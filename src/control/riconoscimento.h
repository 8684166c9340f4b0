#pragma once
// The recognition of the units at Start: every ERO unit in supervision is
// asked its identification code, a DATEXEL module is accepted as configured,
// a unit of another maker is left alone. A unit that does not answer, or
// answers another code, leaves supervision with its journal lines; then the
// operator decides whether supervision starts anyway.
#include <functional>

// -1 when supervision may start, 0 otherwise.
int RiconosciStrumenti();
// Puts another recognition in its place (an empty one: the station's own).
void ImpostaRiconoscimento(std::function<int()> riconoscimento);
