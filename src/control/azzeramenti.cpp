#include "control/azzeramenti.h"

#include "settings/scambio.h"
#include "views/form_sinottico.h"

void AzzeraVisualizzazione(bool svuotaEventi) {
    Scambio& s = scambio();
    for (int i = 0; i < NUMERO_SLOT_TRACCE; ++i) s.LabValore(i).setCaption(QString());
    if (svuotaEventi) formSinottico().Lst_Eventi.Clear();
}

bool AzzeraAllarmi(bool svuotaEventi) {
    if (svuotaEventi) formSinottico().Lst_Eventi.Clear();
    return true;
}
