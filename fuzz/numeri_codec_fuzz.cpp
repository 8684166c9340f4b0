// The number routines alone on any text, with the decimal separator passed in
// (no station, no locale set): Val and Valore give the same value for the same
// text; the strict ones (NumeroStretto, Numerico, NumeroLocale, ValoreGrezzo)
// either refuse the text or give the number whose digits were typed, checked
// against the C library's reading of them. A raw value is the typed number
// times 10^decimali made whole by its rule, and is refused only when it does
// not fit 16 bits.
//
// Input: byte 0 chooses the decimal separator (bit 0: "," or "."; bit 4: the
// Arabic one instead) and the decimals of ValoreGrezzo (bits 1-3, 0 to 7); the
// rest is the text, read as Windows-1252 and, the second time, as UTF-8.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "comune/numeri_testo.h"
#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "platform/numeri.h"
#include "settings/file_comandi.h"

namespace {

void Controlla(const QString& testo, const QString& separatore, int decimali) {
    const double v = Val(testo);
    PROPRIETA(StessoValore(v, Val(testo)) && StessoValore(v, Valore(testo)) && std::isfinite(v));
    int16_t chiave = 0;
    if (ArrotondaInt16(v, chiave)) {
        PROPRIETA(std::fabs(chiave - v) <= 0.5);
        PROPRIETA(ChiaveMessaggio(testo) == ChiaveMessaggio(int(chiave)));
    }

    ControllaLettureStrette(testo);
    double locale = 0;
    if (!NumeroLocale(testo, separatore, locale)) {
        for (Arrotondamento regola : {Arrotondamento::Difetto, Arrotondamento::MetaPari, Arrotondamento::Esatto}) {
            int32_t grezzo = 0;
            PROPRIETA(!ValoreGrezzo(testo, decimali, grezzo, regola, separatore));
        }
        return;
    }
    QString puntato = testo;
    puntato.replace(separatore, QStringLiteral("."));
    PROPRIETA(SoloCifreNumero(puntato));
    PROPRIETA(StessoValore(locale, LetturaC(puntato)));

    // The raw value against the typed number scaled, within the reading's own error.
    const long double scalato = static_cast<long double>(locale) * std::pow(10.0L, decimali);
    const long double errore = std::fabs(scalato) * 1e-12L + 1e-9L;
    const bool entra = scalato > -32767.0L && scalato < 32766.0L;
    for (Arrotondamento regola : {Arrotondamento::Difetto, Arrotondamento::MetaPari, Arrotondamento::Esatto}) {
        int32_t grezzo = 0;
        if (!ValoreGrezzo(testo, decimali, grezzo, regola, separatore)) {
            PROPRIETA(!entra || regola == Arrotondamento::Esatto);
            continue;
        }
        PROPRIETA(grezzo >= -32768 && grezzo <= 32767);
        if (regola == Arrotondamento::Difetto) PROPRIETA(grezzo <= scalato + errore && grezzo > scalato - 1 - errore);
        if (regola == Arrotondamento::MetaPari) PROPRIETA(std::fabs(scalato - grezzo) <= 0.5L + errore);
        if (regola == Arrotondamento::Esatto) PROPRIETA(std::fabs(scalato - grezzo) <= errore);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 4096) return 0;
    const QString separatore = dati[0] & 0x10 ? QStringLiteral("\u066B") : dati[0] & 1 ? QStringLiteral(".")
                                                                                         : QStringLiteral(",");
    const int decimali = (dati[0] >> 1) & 7;
    const QByteArray testo = Byte(dati + 1, n - 1);
    Controlla(DaCp1252(testo), separatore, decimali);
    Controlla(QString::fromUtf8(testo), separatore, decimali);
    return 0;
}
