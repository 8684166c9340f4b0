#pragma once
// The station's application object: Qt's, and it marks the handling of each
// of the user's input events (keys, clicks, the wheel, a drag and its drop, a
// window's close box) as a user's command, so that the yields of that command
// keep the user's other input waiting until it is over (platform/pompa.h).
#include <QApplication>
#include <QPointer>
#include <QWindow>

class ApplicazioneStazione : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;

private:
    bool Trascinamento(QWindow* finestra, QEvent* evento);

    // The window a drag moved over while a command's yields kept the user's
    // input waiting: its widgets have not seen that drag.
    QPointer<QWindow> trascinoNonVisto_;
    // A drag was held while a command worked: to its drop (or until it
    // leaves the window), every event of it allows and proposes a copy only.
    bool trascinoInCopia_ = false;
};
