#pragma once
// The station's time-out in the tests that talk to a peer on a pseudo-terminal
// (the simulated plant, the libmodbus slave). The station waits a time-out out
// only when no reply comes; the peer is a process of its own, which a busy
// machine may wake hundreds of milliseconds late.

// A reply must come: long, as it costs nothing when the reply comes.
inline constexpr int ATTESA_RISPOSTA_MS = 3000;
// No reply will come, only failures are expected: short, as each costs it all.
// A reply meant to come too late comes hundreds of milliseconds after it, so a
// loaded machine that wakes the station late still does not take it.
inline constexpr int ATTESA_SILENZIO_MS = 50;
// A silent unit waited out under the same setting as exchanges that must
// succeed: each silence costs a second, and a healthy reply still comes well
// within it on a busy machine.
inline constexpr int ATTESA_UNITA_MUTA_MS = 1000;
