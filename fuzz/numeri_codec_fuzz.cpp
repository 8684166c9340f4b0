// The number routines alone on any text, with the decimal separator passed in
// (no station), against what the number grammar says each must give
// (comune/numeri_testo.h): the leading number of Val and Valore, the rounding
// to 16 bits and the message key, the strict readings (NumeroStretto,
// Numerico, NumeroLocale), the raw value of ValoreGrezzo by each rule, and a
// recipe value's number, raw value and quantity (NumeroDaRicetta,
// GrezzoDaRicetta, ValoreDaRicetta), which take the system's separator: the
// default locale is then one whose separator is the one chosen.
//
// Input: byte 0 chooses the decimal separator (bit 0: "," or "."; bit 4: the
// Arabic one instead) and the decimals (bits 1-3, 0 to 7); the rest is the
// text, read as Windows-1252 and, the second time, as UTF-8.
#include <QLocale>

#include "comune/numeri_testo.h"
#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "platform/numeri.h"

namespace {

void Controlla(const QString& testo, const QString& separatore, int decimali) {
    ControllaNumeriSenzaSeparatore(testo);
    ControllaNumeriConSeparatore(
        testo, separatore[0], decimali, [&](const QString& t, double& v) { return NumeroLocale(t, separatore, v); },
        [&](const QString& t, int d, int32_t& g, Arrotondamento r) { return ValoreGrezzo(t, d, g, r, separatore); });
    ControllaNumeriRicetta(testo, separatore[0], decimali);
}

// A locale of each separator: Italian ",", English ".", Arabic U+066B.
const QLocale& LocaleDelSeparatore(const QString& separatore) {
    static const QLocale italiano(QLocale::Italian, QLocale::Italy), inglese(QLocale::English, QLocale::UnitedStates),
        arabo(QLocale::Arabic, QLocale::Egypt);
    return separatore == u"," ? italiano : separatore == u"." ? inglese : arabo;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 4096) return 0;
    const QString separatore = dati[0] & 0x10 ? QStringLiteral("\u066B") : dati[0] & 1 ? QStringLiteral(".")
                                                                                         : QStringLiteral(",");
    const int decimali = (dati[0] >> 1) & 7;
    const QByteArray testo = Byte(dati + 1, n - 1);
    QLocale::setDefault(LocaleDelSeparatore(separatore));
    PROPRIETA(SeparatoreDecimale() == separatore);
    Controlla(DaCp1252(testo), separatore, decimali);
    Controlla(QString::fromUtf8(testo), separatore, decimali);
    return 0;
}
