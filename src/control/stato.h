#pragma once
// Program-wide run state and user level.
#include <cstdint>

struct StatoEsecuzioneDati {
    bool SupervisioneAttiva = false;
    bool SupervisioneFerma = true;
    int16_t StatoSupervisione = 0;
    bool AvvioDaOperatore = false;
    int16_t ModalitaAvvio = 0;
    bool ModoSimulazione = false;
    bool CaricamentoImpostazioni = false;
};

extern StatoEsecuzioneDati StatoEsecuzione;
// The level of the logged-in user: 0, 10, 20, 30 or 50.
extern int16_t LivelloUtente;
