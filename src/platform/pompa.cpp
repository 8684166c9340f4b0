#include "platform/pompa.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/fibra.h"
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
// The depth of the loop whose box, dialog or menu has closed, its command
// not yet going on (0: none).
int cicloChiuso = 0;
// Input has waited at a yield since the user's input was last let in.
bool inputTrattenuto = false;
// What waits for the user's input to be taken again.
std::vector<std::function<void()>> ripresa;

// The depth of the event loop turning now: 1 in the main loop, one more in
// each box, dialog or menu run with exec() inside it.
int Ciclo() { return QThread::currentThread()->loopLevel(); }

bool Trattiene() { return comandiUtente > 0 && (Ciclo() <= cicloComando || cicloChiuso != 0); }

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

// Closed by a key or a click, the box closes inside the handling of that
// input, a command of its own in the box's loop: what counts is the command
// under it, whose box this was. The input the window system handed on with
// the answer is handled in this same turn of the box's loop, its last: a call
// posted now runs at the next turn of whichever loop turns then, the box's
// loop over, and lets the input go where it goes after the box.
void BoxChiuso() {
    cicloChiuso = Ciclo();
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [] {
                cicloChiuso = 0;
                Riprendi();
            },
            Qt::QueuedConnection);
}

void BoxAperto() {
    cicloChiuso = 0;
    Riprendi();
}

void AllaRipresaDellInput(std::function<void()> riprendi) {
    ripresa.push_back(std::move(riprendi));
    Trattieni();
    Riprendi();
}

namespace {
// The work beside the user's: its stack, and the loop it was taken up from
// last (a yield made in a deeper loop, a box it opened itself, does not stop
// it).
struct LavoroAccanto {
    std::unique_ptr<Fibra> fibra;
    int ciclo = 0;
    bool sincrono = false;
    std::function<void()> allaSosta;
    std::function<void()> fine;
    std::unique_ptr<QTimer> ripresa;
};
LavoroAccanto& Accanto() { return stazione().Parte<LavoroAccanto>(); }

bool SostaDelLavoroAccanto() {
    const LavoroAccanto& l = Accanto();
    return l.fibra && Fibra::Corrente() == l.fibra.get() && Ciclo() == l.ciclo;
}

void ProsegueLavoroAccanto();

// Takes the work up again at the next turn of whichever loop turns: after
// what is already due there (the user's input waiting among it).
void RiprendiPoi() {
    LavoroAccanto& l = Accanto();
    if (!l.ripresa) {
        l.ripresa = std::make_unique<QTimer>();
        l.ripresa->setSingleShot(true);
        l.ripresa->setInterval(0);
        QObject::connect(l.ripresa.get(), &QTimer::timeout, &ProsegueLavoroAccanto);
    }
    l.ripresa->start();
}

void ProsegueLavoroAccanto() {
    LavoroAccanto& l = Accanto();
    // Running already: a box of its own turns this loop, and its next stop
    // asks for the next turn.
    if (!l.fibra || Fibra::Corrente() == l.fibra.get()) return;
    l.ciclo = Ciclo();
    if (!l.fibra->Riprendi()) {
        RiprendiPoi();
        // A copy: what it runs may see the work end and a new one begin.
        if (const std::function<void()> sosta = l.allaSosta) sosta();
        return;
    }
    std::function<void()> fine = std::move(l.fine);
    l.fibra.reset();
    l.allaSosta = nullptr;
    if (fine) fine();
}
}  // namespace

void EseguiAccanto(std::function<void()> lavoro, std::function<void()> allaSosta, std::function<void()> fine) {
    LavoroAccanto& l = Accanto();
    if (l.fibra || l.sincrono) throw std::logic_error("EseguiAccanto: a work beside is already under way");
    if (Pompa() || !QCoreApplication::instance()) {
        {
            l.sincrono = true;
            struct Fine {
                LavoroAccanto& l;
                ~Fine() { l.sincrono = false; }
            } f{l};
            lavoro();
        }
        if (fine) fine();
        return;
    }
    l.fibra = std::make_unique<Fibra>(std::move(lavoro));
    l.allaSosta = std::move(allaSosta);
    l.fine = std::move(fine);
    ProsegueLavoroAccanto();
}

bool LavoroAccantoAttivo() {
    const LavoroAccanto& l = Accanto();
    return l.sincrono || (l.fibra && Fibra::Corrente() == l.fibra.get());
}

void DoEvents() {
    if (Pompa()) {
        Pompa()();
        return;
    }
    if (!QCoreApplication::instance()) return;
    // A yield of the work beside: it stops here, and the loop that took it
    // up handles what is due.
    if (SostaDelLavoroAccanto()) {
        Fibra::Sospendi();
        return;
    }
    // The window system keeps the input it holds back queued, in order, for
    // the next turn of the loop that takes it.
    const bool trattiene = Trattiene();
    if (trattiene) Trattieni();
    QCoreApplication::processEvents(trattiene ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
