#include "history/esporta_storico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <unistd.h>
#include <vector>

#include "config/cl_file.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "config/programma.h"
#include "history/apri_storico.h"
#include "history/carica_storico.h"
#include "orders/commessa.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/grafico_trend.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"
#include "trend/trend.h"

namespace {

constexpr int MASSIMO_GIORNI_ESPORTAZIONE = 10;
// The owner of the file operations of an export: the history's window.
constexpr quintptr FINESTRA_ESPORTAZIONE = 1;
const QString IMPIANTI_ESPORTAZIONE = QStringLiteral("IMPIANTI");
const QString FINE_CHIAVI = QStringLiteral("??");

void Messaggio(const QString& testo, int icona) { MsgBox(testo, icona | Msg::PrimoPiano, TitoloProgramma()); }

// The export file on its way: lines go to a temporary file beside the target;
// Completa puts it in the target's place. Until then the target is untouched,
// and a file not completed is removed.
class FileCsv {
public:
    explicit FileCsv(const QString& destinazione) : destinazione_(destinazione) {
        const QFileInfo info(destinazione);
        temporaneo_ = info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
        file_.setFileName(temporaneo_);
        if (info.isDir() || !file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw ErroreEsportazione(destinazione_);
        }
    }
    ~FileCsv() {
        if (completato_) return;
        if (file_.isOpen()) file_.close();
        QFile::remove(temporaneo_);
    }
    FileCsv(const FileCsv&) = delete;
    FileCsv& operator=(const FileCsv&) = delete;

    void Riga(const QString& riga) {
        QByteArray b = ACp1252(riga);
        b += "\r\n";
        if (file_.write(b) != b.size()) throw ErroreEsportazione(destinazione_);
    }

    void Completa() {
        bool ok = file_.flush() && ::fsync(file_.handle()) == 0;
        file_.close();
        if (!ok || file_.error() != QFile::NoError || FaseRiscritturaFallita(QStringLiteral("scritto"), destinazione_))
            throw ErroreEsportazione(destinazione_);
        if (FaseRiscritturaFallita(QStringLiteral("rinomina"), destinazione_)) throw ErroreEsportazione(destinazione_);
        // The old file goes to the desktop's trash, or is removed where there
        // is none; a file that can be neither fails the export and stays.
        if (QFileInfo::exists(destinazione_) && !QFileInfo(destinazione_).isSymLink()) {
            Cl_File cestino;
            cestino.hwnd = FINESTRA_ESPORTAZIONE;
            if (cestino.CancellaFile(destinazione_, false) != 0) throw ErroreEsportazione(destinazione_);
        }
        if (!RinominaTemporaneo(temporaneo_, destinazione_)) throw ErroreEsportazione(destinazione_);
        completato_ = true;
    }

private:
    QString destinazione_;
    QString temporaneo_;
    QFile file_{};
    bool completato_ = false;
};

// A value of the order file or the plant list: each separator becomes a blank.
QString SenzaSeparatore(QString testo, const QString& sep) {
    if (!sep.isEmpty()) testo.replace(sep, QStringLiteral(" "));
    return testo;
}

// A day file of the export, read whole. A file cut inside its header or with
// a header that cannot be right holds no record: it counts as missing. A file
// that exists and cannot be read is a failure.
std::optional<ContenutoTracce> LeggiGiornoEsportazione(const QDate& giorno, const QString& destinazione) {
    ContenutoTracce c;
    switch (LeggiFileTracce(PercorsiProgramma().CartellaRegistrazioni + NomeGiorno(giorno) + ".trk", c)) {
        case EsitoLetturaTracce::Letto:
            return c;
        case EsitoLetturaTracce::Illeggibile:
            throw ErroreEsportazione(destinazione);
        default:
            return std::nullopt;
    }
}

// The date and time of a record, with the system's formats.
QString TestoMomento(double data) { return FormattaDataGrafico(data, FormatoDataOraStazione()); }

// The title line and the data lines of the days, the tracks `tracce` (indices
// of the first existing file's tracks); records within [da, a] (OLE dates,
// none: every record). The first file has been read already.
void ScriviDati(FileCsv& csv, const std::vector<QDate>& giorni, size_t primo, const ContenutoTracce& primoContenuto,
                const std::vector<int>& tracce, std::optional<double> da, std::optional<double> a,
                const QString& destinazione) {
    const QString sep = SeparatoreEsportazione();
    QString titolo = Stringa(3930) + ' ';
    for (int t : tracce) titolo += sep + SenzaSeparatore(primoContenuto.Intestazione.Etichette.value(t), sep);
    csv.Riga(titolo);
    for (size_t i = primo; i < giorni.size(); ++i) {
        std::optional<ContenutoTracce> letto;
        if (i != primo) letto = LeggiGiornoEsportazione(giorni[i], destinazione);
        const ContenutoTracce& c = i == primo ? primoContenuto : *letto;
        if (i != primo && !letto) continue;
        const int canali = c.Intestazione.T;
        const qint64 n = c.NumeroCampioni();
        for (qint64 r = 0; r < n; ++r) {
            const double d = c.Data(r);
            if ((da && d < *da) || (a && d > *a)) continue;
            QString riga = TestoMomento(d);
            // Exactly the title's fields: a track this file lacks is an empty field.
            for (int t : tracce) riga += sep + (t < canali ? TestoSingolo(c.Valore(r, t)) : QString());
            csv.Riga(riga);
        }
    }
}

// The first day of the list with a day file, and that file.
std::optional<std::pair<size_t, ContenutoTracce>> PrimoGiorno(const std::vector<QDate>& giorni,
                                                              const QString& destinazione) {
    for (size_t i = 0; i < giorni.size(); ++i)
        if (auto c = LeggiGiornoEsportazione(giorni[i], destinazione)) return std::make_pair(i, std::move(*c));
    return std::nullopt;
}

std::vector<QDate> Giorni(const QDate& da, const QDate& a) {
    std::vector<QDate> g;
    for (QDate d = da; d <= a; d = d.addDays(1)) g.push_back(d);
    return g;
}

}  // namespace

QString SeparatoreEsportazione() {
    const QString sep = ImpostazioniInternazionali().SeparatoreElenchi;
    return sep.isEmpty() ? QStringLiteral(";") : sep;
}

bool EsportaCommessa(const QString& fileCommessa) {
    if (ModoCommesse() == 2) return EsportaCommessaFase(fileCommessa);
    if (CommessaInElencoAttive(fileCommessa)) {
        Messaggio(Stringa(3926), Msg::Informazione);
        return false;
    }
    return EsportaCommessaFase(fileCommessa);
}

bool EsportaCommessaFase(const QString& fileFase) {
    const QString destinazione = FileEsportazione();
    const DatiCommessa dati =
        NomeFileCommessaAmmesso(fileFase) ? DatiCommessa::Leggi(PercorsoCommessa(fileFase)) : DatiCommessa{};
    // Every refusal before anything is written.
    const auto inizio = LeggiStampa(dati.InizioCommessa), fine = LeggiStampa(dati.FineCommessa);
    const qint64 span = inizio && fine ? inizio->date().daysTo(fine->date()) : -1;
    if (span < 0 || span > MASSIMO_GIORNI_ESPORTAZIONE || *fine < *inizio) {
        Messaggio(Stringa(3927) + "\r" + Stringa(3912), Msg::Informazione);
        return false;
    }
    const QString sep = SeparatoreEsportazione();
    const QString elenco = PercorsiProgramma().FileElencoImpianti;
    QString impianto, sezione = QStringLiteral("Pl0");
    if (!dati.Impianto.isEmpty()) {
        impianto = LeggiChiaveFile(IMPIANTI_ESPORTAZIONE, dati.Impianto, QString(), elenco);
        if (!impianto.isEmpty()) sezione = dati.Impianto;
    }
    const std::vector<QDate> giorni = Giorni(inizio->date(), fine->date());

    PrendiLetturaTracce();
    // The plant's tracks: "Tk<t>" = "1", up to the first missing key.
    std::vector<bool> maschera;
    for (int t = 0;; ++t) {
        const QString v = LeggiChiaveFile(sezione, "Tk" + QString::number(t), FINE_CHIAVI, elenco);
        if (v == FINE_CHIAVI) break;
        maschera.push_back(v == QLatin1String("1"));
    }
    const auto primo = PrimoGiorno(giorni, destinazione);

    FileCsv csv(destinazione);
    const QString formato = FormatoDataStazione();
    const auto giorno = [&formato](const QDateTime& m) { return FormattaDataGrafico(DataOle(QDateTime(m.date(), QTime(0, 0))), formato); };
    csv.Riga(Stringa(3931));
    csv.Riga(Stringa(3932) + ' ' + sep + SenzaSeparatore(dati.Commessa, sep));
    csv.Riga(Stringa(3933) + ' ' + sep + SenzaSeparatore(dati.Cliente, sep));
    csv.Riga(Stringa(3934) + ' ' + sep + SenzaSeparatore(giorno(*inizio), sep));
    csv.Riga(Stringa(3935) + ' ' + sep + SenzaSeparatore(giorno(*fine), sep));
    csv.Riga(Stringa(3936) + ' ' + sep + SenzaSeparatore(impianto, sep));
    csv.Riga(Stringa(3925));
    for (const QString& riga : dati.Note) csv.Riga(sep + SenzaSeparatore(riga, sep));
    if (!primo) {
        csv.Completa();
        Messaggio(Stringa(3913), Msg::Critico);
        return true;
    }
    std::vector<int> tracce;
    for (int t = 0; t < primo->second.Intestazione.T && t < static_cast<int>(maschera.size()); ++t)
        if (maschera[static_cast<size_t>(t)]) tracce.push_back(t);
    // Both stamps included, to the second.
    const double da = DataOle(*inizio) - 0.0005 / 86400.0, a = DataOle(*fine) + 0.0005 / 86400.0;
    ScriviDati(csv, giorni, primo->first, primo->second, tracce, da, a, destinazione);
    csv.Completa();
    return true;
}

bool frmApriStorico::EsportaPeriodo(const QString& NomeFile, int16_t Periodo) {
    Refresh();
    const auto giorni = GiorniScelti(Periodo);
    if (!giorni) return true;
    PrendiLetturaTracce();
    const auto primo = PrimoGiorno(*giorni, NomeFile);
    if (!primo) {
        Messaggio(Stringa(3913), Msg::Critico);
        return true;
    }
    std::vector<int> tracce;
    for (int t = 0; t < primo->second.Intestazione.T; ++t) tracce.push_back(t);
    FileCsv csv(NomeFile);
    ScriviDati(csv, *giorni, primo->first, primo->second, tracce, std::nullopt, std::nullopt, NomeFile);
    csv.Completa();
    return true;
}
