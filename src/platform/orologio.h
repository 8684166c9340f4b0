#pragma once
// Date and time, and sleeping, through one injectable clock.
#include <QDateTime>

#include <functional>

QDateTime Adesso();
// Replaces the clock (tests); an empty function returns to the system clock.
void ImpostaOrologio(std::function<QDateTime()> orologio);

// Waits the given milliseconds without letting events in.
void Dormi(int millisecondi);
// Replaces the sleep (tests); an empty function returns to a real sleep.
void ImpostaDormi(std::function<void(int)> dormi);
