#pragma once
// The one place where long work lets other events in (a yield to the event
// loop). The program pumps Qt's events; tests count the calls or hook their own
// work in.
//
// A command the user starts with a key or a click (a menu's or a button's
// command, and the pages' Load and Deactivate it runs) is over only when its
// handling returns. Keys and clicks that come meanwhile (typed ahead while a
// bus exchange holds the event loop) wait through its yields and are handled
// after it, where the same input typed once it had finished lands: on the
// window it shows, never on the page it hides or leaves. Yields outside a
// user's command (the timed reading cycle) let the user's input in, so that
// a Stop still ends a reading pass.
#include <functional>

void DoEvents();
// Replaces the pump; an empty function returns to QCoreApplication::processEvents.
void ImpostaPompa(std::function<void()> pompa);

// While one lives, a user's key or click is being handled: the yields keep
// the user's other input waiting. The application makes one for each input
// event it hands out.
class InputUtente {
public:
    InputUtente();
    ~InputUtente();
    InputUtente(const InputUtente&) = delete;
    InputUtente& operator=(const InputUtente&) = delete;
};

// While one lives, a user's command that shows a stop button of its own
// (the recipe status scan's "Annulla") lets the user's input in at its
// yields, as the reading cycle does; input handled there is a command of its own.
class InputAmmesso {
public:
    InputAmmesso();
    ~InputAmmesso();
    InputAmmesso(const InputAmmesso&) = delete;
    InputAmmesso& operator=(const InputAmmesso&) = delete;

private:
    int comandi_;
};
