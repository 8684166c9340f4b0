#include "platform/finestre/applicazione.h"

#include <QEvent>

#include "platform/pompa.h"

namespace {
// What the user gives the station by hand: what the window system queues as
// the user's input, the shortcuts and menus those keys reach, a window's
// close box.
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
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool ApplicazioneStazione::notify(QObject* destinatario, QEvent* evento) {
    if (!DellUtente(evento->type())) return QApplication::notify(destinatario, evento);
    const InputUtente comando;
    return QApplication::notify(destinatario, evento);
}
