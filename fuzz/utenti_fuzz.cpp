// The user file on any bytes: every line either reads as a user or counts as
// damaged, and the file read is never changed. Each user read, written as a
// line again, reads as the same user; the file rewritten with its own lines
// reads as the same users, and rewritten again gives the same bytes.
#include <QFile>

#include "comune/utenti_uguali.h"
#include "comune/ambiente.h"
#include "users/file_utenti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n > 256 * 1024) return 0;
    Ambiente ambiente;
    CaricaChiavePassword();
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(NOME_FILE_UTENTI, byte);

    const ContenutoFileUtenti letto = LeggiFileUtenti();
    PROPRIETA(ambiente.leggi(NOME_FILE_UTENTI) == byte);
    const std::vector<QByteArray> righe = RigheFileUtenti(byte);
    PROPRIETA(letto.utenti.size() <= righe.size());
    PROPRIETA((letto.stato == StatoFileUtenti::Danneggiato) == (letto.utenti.size() < righe.size()));
    for (const UtenteFile& u : letto.utenti) {
        PROPRIETA(u.riga >= 0 && static_cast<size_t>(u.riga) < righe.size());
        PROPRIETA(u.nome.size() <= LUNGHEZZA_MASSIMA_UTENTE && u.password.size() <= LUNGHEZZA_MASSIMA_UTENTE);
        const QByteArray record = RecordUtente(u.nome, u.password, u.livello);
        PROPRIETA(record.endsWith("\r\n"));
        const auto di_nuovo = LeggiRecordUtente(record.chopped(2), u.riga);
        PROPRIETA(di_nuovo && Uguali(*di_nuovo, u));
    }

    std::vector<QByteArray> proprie;
    PROPRIETA(LeggiRigheUtenti(proprie));
    PROPRIETA(proprie == righe);
    PROPRIETA(ScriviRigheUtenti(proprie));
    const QByteArray salvato = ambiente.leggi(NOME_FILE_UTENTI);
    PROPRIETA(Uguali(LeggiFileUtenti().utenti, letto.utenti));
    PROPRIETA(LeggiRigheUtenti(proprie));
    PROPRIETA(ScriviRigheUtenti(proprie));
    PROPRIETA(ambiente.leggi(NOME_FILE_UTENTI) == salvato);
    return 0;
}
