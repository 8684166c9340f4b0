#pragma once
// Two job orders read the same; a stored moment read as the model reads it.
#include "comune/anni_correnti.h"
#include "comune/modello_commesse.h"
#include "comune/proprieta.h"
#include "comune/voci_profilo.h"
#include "orders/dati_commessa.h"

inline bool Uguali(const DatiCommessa& a, const DatiCommessa& b) {
    return a.Commessa == b.Commessa && a.Cliente == b.Cliente && a.ModoInizio == b.ModoInizio &&
           a.InizioCommessa == b.InizioCommessa && a.ModoFine == b.ModoFine && a.FineCommessa == b.FineCommessa &&
           a.Note == b.Note && a.Impianto == b.Impianto;
}

// A notes piece keeps its blanks; a lone CR in it is written as a blank.
inline QString RigaNoteScritta(QString v) { return v.replace('\r', ' '); }

// The record as a file can hold it; with no stop mode the writer leaves the
// stop keys out.
inline DatiCommessa CommessaScrivibile(DatiCommessa d) {
    for (QString* v : {&d.Commessa, &d.Cliente, &d.ModoInizio, &d.InizioCommessa, &d.ModoFine, &d.FineCommessa,
                       &d.Impianto})
        *v = ValoreScritto(*v);
    for (QString& riga : d.Note) riga = RigaNoteScritta(riga);
    if (d.ModoFine.isEmpty()) d.FineCommessa.clear();
    return d;
}

// A start or end moment: read as the model reads it in each of the current
// years (comune/anni_correnti.h), and cut into the display's six fields.
inline void ControllaDataOra(const QString& v) {
    for (int anno : ANNI_CORRENTI) PROPRIETA(LeggiDataOraCommessa(v, anno) == DataOraModello(v, anno));
    PROPRIETA(CampiDataOraCommessa(v) == CampiDataOraModello(v));
}
