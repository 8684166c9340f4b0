/*
 * Builds and runs the real-time chart window. The constructor sets the toolbar styles, the design
 * positions in pixels (twips divided by 15) and the timers. Form_Load then sizes the labels and
 * the chart to the configured track count and loads the options and track styles. The handlers
 * respond to the toolbar, the legend and the chart. The zoom flag and the chart zone under the
 * mouse live in a per-station block. The limit boxes reach the shared handlers through Parti,
 * TestoCasella and RegolaDate.
 */
#include "trend/trend.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "run/stato.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/file_tracce.h"
#include "shell/pulsanti.h"
#include "trend/grafici_comuni.h"
#include "trend/grafico.h"
#include "trend/limiti_grafico.h"
#include "trend/opzioni_trend.h"

namespace {
struct ModuloTrend {
    bool ZoomTrendAttivo = false;
    int ZonaLimiteGrafico = 0;
};

constexpr int LIVELLO_COMANDI_GRAFICO = 20;

// Converts a chart X value through DaDataOle and formats it with the station's date-time format in
// the current locale.
QString TestoDataTrend(double data) {
    return QLocale().toString(DaDataOle(data), FormatoDataOraStazione());
}
}  // namespace

bool& ZoomTrendAttivo() { return stazione().Parte<ModuloTrend>().ZoomTrendAttivo; }
int& ZonaLimiteGrafico() { return stazione().Parte<ModuloTrend>().ZonaLimiteGrafico; }

Trend::Trend(QObject* genitore) : ModelloFinestra(genitore) {
    setCaption(QStringLiteral("Grafico in tempo reale"));
    // The array is one larger than PULSANTI so that buttons are addressed 1..21; index 0 is not
    // used.
    tbTrend.Dimensiona(PULSANTI + 1);
    // Every button starts as a separator, and only the ones restyled below act: 2, 5, 7, 9 and 21
    // plain, 6 a switch, and 12..18 a group with 12 pressed.
    for (int i = 1; i <= PULSANTI; ++i) tbTrend(i).Style = PulsanteBarraGrafico::Separatore;
    for (int i : {2, 5, 7, 9, 21}) tbTrend(i).Style = PulsanteBarraGrafico::Normale;
    tbTrend(6).Style = PulsanteBarraGrafico::Interruttore;
    for (int i = 12; i <= 18; ++i) tbTrend(i).Style = PulsanteBarraGrafico::Gruppo;
    tbTrend(12).Value = 1;
    // Buttons 13..18 stay hidden until Form_Load finds a plant name for them.
    for (int i = 13; i <= 18; ++i) {
        tbTrend(i).Visible = false;
        tbTrend(i).Caption = QString::number(i - 12);
    }
    for (int i : {5, 6, 7}) tbTrend(i).Enabled = false;
    tbTrend(2).Caption = QStringLiteral("Stampa");
    tbTrend(5).Caption = QStringLiteral("Avvia");
    tbTrend(6).Caption = QStringLiteral("Pausa");
    tbTrend(7).Caption = QStringLiteral("Ferma");
    tbTrend(9).Caption = QStringLiteral("Cancella");
    tbTrend(12).Caption = QStringLiteral("Tutto");
    tbTrend(21).Caption = QStringLiteral("Opzioni");

    // The design places, in the window's pixels.
    grfGrafico.Left = 8;
    grfGrafico.Top = 8;
    // With integer division, 12255 / 15 = 817 and 6135 / 15 = 409 pixels, which are the sizes the
    // limit-box places below are counted from.
    grfGrafico.Width = 12255 / 15;
    grfGrafico.Height = 6135 / 15;
    grfGrafico.setVarNum(12);
    frmLegenda.Left = 12480 / 15;
    frmLegenda.Top = 3;
    frmLegenda.Width = 2175 / 15;
    frmLegenda.Height = 6210 / 15;
    pctLegenda.Left = 8;
    pctLegenda.Top = 16;
    pctLegenda.Width = 1935 / 15;
    pctLegenda.Height = 4215 / 15;
    frmVCursore.Left = 8;
    frmVCursore.Top = 6360 / 15;
    frmVCursore.Width = 14535 / 15;
    frmVCursore.Height = 1095 / 15;
    frmVCursore.Visible = false;
    frmInstVal.Left = 8;
    frmInstVal.Top = 6360 / 15;
    frmInstVal.Width = 14520 / 15;
    frmInstVal.Height = 1095 / 15;
    lblLabelData.setCaption(QStringLiteral("Data:"));
    // Element 0 of each per-track array is there at design; the load handler
    // shows the others up to the track count.
    for (int i = 0; i < 12; ++i) {
        const bool progetto = i == 0;
        lblLeg(i).Visible = progetto;
        lblVTrack(i).Visible = progetto;
        lblLabel(i).Visible = progetto;
        lblInstValTrack(i).Visible = progetto;
        lblInstVal(i).Visible = progetto;
    }
    lblV.Dimensiona(3);
    lblVimmm.Dimensiona(3);
    lblV(0).setCaption(QStringLiteral("Massimo:"));
    lblV(1).setCaption(QStringLiteral("Medio:"));
    lblV(2).setCaption(QStringLiteral("Minimo:"));
    // The limit boxes: sizes and the places that do not follow the chart.
    PostiCaselleLimite(txtXYlimits, {{21, 19, 41, 19}, {21, 409 - 34, 41, 19}, {21, 409 - 18, 105, 19},
                                     {817 - 102, 409 - 18, 105, 19}});

    // Form_Load's CaricaOpzioniTrend later replaces this sampling interval with the stored period.
    tmrRTime.setInterval(5000);
    tmrLegenda.setInterval(5000);
    tmrRTime.AlTick = CampionaTrend;
    tmrLegenda.AlTick = TickLegenda;
    CollegaEventiGrafico(*this);
}

void Trend::Form_Load() {
    // 1-5: the blue pictures of the chart series, images 1 to 21.
    DisegniBarraGrafico(ilTrend, QStringLiteral("BLU"), frmDisegnaPulsanti::NUMERO_CASELLE);
    // Each pair is a button and an image number. An image number beyond the loaded pictures leaves
    // that button without a picture.
    const std::pair<int, int> immagini[] = {{2, 1}, {5, 2}, {6, 3}, {7, 4}, {9, 5}, {21, 7}};
    for (auto [pulsante, immagine] : immagini)
        if (immagine <= static_cast<int>(ilTrend.size())) tbTrend(pulsante).Disegno = ilTrend[immagine - 1];
    for (int i = 12; i <= 18; ++i)
        if (ilTrend.size() >= 6) tbTrend(i).Disegno = ilTrend[5];

    // 6-7: one chart variable and one label of each array per track.
    const int tracce = std::clamp<int>(NumeroTracce(), 0, 12);
    grfGrafico.setVarNum(tracce);
    for (int i = 1; i < tracce; ++i) {
        lblLeg(i).Visible = true;
        lblVTrack(i).Visible = true;
        lblLabel(i).Visible = true;
        lblInstValTrack(i).Visible = true;
        lblInstVal(i).Visible = true;
    }
    // 8: dates in the system's formats.
    grfGrafico.XLabelFormat = FormatoDataOraStazione();
    // 9-10
    CaricaOpzioniTrend();
    CaricaTracceTrend();
    ApplicaTracce();
    AggiornaLegenda();
    // 11-15: captions from the string table.
    const int captions[][2] = {{2, 205}, {5, 206}, {6, 207}, {7, 208}, {9, 209}, {12, 210}, {21, 213}};
    for (auto [pulsante, id] : captions)
        if (EsisteStringa(id)) tbTrend(pulsante).Caption = Stringa(id);
    // Plant names 1..6 go onto buttons 13..18; a button whose name is empty stays hidden.
    for (int i = 1; i <= 6; ++i) {
        const QString& nome = NomiImpianti()[static_cast<size_t>(i)];
        if (nome.isEmpty()) continue;
        tbTrend(12 + i).Visible = true;
        tbTrend(12 + i).Caption = nome;
    }
    if (EsisteStringa(218)) lblLabelData.setCaption(Stringa(218));
    // At least one heading is written, so element 0, which is visible from design, gets a caption
    // even with no tracks.
    for (int i = 0; i < std::max(1, tracce); ++i) {
        const QString testo = StringaCon(219, QString::number(i + 1));
        lblLabel(i).setCaption(testo);
        lblInstVal(i).setCaption(testo);
    }
    for (int k = 0; k < 3; ++k)
        if (EsisteStringa(220 + k)) lblV(k).setCaption(Stringa(220 + k));
}

void Trend::Form_Activate() { AggiornaLegenda(); }

void Trend::Form_Resize() {
    // The minimum size is enforced only in the normal state.
    if (WindowState == StatoFinestra::Normale) {
        if (Width < LARGHEZZA_MINIMA) Width = LARGHEZZA_MINIMA;
        if (Height < ALTEZZA_MINIMA) Height = ALTEZZA_MINIMA;
    }
    // At the minimum size of 14850 × 8940 twips, w = 990 and h = 596. The cursor read-out then
    // sits at top 424 with width 969, and the legend at left 832 with height 415.
    const double h = Height / 15.0;
    const double w = std::round(Width / 15.0);
    frmVCursore.Top = h - 172;
    frmVCursore.Width = w - 21;
    frmInstVal.Top = frmVCursore.Top;
    frmInstVal.Width = frmVCursore.Width;
    DimensionaGrafico();
    frmLegenda.Left = w - 158;
    frmLegenda.Height = h - 181;
}

void Trend::tbTrend_ButtonClick(int indice) {
    if (indice < 1 || indice > PULSANTI) return;
    PulsanteBarraGrafico& p = tbTrend(indice);
    if (!p.Visible || !p.Enabled || p.Style == PulsanteBarraGrafico::Separatore) return;
    // The command is the button's caption, so the caption Form_Load sets is the text
    // EseguiComandoGrafico receives.
    const QString comando = p.Caption;
    // Below the level a button neither acts nor changes its pressed state.
    if (comando != Stringa(205) && LivelloUtente() < LIVELLO_COMANDI_GRAFICO) return;
    // The toolbar shows the pause switch and the current group itself.
    if (p.Style == PulsanteBarraGrafico::Interruttore) p.Value = p.Value ? 0 : 1;
    if (p.Style == PulsanteBarraGrafico::Gruppo)
        for (int i = 12; i <= 18; ++i) tbTrend(i).Value = i == indice ? 1 : 0;
    EseguiComandoGrafico(comando);
}

void Trend::lblLeg_MouseDown(int indice, int pulsante) {
    // Only the left button (1) counts, and only for an index below both the chart's variable count
    // and 12.
    if (pulsante != 1 || indice < 0 || indice >= std::min(grfGrafico.VarNum(), 12)) return;
    grfGrafico.VarIndex = indice;
    // While held, the track is drawn at twice its width with a highlight 4 wider: width 2 gives 4
    // and 8, and width 0 gives 1 and 5.
    const int larghezza = 2 * StileTraccia().SpessoreTraccia[static_cast<size_t>(indice)];
    grfGrafico.setVarLineWidth(std::max(1, larghezza));
    grfGrafico.setVarHighlightWidth(std::max(1, larghezza) + 4);
    grfGrafico.setVarHighlight(1);
    grfGrafico.Refresh();
}

void Trend::lblLeg_MouseUp(int indice, int pulsante) {
    if (pulsante != 1 || indice < 0 || indice >= std::min(grfGrafico.VarNum(), 12)) return;
    grfGrafico.VarIndex = indice;
    grfGrafico.setVarHighlight(0);
    grfGrafico.setVarLineWidth(std::max(1, StileTraccia().SpessoreTraccia[static_cast<size_t>(indice)]));
    grfGrafico.Refresh();
}

void Trend::grfGrafico_CursorMove() {
    frmVCursore.Visible = true;
    const double x = grfGrafico.CursorX();
    // A cursor position or value that is not finite shows as an empty caption.
    lblDate.setCaption(std::isfinite(x) ? TestoDataTrend(x) : QString());
    const int decimali = DecimaliFormato(grfGrafico.TrackYLabelFormat);
    for (int i = 0; i < std::min(grfGrafico.VarNum(), 12); ++i) {
        const double v = grfGrafico.CursorValue(i);
        lblVTrack(i).setCaption(std::isfinite(v) ? FormattaValore(v, decimali) : QString());
    }
}

void Trend::grfGrafico_MouseMove(double x, double y) {
    // The zone goes into the station slot that the history chart also uses, and the chart is
    // refreshed on every move.
    ZonaLimiteGrafico() = ZonaGrafico(x, y, grfGrafico.Width, grfGrafico.Height);
    grfGrafico.Refresh();
}

PartiGrafico Trend::Parti() {
    return {*this, grfGrafico, txtXYlimits, frmVCursore, ZoomTrendAttivo(), SEZIONE_TREND};
}

QString Trend::TestoCasella(int indice) {
    const int decimali = DecimaliFormato(grfGrafico.TrackYLabelFormat);
    switch (indice) {
        case 0: return FormattaValore(grfGrafico.TrackYDisplayMax, decimali);
        case 1: return FormattaValore(grfGrafico.TrackYDisplayMin, decimali);
        case 2: return TestoDataTrend(grfGrafico.XDisplayMin);
        // Index 3, and any larger index, opens with the last date shown.
        default: return TestoDataTrend(grfGrafico.XDisplayMax);
    }
}

LimitiX Trend::RegolaDate(int indice, const LimitiX& prima, double t) {
    // Box 3 moves the end of the X range and is given the current time as its bound; every other
    // date box moves the start.
    return indice == 3 ? ApplicaFineX(prima, t, DataOle(Adesso())) : ApplicaInizioX(prima, t);
}

Trend& trend() { return stazione().Parte<Trend>(); }
