#pragma once
// What both number harnesses compare a reading with.
#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "comune/proprieta.h"
#include "platform/numeri.h"
#include "settings/file_comandi.h"

inline bool StessoValore(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// The C library's reading of a whole text already known to be a plain
// decimal number with "." as its point.
inline double LetturaC(const QString& testo) {
    const QByteArray b = testo.trimmed().toLatin1();
    return std::strtod(b.constData(), nullptr);
}

// A text whose characters are only the ones a plain decimal number holds.
inline bool SoloCifreNumero(const QString& testo) {
    for (QChar c : testo.trimmed())
        if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return false;
    return true;
}

// The strict readings of a text: a number they accept holds only a plain
// number's characters and has the C library's value, trimmed or not.
inline void ControllaLettureStrette(const QString& testo) {
    double stretto = 0;
    if (NumeroStretto(testo, stretto)) {
        PROPRIETA(SoloCifreNumero(testo));
        PROPRIETA(StessoValore(stretto, LetturaC(testo)));
    }
    if (Numerico(testo)) {
        const QString t = testo.trimmed();
        PROPRIETA(SoloCifreNumero(t));
        PROPRIETA(NumeroStretto(t, stretto) && StessoValore(stretto, LetturaC(t)));
        PROPRIETA(StessoValore(Valore(t), LetturaC(t)));
    }
}
