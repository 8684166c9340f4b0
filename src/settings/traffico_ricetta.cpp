/*
 * Switches the bus's attempts and time-out between the recipe cycle's lists and the serial line's
 * lists. TrafficoRicetta counts the exchanges under way in a counter held by the station, applying
 * recipe values on entry and line values on exit. ParametriLinea, only while that count is above
 * zero, saves the bus's values, applies the line's, and puts the saved ones back when it ends.
 */
#include "settings/traffico_ricetta.h"

#include "bus/comunicazione.h"
#include "platform/stazione.h"
#include "settings/strumenti.h"

namespace {
// The recipe exchanges under way, nested.
struct TrafficiRicetta {
    int n = 0;
};
int& InCorso() { return stazione().Parte<TrafficiRicetta>().n; }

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

TrafficoRicetta::TrafficoRicetta() {
    ++InCorso();
    ApplicaParametriRicetta();
}

TrafficoRicetta::~TrafficoRicetta() {
    --InCorso();
    RipristinaParametriLinea();
}

ParametriLinea::ParametriLinea() {
    // With no recipe exchange the line's values are already in force, so cambiati_ stays false and
    // the destructor restores nothing.
    if (InCorso() == 0) return;
    cambiati_ = true;
    tentativi_ = ComunicazioneMBus().TentativiComunicazione;
    timeOut_ = ComunicazioneMBus().TimeOutComunicazione;
    RipristinaParametriLinea();
}

ParametriLinea::~ParametriLinea() {
    if (!cambiati_) return;
    ComunicazioneMBus().TentativiComunicazione = tentativi_;
    ComunicazioneMBus().TimeOutComunicazione = timeOut_;
}
