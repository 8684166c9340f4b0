// The track-file codec on the bytes of a day file held in memory (no station,
// no file), read as the reader reads a file of that length. A header read
// whole encodes again to its own bytes (N aside); the records are exactly the
// file's whole records, each encodes again to its own bytes; the same file
// cut by one byte loses at most its last record and never gains one.
#include <QtEndian>

#include <vector>

#include "comune/proprieta.h"
#include "comune/tracce_lette.h"
#include "platform/codepage.h"
#include "settings/file_tracce.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    ContenutoTracce letto;
    const EsitoLetturaTracce esito = DecodificaFileTracce(byte, letto);
    PROPRIETA(esito == EsitoLetturaTracce::Letto || esito == EsitoLetturaTracce::Corta ||
              esito == EsitoLetturaTracce::Guasta);
    if (esito == EsitoLetturaTracce::Letto) ControllaTracceLette(byte, letto);
    if (byte.isEmpty()) return 0;

    // The file cut by one byte, as a crash in the middle of an append leaves it.
    const QByteArray taglio = byte.chopped(1);
    ContenutoTracce tagliato;
    const EsitoLetturaTracce esitoTaglio = DecodificaFileTracce(taglio, tagliato);
    switch (esito) {
    case EsitoLetturaTracce::Letto:
        if (taglio.size() < letto.Intestazione.H) {
            PROPRIETA(esitoTaglio == EsitoLetturaTracce::Corta);
        } else {
            PROPRIETA(esitoTaglio == EsitoLetturaTracce::Letto);
            ControllaTracceLette(taglio, tagliato);
            const qint64 r = letto.Intestazione.LunghezzaCampione();
            PROPRIETA(tagliato.Campioni == letto.Campioni.left((taglio.size() - letto.Intestazione.H) / r * r));
        }
        break;
    case EsitoLetturaTracce::Corta: PROPRIETA(esitoTaglio == EsitoLetturaTracce::Corta); break;
    default: PROPRIETA(esitoTaglio != EsitoLetturaTracce::Letto); break;
    }
    return 0;
}
