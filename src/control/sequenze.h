#pragma once
// The command-sequence files: "1V.seq" to "4V.seq" and "1F.seq"
// to "4F.seq" in the program folder. After a run of the external setting file
// the end of the reading pass runs the file of the chosen sequence number
// (NumeroSequenza) whose letter tells the setting's outcome, "V" or "F". Its
// lines write coils and registers of any slave, pause, show a message, send a
// network message and play a sound; one journal line tells both outcomes.
#include <QString>

// Runs the sequence file of NumeroSequenza and the letter: true when it ran to
// its end. No sequence chosen, or no such file, runs nothing and journals
// nothing (false).
bool EseguiFileSequenza(const QString& lettera);

// One line of a sequence file, trimmed: false when it fails the sequence.
bool EseguiRigaSequenza(const QString& riga);
