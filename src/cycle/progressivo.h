#pragma once
// The state pictures, the progress cursor, the segment type and the drawn
// recipe of the progress view's plants.
#include <QString>

#include <cstdint>

// The state pictures of plant 1 to 3 (a negative number: every plant) by the
// letter of the programmer's state: "V" running (HOLD lit when stato is 3),
// "G" unknown, "R" in edit, "C" a controller; any other letter shows none.
void MostraStatoProgrammatore(int numeroProgrammatore, const QString& lettera, int stato);
// The segment-type picture of frame 0 to 2 (any other value: every frame):
// 0 soak, 1 up, 2 down, 3 or negative no segment, above 3 none.
void MostraTipoSegmento(int diagramma, int tipoSegmento);
// The progress cursor of frame 0 to 2: segmento counted from 0 with the
// seconds left in it; -1 parks the cursor and hides the percentage.
void MostraAvanzamento(int diagramma, int16_t segmento, int32_t tempoResiduo);
// The recipe of the active program of frame 0 to 2 (plant diagramma + 1): a
// negative program does nothing; otherwise the plant's recipe files whose
// [Impianto] "Numero" is the plant and whose [Programma] "Numero" is the
// program less one are taken into the diagram (its Tag "1"), and the program
// number goes into LabPrgAttivo whether or not a file matched.
void CaricaRicettaAttiva(int diagramma, int32_t programma);
