#include "platform/numeri.h"

#include <QRegularExpression>

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Blanks, tabs and line feeds; a carriage return is none of them.
bool Ignorato(QChar c) { return c == ' ' || c == '\t' || c == '\n'; }

// The value of a digit of the radix (0-9, then A-F in either case); -1 for any
// other character, digits of other scripts too.
int CifraRadice(QChar c, int radice) {
    const char16_t u = c.unicode();
    const int d = u >= '0' && u <= '9'   ? u - '0'
                  : u >= 'A' && u <= 'F' ? u - 'A' + 10
                  : u >= 'a' && u <= 'f' ? u - 'a' + 10
                                         : -1;
    return d < radice ? d : -1;
}

}  // namespace

double Val(const QString& testo) {
    // Keep only the characters that are not ignored.
    QString s;
    s.reserve(testo.size());
    for (QChar c : testo)
        if (!Ignorato(c)) s += c;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (n >= 2 && s[0] == '&') {
        const QChar base = s[1].toUpper();
        int radice = base == 'H' ? 16 : base == 'O' ? 8 : 0;
        if (radice) {
            i = 2;
            quint64 v = 0;
            qsizetype cifre = 0;
            for (; i < n; ++i) {
                const int d = CifraRadice(s[i], radice);
                if (d < 0) break;
                v = v * static_cast<quint64>(radice) + static_cast<quint64>(d);
                ++cifre;
                if (v > 0xFFFFFFFFull) break;
            }
            if (cifre == 0) return 0;
            // Up to four hex digits (or the matching octal range) read as a
            // 16-bit value, wider ones as a 32-bit value, both signed: "&HFFFF" is -1.
            if (v <= 0xFFFF && (radice == 16 ? cifre <= 4 : v <= 0177777)) return static_cast<int16_t>(static_cast<uint16_t>(v));
            return static_cast<int32_t>(static_cast<uint32_t>(v));
        }
    }
    qsizetype inizio = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype cifre = 0;
    double intero = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        intero = intero * 10 + (s[i].unicode() - '0');
        ++i;
        ++cifre;
    }
    const qsizetype fineIntero = i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++cifre; }
    }
    if (cifre == 0) return 0;
    qsizetype fineMantissa = i;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        qsizetype cifreEsp = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) { ++j; ++cifreEsp; }
        if (cifreEsp > 0) fineMantissa = j;
    }
    // A whole number of up to 15 digits is exact as it was added up.
    if (fineMantissa == fineIntero && cifre <= 15) return s[inizio] == '-' ? -intero : intero;
    QString numero = s.mid(inizio, fineMantissa - inizio);
    numero.replace('D', 'E').replace('d', 'e');
    bool ok = false;
    const double v = numero.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

double ArrotondaPari(double valore) { return std::nearbyint(valore); }

bool ArrotondaInt16(double valore, int16_t& risultato) {
    if (!std::isfinite(valore)) return false;
    const double r = std::nearbyint(valore);
    if (r < -32768.0 || r > 32767.0) return false;
    risultato = static_cast<int16_t>(r);
    return true;
}

bool ArrotondaInt32(double valore, int32_t& risultato) {
    if (!std::isfinite(valore)) return false;
    const double r = std::nearbyint(valore);
    if (r < -2147483648.0 || r > 2147483647.0) return false;
    risultato = static_cast<int32_t>(r);
    return true;
}

namespace {
bool NumeroConSeparatore(const QString& testo, QChar separatore, double& valore) {
    const QString s = testo.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype cifre = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++cifre; }
    if (i < n && s[i] == separatore) {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++cifre; }
    }
    if (cifre == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        qsizetype esp = 0;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++esp; }
        if (esp == 0) return false;
    }
    if (i != n) return false;
    QString t = s;
    if (separatore != '.') t.replace(separatore, '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The text is a number: a conversion that fails is one beyond the range of
    // a double. Beyond its largest value (an infinity) the text is refused;
    // below its smallest it rounds to 0.
    if (!std::isfinite(v)) return false;
    valore = ok ? v : 0.0;
    return true;
}
}  // namespace

bool NumeroStretto(const QString& testo, double& valore) { return NumeroConSeparatore(testo, '.', valore); }

bool NumeroLocale(const QString& testo, double& valore) { return NumeroLocale(testo, SeparatoreDecimale(), valore); }

bool NumeroLocale(const QString& testo, const QString& sep, double& valore) {
    if (!sep.isEmpty() && sep[0] != '.' && NumeroConSeparatore(testo, sep[0], valore)) return true;
    return NumeroConSeparatore(testo, '.', valore);
}

QString SeparatoreDecimale() { return QLocale().decimalPoint(); }

QString FormattaValore(double valore, int decimali) {
    if (decimali < 0) decimali = 0;
    QString t = QString::number(valore, 'f', decimali);
    if (t.startsWith('-') && t.mid(1).count('0') + (t.contains('.') ? 1 : 0) == t.size() - 1) t = t.mid(1);  // no "-0.0"
    const QString sep = SeparatoreDecimale();
    if (sep != ".") t.replace('.', sep);
    return t;
}

QString ChiaveMessaggio(int numero) { return QString::number(numero); }

QString ChiaveMessaggio(const QString& campo) {
    const double v = Val(campo);
    int16_t n = 0;
    if (ArrotondaInt16(v, n)) return ChiaveMessaggio(int(n));
    return QString::number(ArrotondaPari(v), 'f', 0);
}

bool ValoreGrezzo(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola) {
    return ValoreGrezzo(testo, decimali, grezzo, regola, SeparatoreDecimale());
}

bool ValoreGrezzo(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola, const QString& sep) {
    double controllo = 0;
    if (!NumeroLocale(testo, sep, controllo)) return false;
    // The digits as typed: sign, mantissa digits and the power of ten they stand at.
    QString t = testo.trimmed();
    if (!sep.isEmpty() && sep != ".") t.replace(sep, ".");
    bool negativo = false;
    if (t.startsWith('+') || t.startsWith('-')) {
        negativo = t.startsWith('-');
        t = t.mid(1);
    }
    // The exponent as typed, of any length, held within a billion: far beyond
    // the digits a text can hold, so a larger one changes nothing (a zero stays
    // zero, other digits fall out of range or below the last decimal).
    constexpr qint64 ESPONENTE_MASSIMO = 1000000000;
    qint64 esponente = 0;
    const qsizetype e = t.indexOf(QRegularExpression(QStringLiteral("[eEdD]")));
    if (e >= 0) {
        qsizetype i = e + 1;
        const bool meno = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i == t.size()) return false;
        for (; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            esponente = std::min(esponente * 10 + (t[i].unicode() - '0'), ESPONENTE_MASSIMO);
        }
        if (meno) esponente = -esponente;
        t = t.left(e);
    }
    const qsizetype punto = t.indexOf('.');
    QString cifre = t;
    if (punto >= 0) {
        cifre = t.left(punto) + t.mid(punto + 1);
        esponente -= t.size() - punto - 1;
    }
    while (cifre.size() > 1 && cifre.startsWith('0')) cifre.remove(0, 1);
    const qint64 spostamento = esponente + decimali;
    // The whole part of digits x 10^spostamento, and whether a fraction was cut.
    QString intere = cifre;
    bool resto = false;
    int confronto = -1;  // the cut digits against a half: -1 below (or none), 0 a half, 1 above
    if (spostamento >= 0) {
        if (cifre != "0") intere += QString(spostamento, '0');
    } else {
        const qsizetype taglio = cifre.size() + spostamento;
        const QString tagliate = taglio > 0 ? cifre.mid(taglio) : cifre;
        resto = tagliate.contains(QRegularExpression(QStringLiteral("[1-9]")));
        // The cut digits against one half: "5" followed by zeros. A cut longer
        // than the digits (taglio < 0) stands below a half.
        if (taglio >= 0 && !tagliate.isEmpty()) {
            const QChar prima = tagliate.at(0);
            const bool restoOltre = tagliate.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
            confronto = prima > QChar('5') ? 1 : prima < QChar('5') ? -1 : restoOltre ? 1 : 0;
        } else if (resto) {
            confronto = -1;
        }
        intere = taglio > 0 ? cifre.left(taglio) : QStringLiteral("0");
    }
    while (intere.size() > 1 && intere.startsWith('0')) intere.remove(0, 1);
    if (intere.size() > 6) return false;
    int64_t v = intere.toLongLong();
    if (regola == Arrotondamento::Esatto) {
        if (resto) return false;
        if (negativo) v = -v;
    } else if (regola == Arrotondamento::MetaPari) {
        // The digits cut decide: above a half up, below it down, exactly a half to the even neighbour.
        if (confronto > 0 || (confronto == 0 && v % 2 != 0)) ++v;
        if (negativo) v = -v;
    } else if (negativo) {
        v = -v - (resto ? 1 : 0);  // the floor: below the value, also for a negative one
    }
    if (v < -32768 || v > 32767) return false;
    grezzo = static_cast<int32_t>(v);
    return true;
}

QString PuntoDecimaleRicetta(const QString& testo) {
    QString t = testo;
    const QString sep = SeparatoreDecimale();
    if (!sep.isEmpty() && sep != ".") t.replace(sep, ".");
    t.replace(',', '.');
    return t;
}

bool NumeroDaRicetta(const QString& testo, double& valore) { return NumeroStretto(PuntoDecimaleRicetta(testo), valore); }

bool GrezzoDaRicetta(const QString& testo, int decimali, int32_t& grezzo, Arrotondamento regola) {
    return ValoreGrezzo(PuntoDecimaleRicetta(testo), decimali, grezzo, regola, QStringLiteral("."));
}

double ValoreDaRicetta(const QString& testo) {
    // The leading plain decimal number, with the recipe's decimal mark (no
    // hexadecimal or octal prefixes: a recipe value is a quantity), after the
    // same white space NumeroDaRicetta trims (a no-break space too, which a
    // regular expression's \s does not match).
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = numero.match(PuntoDecimaleRicetta(testo).trimmed());
    if (!m.hasMatch()) return 0;
    // Read with a '.' whatever the C library's locale; beyond the range of a
    // double the conversion gives the infinity of the sign, below it 0.
    const double v = m.captured(0).toDouble();
    return std::isnan(v) ? 0 : v;
}

QString TestoSingolo(float valore) {
    if (!std::isfinite(valore)) return QString();
    if (valore == 0.0f) return QStringLiteral("0");
    // Seven significant digits: the mantissa and the exponent after rounding.
    // The digits are written with a '.' whatever the C library's locale; the
    // separator of the system's locale is put in at the end.
    const auto scrivi = [](double v, std::chars_format formato, int cifre) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, formato, cifre);
        return QString::fromLatin1(buf, r.ptr - buf);
    };
    const QString e = scrivi(static_cast<double>(valore), std::chars_format::scientific, 6);
    const int posE = static_cast<int>(e.indexOf('e'));
    const int esponente = e.mid(posE + 1).toInt();
    const auto senzaZeri = [](QString t) {
        if (t.contains('.')) {
            while (t.endsWith('0')) t.chop(1);
            if (t.endsWith('.')) t.chop(1);
        }
        return t;
    };
    QString t;
    if (esponente < -4 || esponente >= 7) {
        t = senzaZeri(e.left(posE));
        t += esponente < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        t += QString::number(std::abs(esponente)).rightJustified(2, '0');
    } else {
        t = senzaZeri(scrivi(static_cast<double>(valore), std::chars_format::fixed, 6 - esponente));
    }
    const QString sep = SeparatoreDecimale();
    if (sep != ".") t.replace('.', sep);
    return t;
}
