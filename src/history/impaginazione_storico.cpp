#include "history/impaginazione_storico.h"

#include <algorithm>

GrigliaLegenda CalcolaGrigliaLegenda(int contate, float piuLarga, float larghezza) {
    GrigliaLegenda g;
    // The sums are single-precision values, as the printer's measures are.
    if (static_cast<float>(2 * piuLarga + 60) < larghezza) g.colonne = 2;
    if (static_cast<float>(3 * piuLarga + 95) < larghezza) g.colonne = 3;
    const auto spartite = [contate](int colonne) { return contate / colonne + (contate % colonne != 0 ? 1 : 0); };
    switch (g.colonne) {
    case 2:
        if (contate == 1 || contate == 3)
            g.colonne = 1;
        break;
    case 3:
        if (contate == 1)
            g.colonne = 1;
        else if (contate == 2 || contate == 4)
            g.colonne = 2;
        break;
    default:
        break;
    }
    g.righe = g.colonne == 1 ? contate : spartite(g.colonne);
    return g;
}

float LarghezzaBloccoLegenda(const GrigliaLegenda& g, float piuLarga) {
    return static_cast<float>(g.colonne) * (piuLarga + 25) + static_cast<float>(g.colonne - 1) * 10;
}

float PassoColonnaLegenda(float piuLarga) { return piuLarga + 35; }

QString TestoNoteDaStampare(const QString& note, const QString& intestazione) {
    qsizetype inizio = 0;
    while (inizio <= note.size()) {
        const qsizetype cr = note.indexOf(QChar('\r'), inizio);
        const QString riga = cr < 0 ? note.mid(inizio) : note.mid(inizio, cr - inizio);
        if (riga == intestazione) return cr < 0 ? QString() : note.mid(cr + 2);
        if (cr < 0) break;
        inizio = cr + 2;
    }
    return QString();
}

QStringList RigheNoteDaStampare(const QString& testo) {
    QStringList righe;
    if (testo.isEmpty()) return righe;
    qsizetype inizio = 0;
    for (;;) {
        const qsizetype cr = testo.indexOf(QChar('\r'), inizio);
        if (cr < 0) {
            righe << testo.mid(inizio);
            return righe;
        }
        righe << testo.mid(inizio, cr - inizio);
        inizio = cr + 2;
        if (inizio >= testo.size()) {
            righe << QString();
            return righe;
        }
    }
}

namespace {
// The count of front characters of `parola` printed with a "-" after them:
// the longest front part that fits with it, at least one character (alone,
// without the "-", when not even one fits: `trattino` false).
struct TaglioParola {
    qsizetype caratteri = 1;
    bool trattino = false;
};
TaglioParola TagliaParolaNote(const QString& parola, const std::function<bool(const QString&)>& entra) {
    qsizetype c = 1;
    while (c <= parola.size() && entra(parola.left(c) + '-')) ++c;
    // c is now the smallest count whose front part with "-" does not fit.
    if (c <= 1) return {1, false};
    return {std::min(c - 1, parola.size()), true};
}
}  // namespace

QStringList SpezzaRigaNote(const QString& riga, float utile, const std::function<float(const QString&)>& larghezza) {
    const auto entra = [&](const QString& t) {
        if (t.isEmpty()) return true;
        const float w = larghezza(t);
        return w > 0 && w <= utile;
    };
    QStringList pezzi;
    if (entra(riga)) {
        pezzi << riga;
        return pezzi;
    }
    QString resto = riga;
    qsizetype spazio = -1;  // the remembered break blank (-1: none)
    qsizetype cerca = 0;
    for (;;) {
        const qsizetype b = resto.indexOf(QChar(' '), cerca);
        if (b >= 0) {
            const QString davanti = resto.left(b);
            if (entra(davanti)) {
                spazio = b;
                cerca = b + 1;
            } else if (spazio >= 0) {
                pezzi << resto.left(spazio);
                resto = resto.mid(spazio + 1);
                spazio = -1;
                cerca = 0;
            } else {
                // One word too wide for a line: its front part with "-", and
                // the rest of the word goes on with the rest of the line.
                const TaglioParola t = TagliaParolaNote(davanti, entra);
                pezzi << davanti.left(t.caratteri) + (t.trattino ? QStringLiteral("-") : QString());
                resto = resto.mid(t.caratteri);
                cerca = 0;
            }
            continue;
        }
        if (!entra(resto) && spazio >= 0) {
            pezzi << resto.left(spazio);
            resto = resto.mid(spazio + 1);
            spazio = -1;
            if (resto.isEmpty()) return pezzi;
            cerca = 0;
            continue;
        }
        if (entra(resto)) {
            pezzi << resto;
            return pezzi;
        }
        // The last word is too wide for a line: cut until its rest fits.
        while (!resto.isEmpty()) {
            if (entra(resto + '-')) {
                pezzi << resto;
                return pezzi;
            }
            const TaglioParola t = TagliaParolaNote(resto, entra);
            pezzi << resto.left(t.caratteri) + (t.trattino ? QStringLiteral("-") : QString());
            resto.remove(0, t.caratteri);
        }
        return pezzi;
    }
}

BordiTracciato BordiTracciatoStampa(float altezza, float larghezza) {
    if (!(altezza > 0) || !(larghezza > 0)) return {0.05, 0.92, 0.08, 0.93};
    const double h = altezza, w = larghezza;
    return {108.215 * 0.05 / h, 1 - (1 - 0.92) * 108.215 / h, 216.165 * 0.08 / w, 1 - (1 - 0.93) * 216.165 / w};
}
