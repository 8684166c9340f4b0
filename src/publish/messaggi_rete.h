#pragma once
// Network messages: the settings window's network page sends a short text to
// a recipient, as a NET SEND message or as plain text over TCP, and every
// outcome is one journal line (class "11"), on screen and in the day file.
//
// NET SEND on this system: the site names a sending program in
// [External Programs] "NetSend" (its own arguments may follow, split as the
// e-mail program's line is). It gets its arguments, then the recipient and the
// message as two more, with no shell between; exit status 0 means sent. Its
// end is awaited at most 5 s (then it is ended: not sent). No program: "not
// supported"; an empty recipient or message: "invalid parameters", and
// nothing is started.
//
// TCP: the message goes to the recipient host at the port of the page, as
// Windows-1252 bytes with no terminator, and the connection is then closed
// gracefully; it counts as sent only once every byte was taken and the
// connection ended. A port that is not a whole number 1 to 65535, a
// connection not up after the third look (about 400 ms), or a send started
// while another waits: "unexpected error", and the message is not sent.
#include <QString>

// The computers of the network: the list gets its first row (an address typed
// by hand) and the recipient is emptied. This system has no enumeration of
// the network's computers: a box says so ("... (50)"), as it does for an
// enumeration that finds none.
void ElencaComputer();
// Sends the page's message in the chosen mode; with neither mode chosen
// nothing happens.
void InviaMessaggio();
void InviaNetSend();
void InviaMessaggioTcp();
// Journals an error of the TCP client (number, description; "---" for an
// empty description). The message box of the page is not touched.
void SegnalaErroreInvio(int numero, const QString& descrizione);

// The longest wait for the sending program of the NET SEND mode.
constexpr int ATTESA_PROGRAMMA_NETSEND_MS = 5000;
