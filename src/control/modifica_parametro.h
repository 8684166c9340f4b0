#pragma once
// The operator's change of one parameter of a unit from the analytic table,
// also driven by the external setting file; and the switching of an ERO unit
// into remote mode around a write and back into local mode after it.
#include <QString>

// Unit 1..8 or 90..98, the cell's element. A coil is toggled (or, from the
// external setting file, set to the state in Analitico.LabAttivaPar); a
// register takes a typed value (or the value in LabAttivaPar). False when the
// write failed, the cell shows "----", or a call of the setting file wrote
// nothing; true otherwise, also when nothing had to be written.
bool ModificaParametro(int numeroUnita, int indice, int fcScrittura, bool automatico);
// The double-click on a value cell (or on its name, which forwards to it): the
// change runs at once, or right after a reading pass that is running.
void DoppioClickParametro(int numeroUnita, int indice);

// False only when an ERO unit asked to go into remote mode shows it did not.
bool PortaInRemoto(int numeroUnita);
// Always true; a unit that does not go back into local mode is journalled.
bool PortaInLocale(int numeroUnita);
