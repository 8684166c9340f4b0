#pragma once
// The rest of a refused press's burst. Once the station refuses a press (a
// click given while a command worked on a control that no longer stands
// there), the input the user gave with it, with no pause between, goes to
// nothing with it: keys, clicks, double clicks, drag moves, turns of the
// wheel, shortcuts and mnemonics. A pause of more than half a second ends
// the burst, however long it is. Measured on the X server's clock, which
// every one of its input events bears: the user's own gaps, whenever the
// station gets to them.
#include <chrono>
#include <cstdint>

class QEvent;

class Raffica {
public:
    using Orologio = std::chrono::steady_clock;
    static constexpr uint32_t PAUSA_MS = 500;

    // A press refused, given at `tempo` of the server's clock, handled at
    // `adesso` of the station's.
    void Inizia(uint32_t tempo, Orologio::time_point adesso);
    // Whether an input event of the server, given at `tempo` and handled at
    // `adesso`, goes to nothing with the burst. `dellaRaffica`: of the
    // kinds a burst takes (DellaRaffica); such an event lengthens it. Any
    // event after a pause ends it.
    bool Assorbe(uint32_t tempo, Orologio::time_point adesso, bool dellaRaffica);
    bool Attiva() const { return attiva_; }

private:
    bool attiva_ = false;
    // The burst's last event: its time on the server's clock, and when the
    // station handled it.
    uint32_t ultimo_ = 0;
    Orologio::time_point gestito_{};
};

// Of the kinds a burst takes: a key or its look-up of the shortcuts, a press,
// a release, a double click, a turn of the wheel, a move with a button held.
// A move with no button held is not: it passes, and does not lengthen it.
bool DellaRaffica(const QEvent& evento);
