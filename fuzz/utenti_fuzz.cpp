// The user file on any bytes: it reads as the model of its layout reads it,
// line by line, its state included, and the file read is never changed. Each
// user read, written as a line again, reads as the same user; the file's
// lines are the model's, and the file rewritten with them is the layout's file
// of those lines, reads as the model reads it, and rewritten again gives the
// same bytes.
#include <QFile>

#include "comune/ambiente.h"
#include "comune/modello_utenti.h"
#include "users/file_utenti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    Ambiente ambiente;
    CaricaChiavePassword();
    const QByteArray byte = Byte(dati, n);
    ambiente.scrivi(NOME_FILE_UTENTI, byte);

    const FileUtentiModello modello(byte, ChiavePassword());
    const ContenutoFileUtenti letto = LeggiFileUtenti();
    PROPRIETA(ambiente.leggi(NOME_FILE_UTENTI) == byte);
    ComeIlModello(letto, modello);
    for (const UtenteFile& u : letto.utenti) {
        const QByteArray record = RecordUtente(u.nome, u.password, u.livello);
        const auto di_nuovo = LeggiRecordUtente(record.chopped(2), u.riga);
        PROPRIETA(di_nuovo && Uguali(*di_nuovo, u));
    }

    std::vector<QByteArray> proprie;
    PROPRIETA(LeggiRigheUtenti(proprie));
    PROPRIETA(proprie == modello.righe);
    PROPRIETA(ScriviRigheUtenti(proprie));
    const QByteArray salvato = ambiente.leggi(NOME_FILE_UTENTI);
    PROPRIETA(salvato == FileDiRigheModello(modello.righe));
    ComeIlModello(LeggiFileUtenti(), FileUtentiModello(salvato, ChiavePassword()));
    PROPRIETA(LeggiRigheUtenti(proprie));
    PROPRIETA(ScriviRigheUtenti(proprie));
    PROPRIETA(ambiente.leggi(NOME_FILE_UTENTI) == salvato);
    return 0;
}
