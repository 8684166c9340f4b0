#pragma once
// Request frames as the simulated plant logs them, for comparing with its traffic.
#include <QByteArray>

#include <string>

#include "bus/comunicazione.h"

// A request frame of four data bytes (address, function, register, value) as
// the simulated plant logs it: hexadecimal bytes in capitals, spaced.
inline std::string Frame(int indirizzo, int fc, int registro, int valore) {
    const Richiesta r = CreaRichiesta(indirizzo, fc,
                                      {static_cast<uint8_t>((registro >> 8) & 0xFF), static_cast<uint8_t>(registro & 0xFF),
                                       static_cast<uint8_t>((valore >> 8) & 0xFF), static_cast<uint8_t>(valore & 0xFF)});
    return QByteArray(reinterpret_cast<const char*>(r.data()), 8).toHex(' ').toUpper().toStdString();
}
