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
    bool SelezioneParzialeInCorso = false; // a sub-plant preset ticks and unticks the units
};

StatoEsecuzioneDati& StatoEsecuzione();
// The level of the logged-in user: 0, 10, 20, 30 or 50.
int16_t& LivelloUtente();
// The result of the running or last run of the external setting file: true
// until one of its steps fails.
bool& EsitoSetEsterno();
