/*
 * Parses the embedded TSV text once, on the first lookup, into a table by id, and answers lookups
 * in the active language, which comes from the system locale on first use unless ImpostaLingua
 * sets it. Stringa falls back to the Italian text whenever the English one is empty.
 */
#include "platform/stringhe.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

extern const char* const TABELLA_STRINGHE_TSV;

namespace {

struct VoceStringa {
    QString italiano;
    QString inglese;
};

QString Sequenze(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash at the very end, or before any other character, is kept as it is: a\qb stays
        // unchanged, while a\nb becomes a, LF, b.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar c = s[i + 1];
            if (c == 'r') { r += '\r'; ++i; continue; }
            if (c == 'n') { r += '\n'; ++i; continue; }
            if (c == 't') { r += '\t'; ++i; continue; }
            if (c == '\\') { r += '\\'; ++i; continue; }
        }
        r += s[i];
    }
    return r;
}

const QHash<int, VoceStringa>& Tabella() {
    static const QHash<int, VoceStringa> tabella = [] {
        QHash<int, VoceStringa> t;
        const QStringList righe = QString::fromUtf8(TABELLA_STRINGHE_TSV).split('\n');
        for (QString riga : righe) {
            if (riga.endsWith('\r')) riga.chop(1);
            if (riga.isEmpty() || riga.startsWith('#')) continue;
            const QStringList campi = riga.split('\t');
            bool ok = false;
            const int id = campi[0].trimmed().toInt(&ok);
            // Lines whose first field is not an integer, or with no TAB after it, are skipped.
            if (!ok || campi.size() < 2) continue;
            VoceStringa v;
            v.italiano = Sequenze(campi[1]);
            if (campi.size() >= 3) v.inglese = Sequenze(campi[2]);
            // With a repeated id the first line wins.
            if (!t.contains(id)) t.insert(id, v);
        }
        return t;
    }();
    return tabella;
}

Lingua& LinguaAttiva() {
    static Lingua l = LinguaDiSistema();
    return l;
}

}  // namespace

Lingua LinguaDiSistema() {
    return QLocale::system().language() == QLocale::Italian ? Lingua::Italiano : Lingua::Inglese;
}

Lingua LinguaCorrente() { return LinguaAttiva(); }
void ImpostaLingua(Lingua lingua) { LinguaAttiva() = lingua; }

bool EsisteStringa(int id) { return Tabella().contains(id); }

QString Stringa(int id) {
    const auto it = Tabella().constFind(id);
    if (it == Tabella().constEnd()) return QString();
    if (LinguaAttiva() == Lingua::Inglese && !it->inglese.isEmpty()) return it->inglese;
    return it->italiano;
}

QString Sostituisci(QString testo, const QString& v1, const QString& v2, const QString& v3) {
    // Replacements run in order, so a v1 containing "|2|" is itself replaced by v2.
    testo.replace("|1|", v1);
    testo.replace("|2|", v2);
    testo.replace("|3|", v3);
    return testo;
}

QString StringaCon(int id, const QString& v1, const QString& v2, const QString& v3) {
    return Sostituisci(Stringa(id), v1, v2, v3);
}
