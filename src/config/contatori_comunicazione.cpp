/*
 * The one instance of the counters that the whole station shares.
 */
#include "config/contatori_comunicazione.h"

ContatoriComunicazioneDati ContatoriComunicazione;
