#pragma once
// The recipe file and recipe transfer operations that the plant-4 commands
// run on the chosen programmer. Until the recipe files and the transfers are
// in place these are stand-ins that do nothing but record their calls, each
// as its name and its arguments ("LeggiRicettaDaImpianto(9, 7)"), and
// give the answers held in RisposteOperazioniRicette.
#include <QString>
#include <QStringList>

#include <cstdint>

// Reads a recipe from programmer n at the address: 0 when nothing was read.
int16_t LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo);
// 1000 when the plant's programmer carries recipe parameters, plus the
// parameter counts of the plant's instruments.
int ContaParametriRicettaImpianto(int impianto);
void CancellaRicettaImpianto(int indirizzo, int numeroRicetta);
void LeggiSegmentiLiberi(int indirizzo);
void VerificaProgrammi(const QString& unita, int indirizzo);
// Events (-1) or outputs (0) of programmer n given as text.
void VerificaImpostazioniUsciteEventi(const QString& numeroProgrammatore, int16_t eventi, int indirizzo);

struct RisposteOperazioniRicette {
    int16_t ricettaLetta = 1;
    int parametriImpianto = 0;
    QStringList chiamate;
};
RisposteOperazioniRicette& OperazioniRicette();
