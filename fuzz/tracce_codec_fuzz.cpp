// The track-file codec on the bytes of a day file held in memory (no station,
// no file), read as the reader reads a file of that length. A header read
// whole encodes again to its own bytes (N aside); the records are exactly the
// file's whole records, each encodes again to its own bytes; the same file
// cut by one byte loses at most its last record and never gains one.
#include <QtEndian>

#include <vector>

#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "settings/file_tracce.h"

namespace {
void Letto(const QByteArray& byte, const ContenutoTracce& letto) {
    const IntestazioneTracce& h = letto.Intestazione;
    PROPRIETA(h.H >= LUNGHEZZA_MINIMA_INTESTAZIONE && h.H <= byte.size());
    PROPRIETA(h.T >= 0 && h.T <= MASSIMO_TRACCE && h.Etichette.size() == h.T);
    const qint64 r = h.LunghezzaCampione();
    PROPRIETA(letto.Campioni.size() % r == 0);
    PROPRIETA(letto.NumeroCampioni() == (byte.size() - h.H) / r);
    PROPRIETA(letto.Campioni == byte.mid(h.H, letto.Campioni.size()));

    // The header as the writer makes it from the labels read.
    bool corte = true;
    for (const QString& e : h.Etichette) corte = corte && ACp1252(e).size() <= LUNGHEZZA_MASSIMA_ETICHETTA;
    if (corte) {
        QByteArray intestazione = CodificaIntestazione(h.Etichette);
        qToLittleEndian<qint32>(h.N, intestazione.data() + 2);
        PROPRIETA(intestazione == byte.left(h.H));
    }

    // Each record as the writer makes it from the date and values read.
    std::vector<float> valori(static_cast<size_t>(h.T));
    for (qint64 c = 0; c < letto.NumeroCampioni(); ++c) {
        for (int i = 0; i < h.T; ++i) valori[static_cast<size_t>(i)] = letto.Valore(c, i);
        PROPRIETA(CodificaCampione(letto.Data(c), valori, h.T) == letto.Campioni.mid(c * r, r));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    const QByteArray byte = Byte(dati, n);
    ContenutoTracce letto;
    const EsitoLetturaTracce esito = DecodificaFileTracce(byte, letto);
    PROPRIETA(esito == EsitoLetturaTracce::Letto || esito == EsitoLetturaTracce::Corta ||
              esito == EsitoLetturaTracce::Guasta);
    if (esito == EsitoLetturaTracce::Letto) Letto(byte, letto);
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
            Letto(taglio, tagliato);
            const qint64 r = letto.Intestazione.LunghezzaCampione();
            PROPRIETA(tagliato.Campioni == letto.Campioni.left((taglio.size() - letto.Intestazione.H) / r * r));
        }
        break;
    case EsitoLetturaTracce::Corta: PROPRIETA(esitoTaglio == EsitoLetturaTracce::Corta); break;
    default: PROPRIETA(esitoTaglio != EsitoLetturaTracce::Letto); break;
    }
    return 0;
}
