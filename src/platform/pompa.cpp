#include "platform/pompa.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <utility>
#include <vector>

#include "platform/stazione.h"

namespace {
struct PompaInUso {
    std::function<void()> p;
};
std::function<void()>& Pompa() { return stazione().Parte<PompaInUso>().p; }

// The user's input events being handled, nested, and the event loop the
// innermost of them runs in (by its depth): a record of the call stack, not
// of the station's state.
int comandiUtente = 0;
int cicloComando = 0;
// Input has waited at a yield since the user's input was last let in.
bool inputTrattenuto = false;
// What waits for the user's input to be taken again.
std::vector<std::function<void()>> ripresa;

// The depth of the event loop turning now: 1 in the main loop, one more in
// each box, dialog or menu run with exec() inside it.
int Ciclo() { return QThread::currentThread()->loopLevel(); }

bool Trattiene() { return comandiUtente > 0 && Ciclo() <= cicloComando; }

// The input that waited at the yields stays in the window system's queue,
// which the event loop reads again only when something wakes it. Once the
// user's input is let in again (the command over, or a box it opened running
// its loop), the loop is woken and takes that input at its next turn, with
// nothing else due.
void Riprendi() {
    if (!inputTrattenuto || Trattiene()) return;
    inputTrattenuto = false;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
    for (auto& r : std::exchange(ripresa, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(r), Qt::QueuedConnection);
}

// A box's loop takes the input waiting as it starts: the loop is woken each
// time it is about to wait, if input waits and is let in there.
void Sorveglia() {
    static QPointer<QAbstractEventDispatcher> sorvegliato;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d || d == sorvegliato) return;
    sorvegliato = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, &Riprendi);
}

void Trattieni() {
    inputTrattenuto = true;
    Sorveglia();
}
}  // namespace

InputUtente::InputUtente() : cicloPrima_(cicloComando) {
    ++comandiUtente;
    cicloComando = Ciclo();
}
InputUtente::~InputUtente() {
    --comandiUtente;
    cicloComando = cicloPrima_;
    Riprendi();
}

InputAmmesso::InputAmmesso() : comandi_(comandiUtente) { comandiUtente = 0; }
InputAmmesso::~InputAmmesso() { comandiUtente = comandi_; }

bool InputInAttesa() { return Trattiene(); }

void AllaRipresaDellInput(std::function<void()> riprendi) {
    ripresa.push_back(std::move(riprendi));
    Trattieni();
    Riprendi();
}

void DoEvents() {
    if (Pompa()) {
        Pompa()();
        return;
    }
    if (!QCoreApplication::instance()) return;
    // The window system keeps the input it holds back queued, in order, for
    // the next turn of the loop that takes it.
    const bool trattiene = Trattiene();
    if (trattiene) Trattieni();
    QCoreApplication::processEvents(trattiene ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
