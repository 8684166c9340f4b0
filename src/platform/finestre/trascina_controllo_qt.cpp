/*
 * Drives the mouse drag of a widget. TrascinatoreQt returns a callable that, when given the step
 * and end callbacks, creates a self-owned TrascinamentoQt, which grabs the mouse and filters every
 * event of the application. Each pointer move goes through TrascinaControllo, and every step it
 * yields goes to muovi; further presses are swallowed. The drag ends when none of the buttons
 * noted at the press are still held, or when the control or its window hides or deactivates, or
 * the application deactivates. Termina runs once: it removes the filter, releases the grab,
 * schedules the object's deletion and calls fine.
 */
#include "platform/finestre/trascina_controllo_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
class TrascinamentoQt : public QObject {
public:
    TrascinamentoQt(QWidget* controllo, QWidget* contenitore, Qt::MouseButtons premuti, QPoint cursore, double unita,
                    std::function<void(double, double)> muovi, std::function<void()> fine)
        : controllo_(controllo),
          finestra_(controllo->window()),
          premuti_(premuti),
          calcolo_(cursore, QRect(contenitore->mapToGlobal(QPoint(0, 0)), contenitore->size()), unita),
          muovi_(std::move(muovi)),
          fine_(std::move(fine)) {}

    void Avvia() {
        // With no left, right or middle button noted, or a hidden control, the drag ends at once:
        // nothing is grabbed, but fine still runs.
        if (!(premuti_ & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) || !controllo_->isVisible()) {
            Termina();
            return;
        }
        controllo_->grabMouse(Qt::SizeAllCursor);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (finito_) return false;
        switch (evento->type()) {
            case QEvent::MouseMove: {
                const auto* m = static_cast<QMouseEvent*>(evento);
                // Sposta may yield no step, and then muovi is not called; the move is consumed
                // either way, so no widget sees it.
                if (const auto passo = calcolo_.Sposta(m->globalPosition().toPoint()); passo && muovi_)
                    muovi_(passo->x(), passo->y());
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true;  // a further button during the drag starts nothing
            case QEvent::MouseButtonRelease: {
                const auto* m = static_cast<QMouseEvent*>(evento);
                // On a release, buttons() holds those still down: with left and right pressed,
                // letting go of right leaves left, and the drag goes on.
                if (!(m->buttons() & premuti_)) Termina();
                return true;
            }
            case QEvent::Hide:
            case QEvent::WindowDeactivate:
                // These events from any other object pass on untouched.
                if (oggetto == controllo_ || oggetto == finestra_) Termina();
                return false;
            case QEvent::ApplicationDeactivate:
                Termina();
                return false;
            default:
                return false;
        }
    }

private:
    void Termina() {
        if (finito_) return;
        finito_ = true;
        qApp->removeEventFilter(this);
        if (controllo_) controllo_->releaseMouse();
        // deleteLater, since Termina can run inside this object's own eventFilter; finito_ is
        // already set, so a call back into Termina from fine_ returns at once.
        deleteLater();
        if (fine_) fine_();
    }

    QPointer<QWidget> controllo_;
    QPointer<QWidget> finestra_;
    Qt::MouseButtons premuti_;
    TrascinaControllo calcolo_;
    std::function<void(double, double)> muovi_;
    std::function<void()> fine_;
    bool finito_ = false;
};
}  // namespace

Trascinatore TrascinatoreQt(QWidget* controllo, QWidget* contenitore, Qt::MouseButtons premuti, QPoint cursore,
                            double unita) {
    // Guarded pointers: if either widget is gone by the time the callable runs, only fine is
    // called.
    QPointer<QWidget> c(controllo), k(contenitore);
    return [c, k, premuti, cursore, unita](std::function<void(double, double)> muovi, std::function<void()> fine) {
        if (!c || !k) {
            if (fine) fine();
            return;
        }
        (new TrascinamentoQt(c, k, premuti, cursore, unita, std::move(muovi), std::move(fine)))->Avvia();
    };
}
