#include "settings/scambio.h"

Scambio::Scambio(QObject* genitore) : ModelloFinestra(genitore) {
    Lst_Mbus.Dimensiona(COLONNE_LETTURA);
    Lst_Remoto.Dimensiona(COLONNE_UNITA);
    LabEtichetta.Dimensiona(NUMERO_SLOT_TRACCE);
    LabValore.Dimensiona(NUMERO_SLOT_TRACCE);
    LabNumStrumento.Dimensiona(NUMERO_SLOT_TRACCE);
    // Every column of a table shows the row clicked in any of them.
    for (int c = 0; c < COLONNE_LETTURA; ++c)
        Lst_Mbus(c).Click = [this, c] {
            for (int k = 0; k < COLONNE_LETTURA; ++k)
                if (k != c) Lst_Mbus(k).setListIndex(Lst_Mbus(c).ListIndex());
        };
    for (int c = 0; c < COLONNE_UNITA; ++c)
        Lst_Remoto(c).Click = [this, c] {
            for (int k = 0; k < COLONNE_UNITA; ++k)
                if (k != c) Lst_Remoto(k).setListIndex(Lst_Remoto(c).ListIndex());
        };
}

RigaLettura Scambio::RigaLetturaN(int r) {
    RigaLettura riga;
    for (int c = 0; c < COLONNE_LETTURA; ++c) riga.colonna[c] = Lst_Mbus(c).List(r);
    return riga;
}

void Scambio::AggiungiRigaLettura(const RigaLettura& riga) {
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lst_Mbus(c).AddItem(riga.colonna[c]);
}

RigaUnita Scambio::RigaUnitaN(int r) {
    RigaUnita riga;
    for (int c = 0; c < COLONNE_UNITA; ++c) riga.colonna[c] = Lst_Remoto(c).List(r);
    return riga;
}

void Scambio::AggiungiRigaUnita(const RigaUnita& riga) {
    for (int c = 0; c < COLONNE_UNITA; ++c) Lst_Remoto(c).AddItem(riga.colonna[c]);
}

int Scambio::TrovaUnita(const QString& numeroUnita) {
    Elenco& colonna = Lst_Remoto(UNI_UNITA);
    for (int r = 0; r < colonna.ListCount(); ++r)
        if (colonna.List(r) == numeroUnita) return r;
    return -1;
}

void Scambio::SvuotaTabelle() {
    for (int c = 0; c < COLONNE_LETTURA; ++c) Lst_Mbus(c).Clear();
    for (int c = 0; c < COLONNE_UNITA; ++c) Lst_Remoto(c).Clear();
}

Scambio& scambio() {
    static Scambio* s = new Scambio();
    return *s;
}
