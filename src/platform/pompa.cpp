#include "platform/pompa.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include "platform/stazione.h"

namespace {
struct PompaInUso {
    std::function<void()> p;
};
std::function<void()>& Pompa() { return stazione().Parte<PompaInUso>().p; }

// The user's input events being handled, nested: a count of the call stack,
// not of the station's state.
int comandiUtente = 0;
// A yield has kept the user's input waiting since the command began.
bool inputTrattenuto = false;
}  // namespace

InputUtente::InputUtente() { ++comandiUtente; }
InputUtente::~InputUtente() {
    if (--comandiUtente > 0 || !inputTrattenuto) return;
    // The input that came while the command ran waits in the window system's
    // queue, which the event loop reads again only when something wakes it:
    // woken now, it takes that input at its next turn, with nothing else due.
    inputTrattenuto = false;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

InputAmmesso::InputAmmesso() : comandi_(comandiUtente) { comandiUtente = 0; }
InputAmmesso::~InputAmmesso() { comandiUtente = comandi_; }

void DoEvents() {
    if (Pompa()) {
        Pompa()();
        return;
    }
    if (!QCoreApplication::instance()) return;
    // The window system keeps the input it holds back queued, in order, for
    // the next turn of the loop that takes it.
    if (comandiUtente > 0) inputTrattenuto = true;
    QCoreApplication::processEvents(comandiUtente > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
