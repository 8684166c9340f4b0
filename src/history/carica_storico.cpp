/*
 * Loads recorded history into the history window, either for one job order or for a period picked
 * in the open dialog. Both paths build a list of days and read each day's track file and journal
 * lines into GiornoLetto values through LeggiGiorni. They refuse with a message before touching
 * the window, then fill the chart (RiempiGrafico), set the time axis (AsseTempi), set the Y range
 * and finish with FinisciGrafico, and last fill the event list. The order path keeps only the
 * samples and journal lines between the order's stamps, at millisecond precision, and scales Y
 * from the data. The period path takes every record and copies the real-time chart's Y range.
 */
#include "history/carica_storico.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "config/programma.h"
#include "history/apri_storico.h"
#include "history/storico.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "settings/file_tracce.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"
#include "views/giornale.h"

namespace {

// Milliseconds in one day, for turning the window's day-based date values into whole milliseconds;
// for example Millisecondi(0.5) gives 43200000.
constexpr double MS_GIORNO_STORICO = 86400000.0;
// Compared with QDate::daysTo, so a span can cover up to 11 calendar days, both ends included.
constexpr int MASSIMO_GIORNI = 10;  // days between the first and the last of a span

// Rounding to the nearest millisecond lets bounds and stamps that differ only by floating-point
// error compare equal.
qint64 Millisecondi(double giorno) { return std::llround(giorno * MS_GIORNO_STORICO); }

// Two digits of a text at a position, or -1.
int DueCifreStorico(const QString& t, int i) {
    // The bounds test comes first so that both characters exist before they are indexed; for
    // example DueCifreStorico("05/03/24", 3) gives 3.
    if (i < 0 || i + 2 > t.size() || !t[i].isDigit() || !t[i + 1].isDigit()) return -1;
    return t[i].digitValue() * 10 + t[i + 1].digitValue();
}

// One day of a load.
struct GiornoLetto {
    // The day's name "yymmdd"; the track file path is built from it plus ".trk".
    QString nome;
    bool tracce = false;  // its track file was read with a sound header
    // Header and samples; only used when tracce is true.
    ContenutoTracce contenuto;
    QStringList righe;  // its journal lines, in file order
};

// A journal file that cannot be opened yields no lines rather than an error; the file is chosen
// from midnight of the day.
QStringList LeggiRigheEventi(const QDate& giorno) {
    QFile f(FileEventi(QDateTime(giorno, QTime(0, 0))));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return RigheEventi(f.readAll());
}

// Reads the track file and the journal of each day of the list.
std::vector<GiornoLetto> LeggiGiorni(const std::vector<QDate>& giorni) {
    std::vector<GiornoLetto> letti;
    letti.reserve(giorni.size());
    for (const QDate& g : giorni) {
        GiornoLetto l;
        l.nome = NomeGiorno(g);
        // A file missing, unreadable or with a broken header counts as a day
        // without a file.
        l.tracce = LeggiFileTracce(PercorsiProgramma().CartellaRegistrazioni + l.nome + ".trk", l.contenuto) ==
                   EsitoLetturaTracce::Letto;
        l.righe = LeggiRigheEventi(g);
        letti.push_back(std::move(l));
    }
    return letti;
}

// True when at least one day's track file was read, even if it holds no sample.
bool HaTracce(const std::vector<GiornoLetto>& giorni) {
    return std::any_of(giorni.begin(), giorni.end(), [](const GiornoLetto& g) { return g.tracce; });
}

// `testo` is an index into the program's strings; the message is always brought to the front.
void MessaggioStorico(int testo, int icona) {
    MsgBox(Stringa(testo), icona | Msg::PrimoPiano, TitoloProgramma());
}

// The chart, the legend and the lines from the days read: the channels of
// the span (the most of its files, at most 12), each labelled from the first
// file that has it; the records with X in [daX, aX] (NaN: all), at once.
// Returns the first and last X added (NaN when none).
std::pair<double, double> RiempiGrafico(const std::vector<GiornoLetto>& giorni, double daX, double aX) {
    Storico& s = storico();
    GraficoTrend& g = s.grfGrafico;
    // Redrawing stays off while the series are rebuilt; FinisciGrafico redraws once and turns it
    // back on, so it must follow.
    g.Clear();
    g.AutoRedraw = false;
    int canali = 0;
    QStringList etichette;
    qint64 totale = 0;
    std::vector<GraficoTrend::BloccoRecord> blocchi;
    for (const GiornoLetto& giorno : giorni) {
        if (!giorno.tracce) continue;
        const IntestazioneTracce& h = giorno.contenuto.Intestazione;
        // A file with more channels than the chart holds is cut to Storico::NUMERO_TRACCE.
        const int c = std::min<int>(h.T, Storico::NUMERO_TRACCE);
        // Only labels past those already collected are added, so each channel keeps the label of
        // the first file that has it: a file with 3 channels gives labels 0 to 2, and a later one
        // with 5 adds only 3 and 4.
        for (int t = static_cast<int>(etichette.size()); t < c; ++t) etichette << h.Etichette.value(t);
        canali = std::max(canali, c);
        const qint64 n = giorno.contenuto.NumeroCampioni();
        totale += n;
        // Days with a header but no samples add no block to the chart.
        if (n > 0)
            blocchi.push_back({giorno.contenuto.Campioni.constData(), n, h.LunghezzaCampione(), c, giorno.contenuto.Campioni});
    }
    // Every legend and series is hidden first, then only the channels in use are shown; VarIndex
    // selects the series that setVarVisible acts on.
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        s.lblLeg(i).Visible = false;
        g.VarIndex = i;
        g.setVarVisible(false);
    }
    g.setVarNum(canali);
    for (int t = 0; t < canali; ++t) {
        EtichettaGrafico& e = s.lblLeg(t);
        e.setCaption(etichette.value(t));
        e.Visible = true;
        e.FontStrikethru = false;
        e.FontBold = false;
        g.VarIndex = t;
        g.setVarVisible(true);
    }
    // The buffer takes an int, so the total is kept between 1 and INT32_MAX; zero samples still
    // gives a buffer of 1.
    g.setBufferSize(static_cast<int>(std::clamp<qint64>(totale, 1, INT32_MAX)));
    g.AggiungiRecord(blocchi, daX, aX);
    double primo = NAN, ultimo = NAN;
    // The first channel that has points gives both ends; the loop stops as soon as primo is set.
    for (int t = 0; t < canali && std::isnan(primo); ++t)
        if (g.Punti(t) > 0) {
            primo = g.PuntoX(t, 0);
            ultimo = g.PuntoX(t, g.Punti(t) - 1);
        }
    return {primo, ultimo};
}

// The Y scale over the data of every line, with a margin of a fiftieth; with
// no sample the normal range of [Form STORICO].
void ScalaYDaiDati() {
    GraficoTrend& g = storico().grfGrafico;
    // Sentinels that the first series with data replaces.
    float hi = -10000, lo = 10000;
    bool dati = false;
    for (int i = 0; i < g.VarNum(); ++i) {
        g.VarIndex = i;
        const double mx = g.DataMax(), mn = g.DataMin();
        // A NaN maximum means the series has no data and is skipped.
        if (std::isnan(mx)) continue;
        dati = true;
        if (mx > hi) hi = static_cast<float>(mx);
        if (mn < lo) lo = static_cast<float>(mn);
    }
    double alto = hi, basso = lo;
    if (dati) {
        // For example, data from 30 to 80 gives a margin of 1 and a scale from 29 to 81; equal
        // extremes give no margin.
        const double margine = (alto - basso) / 50;
        alto += margine;
        basso -= margine;
    } else {
        // A stored bound that LimiteAsse rejects falls back to 0 or 100, and reversed bounds are
        // swapped.
        if (!LimiteAsse(LeggiIni(SEZIONE_STORICO, QStringLiteral("TrackYMin"), QStringLiteral("0")), basso)) basso = 0;
        if (!LimiteAsse(LeggiIni(SEZIONE_STORICO, QStringLiteral("TrackYMax"), QStringLiteral("100")), alto)) alto = 100;
        if (basso > alto) std::swap(basso, alto);
    }
    g.TrackYMax = alto;
    g.TrackYDisplayMax = alto;
    g.TrackYMin = basso;
    g.TrackYDisplayMin = basso;
}

void AsseTempi(double inizio, double fine) {
    GraficoTrend& g = storico().grfGrafico;
    g.XSpan = fine - inizio;
    g.XMin = inizio;
    g.XMax = fine;
    g.SetXRange(inizio, fine);
}

// Finishes the chart: the label format, one redraw, the styles and the legend.
void FinisciGrafico() {
    // The label format depends on the final Y range, so the scale must be set before this call.
    GraficoTrend& g = storico().grfGrafico;
    g.TrackYLabelFormat = FormatoYStorico(g.TrackYMin, g.TrackYMax, g.TrackYLabelFormat);
    g.Refresh();
    g.AutoRedraw = true;
    ApplicaTracceStorico();
    AggiornaLegendaStorico();
}

// Every line goes into list 0; list 1 is only emptied here.
void ImpostaEventi(const QStringList& righe) {
    Storico& s = storico();
    s.lstEventi(0).Clear();
    s.lstEventi(1).Clear();
    for (const QString& r : righe) s.lstEventi(0).AddItem(r);
}

// Both ends included; empty when `da` is after `a`.
std::vector<QDate> GiorniTra(const QDate& da, const QDate& a) {
    std::vector<QDate> giorni;
    for (QDate d = da; d <= a; d = d.addDays(1)) giorni.push_back(d);
    return giorni;
}

}  // namespace

// The current year is used to place a two-digit year.
std::optional<QDateTime> LeggiStampa(const QString& stampa) { return LeggiStampa(stampa, Adesso().date().year()); }

std::optional<QDateTime> LeggiStampa(const QString& stampa, int annoCorrente) {
    // Fixed positions: day at 0, month at 3, year at 6, the time from the last 8 characters. For
    // example "05/03/24 14:30:00" gives 5 March of the year AnnoDueCifre picks for 24, at
    // 14:30:00.
    const int g = DueCifreStorico(stampa, 0), m = DueCifreStorico(stampa, 3), a = DueCifreStorico(stampa, 6);
    const QString ora = stampa.right(8);
    if (g < 0 || m < 0 || a < 0 || stampa.size() < 16) return std::nullopt;
    const int hh = DueCifreStorico(ora, 0), mm = DueCifreStorico(ora, 3), ss = DueCifreStorico(ora, 6);
    if (hh < 0 || mm < 0 || ss < 0) return std::nullopt;
    const QDate d(AnnoDueCifre(a, annoCorrente), m, g);
    const QTime t(hh, mm, ss);
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

std::optional<QDate> GiornoDelNome(const QString& nome) {
    // Digits at 0, 2 and 4; anything after the sixth character is ignored, so "240305.trk" gives 5
    // March of the year AnnoDueCifre picks for 24.
    const int a = DueCifreStorico(nome, 0), m = DueCifreStorico(nome, 2), g = DueCifreStorico(nome, 4);
    if (a < 0 || m < 0 || g < 0) return std::nullopt;
    const QDate d(AnnoDueCifre(a), m, g);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QStringList RigheEventi(const QByteArray& byte) {
    QString testo = DaCp1252(byte);
    // CR LF is folded to LF before splitting, so a lone CR stays inside its line.
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList righe = testo.split('\n');
    // A final line break leaves an empty last piece, which is dropped; empty input therefore gives
    // an empty list.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

std::optional<QDateTime> StampaRigaEventi(const QString& riga, int annoCorrente) {
    // The 17 characters from index 9 need a line of at least 26, and they pass LeggiStampa's
    // 16-character minimum.
    if (riga.size() < 26) return std::nullopt;
    return LeggiStampa(riga.mid(9, 17), annoCorrente);
}

// For example 5 March 2024 gives "240305".
QString NomeGiorno(const QDate& giorno) { return giorno.toString(QStringLiteral("yyMMdd")); }

QString FormatoYStorico(double ymin, double ymax, const QString& attuale) {
    QString f = attuale;
    // Each later test is narrower and overrides the earlier ones: ymin 0 and ymax 50 give "0.00",
    // since 50 fails only the last test; ymax 20000 keeps `attuale`.
    if (ymin > -2000 && ymax < 10000) f = QStringLiteral("0");
    if (ymin > -200 && ymax < 1000) f = QStringLiteral("0.0");
    if (ymin > -20 && ymax < 100) f = QStringLiteral("0.00");
    if (ymin > -2 && ymax < 10) f = QStringLiteral("0.000");
    return f;
}

bool ApriStoricoCommessa(const QString& fileCommessa) {
    // Everything is checked first; the window changes only once all holds.
    if (CommessaInElencoAttive(fileCommessa)) {
        MessaggioStorico(3910, Msg::Informazione);
        return false;
    }
    const DatiCommessa dati =
        NomeFileCommessaAmmesso(fileCommessa) ? DatiCommessa::Leggi(PercorsoCommessa(fileCommessa)) : DatiCommessa{};
    const auto inizio = LeggiStampa(dati.InizioCommessa), fine = LeggiStampa(dati.FineCommessa);
    // A missing stamp gives -1, so a single test refuses a missing stamp, a span that is too long
    // and an end day before the start. Since span < 0 is tested first, the stamps are only
    // dereferenced once both exist. The last test catches a same-day end time before the start
    // time.
    const qint64 span = inizio && fine ? inizio->date().daysTo(fine->date()) : -1;
    if (span < 0 || span > MASSIMO_GIORNI || *fine < *inizio) {
        MsgBox(Stringa(3911) + "\r" + Stringa(3912), Msg::Informazione | Msg::PrimoPiano, TitoloProgramma());
        return false;
    }
    // The plant: the value of "Tk-1" in the plant list, else that of Pl0.
    const QString elenco = PercorsiProgramma().FileElencoImpianti;
    QString impianto;
    if (!dati.Impianto.isEmpty()) {
        // With no plant in the order, impianto stays empty.
        impianto = LeggiChiaveFile(QStringLiteral("IMPIANTI"), dati.Impianto, QString(), elenco);
        if (impianto.isEmpty()) impianto = LeggiChiaveFile(QStringLiteral("IMPIANTI"), QStringLiteral("Pl0"), QString(), elenco);
    }

    // The lock is taken before any day is read and stays held on the refusal below.
    PrendiLetturaTracce();
    const std::vector<GiornoLetto> giorni = LeggiGiorni(GiorniTra(inizio->date(), fine->date()));
    if (!HaTracce(giorni)) {
        MessaggioStorico(3913, Msg::Critico);
        return false;
    }

    // From here on the window shows this order.
    Storico& s = storico();
    FinestraStoricoDati& fs = FinestraStorico();
    // 0 marks the window as showing an order; the period load sets 1.
    fs.ModoStoricoPeriodo = 0;
    fs.InizioStorico = DataOle(*inizio);
    fs.FineStorico = DataOle(*fine);
    FileCommessaCorrente() = fileCommessa;
    // Bounds to the millisecond.
    const qint64 daMs = Millisecondi(fs.InizioStorico), aMs = Millisecondi(fs.FineStorico);
    // Each bound is widened by just under half a millisecond, so the chart keeps the records that
    // round into [daMs, aMs], the same test the journal lines get below. For example daMs = 1000
    // admits X from 999.5 ms.
    RiempiGrafico(giorni, (double(daMs) - 0.5) / MS_GIORNO_STORICO, (double(aMs) + 0.4999) / MS_GIORNO_STORICO);
    // The axis spans exactly the order's stamps, wherever the samples fall.
    AsseTempi(fs.InizioStorico, fs.FineStorico);
    ScalaYDaiDati();
    FinisciGrafico();

    QStringList righe;
    const int anno = Adesso().date().year();
    for (const GiornoLetto& g : giorni)
        for (const QString& r : g.righe) {
            // A line without a readable stamp is left out.
            const auto stampa = StampaRigaEventi(r, anno);
            if (!stampa) continue;
            const qint64 ms = Millisecondi(DataOle(*stampa));
            // Both bounds are included.
            if (ms >= daMs && ms <= aMs) righe << r;
        }
    ImpostaEventi(righe);

    const QString formato = FormatoDataOraStazione();
    QString note = Stringa(3922) + ' ' + impianto;
    note += "\r\n" + Stringa(3923) + ' ' + FormattaDataGrafico(fs.InizioStorico, formato);
    note += "\r\n" + Stringa(3924) + ' ' + FormattaDataGrafico(fs.FineStorico, formato);
    note += "\r\n" + Stringa(3925) + " \r\n";
    for (const QString& riga : dati.Note) note += riga + "\r\n";
    // The note always ends with a line break here, and the chop removes only that last CR LF.
    if (note.size() > 2) note.chop(2);
    s.txtNote.setText(note);
    s.lblDati(0).setCaption(dati.Commessa);
    s.lblDati(1).setCaption(dati.Cliente);
    s.lblStorico(0).setCaption(Stringa(3906));
    s.lblStorico(1).setCaption(Stringa(3907));
    for (TestoStorico* t : {&s.lblStorico(0), &s.lblDati(0), &s.lblStorico(1), &s.lblDati(1), &s.lblStorico(3), &s.txtNote})
        t->Visible = true;
    DimensionaStorico();

    // The plant buttons: "Tutto", then the order's plant; only that plant's enabled.
    for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i) s.tbStorico(i).Value = i == Storico::TUTTO ? 1 : 0;
    // If several captions match, the last one ends up selected.
    if (!impianto.isEmpty())
        for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i)
            if (s.tbStorico(i).Caption == impianto)
                for (int k = Storico::TUTTO; k <= Storico::ULTIMO_IMPIANTO; ++k) s.tbStorico(k).Value = k == i ? 1 : 0;
    // Only buttons whose caption equals the plant are enabled; with no plant, only buttons with an
    // empty caption are.
    for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i)
        s.tbStorico(i).Enabled = s.tbStorico(i).Caption == impianto;
    // With a plant, the chosen button's command runs; otherwise the events are filtered with 0.
    if (!impianto.isEmpty())
        EseguiComandoStorico(impianto);
    else
        FiltraEventi(0);
    return true;
}

namespace {

// A date of the three boxes (day, month, two-digit year): none, after the
// "Data sbagliata" warning, for a day or month of 0 or a month above 12; a day
// beyond the month's end offers the month's last day (No: none).
std::optional<QDate> DataCaselle(Matrice<Etichetta>& caselle, int titolo) {
    const int g = static_cast<int>(std::lround(Val(caselle(0).Text())));
    const int m = static_cast<int>(std::lround(Val(caselle(1).Text())));
    // The year box goes through modulo 100 before AnnoDueCifre, so "2024" is read as 24.
    const int a = AnnoDueCifre(static_cast<int>(std::lround(Val(caselle(2).Text()))) % 100);
    if (g < 1 || m < 1 || m > 12) {
        MsgBox(Stringa(3921), Msg::Esclamazione | Msg::PrimoPiano, TitoloProgramma());
        return std::nullopt;
    }
    // The month's length in that year: in February 2024 a day of 31 offers 29/02/2024, and on Yes
    // the day box is rewritten to "29".
    const int giorni = QDate(a, m, 1).daysInMonth();
    if (g > giorni) {
        const QString proposta = DataStazione(QDate(a, m, giorni));
        if (MsgBox(StringaCon(3914, proposta), Msg::SiNo | Msg::PrimoPiano, Stringa(titolo)) != Msg::Si)
            return std::nullopt;
        caselle(0).setText(QString::number(giorni).rightJustified(2, '0'));
        return QDate(a, m, giorni);
    }
    return QDate(a, m, g);
}

bool DentroDisponibili(const QDate& d, const frmApriStorico& f, int testo) {
    // Both ends of the available days are included; otherwise the message names them in the
    // system's date format.
    if (d >= f.PrimoGiornoDisponibile && d <= f.UltimoGiornoDisponibile) return true;
    const QString formato = FormatoDataStazione();
    MsgBox(StringaCon(testo, QLocale().toString(f.PrimoGiornoDisponibile, formato),
                      QLocale().toString(f.UltimoGiornoDisponibile, formato)),
           Msg::Critico | Msg::PrimoPiano, TitoloProgramma());
    return false;
}

}  // namespace

// Periodo -1 takes the start and end boxes; any other value takes the selected names of the file
// list.
std::optional<std::vector<QDate>> frmApriStorico::GiorniScelti(int16_t Periodo) {
    std::vector<QDate> giorni;
    if (Periodo == -1) {
        // No day file at all: no period holds data, whatever the boxes say.
        if (!PrimoGiornoDisponibile.isValid()) {
            MessaggioStorico(3913, Msg::Critico);
            return std::nullopt;
        }
        // The start is fully checked before the end is read, so at most one warning is shown.
        const auto inizio = DataCaselle(txtStartOrder, 3915);
        if (!inizio || !DentroDisponibili(*inizio, *this, 3917)) return std::nullopt;
        const auto fine = DataCaselle(txtStopOrder, 3916);
        if (!fine || !DentroDisponibili(*fine, *this, 3918)) return std::nullopt;
        if (fine < inizio) {
            MessaggioStorico(3919, Msg::Critico);
            return std::nullopt;
        }
        // A difference above 10 days is refused, so up to 11 days are loaded.
        if (inizio->daysTo(*fine) > MASSIMO_GIORNI) {
            MsgBox(StringaCon(3920, QString::number(MASSIMO_GIORNI)), Msg::Critico | Msg::PrimoPiano, TitoloProgramma());
            return std::nullopt;
        }
        return GiorniTra(*inizio, *fine);
    }
    // Selected entries are counted before any name is parsed, so duplicates and names that are no
    // day count too.
    if (fFileList.SelCount() > MASSIMO_GIORNI) {
        MsgBox(StringaCon(3920, QString::number(MASSIMO_GIORNI)), Msg::Critico | Msg::PrimoPiano, TitoloProgramma());
        return std::nullopt;
    }
    // Each day once, in the list's order; a name that is no day is left out.
    for (int i = 0; i < fFileList.ListCount(); ++i) {
        if (!fFileList.Selected(i)) continue;
        const auto giorno = GiornoDelNome(fFileList.List(i));
        // The list may end up empty; the caller then reads nothing and refuses for lack of
        // records.
        if (giorno && std::find(giorni.begin(), giorni.end(), *giorno) == giorni.end()) giorni.push_back(*giorno);
    }
    return giorni;
}

bool frmApriStorico::ApriStorico(int16_t Periodo) {
    const auto scelti = GiorniScelti(Periodo);
    if (!scelti) return false;
    const std::vector<QDate>& giorni = *scelti;

    // The lock is taken before reading and stays held on the refusal below.
    PrendiLetturaTracce();
    const std::vector<GiornoLetto> letti = LeggiGiorni(giorni);
    qint64 record = 0;
    for (const GiornoLetto& g : letti)
        if (g.tracce) record += g.contenuto.NumeroCampioni();
    // Stricter than the order path: day files that hold a header but no sample are refused as
    // well.
    if (record == 0) {
        MessaggioStorico(3913, Msg::Critico);
        return false;
    }

    // From here on the window shows this period.
    Storico& s = storico();
    FinestraStorico().ModoStoricoPeriodo = 1;
    // NaN bounds take every record; the axis runs from the first to the last X added.
    const auto [primo, ultimo] = RiempiGrafico(letti, NAN, NAN);
    AsseTempi(primo, ultimo);
    // The real-time chart's shown range, as single-precision numbers.
    const GraficoTrend& tempoReale = trend().grfGrafico;
    GraficoTrend& g = s.grfGrafico;
    g.TrackYMax = static_cast<float>(tempoReale.TrackYDisplayMax);
    g.TrackYDisplayMax = static_cast<float>(tempoReale.TrackYDisplayMax);
    g.TrackYMin = static_cast<float>(tempoReale.TrackYDisplayMin);
    g.TrackYDisplayMin = static_cast<float>(tempoReale.TrackYDisplayMin);
    FinisciGrafico();

    QStringList righe;
    // Every journal line of every day, unfiltered, in day order.
    for (const GiornoLetto& giorno : letti) righe << giorno.righe;
    ImpostaEventi(righe);

    const QString formato = FormatoDataOraStazione();
    s.lblStorico(0).setCaption(Stringa(3908));
    s.lblDati(0).setCaption(StringaCon(3909, FormattaDataGrafico(primo, formato), FormattaDataGrafico(ultimo, formato)));
    s.lblStorico(0).Visible = true;
    s.lblDati(0).Visible = true;
    // The order's second label, its data and its note are hidden, since a period has none.
    for (TestoStorico* t : {&s.lblStorico(1), &s.lblStorico(3), &s.lblDati(1), &s.txtNote}) t->Visible = false;
    DimensionaStorico();
    // Every plant button is enabled, unlike the order path.
    for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i) s.tbStorico(i).Enabled = true;
    FiltraEventi(0);
    return true;
}
