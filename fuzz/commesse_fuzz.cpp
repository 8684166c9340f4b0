// The job-order readers on files of any bytes. Byte 0 chooses the reader, the
// rest is the file:
//   0  an order file: read, it gives the record the model of the layout
//      reads; written into a new file and read again, the same record (as a
//      file can hold it); written and read once more, the same record, and
//      from then on the same bytes;
//   1  the active-order list: loaded, it lists what the model of the list
//      lists; expired orders closed; one order registered where the model of
//      the list then has it; no order file is ever created by it;
//   2  the four phase lists (the rest cut in four at NUL bytes): loaded stage
//      by stage up to the first the model of the layout refuses, each list
//      holding the model's entries, and saved only when none is refused;
//      saved and loaded again to the same lists and saved again to the same
//      bytes;
//   3  the open-orders file.
// A file only read is never changed.
#include <QDir>

#include <algorithm>

#include "comune/commesse_uguali.h"
#include "comune/ambiente.h"
#include "comune/modello_commesse.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "orders/commess2.h"
#include "orders/commessa.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "orders/elenchi_fasi.h"
#include "platform/profilo.h"

namespace {
void FileCommessa(const Ambiente& ambiente, const QByteArray& byte) {
    ambiente.scrivi("Orders/o.cms", byte);
    const DatiCommessa letto = DatiCommessa::Leggi(PercorsoCommessa("o.cms"));
    PROPRIETA(ambiente.leggi("Orders/o.cms") == byte);
    PROPRIETA(Uguali(letto, CommessaModello(ModelloProfilo(byte))));
    for (const QString& v : {letto.InizioCommessa, letto.FineCommessa}) ControllaDataOra(v);
    (void)ModoCommessa(letto.ModoInizio);
    (void)ModoFineAutomatico(letto.ModoFine);

    DocumentoProfilo nuovo;
    letto.Scrivi(nuovo);
    PROPRIETA(nuovo.Salva(PercorsoCommessa("p.cms")));
    const DatiCommessa riletto = DatiCommessa::Leggi(PercorsoCommessa("p.cms"));
    PROPRIETA(Uguali(CommessaScrivibile(letto), riletto));
    // The first composition may keep blanks a read then trims; from the
    // second the record and its bytes stay as they are.
    DocumentoProfilo ancora;
    riletto.Scrivi(ancora);
    PROPRIETA(ancora.Salva(PercorsoCommessa("q.cms")));
    const DatiCommessa rilettoAncora = DatiCommessa::Leggi(PercorsoCommessa("q.cms"));
    PROPRIETA(Uguali(rilettoAncora, riletto));
    DocumentoProfilo terzo;
    rilettoAncora.Scrivi(terzo);
    PROPRIETA(terzo.Salva(PercorsoCommessa("r.cms")));
    PROPRIETA(ambiente.leggi("Orders/r.cms") == ambiente.leggi("Orders/q.cms"));
}

void ElencoAttive(const Ambiente& ambiente, const QByteArray& byte) {
    ambiente.scrivi("ElencoCommesse.lst", byte);
    ambiente.scrivi("Orders/A.cms", "[DATI PRINCIPALI]\r\nCommessa=A.cms\r\nMFC=2\r\nFine commessa=01/03/26 06:00:00\r\n");
    CaricaCommesseAttive();
    const std::vector<QString> attive = commessa().lstActiveOrder.Voci();
    PROPRIETA(QStringList(attive.begin(), attive.end()) == AttiveModello(SlotModello(ModelloProfilo(byte))));
    ChiudiCommesseScadute(QDateTime(QDate(2026, 3, 9), QTime(7, 5, 30)));
    const QByteArray prima = ambiente.leggi("ElencoCommesse.lst");
    const auto [esito, slot] = RegistrazioneModello(SlotModello(ModelloProfilo(prima)), "B.cms");
    PROPRIETA(RegistraCommessaAttiva("B.cms") == esito);
    if (esito == EsitoRegistrazione::Registrata)
        PROPRIETA(ModelloProfilo(ambiente.leggi("ElencoCommesse.lst")).Leggi("COMMESSE ATTIVE", ChiaveSlotCommessa(slot),
                                                                           QString()) == "B.cms");
    else
        PROPRIETA(ambiente.leggi("ElencoCommesse.lst") == prima);
    CaricaCommesseAttive();
    PROPRIETA(QDir(ambiente.percorso("Orders")).entryList(QDir::Files | QDir::Hidden) == QStringList{"A.cms"});
}

const char* const FILE_FASI[] = {"Elenco_Bon.lst", "Elenco_Par.lst", "Elenco_Rin.lst", "Elenco_End.lst"};
const char* const INTESTAZIONI_FASI[] = {"[COMMESSE ATTIVE]", "[COMMESSE CHIUSE]", "[COMMESSE ATTIVE]",
                                         "[COMMESSE CHIUSE]"};

QList<std::vector<QString>> Elenchi() {
    Commess2& c = commess2();
    return {c.Lst_Bonifica.Voci(), c.Lst_Parcheggio.Voci(), c.Lst_Rinvenimento.Voci(), c.Lst_Chiuso.Voci()};
}

QList<QByteArray> FileFasi(const Ambiente& ambiente) {
    QList<QByteArray> f;
    for (const char* nome : FILE_FASI) f << ambiente.leggi(nome);
    return f;
}

void ElenchiFasi(const Ambiente& ambiente, const QByteArray& byte) {
    const QList<QByteArray> parti = byte.split('\0');
    for (int i = 0; i < 4; ++i) ambiente.scrivi(FILE_FASI[i], i < parti.size() ? parti[i] : QByteArray());
    const QList<QByteArray> prima = FileFasi(ambiente);
    ModoCommesse() = 2;
    CaricaElenchiFasi();
    PROPRIETA(FileFasi(ambiente) == prima);
    // The stages load in turn up to the first refused, which stays empty, as
    // the later ones do (a new station's lists are empty); the lists sort
    // what they receive.
    const auto elenchi = Elenchi();
    bool rifiutato = false;
    for (int i = 0; i < 4; ++i) {
        const auto voci = rifiutato ? std::nullopt : ElencoFaseModello(prima[i], INTESTAZIONI_FASI[i]);
        rifiutato = rifiutato || !voci;
        std::vector<QString> attese = voci.value_or(std::vector<QString>()), lette = elenchi[i];
        std::sort(attese.begin(), attese.end());
        std::sort(lette.begin(), lette.end());
        PROPRIETA(lette == attese);
    }
    PROPRIETA(ElenchiFasiSalvabili() == !rifiutato);
    if (rifiutato) return;
    PROPRIETA(SalvaElenchiFasi());
    const QList<QByteArray> salvati = FileFasi(ambiente);
    CaricaElenchiFasi();
    PROPRIETA(ElenchiFasiSalvabili());
    PROPRIETA(Elenchi() == elenchi);
    PROPRIETA(SalvaElenchiFasi());
    PROPRIETA(FileFasi(ambiente) == salvati);
}

void OrdiniAperti(const Ambiente& ambiente, const QByteArray& byte) {
    ambiente.scrivi("Ordini.txt", byte);
    ModoCommesse() = 2;
    CaricaOrdiniAperti(ambiente.percorso(), "Ordini.txt");
    for (const QString& riga : commess2().Lst_Mirror.Voci())
        for (int lunghezza : {0, 1, 6, 40}) (void)NomeOrdineAperto(riga, lunghezza);
    PROPRIETA(ambiente.leggi("Ordini.txt") == byte);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    if (n == 0 || n > 256 * 1024) return 0;
    Ambiente ambiente;
    ImpostaPercorsiProgramma();
    CaricaTestiFissi();
    ImpostazioniInternazionali() = {"HH:mm:ss", ":", "dd/MM/yy", "/", ";", ","};
    QDir().mkpath(ambiente.percorso("Orders"));
    ambiente.scrivi("ElencoImpianti.lst", "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=Forno 1\r\n");
    const QByteArray byte = Byte(dati + 1, n - 1);
    switch (dati[0] % 4) {
    case 0: FileCommessa(ambiente, byte); break;
    case 1: ElencoAttive(ambiente, byte); break;
    case 2: ElenchiFasi(ambiente, byte); break;
    default: OrdiniAperti(ambiente, byte); break;
    }
    return 0;
}
