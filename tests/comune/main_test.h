#pragma once
// The start every test program shares; main_modello.cpp and main_finestre.cpp
// only choose the application object.
#include <QCoreApplication>
#include <QLocale>

#include "platform/stringhe.h"
#include <QString>

#include <functional>
#include <memory>

using CreaApplicazione = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

// Makes the application with crea, sets up what every test expects, and runs
// the tests the command line selects.
int EseguiTest(int argc, char** argv, const CreaApplicazione& crea);

// The running test's own temporary folder, made empty before it and removed
// after it: its program folder ("programma"), the working folder ("lavoro"),
// the desktop's data folder ("dati") and the user's runtime folder
// ("runtime") lie in it.
QString CartellaDelTest();

// Switches the running test to the number format and dates of locale: Qt's
// default locale and the C library's (LC_ALL, the UTF-8 locale of the same
// name) together; QLocale::c() is Qt's alone, the C library keeps its locale.
// Every test starts in Italian, both of them, and is put back there when it
// ends. A locale the system lacks fails the test: it never goes on in the C
// library's "C" locale in its place.
void LocaleDelTest(const QLocale& locale);

// Switches the running test to a language of the station: its texts, and
// the locale of that language (Italy's, or the United States') as
// LocaleDelTest switches it.
void LinguaDelTest(Lingua lingua);
