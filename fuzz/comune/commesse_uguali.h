#pragma once
// Two job orders read the same.
#include "orders/dati_commessa.h"

inline bool Uguali(const DatiCommessa& a, const DatiCommessa& b) {
    return a.Commessa == b.Commessa && a.Cliente == b.Cliente && a.ModoInizio == b.ModoInizio &&
           a.InizioCommessa == b.InizioCommessa && a.ModoFine == b.ModoFine && a.FineCommessa == b.FineCommessa &&
           a.Note == b.Note && a.Impianto == b.Impianto;
}

// A value as a file can hold it: a value read may hold a lone CR (a line ends
// only at LF), which a write turns into a blank; a value read from quotes may
// have blanks at its ends, which a read of the value written trims. The
// notes' pieces keep their blanks.
inline QString ValoreScritto(QString v) { return v.replace('\r', ' ').trimmed(); }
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
