#pragma once
// The station's application object: Qt's, and it marks the handling of each
// of the user's input events (keys, clicks, the wheel, a drag and its drop, a
// window's close box) as a user's command, so that the yields of that command
// keep the user's other input waiting until it is over (platform/pompa.h).
#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <deque>
#include <map>
#include <memory>

class ApplicazioneStazione : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;

private:
    bool Trascinamento(QWindow* finestra, QEvent* evento);
    // Keeps the window system's input that comes while it waits; gives it on
    // once the input is taken again, in order.
    bool Trattieni(QWindow* finestra, QEvent* evento);
    void Riconsegna();
    // A box, dialog or menu shown or hidden, for the loop it runs.
    void Finestra(QObject* destinatario, QEvent::Type tipo);

    struct Trattenuto {
        QPointer<QWindow> finestra;
        std::unique_ptr<QEvent> evento;
    };
    std::deque<Trattenuto> trattenuti_;
    // The boxes shown, and the depth of the loop each runs once shown.
    std::map<QObject*, int> cicliBox_;

    // The window a drag moved over while a command's yields kept the user's
    // input waiting: its widgets have not seen that drag.
    QPointer<QWindow> trascinoNonVisto_;
    // A drag was held while a command worked: to its drop (or until it
    // leaves the window), every event of it allows and proposes a copy only.
    bool trascinoInCopia_ = false;
};
