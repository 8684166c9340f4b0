#pragma once
// The history window: the history chart with its legend, the cursor read-out,
// the order's data and notes, the journal lines of the loaded span, the axis
// limit boxes and the toolbar with the plant buttons. The window's own
// coordinates are pixels; its size (Width, Height) is the outer size in pixels.
// The chart's settings are kept in [Form STORICO] of the configuration file.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controlli.h"
#include "platform/grafico_trend.h"
#include "trend/trend.h"

// A label or text box of the history window placed in the window's pixels
// (within its frame).
struct TestoStorico : Etichetta {
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
};

// A list of the history window, placed in the pixels of its frame.
struct ElencoStorico : Elenco {
    Proprieta<double> Width{this, 0};
    Proprieta<double> Height{this, 0};
};

class Storico : public ModelloFinestra, public GestoreGrafico {
    Q_OBJECT
public:
    explicit Storico(QObject* genitore = nullptr);

    static constexpr int NUMERO_TRACCE = 12;
    static constexpr int PULSANTI = 15;
    static constexpr int LARGHEZZA_MINIMA = 992, ALTEZZA_MINIMA = 658;
    static constexpr int LARGHEZZA_GRAFICO = 817, ALTEZZA_GRAFICO = 337;  // the chart's design size
    // The toolbar's buttons by number.
    static constexpr int STAMPA = 2, APRI_COMMESSA = 4, APRI_PERIODO = 5, TUTTO = 7, ULTIMO_IMPIANTO = 13,
                         OPZIONI = 15;

    Matrice<TestoStorico> lblStorico;  // 0 first data caption, 1 "Cliente:", 2 events title, 3 "Dati Commessa:"
    Matrice<TestoStorico> lblDati;     // 0 order number or period, 1 customer
    Elenco ListaFiltri;                // the event codes the event filter accepts
    GraficoTrend grfGrafico;
    Matrice<CasellaLimite> txtXYlimits;  // 0 highest Y, 1 lowest Y, 2 first date, 3 last date shown
    RiquadroGrafico frmLegenda;
    RiquadroGrafico pctLegenda;
    // One legend entry per track: hidden (no track), bold (a track of the
    // pressed plant), struck through (a hidden line), plain (shown again).
    Matrice<EtichettaGrafico> lblLeg;
    RiquadroGrafico frmNoteAllarmi;
    // 0 every journal line of the span (in front), 1 those the event filter
    // lets through (behind it: the report prints it).
    Matrice<ElencoStorico> lstEventi;
    TestoStorico txtNote;  // the order's data and notes; typing is discarded
    RiquadroGrafico frmVCursore;  // the cursor read-out, in front of frmNoteAllarmi
    Etichetta lblLabelData;
    Etichetta lblDate;
    Matrice<Etichetta> lblLabel;   // 0..11
    Matrice<Etichetta> lblVTrack;  // 0..11
    Matrice<PulsanteBarraGrafico> tbStorico;  // buttons 1..15
    std::vector<Bitmap> ilStorico;            // the toolbar pictures, image k at k - 1

    // The window's outer size, pixels.
    Proprieta<double> Width{this, 1000};
    Proprieta<double> Height{this, 680};

    // --- the window's own events ---
    void Form_Activate();  // the cursor read-out follows the legend
    void Form_GotFocus();
    void Form_Resize();    // keeps the minimum size in the normal state, then DimensionaStorico
    void tbStorico_ButtonClick(int indice);
    void lblLeg_MouseDown(int indice, int pulsante);
    void lblLeg_MouseUp(int indice, int pulsante);
    // Every key typed into the notes box is dropped.
    int txtNote_KeyPress(int) { return 0; }
    void grfGrafico_CursorMove();
    void grfGrafico_MouseMove(double x, double y);

protected:
    void Form_Load() override;
    PartiGrafico Parti() override;
    // The window repaints with a box open.
    void CasellaAperta() override { Refresh(); }
    // The boxes open with the texts of the chart's own labels.
    QString TestoCasella(int indice) override;
    // The date boxes move only the dates shown, within the loaded range.
    LimitiX RegolaDate(int indice, const LimitiX& prima, double t) override;
};

// The history window's state shared with the loaders and the report.
struct FinestraStoricoDati {
    int32_t ModoStoricoPeriodo = 1;  // 1 a period or day files, 0 one job order
    // The distinct units of the pressed plant's tracks, in track order, ended
    // by the first 0 (entries 0..11; 12 unused).
    std::array<int16_t, 13> StrumentoTraccia{};
    // The span of the order last loaded (OLE dates).
    double InizioStorico = 0;
    double FineStorico = 0;
};
FinestraStoricoDati& FinestraStorico();

// The zoom of the history chart.
bool& ZoomStoricoAttivo();

// What the history window runs of floors above it, registered at start-up;
// unset, each does nothing.
struct ServiziStoricoDati {
    std::function<void(const QString& comando)> ComandoPagina;  // a page command of the main window
    std::function<void()> Stampa;                                // the history report
};
ServiziStoricoDati& ServiziStorico();

// The history toolbar's commands, by caption: "Stampa" the report, "Apri
// Commessa" the job-order page (classic orders) or the open-order dialog
// (two-step orders), "Apri Periodo" the open-history dialog, a plant name its
// tracks and the event filter, "Opzioni" (from user level 20) the chart
// options dialog. Any other text does nothing.
void EseguiComandoStorico(const QString& comando);
// Opens the chart options dialog on the history chart and its legend; each
// save of the dialog applies the track styles, the legend and the event filter.
void ApriOpzioniStorico();
// Reads the chart keys of [Form STORICO] into the history chart, the print
// option and the event categories; a key that is absent or no number takes
// its default.
void CaricaOpzioniStorico();
// Reads each track's colour ("-1" or no number: the built-in one) and width
// (no number: 2) of [Form STORICO].
void CaricaTracceStorico();
// The track colours and widths on the chart's lines, then a redraw.
void ApplicaTracceStorico();
// The legend and the read-out boxes in the chart's background and track colours.
void AggiornaLegendaStorico();
// The cursor read-out's headings take the legend's captions and visibility.
void CopiaLegendaCursore();
// The filtered journal lstEventi(1): the lines of lstEventi(0) of the
// categories on and of the units of the pressed plant (ListaFiltri the codes
// accepted). With salva -1 each category first takes the value of its box in
// the options dialog (0, 1, or 2 greyed, which counts as off), also written to
// [Form STORICO] "FiltroEventi<k>".
void FiltraEventi(int16_t salva);
// The event filter's accepted codes, in order: "1000" for category 0, then
// for each category 1 to 6 that is on (value 1), for each unit of strumenti
// up to the first 0, its codes "1" NN and the category's suffixes.
std::vector<QString> CodiciFiltroEventi(const std::array<int16_t, 7>& filtro, const std::array<int16_t, 13>& strumenti);
// A journal line that one of the codes accepts: "1000" by its first four
// characters, any other by its first six.
bool RigaNelFiltro(const QString& riga, const std::vector<QString>& codici);
// Lays out the chart, its plot area, the limit boxes, the frames and the
// lists for the window's present size, then redraws.
void DimensionaStorico();
// Writes the plant buttons' captions into [IMPIANTI] of the plant list file
// (Pl0 "Tutto", Pl1..Pl6 the plant buttons; a placeholder "@" empty).
void SalvaPulsantiImpianti();
// StrumentoTraccia from the pressed plant button's tracks: the distinct units
// (Scambio.LabNumStrumento) of its tracks, or of every track when the group is
// not in the plant list.
void SelezionaTracceImpianto();

// The window of the station (created at first use, never destroyed).
Storico& storico();
