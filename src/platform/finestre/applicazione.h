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

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pompa.h"

class ApplicazioneStazione : public QApplication {
public:
    ApplicazioneStazione(int& argc, char** argv);
    ~ApplicazioneStazione() override;
    bool notify(QObject* destinatario, QEvent* evento) override;
    // How many notes of what the user saw while the input waited are kept:
    // those the input still to come may need (the tests check it stays short).
    std::size_t NoteTenute() const { return segni_.size(); }

private:
    // What stood where in the station's windows at a moment (see Segno).
    struct Istantanea;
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
        // The number the X server's event bears (NumeroX); none for a program's.
        std::optional<uint32_t> numero;
        // A press, the wheel or a move with no button held: what stood where
        // when it was given. Given back, it acts on what stood under the
        // pointer then, still there, or on nothing (Regge).
        std::shared_ptr<const Istantanea> allora;
    };
    // One event of the user's given where it goes, judged as it is given:
    // kept by the station (`tenuto`) or handed by the window system now.
    // True where it has been dealt with (given, or gone to nothing).
    bool Dai(Trattenuto& t, bool tenuto);
    // A key's look-up of the shortcuts, come before the key: true where it
    // ends here (the key kept, or stopped with a refused press's burst).
    bool Scorciatoia(QEvent& evento);
    // A key's look-up is being handed on (by its window to its focus
    // widget, or as a key kept is given back): judged already.
    bool ricercaInCorso_ = false;
    // Where a pointer's event is given: the window it came to, or, that one
    // gone or hidden meanwhile, the window at its place on the screen now;
    // its place moved to match. Null where none takes it.
    QWindow* Destinatario(QWindow* finestra, const QEvent& evento, std::optional<Posizione>& posizione,
                          int pressione);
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
    // What the user saw while the input waited. The window system holds the
    // user's input while a command works and gives it to the station once it
    // is over; the station keeps what it is handed meanwhile (a box's answer
    // and what came with it). A pointer's event given then acts only if what
    // stood under it when given (the control Qt hands it to, a list's row)
    // still stands there once it is given back.
    //
    // What stood where: the controls of each window shown (Istantanea),
    // noted as the input starts to wait, and while it waits each time the
    // station paints what changed (the plan noted as the paint shows it,
    // layouts settled); each note is marked with the number of a request
    // sent to the X server before that paint (SegnoX), and so is each wait's
    // end (no plan; FineX). An event of the server bearing a number from a
    // wait's start up to its end was given while it waited, on what the
    // last note before it shows; one given between two waits and held by
    // the later, on what its start shows; one given after the last wait's
    // end, at once. A wait's notes go once every input event given before
    // its end has been handed to the station: an event given after it is
    // handed on, or a later wait's end mark comes back (FineTornata, asked
    // every so many waits); whatever time that takes.
    struct Segno {
        uint32_t numero = 0;
        std::shared_ptr<const Istantanea> vista;
    };
    std::deque<Segno> segni_;
    bool inAttesa_ = false;
    // What stands where now, noted last; whether it changed since.
    std::shared_ptr<const Istantanea> ultima_;
    bool cambiato_ = true;
    void Segui(MomentoDellAttesa momento);
    void Segna(bool inizio);
    // What the user saw when the server's event numbered so was given, if it
    // was given while the input waited or held by a wait; null otherwise.
    std::shared_ptr<const Istantanea> Allora(uint32_t numero) const;
    // What stands where now, noted anew only where something changed.
    std::shared_ptr<const Istantanea> Ora();
    // The notes no event still to come needs: once one numbered so is
    // handed on (given after every note before it), or the end mark so
    // numbered has come back.
    void Sfoltisci(uint32_t numero);
    void Tornata(uint32_t fine);
    int finiSenzaRitorno_ = 0;
    // The popups open (menus, a combo box's list), in the order they opened.
    std::vector<QPointer<QWidget>> popup_;

    // Whether a pointer's event given on what `allora` shows (at `punto` of
    // `finestra`, the window it goes to) may act now: the same control, and
    // the same row of a list, stands at that point now, in front, and
    // nothing blocks it. The one judgement of both roads, held and kept.
    bool Regge(const Istantanea& allora, QWindow* finestra, const QPointF& punto);
    // A press given while a command worked, refused: the rest of the burst
    // it belongs to reaches nothing (keys, clicks and the wheel given after
    // it with no pause in the user's input of half a second, on the X
    // server's clock), whichever road brings it and whether the command has
    // ended meanwhile or not. One rule for both roads.
    struct Raffica {
        bool attiva = false;
        uint32_t ultimo = 0;
        // The press refused, at that time of the server's.
        void Inizia(uint32_t tempo) {
            attiva = true;
            ultimo = tempo;
        }
        // Whether the server's input event `evento` goes to nothing with it.
        bool Ferma(const QEvent& evento);
    };
    Raffica raffica_;
    // A press refused: the rest of its click, and of its burst, go to nothing.
    void Rifiuta(const QEvent& pressione, const std::optional<uint32_t>& numero, int quale);
    // Stopped so: a key, a click or its rest, a turn of the wheel (a move of
    // the pointer alone is not).
    static bool Fermato(const QEvent& evento);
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
