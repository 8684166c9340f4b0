#pragma once
// Small set-ups shared by the tests and benchmarks that drive programmers and
// instruments: a row of the unit table and a settings list holding one value.
#include <QString>

#include "platform/controlli.h"
#include "settings/scambio.h"

// A row of the unit table: slave address, remote register, its write code,
// model, identification code, maker, line, unit number, read code.
inline void RigaUnitaTabella(const QString& indirizzo, const QString& remoto, const QString& codice,
                             const QString& numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, remoto, "5", "M", codice, "ERO", "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

// A settings list holding one value, chosen.
inline void Scegli(Elenco& l, const QString& testo) {
    l.Clear();
    l.AddItem(testo);
    l.setListIndex(0);
}
