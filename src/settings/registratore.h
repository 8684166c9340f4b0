#pragma once
// The track recorder: while supervision runs, each tick of the settings
// window's timer tmrDataRecording (every N seconds, or every N one-minute
// ticks) closes the classic job orders whose planned end has passed and
// appends one record of the chart's read-outs to the day's track file.
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

#include "platform/timer.h"

struct StatoRegistratoreDati {
    StatoRegistratoreDati();

    int16_t IntervalloRegistrazione = 0;       // the interval value N, 1 to 60
    QString UnitaRegistrazione;                // "S" seconds or "M" minutes
    int16_t ContatoreMinutiRegistrazione = 0;  // minutes: ticks counted since the last record (1 to N); seconds: 0
    QDate GiornoFileTracce;                    // the day of the current track file
    QString FileTracceCorrente;                // its full path; "" until the first record of the run

    // A tick whose record waits for the readers of the track files to finish.
    // The tick returns to the event loop meanwhile (a reader that yields while
    // it reads could not finish under a wait nested in its own yield), and
    // tmrAttesaLettori writes the record once the readers are done. Ticks that
    // come meanwhile are dropped.
    bool AttesaLettori = false;
    Timer tmrAttesaLettori;
};
StatoRegistratoreDati& StatoRegistratore();

// The value last plotted of each of the 12 tracks of the real-time chart, as
// the recorder stores it: rounded to the Y label decimals; no value (NaN)
// before a first sample and for a track switched off.
std::array<float, 12>& ValoreInstTrack();
// The value last plotted of track i as the recorder stores it (NaN: none).
float ValoreRegistrabileTrend(int traccia);

// One tick of tmrDataRecording.
void RegistraTracce();

// The value recorded for a chart read-out, read with the rules that format
// it (the locale's decimal separator, or "."): the no-value mark for a text
// that is empty or not a number a single can hold.
float ValoreLetturaTraccia(const QString& lettura);
