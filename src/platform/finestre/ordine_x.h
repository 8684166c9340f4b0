#pragma once
// The order of the user's input against the station's own requests to the
// X server. Every event the server sends bears the number of the station's
// last request it had handled when it sent the event: an input event given
// after the server handled a request bears that request's number or a later
// one. So a mark the station sends at some moment tells the input given
// after it from the input given before, whenever the station takes that
// input, without waiting for the server and without its clock. None of it
// where the station does not run on an X server (the tests' offscreen
// windows).
#include <cstdint>
#include <optional>

class QEvent;
class QObject;

// A mark sent (a request the server does nothing with): its number. The
// input given after the server has it bears that number or a later one. The
// station's requests go out together, once its turn of the event loop is
// done; `subito`, the mark goes out now, with those before it.
std::optional<uint32_t> SegnoX(bool subito = false);

// The end of a wait of the user's input, marked at once: its number, as
// SegnoX's. The mark also comes back from the server as an event of the
// station's own, after every input event given before it, and the window
// system holds it with the user's input: once the station is handed it
// (FineTornata), it has been handed every input event given before the mark.
std::optional<uint32_t> FineX();
// Whether `evento` brings an end mark back (a close of a window of the
// station's own, which nothing else gets, never shown); `numero`, the mark's.
bool FineTornata(const QObject* destinatario, const QEvent& evento, std::optional<uint32_t>& numero);
// The window the end marks come back to goes (the application's end).
void FineXChiusa();

// Follows the X server's input events (keys, buttons, the pointer's moves)
// as the station takes them. Once is enough.
void SeguiInputX();

// The number an input event bears, where the station took it from the X
// server (a window's key, click, move or turn of the wheel, as Qt made it
// from the server's event, or made more than one of, as a press and its
// double click); none for the input a program makes itself (a test's),
// whatever time it bears. Asked once per event Qt hands a window (a key's
// look-up of the shortcuts is asked of too, before its key).
std::optional<uint32_t> NumeroX(const QEvent& evento);

// The first number is later than the second: the numbers turn over after
// 2^32 requests, and the two compared are never that far apart.
inline bool Dopo(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
