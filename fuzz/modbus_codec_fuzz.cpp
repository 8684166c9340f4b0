// The Modbus reply matcher on bytes in memory (no port, no station): the
// request the station sends and the bytes that came on the line give what an
// exchange takes, then the value the read or write gives. The frame taken is
// the first among the bytes that matches the request (address, function, byte
// count or register echoed, CRC) or is the unit's exception reply, and the
// matcher misses none; a value comes only from such a frame, so a mismatched
// reply is never a value.
//
// Input as the station-level harness takes it: byte 0 the routine (byte % 10:
// 0-3 a read of function 1 to 4, 4-6 a write of function 5, 6 or 8, 7-9 a
// request of function code byte 4 awaiting a reply of byte 5 bytes; bit 7 set:
// the first frame of the bytes that came, of the length awaited, gets its
// right CRC before matching, so that a changed count or value byte still
// makes a frame), byte 1 the address (1 + byte % 247), bytes 2-3 the
// register, bytes 4-5 the value written (big-endian); the rest is the bytes
// that came. The CRC of a frame is checked by the harness's own computation;
// the request's CRC the station makes too. The value is the model's: the data
// byte of a bit read, the two bytes of a register, high first, as a signed
// 16-bit number.
#include <QByteArray>

#include <array>

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "comune/modello_modbus.h"
#include "comune/proprieta.h"
#include "platform/numeri.h"

namespace {
// Whether the bytes at t (resto of them) are the reply of n bytes to the
// request: for a read the byte count of its n - 5 data bytes, for a write the
// register echoed.
bool Risposta(const uint8_t* t, size_t resto, const Richiesta& r, size_t n) {
    if (n < 4 || resto < n || t[0] != r[0] || t[1] != r[1] || !CrcGiusto(t, n)) return false;
    if (r[1] >= 1 && r[1] <= 4) return t[2] == n - 5;
    if (r[1] == 5 || r[1] == 6 || r[1] == 8) return t[2] == r[2] && t[3] == r[3];
    return true;
}

bool Eccezione(const uint8_t* t, size_t resto, const Richiesta& r) {
    return resto >= 5 && t[0] == r[0] && t[1] == (r[1] | 0x80) && CrcGiusto(t, 5);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n < 6 || n > 4096) return 0;
    const int scelta = dati[0] % 10;
    const int indirizzo = 1 + dati[1] % 247;
    int fc = 0;
    uint8_t lunghezza = 0;
    std::array<uint8_t, 4> campi{dati[2], dati[3], 0, 1};
    if (scelta <= 6) {
        fc = scelta <= 3 ? scelta + 1 : scelta == 4 ? 5 : scelta == 5 ? 6 : 8;
        lunghezza = LunghezzaRisposta(fc);
        if (fc > 4) {
            uint8_t alto = 0, basso = 0;
            CodificaValore(ParolaConSegno(dati[4], dati[5]), alto, basso);
            PROPRIETA(alto == dati[4] && basso == dati[5]);
            campi[2] = alto;
            campi[3] = basso;
        }
    } else {
        fc = dati[4];
        lunghezza = dati[5];
    }
    const Richiesta richiesta = CreaRichiesta(indirizzo, fc, campi);
    PROPRIETA(CrcGiusto(richiesta.data(), richiesta.size()));
    QByteArray arrivati = Byte(dati + 6, n - 6);
    if (dati[0] & 0x80) ScriviCrc(arrivati, lunghezza);
    const auto* b = reinterpret_cast<const uint8_t*>(arrivati.constData());
    const auto tanti = static_cast<size_t>(arrivati.size());

    qsizetype inizio = -1;
    const EsitoScambio esito = CercaRisposta(arrivati, richiesta, lunghezza, inizio);
    // The frame an exchange must take: the first offset with a reply or an exception.
    size_t atteso = 0;
    while (atteso < tanti && !Risposta(b + atteso, tanti - atteso, richiesta, lunghezza) &&
           !Eccezione(b + atteso, tanti - atteso, richiesta))
        ++atteso;
    if (atteso == tanti) {
        PROPRIETA(esito.esito == EsitoScambio::Esito::TempoScaduto && esito.trama.empty());
        PROPRIETA(ValoreRisposta(fc, esito) == NESSUNA_RISPOSTA);
        return 0;
    }
    PROPRIETA(inizio == static_cast<qsizetype>(atteso));
    const uint8_t* t = b + atteso;
    const size_t resto = tanti - atteso;
    if (Risposta(t, resto, richiesta, lunghezza)) {
        PROPRIETA(esito.esito == EsitoScambio::Esito::Risposta);
        PROPRIETA(esito.trama == std::vector<uint8_t>(t, t + lunghezza));
    } else {
        PROPRIETA(esito.esito == EsitoScambio::Esito::Eccezione);
        PROPRIETA(esito.trama == std::vector<uint8_t>(t, t + 5));
        PROPRIETA(ValoreRisposta(fc, esito) == NESSUNA_RISPOSTA);
        return 0;
    }

    // The value, from the frame taken alone.
    const double v = ValoreRisposta(fc, esito);
    if (fc < 1 || fc > 8 || fc == 7 || lunghezza != LunghezzaRisposta(fc)) {
        PROPRIETA(v == NESSUNA_RISPOSTA);
    } else if (fc <= 2) {
        PROPRIETA(v == t[3]);
    } else if (fc <= 4) {
        PROPRIETA(v == ParolaConSegno(t[3], t[4]));
    } else {
        PROPRIETA(t[2] == richiesta[2] && t[3] == richiesta[3]);
        PROPRIETA(v == ParolaConSegno(t[4], t[5]));
    }
    return 0;
}
