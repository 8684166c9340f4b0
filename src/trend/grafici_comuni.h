#pragma once
// What the real-time chart and the history chart windows' models share
// besides their handlers (GestoreGrafico): the chart's events bound to the
// window's handlers, the toolbar's pictures and the limit boxes' places.
#include <QString>

#include <vector>

#include "trend/trend.h"

// The chart's events go to the window's handlers of the same names.
template <typename Finestra>
void CollegaEventiGrafico(Finestra& f) {
    f.grfGrafico.CursorMove = [&f] { f.grfGrafico_CursorMove(); };
    f.grfGrafico.Click = [&f] { f.grfGrafico_Click(); };
    f.grfGrafico.MouseMove = [&f](int, int, double x, double y) { f.grfGrafico_MouseMove(x, y); };
    f.grfGrafico.MouseUp = [&f](int pulsante, int, double, double) { f.grfGrafico_MouseUp(pulsante); };
}

// The toolbar's pictures of a series (image k at k - 1), `quante` at most: a
// picture whose file is missing stays empty, and its button shows its
// caption only. A failure to draw leaves the pictures as far as they came.
void DisegniBarraGrafico(std::vector<Bitmap>& immagini, const QString& serie, int quante);

// The four limit boxes made, each at its place (left, top, width, height in
// the chart's pixels).
void PostiCaselleLimite(Matrice<CasellaLimite>& caselle, const double (&posti)[4][4]);
