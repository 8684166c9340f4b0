// The track-file codec on a day file of any bytes. The reader never returns a
// record that was not wholly in the file, nor more records than the whole
// records its bytes hold; the file read is never changed. A record appended
// goes after the last whole one, and every record before it reads as it was;
// a file whose header is broken is kept aside whole before a fresh one starts.
#include <QtEndian>

#include <cmath>
#include <cstring>

#include "comune/ambiente.h"
#include "comune/tracce_lette.h"
#include "settings/file_tracce.h"

namespace {
const QString FILE_GIORNO = QStringLiteral("Recording/261212.trk");

bool StessiByte(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 1024 * 1024) return 0;
    Ambiente ambiente;
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(FILE_GIORNO, byte);
    const QString percorso = ambiente.percorso(FILE_GIORNO);

    ContenutoTracce letto;
    const EsitoLetturaTracce esito = LeggiFileTracce(percorso, letto);
    PROPRIETA(ambiente.leggi(FILE_GIORNO) == byte);
    PROPRIETA(esito != EsitoLetturaTracce::Manca && esito != EsitoLetturaTracce::Illeggibile);
    if (esito == EsitoLetturaTracce::Letto) ControllaTracceLette(byte, letto);

    // One record appended: three values, whatever the file's own count.
    const std::vector<float> valori{1.5f, NESSUN_VALORE_TRACCIA, -2.0f};
    const double data = 46368.5;
    const EsitoAccodamento accodato = AccodaCampioneTracce(percorso, {"A", "B", "C"}, data, valori);
    ContenutoTracce dopo;
    PROPRIETA(LeggiFileTracce(percorso, dopo) == EsitoLetturaTracce::Letto);
    switch (esito) {
    case EsitoLetturaTracce::Letto:
        PROPRIETA(accodato == EsitoAccodamento::Accodato);
        PROPRIETA(dopo.Intestazione.T == letto.Intestazione.T && dopo.Intestazione.H == letto.Intestazione.H);
        PROPRIETA(dopo.NumeroCampioni() == letto.NumeroCampioni() + 1);
        PROPRIETA(dopo.Campioni.left(letto.Campioni.size()) == letto.Campioni);
        PROPRIETA(qFromLittleEndian<qint32>(ambiente.leggi(FILE_GIORNO).constData() + 2) == dopo.NumeroCampioni());
        break;
    case EsitoLetturaTracce::Corta:
        PROPRIETA(accodato == EsitoAccodamento::Rifatto);
        PROPRIETA(dopo.NumeroCampioni() == 1);
        break;
    default:
        PROPRIETA(accodato == EsitoAccodamento::GuastoMessoDaParte);
        PROPRIETA(ambiente.leggi(FILE_GIORNO + ".guasto1") == byte);
        PROPRIETA(dopo.NumeroCampioni() == 1);
        break;
    }
    const qint64 ultimo = dopo.NumeroCampioni() - 1;
    PROPRIETA(dopo.Data(ultimo) == data);
    for (int i = 0; i < dopo.Intestazione.T; ++i)
        PROPRIETA(StessiByte(dopo.Valore(ultimo, i), i < 3 ? valori[i] : NESSUN_VALORE_TRACCIA));
    return 0;
}
