#pragma once
// The X server's clock: the milliseconds its input events bear (a click's
// time is the server's time when the click was given). Read through the
// SYNC extension's "SERVERTIME" counter on the station's own connection, at
// most once a millisecond. None where the station does not run on an X
// server (the tests' offscreen windows) or the server has no such counter.
#include <cstdint>
#include <optional>

// A time the server's clock has not passed yet: what happens now is stamped
// no earlier than it happened, and an input event given before it bears an
// earlier time.
std::optional<uint32_t> TempoServerX();

class QEvent;
// Follows the X server's input events (keys, buttons, the pointer's moves)
// as the station takes them, so that an input event can be told to bear the
// server's time: those a program makes itself (a test's) bear a clock of
// their own. Once is enough.
void SeguiInputX();
// The input event bears the time the X server gave it.
bool DalServerX(const QEvent& evento);

// The first time is later than the second, on the server's clock, which
// turns over every 49.7 days.
inline bool PiuTardi(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
