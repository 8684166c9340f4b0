#include "config/cl_system.h"

#include <QLocale>

namespace {
// The first character of a picture that is not a letter nor a blank.
QString Separatore(const QString& formato) {
    bool virgolette = false;
    for (QChar c : formato) {
        if (c == '\'') { virgolette = !virgolette; continue; }
        if (!virgolette && !c.isLetter() && !c.isSpace()) return QString(c);
    }
    for (QChar c : formato) {
        if (c.isSpace()) return QString(c);
    }
    return QString();
}

}  // namespace

QString FormatoOraLocale(const QLocale& l) {
    QString f = l.timeFormat(QLocale::LongFormat);
    f.remove(QLatin1String(" t"));
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

bool Cl_System::LeggiInfoLocale(Voce voce, QString& valore) const {
    // The default locale: the system's, unless a test set another. A system
    // without a configured locale (C/POSIX) reads as British English: day,
    // month, year and a 24-hour clock.
    const QLocale l = QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedKingdom) : QLocale();
    QString v;
    switch (voce) {
        case Voce::FormatoOra: v = FormatoOraLocale(l); break;
        case Voce::SeparatoreOra: v = Separatore(FormatoOraLocale(l)); break;
        case Voce::FormatoData: v = l.dateFormat(QLocale::ShortFormat); break;
        case Voce::SeparatoreData: v = Separatore(l.dateFormat(QLocale::ShortFormat)); break;
        case Voce::SeparatoreElenchi: v = l.decimalPoint() == QLatin1String(",") ? ";" : ","; break;
        case Voce::SeparatoreDecimale: v = l.decimalPoint(); break;
    }
    if (v.isEmpty()) return false;
    valore = v;
    return true;
}

bool Cl_System::Leggi_FormatoOra(QString& valore) const { return LeggiInfoLocale(Voce::FormatoOra, valore); }
bool Cl_System::Leggi_SeparatoreOra(QString& valore) const { return LeggiInfoLocale(Voce::SeparatoreOra, valore); }
bool Cl_System::Leggi_FormatoData(QString& valore) const { return LeggiInfoLocale(Voce::FormatoData, valore); }
bool Cl_System::Leggi_SeparatoreData(QString& valore) const { return LeggiInfoLocale(Voce::SeparatoreData, valore); }
bool Cl_System::Leggi_SeparatoreElenchi(QString& valore) const {
    return LeggiInfoLocale(Voce::SeparatoreElenchi, valore);
}
bool Cl_System::Leggi_SeparatoreDecimale(QString& valore) const {
    return LeggiInfoLocale(Voce::SeparatoreDecimale, valore);
}
