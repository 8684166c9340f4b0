#pragma once
// One pass of the reading cycle over the read table.

// How a pass ended.
enum class EsitoPassata {
    Saltata,   // a history load or the program selection holds the cycle: nothing touched
    Fermata,   // supervision is stopped: the timers stay off
    Eseguita,  // the rows were walked and the timers re-armed
};

// One pass: the head, the walk over every row, the end. Run only through the
// pass entry of the run control (IngressoLettura), which never nests passes.
EsitoPassata PassataLettura();
