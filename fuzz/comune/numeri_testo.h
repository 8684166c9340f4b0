#pragma once
// What both number harnesses compare the number routines with: what each must
// give for a text, worked out from the number grammar of the station alone.
//
// - The leading number (Val, Valore): blanks, tabs and line feeds are ignored
//   wherever they stand; then either &H or &O and hexadecimal or octal digits
//   (up to four hexadecimal digits, or an octal value up to 177777, read as a
//   signed 16-bit value, more as a signed 32-bit one), or an optional sign,
//   decimal digits with "." as the point and an optional exponent (E or D, a
//   sign, digits; a letter without digits after it is no exponent). Reading
//   stops at the first other character; no digit, or a value beyond the
//   double range, gives 0.
// - The strict number (NumeroStretto): the whole text, trimmed of white space,
//   is a sign, digits with "." as the point (one digit at least) and an
//   optional exponent (E, a sign, one digit at least); its value within the
//   double range. Numerico: the same, only spaces trimmed. NumeroLocale: the
//   same with the separator given or "." as the point.
// - The raw value (ValoreGrezzo): the strict number in the system's format,
//   exactly times 10^decimali, made whole by its rule (the floor, the nearest
//   with a half to the even neighbour, or only a whole product), refused
//   outside -32768..32767.
// - A recipe value (NumeroDaRicetta, GrezzoDaRicetta): the strict number whose
//   decimal mark is any one of ',', '.' and the system's separator, whatever
//   the system; nothing groups digits, so a text holding two marks ("1.000,5",
//   "1,000.5") is no number. Its raw value as above.
// - A recipe set point as a quantity (ValoreDaRicetta): the white space a
//   trimmed text loses (a no-break space too) skipped, the leading number: a sign, digits with any of ',', '.' and the
//   system's separator as the point (every mark stands for the point, so
//   "1,2.3" is 1.2) and an optional exponent (E, a sign, digits; a letter
//   without digits after it is no exponent). Reading stops at the first other
//   character; no digit gives 0, a value beyond the double range the infinity
//   of its sign. Wherever the recipe value above is a number, the quantity is
//   that number.
// - Rounding to 16 bits (ArrotondaInt16): the nearest whole number, a half to
//   the even neighbour; refused, the target untouched, outside the 16 bits or
//   for a value that is no number.
// - The message key of a field (ChiaveMessaggio): its leading number rounded
//   as above, as a plain decimal integer; beyond 16 bits the rounded value.
#include <QByteArray>
#include <QString>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>

#include "comune/proprieta.h"
#include "platform/numeri.h"
#include "settings/file_comandi.h"

namespace numeri_modello {

inline bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The C library's reading of a plain ASCII number, whatever the process's locale.
inline double Decimale(const QByteArray& ascii) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(ascii.constData(), nullptr, c);
}

// A decimal number as typed: its sign, the digits before and after the point
// and the exponent's sign and digits.
struct Scritto {
    bool negativo = false;
    QByteArray intere, frazione, esponente;
    bool esponenteNegativo = false;

    QByteArray Ascii() const {
        QByteArray a = negativo ? "-" : "";
        a += (intere.isEmpty() ? QByteArray("0") : intere) + "." + frazione + "0";
        if (!esponente.isEmpty()) a += QByteArray(esponenteNegativo ? "e-" : "e") + esponente;
        return a;
    }
    double Valore() const { return Decimale(Ascii()); }
};

// Reads a decimal number from s at i: sign, digits, the point `punto` and
// digits, then an exponent whose letter is one of `lettere`. `i` ends after
// what was read; false when no digit stands in the mantissa. With
// `esponenteObbligato`, a letter without digits after it fails the reading
// (else it is no exponent and i stays before it).
inline bool LeggiDecimale(const QString& s, qsizetype& i, QChar punto, const char* lettere, bool esponenteObbligato,
                          Scritto& n) {
    const qsizetype fine = s.size();
    if (i < fine && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) n.negativo = s[i++] == QLatin1Char('-');
    while (i < fine && Cifra(s[i])) n.intere += char(s[i++].unicode());
    if (i < fine && s[i] == punto) {
        ++i;
        while (i < fine && Cifra(s[i])) n.frazione += char(s[i++].unicode());
    }
    if (n.intere.isEmpty() && n.frazione.isEmpty()) return false;
    if (i < fine && s[i].unicode() < 128 && std::strchr(lettere, char(s[i].unicode())) && s[i].unicode() != 0) {
        qsizetype j = i + 1;
        bool meno = false;
        if (j < fine && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) meno = s[j++] == QLatin1Char('-');
        QByteArray cifre;
        while (j < fine && Cifra(s[j])) cifre += char(s[j++].unicode());
        if (!cifre.isEmpty()) {
            n.esponente = cifre;
            n.esponenteNegativo = meno;
            i = j;
        } else if (esponenteObbligato) {
            i = j;
            return false;
        }
    }
    return true;
}

// The whole text, once trimmed, as one strict number with the point given;
// none when it is no such number or lies beyond the double range.
inline std::optional<Scritto> Stretto(const QString& trimmed, QChar punto) {
    qsizetype i = 0;
    Scritto n;
    if (!LeggiDecimale(trimmed, i, punto, "eE", true, n) || i != trimmed.size()) return std::nullopt;
    if (!std::isfinite(n.Valore())) return std::nullopt;
    return n;
}

inline std::optional<Scritto> Locale(const QString& testo, QChar separatore) {
    const QString t = testo.trimmed();
    if (auto n = Stretto(t, separatore)) return n;
    return Stretto(t, QLatin1Char('.'));
}

// A recipe value: one strict number with one of the marks as its point.
inline std::optional<Scritto> Ricetta(const QString& testo, QChar separatore) {
    const QString t = testo.trimmed();
    for (QChar punto : {QChar(u','), QChar(u'.'), separatore})
        if (auto n = Stretto(t, punto)) return n;
    return std::nullopt;
}

// A recipe set point as a quantity: the leading number, every mark its point.
inline double Quantita(const QString& testo, QChar separatore) {
    QString s = testo;
    for (QChar& c : s)
        if (c == QChar(u',') || c == separatore) c = QChar(u'.');
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    Scritto n;
    if (!LeggiDecimale(s, i, QChar(u'.'), "eE", false, n)) return 0.0;
    return n.Valore();
}

}  // namespace numeri_modello

// Same value: -0 and 0 alike, NaN like NaN.
inline bool StessoValore(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The leading number of a text; none where the grammar leaves it open (&H or
// &O digits beyond 32 bits).
inline std::optional<double> ValAtteso(const QString& testo) {
    using namespace numeri_modello;
    QString s;
    for (QChar c : testo)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s += c;
    if (s.size() >= 2 && s[0] == QLatin1Char('&') && QStringLiteral("HhOo").contains(s[1])) {
        const int radice = s[1] == QLatin1Char('H') || s[1] == QLatin1Char('h') ? 16 : 8;
        uint64_t v = 0;
        int cifre = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
            if (d >= radice) break;
            v = v * radice + d;
            ++cifre;
            if (v > 0xFFFFFFFFu) return std::nullopt;
        }
        if (cifre == 0) return 0.0;
        const bool sedici = radice == 16 ? cifre <= 4 : v <= 0177777;
        return sedici ? double(int16_t(uint16_t(v))) : double(int32_t(uint32_t(v)));
    }
    qsizetype i = 0;
    Scritto n;
    if (!LeggiDecimale(s, i, QLatin1Char('.'), "eEdD", false, n)) return 0.0;
    const double v = n.Valore();
    return std::isfinite(v) ? v : 0.0;
}

// The strict number of a text, trimmed of white space; none when refused.
inline std::optional<double> StrettoAtteso(const QString& testo) {
    const auto n = numeri_modello::Stretto(testo.trimmed(), QLatin1Char('.'));
    return n ? std::optional<double>(n->Valore()) : std::nullopt;
}

// Numerico: the same with only spaces trimmed.
inline bool NumericoAtteso(const QString& testo) {
    qsizetype a = 0, b = testo.size();
    while (a < b && testo[a] == QLatin1Char(' ')) ++a;
    while (b > a && testo[b - 1] == QLatin1Char(' ')) --b;
    return numeri_modello::Stretto(testo.mid(a, b - a), QLatin1Char('.')).has_value();
}

// NumeroLocale with the separator given; none when refused.
inline std::optional<double> LocaleAtteso(const QString& testo, QChar separatore) {
    const auto n = numeri_modello::Locale(testo, separatore);
    return n ? std::optional<double>(n->Valore()) : std::nullopt;
}

// The raw value of a number read (none: refused), times 10^decimali made
// whole by the rule; none when refused.
inline std::optional<int32_t> GrezzoDi(const std::optional<numeri_modello::Scritto>& n, int decimali,
                                       Arrotondamento regola) {
    if (!n) return std::nullopt;
    // The digits D and the power of ten p of the magnitude D x 10^p, D without
    // leading or trailing zeros.
    QByteArray d = n->intere + n->frazione;
    while (d.startsWith('0')) d.remove(0, 1);
    if (d.isEmpty()) return 0;
    int64_t esponente = 0;
    for (char c : n->esponente) esponente = std::min<int64_t>(esponente * 10 + (c - '0'), 1000000000000LL);
    int64_t p = (n->esponenteNegativo ? -esponente : esponente) - n->frazione.size() + decimali;
    while (d.endsWith('0')) {
        d.chop(1);
        ++p;
    }
    const int64_t k = d.size();
    int64_t intero = 0;  // the whole part of the magnitude (capped: far out of range)
    bool frazione = false;
    int meta = -1;  // the fraction against a half: -1 below, 0 equal, 1 above
    if (p >= 0) {
        if (k + p > 7) return std::nullopt;
        intero = d.toLongLong();
        for (int64_t j = 0; j < p; ++j) intero *= 10;
    } else {
        if (k + p > 7) return std::nullopt;
        intero = k + p > 0 ? d.left(k + p).toLongLong() : 0;
        // The last digit of D is not 0: a power below zero leaves a fraction,
        // below a tenth when the digits all stand below the first decimal.
        frazione = true;
        const QByteArray f = k + p >= 0 ? d.mid(k + p) : QByteArray("0");
        meta = f == "5" ? 0 : (f[0] > '5' || (f[0] == '5' && f.size() > 1)) ? 1 : -1;
    }
    int64_t v = 0;
    switch (regola) {
    case Arrotondamento::Esatto:
        if (frazione) return std::nullopt;
        v = n->negativo ? -intero : intero;
        break;
    case Arrotondamento::Difetto:
        v = n->negativo ? -intero - (frazione ? 1 : 0) : intero;
        break;
    case Arrotondamento::MetaPari: {
        const int64_t m = intero + (meta > 0 || (meta == 0 && intero % 2 == 1) ? 1 : 0);
        v = n->negativo ? -m : m;
        break;
    }
    }
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int32_t>(v);
}

// ValoreGrezzo with the separator given; none when refused.
inline std::optional<int32_t> GrezzoAtteso(const QString& testo, QChar separatore, int decimali, Arrotondamento regola) {
    return GrezzoDi(numeri_modello::Locale(testo, separatore), decimali, regola);
}

// A value rounded to the nearest whole number, a half to the even neighbour.
inline double PariAtteso(double v) {
    const double f = std::floor(v);
    const double resto = v - f;
    if (resto > 0.5) return f + 1;
    if (resto < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// ArrotondaInt16; none when refused.
inline std::optional<int16_t> Int16Atteso(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = PariAtteso(v);
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int16_t>(r);
}

// The message key of a field whose leading number is v.
inline QString ChiaveAttesa(double v) {
    char testo[400];
    if (const auto n = Int16Atteso(v)) std::snprintf(testo, sizeof testo, "%d", int(*n));
    else std::snprintf(testo, sizeof testo, "%.0f", PariAtteso(v));
    return QString::fromLatin1(testo);
}

// The routines that take no separator, against the grammar.
inline void ControllaNumeriSenzaSeparatore(const QString& testo) {
    const auto val = ValAtteso(testo);
    const double v = Val(testo);
    PROPRIETA(std::isfinite(v));
    if (val) PROPRIETA(StessoValore(v, *val));
    if (val) PROPRIETA(StessoValore(Valore(testo), *val));

    int16_t r = 12345;
    const auto r16 = Int16Atteso(v);
    PROPRIETA(ArrotondaInt16(v, r) == r16.has_value());
    PROPRIETA(r == (r16 ? *r16 : 12345));
    if (val) PROPRIETA(ChiaveMessaggio(testo) == ChiaveAttesa(*val));

    double s = 0;
    const auto stretto = StrettoAtteso(testo);
    PROPRIETA(NumeroStretto(testo, s) == stretto.has_value());
    if (stretto) PROPRIETA(StessoValore(s, *stretto));
    PROPRIETA(Numerico(testo) == NumericoAtteso(testo));
}

// NumeroLocale and ValoreGrezzo against the grammar, the decimal separator
// being `separatore`; `locale` and `grezzo` the routines' own answers.
template <typename Locale, typename Grezzo>
void ControllaNumeriConSeparatore(const QString& testo, QChar separatore, int decimali, Locale locale, Grezzo grezzo) {
    double l = 0;
    const auto attesoLocale = LocaleAtteso(testo, separatore);
    PROPRIETA(locale(testo, l) == attesoLocale.has_value());
    if (attesoLocale) PROPRIETA(StessoValore(l, *attesoLocale));
    for (Arrotondamento regola : {Arrotondamento::Difetto, Arrotondamento::MetaPari, Arrotondamento::Esatto}) {
        int32_t g = 0;
        const auto atteso = GrezzoAtteso(testo, separatore, decimali, regola);
        PROPRIETA(grezzo(testo, decimali, g, regola) == atteso.has_value());
        if (atteso) PROPRIETA(g == *atteso);
    }
}

// NumeroDaRicetta, GrezzoDaRicetta and ValoreDaRicetta against the recipe
// rule, the system's decimal separator being `separatore`.
inline void ControllaNumeriRicetta(const QString& testo, QChar separatore, int decimali) {
    const auto n = numeri_modello::Ricetta(testo, separatore);
    double v = 0;
    PROPRIETA(NumeroDaRicetta(testo, v) == n.has_value());
    if (n) PROPRIETA(StessoValore(v, n->Valore()));
    const double quantita = ValoreDaRicetta(testo);
    PROPRIETA(StessoValore(quantita, numeri_modello::Quantita(testo, separatore)));
    if (n) PROPRIETA(StessoValore(quantita, n->Valore()));
    for (Arrotondamento regola : {Arrotondamento::Difetto, Arrotondamento::MetaPari, Arrotondamento::Esatto}) {
        int32_t g = 0;
        const auto atteso = GrezzoDi(n, decimali, regola);
        PROPRIETA(GrezzoDaRicetta(testo, decimali, g, regola) == atteso.has_value());
        if (atteso) PROPRIETA(g == *atteso);
    }
}
