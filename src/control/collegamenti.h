#pragma once
// The handlers that windows and lower floors run of the command floor and the
// reading cycle, set on the station in use. Start-up runs CollegaStazione
// once, before any window is shown.
//
// The analytic table: a double-click on a writable value (write function
// code above 0) changes the parameter; the setting file's programmer commands
// run when their mailbox (LabAttivaPrg, LabAttivaStato) changes.
void CollegaAnalitico();
// Every handler above, and the re-admission of a unit ticked again in the
// settings window.
void CollegaStazione();
