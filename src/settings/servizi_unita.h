#pragma once
// What a unit's supervision box runs of the reading cycle when it is ticked
// again: its alarm summary taken from its alarm bits. The reading cycle
// registers it at start-up; with nothing registered nothing more happens.
#include <functional>

struct ServiziUnitaDati {
    // Unit 1..8 or 90..98 back in supervision.
    std::function<void(int unita)> Riammissione;
};
ServiziUnitaDati& ServiziUnita();
