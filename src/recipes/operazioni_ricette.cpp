#include "recipes/operazioni_ricette.h"

#include "platform/stazione.h"

namespace {
void RegistraChiamata(const QString& chiamata) { OperazioniRicette().chiamate << chiamata; }
}  // namespace

RisposteOperazioniRicette& OperazioniRicette() { return stazione().Parte<RisposteOperazioniRicette>(); }

int16_t LeggiRicettaDaImpianto(int numeroProgrammatore, int indirizzo) {
    RegistraChiamata(QString("LeggiRicettaDaImpianto(%1, %2)").arg(numeroProgrammatore).arg(indirizzo));
    return OperazioniRicette().ricettaLetta;
}

int ContaParametriRicettaImpianto(int impianto) {
    RegistraChiamata(QString("ContaParametriRicettaImpianto(%1)").arg(impianto));
    return OperazioniRicette().parametriImpianto;
}

void CancellaRicettaImpianto(int indirizzo, int numeroRicetta) {
    RegistraChiamata(QString("CancellaRicettaImpianto(%1, %2)").arg(indirizzo).arg(numeroRicetta));
}

void LeggiSegmentiLiberi(int indirizzo) { RegistraChiamata(QString("LeggiSegmentiLiberi(%1)").arg(indirizzo)); }

void VerificaProgrammi(const QString& unita, int indirizzo) {
    RegistraChiamata(QString("VerificaProgrammi(%1, %2)").arg(unita).arg(indirizzo));
}

void VerificaImpostazioniUsciteEventi(const QString& numeroProgrammatore, int16_t eventi, int indirizzo) {
    RegistraChiamata(QString("VerificaImpostazioniUsciteEventi(%1, %2, %3)").arg(numeroProgrammatore).arg(eventi).arg(indirizzo));
}
