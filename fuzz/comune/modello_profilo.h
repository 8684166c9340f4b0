#pragma once
// What a file in the profile layout holds, read line by line by the
// private-profile rules alone: the model every harness of a reader of such
// files compares the reader with.
//   - a line ends at LF; a CR before the LF is not part of it; Windows-1252;
//   - a line that, trimmed, starts with "[" names a section: the text up to
//     the first "]" (the rest of the line when there is none), trimmed;
//   - under a section, a line that, trimmed, holds "=" and does not start
//     with ";" is a key: the text before the first "=", trimmed; its value
//     the text after it, trimmed, less one pair of enclosing quotes (" or ');
//   - names match trimmed and without regard to case; the first section of a
//     name and the first key of a name in it win (a later section of the same
//     name adds nothing); lines before the first section belong to none;
//   - a value read is cut to LUNGHEZZA_MASSIMA_VALORE characters, less the
//     blanks the cut leaves at its end; an absent key gives the default, cut
//     to as many characters.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "platform/codepage.h"
#include "platform/profilo.h"

// The lines of a file in the profile layout (configuration, orders, order
// lists, recipes): a line ends at LF, and a CR at its end is not part of it,
// the last line's too; the bytes after the last LF, when there are any, are a
// last line. The models of the harnesses split such a file by this rule
// alone; each line is a view into the bytes given, which must outlive it.
inline QList<QByteArrayView> RigheProfilo(const QByteArray& dati) {
    QList<QByteArrayView> righe;
    for (qsizetype inizio = 0, fine; inizio < dati.size(); inizio = fine + 1) {
        fine = dati.indexOf('\n', inizio);
        if (fine < 0) fine = dati.size();
        QByteArrayView r(dati.constData() + inizio, fine - inizio);
        if (r.endsWith('\r')) r.chop(1);
        righe.append(r);
    }
    return righe;
}
QList<QByteArrayView> RigheProfilo(QByteArray&&) = delete;

class ModelloProfilo {
public:
    // One key line of the file, its section and name as written (trimmed).
    struct Riga {
        QString sezione, chiave;
    };

    explicit ModelloProfilo(const QByteArray& dati) {
        QString sezione;
        QHash<QString, QString>* chiavi = nullptr;  // the keys of the section, when it is the first of its name
        bool inSezione = false;
        for (const QByteArrayView r : RigheProfilo(dati)) {
            const QString t = DaCp1252(r.toByteArray()).trimmed();
            if (t.startsWith('[')) {
                const qsizetype chiusa = t.indexOf(']');
                sezione = (chiusa < 0 ? t.mid(1) : t.mid(1, chiusa - 1)).trimmed();
                inSezione = true;
                const QString nome = Nome(sezione);
                chiavi = sezioni_.contains(nome) ? nullptr : &sezioni_[nome];
                continue;
            }
            const qsizetype uguale = t.indexOf('=');
            if (!inSezione || t.startsWith(';') || uguale < 0) continue;
            const QString chiave = t.left(uguale).trimmed();
            righe_.append({sezione, chiave});
            if (chiavi && !chiavi->contains(Nome(chiave))) chiavi->insert(Nome(chiave), Valore(t.mid(uguale + 1)));
        }
    }

    // The value a read finds, or nothing when the section or key is absent.
    std::optional<QString> Trova(const QString& sezione, const QString& chiave) const {
        const auto s = sezioni_.constFind(Nome(sezione));
        if (s == sezioni_.constEnd()) return std::nullopt;
        const auto k = s->constFind(Nome(chiave));
        if (k == s->constEnd()) return std::nullopt;
        return *k;
    }
    QString Leggi(const QString& sezione, const QString& chiave, const QString& predefinito) const {
        return Trova(sezione, chiave).value_or(predefinito.left(LUNGHEZZA_MASSIMA_VALORE));
    }
    // Every key line under a section line, in file order (later sections of a
    // name and keys named again included).
    const QList<Riga>& Righe() const { return righe_; }
    // The keys a read finds in the section, by name as matched.
    QStringList ChiaviTrovate(const QString& sezione) const {
        const auto s = sezioni_.constFind(Nome(sezione));
        return s == sezioni_.constEnd() ? QStringList() : s->keys();
    }

    // A name as matched: trimmed and case-folded (a name already so is
    // shared, not made anew).
    static QString Nome(const QString& n) {
        bool uguale = n.isEmpty() || (!n.front().isSpace() && !n.back().isSpace());
        for (qsizetype i = 0; uguale && i < n.size(); ++i) uguale = n[i].unicode() < 0x80 && !n[i].isUpper();
        return uguale ? n : n.trimmed().toCaseFolded();
    }

private:
    static QString Taglia(QString v) {
        if (v.size() <= LUNGHEZZA_MASSIMA_VALORE) return v;
        v.truncate(LUNGHEZZA_MASSIMA_VALORE);
        while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
        return v;
    }
    static QString Valore(QString v) {
        v = v.trimmed();
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
        return Taglia(v);
    }

    QHash<QString, QHash<QString, QString>> sezioni_;  // by name as matched: key name as matched, value
    QList<Riga> righe_;
};

#include "comune/proprieta.h"
#include "comune/voci_profilo.h"

// Notes kept in pieces under keys that name a line and a piece.
// The number a part of such a key spells (decimal digits, no leading zero, at
// most nine), or -1 when it spells none or one above `massimo`.
inline int NumeroNome(QStringView t, int massimo = 999999999) {
    if (t.isEmpty() || t.size() > 9 || (t.size() > 1 && t.front() == '0')) return -1;
    int n = 0;
    for (const QChar c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n <= massimo ? n : -1;
}
// The lines the pieces make, by (line, piece): line 0, 1, ... up to the first
// line without piece 0, each the join of its pieces 0, 1, ... up to the first
// absent one.
inline QStringList RigheDiPezzi(const QHash<std::pair<int, int>, QString>& pezzi) {
    QStringList righe;
    for (int i = 0; pezzi.contains({i, 0}); ++i) {
        QString riga;
        for (int j = 0; pezzi.contains({i, j}); ++j) riga += pezzi.value({i, j});
        righe << riga;
    }
    return righe;
}

// A reader of the file, asked (section, key, default), gives what the model
// gives: for every key line of the file; for its names in other case and with
// blanks round them; one character short and one longer; and for every key
// name under other sections of the file (a bounded number of each).
template <class Lettore>
void ConfrontaConModello(const ModelloProfilo& modello, const Lettore& leggi) {
    const auto uguale = [&](const QString& s, const QString& k) {
        PROPRIETA(leggi(s, k, ASSENTE) == modello.Leggi(s, k, ASSENTE));
    };
    QStringList sezioni, chiavi;
    for (const ModelloProfilo::Riga& r : modello.Righe()) {
        uguale(r.sezione, r.chiave);
        uguale(" " + r.sezione.toUpper() + "\t", "\t" + r.chiave.toLower() + " ");
        uguale(r.sezione, r.chiave.chopped(r.chiave.isEmpty() ? 0 : 1));
        uguale(r.sezione, r.chiave + 'x');
        if (sezioni.size() < 8 && !sezioni.contains(r.sezione)) sezioni << r.sezione;
        if (chiavi.size() < 32 && !chiavi.contains(r.chiave)) chiavi << r.chiave;
    }
    for (const QString& s : sezioni)
        for (const QString& k : chiavi) uguale(s, k);
}
