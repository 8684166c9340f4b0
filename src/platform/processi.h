#pragma once
// Outside programs: started with an argument list, never through a shell.
#include <QString>
#include <QStringList>

#include <functional>

// Starts a program detached, never waited for; cartella, when given, is its
// working folder. False when it could not be started (a program that cannot
// start leaves no other trace).
bool AvviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella = QString());
// A configured command line (Post-it, calculator, editor): a leading "\" is
// completed with the program folder, and the line keeps that completion; the
// line is split into program and arguments as a command line is, the program
// taken as a path of this machine, and `piu` appended as arguments of their own.
// An empty line starts nothing.
void AvviaRigaComando(QString& linea, const QStringList& piu = {});
// Puts another launcher in place of the system's (tests; it counts as started);
// empty: the system's.
void ImpostaAvvioProgrammi(std::function<void(const QString&, const QStringList&)> avvio);

// Runs a program and waits for its end, at most limiteMs: between looks at it
// the events are let in (DoEvents) and the station sleeps (Dormi) 100 ms. A
// program still running at the limit is ended. The result is the program's
// exit status, or -1 when it did not start, crashed or was ended.
int EseguiProgramma(const QString& programma, const QStringList& argomenti, int limiteMs);
