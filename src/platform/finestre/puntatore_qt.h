#pragma once
// The mouse pointer hidden or shown over every window of the program, through
// an application-wide blank pointer.

// Puts the Qt way in place; the current state is applied at once.
void InstallaPuntatoreQt();
