#pragma once
// A drag over the station's windows while a command works. The window
// system hands a drag on at a yield even while it holds the user's other
// input back: such a drag is held here, unseen by the widgets, and its drop
// is given once the user's input is taken again, as a copy.
#include <QPointer>
#include <QWindow>

#include <functional>

class QEvent;
class QObject;

class TrascinamentiTrattenuti {
public:
    // Whether the event is a drag's (entering, moving, leaving, dropped).
    static bool DiTrascinamento(const QEvent& evento);
    // A drag's event for `destinatario` (a window, or one of its widgets):
    // held here, or handed on by `consegna` (the application's own dispatch),
    // changed to a copy where it belongs to a drag held. What `notify` returns.
    bool Evento(QObject* destinatario, QEvent* evento, const std::function<bool()>& consegna);

private:
    bool Trattieni(QWindow* finestra, QEvent* evento);
    // The window a drag moved over while a command's yields kept the user's
    // input waiting: its widgets have not seen that drag.
    QPointer<QWindow> nonVisto_;
    // A drag was held while a command worked: to its drop (or until it
    // leaves the window), every event of it allows and proposes a copy only.
    bool inCopia_ = false;
};
