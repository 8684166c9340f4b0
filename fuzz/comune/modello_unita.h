#pragma once
// What the instrument loader must make of a configuration file, worked out
// from the layout of its sections alone: the model the unit harness compares
// the loader with.
//
// Every value is read by the profile rules (comune/modello_profilo.h) and
// trimmed; the number of a value is its leading number (comune/numeri_testo.h).
//   - [Sinottico] "1-1", "1-2" to "8-1", "8-2" (default "0"): each a strict
//     number from 0 to 15, else the load is refused in the synoptic stage
//     (message 621);
//   - every later refusal is one of the parameters' stage (message 622). An
//     instrument n is present when [Strumento n] "PRESENTE" (default "NO"),
//     upper-cased, is "SI" or "YES"; then "SERIALE" is "1" or "2"; "DEVICE"
//     holds a comma, something after it and a second comma in that; "ADDRESS"
//     is not empty and its number above 0; "REMOTE", when not empty, holds a
//     comma and before it (upper-cased) one of the codes that write, "BRW",
//     "BW", "CRW", "CW", "WRW", "WW", "RRW", "RW"; "PARAMETERS" is not empty
//     and its number, rounded half to even, 1 to 15 (N); "ZONA" is not empty;
//     keys "1" to N each hold a parameter line;
//   - a parameter line "NAME:CODE,REGISTER,FREQUENCY,OPTION 1,OPTION 2": a
//     ":" with something after it, then four commas each with something after
//     it (option 2 is the whole rest); the register's number 0 or more, the
//     frequency's above 0 and at most 100, option 2's from 0 to 1; the code,
//     upper-cased: "BRW", "BR", "CRW", "CR" a bit, "WRW", "WR", "RRW", "RR" a
//     register whose option 1 (its decimals) numbers 0 to 5, "SR" a status
//     whose option 1 numbers 0 (each a row of the read table), "BW", "CW",
//     "WW", "RW" written only (no row); any other code is refused;
//   - each line with a row of instrument i, key j, looks through [Canali]
//     "CHN1" to "CHN12" up to the first entry naming it: an entry is empty
//     (skipped) or "UNIT:INDEX,LABEL" with a unit whose number is above 0,
//     something after the ":", a comma after it and a label not empty, else
//     the load is refused; it names the line when the unit's number is i and
//     the index's (upper-cased) is j.
// An accepted load has every present instrument flagged, one read row per
// line with a row, and the bit words of [BIT] "0" and "1" (default "OFF" and
// "ON"). A line's row, in instrument and key order, holds: the code's read
// function ("1" the coils BRW, BR; "2" the discrete inputs CRW, CR; "3" the
// holding registers WRW, WR; "4" the input registers RRW, RR; "-3" the
// status SR), the register, the ADDRESS, the name, the track slot ("1" to
// "12" of the [Canali] entry naming the line, "0" none), the frequency, the
// instrument number, the key, the synoptic panel showing it ("1" when
// [Sinottico] "n-1" numbers the key, "2" when "n-2" does, that one winning,
// else "0"), option 1 and option 2, each field as written (upper-cased but
// the name and option 2); and the line's value cell in the analytic table
// the code's write function ("5" BRW, CRW; "6" WRW, RRW; "-1" the others).
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "comune/modello_profilo.h"
#include "comune/numeri_testo.h"

namespace modello_unita {

enum class Verdetto { Accettato, RifiutatoSinottico, RifiutatoParametri };

// A row of the read table, column by column, and the write function of its
// value cell.
struct RigaAttesa {
    QString fcLettura, registro, indirizzo, nome, traccia, frequenza, strumento, indice, sinottico, opzione1,
        opzione2;
    QString fcScrittura;
};

struct Strumenti {
    Verdetto verdetto = Verdetto::Accettato;
    std::array<bool, 9> presenti{};  // by instrument number, element 0 unused
    std::vector<RigaAttesa> righe;   // rows of the read table
};

// What a check found: nothing against, a refusal, or a number the grammar
// leaves open (the model then judges nothing).
enum class Giudizio { Buono, Rifiutato, Aperto };

// Joins two findings: a refusal wins over an open number (the load ends at
// its first refusal wherever it stands in the stage).
inline Giudizio operator&(Giudizio a, Giudizio b) {
    if (a == Giudizio::Rifiutato || b == Giudizio::Rifiutato) return Giudizio::Rifiutato;
    if (a == Giudizio::Aperto || b == Giudizio::Aperto) return Giudizio::Aperto;
    return Giudizio::Buono;
}

// A number's check: open when the number is.
template <class Condizione>
Giudizio Numero(const QString& testo, Condizione buono) {
    const auto v = ValAtteso(testo);
    if (!v) return Giudizio::Aperto;
    return buono(*v) ? Giudizio::Buono : Giudizio::Rifiutato;
}

struct Riga {
    Giudizio giudizio = Giudizio::Rifiutato;
    bool lettura = false;  // the line has a row of the read table
    QString nome, registro, frequenza, opzione1, opzione2;
    QString fcLettura, fcScrittura;
};

// The access codes with a row: read and write function.
struct CodiceLetto {
    const char* codice;
    const char* lettura;
    const char* scrittura;
};
constexpr CodiceLetto CODICI_BIT[] = {{"BRW", "1", "5"}, {"BR", "1", "-1"}, {"CRW", "2", "5"}, {"CR", "2", "-1"}};
constexpr CodiceLetto CODICI_REGISTRO[] = {{"WRW", "3", "6"}, {"WR", "3", "-1"}, {"RRW", "4", "6"}, {"RR", "4", "-1"}};

inline Riga RigaParametro(const QString& valore) {
    Riga r;
    const qsizetype duePunti = valore.indexOf(':');
    if (duePunti < 0) return r;
    QString resto = valore.mid(duePunti + 1);
    QString campi[4];
    for (QString& campo : campi) {
        if (resto.isEmpty()) return r;
        const qsizetype virgola = resto.indexOf(',');
        if (virgola < 0) return r;
        campo = resto.left(virgola).toUpper();
        resto = resto.mid(virgola + 1);
    }
    if (resto.isEmpty()) return r;
    const QString &codice = campi[0], &opzione1 = campi[3];
    r.nome = valore.left(duePunti);
    r.registro = campi[1];
    r.frequenza = campi[2];
    r.opzione1 = opzione1;
    r.opzione2 = resto;
    Giudizio g = Numero(campi[1], [](double v) { return v >= 0; }) &
                 Numero(campi[2], [](double v) { return v > 0 && v <= 100; }) &
                 Numero(resto, [](double v) { return v >= 0 && v <= 1; });
    const auto letto = [&r](const CodiceLetto& c) {
        r.lettura = true;
        r.fcLettura = QLatin1String(c.lettura);
        r.fcScrittura = QLatin1String(c.scrittura);
    };
    for (const CodiceLetto& c : CODICI_BIT)
        if (codice == QLatin1String(c.codice)) letto(c);
    for (const CodiceLetto& c : CODICI_REGISTRO) {
        if (codice != QLatin1String(c.codice)) continue;
        letto(c);
        g = g & Numero(opzione1, [](double v) { return v >= 0 && v <= 5; });
    }
    if (codice == QLatin1String("SR")) {
        letto({"SR", "-3", "-1"});
        g = g & Numero(opzione1, [](double v) { return v == 0; });
    }
    bool scrittura = false;
    for (const char* solo : {"BW", "CW", "WW", "RW"})
        if (codice == QLatin1String(solo)) scrittura = true;
    r.giudizio = r.lettura || scrittura ? g : Giudizio::Rifiutato;
    return r;
}

// The [Canali] entries met by line j of instrument i, up to the one naming it,
// whose slot (1 to 12) is the line's track; 0 when none names it.
inline Giudizio Traccia(const ModelloProfilo& m, int i, int j, int& slot) {
    slot = 0;
    for (int k = 1; k <= 12; ++k) {
        const QString voce = m.Leggi("Canali", "CHN" + QString::number(k), QString()).trimmed();
        if (voce.isEmpty()) continue;
        const qsizetype duePunti = voce.indexOf(':');
        if (duePunti <= 0) return Giudizio::Rifiutato;
        const QString resto = voce.mid(duePunti + 1);
        const qsizetype virgola = resto.indexOf(',');
        if (virgola < 0 || resto.mid(virgola + 1).isEmpty()) return Giudizio::Rifiutato;
        const Giudizio g = Numero(voce.left(duePunti), [](double v) { return v > 0; });
        if (g != Giudizio::Buono) return g;
        if (*ValAtteso(voce.left(duePunti)) != i) continue;
        const auto indice = ValAtteso(resto.left(virgola).toUpper());
        if (!indice) return Giudizio::Aperto;
        if (*indice == j) {
            slot = k;
            return Giudizio::Buono;
        }
    }
    return Giudizio::Buono;
}

// Instrument n's section, when present; adds its rows. pannelli: the key each
// of its two synoptic panels shows.
inline Giudizio Strumento(const ModelloProfilo& m, int n, const double (&pannelli)[2],
                          std::vector<RigaAttesa>& righe) {
    const QString sezione = "Strumento " + QString::number(n);
    const auto chiave = [&](const QString& c) { return m.Leggi(sezione, c, QString()).trimmed(); };
    const QString seriale = chiave("SERIALE"), device = chiave("DEVICE"), indirizzo = chiave("ADDRESS"),
                  remoto = chiave("REMOTE"), parametri = chiave("PARAMETERS");
    if (seriale != u"1" && seriale != u"2") return Giudizio::Rifiutato;
    const qsizetype prima = device.indexOf(',');
    if (prima < 0 || device.mid(prima + 1).isEmpty() || device.indexOf(',', prima + 1) < 0) return Giudizio::Rifiutato;
    if (indirizzo.isEmpty() || parametri.isEmpty() || chiave("ZONA").isEmpty()) return Giudizio::Rifiutato;
    if (!remoto.isEmpty()) {
        const qsizetype virgola = remoto.indexOf(',');
        if (virgola < 0) return Giudizio::Rifiutato;
        const QString codice = remoto.left(virgola).toUpper();
        bool scrive = false;
        for (const char* c : {"BRW", "BW", "CRW", "CW", "WRW", "WW", "RRW", "RW"})
            if (codice == QLatin1String(c)) scrive = true;
        if (!scrive) return Giudizio::Rifiutato;
    }
    const auto quante = ValAtteso(parametri);
    Giudizio g = Numero(indirizzo, [](double v) { return v > 0; });
    if (!quante) return g & Giudizio::Aperto;
    const double n16 = PariAtteso(*quante);
    if (n16 < 1 || n16 > 15) return Giudizio::Rifiutato;
    for (int j = 1; j <= static_cast<int>(n16); ++j) {
        const QString valore = chiave(QString::number(j));
        if (valore.isEmpty()) return Giudizio::Rifiutato;
        const Riga r = RigaParametro(valore);
        g = g & r.giudizio;
        if (r.lettura && r.giudizio != Giudizio::Rifiutato) {
            int slot = 0;
            g = g & Traccia(m, n, j, slot);
            const QString sinottico = pannelli[1] == j ? "2" : pannelli[0] == j ? "1" : "0";
            righe.push_back({r.fcLettura, r.registro, indirizzo, r.nome, QString::number(slot), r.frequenza,
                             QString::number(n), QString::number(j), sinottico, r.opzione1, r.opzione2,
                             r.fcScrittura});
        }
    }
    return g;
}

// The loader's outcome; none when a number the grammar leaves open decides it.
inline std::optional<Strumenti> StrumentiModello(const ModelloProfilo& m) {
    Strumenti s;
    double pannelli[9][2] = {};
    for (int n = 1; n <= 8; ++n) {
        for (int p = 1; p <= 2; ++p) {
            const QString chiave = QString::number(n) + "-" + QString::number(p);
            const auto v = StrettoAtteso(m.Leggi("Sinottico", chiave, "0").trimmed());
            if (!v || *v < 0 || *v > 15) {
                s.verdetto = Verdetto::RifiutatoSinottico;
                return s;
            }
            pannelli[n][p - 1] = *v;
        }
    }
    Giudizio g = Giudizio::Buono;
    for (int n = 1; n <= 8; ++n) {
        const QString presente = m.Leggi("Strumento " + QString::number(n), "PRESENTE", "NO").trimmed().toUpper();
        if (presente != u"SI" && presente != u"YES") continue;
        s.presenti[static_cast<size_t>(n)] = true;
        g = g & Strumento(m, n, pannelli[n], s.righe);
        if (g == Giudizio::Rifiutato) break;
    }
    if (g == Giudizio::Aperto) return std::nullopt;
    if (g == Giudizio::Rifiutato) s.verdetto = Verdetto::RifiutatoParametri;
    return s;
}

}  // namespace modello_unita
