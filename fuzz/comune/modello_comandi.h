#pragma once
// What the external setting file and the command-sequence files must do,
// line by line, worked out from their layouts alone: the model the commands
// harness compares the readers with.
//
// Both are Windows-1252 text: a line ends at CR LF, LF or a lone CR, a last
// line without an end counts, and a line is trimmed of spaces (only spaces)
// before it is looked at. A number is *numeric* when the whole text, spaces
// around it allowed, is one number; the *value* of a text is its leading
// number (comune/numeri_testo.h has both).
//
// A line of the setting file: position 1 the target, "1" to "8" instrument 1
// to 8, "P" to "X" programmer 1 to 9 (unit 90 to 98, the mailbox of index 0 to
// 8), "A" to "D" plant 0 to 3, "/" and "$" none (either case); any other
// target fails the run, an empty line is skipped. Position 2 the command:
//   "$"  a pause of the argument's value, 0 to 60000 ms (its whole part);
//   "/"  the sequence number of the whole line (every "//" removed, one digit
//        1 to 4 left, else "*", which is stored and fails the run);
//   ">"  a program, value 1 to 90, and "!" a run state, value 1 to 3: the
//        argument written into the programmer's mailbox; any other target fails;
//   "@"  name (from position 3 to the line's first ":") and value (after it,
//        numeric): for an instrument or programmer the first of its shown
//        parameters whose name in upper case is the name as written gets the
//        value in the parameter mailbox; none found fails; any other target
//        does nothing. An empty name fails whatever the target (no parameter
//        of a setting is unnamed);
//   "?"  the plant's recipe, in "Ricette" (".prj" added when the name lacks
//        it; the name stays in the folder: no "/", "\", ":" nor ".."),
//        of the target's plant number (A to D: 0 to 3, any other target 0),
//        expanded into program and parameter lines that replace the file,
//        with every later line copied after them, trimmed;
//   any other command, or none, fails the run.
// Each line that does not fail is followed by a wait of 50 ms; a failing line
// ends the run (result 0), the end of the file gives 1, or 2 after a recipe.
//
// A line of a sequence file: "*" a comment; "#" a directive, its keyword the
// first of "SLEEP", "NETMSG", "MSG", "SND" found in the line (case
// sensitive), the line beginning with "#", the keyword (for "MSG" its kind
// digit, 1 information, 2 exclamation) and ":"; "%" a write "slave,register,
// function code:value", all four numeric, slave 1 to 255, register 0 to
// 65535 (32768 to 65535 written like any other), function code 5 to 6; any
// other line, an empty one included, fails. A pause is numeric and 0 to
// 60000 ms; a sound stays in the program folder (as a recipe name) and gets
// ".wav" when it lacks "wav". A coil (code exactly 5) is written for the
// values 0 and 1 (or -256, the coil-on word), nothing for any other value; a
// register (any other code) gets the nearest whole number of the value, which
// must be a whole number within the 16-bit words, -32768 to 65535. The bus
// sends to the slaves 1 to 247 only: a slave that rounds (a half to the even
// neighbour) to 248 to 255 gets nothing and its write fails. Each write that
// goes out is one of function 5 (a coil: the word FF00 on, 0000 off) or 6
// (a register: the value's 16-bit word) to the slave and the register as they
// round (a half to the even neighbour). The units simulated, a write takes
// 50 ms and echoes what it was sent. On the line a write is the Modbus RTU
// frame of eight bytes: the slave, the function code, the register and the
// word each high byte first, then the CRC-16 of those six, low byte first.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "comune/modello_modbus.h"
#include "comune/numeri_testo.h"
#include "platform/codepage.h"

namespace modello_comandi {

// The lines of a command file's bytes, each without its end.
inline QList<QByteArray> RigheByte(const QByteArray& b) {
    QList<QByteArray> righe;
    QByteArray riga;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') {
            riga += b[i];
            continue;
        }
        righe << riga;
        riga.clear();
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
    }
    if (!riga.isEmpty()) righe << riga;
    return righe;
}

inline QStringList Righe(const QByteArray& b) {
    QStringList righe;
    for (const QByteArray& r : RigheByte(b)) righe << DaCp1252(r);
    return righe;
}

inline QString SenzaSpazi(const QString& t) {
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == u' ') ++a;
    while (b > a && t[b - 1] == u' ') --b;
    return t.mid(a, b - a);
}

// The sequence number of a sequence line: "1" to "4", or "*".
inline QString Sequenza(const QString& riga) {
    QString resto;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        if (riga[i] == u'/' && i + 1 < riga.size() && riga[i + 1] == u'/') {
            ++i;
            continue;
        }
        resto += riga[i];
    }
    return resto.size() == 1 && resto[0] >= u'1' && resto[0] <= u'4' ? resto : QStringLiteral("*");
}

inline bool NomeInCartella(const QString& nome) {
    for (const char* vietato : {"/", "\\", ":", ".."})
        if (nome.contains(QLatin1String(vietato))) return false;
    return true;
}

inline bool Intero(double v) { return std::isfinite(v) && v == std::floor(v); }

// A write as it would go to the line: function code, slave, register and
// value, the last two as the 16-bit words sent.
struct Scrittura {
    int fc = 0, schiavo = 0;
    uint16_t registro = 0, parola = 0;
    bool operator==(const Scrittura&) const = default;
};

using Trama = std::array<uint8_t, 8>;

// The frames of writes as the line carries them.
inline std::vector<Trama> Trame(const std::vector<Scrittura>& scritture) {
    std::vector<Trama> trame;
    for (const Scrittura& s : scritture) {
        Trama t{static_cast<uint8_t>(s.schiavo), static_cast<uint8_t>(s.fc), static_cast<uint8_t>(s.registro >> 8),
                static_cast<uint8_t>(s.registro & 0xFF), static_cast<uint8_t>(s.parola >> 8),
                static_cast<uint8_t>(s.parola & 0xFF), 0, 0};
        const uint16_t crc = CrcModello(t.data(), 6);
        t[6] = static_cast<uint8_t>(crc & 0xFF);
        t[7] = static_cast<uint8_t>(crc >> 8);
        trame.push_back(t);
    }
    return trame;
}

// What the harness's plant holds: the parameters each unit shows (in row
// order, as configured), the one recipe of "Ricette" (its name in lower case,
// its plant number) and the lines it expands to.
struct Impianto {
    QHash<int, QStringList> parametri;  // by unit number: 1..8, 90..98
    QString ricetta;
    int impiantoRicetta = 0;
    QStringList espansione;
};

// A mailbox written: a program or a run state (index 0 to 8 of the
// programmer), or a parameter's value (index -1).
struct Casella {
    enum Tipo { Programma, Stato, Parametro } tipo = Programma;
    int indice = -1;
    QString testo;
    bool operator==(const Casella& o) const { return tipo == o.tipo && indice == o.indice && testo == o.testo; }
};

struct RigaSet {
    bool giudicata = true;  // false: a value the number grammar leaves open
    bool riuscita = false;
    std::vector<int> attese;       // the waits of the line
    bool azione = false;           // a mailbox written: its action may wait and fail
    std::optional<Casella> casella;
    std::optional<QString> sequenza;  // the sequence number stored
    bool ricetta = false;             // expanded: the later lines are copied
};

inline RigaSet RigaSetEsterno(const QString& t, const Impianto& impianto) {
    RigaSet r;
    const auto aperta = [&r] {
        r.giudicata = false;
        return r;
    };
    const auto riuscita = [&r](std::vector<int> attese = {}) {
        attese.push_back(50);
        r.riuscita = true;
        r.attese = attese;
        return r;
    };
    if (t.isEmpty()) return riuscita();
    const char16_t b = t[0].unicode() >= u'a' && t[0].unicode() <= u'z' ? t[0].unicode() - 32 : t[0].unicode();
    enum { Strumento, Programmatore, ImpiantoA, Nessuno } tipo;
    int unita = 0, numeroImpianto = 0;
    if (b >= u'1' && b <= u'8') {
        tipo = Strumento;
        unita = b - u'0';
    } else if (b >= u'P' && b <= u'X') {
        tipo = Programmatore;
        unita = 90 + (b - u'P');
    } else if (b >= u'A' && b <= u'D') {
        tipo = ImpiantoA;
        numeroImpianto = b - u'A';
    } else if (b == u'/' || b == u'$') {
        tipo = Nessuno;
    } else {
        return r;
    }
    if (t.size() < 2) return r;
    const QString argomento = t.mid(2);
    switch (t[1].unicode()) {
    case u'$': {
        const auto v = ValAtteso(argomento);
        if (!v) return aperta();
        if (*v < 0 || *v > 60000) return r;
        return riuscita({static_cast<int>(std::floor(*v))});
    }
    case u'/':
        r.sequenza = Sequenza(t);
        if (*r.sequenza == u"*") return r;
        return riuscita();
    case u'>':
    case u'!': {
        const bool programma = t[1] == u'>';
        const auto v = ValAtteso(argomento);
        if (tipo != Programmatore) return r;
        if (!v) return aperta();
        if (*v < 1 || *v > (programma ? 90 : 3)) return r;
        r.azione = true;
        r.casella = Casella{programma ? Casella::Programma : Casella::Stato, unita - 90, argomento};
        return riuscita();
    }
    case u'@': {
        const qsizetype duePunti = t.indexOf(u':');
        if (duePunti < 0) return r;
        const QString nome = t.mid(2, duePunti - 2), valore = t.mid(duePunti + 1);
        if (nome.isEmpty() || !NumericoAtteso(valore)) return r;
        if (tipo != Strumento && tipo != Programmatore) return riuscita();
        for (const QString& p : impianto.parametri.value(unita)) {
            if (p.toUpper() != nome) continue;
            r.azione = true;
            r.casella = Casella{Casella::Parametro, -1, valore};
            return riuscita();
        }
        return r;
    }
    case u'?': {
        QString nome = argomento;
        if (!NomeInCartella(nome)) return r;
        if (!nome.contains(QLatin1String(".prj"))) nome += QLatin1String(".prj");
        if (nome.compare(impianto.ricetta, Qt::CaseInsensitive) != 0) return r;
        if (numeroImpianto != impianto.impiantoRicetta) return r;
        r.ricetta = true;
        return riuscita();
    }
    default:
        return r;
    }
}

// One run of a whole setting file.
struct CorsaSet {
    bool giudicata = true;
    int risultato = 1;
    std::optional<QString> sequenza;  // the sequence number stored by the run
    std::optional<std::vector<int>> attese;  // none when an action may have waited
    std::optional<bool> esito;               // EsitoSetEsterno; none after an action
    QStringList file;                        // the setting file after a recipe (result 2)
};

inline CorsaSet FileSetEsterno(const QByteArray& byte, const Impianto& impianto) {
    CorsaSet c;
    std::vector<int> attese;
    bool azioni = false, copia = false;
    for (const QString& letta : Righe(byte)) {
        const QString t = SenzaSpazi(letta);
        if (copia) {
            c.file << t;
            attese.push_back(50);
            continue;
        }
        const RigaSet r = RigaSetEsterno(t, impianto);
        if (!r.giudicata || (r.ricetta && azioni)) {
            c.giudicata = false;
            return c;
        }
        if (r.sequenza) c.sequenza = r.sequenza;
        if (!r.riuscita) {
            c.risultato = 0;
            c.esito = false;
            c.file.clear();
            if (!azioni) c.attese = attese;
            return c;
        }
        azioni = azioni || r.azione;
        attese.insert(attese.end(), r.attese.begin(), r.attese.end());
        if (r.ricetta) {
            copia = true;
            c.file = impianto.espansione;
        }
    }
    c.risultato = copia ? 2 : 1;
    if (!azioni) {
        c.attese = attese;
        c.esito = true;
    }
    return c;
}

struct RigaSequenza {
    bool giudicata = true;
    bool riuscita = false;
    std::vector<int> attese;
    std::optional<QString> rete;    // the network message's text
    std::optional<QString> suono;   // the sound, under the program folder
    int icona = 0;                  // a box: its icon (48, 64), its text
    QString testo;
    std::vector<Scrittura> scritture;  // the writes sent
};

inline RigaSequenza RigaDiSequenza(const QString& t) {
    RigaSequenza r;
    const auto aperta = [&r] {
        r.giudicata = false;
        return r;
    };
    const auto fatta = [&r] {
        r.riuscita = true;
        return r;
    };
    if (t.startsWith(u'*')) return fatta();
    if (t.startsWith(u'#')) {
        if (t.contains(QLatin1String("SLEEP"))) {
            if (!t.startsWith(QLatin1String("#SLEEP:"))) return r;
            const QString argomento = t.mid(7);
            if (!NumericoAtteso(argomento)) return r;
            const auto v = ValAtteso(argomento);
            if (!v) return aperta();
            if (*v < 0 || *v > 60000) return r;
            r.attese = {static_cast<int>(std::floor(*v))};
            return fatta();
        }
        if (t.contains(QLatin1String("NETMSG"))) {
            if (!t.startsWith(QLatin1String("#NETMSG:"))) return r;
            r.rete = t.mid(8);
            return fatta();
        }
        if (t.contains(QLatin1String("MSG"))) {
            if (!t.startsWith(QLatin1String("#MSG")) || t.size() < 6 || t[5] != u':') return r;
            if (t[4] != u'1' && t[4] != u'2') return r;
            r.icona = t[4] == u'1' ? 64 : 48;
            r.testo = t.mid(6);
            return fatta();
        }
        if (t.contains(QLatin1String("SND"))) {
            if (!t.startsWith(QLatin1String("#SND:"))) return r;
            QString suono = t.mid(5);
            if (!NomeInCartella(suono)) return r;
            if (!suono.contains(QLatin1String("wav"))) suono += QLatin1String(".wav");
            r.suono = suono;
            return fatta();
        }
        return r;
    }
    if (!t.startsWith(u'%')) return r;
    const qsizetype v1 = t.indexOf(u',', 1);
    const qsizetype v2 = v1 < 0 ? -1 : t.indexOf(u',', v1 + 1);
    const qsizetype dueP = v2 < 0 ? -1 : t.indexOf(u':', v2 + 1);
    if (dueP < 0) return r;
    const QString campi[] = {t.mid(1, v1 - 1), t.mid(v1 + 1, v2 - v1 - 1), t.mid(v2 + 1, dueP - v2 - 1), t.mid(dueP + 1)};
    double v[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!NumericoAtteso(campi[i])) return r;
        const auto n = ValAtteso(campi[i]);
        if (!n) return aperta();
        v[i] = *n;
    }
    const double schiavo = v[0], registro = v[1], codice = v[2], valore = v[3];
    if (schiavo < 1 || schiavo > 255 || registro < 0 || registro > 65535 || codice < 5 || codice > 6) return r;
    const bool raggiunto = PariAtteso(schiavo) <= 247;
    const auto scritta = [&](int fc, double parola) {
        r.attese = {50};
        r.scritture = {{fc, static_cast<int>(PariAtteso(schiavo)), static_cast<uint16_t>(PariAtteso(registro)),
                        static_cast<uint16_t>(static_cast<int32_t>(parola) & 0xFFFF)}};
    };
    if (codice == 5) {
        if (valore != 0 && valore != 1 && valore != -256) return fatta();
        if (!raggiunto) return r;
        scritta(5, valore == 0 ? 0x0000 : 0xFF00);
        return fatta();
    }
    if (valore < -32768 || valore > 65535 || !raggiunto) return r;
    scritta(6, PariAtteso(valore));
    if (!Intero(valore)) return r;
    return fatta();
}

// A whole sequence file: done when every line is, and the writes of its
// lines up to the first that fails.
struct CorsaSequenza {
    bool riuscita = true;
    std::vector<Scrittura> scritture;
};

inline std::optional<CorsaSequenza> FileSequenza(const QByteArray& byte) {
    CorsaSequenza c;
    for (const QString& letta : Righe(byte)) {
        const RigaSequenza r = RigaDiSequenza(SenzaSpazi(letta));
        if (!r.giudicata) return std::nullopt;
        c.scritture.insert(c.scritture.end(), r.scritture.begin(), r.scritture.end());
        if (!r.riuscita) {
            c.riuscita = false;
            return c;
        }
    }
    return c;
}

}  // namespace modello_comandi
