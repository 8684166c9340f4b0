#pragma once
// The state pictures of the progress view's plants.
#include <QString>

// The state pictures of plant 1 to 3 (a negative number: every plant) by the
// letter of the programmer's state: "V" running (HOLD lit when stato is 3),
// "G" unknown, "R" in edit, "C" a controller; any other letter shows none.
void MostraStatoProgrammatore(int numeroProgrammatore, const QString& lettera, int stato);
// The segment-type picture of frame 0 to 2 (any other value: every frame):
// 0 soak, 1 up, 2 down, 3 or negative no segment, above 3 none.
void MostraTipoSegmento(int diagramma, int tipoSegmento);
