#pragma once
// The user's locale settings. Each member stores the setting into its argument
// and answers true when it was read.
#include <QString>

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
