#pragma once
// The one place where long work lets other events in (a yield to the event
// loop). The program pumps Qt's events; tests count the calls or hook their own
// work in.
#include <functional>

void DoEvents();
// Replaces the pump; an empty function returns to QCoreApplication::processEvents.
void ImpostaPompa(std::function<void()> pompa);
