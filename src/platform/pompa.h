#pragma once
// The one place where long work lets other events in (a yield to the event
// loop). The program pumps Qt's events; tests count the calls or hook their own
// work in.
//
// A command the user starts with a key or a click (a menu's or a button's
// command, and the pages' Load and Deactivate it runs) is over only when its
// handling returns; so is a tick of the station's own timed work (the
// recorder, the keep-remote tick, the consent poll, the export, the chart's
// sampling). Keys and clicks that come meanwhile (typed ahead while a bus
// exchange holds the event loop) wait through its yields and are handled
// after it, where the same input typed once it had finished lands: on the
// window it shows, never on the page it hides or leaves, and never inside
// timed work, which no box of a command may stop. The timed reading pass runs
// beside the commands (EseguiAccanto), so that at its yields a command runs
// at once and a Stop still ends the pass.
//
// The line is one work's at a time, from its first exchange to its last: a
// user's command's, a timed tick's, a recipe transfer's (LineaTenuta). The
// pass stopped at a yield is not taken up, and no pass starts, inside their
// yields; it goes on once they are over, or while a command waits for the
// user in a box it opened.
//
// A box, dialog or menu that a command opens runs an event loop of its own
// (exec()), and the user's input goes there: inside it the user's input is
// taken as in the main loop, at the yields of whatever runs there (the timed
// reading pass) too, until a command given in it starts. Input that waited
// before the box opened is taken as its loop starts; once it closes, the
// command that opened it keeps the user's input waiting again.
#include <functional>
#include <memory>

void DoEvents();
// Replaces the pump; an empty function returns to QCoreApplication::processEvents.
void ImpostaPompa(std::function<void()> pompa);

// Long work that runs beside the user's commands (the timed reading pass). It
// runs on a stack of its own: each of its yields stops it there and returns
// to the event loop that took it up, which handles what is due (the user's
// input, timers, a box's answer) and takes it up again, from whichever loop
// is turning then, the main one or a box's, once the line is free there
// (LineaLibera). So a command the user gives at one of its yields runs at
// once, beside it and never on top of it, and has the line to itself: a box
// the command opens does not stop the work, and once answered it closes at
// once, the command going on, never waiting for the work. Inside a box the
// work opens itself, its yields let events in there, as any yield does.
// `allaRipresa` runs each time before the work is taken up (and before it
// starts), `allaSosta` each time it stops at a yield, `fine` once it has
// ended, each in the loop that took it up. The work starts once the line is
// free: asked from a timer's tick (as every pass is), which holds the line
// itself, it starts one posted call later, once the tick is over; asked
// where no work holds the line, at once. With a test's
// pump, or no application, it runs to its end at once, its yields calling the
// pump. One such work at a time.
struct TurniAccanto {
    std::function<void()> allaRipresa;
    std::function<void()> allaSosta;
    std::function<void()> fine;
};
void EseguiAccanto(std::function<void()> lavoro, TurniAccanto turni);
// True while that work runs: its code is on the stack now (and not stopped
// at a yield).
bool LavoroAccantoAttivo();

// While one lives, the line is the work's that made it, in the event loop
// turning as it was made: the pass is not taken up, and timed work that uses
// the line does not start, in that loop or a shallower one. In a deeper one,
// a box the work opened and waits on, they go on, unless the line is held
// for the whole work (a recipe transfer, boxes and all), or the box has
// closed and its loop is in its last turn: from the box's close until its
// command goes on, the line is the command's again (BoxChiuso).
class LineaTenuta {
public:
    explicit LineaTenuta(bool ancheNeiBox = false);
    ~LineaTenuta();
    LineaTenuta(const LineaTenuta&) = delete;
    LineaTenuta& operator=(const LineaTenuta&) = delete;

    int ciclo() const { return ciclo_; }
    bool ancheNeiBox() const { return ancheNeiBox_; }

private:
    int ciclo_;
    bool ancheNeiBox_;
};

// While one lives, the work on the stack now holds the event loop it runs in:
// at its yields the user's other input waits (a user's command, or a tick of
// the station's timed work), and the line is its own (see LineaTenuta). The
// application makes one for each input event it hands out; each timer tick
// runs inside one.
class LavoroEsclusivo {
public:
    LavoroEsclusivo();
    ~LavoroEsclusivo();
    LavoroEsclusivo(const LavoroEsclusivo&) = delete;
    LavoroEsclusivo& operator=(const LavoroEsclusivo&) = delete;

private:
    // The event loop the work before it runs in.
    int cicloPrima_;
    LineaTenuta linea_;
};

// True where work may take up the line now: every work that holds it runs in
// a shallower loop than the one turning, waiting on a box that has not
// closed (a box that has closed, its command not yet going on, keeps the line
// its command's), and none holds it for the whole of its run.
bool LineaLibera();
// Runs `lavoro` at a turn of an event loop where the line is free: as a
// posted call, once whatever holds it now has let it go. `lavoro` may find it
// taken again by then (another work waiting ran first), and asks again.
void QuandoLaLineaELibera(std::function<void()> lavoro);

// One work put off until the line is free, however often it is asked for
// meanwhile: the asks that come while it waits are one with it. Once this
// goes, the work put off does not run.
class RinvioAllaLineaLibera {
public:
    RinvioAllaLineaLibera();
    ~RinvioAllaLineaLibera();
    RinvioAllaLineaLibera(const RinvioAllaLineaLibera&) = delete;
    RinvioAllaLineaLibera& operator=(const RinvioAllaLineaLibera&) = delete;

    // `lavoro` runs once the line is free (QuandoLaLineaELibera), unless a
    // work asked for before is still waiting: then only that one runs.
    void Chiedi(std::function<void()> lavoro);

private:
    struct Stato {
        bool inAttesa = false;
        bool vivo = true;
    };
    std::shared_ptr<Stato> stato_;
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

// True while the user's input given now waits: a user's command or a timed
// tick runs in the event loop that is turning, and this is one of its yields;
// or the box, dialog or menu whose loop is turning has closed, and the
// command that opened it has not gone on yet.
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

// What the user's input meets while it waits: the application is told each
// time the input may have started or stopped waiting (a work starting or
// ending, a box closing), and as a box shows, whose loop takes the input from
// then on. It asks InputInAttesa() itself.
enum class MomentoDellAttesa { Cambio, BoxAperto };
void OsservaLAttesa(std::function<void(MomentoDellAttesa)> osservatore);
