#pragma once

// The printed history report: what the history window shows, on portrait A4
// pages. Every page carries a header block (the order or the period, the plant
// and the date of printing) and its number; the first page holds the chart
// and its legend; then, for an order, its notes; then the filtered journal
// lines, over as many pages as they need. The chart on screen, its current
// line and the stored track colours never change: the print look is an
// AspettoGrafico of its own.
//
// Lengths are millimetres in single precision from the printable area's top
// left corner, as the printer measures them.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/finestre/grafico_trend_qt.h"
#include "platform/stampante.h"

// The state of one print run.
struct StatoReportStorico {
    // The print box of every page: at most 189.8853 x 277.00390625 mm,
    // centred on the printable area.
    float MargineSinistro = 0, MargineSuperiore = 0, LarghezzaRiquadro = 0, AltezzaRiquadro = 0;
    int16_t ContatorePagine = 0;     // the current page's number (0 before the first header)
    float InizioContenuto = 0;       // first free y under the current page's header block
    float LimitePagina = 0;          // lowest y the bottom of a content line may reach
    float InizioSezione = 0;         // y where the next text section begins
    float AltezzaRigaNote = 0;       // the line height of the room check
};

// An order report when the window's first data caption is the order loader's
// "Commessa:" exactly; a period report otherwise.
bool ReportStoricoCommessa();

// The sections of one report, written through a printer already set up.
class ReportStorico {
public:
    explicit ReportStorico(Printer& stampante);

    // The whole report: print box, first page header, chart and legend,
    // notes, journal lines, the window-image page when StampaForm is on, and
    // the end of the document.
    void Stampa();

    // Begins a page: its number, a new printer page from page 2 on, the
    // header block of the report's kind and the page number.
    void StampaIntestazionePagina();
    void StampaIntestazioneCommessa();
    void StampaIntestazionePeriodo();
    void StampaRigheIntestazione(const std::vector<std::pair<QString, QString>>& righe);
    // "Pagina n" at the print box's bottom right; sets LimitePagina 3 mm above it.
    void StampaNumeroPagina();
    // Before a content line: a new page when a line of AltezzaRigaNote from
    // the print position would end below LimitePagina (ending on it still
    // fits); then x at the box's left edge + 5 mm.
    void VerificaSpazioPagina();
    // The filtered journal lines, 10 points, one under the other.
    void StampaRigheEventi();
    void StampaTitoloNote();
    // The notes after the notes box's heading line, broken to the print box.
    void StampaTestoNote();
    // The journal title, on a new page when it and one line do not fit.
    void StampaTitoloEventi();

    StatoReportStorico Stato;

private:
    // The chart title, the legend title and the legend; the chart's box.
    void StampaGraficoELegenda();
    void TestoA(float x, float y, const QString& testo);

    Printer& p_;
    float altoGrafico_ = 0, bassoGrafico_ = 0;
};

// The chart's print look for a box `altezza` x `larghezza` mm: white surround,
// a flat frame, the plot margins of the printout, and with the white-background
// option a white plot with the white tracks in black.
AspettoGrafico AspettoStampaStorico(float altezza, float larghezza);

// The printer set-up of the report, whatever the dialog offered: one copy,
// colour, portrait A4, "Arial Narrow" bold, black text without background.
void ImpostaStampanteStorico(Printer& stampante);
// The set-up, the start of the document and the report. False when the
// printer could not start: nothing is printed then.
bool StampaStoricoSu(Printer& stampante);

// The history toolbar's "Stampa": the printer dialog, then the report. A
// cancel prints and shows nothing; a printer that cannot start shows a
// critical box naming it.
void StampaStorico();
// Registers StampaStorico as the history toolbar's "Stampa".
void InstallaStampaStorico();
