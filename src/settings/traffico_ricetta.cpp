#include "settings/traffico_ricetta.h"

#include "bus/comunicazione.h"
#include "settings/strumenti.h"

namespace {
void ApplicaAlBus(const Elenco& tentativi, const Elenco& timeOut) {
    if (tentativi.ListIndex() >= 0) ImpostaTentativi(tentativi.List(tentativi.ListIndex()).toInt());
    if (timeOut.ListIndex() >= 0) ImpostaTimeOut(timeOut.List(timeOut.ListIndex()).toInt());
}
}  // namespace

void ApplicaParametriRicetta() {
    const Strumenti& st = strumenti();
    ApplicaAlBus(st.Cmb_Tentativi_Ricetta, st.Cmb_TimeOut_Ricetta);
}

void RipristinaParametriLinea() {
    const Strumenti& st = strumenti();
    ApplicaAlBus(st.Cmb_Tentativi1, st.Cmb_TimeOut1);
}
