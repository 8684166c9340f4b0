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
    bool TrasferimentoRicettaInCorso = false; // a recipe transfer holds the serial line
    int16_t LavoriInCorso = 0;             // work that yields to the event loop, under way
    // Stops handled so far: a reading pass that sees it change ends its reading.
    uint32_t NumeroArresti = 0;
};

StatoEsecuzioneDati& StatoEsecuzione();

// Marks work that yields to the event loop (a consent poll, a keep-remote
// pass, a setting-file run) for as long as it lasts: the program does not end
// in the middle of it.
class LavoroInCorso {
public:
    LavoroInCorso() { ++StatoEsecuzione().LavoriInCorso; }
    ~LavoroInCorso() { --StatoEsecuzione().LavoriInCorso; }
    LavoroInCorso(const LavoroInCorso&) = delete;
    LavoroInCorso& operator=(const LavoroInCorso&) = delete;
};
// The level of the logged-in user: 0, 10, 20, 30 or 50.
int16_t& LivelloUtente();
// The result of the running or last run of the external setting file: true
// until one of its steps fails.
bool& EsitoSetEsterno();
// True only while the units taken out by the reading cycle have their
// supervision boxes ticked again.
bool& InRipristino();
