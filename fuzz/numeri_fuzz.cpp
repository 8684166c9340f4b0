// The number routines on any text: Val and Valore never fail and give the
// same value for the same text; the strict ones (NumeroStretto, NumeroLocale,
// Numerico, ValoreGrezzo) either refuse the text or give the number whose
// digits were typed, checked here against the C library's reading of them.
//
// Input: byte 0 chooses the number format (even: Italian, odd: English) and
// the decimals of ValoreGrezzo (bits 1-3, 0 to 7); the rest is the text, read
// as Windows-1252 and, the second time, as UTF-8.
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "comune/numeri_testo.h"
#include "comune/ambiente.h"
#include "platform/codepage.h"
#include "platform/numeri.h"
#include "settings/file_comandi.h"

namespace {

void Controlla(const QString& testo, int decimali) {
    const double v = Val(testo);
    PROPRIETA(StessoValore(v, Val(testo)));
    const double w = Valore(testo);
    PROPRIETA(StessoValore(w, Valore(testo)));

    ControllaLettureStrette(testo);
    double locale = 0;
    if (NumeroLocale(testo, locale)) {
        QString puntato = testo;
        puntato.replace(SeparatoreDecimale(), ".");
        PROPRIETA(SoloCifreNumero(puntato));
        PROPRIETA(StessoValore(locale, LetturaC(puntato)));
    }
    for (Arrotondamento regola : {Arrotondamento::Difetto, Arrotondamento::MetaPari}) {
        int32_t grezzo = 0;
        if (!ValoreGrezzo(testo, decimali, grezzo, regola)) continue;
        PROPRIETA(grezzo >= -32768 && grezzo <= 32767);
        double letto = 0;
        PROPRIETA(NumeroLocale(testo, letto));
        // The raw value is the typed number times 10^decimali made whole:
        // never more than one unit away from the scaled reading.
        const long double scalato = static_cast<long double>(letto) * std::pow(10.0L, decimali);
        PROPRIETA(std::fabs(scalato - grezzo) <= 1.0L + std::fabs(scalato) * 1e-12L);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 4096) return 0;
    Ambiente ambiente;
    QLocale::setDefault(dati[0] & 1 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                    : QLocale(QLocale::Italian, QLocale::Italy));
    const int decimali = (dati[0] >> 1) & 7;
    const QByteArray testo = Byte(dati + 1, n - 1);
    Controlla(DaCp1252(testo), decimali);
    Controlla(QString::fromUtf8(testo), decimali);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    return 0;
}
