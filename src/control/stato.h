#pragma once
// Program-wide run state and user level.
#include <cstdint>

struct StatoEsecuzioneDati {
    bool SupervisioneAttiva = false;
    bool SupervisioneFerma = true;
    int16_t StatoSupervisione = 0;
    bool AvvioDaOperatore = false;
    int16_t ModalitaAvvio = 0;
    bool CaricamentoImpostazioni = false;
};

StatoEsecuzioneDati& StatoEsecuzione();
// The level of the logged-in user: 0, 10, 20, 30 or 50.
int16_t& LivelloUtente();
