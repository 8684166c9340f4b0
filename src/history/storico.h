#pragma once
// The history window: the history chart with its legend, and the settings of
// that chart kept in [Form STORICO] of the configuration file.
#include <QString>

#include <array>
#include <cstdint>

#include "platform/controlli.h"
#include "platform/grafico_trend.h"

class Storico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Storico(QObject* genitore = nullptr);

    static constexpr int NUMERO_TRACCE = 12;

    // The toolbar's buttons, counted from 1 (button 4 opens the job orders,
    // button 15 the chart options).
    Matrice<Pulsante> tbStorico;
    // The history chart: 12 lines, nothing loaded until a history is opened.
    GraficoTrend grfGrafico;
    // The legend: its background and one entry per track, shown while track i
    // is loaded (caption the track's label, colour the track's).
    Cornice pctLegenda;
    Matrice<Etichetta> lblLeg;    // 0..11
    // The cursor read-out's value boxes.
    Matrice<Etichetta> lblVTrack; // 0..11

protected:
    void Form_Load() override;
};

// The zoom of the history chart.
bool& ZoomStoricoAttivo();

// The history toolbar's commands. "Opzioni" (string 213) opens the chart
// options dialog for the history chart, from user level 20.
void EseguiComandoStorico(const QString& comando);
// Opens the chart options dialog on the history chart and its legend; each
// save of the dialog applies the track styles, the legend and the event filter.
void ApriOpzioniStorico();
// Reads the chart keys of [Form STORICO] into the history chart, the print
// option and the event categories; a key that is absent takes its default.
void CaricaOpzioniStorico();
// Reads each track's colour ("-1": the built-in one) and width of [Form STORICO].
void CaricaTracceStorico();
// The track colours and widths on the chart's lines, then a redraw.
void ApplicaTracceStorico();
// The legend and the read-out boxes in the chart's background and track colours.
void AggiornaLegendaStorico();
// With salva non-zero, each category first takes the state of its box in the
// options dialog and is written to [Form STORICO] as "1" or "0".
void FiltraEventi(int16_t salva);

// The window of the station (created at first use, never destroyed).
Storico& storico();
