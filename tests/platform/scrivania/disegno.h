#pragma once
// For the desktop tests of this folder: what a yield of the station painted,
// and when the X server has it, as the operator sees it before clicking.
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

// The station's requests so far handled by the X server: what its yield
// painted is on the screen, as the operator sees it before clicking.
inline void Disegnato() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

// Counts the updates of a window's widgets on the screen (their paints).
class Dipinto : public QObject {
public:
    explicit Dipinto(const QWidget* finestra) : finestra_(finestra) {}
    int n = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == finestra_) ++n;
        return false;
    }

private:
    const QWidget* finestra_;
};
