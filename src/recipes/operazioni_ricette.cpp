/*
 * Appends each call as text to the shared list, then answers with the held ricettaLetta; both live
 * in the station's RisposteOperazioniRicette part.
 */
#include "recipes/operazioni_ricette.h"

#include "platform/stazione.h"

namespace {
void RegistraChiamata(const QString& chiamata) { OperazioniRicette().chiamate << chiamata; }
}  // namespace

RisposteOperazioniRicette& OperazioniRicette() { return stazione().Parte<RisposteOperazioniRicette>(); }

int16_t LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo) {
    RegistraChiamata(QString("LeggiRicettaDaImpianto(%1, %2)").arg(numeroProgrammatore).arg(indirizzo));
    // The same held value is given for every address and programmer.
    return OperazioniRicette().ricettaLetta;
}
