/*
 * Finds line ends and splits text at them, counting CR LF as one end.
 */
#include "platform/fine_riga.h"

qsizetype FineRiga(const QString& testo, qsizetype i) {
    // An index out of range, including one equal to the size, means no line end.
    if (i < 0 || i >= testo.size()) return 0;
    switch (testo.at(i).unicode()) {
        case u'\r':
            return i + 1 < testo.size() && testo.at(i + 1) == u'\n' ? 2 : 1;
        case u'\n': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
            return 1;
        default:
            return 0;
    }
}

QStringList Righe(const QString& testo) {
    QStringList righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size();) {
        const qsizetype fine = FineRiga(testo, i);
        if (fine == 0) {
            ++i;
            continue;
        }
        righe << testo.mid(inizio, i - inizio);
        i += fine;
        inizio = i;
    }
    // The text after the last end is always added: "a\n" gives ["a", ""], and an empty text gives
    // one empty line.
    righe << testo.mid(inizio);
    return righe;
}
