#include "platform/finestre/applicazione.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/finestre/ordine_x.h"
#include "platform/pompa.h"

// Qt's own look-up of a key among the shortcuts, as the window system's keys
// go through it (exported by Qt's GUI library for input made by a program):
// true where a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {
// What the user gives the station by hand: what the window system queues as
// the user's input, the shortcuts and menus those keys reach, a drag and its
// drop, a window's close box.
bool DellUtente(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

// Where a key kept goes: to the window that has the keyboard; while a box
// shows that the window system has not given the keyboard yet, to the box.
QWindow* Tastiera(QWindow* originale) {
    QWindow* fuoco = QGuiApplication::focusWindow();
    QWindow* modale = QGuiApplication::modalWindow();
    if (modale && (!fuoco || posti::Bloccata(fuoco))) return modale;
    return fuoco ? fuoco : originale;
}

// A pointer's event's points put in the place of another's.
struct Punti : QPointerEvent {
    static void Copia(QPointerEvent& e, const QPointerEvent& da) { e.*(&Punti::m_points) = da.*(&Punti::m_points); }
};

// A pointer's event kept, made anew where it points. A click's is a copy of
// it with the new event's place: the press that makes a double click keeps
// the mark by which a window of widgets passes it over for the double click
// after it, a mark no new event carries.
std::unique_ptr<QEvent> Rifatto(const QEvent& evento, const QPointF& punto, const QPointF& scena,
                                const QPointF& schermo) {
    if (evento.type() == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(evento);
        auto e = std::make_unique<QWheelEvent>(punto, schermo, r.pixelDelta(), r.angleDelta(), r.buttons(),
                                               r.modifiers(), r.phase(), r.inverted(), r.source(),
                                               r.pointingDevice());
        e->setTimestamp(r.timestamp());
        return e;
    }
    const auto& m = static_cast<const QMouseEvent&>(evento);
    const QMouseEvent nuovo(m.type(), punto, scena, schermo, m.button(), m.buttons(), m.modifiers(),
                            m.pointingDevice());
    std::unique_ptr<QMouseEvent> e(m.clone());
    Punti::Copia(*e, nuovo);
    return e;
}

// The first is a box (or a window) over the second: one of the windows it
// stands on, by the window it was opened for.
bool Sopra(const QWindow* finestra, const QWindow* altra) {
    for (const QWindow* f = finestra->transientParent(); f; f = f->transientParent())
        if (f == altra) return true;
    return false;
}

// The station's window at a point of the screen now: the one the X server
// has there, on top of the windows stacked at the point. Where the server has
// none of the station's there (the frame of a box that has closed, which the
// window manager takes away a moment later), the station's window shown
// there, a box over the window it stands on.
QWindow* AlPunto(const QPointF& schermo) {
    const QPoint punto = schermo.toPoint();
    if (QWindow* f = QGuiApplication::topLevelAt(punto)) return f;
    QWindow* trovata = nullptr;
    for (QWindow* f : QGuiApplication::topLevelWindows())
        if (f->isVisible() && f->geometry().contains(punto) && (!trovata || Sopra(f, trovata))) trovata = f;
    return trovata;
}

}  // namespace

ApplicazioneStazione::ApplicazioneStazione(int& argc, char** argv) : QApplication(argc, argv) {
    OsservaLAttesa([this](MomentoDellAttesa m) { Segui(m); });
}

ApplicazioneStazione::~ApplicazioneStazione() {
    OsservaLAttesa({});
    FineXChiusa();
}

bool ApplicazioneStazione::notify(QObject* destinatario, QEvent* evento) {
    SeguiInputX();
    const QEvent::Type tipo = evento->type();
    // Shown or hidden by the program (the window manager's own show and hide,
    // of a window made an icon and back, are spontaneous).
    if ((tipo == QEvent::Show || tipo == QEvent::Hide) && !evento->spontaneous()) Finestra(destinatario, tipo);
    switch (tipo) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::ChildRemoved:
            if (destinatario->isWidgetType()) cambiato_ = true;
            break;
        case QEvent::Paint:
            // A view repaints its rows where they changed (sorted, scrolled,
            // filled anew), its widgets staying where they are: what the
            // input waiting meets is noted anew.
            if (inAttesa_ && !cambiato_ && destinatario->isWidgetType() && ultima_) {
                if (auto* v = qobject_cast<QAbstractItemView*>(static_cast<QWidget*>(destinatario)->parentWidget()))
                    cambiato_ = !ultima_->RigheAlPosto(*v);
            }
            [[fallthrough]];
        case QEvent::UpdateRequest:
            // What a window's update (its paints, and the widgets it moves
            // by copying what they show) puts on the screen, noted before it
            // reaches it, layouts settled: the input given once it has is
            // judged on it.
            if (inAttesa_ && cambiato_ && destinatario->isWidgetType() && InputInAttesa())
                note_.Inizio([this] { return Ora(); });
            break;
        default: break;
    }
    if (std::optional<uint32_t> fine; FineTornata(destinatario, *evento, fine)) {
        if (fine) note_.Tornata(*fine);
        evento->ignore();
        return true;
    }
    // A key's look-up of the shortcuts is judged once, as it comes: the
    // window hands it on to its focus widget, and a key kept is looked up as
    // it is given back; neither hand-over is the user's input again.
    const bool cercata = tipo == QEvent::ShortcutOverride && evento->spontaneous() && !ricercaInCorso_;
    if (cercata && Scorciatoia(*evento)) return true;
    const QScopedValueRollback ricerca(ricercaInCorso_, ricercaInCorso_ || cercata);
    if (!DellUtente(tipo)) return QApplication::notify(destinatario, evento);
    // The user's input is handed out as a user's command.
    const auto consegna = [&] {
        const LavoroEsclusivo comando;
        return QApplication::notify(destinatario, evento);
    };
    if (TrascinamentiTrattenuti::DiTrascinamento(*evento)) return trascinamenti_.Evento(destinatario, evento, consegna);
    if (destinatario->isWindowType() && Trattieni(static_cast<QWindow*>(destinatario), evento)) return true;
    return consegna();
}

// A box, dialog or menu runs its own loop once shown (exec), one deeper than
// the loop turning as it shows; it closes in that loop. A window that is
// none of these (a tool window, the About box) is passed over. A combo box's
// list is a popup too: as it opens it takes the user's input as a menu does
// (BoxAperto), but it runs no loop of its own, so it closes in a shallower
// loop than the one counted for it, and its close is no box's (BoxChiuso).
void ApplicazioneStazione::Finestra(QObject* destinatario, QEvent::Type tipo) {
    if (!destinatario->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(destinatario);
    if (w->isWindow() && w->windowType() == Qt::Popup) {
        std::erase_if(popup_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
        if (tipo == QEvent::Show) popup_.emplace_back(w);
    }
    if (!w->isWindow() || (!w->isModal() && w->windowType() != Qt::Popup)) return;
    const int ciclo = QThread::currentThread()->loopLevel();
    if (tipo == QEvent::Show) {
        cicliBox_[w] = ciclo + 1;
        BoxAperto();
        return;
    }
    const auto b = cicliBox_.find(w);
    if (b == cicliBox_.end()) return;
    if (b->second == ciclo) BoxChiuso();
    cicliBox_.erase(b);
}

// The window system's input (keys, clicks, the wheel) that
// comes while the user's input waits, as it does after a box has closed and
// before its command goes on: kept, with the input after it, until the input
// is taken again. Input a command sends itself is not the window system's.
// The rest of a click goes where it is from its press (see Dove), kept or not;
// a pointer's event that comes to a window hidden meanwhile (a box closed by
// the answer it came with; not a menu or a list), kept or not, goes to the
// window at its place now (see Destinatario). A press, the wheel or a move
// given while a command worked acts only on what stood under the pointer
// then (Regge), whichever road brings it.
bool ApplicazioneStazione::Trattieni(QWindow* finestra, QEvent* evento) {
    // A window closing goes through the window system too (a box that
    // closes itself): a close is never kept. A key's look-up of the
    // shortcuts has been dealt with before (Scorciatoia).
    const QEvent::Type tipo = evento->type();
    if (!evento->spontaneous() || TrascinamentiTrattenuti::DiTrascinamento(*evento) || tipo == QEvent::Close ||
        tipo == QEvent::ShortcutOverride || tipo == QEvent::Shortcut)
        return false;
    // A box that has shown takes the input from here on; a command that
    // has ended lets it in.
    Segui(MomentoDellAttesa::Cambio);
    const std::optional<uint32_t> numero = NumeroX(*evento);
    const std::optional<Posizione> dove = Dove(finestra, *evento);
    if (tipo == QEvent::MouseButtonPress) {
        const auto* m = static_cast<const QMouseEvent*>(evento);
        pressione_ = {finestra, m->position(), m->globalPosition(), pressione_.numero + 1};
    }
    Trattenuto t{finestra, nullptr, dove, pressione_.numero, numero, nullptr};
    const bool tenuto = !trattenuti_.empty() || InputInAttesa();
    // What it was given on: for the server's input, what stood where when it
    // was given, if it was given while a command worked (or held by one);
    // for a program's input kept, what stands where as it comes.
    if (dove && !DelClick(*evento)) {
        if (numero) t.allora = note_.Allora(*numero);
        if (!t.allora && tenuto) t.allora = Ora();
    }
    if (numero) note_.Sfoltisci(*numero);
    if (tenuto) {
        t.evento.reset(evento->clone());
        trattenuti_.push_back(std::move(t));
        if (trattenuti_.size() == 1) AllaRipresaDellInput([this] { Riconsegna(); });
        return true;
    }
    // Given at once, or held by the window system while a command worked:
    // judged now.
    t.evento.reset(evento);
    const bool preso = Dai(t, false);
    (void)t.evento.release();
    return preso;
}

// One event of the user's, kept or handed by the window system, given where
// it goes (see Trattieni): true where it has been dealt with here (given, or
// gone to nothing); false where the window system's event goes on as it
// came (`kept` false only).
bool ApplicazioneStazione::Dai(Trattenuto& t, bool tenuto) {
    const QEvent& evento = *t.evento;
    const QEvent::Type tipo = evento.type();
    const bool tasto = tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::InputMethod;
    const bool puntatore = !tasto && t.posizione;
    // The rest of the burst of a press refused.
    if (t.numero && NellaRaffica(evento)) return true;
    // The rest of a click whose press went to nothing.
    if (puntatore && DelClick(evento) && Scartata(t.pressione)) return true;
    if (tasto) {
        if (!tenuto) return false;
        QWindow* destinatario = Tastiera(t.finestra);
        if (!destinatario || !destinatario->isVisible()) return true;
        // A key kept is looked up among the shortcuts as it is given, as the
        // window system's key is (its look-up was put off with it). The
        // window system offers a symbol typed with Shift ("?" on most
        // keyboards) both with Shift and without, as the shortcut names it
        // (Alt+?); the key kept carries the symbol alone, so it is looked up
        // so too. A letter with Shift is another shortcut than without.
        if (tipo == QEvent::KeyPress) {
            const auto& k = static_cast<const QKeyEvent&>(evento);
            QObject* fuoco = destinatario->focusObject() ? destinatario->focusObject() : destinatario;
            const QScopedValueRollback ricerca(ricercaInCorso_, true);
            const auto cerca = [&](Qt::KeyboardModifiers tasti) {
                return qt_sendShortcutOverrideEvent(fuoco, static_cast<ulong>(k.timestamp()), k.key(), tasti, k.text(),
                                                    k.isAutoRepeat(), static_cast<ushort>(k.count()));
            };
            const bool simbolo = (k.modifiers() & Qt::ShiftModifier) && !(k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z);
            if (cerca(k.modifiers()) || (simbolo && cerca(k.modifiers() & ~Qt::ShiftModifier))) return true;
        }
        QCoreApplication::sendEvent(destinatario, t.evento.get());
        return true;
    }
    if (!t.posizione) {
        if (!tenuto) return false;
        if (t.finestra && t.finestra->isVisible()) QCoreApplication::sendEvent(t.finestra, t.evento.get());
        return true;
    }
    std::optional<Posizione> qui = t.posizione;
    // A pointer's event that comes to a window hidden meanwhile (a box
    // that the answer given with it closed, as the X server had the box at
    // the pointer then) goes to the window at its place. A menu or a list
    // is Qt's to close and follow.
    const bool nascosta = t.finestra && !t.finestra->isVisible() && t.finestra->type() != Qt::Popup;
    QWindow* destinatario = t.finestra;
    if (tenuto || nascosta) destinatario = Destinatario(t.finestra, evento, qui, t.pressione);
    if (!destinatario || (!destinatario->isVisible() && destinatario->type() != Qt::Popup)) {
        if (tipo == QEvent::MouseButtonPress) scartata_ = t.pressione;
        return true;
    }
    // Given while a command worked, where what it was given on no longer
    // stands: it goes to nothing, and so do the rest of its click and of
    // its burst.
    if (!DelClick(evento) && t.allora && !Regge(*t.allora, destinatario, qui->punto)) {
        if (tipo == QEvent::MouseButtonPress) Rifiuta(evento, t.numero, t.pressione);
        return true;
    }
    // Given at once: the rest of a click goes where it is from the press
    // too, where the window has moved since the press (its press may have
    // waited, and come with the window where it was then); the rest goes
    // as it came.
    if (!tenuto && !nascosta &&
        (!DopoLaPressione(evento) || qui->punto == static_cast<const QMouseEvent&>(evento).position()))
        return false;
    // Made as it is given, as the window system makes it.
    const auto rifatto = Rifatto(evento, qui->punto, qui->scena, qui->schermo);
    QCoreApplication::sendEvent(destinatario, rifatto.get());
    if (!tenuto) t.evento->setAccepted(rifatto->isAccepted());
    return true;
}

void ApplicazioneStazione::Rifiuta(const QEvent& pressione, const std::optional<uint32_t>& numero, int quale) {
    scartata_ = quale;
    if (numero)
        raffica_.Inizia(static_cast<uint32_t>(static_cast<const QInputEvent&>(pressione).timestamp()),
                        Raffica::Orologio::now());
}

bool ApplicazioneStazione::NellaRaffica(const QEvent& evento) {
    if (!raffica_.Attiva() || !evento.isInputEvent()) return false;
    const auto tempo = static_cast<uint32_t>(static_cast<const QInputEvent&>(evento).timestamp());
    return raffica_.Assorbe(tempo, Raffica::Orologio::now(), DellaRaffica(evento));
}

// A key's look-up of the shortcuts, which goes before the key: while the
// input waits, the key is kept, and its look-up goes with it, made as the
// key is given back; in the rest of a refused press's burst, the key and
// its shortcut reach nothing. Either way the look-up ends here, and the key
// comes on its own (to be kept, or stopped).
bool ApplicazioneStazione::Scorciatoia(QEvent& evento) {
    const std::optional<uint32_t> numero = NumeroX(evento);
    Segui(MomentoDellAttesa::Cambio);
    const bool tenuto = !trattenuti_.empty() || InputInAttesa();
    if (!tenuto && !(numero && NellaRaffica(evento))) return false;
    evento.accept();
    return true;
}

// A click, a move or a turn of the wheel is kept as where it points, and
// given as a new event made from that: a copy of the pointer's event shares
// the pointer's record with it (Qt's), and the next event of the pointer made
// (a move, the pointer entering a window the window manager puts back in
// front after a box) writes its own place on the screen and in the window
// there; a release given so goes where that event was, off the control the
// press went to. The release of a click, and a move with the button held, go
// where they are from the press, in the window the press went to: its place
// in the window, moved by what the pointer moved on the screen since. A window
// the window manager moves or frames again between the press and the release
// moves the release no more than the press. The press that makes a double
// click is kept so too, and made anew with its mark (see Rifatto).
std::optional<ApplicazioneStazione::Posizione> ApplicazioneStazione::Dove(const QWindow* finestra,
                                                                           const QEvent& evento) const {
    const QEvent::Type tipo = evento.type();
    if (tipo == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(evento);
        return Posizione{r.position(), r.scenePosition(), r.globalPosition()};
    }
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonDblClick &&
        tipo != QEvent::MouseMove)
        return std::nullopt;
    const auto& m = static_cast<const QMouseEvent&>(evento);
    Posizione p{m.position(), m.scenePosition(), m.globalPosition()};
    if (DopoLaPressione(evento) && pressione_.finestra == finestra) {
        const QPointF spostamento = pressione_.punto + (p.schermo - pressione_.schermo) - p.punto;
        p.punto += spostamento;
        p.scena += spostamento;
    }
    return p;
}

bool ApplicazioneStazione::DopoLaPressione(const QEvent& evento) {
    return evento.type() == QEvent::MouseButtonRelease ||
           (evento.type() == QEvent::MouseMove && static_cast<const QMouseEvent&>(evento).buttons() != Qt::NoButton);
}

bool ApplicazioneStazione::DelClick(const QEvent& evento) {
    return DopoLaPressione(evento) || evento.type() == QEvent::MouseButtonDblClick;
}

// The input starts or stops waiting: noted (see NoteDellAttesa).
void ApplicazioneStazione::Segui(MomentoDellAttesa momento) {
    const bool attesa = momento != MomentoDellAttesa::BoxAperto && InputInAttesa();
    if (attesa == inAttesa_) return;
    inAttesa_ = attesa;
    if (attesa) note_.Inizio([this] { return Ora(); });
    else note_.Fine();
}

std::shared_ptr<const posti::Istantanea> ApplicazioneStazione::Ora() {
    if (cambiato_ || !ultima_ || ultima_->Presa() != QWidget::mouseGrabber()) {
        ultima_ = posti::Istantanea::Di(popup_);
        cambiato_ = false;
    }
    return ultima_;
}

bool ApplicazioneStazione::Regge(const posti::Istantanea& allora, QWindow* finestra, const QPointF& punto) {
    const posti::Bersaglio prima = allora.BersaglioDi(finestra, punto, false);
    if (!prima.controllo || posti::Bloccata(finestra)) return false;
    const posti::Bersaglio ora = Ora()->BersaglioDi(finestra, punto, true);
    if (ora.controllo != prima.controllo || !posti::StessaCella(prima.cella, ora.cella)) return false;
    // Another of the station's windows over the point now that did not
    // stand there then (a box, the About box) is what the pointer reaches
    // there: one shown since stands in front. One that stood there then
    // stood behind, since the X server gave the event to this one. A tooltip
    // takes no clicks.
    const QPoint schermo = finestra->mapToGlobal(punto).toPoint();
    const QWidget* radice = posti::Radice(finestra);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == radice || !w->isVisible() || w->windowType() == Qt::ToolTip || !w->geometry().contains(schermo))
            continue;
        if (allora.Dove(w) != w->geometry()) return false;
    }
    return true;
}

// Gives the input kept, oldest first, as the window system gives it: keys to
// the window that has the keyboard now, the pointer's events to the window
// they came to, or where that one has closed meanwhile (the box whose answer
// they came with) to the window at their place now (see Destinatario). One of
// them may start a command that opens a box: the rest then go to the box,
// taken up again in its loop. Each is judged as the window system's input is
// (Dai).
void ApplicazioneStazione::Riconsegna() {
    Segui(MomentoDellAttesa::Cambio);
    while (!trattenuti_.empty()) {
        if (InputInAttesa()) {
            AllaRipresaDellInput([this] { Riconsegna(); });
            return;
        }
        Trattenuto t = std::move(trattenuti_.front());
        trattenuti_.pop_front();
        if (!trattenuti_.empty()) AllaRipresaDellInput([this] { Riconsegna(); });
        Dai(t, true);
    }
}

// A pointer's event that came to a window closed or hidden since (a box
// closed by the answer it came with) goes to the window that stands at its
// place on the screen now, where the X server gives the same click given a
// moment later: the press, the wheel, a move with no button held, at the
// window's point under theirs. The rest of a click whose press went so (its
// release, a move with the button held, the double click) follows the press
// there, moved as far as the press was. A window that a box blocks there
// takes nothing, as any click given there while the box stands.
QWindow* ApplicazioneStazione::Destinatario(QWindow* finestra, const QEvent& evento,
                                            std::optional<Posizione>& posizione, int pressione) {
    if (!posizione || (finestra && finestra->isVisible())) return finestra;
    Posizione& p = *posizione;
    const QEvent::Type tipo = evento.type();
    const bool delClick = DopoLaPressione(evento) || tipo == QEvent::MouseButtonDblClick;
    QPointF spostamento;
    if (delClick && pressione == altrove_.pressione && altrove_.finestra) {
        finestra = altrove_.finestra;
        spostamento = altrove_.spostamento;
    } else {
        finestra = AlPunto(p.schermo);
        if (!finestra) return nullptr;
        spostamento = finestra->mapFromGlobal(p.schermo) - p.punto;
        if (tipo == QEvent::MouseButtonPress) {
            altrove_ = {pressione, finestra, spostamento};
            if (pressione_.numero == pressione) pressione_ = {finestra, p.punto + spostamento, p.schermo, pressione};
        }
    }
    p.punto += spostamento;
    p.scena += spostamento;
    return finestra;
}

