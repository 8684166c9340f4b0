#pragma once
// What a user file holds, read from its layout alone: the model the user
// harnesses compare the reader and the writers with.
//   - a line ends at LF, a CR before it not part of it (the last line's too);
//     the bytes after the last LF, when there are any, are a last line;
//   - a line is a user when it is 43 fields parted by commas, each an optional
//     "-" and decimal digits (one at least, leading zeros allowed), its value
//     a signed 16-bit integer; otherwise it is damaged;
//   - fields 1, 3, ..., 41 are the name's row, entries 0 to 20; fields 2, 4,
//     ..., 42 the password's; field 43 the level plus key entry 21;
//   - a row's text: n = entry 0 less key entry 0, then n characters, the i-th
//     the Windows-1252 character of entry i less key entry i; the entries
//     past n (the filler) are not read. A length outside 0 to 20, or a code
//     outside 0 to 255, damages the line (only a damaged file holds one);
//   - the file reads whole (Letto) when every line is a user, else Danneggiato.
// Written, a text of 0 to 20 characters (a longer one cut to 20) is the row:
// entry 0 key(0) + n; entries 1 to n key(i) + the character's code (a
// character the code page lacks as "?"); entries n + 1 to 20 the floor of the
// 16-bit product key(i) x 2 divided by 3. A user's line is the two rows
// interleaved and the level plus key(21), decimal, parted by commas, ended by
// CR LF; a file of lines, each line ended by CR LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "comune/modello_profilo.h"
#include "comune/proprieta.h"
#include "comune/utenti_uguali.h"
#include "platform/codepage.h"
#include "users/file_utenti.h"

namespace modello_utenti {
constexpr int CAMPI = 43, ENTRATE = 21, MASSIMO = 20;

// A field's value, or none when it is no 16-bit integer of the layout.
inline std::optional<int> Campo(QByteArrayView c) {
    const bool meno = c.startsWith('-');
    if (c.size() == (meno ? 1 : 0)) return std::nullopt;
    int64_t v = 0;
    for (qsizetype i = meno ? 1 : 0; i < c.size(); ++i) {
        if (c[i] < '0' || c[i] > '9') return std::nullopt;
        v = std::min<int64_t>(v * 10 + (c[i] - '0'), 1000000);  // far out of range stays so
    }
    if (meno) v = -v;
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int>(v);
}

// The code of a character: the byte the code page reads as it, "?" when none does.
inline int Codice(QChar c) {
    static const QHash<char16_t, int> codici = [] {
        QHash<char16_t, int> h;
        for (int b = 255; b >= 0; --b) h.insert(DaCp1252(QByteArray(1, static_cast<char>(b)))[0].unicode(), b);
        return h;
    }();
    return codici.value(c.unicode(), '?');
}

// The text of a row (entries e[0..20] of the line's fields), or none.
inline std::optional<QString> Testo(const int (&e)[ENTRATE], const ChiaveUtenti& chiave) {
    const int n = e[0] - chiave[0];
    if (n < 0 || n > MASSIMO) return std::nullopt;
    QByteArray codici;
    for (int i = 1; i <= n; ++i) {
        const int c = e[i] - chiave[static_cast<size_t>(i)];
        if (c < 0 || c > 255) return std::nullopt;
        codici += static_cast<char>(c);
    }
    return DaCp1252(codici);
}
}  // namespace modello_utenti

// The lines of a user file's bytes.
inline std::vector<QByteArray> RigheUtentiModello(const QByteArray& dati) {
    std::vector<QByteArray> righe;
    for (const QByteArrayView r : RigheProfilo(dati)) righe.push_back(r.toByteArray());
    return righe;
}

// One line: the user it holds (riga = its number), or none when damaged.
inline std::optional<UtenteFile> UtenteModello(const QByteArray& riga, int numero, const ChiaveUtenti& chiave) {
    using namespace modello_utenti;
    const QList<QByteArray> campi = riga.split(',');
    if (campi.size() != CAMPI) return std::nullopt;
    int nome[ENTRATE], password[ENTRATE];
    for (int k = 0; k < CAMPI - 1; ++k) {
        const auto v = Campo(campi[k]);
        if (!v) return std::nullopt;
        (k % 2 == 0 ? nome : password)[k / 2] = *v;
    }
    const auto livello = Campo(campi[CAMPI - 1]);
    const auto n = Testo(nome, chiave), p = Testo(password, chiave);
    if (!livello || !n || !p) return std::nullopt;
    return UtenteFile{*n, *p, *livello - chiave[21], numero};
}

// The file: each line's user or none, and whether every line is a user.
struct FileUtentiModello {
    std::vector<QByteArray> righe;
    std::vector<std::optional<UtenteFile>> utenti;
    bool danneggiato = false;

    FileUtentiModello(const QByteArray& dati, const ChiaveUtenti& chiave) : righe(RigheUtentiModello(dati)) {
        for (size_t i = 0; i < righe.size(); ++i) {
            utenti.push_back(UtenteModello(righe[i], static_cast<int>(i), chiave));
            danneggiato = danneggiato || !utenti.back();
        }
    }
};

// The row a text is written as.
inline TestoCodificato RigaModello(const QString& testoDato, const ChiaveUtenti& chiave) {
    const QString testo = testoDato.left(modello_utenti::MASSIMO);
    TestoCodificato riga{};
    riga[0] = static_cast<int16_t>(chiave[0] + testo.size());
    for (size_t i = 1; i < riga.size(); ++i) {
        if (static_cast<qsizetype>(i) <= testo.size()) {
            riga[i] = static_cast<int16_t>(chiave[i] + modello_utenti::Codice(testo[static_cast<qsizetype>(i) - 1]));
        } else {
            const int16_t doppio = static_cast<int16_t>(chiave[i] * 2);
            riga[i] = static_cast<int16_t>(std::floor(doppio / 3.0));
        }
    }
    return riga;
}

// The line a user is written as, CR LF included.
inline QByteArray RecordModello(const QString& nome, const QString& password, int livello, const ChiaveUtenti& chiave) {
    const TestoCodificato n = RigaModello(nome, chiave), p = RigaModello(password, chiave);
    QByteArrayList campi;
    for (size_t i = 0; i < n.size(); ++i) campi << QByteArray::number(n[i]) << QByteArray::number(p[i]);
    campi << QByteArray::number(livello + chiave[21]);
    return campi.join(',') + "\r\n";
}

// A file of these lines.
inline QByteArray FileDiRigheModello(const std::vector<QByteArray>& righe) {
    QByteArray dati;
    for (const QByteArray& r : righe) dati += r + "\r\n";
    return dati;
}

// The reader's answer for a file against the model's, line by line: each line
// the model reads is the next user read, with its number, name, password and
// level; a damaged line gives none; the state follows the damaged lines.
inline void ComeIlModello(const ContenutoFileUtenti& letto, const FileUtentiModello& m) {
    size_t k = 0;
    for (size_t i = 0; i < m.utenti.size(); ++i) {
        const bool lettoQui = k < letto.utenti.size() && letto.utenti[k].riga == static_cast<int>(i);
        PROPRIETA(lettoQui == m.utenti[i].has_value());
        if (lettoQui) PROPRIETA(Uguali(letto.utenti[k++], *m.utenti[i]));
    }
    PROPRIETA(k == letto.utenti.size());
    PROPRIETA(letto.stato == (m.danneggiato ? StatoFileUtenti::Danneggiato : StatoFileUtenti::Letto));
}
