#pragma once
// Two job orders read the same; a stored moment read as the model reads it.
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

// The current years a moment is read in. The window, the hundred years that
// end twenty years after the current one, lies in one century in its year 79
// (2079: 2000 to 2099) and reaches into the next from year 80 on (2080: "00"
// is 2100, 2180: "00" is 2200); the years on either side of those turns and
// of a century's own turn, today's, and one whose "00" is a century year that
// is a leap year (2380: 2400).
constexpr int ANNI_CORRENTI[] = {1999, 2026, 2079, 2080, 2081, 2099, 2100, 2101, 2179, 2180, 2380};

// A start or end moment: read as the model reads it in each of those current
// years, and cut into the display's six fields.
inline void ControllaDataOra(const QString& v) {
    for (int anno : ANNI_CORRENTI) PROPRIETA(LeggiDataOraCommessa(v, anno) == DataOraModello(v, anno));
    PROPRIETA(CampiDataOraCommessa(v) == CampiDataOraModello(v));
}
