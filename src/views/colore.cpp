/*
 * Colours one analytic value cell: only allarme -1 gives red with white bold text, and any other
 * value restores white with the normal text.
 */
#include "views/colore.h"

#include "views/analitico.h"

void ColoraValore(int numeroUnita, int indice, int allarme) {
    const bool rosso = allarme == -1;
    Analitico& an = analitico();
    Matrice<Etichetta>* celle = nullptr;
    int righe = 0;
    if (numeroUnita >= 1 && numeroUnita <= 8) {
        celle = &an.LabValAnaliticoStrumento(numeroUnita);
        righe = Analitico::RIGHE_STRUMENTO;
    } else if (numeroUnita >= 90 && numeroUnita <= 98) {
        // Unit 90 is zone 1 and unit 98 is zone 9.
        celle = &an.LabValAnaliticoZona(numeroUnita - 89);
        righe = Analitico::RIGHE_PROGRAMMATORE;
    }
    if (!celle || indice < 0 || indice >= righe) return;
    Etichetta& cella = (*celle)(indice);
    cella.BackColor = rosso ? COLORE_ROSSO : COLORE_BIANCO;
    cella.ForeColor = rosso ? COLORE_BIANCO : COLORE_TESTO_PULSANTI;
    cella.FontBold = rosso;
}
