#pragma once
// Two job orders read the same.
#include "orders/dati_commessa.h"

inline bool Uguali(const DatiCommessa& a, const DatiCommessa& b) {
    return a.Commessa == b.Commessa && a.Cliente == b.Cliente && a.ModoInizio == b.ModoInizio &&
           a.InizioCommessa == b.InizioCommessa && a.ModoFine == b.ModoFine && a.FineCommessa == b.FineCommessa &&
           a.Note == b.Note && a.Impianto == b.Impianto;
}
