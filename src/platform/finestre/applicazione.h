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

#include "platform/finestre/note_attesa.h"
#include "platform/finestre/posti.h"
#include "platform/finestre/raffica.h"
#include "platform/finestre/trascinamenti.h"
#include "platform/pompa.h"

class ApplicazioneStazione : public QApplication {
public:
    ApplicazioneStazione(int& argc, char** argv);
    ~ApplicazioneStazione() override;
    bool notify(QObject* destinatario, QEvent* evento) override;
    // How many notes of what the user saw while the input waited are kept:
    // those the input still to come may need (the tests check it stays short).
    std::size_t NoteTenute() const { return note_.Tenute(); }

private:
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
        std::shared_ptr<const posti::Istantanea> allora;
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
    bool inAttesa_ = false;
    // What stands where now, noted last; whether it changed since.
    std::shared_ptr<const posti::Istantanea> ultima_;
    bool cambiato_ = true;
    // What the user saw while the input waited (see NoteDellAttesa).
    NoteDellAttesa note_;
    // The input starts or stops waiting: noted.
    void Segui(MomentoDellAttesa momento);
    // What stands where now, noted anew only where something changed.
    std::shared_ptr<const posti::Istantanea> Ora();
    // The popups open (menus, a combo box's list), in the order they opened.
    std::vector<QPointer<QWidget>> popup_;

    // Whether a pointer's event given on what `allora` shows (at `punto` of
    // `finestra`, the window it goes to) may act now: the same control, and
    // the same row of a list, stands at that point now, in front, and
    // nothing blocks it. The one judgement of both roads, held and kept.
    bool Regge(const posti::Istantanea& allora, QWindow* finestra, const QPointF& punto);
    // A press given while a command worked, refused: the rest of the burst
    // it belongs to reaches nothing, whichever road brings it and whether
    // the command has ended meanwhile or not (see Raffica). One rule for
    // both roads.
    Raffica raffica_;
    // A press refused: the rest of its click, and of its burst, go to nothing.
    void Rifiuta(const QEvent& pressione, const std::optional<uint32_t>& numero, int quale);
    // Whether the server's input event goes to nothing with the burst.
    bool NellaRaffica(const QEvent& evento);
    bool Scartata(int pressione) const { return scartata_ != 0 && pressione == scartata_; }
    // The boxes shown, and the depth of the loop each runs once shown.
    std::map<QObject*, int> cicliBox_;

    // A drag held while a command works, and its drop.
    TrascinamentiTrattenuti trascinamenti_;
};
