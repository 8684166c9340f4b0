/*
 * Registers with the printout a callback that draws only the graph's profile, limited to the
 * segments in use, red and three pixels wide, through DipingiGraficoRicetta.
 */
#include "recipes/finestre/stampa_ricetta_qt.h"

#include "recipes/finestre/grafico_ricetta_qt.h"
#include "recipes/stampa_ricetta.h"

void InstallaStampaRicetta() {
    ImpostaDipintoProfiloStampa([](QPainter& pittore, const QRectF& area, const GraficoRicetta& grafico, int segmenti) {
        AspettoGraficoRicetta aspetto;
        aspetto.SoloProfilo = true;
        aspetto.ColoreProfilo = 0x0000FF;  // red
        aspetto.LarghezzaProfilo = 3;
        aspetto.ElementiProfilo = segmenti;
        DipingiGraficoRicetta(pittore, grafico, area, &aspetto);
    });
}
