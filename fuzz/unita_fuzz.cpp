// The unit and programmer loaders on a configuration file of any bytes: each
// either builds its tables or ends in its error box; the configuration file
// is only read.
#include "comune/ambiente.h"
#include "config/ini.h"
#include "units/caricatori_unita.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    Ambiente ambiente;
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(NOME_FILE_CONFIGURAZIONE, byte);
    if (CaricaStrumenti() && CaricaProgrammatori()) {
        CaricaParametriRicettaStrumenti();
        for (int16_t p = 0; p <= 9; ++p) CaricaParametriRicettaProgrammatore(p);
        PROPRIETA(ContaUnitaPresenti() >= 0 && ContaUnitaPresenti() <= 17);
    }
    PROPRIETA(ambiente.leggi(NOME_FILE_CONFIGURAZIONE) == byte);
    return 0;
}
