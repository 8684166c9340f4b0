#pragma once
// The drag of a widget with the mouse, for the pure arithmetic of
// TrascinaControllo: the mouse is grabbed at the press, each motion of the
// pointer moves the control, and the drag ends when the buttons noted at the
// press are up, or when it is broken off (the window hidden or deactivated,
// the program left): the grab is released on every way out. No loop runs:
// the event loop, and with it every timer, turns during the drag.
#include <Qt>
#include <QPoint>

#include "platform/trascina_controllo.h"

class QWidget;

// The carrier of a drag begun by a press on `controllo` with the buttons
// `premuti` down and the pointer at `cursore` (global pixels); the pointer
// is held inside the client area of `contenitore`, whose unit is `unita` per
// pixel. The steps go to the caller's muovi (the model moves the control,
// the view follows).
Trascinatore TrascinatoreQt(QWidget* controllo, QWidget* contenitore, Qt::MouseButtons premuti, QPoint cursore,
                            double unita);
