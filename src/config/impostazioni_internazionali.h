#pragma once
// The user's locale settings, read once at start-up.
#include <QDate>
#include <QString>

struct ImpostazioniInternazionaliDati {
    QString FormatoOra;
    QString SeparatoreOra;
    QString FormatoData;
    QString SeparatoreData;
    QString SeparatoreElenchi;
    QString SeparatoreDecimale;
};

ImpostazioniInternazionaliDati& ImpostazioniInternazionali();

// Fills ImpostazioniInternazionali; at the first setting that cannot be read it
// stops and shows message 400 (titled with the program folder). False then.
bool LeggiImpostazioniInternazionali();

// The station's short date format: the one start-up read from the system, the
// locale's own short format until then. Every date the station shows or
// prints alone, and the date part of its dates with a time, take it.
QString FormatoDataStazione();
// A date in that format.
QString DataStazione(const QDate& data);
// The station's time format: the one start-up read from the system, until
// then the locale's own as start-up would read it (its long format without
// the time zone).
QString FormatoOraStazione();
// The station's date-and-time format: its short date format, a blank and its
// time format. Every date with a time the station shows, prints or writes
// for the user takes it: the charts, the history, its export, the journal's
// screen lines.
QString FormatoDataOraStazione();
// The hours and minutes of a time format: its seconds taken out with the
// separator before them, the rest (a morning/afternoon marker) kept.
// "HH:mm:ss" gives "HH:mm", "h:mm:ss AP" gives "h:mm AP".
QString FormatoOreMinuti(const QString& formatoOra);
