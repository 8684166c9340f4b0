/*
 * Runs the history window. The constructor places its controls at their designed pixel sizes;
 * Form_Load fills captions, plant buttons, stored options and track looks, and sets an empty
 * three-day axis; DimensionaStorico fits everything to the window on each resize. Toolbar clicks
 * reach EseguiComandoStorico, which picks the command by comparing the button caption with
 * string-table texts. A plant selection shows only that plant's tracks and refilters the journal:
 * FiltraEventi turns the filter boxes and the instrument numbers of the pressed plant's tracks
 * into code prefixes, then copies the matching lines from the full list, lstEventi(0), into the
 * shown one, lstEventi(1). The window's shared state lives in one ModuloStorico per station.
 */
#include "history/storico.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "history/apri_storico.h"
#include "history/limiti_storico.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/stato.h"
#include "settings/file_tracce.h"
#include "settings/scambio.h"
#include "shell/pulsanti.h"
#include "trend/grafici_comuni.h"
#include "trend/grafico.h"
#include "trend/limiti_grafico.h"
#include "trend/opz_trend.h"
#include "trend/opzioni_trend.h"

namespace {
// Per-station state, reached only through StatoStorico(). salvataggioOpzioni keeps the
// options-dialog connection so that ApriOpzioniStorico can drop it before making a new one.
struct ModuloStorico {
    bool ZoomStoricoAttivo = false;
    FinestraStoricoDati finestra;
    ServiziStoricoDati servizi;
    QMetaObject::Connection salvataggioOpzioni;
};

ModuloStorico& StatoStorico() { return stazione().Parte<ModuloStorico>(); }

// Users below this level get no effect from the Opzioni command.
constexpr int LIVELLO_OPZIONI = 20;
const QString IMPIANTI = QStringLiteral("IMPIANTI");
// Default of every plant-list read, used as the "key missing" sentinel that ends the Pl and Tk
// scans.
const QString ASSENTE_IMPIANTI = QStringLiteral("??");

QString TestoDataStorico(double data) { return FormattaDataGrafico(data, FormatoDataOraStazione()); }

// The caption of the first pressed plant button, in toolbar order.
QString ImpiantoPremuto() {
    // The range runs from TUTTO, so "Tutto" itself counts as a plant. The result is empty only
    // when no group button has a nonzero Value.
    Storico& s = storico();
    for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i)
        if (s.tbStorico(i).Value != 0) return s.tbStorico(i).Caption;
    return QString();
}

// The section of a group in the plant list ("Pl" and its number), or empty.
QString SezioneImpianto(const QString& nome) {
    // Scans Pl0, Pl1, … until a key is missing. An empty stored value does not stop the scan. Pl0
    // holds the TUTTO caption as SalvaPulsantiImpianti writes it.
    const QString file = PercorsiProgramma().FileElencoImpianti;
    if (file.isEmpty() || nome.isEmpty()) return QString();
    for (int k = 0;; ++k) {
        const QString valore = LeggiChiaveFile(IMPIANTI, "Pl" + QString::number(k), ASSENTE_IMPIANTI, file);
        if (valore == ASSENTE_IMPIANTI) return QString();
        if (valore == nome) return "Pl" + QString::number(k);
    }
}
}  // namespace

bool& ZoomStoricoAttivo() { return StatoStorico().ZoomStoricoAttivo; }
FinestraStoricoDati& FinestraStorico() { return StatoStorico().finestra; }
ServiziStoricoDati& ServiziStorico() { return StatoStorico().servizi; }

Storico::Storico(QObject* genitore) : ModelloFinestra(genitore) {
    // Labels 0 and 1 are 57 px wide and labels 2 and 3 are 200 px wide; only label 2 starts
    // visible.
    lblStorico.Dimensiona(4);
    lblDati.Dimensiona(2);
    const double postiStorico[4][2] = {{8, 16}, {392, 16}, {8, 16}, {640, 16}};
    for (int i = 0; i < 4; ++i) {
        lblStorico(i).Left = postiStorico[i][0];
        lblStorico(i).Top = postiStorico[i][1];
        lblStorico(i).Width = i < 2 ? 57 : 200;
        lblStorico(i).Height = 17;
    }
    lblStorico(0).Visible = false;
    lblStorico(1).Visible = false;
    lblStorico(3).Visible = false;
    lblDati(0).Left = 72;
    lblDati(1).Left = 464;
    for (int i = 0; i < 2; ++i) {
        lblDati(i).Top = 8;
        lblDati(i).Height = 24;
        lblDati(i).FontBold = true;
        lblDati(i).Visible = false;
    }
    ListaFiltri.Visible = false;

    // The chart as designed: 12 lines, the scale -199.9 to 999.9, labels "0.0".
    grfGrafico.Left = 8;
    grfGrafico.Top = 40;
    grfGrafico.Width = LARGHEZZA_GRAFICO;
    grfGrafico.Height = ALTEZZA_GRAFICO;
    grfGrafico.setVarNum(NUMERO_TRACCE);
    grfGrafico.TrackYMin = -199.9;
    grfGrafico.TrackYMax = 999.9;
    grfGrafico.TrackYDisplayMin = -199.9;
    grfGrafico.TrackYDisplayMax = 999.9;
    grfGrafico.TrackYLabelFormat = QStringLiteral("0.0");
    grfGrafico.setBufferSize(10);
    grfGrafico.AutoRedraw = false;

    PostiCaselleLimite(txtXYlimits, {{21, 49, 41, 19}, {21, 330, 41, 19}, {21, 349, 105, 19}, {715, 349, 105, 19}});

    frmLegenda.Left = 832;
    frmLegenda.Top = 32;
    frmLegenda.Width = 145;
    frmLegenda.Height = 343;
    pctLegenda.Left = 8;
    pctLegenda.Top = 16;
    pctLegenda.Width = 129;
    pctLegenda.Height = 321;
    pctLegenda.BackColor = 0;
    lblLeg.Dimensiona(NUMERO_TRACCE);
    lblLabel.Dimensiona(NUMERO_TRACCE);
    lblVTrack.Dimensiona(NUMERO_TRACCE);
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        lblLeg(i).Visible = false;
        lblLeg(i).ForeColor = static_cast<quint32>(ColoriTracciaPredefiniti[static_cast<size_t>(i)]);
    }

    frmNoteAllarmi.Left = 8;
    frmNoteAllarmi.Top = 376;
    frmNoteAllarmi.Width = 969;
    frmNoteAllarmi.Height = 177;
    lstEventi.Dimensiona(2);
    for (int i = 0; i < 2; ++i) {
        lstEventi(i).Left = 8;
        lstEventi(i).Top = 32;
        lstEventi(i).Width = 625;
        lstEventi(i).Height = 134;
    }
    txtNote.Left = 640;
    txtNote.Top = 32;
    txtNote.Width = 321;
    txtNote.Height = 134;
    txtNote.Visible = false;

    frmVCursore.Left = 8;
    frmVCursore.Top = 376;
    frmVCursore.Width = 969;
    frmVCursore.Height = 177;
    frmVCursore.Visible = false;
    lblLabelData.setCaption(QStringLiteral("Data:"));
    lblDate.BackColor = 0xFFFFFF;

    // The toolbar: separators, print, the two opens, the plant group, options.
    tbStorico.Dimensiona(PULSANTI + 1);
    for (int i = 1; i <= PULSANTI; ++i) tbStorico(i).Style = PulsanteBarraGrafico::Separatore;
    for (int i : {STAMPA, APRI_COMMESSA, APRI_PERIODO, OPZIONI}) tbStorico(i).Style = PulsanteBarraGrafico::Normale;
    for (int i = TUTTO; i <= ULTIMO_IMPIANTO; ++i) {
        tbStorico(i).Style = PulsanteBarraGrafico::Gruppo;
        if (i > TUTTO) {
            tbStorico(i).Visible = false;
            // Unused plant slots stay hidden, and their caption carries an '@' so that
            // SalvaPulsantiImpianti stores them as empty.
            tbStorico(i).Caption = QString::number(i - TUTTO) + '@';
        }
    }
    // "Tutto" starts pressed, so ImpiantoPremuto has a plant from the start.
    tbStorico(TUTTO).Value = 1;
    tbStorico(STAMPA).Caption = QStringLiteral("Stampa");
    tbStorico(APRI_COMMESSA).Caption = QStringLiteral("Apri Commessa");
    tbStorico(APRI_PERIODO).Caption = QStringLiteral("Apri Periodo");
    tbStorico(TUTTO).Caption = QStringLiteral("Tutto");
    tbStorico(OPZIONI).Caption = QStringLiteral("Opzioni");

    CollegaEventiGrafico(*this);
}

void Storico::Form_Load() {
    // 1: the toolbar's pictures, the green series, and captions.
    DisegniBarraGrafico(ilStorico, QStringLiteral("VERDE"), 8);
    // Picture numbers are 1-based indexes into ilStorico, and each one is used only when the list
    // is long enough.
    const std::pair<int, int> immagini[] = {{STAMPA, 1}, {APRI_COMMESSA, 8}, {APRI_PERIODO, 8}, {OPZIONI, 7}};
    for (auto [pulsante, immagine] : immagini)
        if (immagine <= static_cast<int>(ilStorico.size())) tbStorico(pulsante).Disegno = ilStorico[immagine - 1];
    for (int i = TUTTO; i <= ULTIMO_IMPIANTO; ++i)
        if (ilStorico.size() >= 6) tbStorico(i).Disegno = ilStorico[5];
    // Commands are dispatched by caption, so these captions must equal the Stringa texts that
    // EseguiComandoStorico compares against.
    const int captions[][2] = {{STAMPA, 205}, {APRI_COMMESSA, 3903}, {APRI_PERIODO, 3904}, {TUTTO, 210}, {OPZIONI, 213}};
    for (auto [pulsante, id] : captions)
        if (EsisteStringa(id)) tbStorico(pulsante).Caption = Stringa(id);
    // NomiImpianti entries 1 to 6 go to the buttons after TUTTO; an empty name leaves its hidden
    // placeholder in place.
    for (int k = 1; k <= 6; ++k) {
        const QString& nome = NomiImpianti()[static_cast<size_t>(k)];
        if (nome.isEmpty()) continue;
        tbStorico(TUTTO + k).Visible = true;
        tbStorico(TUTTO + k).Caption = nome;
    }
    // 2-3
    FinestraStorico().ModoStoricoPeriodo = 1;
    setCaption(Stringa(3900));
    lblStorico(2).setCaption(Stringa(3901));
    lblStorico(3).setCaption(Stringa(3902));
    if (EsisteStringa(218)) lblLabelData.setCaption(Stringa(218));
    for (int i = 0; i < NUMERO_TRACCE; ++i) lblLabel(i).setCaption(StringaCon(3905, QString::number(i + 1)));
    // 4
    SalvaPulsantiImpianti();
    SelezionaTracceImpianto();
    // 5-6
    grfGrafico.XLabelFormat = FormatoDataOraStazione();
    CaricaOpzioniStorico();
    CaricaTracceStorico();
    // Applying must come after loading, and AggiornaLegendaStorico reads VarLineColor back from
    // the chart, so it must follow ApplicaTracceStorico.
    ApplicaTracceStorico();
    AggiornaLegendaStorico();
    // 7: an empty time axis of the last three days.
    const double adesso = DataOle(Adesso());
    // OLE dates count days, so a span of 3 is three days ending now.
    grfGrafico.XSpan = 3;
    grfGrafico.XMin = adesso - 3;
    grfGrafico.XMax = adesso;
    grfGrafico.SetXRange(adesso - 3, adesso);
    // 8: the real-time chart's shown Y range.
    grfGrafico.TrackYDisplayMin = trend().grfGrafico.TrackYDisplayMin;
    grfGrafico.TrackYDisplayMax = trend().grfGrafico.TrackYDisplayMax;
    // 9
    grfGrafico.Refresh();
    Refresh();
}

void Storico::Form_Activate() { CopiaLegendaCursore(); }

void Storico::Form_GotFocus() {
    // Only mode 1 changes the labels here; in any other mode their visibility stays as it was.
    if (FinestraStorico().ModoStoricoPeriodo == 1) {
        lblStorico(0).Visible = true;
        lblDati(0).Visible = true;
        lblStorico(1).Visible = false;
        lblDati(1).Visible = false;
        lblStorico(3).Visible = false;
    }
    Refresh();
}

void Storico::Form_Resize() {
    // The minimum size is enforced only in the normal state; maximized or minimized windows are
    // laid out at their current size.
    if (WindowState == StatoFinestra::Normale) {
        if (Width < LARGHEZZA_MINIMA) Width = LARGHEZZA_MINIMA;
        if (Height < ALTEZZA_MINIMA) Height = ALTEZZA_MINIMA;
    }
    DimensionaStorico();
}

void DimensionaStorico() {
    Storico& s = storico();
    GraficoTrend& g = s.grfGrafico;
    const double w = std::round(double(s.Width)), h = std::round(double(s.Height));
    // The chart, its plot keeping the margins in pixels of the design chart.
    const double lg = std::max(1.0, w - 173), ag = std::max(1.0, h - 321);
    g.Width = static_cast<int>(lg);
    g.Height = static_cast<int>(ag);
    g.AreaLeft = 817 * 0.08 / lg;
    g.AreaRight = 1 - 817 * (1 - 0.93) / lg;
    g.AreaTop = 409 * 0.05 / ag;
    g.AreaBottom = 1 - 409 * (1 - 0.92) / ag;
    // The limit boxes over the axis labels.
    s.txtXYlimits(1).Top = ag - 4;
    s.txtXYlimits(2).Top = ag + 12;
    s.txtXYlimits(3).Top = ag + 12;
    s.txtXYlimits(3).Left = lg - 102;
    // The frames under the chart.
    s.frmVCursore.Top = ag + 47;
    s.frmVCursore.Width = w - 21;
    s.frmNoteAllarmi.Top = ag + 47;
    s.frmNoteAllarmi.Width = w - 21;
    const double cornice = s.frmNoteAllarmi.Width;
    if (FinestraStorico().ModoStoricoPeriodo == 1) {
        for (int i = 0; i < 2; ++i) s.lstEventi(i).Width = cornice - 16;
    } else {
        // The notes box shares the frame with the lists. A frame 969 wide gives lists 625 wide
        // (969 / 1.5504), and a notes box at 8 + 625 + 15 = 648 that is 969 - 625 - 23 = 321 wide.
        const double elenco = cornice / 1.5504;
        for (int i = 0; i < 2; ++i) s.lstEventi(i).Width = elenco;
        s.txtNote.Left = s.lstEventi(0).Left + elenco + 15;
        s.txtNote.Width = cornice - elenco - 23;
        s.lblStorico(3).Left = s.txtNote.Left;
    }
    // The legend frame stays 158 px from the right edge and grows with the window height.
    s.frmLegenda.Left = w - 158;
    s.frmLegenda.Height = h - 315;
    g.Refresh();
    s.Refresh();
}

void Storico::tbStorico_ButtonClick(int indice) {
    // Clicks on index 0, on out-of-range indexes, and on hidden, disabled or separator buttons do
    // nothing.
    if (indice < 1 || indice > PULSANTI) return;
    PulsanteBarraGrafico& p = tbStorico(indice);
    if (!p.Visible || !p.Enabled || p.Style == PulsanteBarraGrafico::Separatore) return;
    // The group acts as radio buttons. The new Value is set before the command runs, so
    // ImpiantoPremuto already sees the new plant.
    if (p.Style == PulsanteBarraGrafico::Gruppo)
        for (int i = TUTTO; i <= ULTIMO_IMPIANTO; ++i) tbStorico(i).Value = i == indice ? 1 : 0;
    EseguiComandoStorico(p.Caption);
}

void Storico::lblLeg_MouseDown(int indice, int pulsante) {
    // A left press highlights the track. Thickness 2 gives a 4 px line with an 8 px highlight; the
    // left release in lblLeg_MouseUp restores the stored thickness.
    if (pulsante != 1 || indice < 0 || indice >= std::min(grfGrafico.VarNum(), NUMERO_TRACCE)) return;
    grfGrafico.VarIndex = indice;
    const int larghezza = 2 * SpessoreTracciaStorico()[static_cast<size_t>(indice)];
    grfGrafico.setVarLineWidth(larghezza);
    grfGrafico.setVarHighlightWidth(larghezza + 4);
    grfGrafico.setVarHighlight(1);
    grfGrafico.Refresh();
}

void Storico::lblLeg_MouseUp(int indice, int pulsante) {
    if (indice < 0 || indice >= std::min(grfGrafico.VarNum(), NUMERO_TRACCE)) return;
    EtichettaGrafico& e = lblLeg(indice);
    if (pulsante == 1) {
        grfGrafico.VarIndex = indice;
        grfGrafico.setVarHighlight(0);
        grfGrafico.setVarLineWidth(SpessoreTracciaStorico()[static_cast<size_t>(indice)]);
        grfGrafico.Refresh();
        return;
    }
    // Another button: a bold entry (a track of the pressed plant) stays.
    if (e.FontBold) return;
    grfGrafico.VarIndex = indice;
    if (e.FontStrikethru) {
        e.FontStrikethru = false;
        grfGrafico.setVarVisible(true);
    } else {
        e.FontStrikethru = true;
        e.FontBold = false;
        e.FontUnderline = false;
        grfGrafico.setVarVisible(false);
    }
    grfGrafico.Refresh();
}

void Storico::grfGrafico_CursorMove() {
    frmVCursore.Visible = true;
    const double x = grfGrafico.CursorX();
    // A cursor away from data gives a non-finite X, and the date is then blank.
    lblDate.setCaption(std::isfinite(x) ? TestoDataStorico(x) : QString());
    for (int i = 0; i < std::min(grfGrafico.VarNum(), NUMERO_TRACCE); ++i) {
        const EtichettaGrafico& e = lblLeg(i);
        // A gap, a hidden or struck-through track: nothing to read.
        const double v = e.Visible && !e.FontStrikethru ? grfGrafico.CursorValue(i) : NAN;
        lblVTrack(i).setCaption(FormattaValoreGrafico(v, grfGrafico.TrackYLabelFormat));
    }
}

void Storico::grfGrafico_MouseMove(double x, double y) {
    grfGrafico.Refresh();
    // The zone is computed in chart pixels and kept in the shared ZonaLimiteGrafico.
    ZonaLimiteGrafico() = ZonaGrafico(x, y, grfGrafico.Width, grfGrafico.Height);
}

PartiGrafico Storico::Parti() {
    // Bundles the parts that the shared chart code works on, with this window's zoom flag and
    // settings section.
    return {*this, grfGrafico, txtXYlimits, frmVCursore, ZoomStoricoAttivo(), SEZIONE_STORICO};
}

// Index 0 is the Y maximum, 1 the Y minimum, 2 the first shown date, and any other index the last
// shown date.
QString Storico::TestoCasella(int indice) {
    const QString formato = grfGrafico.TrackYLabelFormat;
    switch (indice) {
        case 0: return FormattaValoreGrafico(grfGrafico.TrackYDisplayMax, formato);
        case 1: return FormattaValoreGrafico(grfGrafico.TrackYDisplayMin, formato);
        case 2: return FormattaDataGrafico(grfGrafico.XDisplayMin, grfGrafico.XLabelFormat);
        default: return FormattaDataGrafico(grfGrafico.XDisplayMax, grfGrafico.XLabelFormat);
    }
}

LimitiX Storico::RegolaDate(int indice, const LimitiX& prima, double t) {
    // Same numbering as TestoCasella: box 3 sets the end and every other box sets the start.
    return indice == 3 ? FineXStorico(prima, t) : InizioXStorico(prima, t);
}

Storico& storico() { return stazione().Parte<Storico>(); }

void EseguiComandoStorico(const QString& comando) {
    Storico& s = storico();
    // The level check runs first, so a low-level user's Opzioni click returns before any other
    // comparison.
    if (comando == Stringa(213) && LivelloUtente() < LIVELLO_OPZIONI) return;
    if (comando == Stringa(205)) {
        if (ServiziStorico().Stampa) ServiziStorico().Stampa();
        return;
    }
    if (comando == Stringa(3904)) {
        FrmApriStorico().Show();
        return;
    }
    if (comando == Stringa(3903)) {
        // Order opening depends on ModoCommesse: 1 sends the lot page command, 2 opens the order
        // dialog, and any other value does nothing.
        if (ModoCommesse() == 1) {
            if (ServiziStorico().ComandoPagina) ServiziStorico().ComandoPagina(NomiComandi().ComandoLotto);
        } else if (ModoCommesse() == 2) {
            FrmApriCommessa().Show();
            FrmApriCommessa().Form_Activate();
        }
        return;
    }
    // A plant name shows its tracks in bold and strikes out the rest. FiltraEventi(0) then
    // refilters without saving the filter boxes.
    if (std::find(NomiImpianti().begin(), NomiImpianti().end(), comando) != NomiImpianti().end() &&
        !comando.isEmpty()) {
        const QString maschera = MascheraTracceImpianto(comando);
        GraficoTrend& g = s.grfGrafico;
        for (int i = 0; i < std::min(g.VarNum(), Storico::NUMERO_TRACCE); ++i) {
            const bool acceso = TracciaNelGruppo(maschera, i);
            g.VarIndex = i;
            EtichettaGrafico& e = s.lblLeg(i);
            e.FontStrikethru = !acceso;
            e.FontBold = acceso;
            e.FontUnderline = false;
            g.setVarVisible(acceso);
        }
        FiltraEventi(0);
        g.Refresh();
        return;
    }
    if (comando == Stringa(213)) ApriOpzioniStorico();
}

void SalvaPulsantiImpianti() {
    Storico& s = storico();
    const QString file = PercorsiProgramma().FileElencoImpianti;
    if (file.isEmpty()) return;
    for (int i = Storico::TUTTO, k = 0; i <= Storico::ULTIMO_IMPIANTO; ++i, ++k) {
        const QString caption = s.tbStorico(i).Caption;
        // Keys Pl0 upwards follow toolbar order from TUTTO. A placeholder caption with '@' is
        // written as empty, and with no plant-list path nothing is written.
        ScriviChiaveFile(IMPIANTI, "Pl" + QString::number(k), caption.contains('@') ? QString() : caption, file);
    }
}

void SelezionaTracceImpianto() {
    auto& strumenti = FinestraStorico().StrumentoTraccia;
    const QString sezione = SezioneImpianto(ImpiantoPremuto());
    const QString file = PercorsiProgramma().FileElencoImpianti;
    // StrumentoTraccia is rebuilt from scratch as distinct, nonzero instrument numbers in its
    // first 12 slots, packed from the front.
    std::fill(strumenti.begin(), strumenti.end(), int16_t(0));
    auto aggiungi = [&](int traccia) {
        const int16_t u = static_cast<int16_t>(Val(scambio().LabNumStrumento(traccia).Caption()));
        for (size_t k = 0; k < 12; ++k) {
            // A number already present, including 0 (which matches the first empty slot), is
            // skipped. Once all 12 slots hold other numbers, further units are dropped.
            if (strumenti[k] == u) return;
            if (strumenti[k] == 0) {
                strumenti[k] = u;
                return;
            }
        }
    };
    if (sezione.isEmpty()) {
        // A group not in the plant list: the units of every track.
        for (int t = 0; t < Storico::NUMERO_TRACCE; ++t) aggiungi(t);
        return;
    }
    for (int t = 0; t < Storico::NUMERO_TRACCE; ++t) {
        const QString valore = LeggiChiaveFile(sezione, "Tk" + QString::number(t), ASSENTE_IMPIANTI, file);
        // Tk keys are read in order until the first missing one; only the value "1" selects a
        // track.
        if (valore == ASSENTE_IMPIANTI) break;
        if (valore == QLatin1String("1")) aggiungi(t);
    }
}

void ApriOpzioniStorico() {
    Storico& st = storico();
    frmOpzTrend& dialogo = FrmOpzTrend();
    // Dropping the old connection first keeps one save from running the refresh twice. The &st
    // context ends the connection when the window is destroyed.
    QObject::disconnect(StatoStorico().salvataggioOpzioni);
    StatoStorico().salvataggioOpzioni = QObject::connect(&dialogo, &frmOpzTrend::OpzioniStoricoSalvate, &st, [] {
        ApplicaTracceStorico();
        AggiornaLegendaStorico();
        // -1 makes FiltraEventi store the dialog's filter boxes before refiltering.
        FiltraEventi(-1);
    });
    MostraOpzioniGrafico(QStringLiteral("Storico"), st.grfGrafico, &st.lblLeg);
}

void CaricaOpzioniStorico() {
    GraficoTrend& g = storico().grfGrafico;
    CaricaChiaviGrafico(g, SEZIONE_STORICO);
    // A value beyond 16 bits is not a print option: the white background stays.
    const int32_t stampa = LeggiChiaveGrafico(SEZIONE_STORICO, QStringLiteral("iOpzioniStampa"), 1);
    if (stampa >= INT16_MIN && stampa <= INT16_MAX) OpzioneStampaStorico() = static_cast<int16_t>(stampa);
    for (int i = 0; i < 7; ++i) {
        const int32_t f = LeggiChiaveGrafico(SEZIONE_STORICO, "FiltroEventi" + QString::number(i), 0);
        FiltroEventi()[static_cast<size_t>(i)] = f >= INT16_MIN && f <= INT16_MAX ? static_cast<int16_t>(f) : 0;
    }
}

void CaricaTracceStorico() {
    for (size_t i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        // Colours default to "-1", which ColoreTracciaChiave resolves per track; thicknesses
        // default to 2.
        const QString colore = LeggiIni(SEZIONE_STORICO, "TrackColor" + n, QStringLiteral("-1"));
        ColoreTracciaStorico()[i] = ColoreTracciaChiave(colore, i);
        SpessoreTracciaStorico()[i] = LeggiChiaveGrafico(SEZIONE_STORICO, "TrackThick" + n, 2);
    }
}

void ApplicaTracceStorico() {
    GraficoTrend& g = storico().grfGrafico;
    for (int i = 0; i < g.VarNum() && i < Storico::NUMERO_TRACCE; ++i) {
        g.VarIndex = i;
        g.setVarLineColor(static_cast<quint32>(ColoreTracciaStorico()[static_cast<size_t>(i)]));
        g.setVarLineWidth(SpessoreTracciaStorico()[static_cast<size_t>(i)]);
    }
    g.Refresh();
}

void AggiornaLegendaStorico() {
    Storico& s = storico();
    GraficoTrend& g = s.grfGrafico;
    const quint32 sfondo = g.TrackBackColor;
    s.pctLegenda.BackColor = sfondo;
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        Etichetta& valore = s.lblVTrack(i);
        valore.BackColor = sfondo;
        // A box without a line shows its text in its background colour.
        valore.ForeColor = sfondo;
        if (i < g.VarNum()) {
            g.VarIndex = i;
            valore.ForeColor = g.VarLineColor();
            s.lblLeg(i).ForeColor = g.VarLineColor();
        }
    }
    s.Refresh();
}

void CopiaLegendaCursore() {
    Storico& s = storico();
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        const EtichettaGrafico& e = s.lblLeg(i);
        // Cursor value and caption follow each legend entry's visibility and caption.
        s.lblVTrack(i).Visible = e.Visible;
        s.lblLabel(i).Visible = e.Visible;
        s.lblLabel(i).setCaption(e.Caption());
    }
}

std::vector<QString> CodiciFiltroEventi(const std::array<int16_t, 7>& filtro, const std::array<int16_t, 13>& strumenti) {
    static const char* const SUFFISSI[7][5] = {
        {},
        {"000", "001", "010", "110"},
        {"002", "003", "004", "005", "006"},
        {"007", "107"},
        {"008", "108"},
        {"009", "109"},
        {"211", "212", "213"},
    };
    std::vector<QString> codici;
    // Box 0 alone gives the plain prefix "1000". Boxes 1 to 6 count only when ticked (1), not when
    // greyed (2).
    if (filtro[0] == 1) codici.emplace_back(QStringLiteral("1000"));
    for (size_t k = 1; k < 7; ++k) {
        if (filtro[k] != 1) continue;
        // Units are read until the first zero. Each unit gives "1", its two-digit number and a
        // suffix: unit 7 with box 3 gives "107007" and "107107". The null tails of short rows, and
        // the all-null row 0, are skipped.
        for (size_t s = 0; s < 12 && strumenti[s] != 0; ++s)
            for (const char* suffisso : SUFFISSI[k])
                if (suffisso) codici.push_back('1' + QString::number(strumenti[s]).rightJustified(2, '0') + suffisso);
    }
    return codici;
}

bool RigaNelFiltro(const QString& riga, const std::vector<QString>& codici) {
    for (const QString& c : codici) {
        // "1000" matches any line starting with it; every other code must equal the line's first
        // six characters. No codes means no line passes.
        if (c == QLatin1String("1000") ? riga.startsWith(c) : riga.size() >= 6 && QStringView(riga).left(6) == c)
            return true;
    }
    return false;
}

void FiltraEventi(int16_t salva) {
    // Only -1 saves the boxes; any other value refilters with the stored filter.
    if (salva == -1) {
        // Each box as it stands: 0 unticked, 1 ticked, 2 greyed (off, kept as 2).
        frmOpzTrend& dialogo = FrmOpzTrend();
        for (int i = 0; i < 7; ++i) {
            const int16_t v = static_cast<int16_t>(dialogo.chkFiltroEventi(i).Value());
            FiltroEventi()[static_cast<size_t>(i)] = v;
            ScriviIni(SEZIONE_STORICO, "FiltroEventi" + QString::number(i), QString::number(v));
        }
    }
    // Units are recomputed first, so the codes follow the currently pressed plant.
    SelezionaTracceImpianto();
    Storico& s = storico();
    const std::vector<QString> codici = CodiciFiltroEventi(FiltroEventi(), FinestraStorico().StrumentoTraccia);
    s.ListaFiltri.Clear();
    for (const QString& c : codici) s.ListaFiltri.AddItem(c);
    Elenco& tutti = s.lstEventi(0);
    Elenco& filtrati = s.lstEventi(1);
    filtrati.Clear();
    std::vector<QString> accettate;
    // Matching lines keep their order from the full list.
    for (const QString& riga : tutti.Voci())
        if (RigaNelFiltro(riga, codici)) accettate.push_back(riga);
    filtrati.ImpostaVoci(std::move(accettate));
}
