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
//
// The pass yields to the event loop at the start of every row, after finding
// the row's unit in supervision, after the due test, around every bus read,
// at the start of each display and of the first pass's lamp step. A Stop
// handled in any of those yields (or by the automatic stop) ends the reading:
// no further row is read or shown and the external setting file is not run;
// the pass still shows the idle picture and re-arms its timers, and the next
// tick finds supervision stopped.
EsitoPassata PassataLettura();

// The first pass's lamp step: every configured unit in supervision shows its
// green lamp; the status bar shows no alarm. False when a Stop was handled in
// its yield (nothing changed then).
bool AttivaSpieUnita();

// A yield of the running pass. False once a Stop has been handled since the
// pass began (then it no longer yields); outside a pass it only yields.
bool CediPassata();
// True once a Stop has been handled during the running pass.
bool PassataInterrotta();
