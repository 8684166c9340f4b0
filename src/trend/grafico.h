#pragma once
// The routines of the real-time chart: its toolbar commands, sampling,
// legend and layout.
#include <QString>

#include <functional>

// A command of the chart's toolbar, by the caption of its button:
// "Stampa" the printout, "Avvia" and "Ferma" start and stop the live plotting
// (while supervision runs), "Pausa" toggles the chart's pause, "Cancella"
// clears its points, a plant name (NomiImpianti) shows that plant's tracks
// and "Opzioni" opens the options dialog. Any other text does nothing.
void EseguiComandoGrafico(const QString& comando);
// Recolours the legend and the read-outs after the chart and captions them
// with the track labels; empties the shown instant values (the values kept
// for the recorder stay, except those of tracks switched off).
void AggiornaLegenda();
// Applies StileTraccia to the chart's variables (shown, colour, width).
void ApplicaTracce();
// Fits the chart into the window, with or without the legend
// (LegendaTrendVisibile), margins constant in pixels; moves the limit boxes.
void DimensionaGrafico();

// One tick of the sampling timer: every track switched on gets a point of
// its slot's value at the same date, and its instant value.
void CampionaTrend();
// One tick of the legend timer: the next track is highlighted and its
// statistics shown.
void TickLegenda();

// The track mask of a plant group from the plant list file: "1"/"0" per
// track, the first character for track 0; all tracks when nothing is found.
QString MascheraTracceImpianto(const QString& nomeImpianto);

// The printout of the chart ("Stampa"): registered by the window code.
void ImpostaStampaGraficoTrend(std::function<void()> stampa);
