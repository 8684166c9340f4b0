// The job-order codecs on the bytes of a file held in memory (no station, no
// file). Byte 0 chooses the codec, the rest is the file:
//   0  an order file: its record is the record the model of the layout reads;
//      written into a new document and read again, the same record (as a
//      file can hold it); written and read once more, the same record and
//      the same bytes;
//   1  the active-order list: its entries and where an order registers are
//      what the model of the list reads; its slots, written into a new
//      document, read again the same (as a file can hold them), and so do its
//      list entries; an order registered takes a free slot and is then listed;
//   2  the four phase lists (the rest cut in four at NUL bytes, headers
//      "[COMMESSE ATTIVE]", "[COMMESSE CHIUSE]", "[COMMESSE ATTIVE]",
//      "[COMMESSE CHIUSE]" as the stages have them): each is refused or read
//      as the model of the layout has it; the entries of each, composed and
//      read again, are the same entries, and composed again the same bytes;
//   3  nothing: the open-orders file has no codec of its own (the
//      station-level harness reads it).
#include "comune/commesse_uguali.h"
#include "comune/modello_commesse.h"
#include "comune/proprieta.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "orders/elenchi_fasi.h"
#include "platform/profilo.h"

namespace {
DocumentoProfilo Documento(const QByteArray& byte) {
    DocumentoProfilo d;
    d.CaricaDati(byte);
    return d;
}

QByteArray Composto(const DatiCommessa& d) {
    DocumentoProfilo nuovo;
    d.Scrivi(nuovo);
    return nuovo.Dati();
}

void FileCommessa(const QByteArray& byte) {
    const DatiCommessa letto = DatiCommessa::Leggi(Documento(byte));
    PROPRIETA(Uguali(letto, CommessaModello(ModelloProfilo(byte))));
    for (const QString& v : {letto.InizioCommessa, letto.FineCommessa}) ControllaDataOra(v);
    (void)ModoCommessa(letto.ModoInizio);
    (void)ModoFineAutomatico(letto.ModoFine);

    const QByteArray scritto = Composto(letto);
    const DatiCommessa riletto = DatiCommessa::Leggi(Documento(scritto));
    PROPRIETA(Uguali(CommessaScrivibile(letto), riletto));
    // The first composition may keep blanks a read then trims; from the
    // second the record and its bytes stay as they are.
    const QByteArray scrittoAncora = Composto(riletto);
    const DatiCommessa rilettoAncora = DatiCommessa::Leggi(Documento(scrittoAncora));
    PROPRIETA(Uguali(rilettoAncora, riletto));
    PROPRIETA(Composto(rilettoAncora) == scrittoAncora);
}

QString Slot(const DocumentoProfilo& d, int n) { return d.Leggi("COMMESSE ATTIVE", ChiaveSlotCommessa(n), QString()); }

// Where the name registers: where the model of the list has it.
void RegistrazioneComeModello(const DocumentoProfilo& elenco, const QStringList& slot, const QString& nome) {
    int posto = -2;
    const EsitoRegistrazione esito = SlotRegistrazione(elenco, nome, posto);
    PROPRIETA(std::pair(esito, posto) == RegistrazioneModello(slot, nome));
}

void ElencoAttive(const QByteArray& byte) {
    const DocumentoProfilo elenco = Documento(byte);
    const QStringList slot = SlotModello(ModelloProfilo(byte));
    PROPRIETA(VociCommesseAttive(elenco) == AttiveModello(slot));
    // Registered: names the slots hold (the first three and the last three), a
    // new name, and the closed mark as a name in two cases.
    QStringList nomi;
    for (const QString& v : slot)
        if (!v.trimmed().isEmpty() && !nomi.contains(v.trimmed())) nomi << v.trimmed();
    if (nomi.size() > 6) nomi = nomi.first(3) + nomi.last(3);
    nomi << "B.cms" << "No" << "no";
    for (const QString& nome : nomi) RegistrazioneComeModello(elenco, slot, nome);
    DocumentoProfilo nuovo;
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n)
        PROPRIETA(nuovo.Scrivi("COMMESSE ATTIVE", ChiaveSlotCommessa(n), Slot(elenco, n)));
    const QByteArray scritto = nuovo.Dati();
    const DocumentoProfilo riletto = Documento(scritto);
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n) PROPRIETA(Slot(riletto, n) == ValoreScritto(Slot(elenco, n)));
    // The list the values written make: a value read from quotes may be
    // blank or "No" once its end blanks are gone, and then ends the list or
    // is skipped.
    QStringList scritte;
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n) {
        const QString v = ValoreScritto(Slot(elenco, n));
        if (v.isEmpty()) break;
        if (v != "No") scritte << v;
    }
    PROPRIETA(VociCommesseAttive(riletto) == scritte);
    const QStringList voci = VociCommesseAttive(elenco);

    // An order registered: listed afterwards, and then already listed. A
    // name the station registers is a file name, with no blank at its ends
    // (slots are compared trimmed).
    for (const QString& nome : {QStringLiteral("B.cms"), voci.value(0)}) {
        if (nome.isEmpty() || nome != nome.trimmed()) continue;
        int slot = -1;
        const EsitoRegistrazione esito = SlotRegistrazione(elenco, nome, slot);
        PROPRIETA((esito == EsitoRegistrazione::Registrata) == (slot >= 0 && slot < NUMERO_COMMESSE_ATTIVE));
        if (esito != EsitoRegistrazione::Registrata) continue;
        PROPRIETA(!VociCommesseAttive(elenco).contains(nome));
        DocumentoProfilo dopo = elenco;
        PROPRIETA(dopo.Scrivi("COMMESSE ATTIVE", ChiaveSlotCommessa(slot), nome));
        const DocumentoProfilo letto = Documento(dopo.Dati());
        PROPRIETA(VociCommesseAttive(letto).contains(nome));
        PROPRIETA(SlotRegistrazione(letto, nome, slot) == EsitoRegistrazione::GiaElencata && slot == -1);
    }
}

void ElencoFase(const QByteArray& byte, const QString& intestazione) {
    const auto voci = VociElencoFase(byte, intestazione);
    PROPRIETA(voci == ElencoFaseModello(byte, intestazione));
    if (!voci) return;
    const QByteArray scritto = ComponiElencoFase(intestazione, *voci);
    const auto rilette = VociElencoFase(scritto, intestazione);
    PROPRIETA(rilette && *rilette == *voci);
    PROPRIETA(ComponiElencoFase(intestazione, *rilette) == scritto);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 256 * 1024) return 0;
    const QByteArray byte = Byte(dati + 1, n - 1);
    switch (dati[0] % 4) {
    case 0: FileCommessa(byte); break;
    case 1: ElencoAttive(byte); break;
    case 2: {
        const QList<QByteArray> parti = byte.split('\0');
        for (int i = 0; i < 4 && i < parti.size(); ++i)
            ElencoFase(parti[i], i % 2 ? QStringLiteral("[COMMESSE CHIUSE]") : QStringLiteral("[COMMESSE ATTIVE]"));
        break;
    }
    default: break;
    }
    return 0;
}
