#pragma once
// What the user saw while the input waited. The window system holds the
// user's input while a command works and gives it to the station once it is
// over; the station keeps what it is handed meanwhile (a box's answer and
// what came with it). A pointer's event given then acts only if what stood
// under it when given still stands there once it is given back.
//
// What stood where (Istantanea) is noted as the input starts to wait, and
// while it waits each time the station paints what changed (the plan noted
// as the paint shows it, layouts settled); each note is marked with the
// number of a request sent to the X server before that paint (SegnoX), and
// so is each wait's end (no plan; FineX). An event of the server bearing a
// number from a wait's start up to its end was given while it waited, on
// what the last note before it shows; one given between two waits and held
// by the later, on what its start shows; one given after the last wait's
// end, at once. A wait's notes go once every input event given before its
// end has been handed to the station: an event given after it is handed on,
// or a later wait's end mark comes back (FineTornata, asked every so many
// waits); whatever time that takes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace posti {
class Istantanea;
}

class NoteDellAttesa {
public:
    using Vista = std::shared_ptr<const posti::Istantanea>;

    // The input starts to wait, or a paint while it waits shows what
    // `vista` tells: noted, marked by a request sent now.
    void Inizio(const std::function<Vista()>& vista);
    // The wait ends: marked at once.
    void Fine();
    // What the user saw when the server's event numbered so was given, if it
    // was given while the input waited or held by a wait; null otherwise.
    Vista Allora(uint32_t numero) const;
    // The server's event numbered so is handed on: the notes no event still
    // to come needs (those before the last one given before it) go.
    void Sfoltisci(uint32_t numero);
    // The end mark so numbered has come back: the notes up to it go.
    void Tornata(uint32_t fine);
    // How many notes are kept (the tests check they stay few).
    std::size_t Tenute() const { return segni_.size(); }

private:
    struct Segno {
        uint32_t numero = 0;
        Vista vista;  // none for a wait's end
    };
    // The first note marked after the event numbered so; end() for none.
    std::deque<Segno>::const_iterator PrimaDopo(uint32_t numero) const;
    std::deque<Segno> segni_;
    int finiSenzaRitorno_ = 0;
};
