/*
 * Drives the real-time chart window returned by trend(): toolbar commands, the sampling and legend
 * timer ticks, track styles and layout. Per-variable chart calls act on the variable chosen by
 * VarIndex, so each loop sets it before touching a track. ApplicaTracce writes the line colours
 * that AggiornaLegenda and TickLegenda read back, so it must run first for the legend to match.
 * CampionaTrend and TickLegenda stop tmrRTime once supervision has stopped, and AvviaTracciamento
 * does not start it then.
 */
#include "trend/grafico.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ini.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "settings/registratore.h"
#include "settings/scambio.h"
#include "trend/limiti_grafico.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"
#include "trend/trend.h"

namespace {

constexpr int INTERVALLO_LEGENDA_MS = 5000;

// A function-local static, empty until ImpostaStampaGraficoTrend registers a printout; the print
// command checks it, so an unregistered printout does nothing.
std::function<void()>& StampaRegistrata() {
    static std::function<void()> stampa;
    return stampa;
}

// The chart's track count as the per-track arrays can hold it.
int TracceGrafico() { return std::clamp(trend().grfGrafico.VarNum(), 0, 12); }

// While the timers run, button 5 is disabled and buttons 6 and 7 enabled; FermaTracciamento
// reverses this.
void AvviaTracciamento() {
    Trend& t = trend();
    if (StatoEsecuzione().SupervisioneFerma) return;
    t.tbTrend(5).Enabled = false;
    t.tbTrend(6).Enabled = true;
    t.tbTrend(7).Enabled = true;
    t.tmrRTime.setEnabled(true);
    t.tmrLegenda.setEnabled(true);
}

void FermaTracciamento() {
    Trend& t = trend();
    t.tbTrend(5).Enabled = true;
    t.tbTrend(6).Enabled = false;
    t.tbTrend(7).Enabled = false;
    t.tmrRTime.setEnabled(false);
    t.tmrLegenda.setEnabled(false);
    // With supervision stopped, button 5 stays disabled as well, so the toolbar cannot restart
    // plotting.
    if (StatoEsecuzione().SupervisioneFerma) t.tbTrend(5).Enabled = false;
}

// With mask "1101", track 2 is hidden and struck through in the legend, while tracks 0, 1, 3 and
// any past the mask's end are shown in bold. Only tracks below VarNum change visibility on the
// chart, but every legend label in the loop is restyled.
void GruppoTracce(const QString& nome) {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const QString maschera = MascheraTracceImpianto(nome);
    const int n = std::clamp<int>(NumeroTracce(), 0, 12);
    for (int i = 0; i < n; ++i) {
        const bool mostrata = TracciaNelGruppo(maschera, i);
        g.VarIndex = i;
        EtichettaGrafico& e = t.lblLeg(i);
        e.FontStrikethru = !mostrata;
        e.FontBold = mostrata;
        e.FontUnderline = false;
        if (i < g.VarNum()) g.setVarVisible(mostrata);
    }
    g.Refresh();
}

}  // namespace

void ImpostaStampaGraficoTrend(std::function<void()> stampa) { StampaRegistrata() = std::move(stampa); }

// Fixed commands are matched before plant names and the options command last, so a plant named
// like a fixed command runs that command instead.
void EseguiComandoGrafico(const QString& comando) {
    Trend& t = trend();
    if (comando == Stringa(205)) {
        if (StampaRegistrata()) StampaRegistrata()();
        return;
    }
    if (comando == Stringa(206)) return AvviaTracciamento();
    if (comando == Stringa(207)) {
        t.grfGrafico.Paused = !t.grfGrafico.Paused;
        return;
    }
    if (comando == Stringa(208)) return FermaTracciamento();
    if (comando == Stringa(209)) {
        t.grfGrafico.Clear();
        t.grfGrafico.Refresh();
        return;
    }
    for (const QString& nome : NomiImpianti()) {
        if (nome.isEmpty() || comando != nome) continue;
        return GruppoTracce(nome);
    }
    if (comando == Stringa(129)) MostraOpzioniGrafico(QStringLiteral("Trend"), trend().grfGrafico);
}

// Keys Pl0, Pl1 and on of the IMPIANTI section are read until one is missing. If a value equals
// the plant's name, that key's name becomes the section; otherwise the name itself is. That
// section's Tk0 to Tk11 are joined up to the first missing key: Tk0 "1" and Tk1 "0" with no Tk2
// give "10".
QString MascheraTracceImpianto(const QString& nomeImpianto) {
    const QString file = PercorsiProgramma().FileElencoImpianti;
    const QString assente = QStringLiteral("??");
    QString sezione = nomeImpianto;
    if (!file.isEmpty()) {
        for (int k = 0;; ++k) {
            const QString valore = LeggiChiaveFile(QStringLiteral("IMPIANTI"), "Pl" + QString::number(k), assente, file);
            if (valore == assente) break;
            if (valore == nomeImpianto) {
                sezione = "Pl" + QString::number(k);
                break;
            }
        }
    }
    QString maschera;
    if (!file.isEmpty()) {
        for (int i = 0; i < 12; ++i) {
            const QString valore = LeggiChiaveFile(sezione, "Tk" + QString::number(i), assente, file);
            if (valore == assente) break;
            maschera += valore;
        }
    }
    // An empty file path, or a section with no Tk keys, shows all twelve tracks.
    return maschera.isEmpty() ? QStringLiteral("111111111111") : maschera;
}

// The legend interval is set to 0 and raised to INTERVALLO_LEGENDA_MS only when some track is
// enabled. Only tracks that both the chart and NumeroTracce have are styled, at most 12, and a
// width below 1 becomes 1.
void ApplicaTracce() {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const StileTracciaDati& s = StileTraccia();
    t.tmrLegenda.setInterval(0);
    const int n = std::min(TracceGrafico(), static_cast<int>(std::clamp<int>(NumeroTracce(), 0, 12)));
    for (int i = 0; i < n; ++i) {
        g.VarIndex = i;
        if (s.TracciaAbilitata[static_cast<size_t>(i)]) {
            t.tmrLegenda.setInterval(INTERVALLO_LEGENDA_MS);
            g.setVarLineColor(static_cast<quint32>(s.ColoreTraccia[static_cast<size_t>(i)]));
            g.setVarVisible(true);
            g.setVarLineWidth(std::max(1, s.SpessoreTraccia[static_cast<size_t>(i)]));
        } else {
            g.setVarVisible(false);
        }
    }
    g.Refresh();
    t.Refresh();
}

// The first pass paints the legend and read-outs on the chart's track background. The second hides
// every legend label and gives each read-out the background as text colour, so its text cannot be
// seen. An enabled track then gets its line colour back and its label shown. The third pass
// captions every track, enabled or not.
void AggiornaLegenda() {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const StileTracciaDati& s = StileTraccia();
    const quint32 sfondo = g.TrackBackColor;
    t.pctLegenda.BackColor = sfondo;
    for (int k = 0; k < 3; ++k) t.lblVimmm(k).BackColor = sfondo;
    const int n = TracceGrafico();
    for (int i = 0; i < n; ++i) {
        t.lblVTrack(i).BackColor = sfondo;
        t.lblInstValTrack(i).BackColor = sfondo;
        t.lblInstValTrack(i).setCaption(QString());
    }
    for (int i = 0; i < n; ++i) {
        EtichettaGrafico& leg = t.lblLeg(i);
        leg.Visible = false;
        g.VarIndex = i;
        t.lblVTrack(i).ForeColor = t.lblVTrack(i).BackColor;
        t.lblInstValTrack(i).ForeColor = t.lblVTrack(i).BackColor;
        if (s.TracciaAbilitata[static_cast<size_t>(i)]) {
            const quint32 colore = g.VarLineColor();
            t.lblVTrack(i).ForeColor = colore;
            leg.Visible = true;
            leg.setCaption(scambio().LabEtichetta(i).Caption());
            leg.ForeColor = colore;
            t.lblInstValTrack(i).ForeColor = colore;
        } else {
            // A track switched off hands the recorder no value.
            ValoreInstTrack()[static_cast<size_t>(i)] = NESSUN_VALORE_TRACCIA;
        }
    }
    for (int i = 0; i < n; ++i) {
        t.lblLabel(i).setCaption(scambio().LabEtichetta(i).Caption());
        t.lblInstVal(i).setCaption(scambio().LabEtichetta(i).Caption());
    }
    t.Refresh();
}

// The window size is divided by 15 before the fixed offsets come off: a width of 12600 gives 840,
// leaving a chart of 667 with the legend or 819 without. Negative results become 0.
void DimensionaGrafico() {
    Trend& t = trend();
    GraficoTrend& g = t.grfGrafico;
    const double h = t.Height / 15.0;
    const double w = std::round(t.Width / 15.0);
    if (OpzioniTrend().LegendaTrendVisibile == 1) {
        t.tmrLegenda.setInterval(INTERVALLO_LEGENDA_MS);
        g.Width = std::max(0, static_cast<int>(w - 173));
    } else {
        t.tmrLegenda.setInterval(0);
        g.Width = std::max(0, static_cast<int>(w - 21));
    }
    g.Height = std::max(0, static_cast<int>(std::lround(h - 187)));
    const double H = g.Height, W = g.Width;
    // Margins of the design size (817 x 409 pixels), kept in pixels; a chart
    // of no height or width keeps its fractions.
    if (H > 0) {
        // With H 818, the top margin is 409 * 0.05 / 818 = 0.025 of the chart, the same 20.45
        // pixels as 0.05 of the design height. The bottom edge is 1 - 0.08 * 409 / 818 = 0.96.
        g.AreaTop = 409 * 0.05 / H;
        g.AreaBottom = 1 - (1 - 0.92) * 409 / H;
    }
    if (W > 0) {
        g.AreaLeft = 817 * 0.08 / W;
        g.AreaRight = 1 - (1 - 0.93) * 817 / W;
    }
    // Box 0 keeps its place at the top; boxes 1 to 3 follow the chart's bottom edge, and box 3
    // also its right edge.
    t.txtXYlimits(1).Top = H - 34;
    t.txtXYlimits(2).Top = H - 18;
    t.txtXYlimits(3).Top = t.txtXYlimits(2).Top;
    t.txtXYlimits(3).Left = W - 102;
}

// In minute units a counter gates sampling. With CampionamentoTrend 3 and the counter at 1, two
// ticks raise it to 2 and 3, and the third resets it to 1 and samples, so one tick in three plots.
// Other units sample on every tick, and all points of one tick share the same date.
void CampionaTrend() {
    Trend& t = trend();
    t.Refresh();
    if (StatoEsecuzione().SupervisioneFerma) {
        t.tmrRTime.setEnabled(false);
        return;
    }
    OpzioniTrendDati& o = OpzioniTrend();
    if (o.UnitaCampionamentoTrend == QLatin1String("M")) {
        if (o.ContatoreMinutiTrend != o.CampionamentoTrend) {
            ++o.ContatoreMinutiTrend;
            return;
        }
        o.ContatoreMinutiTrend = 1;
    }
    GraficoTrend& g = t.grfGrafico;
    const double adesso = DataOle(Adesso());
    const StileTracciaDati& s = StileTraccia();
    const QString formato = FormatoEtichetteY(g.TrackYLabelFormat);
    const int decimali = DecimaliFormato(formato);
    const int n = TracceGrafico();
    for (int i = 0; i < n; ++i) {
        if (!s.TracciaAbilitata[static_cast<size_t>(i)]) continue;
        Etichetta& slot = scambio().LabValore(i);
        // An empty slot reads as 0 and keeps that caption.
        if (slot.Caption().isEmpty()) slot.setCaption(QStringLiteral("0"));
        double v = 0;
        // A slot that does not convert is no sample: nothing plotted, no value
        // for the recorder.
        if (!NumeroLocale(slot.Caption(), v) || !std::isfinite(v) ||
            std::fabs(v) > std::numeric_limits<float>::max()) {
            t.lblInstValTrack(i).setCaption(QString());
            ValoreInstTrack()[static_cast<size_t>(i)] = NESSUN_VALORE_TRACCIA;
            continue;
        }
        // The range check above keeps this conversion finite.
        const float y = static_cast<float>(v);
        g.AddPoint(i, adesso, y);
        const QString testo = FormattaValore(y, decimali);
        t.lblInstValTrack(i).setCaption(testo);
        double arrotondato = 0;
        // The recorder gets the shown text parsed back, so it has the read-out's rounding, or no
        // value if that text does not parse.
        ValoreInstTrack()[static_cast<size_t>(i)] =
            NumeroLocale(testo, arrotondato) ? static_cast<float>(arrotondato) : NESSUN_VALORE_TRACCIA;
    }
    g.Refresh();
}

// With no tracks nothing happens. The old highlight is cleared before the next label is sought, so
// if no label is both visible and not struck through, none stays highlighted.
void TickLegenda() {
    Trend& t = trend();
    if (StatoEsecuzione().SupervisioneFerma) {
        t.tmrRTime.setEnabled(false);
        return;
    }
    OpzioniTrendDati& o = OpzioniTrend();
    GraficoTrend& g = t.grfGrafico;
    const int n = TracceGrafico();
    if (n == 0) return;
    const int corrente = std::clamp<int>(o.IndiceLegendaTrend, 0, n - 1);
    EtichettaGrafico& precedente = t.lblLeg(corrente);
    precedente.FontBold = false;
    precedente.FontUnderline = false;
    precedente.FontSize = 8;
    std::vector<bool> idonee(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idonee[static_cast<size_t>(i)] = t.lblLeg(i).Visible && !t.lblLeg(i).FontStrikethru;
    const int k = ProssimaEtichettaLegenda(corrente, idonee);
    if (k < 0) return;
    o.IndiceLegendaTrend = static_cast<int16_t>(k);
    g.VarIndex = k;
    EtichettaGrafico& scelta = t.lblLeg(k);
    scelta.FontBold = true;
    scelta.FontUnderline = true;
    scelta.FontSize = 10;
    const quint32 colore = g.VarLineColor();
    const int decimali = DecimaliFormato(g.TrackYLabelFormat);
    // The chosen variable's maximum, mean and minimum go to read-outs 0, 1 and 2; a non-finite
    // statistic leaves its read-out empty.
    const double valori[3] = {g.StatMax(), g.StatMean(), g.StatMin()};
    for (int j = 0; j < 3; ++j) {
        t.lblVimmm(j).ForeColor = colore;
        t.lblVimmm(j).setCaption(std::isfinite(valori[j]) ? FormattaValore(valori[j], decimali) : QString());
    }
}
