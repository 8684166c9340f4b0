#pragma once
// The user's locale settings. Each member stores the setting into its argument
// and answers true when it was read.
#include <QLocale>
#include <QString>

// A locale's time format as the station reads it: its long time format
// without the time zone.
QString FormatoOraLocale(const QLocale& locale);

class Cl_System {
public:
    bool Leggi_FormatoOra(QString& valore) const;
    bool Leggi_SeparatoreOra(QString& valore) const;
    bool Leggi_FormatoData(QString& valore) const;
    bool Leggi_SeparatoreData(QString& valore) const;
    bool Leggi_SeparatoreElenchi(QString& valore) const;
    bool Leggi_SeparatoreDecimale(QString& valore) const;

private:
    enum class Voce { FormatoOra, SeparatoreOra, FormatoData, SeparatoreData, SeparatoreElenchi, SeparatoreDecimale };
    // The item's text, or nothing when the locale does not give it.
    bool LeggiInfoLocale(Voce voce, QString& valore) const;
};
