// The user-file codec on bytes in memory, with the key table every user file
// is written with (no station, no file). The file reads as the model of its
// layout reads it, line by line, its state included; the lines are the
// model's; each user read is written as the line the layout makes of it,
// which reads as the same user; the lines composed back into a file are the
// layout's file of them and read as the same users.
// The text scrambling: a text, the first 20 bytes of each line, is written as
// the layout's row and comes back from that row; any row of the line's bytes
// reads as the text the layout gives, or as no more characters than its
// length (none for a length below 1, 20 at most).
#include <algorithm>

#include "comune/modello_utenti.h"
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
    const TestoCodificato scritto = RigaModello(testo, chiave);
    PROPRIETA(CodificaTesto(testo, chiave) == scritto);
    PROPRIETA(DecodificaTesto(scritto, chiave) == testo);

    const TestoCodificato riga = Riga(byte);
    int entrate[21];
    std::copy(riga.begin(), riga.end(), entrate);
    const QString letto = DecodificaTesto(riga, chiave);
    if (const auto atteso = modello_utenti::Testo(entrate, chiave)) PROPRIETA(letto == *atteso);
    else PROPRIETA(letto.size() == std::clamp(riga[0] - chiave[0], 0, LUNGHEZZA_MASSIMA_UTENTE));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const ChiaveUtenti& chiave = ChiavePasswordFile();
    const QByteArray byte = Byte(dati, n);

    const FileUtentiModello modello(byte, chiave);
    const ContenutoFileUtenti letto = LeggiDatiUtenti(byte, chiave);
    ComeIlModello(letto, modello);
    PROPRIETA(RigheFileUtenti(byte) == modello.righe);
    for (const UtenteFile& u : letto.utenti) {
        const QByteArray record = RecordUtente(u.nome, u.password, u.livello, chiave);
        PROPRIETA(record == RecordModello(u.nome, u.password, u.livello, chiave));
        const auto di_nuovo = LeggiRecordUtente(record.chopped(2), u.riga, chiave);
        PROPRIETA(di_nuovo && Uguali(*di_nuovo, u));
    }

    // The composed file has the same lines: the model reads it as the first.
    const QByteArray composto = ComponiRigheUtenti(modello.righe);
    PROPRIETA(composto == FileDiRigheModello(modello.righe));
    ComeIlModello(LeggiDatiUtenti(composto, chiave), modello);

    for (size_t i = 0; i < modello.righe.size() && i < 64; ++i) ControllaTesto(modello.righe[i], chiave);
    return 0;
}
