#pragma once
// The one entry of the reading cycle's timers. A pass never runs inside
// another: a tick that comes while a pass runs (in one of its yields) is
// remembered, and one pass runs right after the running one. Operator actions
// that talk to the bus or may open a box wait, in order, for the end of the
// running pass, so that a pass never waits on a dialog.
#include <functional>

#include "cycle/passata.h"

// The tick of MDI_Form.TimerLettura.
void TickLettura();
// The tick of MDI_Form.TimerSubito, the one-shot first pass after a Start:
// switches itself off and runs a pass. A first pass held by a history load or
// the program selection while supervision runs arms it again.
void TickSubito();
// Hands both timers' ticks to this entry (start-up).
void CollegaTimerLettura();

// True while a pass runs.
bool PassataInCorso();
// Puts another pass in place of the reading pass (an empty one: the pass itself).
void ImpostaPassata(std::function<EsitoPassata()> passata);

// Runs the action now, or, while a pass runs, right after it (before a
// remembered tick), in the order the actions came. One action runs at a time:
// one asked while another runs (a click taken in its box's event loop, or in
// a pass run there) waits for it to return.
void DopoLaPassata(std::function<void()> azione);
