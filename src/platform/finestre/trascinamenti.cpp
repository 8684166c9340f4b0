#include "platform/finestre/trascinamenti.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>

#include <memory>
#include <utility>

#include "platform/finestre/posti.h"
#include "platform/pompa.h"

namespace {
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

// True while the station gives a held drop: every drag event made meanwhile
// (the window's and those its widgets get) allows and proposes a copy only.
bool inCopia = false;

// A drag's event turned into one that allows and proposes a copy only, so
// that a widget that takes what is proposed takes a copy. The window system
// proposes the dragging program's own first action (a move from a file
// manager) in every drag event made while that program's drag lasts, even
// where the event allows a copy only.
struct Proposta : QDropEvent {
    static void Copia(QDropEvent& e) {
        e.*(&Proposta::m_actions) = Qt::CopyAction;
        e.*(&Proposta::m_defaultAction) = Qt::CopyAction;
        e.*(&Proposta::m_dropAction) = Qt::CopyAction;
    }
};

// The drop given to the window as a copy, as the window system gives a drag
// that enters, moves and drops there, the widget under the point at this
// moment taking it. Whether it was taken.
bool Rilascia(const Punto& p, const QMimeData* dati) {
    if (!p.finestra || !p.finestra->isVisible() || posti::Bloccata(p.finestra)) return false;
    const bool prima = std::exchange(inCopia, true);
    const auto fine = qScopeGuard([prima] { inCopia = prima; });
    const QPoint punto = p.punto.toPoint();
    QDragEnterEvent entra(punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &entra);
    QDragMoveEvent muove(punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    if (entra.isAccepted() && entra.dropAction() != Qt::IgnoreAction) muove.accept();
    if (p.finestra) QCoreApplication::sendEvent(p.finestra, &muove);
    if (!p.finestra) return false;
    if (!muove.isAccepted()) {
        QDragLeaveEvent esce;
        QCoreApplication::sendEvent(p.finestra, &esce);
        return false;
    }
    QDropEvent rilascio(p.punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &rilascio);
    return rilascio.isAccepted();
}

// `poi` posted once the box that blocks `finestra` now has closed (hidden or
// gone), so that it runs where the command that opened the box goes on;
// never when `finestra` goes first.
void AllaChiusuraDelBox(QWindow* finestra, std::function<void()> poi) {
    QWindow* box = QGuiApplication::modalWindow();
    if (!box) return;
    auto* attesa = new QObject(finestra);
    auto chiuso = [attesa, poi = std::make_shared<std::function<void()>>(std::move(poi))] {
        if (!*poi) return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(*poi, {}), Qt::QueuedConnection);
        attesa->deleteLater();
    };
    QObject::connect(box, &QWindow::visibleChanged, attesa, [chiuso](bool visibile) {
        if (!visibile) chiuso();
    });
    QObject::connect(box, &QObject::destroyed, attesa, chiuso);
}
// A drop kept until the user's input is taken again, with a copy of what was
// dropped (the dragging program forgets its data once told the drop is done),
// given then as a copy. A window that a box blocks by then gets it once the
// box has closed, after the command that opened the box, as the user's
// other input; a window closed or hidden meanwhile gets nothing.
void Consegna(const Punto& p, const std::shared_ptr<const QMimeData>& dati) {
    if (InputInAttesa()) {
        AllaRipresaDellInput([p, dati] { Consegna(p, dati); });
        return;
    }
    if (p.finestra && p.finestra->isVisible() && posti::Bloccata(p.finestra)) {
        AllaChiusuraDelBox(p.finestra, [p, dati] { Consegna(p, dati); });
        return;
    }
    Rilascia(p, dati.get());
}

std::shared_ptr<const QMimeData> Copia(const QMimeData& dati) {
    auto copia = std::make_shared<QMimeData>();
    if (dati.hasText()) copia->setText(dati.text());
    if (dati.hasUrls()) copia->setUrls(dati.urls());
    return copia;
}
}  // namespace

bool TrascinamentiTrattenuti::DiTrascinamento(const QEvent& evento) {
    const QEvent::Type tipo = evento.type();
    return tipo == QEvent::DragEnter || tipo == QEvent::DragMove || tipo == QEvent::DragLeave || tipo == QEvent::Drop;
}

bool TrascinamentiTrattenuti::Evento(QObject* destinatario, QEvent* evento, const std::function<bool()>& consegna) {
    const QEvent::Type tipo = evento->type();
    // The drop, or the drag leaving, ends a drag held while a command worked.
    bool finito = false;
    const auto fine = qScopeGuard([this, &finito] {
        if (finito) inCopia_ = false;
    });
    if ((inCopia || inCopia_) && tipo != QEvent::DragLeave) Proposta::Copia(*static_cast<QDropEvent*>(evento));
    // A drag reaches a window before its widgets: there it is held.
    if (destinatario->isWindowType()) {
        finito = !inCopia && (tipo == QEvent::Drop || tipo == QEvent::DragLeave);
        if (Trattieni(static_cast<QWindow*>(destinatario), evento)) return true;
    }
    return consegna();
}

// The window system hands a drag on at a yield even while it holds the
// user's other input back: a drag that comes while a command works is held
// here. It moves over the window unseen by its widgets, answered as a copy
// taken; its drop is copied and given to the window, at the same point, once
// the user's input is taken again, where a drop given then lands. A drop
// that comes after the command, of a drag held while it worked, is given so
// at once, as a copy too (refused when it carries neither text nor files'
// addresses); moved on after the command, the drag reaches the widgets as a
// copy to its end. True where the event has been dealt with here.
bool TrascinamentiTrattenuti::Trattieni(QWindow* finestra, QEvent* evento) {
    if (evento->type() == QEvent::DragLeave) {
        if (nonVisto_ == finestra) nonVisto_.clear();
        return false;
    }
    auto* e = static_cast<QDropEvent*>(evento);
    if (InputInAttesa()) {
        e->ignore();
        if (!Trattenibile(*e)) return true;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (evento->type() != QEvent::Drop) {
            nonVisto_ = finestra;
            inCopia_ = true;
            return true;
        }
        nonVisto_.clear();
        const Punto p{finestra, e->position(), e->buttons(), e->modifiers()};
        AllaRipresaDellInput([p, dati = Copia(*e->mimeData())] { Consegna(p, dati); });
        return true;
    }
    if (nonVisto_ != finestra) return false;
    nonVisto_.clear();
    // A move the widgets see enters the widget under it on the way.
    if (evento->type() != QEvent::Drop) return false;
    if (!Trattenibile(*e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return true;
    }
    const bool preso = Rilascia({finestra, e->position(), e->buttons(), e->modifiers()}, e->mimeData());
    e->setDropAction(preso ? Qt::CopyAction : Qt::IgnoreAction);
    e->setAccepted(preso);
    return true;
}
