#pragma once
// The user's rights over the controls of the windows.
#include <QString>

#include <array>
#include <vector>

// One right: a control's property and its value at each user level
// (0, 10, 20, 30, 50). A row of the settings window belongs to the group its
// routine drives.
struct Diritto {
    enum class Gruppo { Impostazioni, Unita, Livello };
    Gruppo gruppo;
    const char* finestra;
    const char* controllo;
    const char* proprieta;  // "Enabled" or "Visible"
    std::array<bool, 5> perLivello;
    void (*imposta)(bool valore);  // sets the property on the window of the station in use
};
// Every right, in the order the level applies them.
const std::vector<Diritto>& TabellaDiritti();

// Applies the rights of LivelloUtente; a level other than 0, 10, 20, 30 and 50
// changes nothing.
void ApplicaLivelloUtente();
// The settings window's rows: the settings (abilitaImpostazioni), the units
// in supervision and the presets (abilitaUnita); the main window's
// Local/Remote key follows the level (10 or more).
void AbilitaImpostazioni(bool abilitaImpostazioni, bool abilitaUnita);
