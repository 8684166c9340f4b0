#pragma once
// Moving a control with the mouse inside its container (the synoptic page's
// frames and picture, the recipe editor's instrument frames).
//
// The arithmetic of a drag: the pointer's track in pixels becomes steps of the
// control's left and top in the container's unit. The pointer counts as held
// inside the container's client rectangle: beyond an edge it stops there, so
// the control stops following it; the control itself is never held inside and
// may end partly out of sight when it was grabbed near one of its edges.
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <functional>
#include <optional>

class TrascinaControllo {
public:
    // cursore: the pointer at the press; cliente: the container's client
    // rectangle, both in the same pixels (screen or container); unita: the
    // container's units per pixel (15 for twips).
    TrascinaControllo(QPoint cursore, QRect cliente, double unita);

    // The pointer now at cursore: the control's step (dx, dy) in the
    // container's unit since the last position, or nothing when the pointer,
    // held inside the client rectangle, did not move.
    std::optional<QPointF> Sposta(QPoint cursore);
    // The last position of the pointer, held inside the client rectangle.
    QPoint Ultima() const { return ultima_; }
    // A point held inside the client rectangle.
    QPoint Confina(QPoint p) const;

private:
    QRect cliente_;
    double unita_;
    QPoint ultima_;
};

// Who carries out a drag that a mouse press began: calls muovi with each step
// (dx, dy) in the container's unit while the buttons noted at the press are
// held, then fine once, when they are up (or the drag is broken off). A
// window's handler receives it with the press; with none (no window) the drag
// ends at once, without a step.
using Trascinatore = std::function<void(std::function<void(double dx, double dy)> muovi, std::function<void()> fine)>;

// Runs a drag with the given carrier, or ends it at once without one.
void Trascina(const Trascinatore& trascinatore, std::function<void(double dx, double dy)> muovi,
              std::function<void()> fine);
