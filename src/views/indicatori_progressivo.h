#pragma once
// The indicators of the progress view's plant frames: the programmer's state
// pictures, the segment-type picture, the progress cursor with its
// percentage, and the emptying of a diagram. They write the progress window
// only; the reading pass, the Stop command and the window's load call them.
#include <QString>

#include <cstdint>

// The state pictures of plant 1 to 3 (a negative number: every plant) by the
// first character of the trimmed, upper-cased letter: "V" running (HOLD lit
// when stato is 3), "G" unknown, "R" in edit, "C" a controller; any other
// letter shows none. Every letter but "V" writes "---" as the program. The
// "Seleziona Programma" button is enabled when the state allows it and
// [Progressivo] "Keys" does.
void MostraStatoProgrammatore(int numeroProgrammatore, const QString& lettera, int32_t stato);
// The segment-type picture of frame 0 to 2 (any other value: every frame):
// 0 soak, 1 up, 2 down, 3 or negative no segment, above 3 none.
void MostraTipoSegmento(int diagramma, int32_t tipoSegmento);
// The progress cursor of frame 0 to 2 on the running segment (counted from
// 0) with the seconds left in it, and the percentage; -1 parks the cursor out
// of sight and hides the percentage.
void MostraAvanzamento(int diagramma, int16_t segmento, int32_t tempoResiduo);
// Empties the line array of plant 1 to 3 and makes elements 1..ultimoSegmento
// as copies of element 0, which is parked out of sight; the cursor is parked.
// Any other plant number parks nothing but its cursor, when it has one.
void CreaLineeDiagramma(int numeroProgrammatore, int ultimoSegmento);

// The cursor's place on a segment line from x1 to x2 lasting `durata`
// seconds with `residuo` seconds left: the start while nothing has elapsed,
// the end once it all has, in proportion between.
double PosizioneCursore(double x1, double x2, double durata, int32_t residuo);
// The percentage of the program before the cursor, "##0.0" and "%" with the
// system's decimal separator; a scale width of 0 gives "0.0%".
QString TestoPercentuale(double posizione, double larghezzaScala);
