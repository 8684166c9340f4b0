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

// The hourglass pointer, shown while at least one object of this class lives
// (a long step that blocks the station, or yields while the operator waits).
class Clessidra {
public:
    Clessidra();
    ~Clessidra();
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
};
bool ClessidraVisibile();
// The system's way of showing the hourglass (the Qt views install theirs).
void ImpostaApplicazioneClessidra(std::function<void(bool attiva)> applica);
