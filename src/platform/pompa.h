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
// user's command let the user's input in; the timed reading pass runs beside
// the commands (EseguiAccanto), so that at its yields a command runs at once
// and a Stop still ends the pass.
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

// Long work that runs beside the user's commands (the timed reading pass). It
// runs on a stack of its own: each of its yields stops it there and returns
// to the event loop that took it up, which handles what is due (the user's
// input, timers, a box's answer) and takes it up again, from whichever loop
// is turning then, the main one or a box's. So a command the user gives at
// one of its yields runs at once, beside it and never on top of it: a box the
// command opens does not stop the work, and once answered it closes at once,
// the command going on, never waiting for the work. Inside a box the work
// opens itself, its yields let events in there, as any yield does.
// `allaSosta` runs each time the work stops at a yield, `fine` once it has
// ended, each in the loop that took it up. The work starts at once. With a
// test's pump, or no application, it runs to its end at once, its yields
// calling the pump. One such work at a time.
void EseguiAccanto(std::function<void()> lavoro, std::function<void()> allaSosta, std::function<void()> fine);
// True while that work runs: its code is on the stack now (and not stopped
// at a yield).
bool LavoroAccantoAttivo();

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
// event loop that is turning, and this is one of its yields; or the box,
// dialog or menu whose loop is turning has closed, and the command that
// opened it has not gone on yet.
bool InputInAttesa();

// The window system hands on the input it has queued all at once: keys typed
// past a box's answer reach whatever has the keyboard once the box has
// closed, before its loop returns to the command. So the application tells
// when the box of the loop turning now closes: from then until that loop has
// returned the user's input waits for the command, as at its yields (the
// application keeps what it is handed meanwhile and gives it once the input
// is taken again). A box, dialog or menu that opens is where the input goes.
void BoxChiuso();
void BoxAperto();

// For the user's input that the window system does not hold back at a yield
// (a drop): `riprendi` runs once the user's input is taken again, as a
// posted call (the commands running now over, or a box they open running its
// loop). It finds the input waiting again if another command has started
// meanwhile, and then calls this again.
void AllaRipresaDellInput(std::function<void()> riprendi);
