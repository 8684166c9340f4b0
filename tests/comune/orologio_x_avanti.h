#pragma once
// For the desktop tests of an orologio_scrivania/ folder: their program's X
// server runs with libfaketime loaded, its clocks as far ahead of the
// machine's as the tests have put them (none at the start). Weeks of the
// server's clock without input go by in a moment: its time, which stamps
// every input event, leaps ahead from the server's next reading of its clock
// on. Only the server's clock moves: the test program's own and the
// station's go on as the machine's.

// The X server's clock put `giorni` days further ahead. False where it could
// not be (the program's server does not run under libfaketime).
bool AvantiOrologioX(int giorni);
