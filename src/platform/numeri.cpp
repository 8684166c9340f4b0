#include "platform/numeri.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool Ignorato(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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
                const int d = s[i].isDigit() ? s[i].digitValue()
                              : (radice == 16 && QString("ABCDEF").contains(s[i].toUpper()))
                                  ? 10 + (s[i].toUpper().unicode() - 'A')
                                  : -1;
                if (d < 0 || d >= radice) break;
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
    if (!ok || !std::isfinite(v)) return false;
    valore = v;
    return true;
}
}  // namespace

bool NumeroStretto(const QString& testo, double& valore) { return NumeroConSeparatore(testo, '.', valore); }

bool NumeroLocale(const QString& testo, double& valore) {
    const QString sep = SeparatoreDecimale();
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

QString TestoSingolo(float valore) {
    if (!std::isfinite(valore)) return QString();
    if (valore == 0.0f) return QStringLiteral("0");
    // Seven significant digits: the mantissa and the exponent after rounding.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(valore));
    const QString e = QString::fromLatin1(buf);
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
        std::snprintf(buf, sizeof buf, "%.*f", 6 - esponente, static_cast<double>(valore));
        t = senzaZeri(QString::fromLatin1(buf));
    }
    const QString sep = SeparatoreDecimale();
    if (sep != ".") t.replace('.', sep);
    return t;
}
