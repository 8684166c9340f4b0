/*
 * The reader takes the lock by polling the writer flag; the guard's destructor clears the reader
 * flag.
 */
#include "run/lettura_tracce.h"

#include "platform/pompa.h"
#include "run/stato.h"

void PrendiLetturaTracce() {
    while (StatoEsecuzione().ScritturaTracceInCorso) DoEvents();
    StatoEsecuzione().LetturaTracceInCorso = true;
}

RilascioLetturaTracce::~RilascioLetturaTracce() { StatoEsecuzione().LetturaTracceInCorso = false; }
