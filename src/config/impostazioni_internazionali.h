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
