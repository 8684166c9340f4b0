#pragma once
// The station's application object: Qt's, and it marks the handling of each
// of the user's input events (keys, clicks, the wheel, a drag and its drop, a
// window's close box) as a user's command, so that the yields of that command
// keep the user's other input waiting until it is over (platform/pompa.h).
#include <QApplication>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class ApplicazioneStazione : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;

private:
    bool Trascinamento(QWindow* finestra, QEvent* evento);
    // Keeps the window system's input that comes while it waits; gives it on
    // once the input is taken again, in order. Gives the pointer's input
    // that comes to a window hidden meanwhile (but a menu's or a list's) to
    // the window at its place.
    bool Trattieni(QWindow* finestra, QEvent* evento);
    void Riconsegna();
    // A box, dialog or menu shown or hidden, for the loop it runs.
    void Finestra(QObject* destinatario, QEvent::Type tipo);

    // Where a click, a move or a turn of the wheel points: in its window
    // (`punto`, and the same in the window's scene) and on the screen.
    struct Posizione {
        QPointF punto, scena, schermo;
    };
    // Where a pointer's event of the window system is given from; none for
    // the rest of the input.
    std::optional<Posizione> Dove(const QWindow* finestra, const QEvent& evento) const;
    // What stands where in a window changed (see Cambiamento).
    void Cambiato(QObject* destinatario, const QEvent& evento);
    // What stood at a pointer's event's point of `finestra` (in it, and on
    // the screen) when the event was given has changed since: see Cambiamento.
    bool CambiatoDa(const QEvent& evento, QWindow* finestra, const Posizione& posizione);
    // The changes older than an input event the window system gives now.
    void Dimentica(const QEvent& evento);
    // A release, or a move with a button held: the rest of a click.
    static bool DopoLaPressione(const QEvent& evento);
    // The rest of a click, or its double click: it goes where its press went.
    static bool DelClick(const QEvent& evento);
    struct Trattenuto {
        QPointer<QWindow> finestra;
        std::unique_ptr<QEvent> evento;
        // A pointer's event is made anew there as it is given.
        std::optional<Posizione> posizione;
        // The press it is, or whose click it is part of (by its number).
        int pressione = 0;
        // A press, the wheel or a move with no button held: the control that
        // stood under the pointer as it was given (at the place of a window
        // hidden by then, the control there once that had gone). Given back,
        // it acts on that control or on nothing.
        QPointer<QWidget> controllo;
    };
    // Where a pointer's event is given: the window it came to, or, that one
    // gone or hidden meanwhile, the window at its place on the screen now;
    // its place moved to match. Null where none takes it.
    QWindow* Destinatario(QWindow* finestra, const QEvent& evento, std::optional<Posizione>& posizione,
                          int pressione);
    // The control a pointer's event kept was given to still stands at the
    // point of `finestra` where it is given back, in front, and nothing blocks it.
    static bool AncoraLi(const Trattenuto& t, QWindow* finestra);
    std::deque<Trattenuto> trattenuti_;
    // The last press of a button the window system gave: its window, and
    // where it was in it and on the screen; numbered.
    struct Pressione {
        QPointer<QWindow> finestra;
        QPointF punto, schermo;
        int numero = 0;
    };
    Pressione pressione_;
    // The last press, kept or given at once, that went to another window than
    // the one it came to (hidden by then): the rest of its click goes there
    // too, moved as far as the press.
    struct Altrove {
        int pressione = 0;
        QPointer<QWindow> finestra;
        QPointF spostamento;
    };
    Altrove altrove_;
    // The last press kept that was given back to nothing: the rest of its
    // click goes nowhere either, kept or not.
    int scartata_ = 0;
    // A change of what stands where, at the X server's time: a widget shown,
    // hidden, moved or resized, as its window has it
    // (before and after; a point is changed where it lies in one of the two
    // only); or a window shown in front, as the screen has it. The window
    // system may hold the user's input while a command works, and give it to
    // the station only once it is over: a pointer's event given before a
    // change at its point would find there what was not there when given.
    struct Cambiamento {
        QPointer<QWidget> finestra;
        QRect prima, dopo;
        uint32_t tempo = 0;
        bool davanti = false;
    };
    std::deque<Cambiamento> cambiamenti_;
    // The changes forgotten, to keep the record short, are older than this:
    // an event given before it finds everything changed.
    std::optional<uint32_t> dimenticati_;
    bool Scartata(int pressione) const { return scartata_ != 0 && pressione == scartata_; }
    // The boxes shown, and the depth of the loop each runs once shown.
    std::map<QObject*, int> cicliBox_;

    // The window a drag moved over while a command's yields kept the user's
    // input waiting: its widgets have not seen that drag.
    QPointer<QWindow> trascinoNonVisto_;
    // A drag was held while a command worked: to its drop (or until it
    // leaves the window), every event of it allows and proposes a copy only.
    bool trascinoInCopia_ = false;
};
