/*
 * Manages each batch's phase files, "<batch>_B.cms" and "<batch>_R.cms", in the order folder.
 * Creation writes a full record whose first notes piece, Rw0_0, starts at "0" and works as the
 * phase counter. Closing stamps the end moment and raises the counter. Reopening clears the end
 * and either restarts the start moment or lowers the counter. Each change loads the whole file,
 * edits keys and saves it, with a message when saving fails. CopiaFileFase archives the file under
 * a counter-stamped name and returns what RitiraCopiaFase needs to undo the copy.
 */
#include "orders/file_fase.h"

#include <QFile>
#include <QFileInfo>

#include "config/ini.h"
#include "config/inizializza.h"
#include "orders/commess2.h"
#include "orders/commesse.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "orders/elenchi_fasi.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"

namespace {
constexpr const char* CHIAVE_CONTATORE_FASE = "Rw0_0";

const char* SuffissoFase(int fase) {
    // Only these two phases have files. For any other phase, creating, deleting, closing and
    // reopening return true.
    return fase == FASE_BONIFICA ? "_B.cms" : fase == FASE_RINVENIMENTO ? "_R.cms" : nullptr;
}

int MsgFase(const QString& testo, int stile) { return MsgBox(testo, stile | Msg::PrimoPiano, Stringa(700)); }

// The path of a phase file, "" when the batch makes no plain file name.
QString PercorsoFase(int fase, const QString& lotto) {
    const QString nome = NomeFileFase(fase, lotto);
    // The trimmed batch must itself be a plain name, so "a/b" or ".." gives no path.
    if (nome.isEmpty() || !NomeFileSemplice(lotto.trimmed())) return QString();
    return PercorsoLocale(PercorsoCommessa(nome));
}

// The leading number of a counter text (none: 0), as a whole number.
int NumeroContatore(const QString& testo) {
    const double v = Val(testo);
    // The value is clamped to the int range before the cast. Text with no leading number gives 0.
    return v >= 2147483647.0 ? 2147483647 : v <= -2147483647.0 ? -2147483647 : static_cast<int>(ArrotondaPari(v));
}

// A file's bytes, read whole; none when it cannot be read to its end.
std::optional<QByteArray> LeggiIntero(const QString& percorso) {
    QFile f(percorso);
    if (QFileInfo(percorso).isDir() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray dati = f.readAll();
    if (f.error() != QFile::NoError) return std::nullopt;
    return dati;
}

// Box 2971 naming a phase file that could not be written; always false.
bool FaseNonScritta(const QString& nome) {
    MsgFase(StringaCon(2971, nome), Msg::OkSolo | Msg::Critico);
    return false;
}
}  // namespace

QString NomeFileFase(int fase, const QString& lotto) {
    const char* suffisso = SuffissoFase(fase);
    return suffisso ? lotto.trimmed() + suffisso : QString();
}

int ContatoreFase(int fase, const QString& lotto) {
    const QString percorso = PercorsoFase(fase, lotto);
    if (percorso.isEmpty()) return 0;
    // The default "0" makes a file without Rw0_0 count as 0.
    return NumeroContatore(LeggiChiaveFile(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, "0", percorso));
}

bool CreaFileFase(int fase, const QString& lotto) {
    if (!SuffissoFase(fase)) return true;
    const QString nome = NomeFileFase(fase, lotto);
    const QString percorso = PercorsoFase(fase, lotto);
    if (percorso.isEmpty()) return false;
    // The current order file is set before the overwrite question, so it names this file even when
    // the answer is No.
    FileCommessaCorrente() = nome;
    const Elenco& selettore = fase == FASE_BONIFICA ? commess2().Cmb_MacchinaB : commess2().Cmb_MacchinaR;
    const QString impianto = Commess2::Voce(selettore);
    if (QFileInfo::exists(percorso) &&
        MsgFase(Stringa(2364) + " " + lotto + " " + Stringa(2365), Msg::SiNo | Msg::Domanda) != Msg::Si)
        return false;
    DatiCommessa d;
    d.Commessa = nome;
    d.Cliente = ImpostazioniCommessa2().ClientePredefinito;
    d.ModoInizio = "0";
    d.InizioCommessa = DataOraOrologioCommessa(Adesso());
    // Mode "0" makes Scrivi write MFC and an empty end moment.
    d.ModoFine = "0";
    // This single notes line is the counter's start value, stored as Rw0_0.
    d.Note = QStringList{"0"};
    d.Impianto = "Pl0";
    const QString elencoImpianti = PercorsiProgramma().FileElencoImpianti;
    // No plant chosen names the entry of all tracks: the empty text must not
    // match an empty slot of the plant list.
    for (int k = 0; !impianto.isEmpty(); ++k) {
        // The keys Pl0, Pl1 and onward are scanned until one is missing. A match at Pl3 stores
        // "Pl3"; with no match the plant stays "Pl0".
        const QString valore = LeggiChiaveFile("IMPIANTI", "Pl" + QString::number(k), "?", elencoImpianti);
        if (valore == "?") break;
        if (valore == impianto) {
            d.Impianto = "Pl" + QString::number(k);
            break;
        }
    }
    // The whole file composed in memory and renamed over an old one.
    DocumentoProfilo documento;
    d.Scrivi(documento);
    // When Salva fails, FaseNonScritta shows the message and the result is false.
    return documento.Salva(percorso) || FaseNonScritta(nome);
}

bool CancellaFileFase(int fase, const QString& lotto) {
    if (!SuffissoFase(fase)) return true;
    const QString percorso = PercorsoFase(fase, lotto);
    // A missing file, a path that is not a file, and a failed removal all give the same message.
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile() || !QFile::remove(percorso)) {
        MsgFase(Stringa(2366) + " " + NomeFileFase(fase, lotto), Msg::OkSolo | Msg::Esclamazione);
        return false;
    }
    return true;
}

bool ChiudiFileFase(int fase, const QString& lotto) {
    if (!SuffissoFase(fase)) return true;
    const QString nome = NomeFileFase(fase, lotto);
    const QString percorso = PercorsoFase(fase, lotto);
    if (!percorso.isEmpty()) FileCommessaCorrente() = nome;
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) {
        MsgFase(Stringa(2367) + " " + lotto + Stringa(2368), Msg::OkSolo | Msg::Critico);
        return false;
    }
    // A file that cannot be read is never replaced by the two keys alone.
    DocumentoProfilo documento;
    if (!documento.Carica(percorso)) return FaseNonScritta(nome);
    const QString fine = documento.Leggi(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, QString());
    // A file already closed asks first. The answer No changes nothing and still returns true.
    if (!fine.isEmpty() && MsgFase(Stringa(2369) + " " + lotto + " " + Stringa(2370) + " " + fine + ".\r" + Stringa(2371),
                                   Msg::SiNo | Msg::Domanda) != Msg::Si)
        return true;
    // Each close raises the counter by one, so "2" becomes "3".
    const int contatore = NumeroContatore(documento.Leggi(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, "0"));
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, DataOraOrologioCommessa(Adesso()));
    documento.Scrivi(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, QString::number(contatore + 1));
    return documento.Salva(percorso) || FaseNonScritta(nome);
}

bool RiapriFileFase(int fase, const QString& lotto, int ripeti) {
    const QString percorso = PercorsoFase(fase, lotto);
    // A missing file stays missing.
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) return true;
    DocumentoProfilo documento;
    if (!documento.Carica(percorso)) return FaseNonScritta(NomeFileFase(fase, lotto));
    // The end is written as an empty value, which ChiudiFileFase later reads as not closed.
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, QString());
    // A value of -1 restarts the start moment and leaves the counter. Any other value lowers the
    // counter by one, never below 0.
    if (ripeti == -1) {
        documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_INIZIO, DataOraOrologioCommessa(Adesso()));
    } else {
        const int contatore = NumeroContatore(documento.Leggi(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, "0")) - 1;
        documento.Scrivi(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, QString::number(contatore < 0 ? 0 : contatore));
    }
    return documento.Salva(percorso) || FaseNonScritta(NomeFileFase(fase, lotto));
}

std::optional<CopiaFase> CopiaFileFase(int fase, const QString& lotto) {
    const QString percorso = PercorsoFase(fase, lotto);
    // An empty CopiaFase has no path, so RitiraCopiaFase does nothing with it.
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile()) return CopiaFase{};
    const QString contatore = LeggiChiaveFile(SEZIONE_NOTE_COMMESSA, CHIAVE_CONTATORE_FASE, "0", percorso);
    // The raw counter text goes into the name: batch "L7", counter "2", hardening gives
    // "L7_(2)_B.cms". The plain-name check rejects a counter with bad characters.
    const QString nome = lotto.trimmed() + "_(" + contatore + ")" + SuffissoFase(fase);
    const auto nonScritta = [&](const QString& file) -> std::optional<CopiaFase> {
        FaseNonScritta(file);
        return std::nullopt;
    };
    if (!NomeFileSemplice(nome)) return nonScritta(nome);
    const std::optional<QByteArray> dati = LeggiIntero(percorso);
    if (!dati) return nonScritta(NomeFileFase(fase, lotto));
    CopiaFase copia;
    copia.percorso = PercorsoLocale(PercorsoCommessa(nome));
    if (QFileInfo(copia.percorso).isFile()) {
        // A copy that cannot be read back is never replaced: it could not be put back.
        const std::optional<QByteArray> prima = LeggiIntero(copia.percorso);
        if (!prima) return nonScritta(nome);
        // The old bytes are kept so that RitiraCopiaFase can put them back.
        copia.prima = *prima;
        copia.esisteva = true;
    }
    if (!RiscriviFile(copia.percorso, *dati)) return nonScritta(nome);
    return copia;
}

void RitiraCopiaFase(const CopiaFase& copia) {
    if (copia.percorso.isEmpty()) return;
    if (copia.esisteva) RiscriviFile(copia.percorso, copia.prima);
    else QFile::remove(copia.percorso);
}

bool CopiaFileSostituendo(const QString& sorgente, const QString& destinazione) {
    const std::optional<QByteArray> dati = LeggiIntero(sorgente);
    // Returns false, with no message, when the source cannot be read whole or the destination
    // cannot be written.
    return dati && RiscriviFile(destinazione, *dati);
}
