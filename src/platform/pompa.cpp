#include "platform/pompa.h"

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
}  // namespace

InputUtente::InputUtente() { ++comandiUtente; }
InputUtente::~InputUtente() { --comandiUtente; }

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
    QCoreApplication::processEvents(comandiUtente > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
