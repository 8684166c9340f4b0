// The number routines on any text in a station, the decimal separator being
// the one of the number format set, against what the number grammar says
// each must give (comune/numeri_testo.h): the leading number of Val and
// Valore, the rounding to 16 bits and the message key, the strict readings
// (NumeroStretto, Numerico, NumeroLocale), the raw value of ValoreGrezzo by
// each rule, and a recipe value's number, raw value and quantity
// (NumeroDaRicetta, GrezzoDaRicetta, ValoreDaRicetta: ',' or '.' its mark in
// either format).
//
// Input: byte 0 chooses the number format (even: Italian, odd: English) and
// the decimals of ValoreGrezzo (bits 1-3, 0 to 7); the rest is the text, read
// as Windows-1252 and, the second time, as UTF-8.
#include <QLocale>

#include "comune/ambiente.h"
#include "comune/numeri_testo.h"
#include "platform/codepage.h"
#include "platform/numeri.h"

namespace {

void Controlla(const QString& testo, QChar separatore, int decimali) {
    ControllaNumeriSenzaSeparatore(testo);
    ControllaNumeriConSeparatore(
        testo, separatore, decimali, [](const QString& t, double& v) { return NumeroLocale(t, v); },
        [](const QString& t, int d, int32_t& g, Arrotondamento r) { return ValoreGrezzo(t, d, g, r); });
    ControllaNumeriRicetta(testo, separatore, decimali);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 4096) return 0;
    Ambiente ambiente;
    const bool inglese = dati[0] & 1;
    QLocale::setDefault(inglese ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Italian, QLocale::Italy));
    const QChar separatore = inglese ? QLatin1Char('.') : QLatin1Char(',');
    const int decimali = (dati[0] >> 1) & 7;
    const QByteArray testo = Byte(dati + 1, n - 1);
    Controlla(DaCp1252(testo), separatore, decimali);
    Controlla(QString::fromUtf8(testo), separatore, decimali);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    return 0;
}
