#pragma once
// The event journal: one line per event, shown in the on-screen journal
// FormSinottico.Lst_Eventi and appended to the day's event file
// "<yy><mm><dd>.EVN" in the events folder (program folder followed directly
// by [LISTA EVENTI] "Cartella").
//
// A line is: the 6-character code, " - ", the time stamp, the text (which
// begins with ": "). In the file the time stamp is "dd/mm/yy hh:mm:ss" with the
// system's date and time separators (17 characters); on screen it is the
// system's short date and long time.
#include <QDateTime>
#include <QString>

#include <array>

constexpr int NUMERO_CODICI_EVENTO = 32;
// The two-digit class of each kind of event (filled by CaricaCodiciEvento).
std::array<QString, NUMERO_CODICI_EVENTO>& CodiciEvento();

// The class at an index of the table; empty for an index outside it.
QString CodiceEvento(int indice);
// The head of a system event's line: "1000", the class, " - ".
QString TestaSistema(int indiceClasse);
// The head of a unit event's line: the unit digits, the kind digit ("0", "1"
// or "2"), the class, " - ".
QString TestaUnita(int cifreUnita, char tipo, int indiceClasse);

// The head of a unit's event line: the unit number plus 100 ("101".."108",
// "190".."198"), the kind digit (0 communication, 1 alarm and event,
// 2 parameter change), the class, " - ".
QString TestaUnita(int unita, int tipo, int indiceClasse);

// The file name of the day of a moment: "yyMMdd.EVN".
QString NomeFileEventi(const QDateTime& momento);
// The full path of the event file of the day of a moment.
QString FileEventi(const QDateTime& momento);
// The file time stamp: "dd/mm/yy hh:mm:ss" with the system's separators.
QString DataOraFile(const QDateTime& dataOra);
// The screen time stamp: the station's date-and-time format.
QString DataOraSchermo(const QDateTime& dataOra);

// Appends testa & the file time stamp of dataOra & testo, ended by CR LF, to
// the event file of the day of writing (Adesso()). The line is written whole
// and the file closed at once, so readers may open it at any time; a last line
// left without its line break (a crash) is ended first. False when
// the line could not be written (the folder is never created here).
bool ScriviEvento(const QString& testa, const QDateTime& dataOra, const QString& testo);

// The steps of every writer of an event: the screen line (testaSchermo, the
// screen time stamp, testo) goes to the on-screen journal, the file line
// through ScriviEvento with testaFile, both with the one moment Adesso() of
// the call; the on-screen journal keeps its newest FormSinottico::RIGHE_GIORNALE
// lines, dropping the oldest; with selezionaUltima the last line of
// the list is selected and the list refreshed. The result is ScriviEvento's.
bool RegistraEvento(const QString& testaSchermo, const QString& testaFile, const QString& testo,
                    bool selezionaUltima = true);
// Selects the newest line of the on-screen journal and refreshes it.
void MostraUltimoEvento();
