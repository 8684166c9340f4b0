/*
 * Keeps the table of classic job orders in production in step with the active-order list file and
 * the order files. The list file is loaded fresh for every query, so no state survives between
 * calls except the station's table and current file name. CaricaCommesseAttive rebuilds both the
 * list box and the table from the file. ChiudiCommessa and ChiudiCommesseScadute write the file
 * and then rebuild. RegistraCommessaAttiva finds a slot with SlotRegistrazione and writes into it.
 */
#include "orders/commesse_attive.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "orders/commessa.h"
#include "orders/dati_commessa.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "platform/stazione.h"

#include <QFileInfo>

namespace {
// Held once per station through stazione().Parte, so the list box and this table share one copy.
struct TabellaCommesseAttive {
    std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE> voci{};
    QString fileCorrente;
};
TabellaCommesseAttive& TabellaAttive() { return stazione().Parte<TabellaCommesseAttive>(); }

constexpr const char* SEZIONE_COMMESSE_ATTIVE = "COMMESSE ATTIVE";

QString SlotCommessa(const DocumentoProfilo& elenco, int n) {
    return elenco.Leggi(SEZIONE_COMMESSE_ATTIVE, ChiaveSlotCommessa(n), QString());
}
// The list file's lines (none when it is missing or cannot be read: every slot empty).
DocumentoProfilo DocumentoElenco() {
    DocumentoProfilo elenco;
    (void)elenco.Carica(PercorsoLocale(PercorsiProgramma().FileElencoCommesse));
    return elenco;
}
bool SlotLibero(const QString& valore) {
    const QString v = valore.trimmed();
    // Case and surrounding spaces are ignored here, unlike VociCommesseAttive, which drops only an
    // exact "No".
    return v.isEmpty() || v.compare("NO", Qt::CaseInsensitive) == 0;
}
}  // namespace

std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE>& CommessaAttiva() { return TabellaAttive().voci; }
QString& FileCommessaCorrente() { return TabellaAttive().fileCorrente; }

QString ChiaveSlotCommessa(int n) { return "Comm" + QString::number(n); }

bool CommessaInElencoAttive(const QString& fileCommessa) {
    if (PercorsiProgramma().FileElencoCommesse.isEmpty() || fileCommessa.isEmpty()) return false;
    const DocumentoProfilo elenco = DocumentoElenco();
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n)
        if (SlotCommessa(elenco, n) == fileCommessa) return true;
    return false;
}

void CaricaCommesseAttive() {
    Elenco& lista = commessa().lstActiveOrder;
    lista.Clear();
    for (const QString& voce : VociCommesseAttive(DocumentoElenco())) lista.AddItem(voce);
    auto& tabella = CommessaAttiva();
    // The table is reset so that entries past the list's last line, and skipped names, keep the
    // empty defaults.
    tabella.fill(CommessaAttivaDati{});
    // The current year is passed to the date reader along with the stored end text.
    const int anno = Adesso().date().year();
    for (int i = 0; i < lista.ListCount() && i < NUMERO_COMMESSE_ATTIVE; ++i) {
        const QString nome = lista.List(i);
        if (!NomeFileCommessaAmmesso(nome)) continue;  // outside the order folder: a missing order
        const QString file = PercorsoCommessa(nome);
        CommessaAttivaDati& voce = tabella[static_cast<size_t>(i)];
        voce.NomeCommessaAttiva = LeggiChiaveFile(SEZIONE_DATI_COMMESSA, CHIAVE_COMMESSA, QString(), file);
        voce.FineModoCommessaAttiva = LeggiChiaveFile(SEZIONE_DATI_COMMESSA, CHIAVE_MODO_FINE, QString(), file);
        const QString fine = LeggiChiaveFile(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, QString(), file);
        // An end that is empty or unreadable leaves the 1899 default in place.
        if (!fine.isEmpty())
            if (const auto momento = LeggiDataOraCommessa(fine, anno)) voce.FineCommessaAttiva = *momento;
        // A stored name that could reach outside the order folder closes nothing.
        if (!NomeFileCommessaAmmesso(voce.NomeCommessaAttiva)) voce = CommessaAttivaDati{};
    }
}

void ChiudiCommessa(const QString& nomeCommessa) {
    // The current file name is set even for a name that is refused below.
    FileCommessaCorrente() = nomeCommessa;
    if (NomeFileCommessaAmmesso(nomeCommessa)) {
        const QString file = PercorsoCommessa(nomeCommessa);
        // An end already stored is never overwritten, and the write happens only when the file
        // exists.
        if (QFileInfo(PercorsoLocale(file)).isFile() &&
            LeggiChiaveFile(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, QString(), file).isEmpty())
            ScriviChiaveFile(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, DataOraOrologioCommessa(Adesso()), file);
    }
    const DocumentoProfilo elenco = DocumentoElenco();
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n) {
        // Only the first matching slot is marked "No".
        if (SlotCommessa(elenco, n) == nomeCommessa) {
            ScriviChiaveFile(SEZIONE_COMMESSE_ATTIVE, ChiaveSlotCommessa(n), "No", PercorsiProgramma().FileElencoCommesse);
            break;
        }
    }
    CaricaCommesseAttive();
}

void ChiudiCommesseScadute(const QDateTime& adesso) {
    for (int i = 0; i < NUMERO_COMMESSE_ATTIVE; ++i) {
        // Read afresh: a close rebuilds the table.
        const CommessaAttivaDati voce = CommessaAttiva()[static_cast<size_t>(i)];
        if (voce.NomeCommessaAttiva.isEmpty() || !ModoFineAutomatico(voce.FineModoCommessaAttiva)) continue;
        // An entry with no end keeps the 1899 default, so it counts as past as soon as its mode
        // qualifies.
        if (voce.FineCommessaAttiva < adesso) ChiudiCommessa(voce.NomeCommessaAttiva);
    }
}

QStringList VociCommesseAttive(const DocumentoProfilo& elenco) {
    QStringList voci;
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n) {
        const QString valore = SlotCommessa(elenco, n);
        // The first empty slot ends the list. With Comm0 "A.cms", Comm1 "No", Comm2 "B.cms" and
        // Comm3 empty, the result is A.cms and B.cms, and Comm4 onward is never read.
        if (valore.isEmpty()) break;
        if (valore != "No") voci << valore;
    }
    return voci;
}

EsitoRegistrazione SlotRegistrazione(const DocumentoProfilo& elenco, const QString& nomeCommessa, int& slot) {
    slot = -1;
    // The scan covers all 51 slots after a free one is found, so a name held further on still
    // counts as listed. For example, Comm1 "No" and Comm7 "A.cms" give GiaElencata for "A.cms".
    for (int n = 0; n < NUMERO_COMMESSE_ATTIVE; ++n) {
        const QString valore = SlotCommessa(elenco, n);
        if (valore.trimmed() == nomeCommessa) {
            slot = -1;
            return EsitoRegistrazione::GiaElencata;
        }
        if (slot < 0 && SlotLibero(valore)) slot = n;
    }
    return slot < 0 ? EsitoRegistrazione::NessunPosto : EsitoRegistrazione::Registrata;
}

EsitoRegistrazione RegistraCommessaAttiva(const QString& nomeCommessa) {
    int libero = -1;
    const EsitoRegistrazione esito = SlotRegistrazione(DocumentoElenco(), nomeCommessa, libero);
    if (esito != EsitoRegistrazione::Registrata) return esito;
    // A failed write turns an otherwise free slot into Errore.
    return ScriviChiaveFile(SEZIONE_COMMESSE_ATTIVE, ChiaveSlotCommessa(libero), nomeCommessa,
                            PercorsiProgramma().FileElencoCommesse)
               ? EsitoRegistrazione::Registrata
               : EsitoRegistrazione::Errore;
}
