#pragma once
// The start every test program shares; main_modello.cpp and main_finestre.cpp
// only choose the application object.
#include <QCoreApplication>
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
