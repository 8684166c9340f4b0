/*
 * Runs the single options dialog for both the real-time chart and the history chart. The
 * constructor sizes the control arrays, wires the handlers and puts every control in its design
 * state. Apri repeats that reset, sets the captions from the string table and loads from the chart
 * that ModoOpzioniGrafico selects. The caricamento_ flag is raised across construction and Apri,
 * so handlers reached while controls are filled neither redraw nor recheck. Limit boxes are always
 * edited the same way: a LimitiOpzioni value is built from the four boxes' texts and the selected
 * format, a check rewrites it, and all four boxes are written back. OK and Applica save through
 * SalvaEApplica; OK and Annulla close through Chiudi, which gives input back to the main window
 * and the charts.
 */
#include "trend/opz_trend.h"

#include "config/cl_dialog.h"
#include "config/ini.h"
#include "platform/numeri.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"
#include "shell/mdi_form.h"
#include "trend/grafico.h"
#include "trend/opzioni_trend.h"
#include "trend/salva_opzioni_trend.h"
#include "trend/trend.h"
#include "trend/verifiche_opzioni.h"

namespace {
// The station-held part behind ModoOpzioniGrafico(): the text that MostraOpzioniGrafico assigns
// before Apri, and that ModoTrend reads afterwards.
struct ModuloOpzioniGrafico {
    QString ModoOpzioniGrafico;
};

// The colour boxes hold plain colours: red, green and blue only.
constexpr quint32 SOLO_RGB_OPZ = 0xFFFFFF;

// The label formats in cbTrackFormat, in list order. ImpostaFormato turns a format into a list
// index by its position here, so this order is the list's index order.
const QStringList& FormatiEtichetteOpz() {
    static const QStringList formati = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                        QStringLiteral("0.000")};
    return formati;
}

// No check of the index is made here. The format handler returns early when nothing is selected.
QString TestoSceltoOpz(const Elenco& elenco) { return elenco.List(elenco.ListIndex()); }
}  // namespace

// Returns a reference, so callers can both assign the mode and read it. The value lives in the
// station's part and stays between openings.
QString& ModoOpzioniGrafico() { return stazione().Parte<ModuloOpzioniGrafico>().ModoOpzioniGrafico; }

// The dialog held as a part of the station. MostraOpzioniGrafico asks it whether it is already
// visible.
frmOpzTrend& FrmOpzTrend() { return stazione().Parte<frmOpzTrend>(); }

// Case-sensitive: "trend" or "Trend " selects history mode.
bool frmOpzTrend::ModoTrend() { return ModoOpzioniGrafico() == QLatin1String("Trend"); }

// The arrays are sized before CollegaGestori, because its lambdas index them, and before
// StatoProgetto fills them.
frmOpzTrend::frmOpzTrend(QObject* genitore) : ModelloFinestra(genitore) {
    Frame.Dimensiona(6);
    txtNrTic.Dimensiona(2);
    optTyDiv.Dimensiona(2);
    Lin_opt.Dimensiona(2);
    optStampa.Dimensiona(2);
    lblTrackFormat.Dimensiona(3);
    for (auto* m : {&lblTrackName, &lblTrackColor, &lblTrackThick, &lblTrackEx, &txtTrackTick}) m->Dimensiona(NUMERO_TRACCE);
    for (auto* m : {&frTrack, &pctTrackColor, &pctTrackEx}) m->Dimensiona(NUMERO_TRACCE);
    chTrackEnable.Dimensiona(NUMERO_TRACCE);
    lnTrackEx.Dimensiona(NUMERO_TRACCE);
    chkFiltroEventi.Dimensiona(NUMERO_FILTRI);
    cmdUscita.Dimensiona(3);
    txtNrTic(0).ToolTipText = QStringLiteral("Numero di divisioni verticali (da 0 a 5)");
    txtNrTic(1).ToolTipText = QStringLiteral("Numero di divisioni orizzontali (da 0 a 5)");
    CollegaGestori();
    caricamento_ = true;
    StatoProgetto();
    caricamento_ = false;
}

// The handlers of the boxes that act on the dialog itself. While the dialog
// loads, the selections it makes in its lists run no check of their own (a
// stored interval of 10 s stays 10 s), and the track boxes wait for the one
// AbilitaTracce at the end of the load.
void frmOpzTrend::CollegaGestori() {
    chkLVert.Click = [this] {
        if (!caricamento_) DisegnaAnteprima();
    };
    // A copy of the same handler, so either grid box redraws the preview.
    chkLOriz.Click = chkLVert.Click;
    for (int k = 0; k < 2; ++k) {
        optTyDiv(k).Click = [this, k] {
            // Ticking one style box clears the other, so the pair acts as radio buttons. For
            // example, clicking optTyDiv(1) to 1 sets optTyDiv(0) to 0. This part runs even while
            // loading.
            if (optTyDiv(k).Value() == 1) optTyDiv(1 - k).setValue(0);
            if (!caricamento_) DisegnaAnteprima();
        };
        optStampa(k).Click = [this, k] {
            if (optStampa(k).Value() == 1) optStampa(1 - k).setValue(0);
        };
        // Every edit passes through CorreggiDivisioni, so the box holds only what that rule
        // accepts.
        txtNrTic(k).Change = [this, k] { txtNrTic(k).setText(CorreggiDivisioni(txtNrTic(k).Text())); };
    }
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        txtTrackTick(i).Change = [this, i] {
            txtTrackTick(i).setText(CorreggiSpessore(txtTrackTick(i).Text()));
            // The example line's width follows the corrected text at once, with no save needed.
            lnTrackEx(i).BorderWidth = ValoreConteggio(txtTrackTick(i).Text());
        };
        // Twice: the first run leaves the example line of a track ticked again
        // in the greyed colour its box had; the second gives it the track's colour.
        chTrackEnable(i).Click = [this] {
            if (caricamento_) return;
            AbilitaTracce();
            AbilitaTracce();
        };
    }
    cbTempo.Click = [this] {
        if (caricamento_) return;
        // Stringa(216) is the entry at index 0, which CaricaTrend selects for unit "S". Only a
        // switch to that entry rewrites the interval, through IntervalloPerSecondi.
        if (TestoSceltoOpz(cbTempo) == Stringa(216)) txtTempo.setText(IntervalloPerSecondi(txtTempo.Text()));
    };
    cbTrackFormat.Click = [this] {
        if (caricamento_ || cbTrackFormat.ListIndex() < 0) return;
        // The limits are taken with their current texts, then reformatted by CambiaFormatoLimiti
        // for the newly selected format. All four are written back.
        LimitiOpzioni l{txtTrackMin.Text(), txtTrackMax.Text(), txtTrackMin_Zoom.Text(), txtTrackMax_Zoom.Text(),
                        TestoSceltoOpz(cbTrackFormat)};
        CambiaFormatoLimiti(l, TestoSceltoOpz(cbTrackFormat));
        txtTrackMax.setText(l.Max);
        txtTrackMax_Zoom.setText(l.MaxZoom);
        txtTrackMin.setText(l.Min);
        txtTrackMin_Zoom.setText(l.MinZoom);
    };
}

// The dialog as it is created: the built-in track colours, width 2, only
// track 1's frame enabled, white-background printing chosen, empty boxes.
void frmOpzTrend::StatoProgetto() {
    // Tab 2 is enabled here; CaricaTrend disables it again for the real-time chart.
    SSTab1.Tab = 0;
    SSTab1.setTabEnabled(2, true);
    chkLVert.setValue(0);
    chkLOriz.setValue(0);
    optTyDiv(0).setValue(1);
    optStampa(1).setValue(1);
    chLegenda.setValue(0);
    for (int k = 0; k < 2; ++k) txtNrTic(k).setText(QString());
    pctCGraf.BackColor = 0;
    pctCDiv.BackColor = 32768;
    pctCCurs.BackColor = 65280;
    // Both lists are emptied because each load appends its entries. CaricaDalGrafico adds the four
    // formats and CaricaTrend the two units; without the clear, a second opening would hold
    // duplicates.
    cbTrackFormat.Clear();
    cbTempo.Clear();
    for (Etichetta* t : {&txtTrackMin, &txtTrackMax, &txtTrackMin_Zoom, &txtTrackMax_Zoom, &txtTempo}) t->setText(QString());
    lblFiltroEventi.setCaption(QString());
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        const quint32 colore = static_cast<quint32>(ColoriTracciaPredefiniti[static_cast<size_t>(i)]);
        chTrackEnable(i).setValue(0);
        chTrackEnable(i).Enabled = true;
        // Only track 0's frame starts enabled. The loaders' final AbilitaTracce re-enables frames
        // after each box.
        frTrack(i).Enabled = i == 0;
        lblTrackName(i).setCaption(QStringLiteral("  Nome traccia %1  ").arg(i + 1));
        pctTrackColor(i).BackColor = colore;
        lnTrackEx(i).BorderColor = colore;
        lnTrackEx(i).Visible = true;
        txtTrackTick(i).setText(QStringLiteral("2"));
    }
    for (int k = 0; k < NUMERO_FILTRI; ++k) chkFiltroEventi(k).setValue(0);
}

void frmOpzTrend::Apri() {
    caricamento_ = true;
    StatoProgetto();
    // Captions come from consecutive string ids. Buttons use 1401..1403 and tabs 1404..1406, so
    // cmdUscita(2) gets Stringa(1403). Frame(2) gets no caption.
    setCaption(Stringa(1400));
    for (int i = 0; i < 3; ++i) {
        cmdUscita(i).Caption = Stringa(1401 + i);
        SSTab1.setTabCaption(i, Stringa(1404 + i));
    }
    Frame(0).Caption = Stringa(1407);
    Frame(1).Caption = Stringa(1413);
    Frame(3).Caption = Stringa(1417);
    Frame(4).Caption = Stringa(1420);
    Frame(5).Caption = Stringa(1424);
    chkLVert.Caption = Stringa(1408);
    chkLOriz.Caption = Stringa(1409);
    lblCDiv.setCaption(Stringa(1410));
    optTyDiv(0).Caption = Stringa(1411);
    optTyDiv(1).Caption = Stringa(1412);
    lblCGraf.setCaption(Stringa(1414));
    lblCCurs.setCaption(Stringa(1415));
    chLegenda.Caption = Stringa(1416);
    optStampa(0).Caption = Stringa(1418);
    optStampa(1).Caption = Stringa(1419);
    lblTrackFormat(0).setCaption(Stringa(1421));
    lblTrackFormat(1).setCaption(Stringa(2396));
    lblTrackFormat(2).setCaption(Stringa(2397));
    lblTrackMin.setCaption(Stringa(1422));
    lblTrackMax.setCaption(Stringa(1423));
    lblTempo.setCaption(Stringa(1425));
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        chTrackEnable(i).Caption = Stringa(1426) + ' ' + QString::number(i + 1);
        lblTrackColor(i).setCaption(Stringa(1427));
        lblTrackThick(i).setCaption(Stringa(1428));
        lblTrackEx(i).setCaption(Stringa(1429));
    }
    lbl1.setCaption(Stringa(1430));
    // The seven filter boxes take 1431..1437.
    for (int k = 0; k < NUMERO_FILTRI; ++k) chkFiltroEventi(k).Caption = Stringa(1431 + k);
    SSTab1.Tab = 0;
    // The main window stays disabled until Chiudi enables it again.
    mdiForm().Abilitata = false;
    if (ModoTrend()) CaricaTrend();
    else CaricaStorico();
    // The flag drops only after the load, so the loaders' own DisegnaAnteprima and AbilitaTracce
    // calls are the ones that set the final state.
    caricamento_ = false;
}

// The settings every chart shows in the tab "Grafico".
void frmOpzTrend::CaricaDalGrafico(const GraficoTrend& g, const QString& sezione) {
    // Masking keeps the red, green and blue bits and drops any higher bits the chart's value
    // carries.
    pctCGraf.BackColor = g.TrackBackColor & SOLO_RGB_OPZ;
    pctCDiv.BackColor = g.GridColor & SOLO_RGB_OPZ;
    // The chart keeps the cursor combined with the background by exclusive or.
    pctCCurs.BackColor = (g.TrackBackColor ^ g.CursorColor) & SOLO_RGB_OPZ;
    // Mode 1 ticks horizontal lines only, 2 vertical only, 3 both. Any other mode leaves both
    // boxes as StatoProgetto cleared them.
    switch (static_cast<int>(g.GridMode)) {
        case 1: chkLOriz.setValue(1); break;
        case 2: chkLVert.setValue(1); break;
        case 3:
            chkLVert.setValue(1);
            chkLOriz.setValue(1);
            break;
        default: break;  // no grid, or a mode the chart does not know
    }
    // A style of 0 selects dashed (index 0); any other value selects solid.
    optTyDiv(g.GridStyle == 0 ? 0 : 1).setValue(1);
    // The change rule brings a count outside 0..5 to the nearest bound.
    txtNrTic(0).setText(QString::number(static_cast<qint64>(g.XMajorTicNum) - 2));
    txtNrTic(1).setText(QString::number(static_cast<qint64>(g.TrackYMajorTicNum) - 2));
    // The list was emptied by StatoProgetto, so after this it holds exactly the four formats.
    for (const QString& f : FormatiEtichetteOpz()) cbTrackFormat.AddItem(f);
    // The format is selected first, because the two limits below take their decimal count from the
    // selected entry.
    ImpostaFormato(g.TrackYLabelFormat);
    txtTrackMax.setText(FormattaValore(g.TrackYMax, DecimaliFormato(TestoSceltoOpz(cbTrackFormat))).trimmed());
    txtTrackMin.setText(FormattaValore(g.TrackYMin, DecimaliFormato(TestoSceltoOpz(cbTrackFormat))).trimmed());
    // The zoom limits come from the chart's configuration section. When none is stored, each
    // defaults to the scale limit just shown.
    txtTrackMin_Zoom.setText(LeggiIni(sezione, QStringLiteral("TrackYMin_Zoom"), txtTrackMin.Text()));
    txtTrackMax_Zoom.setText(LeggiIni(sezione, QStringLiteral("TrackYMax_Zoom"), txtTrackMax.Text()));
}

// A format the list does not hold shows as the chart draws it ("0.0").
void frmOpzTrend::ImpostaFormato(const QString& formato) {
    // Example: " 0.00 " is trimmed and normalized to "0.00", giving index 2.
    cbTrackFormat.setListIndex(static_cast<int>(FormatiEtichetteOpz().indexOf(FormatoEtichetteY(formato.trimmed()))));
}

void frmOpzTrend::CaricaTrend() {
    // History-only parts are hidden: the event filter tab and Frame(2). The sampling frame (5),
    // the legend box and its separators are shown.
    SSTab1.setTabEnabled(2, false);
    chLegenda.Visible = true;
    Lin_opt(0).Visible = true;
    Lin_opt(1).Visible = true;
    Frame(2).Visible = false;
    Frame(5).Visible = true;
    Trend& t = trend();
    // The chart takes no input until Chiudi enables it again.
    t.grfGrafico.Enabled = false;
    const OpzioniTrendDati& o = OpzioniTrend();
    // A stored value other than 0 or 1 keeps StatoProgetto's choice, white background.
    if (o.StampaSfondoBianco == 0 || o.StampaSfondoBianco == 1) optStampa(o.StampaSfondoBianco).setValue(1);
    cbTempo.AddItem(Stringa(216));
    cbTempo.AddItem(Stringa(217));
    CaricaDalGrafico(t.grfGrafico, SEZIONE_TREND);
    chLegenda.setValue(o.LegendaTrendVisibile == 1 ? 1 : 0);
    txtTempo.setText(QString::number(o.CampionamentoTrend));
    // Only exactly "S" selects seconds (index 0); any other unit selects minutes.
    cbTempo.setListIndex(o.UnitaCampionamentoTrend == QLatin1String("S") ? 0 : 1);
    DisegnaAnteprima();
    const StileTracciaDati& s = StileTraccia();
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        const auto k = static_cast<size_t>(i);
        chTrackEnable(i).setValue(s.TracciaAbilitata[k] ? 1 : 0);
        pctTrackColor(i).BackColor = static_cast<quint32>(s.ColoreTraccia[k]) & SOLO_RGB_OPZ;
        txtTrackTick(i).setText(QString::number(s.SpessoreTraccia[k]));
        pctTrackEx(i).BackColor = pctCGraf.BackColor;
    }
    // A slot without a channel cannot be drawn: its box is unticked and locked.
    Scambio& sc = scambio();
    // The name comes from the exchange label of the same slot, padded with two spaces each side
    // like the design-time captions.
    for (int i = NUMERO_TRACCE - 1; i >= 0; --i) {
        lblTrackName(i).setCaption("  " + sc.LabEtichetta(i).Caption() + "  ");
        if (sc.LabEtichetta(i).Tag == QLatin1String("0")) {
            lblTrackName(i).setCaption(QString());
            chTrackEnable(i).setValue(0);
            chTrackEnable(i).Enabled = false;
        }
    }
    // This single call at the end enables each frame after its box and puts back the stored colour
    // of each ticked track.
    AbilitaTracce();
}

void frmOpzTrend::CaricaStorico() {
    lblFiltroEventi.setCaption(QString());
    SSTab1.setTabEnabled(2, true);
    chLegenda.Visible = false;
    Lin_opt(0).Visible = false;
    Lin_opt(1).Visible = false;
    Frame(2).Visible = true;
    Frame(5).Visible = false;
    // GraficoAperto must already be set; MostraOpzioniGrafico sets it before Apri.
    GraficoTrend& grafico = *GraficoAperto;
    grafico.Enabled = false;
    // A print option other than 0 or 1 keeps the design choice, white background.
    const int16_t stampa = OpzioneStampaStorico();
    if (stampa == 0 || stampa == 1) optStampa(stampa).setValue(1);
    CaricaDalGrafico(grafico, SEZIONE_STORICO);
    DisegnaAnteprima();
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        const auto k = static_cast<size_t>(i);
        // Only the tracks of the loaded history (those in its legend) can be ticked;
        // each shows the name its legend entry shows.
        if (LegendaAperta && (*LegendaAperta)(i).Visible) {
            const Etichetta& voce = (*LegendaAperta)(i);
            chTrackEnable(i).setValue(1);
            lblTrackName(i).setCaption("  " + voce.Caption() + "  ");
        } else {
            chTrackEnable(i).setValue(0);
            chTrackEnable(i).Enabled = false;
            lblTrackName(i).setCaption(QString());
        }
        pctTrackColor(i).BackColor = static_cast<quint32>(ColoreTracciaStorico()[k]) & SOLO_RGB_OPZ;
        txtTrackTick(i).setText(QString::number(SpessoreTracciaStorico()[k]));
        pctTrackEx(i).BackColor = pctCGraf.BackColor;
    }
    AbilitaTracce();
    // Only a stored value of exactly 1 ticks a filter box.
    for (int k = 0; k < NUMERO_FILTRI; ++k) chkFiltroEventi(k).setValue(FiltroEventi()[static_cast<size_t>(k)] == 1 ? 1 : 0);
}

void frmOpzTrend::DisegnaAnteprima() {
    const auto abilitaGriglia = [this](bool verticali, bool orizzontali, bool stile) {
        txtNrTic(0).Enabled = verticali;
        txtNrTic(1).Enabled = orizzontali;
        optTyDiv(0).Enabled = stile;
        optTyDiv(1).Enabled = stile;
        lblCDiv.Enabled = stile;
        pctCDiv.Enabled = stile;
    };
    // Both boxes are folded into one key. For example, vertical ticked and horizontal not gives
    // 10: only shY shows, and only the vertical divisions box is enabled.
    switch (10 * chkLVert.Value() + chkLOriz.Value()) {
        case 0:
            shX.Visible = false;
            shY.Visible = false;
            abilitaGriglia(false, false, false);
            break;
        case 1:
            shX.Visible = true;
            shY.Visible = false;
            abilitaGriglia(false, true, true);
            break;
        case 10:
            shX.Visible = false;
            shY.Visible = true;
            abilitaGriglia(true, false, true);
            break;
        case 11:
            shX.Visible = true;
            shY.Visible = true;
            abilitaGriglia(true, true, true);
            break;
        default: break;  // a greyed box changes nothing
    }
    // optTyDiv(0) means dashed, so both preview grid shapes follow it.
    const bool tratteggiata = optTyDiv(0).Value() == 1;
    shX.Tratteggiata = tratteggiata;
    shY.Tratteggiata = tratteggiata;
    pctGraph.BackColor = pctCGraf.BackColor;
    shX.BorderColor = pctCDiv.BackColor;
    shY.BorderColor = pctCDiv.BackColor;
    lnCursor.BorderColor = pctCCurs.BackColor;
    // Only ticked tracks' example backgrounds follow the plot colour; unticked ones keep the
    // greyed face AbilitaTracce gave them.
    for (int i = 0; i < NUMERO_TRACCE; ++i)
        if (chTrackEnable(i).Value() == 1) pctTrackEx(i).BackColor = pctCGraf.BackColor;
}

void frmOpzTrend::AbilitaTracce() {
    const bool trend = ModoTrend();
    for (int i = 0; i < NUMERO_TRACCE; ++i) {
        const bool acceso = chTrackEnable(i).Value() == 1;
        for (Etichetta* e : {&lblTrackColor(i), &lblTrackThick(i), &txtTrackTick(i), &lblTrackEx(i), &lblTrackName(i)})
            e->Enabled = acceso;
        pctTrackColor(i).Enabled = acceso;
        frTrack(i).Enabled = acceso;
        lnTrackEx(i).Visible = acceso;
        // Copied before the box's colour is reset below, so the line takes the colour the box had
        // on entry. For a newly ticked track that is still the greyed face.
        lnTrackEx(i).BorderColor = pctTrackColor(i).BackColor;
        if (acceso) {
            const auto k = static_cast<size_t>(i);
            // The colour comes from the stored settings, not from the box. A colour picked for a
            // track but not yet saved is replaced whenever this runs.
            const int32_t memorizzato = trend ? StileTraccia().ColoreTraccia[k] : ColoreTracciaStorico()[k];
            pctTrackColor(i).BackColor = static_cast<quint32>(memorizzato) & SOLO_RGB_OPZ;
            txtTrackTick(i).BackColor = COLORE_SFONDO_FINESTRA;
            pctTrackEx(i).BackColor = pctCGraf.BackColor;
        } else {
            pctTrackColor(i).BackColor = COLORE_FACCIA_PULSANTI;
            txtTrackTick(i).BackColor = COLORE_FACCIA_PULSANTI;
            pctTrackEx(i).BackColor = COLORE_FACCIA_PULSANTI;
        }
    }
}

void frmOpzTrend::ScegliColore(Cornice& casella) {
    // Masked on the way in and on the way out, so only red, green and blue reach the colour dialog
    // and the box.
    int32_t colore = static_cast<int32_t>(casella.BackColor & SOLO_RGB_OPZ);
    Cl_Dialog dialogo;
    if (dialogo.GetColor(0, colore)) casella.BackColor = static_cast<quint32>(colore) & SOLO_RGB_OPZ;
}

void frmOpzTrend::pctCGraf_Click() {
    ScegliColore(pctCGraf);
    DisegnaAnteprima();
}

void frmOpzTrend::pctCDiv_Click() {
    // The grid colour box ignores clicks while DisegnaAnteprima has it disabled, that is, while no
    // grid lines are ticked.
    if (!pctCDiv.Enabled) return;
    ScegliColore(pctCDiv);
    DisegnaAnteprima();
}

void frmOpzTrend::pctCCurs_Click() {
    ScegliColore(pctCCurs);
    DisegnaAnteprima();
}

void frmOpzTrend::pctTrackColor_Click(int traccia) {
    // An index outside 0..11, or the box of an unticked track, is ignored.
    if (traccia < 0 || traccia >= NUMERO_TRACCE || !pctTrackColor(traccia).Enabled) return;
    ScegliColore(pctTrackColor(traccia));
    // The example line takes the new colour at once, without another AbilitaTracce.
    lnTrackEx(traccia).BorderColor = pctTrackColor(traccia).BackColor;
}

// Only limits that convert and agree are stored: the leaving checks of the
// four limit boxes (and, for the real-time chart, of the interval box) run
// first, whichever box had the focus.
void frmOpzTrend::SalvaEApplica() {
    LimitiOpzioni l{txtTrackMin.Text(), txtTrackMax.Text(), txtTrackMin_Zoom.Text(), txtTrackMax_Zoom.Text(),
                    TestoSceltoOpz(cbTrackFormat)};
    VerificaLimitiDaSalvare(l);
    txtTrackMin.setText(l.Min);
    txtTrackMax.setText(l.Max);
    txtTrackMin_Zoom.setText(l.MinZoom);
    txtTrackMax_Zoom.setText(l.MaxZoom);
    if (ModoTrend()) {
        // The interval box's leaving check runs here, so a box still focused when OK or Applica is
        // pressed is corrected before saving.
        LostFocus(txtTempo);
        SalvaOpzioniTrend();
        ApplicaTracce();
        AggiornaLegenda();
    } else {
        SalvaOpzioniStorico();
        // The history chart's owner learns of the save through this signal; the real-time chart is
        // updated directly above.
        emit OpzioniStoricoSalvate();
    }
}

void frmOpzTrend::Chiudi() {
    MDI_Form& mdi = mdiForm();
    // Both charts are enabled again, because either one may have been disabled by the loader that
    // ran.
    mdi.Abilitata = true;
    trend().grfGrafico.Enabled = true;
    if (GraficoAperto) GraficoAperto->Enabled = true;
    Hide();
    // The keyboard goes back to the main window.
    mdi.PortaDavanti();
}

// OK saves and closes, Applica saves and stays open, and Annulla closes without saving. Values an
// earlier Applica stored stay stored.
void frmOpzTrend::cmdUscita_Click(int indice) {
    switch (indice) {
        case 0:
            SalvaEApplica();
            Chiudi();
            break;
        case 1: SalvaEApplica(); break;
        case 2: Chiudi(); break;
        default: break;
    }
}

// Closing from the window manager or with Esc takes the Annulla path.
void frmOpzTrend::QueryUnload() { cmdUscita_Click(2); }

void frmOpzTrend::chkFiltroEventi_MouseMove(int casella) { lblFiltroEventi.setCaption(SpiegazioneFiltroEventi(casella)); }

void frmOpzTrend::SSTab1_MouseMove() { lblFiltroEventi.setCaption(QString()); }

// Width boxes hold one digit, so only the first character is selected; any other box selects its
// whole text.
std::pair<int, int> frmOpzTrend::SelezioneAlFuoco(const Etichetta& casella) {
    for (int i = 0; i < NUMERO_TRACCE; ++i)
        if (&casella == &txtTrackTick(i)) return {0, 1};
    return {0, static_cast<int>(casella.Text().size())};
}

void frmOpzTrend::LostFocus(Etichetta& casella) {
    LimitiOpzioni l{txtTrackMin.Text(), txtTrackMax.Text(), txtTrackMin_Zoom.Text(), txtTrackMax_Zoom.Text(),
                    TestoSceltoOpz(cbTrackFormat)};
    if (&casella == &txtTempo) {
        // The interval is corrected with the unit in mind: true when the seconds entry is
        // selected.
        txtTempo.setText(CorreggiIntervallo(txtTempo.Text(), TestoSceltoOpz(cbTempo) == Stringa(216)));
        return;
    }
    // Leaving a scale box runs VerificaScala, and leaving a zoom box runs LasciaZoom. Any other
    // box returns early and writes nothing back.
    if (&casella == &txtTrackMin) VerificaScala(l, QStringLiteral("MIN"));
    else if (&casella == &txtTrackMax) VerificaScala(l, QStringLiteral("MAX"));
    else if (&casella == &txtTrackMin_Zoom) LasciaZoom(l, QStringLiteral("MIN"));
    else if (&casella == &txtTrackMax_Zoom) LasciaZoom(l, QStringLiteral("MAX"));
    else return;
    txtTrackMin.setText(l.Min);
    txtTrackMax.setText(l.Max);
    txtTrackMin_Zoom.setText(l.MinZoom);
    txtTrackMax_Zoom.setText(l.MaxZoom);
}

// Enter moves through the limit boxes in order: Min, Max, zoom Min, zoom Max, then the interval
// box when the sampling frame shows (real-time mode). Otherwise the focus stays.
Etichetta* frmOpzTrend::Invio(Etichetta& casella) {
    if (&casella == &txtTempo) {
        LostFocus(txtTempo);
        return nullptr;
    }
    LimitiOpzioni l{txtTrackMin.Text(), txtTrackMax.Text(), txtTrackMin_Zoom.Text(), txtTrackMax_Zoom.Text(),
                    TestoSceltoOpz(cbTrackFormat)};
    Etichetta* prossima = nullptr;
    if (&casella == &txtTrackMin) {
        VerificaScala(l, QStringLiteral("MIN"));
        prossima = &txtTrackMax;
    } else if (&casella == &txtTrackMax) {
        VerificaScala(l, QStringLiteral("MAX"));
        prossima = &txtTrackMin_Zoom;
    } else if (&casella == &txtTrackMin_Zoom) {
        // On Enter the zoom boxes run VerificaZoom, not the LasciaZoom check used when they lose
        // the focus.
        VerificaZoom(l, QStringLiteral("MIN"));
        prossima = &txtTrackMax_Zoom;
    } else if (&casella == &txtTrackMax_Zoom) {
        VerificaZoom(l, QStringLiteral("MAX"));
        prossima = Frame(5).Visible ? &txtTempo : nullptr;
    } else {
        return nullptr;
    }
    txtTrackMin.setText(l.Min);
    txtTrackMax.setText(l.Max);
    txtTrackMin_Zoom.setText(l.MinZoom);
    txtTrackMax_Zoom.setText(l.MaxZoom);
    return prossima;
}

void MostraOpzioniGrafico(const QString& modo, GraficoTrend& grafico, Matrice<EtichettaGrafico>* legenda) {
    frmOpzTrend& dialogo = FrmOpzTrend();
    // The early return keeps an open dialog's chart, legend and edits as they are.
    if (dialogo.Visible()) return;  // already open, in front of every window
    // Mode, chart and legend are set before Apri, because Apri and its loaders read all three.
    ModoOpzioniGrafico() = modo;
    dialogo.GraficoAperto = &grafico;
    dialogo.LegendaAperta = legenda;
    dialogo.Apri();
    dialogo.Show();
}
