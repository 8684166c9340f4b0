#pragma once
// The one entry of the reading cycle's timers. A pass never runs inside
// another: a tick that comes while a pass is under way is remembered, and one
// pass runs right after it. The pass runs beside the operator's commands: at
// each of its yields (after an exchange on the line) it stops and makes way,
// the event loop handles the operator's input, and the pass is taken up where
// it stopped, from the main loop or from the loop of a box a command opened.
// So a command given at a pass's yield runs at once and never waits for the
// whole pass, a box it opens never stops the reading, and the pass never
// waits on a dialog; the pass's values, alarms and end are each made once.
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

// True while a pass is under way: running, or stopped at one of its yields.
bool PassataInCorso();
// Puts another pass in place of the reading pass (an empty one: the pass itself).
void ImpostaPassata(std::function<EsitoPassata()> passata);

// Runs the action now, or, while the pass's own code runs (asked from a box
// the pass opened itself), as soon as the pass stops at a yield or ends, in
// the order the actions came. One action runs at a time: one asked while
// another runs (a click taken in its box's event loop) waits for it to return.
void DopoLaPassata(std::function<void()> azione);
