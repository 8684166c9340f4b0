#include "platform/codepage.h"

#include <iconv.h>

#include <QHash>

#include <cerrno>

namespace {

// iconv descriptors are kept open for the life of the process.
struct Convertitore {
    iconv_t cd;
    Convertitore(const char* a, const char* da) : cd(iconv_open(a, da)) {}
    ~Convertitore() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

QByteArray Converti(Convertitore& c, const QByteArray& ingresso, char sostituto, int passoSostituzione) {
    QByteArray uscita;
    if (c.cd == reinterpret_cast<iconv_t>(-1) || ingresso.isEmpty()) return uscita;
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    uscita.resize(ingresso.size() * 4 + 16);
    char* in = const_cast<char*>(ingresso.constData());
    size_t restoIn = static_cast<size_t>(ingresso.size());
    char* out = uscita.data();
    size_t restoOut = static_cast<size_t>(uscita.size());
    while (restoIn > 0) {
        size_t r = iconv(c.cd, &in, &restoIn, &out, &restoOut);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A character with no place in the target: write the substitute and go on.
            if (restoOut == 0) break;
            *out++ = sostituto;
            --restoOut;
            size_t salto = 1;
            if (passoSostituzione == 0) {
                // UTF-8 input: skip the whole sequence.
                unsigned char b = static_cast<unsigned char>(*in);
                salto = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            }
            salto = std::min(salto, restoIn);
            in += salto;
            restoIn -= salto;
        } else {
            break;
        }
    }
    uscita.resize(static_cast<qsizetype>(out - uscita.data()));
    return uscita;
}

// The code page in two tables, made once from the system's converter: a byte
// to its character, and a character back to its byte. The five undefined bytes
// of the code page (81, 8D, 8F, 90, 9D) are taken as the control characters of
// the same number, so that every byte of a file reads back and writes out
// unchanged.
struct TabelleCodice {
    char16_t carattere[256];
    QHash<char16_t, char> byte;
    TabelleCodice() {
        Convertitore c("UTF-8", "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            const QString t = QString::fromUtf8(Converti(c, QByteArray(1, static_cast<char>(b)), '?', 1));
            carattere[b] = t.size() == 1 && !(b >= 0x80 && t[0] == QLatin1Char('?')) ? t[0].unicode() : char16_t(b);
        }
        for (int b = 0; b < 256; ++b) byte.insert(carattere[b], static_cast<char>(b));
    }
};
const TabelleCodice& Codice() {
    static const TabelleCodice t;
    return t;
}

}  // namespace

QString DaCp1252(const QByteArray& byte) {
    QString testo;
    DaCp1252(byte, testo);
    return testo;
}

void DaCp1252(const QByteArray& byte, QString& testo) {
    const TabelleCodice& t = Codice();
    testo.resize(byte.size());
    QChar* c = testo.data();
    for (qsizetype i = 0; i < byte.size(); ++i) c[i] = QChar(t.carattere[static_cast<unsigned char>(byte[i])]);
}

QByteArray ACp1252(const QString& testo) {
    const TabelleCodice& t = Codice();
    QByteArray uscita;
    uscita.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t u = testo[i].unicode();
        if (u < 0x80) {
            uscita += static_cast<char>(u);
            continue;
        }
        // A character with no place in the code page becomes '?' (one for a
        // character written as a surrogate pair).
        if (QChar::isHighSurrogate(u) && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) ++i;
        uscita += t.byte.value(u, '?');
    }
    return uscita;
}

int CodiceCp1252(QChar carattere) {
    const char16_t u = carattere.unicode();
    if (u < 0x80) return u;
    const TabelleCodice& t = Codice();
    const auto trovato = t.byte.constFind(u);
    return trovato == t.byte.constEnd() ? -1 : static_cast<unsigned char>(*trovato);
}

QChar CarattereCp1252(int codice) { return QChar(Codice().carattere[static_cast<unsigned char>(codice)]); }
