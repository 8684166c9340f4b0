/*
 * Gives the station's one unit-services record, where the reading cycle registers its readmission.
 */
#include "settings/servizi_unita.h"

#include "platform/stazione.h"

ServiziUnitaDati& ServiziUnita() { return stazione().Parte<ServiziUnitaDati>(); }
