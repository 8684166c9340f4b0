#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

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

std::mutex mutex;

}  // namespace

QString DaCp1252(const QByteArray& byte) {
    static Convertitore c("UTF-8", "WINDOWS-1252");
    std::lock_guard<std::mutex> l(mutex);
    // The five undefined bytes of the code page (81, 8D, 8F, 90, 9D) are taken
    // as the control characters of the same number, so that every byte of a
    // file reads back and writes out unchanged.
    QString testo;
    testo.reserve(byte.size());
    qsizetype inizio = 0;
    auto scarica = [&](qsizetype fine) {
        if (fine > inizio) testo += QString::fromUtf8(Converti(c, byte.mid(inizio, fine - inizio), '?', 1));
    };
    for (qsizetype i = 0; i < byte.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(byte[i]);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            scarica(i);
            testo += QChar(b);
            inizio = i + 1;
        }
    }
    scarica(byte.size());
    return testo;
}

QByteArray ACp1252(const QString& testo) {
    static Convertitore c("WINDOWS-1252", "UTF-8");
    std::lock_guard<std::mutex> l(mutex);
    QByteArray uscita;
    uscita.reserve(testo.size());
    qsizetype inizio = 0;
    auto scarica = [&](qsizetype fine) {
        if (fine > inizio) uscita += Converti(c, testo.mid(inizio, fine - inizio).toUtf8(), '?', 0);
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        ushort u = testo[i].unicode();
        if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) {
            scarica(i);
            uscita += static_cast<char>(u);
            inizio = i + 1;
        }
    }
    scarica(testo.size());
    return uscita;
}
