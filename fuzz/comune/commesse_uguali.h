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

// A text as an order file takes it, on one line and with no control
// character: each line break (CR LF, CR, LF, VT, FF, NEL, LS, PS) a blank, the
// other control characters (C0 and C1, TAB among them) left out.
inline QString SenzaControlli(const QString& v) {
    QString fuori;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v.at(i).unicode();
        if (c == u'\r' && i + 1 < v.size() && v.at(i + 1) == u'\n') ++i;
        if (c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029)
            fuori += u' ';
        else if (c >= 0x20 && (c < 0x7F || c > 0x9F))
            fuori += v.at(i);
    }
    return fuori;
}

// A notes piece keeps its blanks.
inline QString RigaNoteScritta(const QString& v) { return SenzaControlli(v); }

// The record as a file can hold it; with no stop mode the writer leaves the
// stop keys out.
inline DatiCommessa CommessaScrivibile(DatiCommessa d) {
    for (QString* v : {&d.Commessa, &d.Cliente}) *v = SenzaControlli(*v);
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
