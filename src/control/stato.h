#pragma once
// Program-wide run state and user level.
#include <cstdint>

struct StatoEsecuzioneDati {
    bool SupervisioneAttiva = false;
    bool SupervisioneFerma = true;
    int16_t StatoSupervisione = 0;
    bool AvvioDaOperatore = false;
    int16_t ModalitaAvvio = 0;
    bool AttesaConsensoAnnullata = false;
    bool CaricamentoImpostazioni = false;
    // Exclusion flags set around long work.
    bool LetturaTracceInCorso = false;     // a history load or export reads the track files
    bool ScritturaTracceInCorso = false;   // the track recorder appends a record
    bool SelezioneProgrammaAperta = false; // the progress view's program selection is open
    // Stops handled so far: a reading pass that sees it change ends its reading.
    uint32_t NumeroArresti = 0;
};

StatoEsecuzioneDati& StatoEsecuzione();
// The level of the logged-in user: 0, 10, 20, 30 or 50.
int16_t& LivelloUtente();
