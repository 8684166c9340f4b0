/*
 * Returns the counters kept as a part of the station.
 */
#include "run/contatori.h"
#include "platform/stazione.h"

ContatoriComunicazioneDati& ContatoriComunicazione() { return stazione().Parte<ContatoriComunicazioneDati>(); }
