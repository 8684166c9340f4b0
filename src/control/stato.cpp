/*
 * Holds the one program-wide run state and the user level, starting at 0.
 */
#include "control/stato.h"

StatoEsecuzioneDati StatoEsecuzione;
int16_t LivelloUtente = 0;
