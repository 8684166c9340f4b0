#pragma once
// The recipe import as a stand-in that does nothing but record its calls, as
// its name and its arguments ("LeggiRicettaDaImpianto(9, 7)"), and give the
// answer held in RisposteOperazioniRicette.
#include <QString>
#include <QStringList>

#include <cstdint>

// Reads a recipe from programmer n at the address: 0 when nothing was read.
int16_t LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo);

struct RisposteOperazioniRicette {
    int16_t ricettaLetta = 1;
    QStringList chiamate;
};
RisposteOperazioniRicette& OperazioniRicette();
