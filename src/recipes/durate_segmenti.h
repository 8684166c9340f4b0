#pragma once
// How long a recipe segment lasts, from its time type and its "Durata" text.
#include <QString>

#include <cstdint>

// The seconds of one segment. The time type is the leading number of
// `tipoTempo`:
//  1 "Durata" is hours and minutes, 2 minutes and seconds: with a colon the
//    whole fields before and after the first colon ("100:00" is 100 hours),
//    without one its first two and last two characters, each field's leading
//    number rounded half to even;
//  3 "Durata" is a gradient in digits per hour (set-point units per hour
//    times 10 to `decimali`): the segment lasts `salita` / gradient hours
//    rounded half to even to whole hours; a gradient of 0 lasts 0;
//  any other: as long as the segment before (`precedente`; 0 for the first).
// A duration beyond 32 bits of seconds lasts 0.
int32_t DurataSegmento(const QString& tipoTempo, const QString& durata, double salita, int decimali,
                       int32_t precedente);

// The same in 64 bits with the time type as a number (the recipe graph): a
// value that is no count of seconds (not finite, beyond 64 bits) lasts 0.
int64_t DurataSegmentoSecondi(double tipo, const QString& durata, double salita, int decimali,
                              int64_t precedente);

// A recipe's total duration as its labels show it, the recipe graph's and the
// progress diagram's: the whole hours rounded down, two digits at least and
// every digit beyond, then the minutes and the seconds of the rest, two
// digits each. The rest lies between 0 and 3599 seconds whatever the sign, so
// a negative total (only a written file holds one) keeps its sign on the
// hours alone: -1800 s is "-01:30:00" and -1 s "-01:59:59".
QString TestoDurataTotale(double secondi);
