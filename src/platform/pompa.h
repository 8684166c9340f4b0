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
//
// A box, dialog or menu that a command opens runs an event loop of its own
// (exec()), and the user's input goes there: inside it the user's input is
// taken as in the main loop, at the yields of whatever runs there (the timed
// reading pass) too, until a command given in it starts. Input that waited
// before the box opened is taken as its loop starts; once it closes, the
// command that opened it keeps the user's input waiting again.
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

private:
    // The event loop the command before it runs in.
    int cicloPrima_;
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

// True while the user's input given now waits: a user's command runs in the
// event loop that is turning, and this is one of its yields.
bool InputInAttesa();

// For the user's input that the window system does not hold back at a yield
// (a drop): `riprendi` runs once the user's input is taken again, as a
// posted call (the commands running now over, or a box they open running its
// loop). It finds the input waiting again if another command has started
// meanwhile, and then calls this again.
void AllaRipresaDellInput(std::function<void()> riprendi);
