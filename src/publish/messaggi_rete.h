#pragma once
// Network messages, as far as this station has them: the settings window's
// network page lists computers and sends a message through these routines.
// The station has no network message service of its own yet: listing finds
// no computer and a message is not sent, and both say so.
#include <QString>

// Lists the computers of the network into the settings window's list, after
// its first row for typing an address; the destination is emptied. When no
// computer is listed a box says so.
void ElencaComputer();
// Sends the settings window's message to its destination in the chosen way,
// journals the outcome and empties the message.
void InviaMessaggio();
// Journals a message that was not sent, with the error's number and description.
void SegnalaErroreInvio(int numero, const QString& descrizione);
