#pragma once
// The recipe diagrams of the progress view: a plant's recipe folder listed,
// a recipe file read into a plant frame and drawn as set point against time,
// and the recipe of a programmer's active program found and drawn.
#include <QString>

#include <array>
#include <cstdint>

#include "views/indicatori_progressivo.h"

// The drawing made last, whatever plant it was for.
struct DiagrammaProgressivo {
    int16_t DecimaliDiagramma = 0;        // "Decimals" of its programmer, 0..3
    std::array<double, 51> DurataSegmenti{};  // seconds of segment 0..50
    double DurataProgramma = 0;           // their sum
};
DiagrammaProgressivo& diagrammaProgressivo();

// Empties the hidden lists and lists the "*.prj" files of plant 0..4's recipe
// folder into Lst_PrgEsistenti, names sorted without regard to case. The
// folder listed is the result; a missing folder lists nothing.
QString ElencaRicetteImpianto(int impianto);

// Reads a recipe file into plant 1..3's frame (numeroProgrammatore holds its
// number): name or file name, notes, the segment rows, the editor's parameter
// boxes (left alone while a recipe is open in the editor), and draws it.
// Missing keys take their defaults. A reading that fails empties the
// diagram, shows warning 1918 and gives false; from the reading pass
// (`dallaPassata`) the warning is not shown again for a file that failed
// before and has not changed since.
bool CaricaRicettaProgressivo(const QString& numeroProgrammatore, const QString& fileRicetta,
                              bool dallaPassata = false);

// Draws the segment rows of the hidden lists in plant 1..3's diagram: the
// durations, the total time, the picture's scale from [Programmatore n]
// "InitScale" and "FullScale", one line per segment, the cursor at the start.
void DisegnaDiagramma(int numeroProgrammatore, int ultimoSegmento, double setPointIniziale);

// The recipe of the active program of frame 0 to 2 (plant diagramma + 1): a
// negative program does nothing; otherwise every recipe file of the plant's
// folder whose [Impianto] "Numero" is the plant and whose [Programma]
// "Numero" is the program less one is read and drawn in turn, the last one
// staying (the diagram's Tag "1", or "0" when its reading failed), and the
// program number goes into LabPrgAttivo whether or not a file matched. A
// reading whose files, settings and start value are all as the frame's last
// reading found them is not made again: it would draw the same.
void CaricaRicettaAttiva(int diagramma, int32_t programma);
