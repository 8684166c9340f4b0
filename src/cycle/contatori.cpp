/*
 * The one shared instance of the reading cycle's communication counters.
 */
#include "cycle/contatori.h"

ContatoriComunicazioneDati ContatoriComunicazione;
