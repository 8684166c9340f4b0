#pragma once
// The loaders of the configuration that start-up runs, in the order it runs
// them. Each answers true when everything was loaded; on a failure it closes
// the splash window, shows its own box and answers false.
#include <cstdint>

// The settings window's loader of the serial-line, cycle and start-mode
// settings (its failure does not stop start-up).
bool CaricaImpostazioniSeriale();
// The unit sections: instruments, then programmers (append after instruments).
bool CaricaStrumenti();
bool CaricaProgrammatori();
// The recipe-parameter lists of the instruments and of the programmer.
bool CaricaParametriRicettaStrumenti();
bool CaricaParametriRicettaProgrammatore();

// The consent poll's interval and whether start mode 2 may be chosen.
void VerificaModoAvvio();
// The start mode ([Start] "Modalita") and the identification attempts.
void LeggiModalitaAvvio();
// The number of present units (instruments and programmers).
int16_t ContaUnitaPresenti();
// Show the Local/Remote key ([Seriale 1] "Tasto Remoto 1").
extern bool MostraTastoRemoto;
