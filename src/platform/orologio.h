#pragma once
// Date and time, and sleeping, through one injectable clock.
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

QDateTime Adesso();
// Replaces the clock (tests); an empty function returns to the system clock.
void ImpostaOrologio(std::function<QDateTime()> orologio);

// A two-digit year as a whole year: the one of the hundred years that end 20
// years after the current year (in 2026, 1947 to 2046; from 2080 on the window
// reaches into the next century). Only the last two digits count. Every date
// the station reads with a two-digit year (stamps, day names, date boxes,
// order moments, chart limits) goes through it.
int AnnoDueCifre(int dueCifre);
// The same in the year `annoCorrente`.
int AnnoDueCifre(int dueCifre, int annoCorrente);

// A date and time read from a text by a Qt format in a locale's names; a
// two-digit year ("yy") is read in the window above, so every day of the
// window reads (29 February 2000 too) and none outside it (no 29 February
// 2100). Invalid when the text does not fit the format.
QDateTime LeggiDataOra(const QString& testo, const QString& formato, const QLocale& locale);

// Waits the given milliseconds without letting events in.
void Dormi(int millisecondi);
// Replaces the sleep (tests); an empty function returns to a real sleep.
void ImpostaDormi(std::function<void(int)> dormi);
