/*
 * Reads identification codes and status texts from units over the bus. A code name is looked up in
 * CODICI_NOMINATI, which gives its register and the arithmetic that turns the register value into
 * the code. LeggiConTentativi repeats such a read inside one SerieTentativi, so the retries count
 * as one series. LeggiTestoStato reads one to three consecutive status registers through Leggi and
 * formats them as display text, with a dash form when a value is out of range.
 */
#include "bus/codici.h"

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"

#include <cmath>

namespace {

// How a register value becomes the code: as read, its last two decimal digits, or the digits above
// them (1234 gives 34 or 12).
enum class Calcolo { Valore, Modulo100, Diviso100 };

struct CodiceNominato {
    const char* nome;
    int registro;
    Calcolo calcolo;
};

// Names match by exact text; "121" and its A and B forms share register 121, read afresh for each
// name.
constexpr CodiceNominato CODICI_NOMINATI[] = {
    {"120", 120, Calcolo::Valore},      {"121", 121, Calcolo::Valore},      {"121A", 121, Calcolo::Modulo100},
    {"121B", 121, Calcolo::Diviso100},  {"122A", 122, Calcolo::Modulo100},  {"122B", 122, Calcolo::Diviso100},
    {"201", 201, Calcolo::Valore},      {"300D", 300, Calcolo::Valore},     {"301D", 301, Calcolo::Valore},
    {"312", 312, Calcolo::Valore},      {"400", 400, Calcolo::Valore},      {"401", 401, Calcolo::Valore},
    {"403", 403, Calcolo::Valore},      {"404", 404, Calcolo::Valore},      {"2001", 2001, Calcolo::Valore},
    {"2002", 2002, Calcolo::Valore},    {"2003", 2003, Calcolo::Valore},    {"2004", 2004, Calcolo::Valore},
};

int32_t LeggiConTentativi(const QString& codice, int indirizzo) {
    // Keeps the attempts below in one series: opened here unless one is already open, and restored
    // when this object goes out of scope.
    const SerieTentativi serie;
    // With no attempts set, nothing is read and the no-answer value is returned.
    for (int32_t t = 1; t <= ComunicazioneMBus().TentativiComunicazione; ++t) {
        const int32_t r = LeggiCodice(codice, indirizzo);
        if (r != static_cast<int32_t>(NESSUNA_RISPOSTA)) return r;
    }
    return static_cast<int32_t>(NESSUNA_RISPOSTA);
}

// One read of a status register (registers of the table are all below 256).
double Leggi(int fc, int registro, int indirizzo) {
    return LeggiValore(fc, 0, static_cast<uint8_t>(registro & 0xFF), indirizzo);
}

bool Entro(double v, double minimo, double massimo) { return v >= minimo && v <= massimo; }

// The text of the value among ids given in order from value 0; "---" otherwise.
QString TestoTra(double v, std::initializer_list<int> ids) {
    // The value must equal an index exactly: 1.5, a negative value or one past the last id gives
    // "---"; v 2 with {2285, 2286, 2287} gives Stringa(2287).
    int i = 0;
    for (int id : ids) {
        if (v == i) return Stringa(id);
        ++i;
    }
    return QStringLiteral("---");
}

// Values are truncated, not rounded: 5.9 shows as "05".
QString DueCifre(double v) { return QStringLiteral("%1").arg(static_cast<int>(v), 2, 10, QLatin1Char('0')); }
QString Cifre(double v) { return QString::number(static_cast<int>(v)); }

}  // namespace

int32_t LeggiCodice(const QString& codice, int indirizzo) {
    for (const CodiceNominato& c : CODICI_NOMINATI) {
        if (codice != QLatin1String(c.nome)) continue;
        // The register number is split into its high and low byte, so 2001 goes out as 0x07 and
        // 0xD1.
        const double v = LeggiValore(3, static_cast<uint8_t>(c.registro >> 8), static_cast<uint8_t>(c.registro & 0xFF),
                                     indirizzo);
        switch (c.calcolo) {
        // Modulo100 rounds with ArrotondaPari before taking the remainder; the other two truncate.
        case Calcolo::Modulo100: return static_cast<int32_t>(ArrotondaPari(v)) % 100;
        case Calcolo::Diviso100: return static_cast<int32_t>(std::trunc(v)) / 100;
        case Calcolo::Valore: return static_cast<int32_t>(std::trunc(v));
        }
    }
    return 0;
}

int32_t LeggiCodice120(int indirizzo) { return LeggiConTentativi(QStringLiteral("120"), indirizzo); }
int32_t LeggiCodice121A(int indirizzo) { return LeggiConTentativi(QStringLiteral("121A"), indirizzo); }
int32_t LeggiCodice6(int indirizzo) { return LeggiConTentativi(QStringLiteral("6"), indirizzo); }

QString LeggiTestoStato(int fc, int registro, int indirizzo) {
    QString testo = QStringLiteral("< ??? >");
    if (registro == 85) {
        testo = QStringLiteral("--:--:--");
        // Reads stop at the first value out of range, which keeps "--:--:--"; 5, 3 and 9 give
        // "5:03:09".
        const double ore = Leggi(fc, 85, indirizzo);
        if (!Entro(ore, 0, 999)) return testo;
        const double minuti = Leggi(fc, 86, indirizzo);
        if (!Entro(minuti, 0, 60)) return testo;
        const double secondi = Leggi(fc, 87, indirizzo);
        if (Entro(secondi, 0, 60)) testo = Cifre(ore) + ":" + DueCifre(minuti) + ":" + DueCifre(secondi);
    } else if (registro == 91) {
        testo = QStringLiteral("--/--");
        // Program 0..99 and segment 0..90 give texts such as "12/05"; the segment is read only
        // when the program is in range.
        const double programma = Leggi(fc, 91, indirizzo);
        if (!Entro(programma, 0, 99)) return testo;
        const double segmento = Leggi(fc, 92, indirizzo);
        if (!Entro(segmento, 0, 90)) return testo;
        testo = Cifre(programma) + "/" + DueCifre(segmento);
    } else if (registro == 89) {
        testo = TestoTra(Leggi(fc, 89, indirizzo), {2283, 1719, 1720, 1721, 2284, 1722, 1723, 1724, 1725});
    } else if (registro == 93) {
        testo = TestoTra(Leggi(fc, 93, indirizzo), {2285, 2286, 2287});
    } else if (registro >= 103 && registro <= 112) {
        testo = TestoTra(Leggi(fc, registro, indirizzo), {2288, 2289});
    } else if (registro >= 113 && registro <= 116) {
        testo = TestoTra(Leggi(fc, registro, indirizzo), {2288, 2289, 2290});
    } else if (registro == 117 || registro == 118) {
        testo = TestoTra(Leggi(fc, registro, indirizzo), {2291, 2292, 2293});
    } else if (registro == 143) {
        // Only whole days 1..10 name a text, day d being Stringa(2273 + d - 1).
        const double giorno = Leggi(fc, 143, indirizzo);
        testo = Entro(giorno, 1, 10) && giorno == std::trunc(giorno) ? Stringa(2273 + static_cast<int>(giorno) - 1)
                                                                     : QStringLiteral("---");
    }
    return testo;
}
