#pragma once
// The chart options dialog: one dialog for the real-time chart and the history
// chart. It shows the opening chart's settings when it opens, keeps the edited
// values in its controls (each box holding only valid input), and on OK or
// Applica saves them to the chart's section of the configuration file and
// applies them to the chart at once. While it is open the main window and the
// chart that opened it take no input; every way of closing it that is not OK
// acts as Annulla.
#include <QString>

#include "platform/controlli.h"
#include "platform/schede.h"
#include "trend/trend.h"

class GraficoTrend;

// Which chart the dialog serves: exactly "Trend" is the real-time chart, any
// other text the history chart.
QString& ModoOpzioniGrafico();

// Colours of the system's palette that the dialog's boxes take.
constexpr quint32 COLORE_SFONDO_FINESTRA = 0x80000005;  // a text box's background
constexpr quint32 COLORE_FACCIA_PULSANTI = 0x8000000F;  // the greyed button face

// A shape drawn by its border (the preview's grid).
struct Forma : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<quint32> BorderColor{this, 0};
    Proprieta<bool> Tratteggiata{this, true};  // dotted border, else solid
};

class frmOpzTrend : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmOpzTrend(QObject* genitore = nullptr);

    static constexpr int NUMERO_TRACCE = 12;
    static constexpr int NUMERO_FILTRI = 7;

    // Tabs: 0 "Grafico", 1 "Tracce", 2 "Filtro Eventi" (history mode only).
    Schede SSTab1{3};
    // 0 grid, 1 colour and legend, 2 the empty frame of history mode,
    // 3 printing, 4 Y axis, 5 sampling (real-time mode).
    Matrice<Cornice> Frame;

    // --- Tab "Grafico" ---
    CasellaSpunta chkLVert;            // vertical grid lines
    CasellaSpunta chkLOriz;            // horizontal grid lines
    Matrice<Etichetta> txtNrTic;       // 0 vertical, 1 horizontal divisions: "0".."5"
    Matrice<CasellaSpunta> optTyDiv;   // 0 dashed, 1 solid grid
    Etichetta lblCDiv, lblCGraf, lblCCurs;
    Cornice pctCDiv;                   // grid colour (BackColor)
    Cornice pctCGraf;                  // plot background colour
    Cornice pctCCurs;                  // cursor colour as seen on the background
    CasellaSpunta chLegenda;           // legend shown (real-time mode)
    Matrice<Cornice> Lin_opt;          // 0..1: the separator lines above chLegenda
    Matrice<CasellaSpunta> optStampa;  // 0 real colours, 1 white background
    Elenco cbTrackFormat;              // "0", "0.0", "0.00", "0.000"
    Matrice<Etichetta> lblTrackFormat; // 0 "Formato:", 1 "Scala:", 2 "Zoom:"
    Etichetta lblTrackMin, lblTrackMax;
    Etichetta txtTrackMin, txtTrackMax;            // scale limits
    Etichetta txtTrackMin_Zoom, txtTrackMax_Zoom;  // zoom limits
    Etichetta lblTempo;
    Etichetta txtTempo;                // sampling interval, whole number
    Elenco cbTempo;                    // "Secondi" / "Minuti"
    // The preview: background, two horizontal and two vertical grid lines, the cursor.
    Cornice pctGraph;
    Forma shX, shY;
    Linea lnCursor;

    // --- Tab "Tracce", one of each per track 0..11 ---
    Matrice<Cornice> frTrack;
    Matrice<CasellaSpunta> chTrackEnable;
    Matrice<Etichetta> lblTrackName;
    Matrice<Etichetta> lblTrackColor, lblTrackThick, lblTrackEx;
    Matrice<Cornice> pctTrackColor;    // the track's colour (BackColor)
    Matrice<Etichetta> txtTrackTick;   // width "1".."3"
    Matrice<Cornice> pctTrackEx;       // the example's background
    Matrice<Linea> lnTrackEx;          // the example line

    // --- Tab "Filtro Eventi" ---
    Etichetta lbl1;
    Matrice<CasellaSpunta> chkFiltroEventi;  // 0..6
    Etichetta lblFiltroEventi;               // explanation of the box under the mouse

    Matrice<Pulsante> cmdUscita;  // 0 OK, 1 Applica, 2 Annulla

    // Opens the dialog for the chart of ModoOpzioniGrafico: every control back
    // to its design state, then loaded from that chart; the main window and
    // that chart stop taking input.
    void Apri();
    // True in real-time mode.
    static bool ModoTrend();

    // The preview and the grid controls' enabling after the tab "Grafico".
    void DisegnaAnteprima();
    // Each track frame enabled after its box, with the track's stored colour
    // back in the box of every ticked track.
    void AbilitaTracce();

    // The colour boxes: the colour dialog opens on the box's colour; a
    // cancelled dialog keeps it.
    void pctCGraf_Click();
    void pctCDiv_Click();
    void pctCCurs_Click();
    void pctTrackColor_Click(int traccia);
    // 0 OK, 1 Applica, 2 Annulla.
    void cmdUscita_Click(int indice);
    // Esc, or a close by the window manager: as Annulla.
    void QueryUnload();

    // The mouse over filter box k, or over the tab control itself.
    void chkFiltroEventi_MouseMove(int casella);
    void SSTab1_MouseMove();

    // The chart the dialog was opened on, and for the history chart its
    // legend (the tracks it can tick); set by MostraOpzioniGrafico.
    GraficoTrend* GraficoAperto = nullptr;
    Matrice<EtichettaGrafico>* LegendaAperta = nullptr;

signals:
    // The history chart's options were saved and applied to its chart.
    void OpzioniStoricoSalvate();

public:

    // The focus rules of the text boxes. Getting the focus: the characters
    // selected, as (start, length).
    std::pair<int, int> SelezioneAlFuoco(const Etichetta& casella);
    // Leaving a box: its leaving check.
    void LostFocus(Etichetta& casella);
    // Enter in a box: its Enter action; the box the focus goes to (null: it stays).
    Etichetta* Invio(Etichetta& casella);

private:
    void StatoProgetto();
    void CaricaTrend();
    void CaricaStorico();
    void CaricaDalGrafico(const GraficoTrend& g, const QString& sezione);
    void ImpostaFormato(const QString& formato);
    void ScegliColore(Cornice& casella);
    void SalvaEApplica();
    void Chiudi();
    void CollegaGestori();
    bool caricamento_ = false;
};

frmOpzTrend& FrmOpzTrend();

// Opens the options dialog for a chart ("Trend" the real-time chart, anything
// else the history chart, whose legend comes with it), or brings it forward
// when it is already open.
void MostraOpzioniGrafico(const QString& modo, GraficoTrend& grafico, Matrice<EtichettaGrafico>* legenda = nullptr);
