#pragma once
// The mouse pointer over the station's windows: shown or hidden. It is a
// state, not a count: every call sets it, and the last one wins.
#include <functional>

void ImpostaPuntatore(bool visibile);
// True until something hides it.
bool PuntatoreVisibile();
// The system's way of showing and hiding the pointer (the Qt views install
// theirs; it is applied at once with the current state). None: only the state.
void ImpostaApplicazionePuntatore(std::function<void(bool visibile)> applica);
