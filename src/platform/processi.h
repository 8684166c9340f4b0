#pragma once
// Outside programs: started with an argument list, detached, never waited
// for, never through a shell; a program that cannot start leaves no trace.
#include <QString>
#include <QStringList>

#include <functional>

void AvviaProgramma(const QString& programma, const QStringList& argomenti);
// Puts another launcher in place of the system's (tests); empty: the system's.
void ImpostaAvvioProgrammi(std::function<void(const QString&, const QStringList&)> avvio);
