#pragma once
// Bit rows of the reading pass: alarms, events and generic bits turned into
// journal lines, sounds, notices, red value cells, and the alarm state of the
// units and of the plant.
#include <QString>

#include <cstdint>

// One bit row as the pass read it.
struct RigaBit {
    int unita = 0;       // 1..8 an instrument, 90..98 a programmer
    int indice = 0;      // the row's index in its unit, from 1
    int messaggio = 0;   // below 0 an alarm, 0 a generic bit, above 0 an event
    int livello = 1;     // active level: 0 active when the bit reads 0, otherwise when it reads 1
    QString nome;        // the parameter's name (the text of a generic bit)
    int32_t valore = 0;  // 0 or 1 as read; the effective state afterwards (1 active)
};

// The handler of the row's kind: the effective state is compared with the
// one remembered and a change is reported. A row outside the units' bit
// memory is not reported.
void SegnalaBit(RigaBit& riga);
void SegnalaAllarme(RigaBit& riga);
void SegnalaEvento(RigaBit& riga);
void SegnalaBitGenerico(RigaBit& riga);

// After an alarm change of the unit: the alarm summaries, the lamps, the
// general alarm and the status-bar picture.
void AggiornaStatoAllarmi(int numeroUnita);
// The plant's summary, the general alarm and its picture from the units'
// summaries (no lamps): after a unit is taken out of control.
void RicalcolaAllarmeGenerale();
// A unit back in supervision: its summary is what its alarm bits say, and the
// general alarm follows.
void RiammessaInSupervisione(int numeroUnita);
// Registers RiammessaInSupervisione for the settings window's supervision boxes.
void CollegaRiammissione();
