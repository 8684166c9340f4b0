#pragma once
// The user's locale settings, read once at start-up.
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
