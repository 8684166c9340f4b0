#pragma once
// The main window's own handlers: closing ("Fine Programma"), the menus, the
// placement of the logos and of the Local/Remote key, the Start button's
// drop-down of sub-plants, the XML timer.
#include <QString>

// "Fine Programma", also any closing of the main window: refused while
// supervision runs or work that yields is under way; otherwise the reading
// timers stop, the port closes unless simulating, and the program ends at
// once. True when it ended.
bool FineProgramma();
// True while work that yields to the event loop is under way: a reading pass
// (running, or stopped at one of its yields on a stack of its own), work
// marked as under way, a read of the track files or the recorder's append.
// The program does not end in the middle of it.
bool LavoroCheCedeInCorso();
// The administration page, only while supervision is stopped.
void ClickMenuAmministrazione();
// The notes program of [External Programs] "PostIt": a leading "\" is
// completed with the program folder (and kept so); program and arguments are
// started without a shell.
void ClickMenuPostit();
// The About box: the main window takes no input until it closes.
void MostraAbout();
// A sub-plant chosen from the Start button's drop-down (item tag 1..11, its text).
void ButtonMenuClick(const QString& tag, const QString& testo);
// Places the logos and the key for a window `larghezza` twips wide.
void PosizionaLoghi(double larghezza);
// The XML timer's tick: one export.
void CollegaTimerXml();
