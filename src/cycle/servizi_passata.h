#pragma once
// The steps of other subsystems that the reading pass runs: the programmers'
// progress polling, the automatic stop, the cycle notices, the bit rows'
// handlers, the external setting file and its command-sequence file. Each is a
// routine here that runs what its owner registered (the owners live in layers
// above; control/set_esterno.h registers the setting file's and the sequence's
// runs at start-up); with nothing registered it does the least: the polls and
// notices nothing, a bit row keeps its raw bit, the setting file answers done
// without a step.
#include <QString>

#include <cstdint>
#include <functional>

struct RigaPassata;

struct ServiziPassataDati {
    std::function<void()> AggiornaProgressivo;
    std::function<void()> FermataAutomatica;
    std::function<void()> NotificaCicliProgrammatori;
    std::function<int()> EseguiSetEsterno;
    std::function<void(const QString& tipo)> EseguiSequenza;
    // A work copy of the setting file waits to run (none registered: never).
    std::function<bool()> CopiaSetEsternoInAttesa;
};
ServiziPassataDati& ServiziPassata();

void AggiornaProgressivo();
void FermataAutomatica();
void NotificaCicliProgrammatori();
bool EmailAbilitata();
// A bit row's handler, by the sign of its message number: the value (0 or 1)
// becomes the bit's effective state.
void SegnalaBitLetto(const RigaPassata& riga, int32_t& valore);
// The unit taken out of control is in alarm until the alarm state says otherwise.
void SegnaUnitaInAllarme(int unita);
// Runs the external setting file: 0 a step failed, 1 done, 2 nothing more
// this pass (queued again, or not claimed).
int EseguiSetEsterno();
// Runs the command-sequence file named by the setting file, "V" success, "F" failure.
void EseguiSequenza(const QString& tipo);
// True when the file can be opened for reading.
bool FileEsiste(const QString& percorso);

// Something for the end of a pass to run: the external setting file is there,
// or a work copy waits.
bool SetEsternoDaEseguire();
// The end of a pass: the setting file's run and then, unless it answered 2,
// the sequence of its outcome ("V" when EsitoSetEsterno is true, else "F").
// One run at a time: from the start of the setting file's run to the end of
// the sequence a pass that ends starts neither, and the file waits for a
// later pass.
void EseguiSetEsternoESequenza();
// True from the start of the setting file's run to the end of its sequence.
bool SetEsternoInCorso();
