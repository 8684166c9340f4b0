#pragma once
// The commands of the real-time chart that the run control gives.
#include <QString>

// "Avvia" (string 206): while supervision runs, the chart's sampling and
// legend timers start, button 5 goes off and buttons 6 and 7 on. "Ferma"
// (string 208): the reverse. Any other command does nothing yet.
void EseguiComandoGrafico(const QString& comando);
// Recolours and shows or hides the legend of the real-time chart.
void AggiornaLegenda();
// Applies StileTraccia to the chart's variables (colour, width, shown).
void ApplicaTracce();
// Lays the chart out with or without the legend (LegendaTrendVisibile).
void DimensionaGrafico();
