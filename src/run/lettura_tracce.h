#pragma once
// The readers' side of the track-file lock. A reader of the day's track files
// (a history load, an export) waits while the recorder writes, then sets
// LetturaTracceInCorso and leaves it set; the routine that called the reader
// holds a RilascioLetturaTracce, which clears it on every way out.

// Waits, yielding to the event loop through the pump, while
// ScritturaTracceInCorso is set; then sets LetturaTracceInCorso.
void PrendiLetturaTracce();

// Clears LetturaTracceInCorso when it goes out of scope.
class RilascioLetturaTracce {
public:
    RilascioLetturaTracce() = default;
    ~RilascioLetturaTracce();
    RilascioLetturaTracce(const RilascioLetturaTracce&) = delete;
    RilascioLetturaTracce& operator=(const RilascioLetturaTracce&) = delete;
};
