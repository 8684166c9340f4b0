// The user-file codec on bytes in memory, with the key table every user file
// is written with (no station, no file). Every line either reads as a user or
// counts as damaged; each user read, written as a line again, reads as the
// same user and that line written again gives the same bytes; the lines
// composed back into a file read as the same users and give the same lines.
// The text scrambling undoes itself: the first 20 bytes of each line, as a
// text, come back from CodificaTesto through DecodificaTesto, and a row that
// reads as a text is what CodificaTesto makes of that text (filler aside).
#include <algorithm>

#include "comune/utenti_uguali.h"
#include "comune/proprieta.h"
#include "platform/codepage.h"
#include "users/file_utenti.h"

namespace {

// A row of 21 entries from the bytes (two each, little-endian); zero beyond them.
TestoCodificato Riga(const QByteArray& byte) {
    TestoCodificato riga{};
    for (size_t i = 0; i < riga.size() && static_cast<qsizetype>(2 * i + 1) < byte.size(); ++i)
        riga[i] = static_cast<int16_t>(static_cast<uint8_t>(byte[static_cast<qsizetype>(2 * i)]) |
                                       static_cast<uint8_t>(byte[static_cast<qsizetype>(2 * i + 1)]) << 8);
    return riga;
}

void ControllaTesto(const QByteArray& byte, const ChiaveUtenti& chiave) {
    const QString testo = DaCp1252(byte.left(LUNGHEZZA_MASSIMA_UTENTE));
    PROPRIETA(DecodificaTesto(CodificaTesto(testo, chiave), chiave) == testo);

    const TestoCodificato riga = Riga(byte);
    const QString letto = DecodificaTesto(riga, chiave);
    const int n = riga[0] - chiave[0];
    PROPRIETA(letto.size() == std::clamp(n, 0, LUNGHEZZA_MASSIMA_UTENTE));
    if (n < 0 || n > LUNGHEZZA_MASSIMA_UTENTE) return;
    bool codici = true;
    for (int i = 1; i <= n; ++i) {
        const int codice = riga[static_cast<size_t>(i)] - chiave[static_cast<size_t>(i)];
        codici = codici && codice >= 0 && codice <= 255;
    }
    if (!codici) return;
    const TestoCodificato di_nuovo = CodificaTesto(letto, chiave);
    for (int i = 0; i <= n; ++i) PROPRIETA(di_nuovo[static_cast<size_t>(i)] == riga[static_cast<size_t>(i)]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    const ChiaveUtenti& chiave = ChiavePasswordFile();
    const QByteArray byte = Byte(dati, n);

    const ContenutoFileUtenti letto = LeggiDatiUtenti(byte, chiave);
    const std::vector<QByteArray> righe = RigheFileUtenti(byte);
    PROPRIETA(letto.utenti.size() <= righe.size());
    // Bytes in hand are never a missing file: read, or damaged when a line did not read.
    PROPRIETA(letto.stato == (letto.utenti.size() < righe.size() ? StatoFileUtenti::Danneggiato : StatoFileUtenti::Letto));
    int precedente = -1;
    for (const UtenteFile& u : letto.utenti) {
        PROPRIETA(u.riga > precedente && static_cast<size_t>(u.riga) < righe.size());
        precedente = u.riga;
        PROPRIETA(u.nome.size() <= LUNGHEZZA_MASSIMA_UTENTE && u.password.size() <= LUNGHEZZA_MASSIMA_UTENTE);
        const QByteArray record = RecordUtente(u.nome, u.password, u.livello, chiave);
        PROPRIETA(record.endsWith("\r\n") && record.count('\n') == 1 && record.count(',') == CAMPI_RECORD_UTENTE - 1);
        const auto di_nuovo = LeggiRecordUtente(record.chopped(2), u.riga, chiave);
        PROPRIETA(di_nuovo && Uguali(*di_nuovo, u));
        PROPRIETA(RecordUtente(di_nuovo->nome, di_nuovo->password, di_nuovo->livello, chiave) == record);
    }

    const QByteArray composto = ComponiRigheUtenti(righe);
    PROPRIETA(RigheFileUtenti(composto) == righe);
    PROPRIETA(ComponiRigheUtenti(RigheFileUtenti(composto)) == composto);
    const ContenutoFileUtenti riletto = LeggiDatiUtenti(composto, chiave);
    PROPRIETA(riletto.stato == letto.stato && Uguali(riletto.utenti, letto.utenti));

    for (size_t i = 0; i < righe.size() && i < 64; ++i) ControllaTesto(righe[i], chiave);
    return 0;
}
