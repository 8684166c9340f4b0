#pragma once
// What the job-order files hold, read from their layouts alone: the model the
// order harnesses compare the readers with.
//   - the order file: the keys of [DATI PRINCIPALI] and [TRACCE] by the
//     profile rules (absent: empty); the notes from the keys of [NOTE] named
//     "Rw" <line> "_" <piece> (decimal, no leading zeros, 0 to 32767): line
//     0, 1, ... up to the first line without piece 0, each the join of its
//     pieces 0, 1, ... up to the first absent one; a piece that holds the
//     readers' marker "{[(#@#)]}" counts as absent;
//   - the active-order list: [COMMESSE ATTIVE] "Comm0" to "Comm50"; listed
//     are the slots before the first empty one (absent or ""), less those
//     reading exactly "No"; an order is registered in the first free slot
//     (trimmed: empty or "NO" in any case) unless a slot, trimmed, holds its
//     name exactly;
//   - a phase list: lines ended by LF (a CR before it not part of the line),
//     Windows-1252; the first line, trimmed, is exactly the header, or the
//     list is refused (an empty file has no first line); every other line,
//     trimmed, is an entry unless it is then empty;
//   - a stored moment (start or end of an order): read by position, day,
//     month and two-digit year from its characters 1-2, 4-5 and 7-8 and the
//     time of day from its last eight characters, whose characters 1-2, 4-5
//     and 7-8 are hours, minutes and seconds, whatever stands between them
//     and whatever the length; every field two decimal digits, the date and
//     time ones that exist; the year the one of the hundred years that end
//     twenty years after the current year with those last two digits (the
//     station's two-digit-year window); a value shorter than its date and
//     its time of day side by side (16 characters) is no moment. The order
//     display's six fields are the two characters at positions 1, 4, 7, 10,
//     13 and 16, as many as the value reaches.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "comune/modello_profilo.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"

// The number a line or piece number of a notes key spells (0 to 32767), or -1.
inline int NumeroNote(QStringView t) { return NumeroNome(t, 32767); }

inline QStringList NoteModello(const ModelloProfilo& m) {
    // Every piece the section holds, by (line, piece).
    QHash<std::pair<int, int>, QString> pezzi;
    for (const QString& chiave : m.ChiaviTrovate("NOTE")) {  // names as matched: "rw<line>_<piece>"
        if (!chiave.startsWith(QLatin1String("rw"))) continue;
        const qsizetype trattino = chiave.indexOf('_');
        if (trattino < 0) continue;
        const int riga = NumeroNote(QStringView(chiave).mid(2, trattino - 2));
        const int pezzo = NumeroNote(QStringView(chiave).mid(trattino + 1));
        const QString valore = *m.Trova("NOTE", chiave);
        if (riga >= 0 && pezzo >= 0 && valore != QLatin1String(MARCATORE_NOTE)) pezzi.insert({riga, pezzo}, valore);
    }
    return RigheDiPezzi(pezzi);
}

inline DatiCommessa CommessaModello(const ModelloProfilo& m) {
    DatiCommessa d;
    d.Commessa = m.Leggi("DATI PRINCIPALI", "Commessa", QString());
    d.Cliente = m.Leggi("DATI PRINCIPALI", "Cliente", QString());
    d.ModoInizio = m.Leggi("DATI PRINCIPALI", "MIC", QString());
    d.InizioCommessa = m.Leggi("DATI PRINCIPALI", "Inizio commessa", QString());
    d.ModoFine = m.Leggi("DATI PRINCIPALI", "MFC", QString());
    d.FineCommessa = m.Leggi("DATI PRINCIPALI", "Fine commessa", QString());
    d.Note = NoteModello(m);
    d.Impianto = m.Leggi("TRACCE", "Tk-1", QString());
    return d;
}

inline QString SlotModello(const ModelloProfilo& m, int n) {
    return m.Leggi("COMMESSE ATTIVE", "Comm" + QString::number(n), QString());
}
// The 51 slots.
inline QStringList SlotModello(const ModelloProfilo& m) {
    QStringList slot;
    for (int n = 0; n <= 50; ++n) slot << SlotModello(m, n);
    return slot;
}

inline QStringList AttiveModello(const QStringList& slot) {
    QStringList voci;
    for (const QString& v : slot) {
        if (v.isEmpty()) break;
        if (v != "No") voci << v;
    }
    return voci;
}

// The outcome of registering the name, and the slot it takes (-1 none).
inline std::pair<EsitoRegistrazione, int> RegistrazioneModello(const QStringList& slot, const QString& nome) {
    int libero = -1;
    for (int n = 0; n < slot.size(); ++n) {
        const QString v = slot[n].trimmed();
        if (v == nome) return {EsitoRegistrazione::GiaElencata, -1};
        if (libero < 0 && (v.isEmpty() || v.toUpper() == "NO")) libero = n;
    }
    return {libero < 0 ? EsitoRegistrazione::NessunPosto : EsitoRegistrazione::Registrata, libero};
}

inline std::optional<std::vector<QString>> ElencoFaseModello(const QByteArray& dati, const QString& intestazione) {
    std::vector<QString> righe;
    for (const QByteArrayView r : RigheProfilo(dati)) righe.push_back(DaCp1252(r.toByteArray()).trimmed());
    if (righe.empty() || righe.front() != intestazione) return std::nullopt;
    std::vector<QString> voci;
    for (size_t i = 1; i < righe.size(); ++i)
        if (!righe[i].isEmpty()) voci.push_back(righe[i]);
    return voci;
}

// Two decimal digits at a position of a text, or -1.
inline int DueCifreModello(const QString& t, qsizetype posizione) {
    int n = 0;
    for (qsizetype i = posizione; i < posizione + 2; ++i) {
        if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return -1;
        n = n * 10 + (t[i].unicode() - u'0');
    }
    return n;
}

inline std::optional<QDateTime> DataOraModello(const QString& valore, int annoCorrente) {
    if (valore.size() < 16) return std::nullopt;
    const QString ora = valore.right(8);
    const int g = DueCifreModello(valore, 0), m = DueCifreModello(valore, 3), a = DueCifreModello(valore, 6);
    const int h = DueCifreModello(ora, 0), mi = DueCifreModello(ora, 3), s = DueCifreModello(ora, 6);
    if (g < 0 || m < 0 || a < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    int anno = annoCorrente + 20;
    while (anno % 100 != a) --anno;
    const bool bisestile = anno % 4 == 0 && (anno % 100 != 0 || anno % 400 == 0);
    const int giorni[] = {31, bisestile ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || g < 1 || g > giorni[m - 1] || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return QDateTime(QDate(anno, m, g), QTime(h, mi, s));
}

inline QStringList CampiDataOraModello(const QString& valore) {
    QStringList campi;
    for (qsizetype p = 0; p < 18 && p < valore.size(); p += 3) campi << valore.mid(p, 2);
    return campi;
}
