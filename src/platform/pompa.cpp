#include "platform/pompa.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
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

// The exclusive works under way (a user's input events being handled, timed
// ticks), nested, and the event loop the innermost of them runs in (by its
// depth); the works holding the line: a record of the call stack, not of the
// station's state.
int comandiUtente = 0;
int cicloComando = 0;
std::vector<const LineaTenuta*> prese;
// The depth of the loop whose box, dialog or menu has closed, its command
// not yet going on (0: none).
int cicloChiuso = 0;
// Input has waited at a yield since the user's input was last let in.
bool inputTrattenuto = false;
// What waits for the user's input to be taken again.
std::vector<std::function<void()>> allaRipresaDellInput;
// Told of the input's waits (OsservaLAttesa).
std::function<void(MomentoDellAttesa)> osservatoreAttesa;
void Osserva(MomentoDellAttesa m) {
    if (osservatoreAttesa) osservatoreAttesa(m);
}

// What waits for the line to be free.
struct AttesaDellaLinea {
    std::vector<std::function<void()>> lavori;
};
std::vector<std::function<void()>>& InAttesaDellaLinea() { return stazione().Parte<AttesaDellaLinea>().lavori; }

// The depth of the event loop turning now: 1 in the main loop, one more in
// each box, dialog or menu run with exec() inside it.
int Ciclo() { return QThread::currentThread()->loopLevel(); }

void Posta(std::function<void()> chiamata) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(chiamata), Qt::QueuedConnection);
}

// The input that waited at the yields stays in the window system's queue,
// which the event loop reads again only when something wakes it. Once the
// user's input is let in again (the command over, or a box it opened running
// its loop), the loop is woken and takes that input at its next turn, with
// nothing else due.
void LasciaEntrareLInput() {
    if (!inputTrattenuto || InputInAttesa()) return;
    inputTrattenuto = false;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
    for (auto& r : std::exchange(allaRipresaDellInput, {})) Posta(std::move(r));
}

// Once the line is free where the loop turns, what waited for it is posted,
// in the order it came.
void LineaForseLibera() {
    if (!QCoreApplication::instance() || !Stazione::Esiste() || InAttesaDellaLinea().empty() || !LineaLibera())
        return;
    for (auto& l : std::exchange(InAttesaDellaLinea(), {})) Posta(std::move(l));
}

// A box's loop takes the input waiting, and lets the work waiting for the
// line go on, as it starts: the loop is looked at each time it is about to
// wait.
void Sorveglia() {
    static QPointer<QAbstractEventDispatcher> sorvegliato;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d || d == sorvegliato) return;
    sorvegliato = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] {
        LasciaEntrareLInput();
        LineaForseLibera();
    });
}

void SegnaInputTrattenuto() {
    inputTrattenuto = true;
    Sorveglia();
}
}  // namespace

LineaTenuta::LineaTenuta(bool ancheNeiBox) : ciclo_(Ciclo()), ancheNeiBox_(ancheNeiBox) { prese.push_back(this); }
LineaTenuta::~LineaTenuta() {
    prese.erase(std::find(prese.begin(), prese.end(), this));
    LineaForseLibera();
}

bool LineaLibera() {
    const int ciclo = Ciclo();
    for (const LineaTenuta* p : prese)
        if (p->ancheNeiBox() || p->ciclo() >= ciclo || cicloChiuso != 0) return false;
    return true;
}

void QuandoLaLineaELibera(std::function<void()> lavoro) {
    InAttesaDellaLinea().push_back(std::move(lavoro));
    Sorveglia();
    LineaForseLibera();
}

RinvioAllaLineaLibera::RinvioAllaLineaLibera() : stato_(std::make_shared<Stato>()) {}
RinvioAllaLineaLibera::~RinvioAllaLineaLibera() { stato_->vivo = false; }

void RinvioAllaLineaLibera::Chiedi(std::function<void()> lavoro) {
    if (std::exchange(stato_->inAttesa, true)) return;
    QuandoLaLineaELibera([stato = stato_, lavoro = std::move(lavoro)] {
        stato->inAttesa = false;
        if (stato->vivo) lavoro();
    });
}

LavoroEsclusivo::LavoroEsclusivo() : cicloPrima_(cicloComando) {
    ++comandiUtente;
    cicloComando = Ciclo();
    Osserva(MomentoDellAttesa::Cambio);
}
LavoroEsclusivo::~LavoroEsclusivo() {
    --comandiUtente;
    cicloComando = cicloPrima_;
    Osserva(MomentoDellAttesa::Cambio);
    LasciaEntrareLInput();
}

InputAmmesso::InputAmmesso() : comandi_(comandiUtente) {
    comandiUtente = 0;
    Osserva(MomentoDellAttesa::Cambio);
}
InputAmmesso::~InputAmmesso() {
    comandiUtente = comandi_;
    Osserva(MomentoDellAttesa::Cambio);
}

bool InputInAttesa() { return comandiUtente > 0 && (Ciclo() <= cicloComando || cicloChiuso != 0); }

// Closed by a key or a click, the box closes inside the handling of that
// input, a command of its own in the box's loop: what counts is the command
// under it, whose box this was. The input the window system handed on with
// the answer is handled in this same turn of the box's loop, its last: a call
// posted now runs at the next turn of whichever loop turns then, the box's
// loop over, and lets the input go where it goes after the box.
void BoxChiuso() {
    cicloChiuso = Ciclo();
    if (QCoreApplication::instance())
        Posta([] {
            cicloChiuso = 0;
            Osserva(MomentoDellAttesa::Cambio);
            LasciaEntrareLInput();
            LineaForseLibera();
        });
    Osserva(MomentoDellAttesa::Cambio);
}

void BoxAperto() {
    cicloChiuso = 0;
    Osserva(MomentoDellAttesa::BoxAperto);
    LasciaEntrareLInput();
}

void OsservaLAttesa(std::function<void(MomentoDellAttesa)> osservatore) { osservatoreAttesa = std::move(osservatore); }

void AllaRipresaDellInput(std::function<void()> riprendi) {
    allaRipresaDellInput.push_back(std::move(riprendi));
    SegnaInputTrattenuto();
    LasciaEntrareLInput();
}

namespace {
// The work beside the user's: its stack, and the loop it was taken up from
// last (a yield made in a deeper loop, a box it opened itself, does not stop
// it).
struct LavoroAccanto {
    std::unique_ptr<Fibra> fibra;
    int ciclo = 0;
    bool sincrono = false;
    // Waiting for the line to be free before it is taken up.
    RinvioAllaLineaLibera attesaDellaLinea;
    TurniAccanto turni;
    std::unique_ptr<QTimer> timerRipresa;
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
    if (!l.timerRipresa) {
        l.timerRipresa = std::make_unique<QTimer>();
        l.timerRipresa->setSingleShot(true);
        l.timerRipresa->setInterval(0);
        QObject::connect(l.timerRipresa.get(), &QTimer::timeout, &ProsegueLavoroAccanto);
    }
    l.timerRipresa->start();
}

void ProsegueLavoroAccanto() {
    LavoroAccanto& l = Accanto();
    // Running already: a box of its own turns this loop, and its next stop
    // asks for the next turn.
    if (!l.fibra || Fibra::Corrente() == l.fibra.get()) return;
    // Another work has the line here: the work stays where it stopped until
    // that one is over or waits on a box.
    if (!LineaLibera()) {
        l.attesaDellaLinea.Chiedi(&ProsegueLavoroAccanto);
        return;
    }
    l.ciclo = Ciclo();
    // Copies: what they run may see the work end and a new one begin.
    if (const std::function<void()> ripresa = l.turni.allaRipresa) ripresa();
    if (!l.fibra->Riprendi()) {
        RiprendiPoi();
        if (const std::function<void()> sosta = l.turni.allaSosta) sosta();
        return;
    }
    const TurniAccanto turni = std::exchange(l.turni, {});
    l.fibra.reset();
    if (turni.fine) turni.fine();
}
}  // namespace

void EseguiAccanto(std::function<void()> lavoro, TurniAccanto turni) {
    LavoroAccanto& l = Accanto();
    if (l.fibra || l.sincrono) throw std::logic_error("EseguiAccanto: a work beside is already under way");
    if (Pompa() || !QCoreApplication::instance()) {
        {
            l.sincrono = true;
            struct Fine {
                LavoroAccanto& l;
                ~Fine() { l.sincrono = false; }
            } f{l};
            if (turni.allaRipresa) turni.allaRipresa();
            lavoro();
        }
        if (turni.fine) turni.fine();
        return;
    }
    l.fibra = std::make_unique<Fibra>(std::move(lavoro));
    l.turni = std::move(turni);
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
    const bool trattiene = InputInAttesa();
    if (trattiene) SegnaInputTrattenuto();
    QCoreApplication::processEvents(trattiene ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
