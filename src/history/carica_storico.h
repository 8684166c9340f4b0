#pragma once
// The loads of a recorded history into the history window: one job order
// (ApriStoricoCommessa) or a period (frmApriStorico::ApriStorico). Both read
// the track day files "yymmdd.trk" of the recording folder through the codec
// and the journal's event day files "yymmdd.EVN" of the same days, check
// everything first and only then replace what the window shows: a refused
// load leaves the history shown before as it was.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// A stamp "dd/mm/yy hh:mm:ss" read by position (day 1-2, month 4-5, year 7-8,
// the time the last 8 characters); none when a part is not a number or the
// date or time does not exist.
std::optional<QDateTime> LeggiStampa(const QString& stampa);
// The same in the year `annoCorrente`.
std::optional<QDateTime> LeggiStampa(const QString& stampa, int annoCorrente);

// The lines of a journal day file's bytes (Windows-1252): CR LF or LF ends a
// line, the last line break ends nothing.
QStringList RigheEventi(const QByteArray& byte);
// The stamp of a journal line as the order load reads it: its characters 10
// to 26 through LeggiStampa; none for a shorter line.
std::optional<QDateTime> StampaRigaEventi(const QString& riga, int annoCorrente);
// The day of a name that starts with six digits yymmdd (a day file's name);
// none otherwise.
std::optional<QDate> GiornoDelNome(const QString& nome);
// The name of a day: yymmdd.
QString NomeGiorno(const QDate& giorno);

// The Y label format for a Y scale: of "0" (-2000 < ymin, ymax < 10000),
// "0.0" (-200, 1000), "0.00" (-20, 100), "0.000" (-2, 10) the last whose
// bounds hold; `attuale` when none does.
QString FormatoYStorico(double ymin, double ymax, const QString& attuale);

// Fills the history window with one job order of the orders folder (its bare
// file name): its samples and journal lines between its start and end stamps,
// its data and notes. False when refused: an active order, a missing or
// unreadable stamp, a span above 10 days or reversed, no day file. Holds the
// track-file lock from its reading on: the caller clears it.
bool ApriStoricoCommessa(const QString& fileCommessa);
