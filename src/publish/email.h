#pragma once
// Notices through the outside e-mail program.
#include <QString>

// Offers a text as a notice. A text is a notice when it ends with a marker:
// "[>]" sent on an activation, "[<]" on a deactivation, "[^]" and "[%]" on
// both. "1$k" and "0$k" are the cycle start and end of programmer k. The
// program of [External Programs] "Email" gets its own arguments and then one
// more: "%" followed by the notice. Nothing happens with notices off or no
// program configured.
void InviaEmail(const QString& testo, bool attivazione);
// The settings window's test notice: Yes sends a test message, No opens the
// e-mail program with an empty one, Cancel gives up.
void EmailDiProva();
