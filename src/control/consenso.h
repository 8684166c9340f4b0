#pragma once
// The programmers' consent: in start modes 2 and 3 supervision starts when a
// programmer runs a program, as its STATUS register says.

// The run test of programmer n (1..9) at slave address `indirizzo`: its
// STATUS register reads its value A or B. A programmer whose STATUS is not a
// numeric read (no key, or the text code) never runs and is not addressed;
// one that does not answer does not run.
bool ProgrammatoreInFunzione(int n, int indirizzo);
// The programmer rows of the unit table in order, until the first that runs.
bool QualcheProgrammatoreInFunzione();
// The tick of the consent poll's timer: tried again one interval later while a
// track read or the program selection holds the line; the timer off; a
// cancelled wait hides the box and ends; otherwise the programmers are polled,
// and a consent issues Start (a supervision really started counts as started
// by the consent), while none arms the timer again.
void TickAvvioProgrammatore();
// The automatic stop of start mode 3, after each due row read over the bus:
// nothing for a supervision an operator started or while a track read or the
// program selection holds the line; otherwise, when no programmer runs any
// more, Stop and, one second later, the wait for the next consent.
void FermataAutomaticaProgrammatori();
// The cycle notices, after each due row read over the bus while notices are
// on: every programmer's STATUS read and kept; a change into or out of its
// running values since the previous check sends one notice ("1$n" or "0$n")
// to the e-mail program; the first check of each programmer only keeps its
// reading, and a programmer without a numeric STATUS is left alone.
void NotificaCicliProgrammatoriBus();
// Hands the consent poll's timer its tick and the reading pass its automatic
// stop and its cycle notices.
void CollegaTimerAvvioProgrammatore();
