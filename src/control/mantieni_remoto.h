#pragma once
// The keep-remote pass: while "keep the units in remote mode" is ticked, every
// unit in supervision is switched to remote mode again at a fixed interval in
// case it fell back to local; with the box clear the same pass returns the
// units to local mode.

// The tick of the main window's keep-remote timer: tried again one interval
// later while a track read or the program selection holds the line; the
// timer off, nothing while supervision is stopped, otherwise one pass and the
// timer on again while the box stays ticked.
void TickRemoto();
// One keep-remote pass over the unit table, first row to last, units in
// supervision only (the keep-remote box read afresh for each unit); in
// simulation a 10 ms wait and no traffic. Runs whether supervision runs or
// not (the Local/Remote key calls it too).
void RinnovaRemoto();
// The Local/Remote key of the main window: from level 10, with the general
// password unless the user is authorised for the key, it toggles the
// keep-remote option, journals the use below level 30 (the caption before
// the change) and runs one keep-remote pass at once.
void ClickTastoRemoto();
// The operator's press of the key: at once, or right after a reading pass
// that is running.
void TastoRemotoPremuto();
// Hands the keep-remote timer its tick.
void CollegaTimerRemoto();
