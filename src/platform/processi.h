#pragma once
// Outside programs: started with an argument list, detached, never waited
// for, never through a shell; a program that cannot start leaves no trace.
#include <QString>
#include <QStringList>

#include <functional>

void AvviaProgramma(const QString& programma, const QStringList& argomenti);
// A configured command line (Post-it, calculator, editor): a leading "\" is
// completed with the program folder, and the line keeps that completion; the
// line is split into program and arguments as a command line is, the program
// taken as a path of this machine, and `piu` appended as arguments of their own.
// An empty line starts nothing.
void AvviaRigaComando(QString& linea, const QStringList& piu = {});
// Puts another launcher in place of the system's (tests); empty: the system's.
void ImpostaAvvioProgrammi(std::function<void(const QString&, const QStringList&)> avvio);
