#pragma once
// The serial line claimed by a recipe transfer (a send, an import, a removal,
// a scan, a configuration read) for as long as it runs. Meanwhile the plant
// menus and the selection box's OK are disabled and every plant command
// refuses without a word, so that nothing nested starts from a read's yield;
// "Annulla" of the monitor panel stays usable. The reading pass and the
// timed work on the line wait for the whole transfer, also while a box of it
// stands.
#include <array>

#include "platform/pompa.h"
#include "recipes/frm_programmer.h"

class LineaPresaRicetta {
public:
    LineaPresaRicetta();
    ~LineaPresaRicetta();
    LineaPresaRicetta(const LineaPresaRicetta&) = delete;
    LineaPresaRicetta& operator=(const LineaPresaRicetta&) = delete;

    // True while a transfer holds the line.
    static bool Occupata();

private:
    // What the claim found, given back at its end: a claim inside another keeps the line held.
    bool presa_ = false;
    std::array<bool, NUMERO_MENU_IMPIANTO> menu_{};
    bool ok_ = true;
    LineaTenuta linea_{true};
};
