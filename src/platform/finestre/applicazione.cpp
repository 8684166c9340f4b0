#include "platform/finestre/applicazione.h"

#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>

#include "platform/pompa.h"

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

bool DiTrascinamento(QEvent::Type tipo) {
    return tipo == QEvent::DragEnter || tipo == QEvent::DragMove || tipo == QEvent::DragLeave || tipo == QEvent::Drop;
}

// A drop is taken while the input waits only as a copy of what the station's
// boxes take (text, and the files' addresses): the program it came from keeps
// its own, whatever the station does with the drop once the command is over.
bool Trattenibile(const QDropEvent& e) {
    const QMimeData* dati = e.mimeData();
    return (e.possibleActions() & Qt::CopyAction) && dati && (dati->hasText() || dati->hasUrls());
}

// Where and how a drop comes: the window and the point in it, the buttons
// and keys held.
struct Punto {
    QPointer<QWindow> finestra;
    QPointF punto;
    Qt::MouseButtons pulsanti;
    Qt::KeyboardModifiers tasti;
};

// A box open in front blocks the windows behind it, and they take no drop.
bool Bloccata(const QWindow* finestra) {
    const QWindow* modale = QGuiApplication::modalWindow();
    for (const QWindow* f = finestra; f; f = f->transientParent())
        if (f == modale) return false;
    return modale != nullptr;
}

// The drop given to the window as the window system gives a drag that enters,
// moves and drops there, the widget under the point at this moment taking it.
// Whether it was taken, and how.
std::pair<bool, Qt::DropAction> Rilascia(const Punto& p, const QMimeData* dati, Qt::DropActions azioni) {
    if (!p.finestra || !p.finestra->isVisible() || Bloccata(p.finestra)) return {false, Qt::IgnoreAction};
    const QPoint punto = p.punto.toPoint();
    QDragEnterEvent entra(punto, azioni, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &entra);
    QDragMoveEvent muove(punto, azioni, dati, p.pulsanti, p.tasti);
    if (entra.isAccepted() && entra.dropAction() != Qt::IgnoreAction) {
        muove.setDropAction(entra.dropAction());
        muove.accept();
    }
    if (p.finestra) QCoreApplication::sendEvent(p.finestra, &muove);
    if (!p.finestra) return {false, Qt::IgnoreAction};
    if (!muove.isAccepted()) {
        QDragLeaveEvent esce;
        QCoreApplication::sendEvent(p.finestra, &esce);
        return {false, Qt::IgnoreAction};
    }
    QDropEvent rilascio(p.punto, azioni, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &rilascio);
    return {rilascio.isAccepted(), rilascio.isAccepted() ? rilascio.dropAction() : Qt::IgnoreAction};
}

// Where a key kept goes: to the window that has the keyboard; while a box
// shows that the window system has not given the keyboard yet, to the box.
QWindow* Tastiera(QWindow* originale) {
    QWindow* fuoco = QGuiApplication::focusWindow();
    QWindow* modale = QGuiApplication::modalWindow();
    if (modale && (!fuoco || Bloccata(fuoco))) return modale;
    return fuoco ? fuoco : originale;
}

// A drop kept until the user's input is taken again, with a copy of what was
// dropped (the dragging program forgets its data once told the drop is done),
// given then as a copy.
void Consegna(const Punto& p, const std::shared_ptr<const QMimeData>& dati) {
    if (InputInAttesa()) {
        AllaRipresaDellInput([p, dati] { Consegna(p, dati); });
        return;
    }
    Rilascia(p, dati.get(), Qt::CopyAction);
}

std::shared_ptr<const QMimeData> Copia(const QMimeData& dati) {
    auto copia = std::make_shared<QMimeData>();
    if (dati.hasText()) copia->setText(dati.text());
    if (dati.hasUrls()) copia->setUrls(dati.urls());
    return copia;
}
}  // namespace

bool ApplicazioneStazione::notify(QObject* destinatario, QEvent* evento) {
    // Shown or hidden by the program (the window manager's own show and hide,
    // of a window made an icon and back, are spontaneous).
    if ((evento->type() == QEvent::Show || evento->type() == QEvent::Hide) && !evento->spontaneous())
        Finestra(destinatario, evento->type());
    if (!DellUtente(evento->type())) return QApplication::notify(destinatario, evento);
    // A drag reaches a window before its widgets: there it is held.
    if (DiTrascinamento(evento->type()) && destinatario->isWindowType() &&
        Trascinamento(static_cast<QWindow*>(destinatario), evento))
        return true;
    if (destinatario->isWindowType() && Trattieni(static_cast<QWindow*>(destinatario), evento)) return true;
    const InputUtente comando;
    return QApplication::notify(destinatario, evento);
}

// A box, dialog or menu runs its own loop once shown (exec), one deeper than
// the loop turning as it shows; it closes in that loop. A window shown or
// hidden without a loop of its own (a combo box's list) is none of these.
void ApplicazioneStazione::Finestra(QObject* destinatario, QEvent::Type tipo) {
    if (!destinatario->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(destinatario);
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
bool ApplicazioneStazione::Trattieni(QWindow* finestra, QEvent* evento) {
    // A window closing goes through the window system too (a box that
    // closes itself): a close is never kept. Nor is a key's look-up of the
    // shortcuts, which goes before the key: the key kept is given on its own.
    const QEvent::Type tipo = evento->type();
    if (!evento->spontaneous() || DiTrascinamento(tipo) || tipo == QEvent::Close || tipo == QEvent::ShortcutOverride ||
        tipo == QEvent::Shortcut)
        return false;
    if (trattenuti_.empty() && !InputInAttesa()) return false;
    trattenuti_.push_back({finestra, std::unique_ptr<QEvent>(evento->clone())});
    if (trattenuti_.size() == 1) AllaRipresaDellInput([this] { Riconsegna(); });
    return true;
}

// Gives the input kept, oldest first, as the window system gives it: keys to
// the window that has the keyboard now, the rest to the window they came to.
// One of them may start a command that opens a box: the rest then go to the
// box, taken up again in its loop.
void ApplicazioneStazione::Riconsegna() {
    while (!trattenuti_.empty()) {
        if (InputInAttesa()) {
            AllaRipresaDellInput([this] { Riconsegna(); });
            return;
        }
        Trattenuto t = std::move(trattenuti_.front());
        trattenuti_.pop_front();
        if (!trattenuti_.empty()) AllaRipresaDellInput([this] { Riconsegna(); });
        const QEvent::Type tipo = t.evento->type();
        const bool tasto = tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::InputMethod;
        QWindow* destinatario = tasto ? Tastiera(t.finestra) : t.finestra.data();
        if (destinatario && destinatario->isVisible()) QCoreApplication::sendEvent(destinatario, t.evento.get());
    }
}

// The window system hands a drag on at a yield even while it holds the
// user's other input back: a drag that comes while a command works is held
// here. It moves over the window unseen by its widgets, answered as a copy
// taken; its drop is copied and given to the window, at the same point, once
// the user's input is taken again, where a drop given then lands. A drop
// that comes after the command, of a drag held while it worked, is given so
// at once. True where the event has been dealt with here.
bool ApplicazioneStazione::Trascinamento(QWindow* finestra, QEvent* evento) {
    if (evento->type() == QEvent::DragLeave) {
        if (trascinoNonVisto_ == finestra) trascinoNonVisto_.clear();
        return false;
    }
    auto* e = static_cast<QDropEvent*>(evento);
    if (InputInAttesa()) {
        e->ignore();
        if (!Trattenibile(*e)) return true;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (evento->type() != QEvent::Drop) {
            trascinoNonVisto_ = finestra;
            return true;
        }
        trascinoNonVisto_.clear();
        const Punto p{finestra, e->position(), e->buttons(), e->modifiers()};
        AllaRipresaDellInput([p, dati = Copia(*e->mimeData())] { Consegna(p, dati); });
        return true;
    }
    if (trascinoNonVisto_ != finestra) return false;
    trascinoNonVisto_.clear();
    // A move the widgets see enters the widget under it on the way.
    if (evento->type() != QEvent::Drop) return false;
    const auto [preso, azione] =
        Rilascia({finestra, e->position(), e->buttons(), e->modifiers()}, e->mimeData(), e->possibleActions());
    e->setDropAction(azione);
    e->setAccepted(preso);
    return true;
}
