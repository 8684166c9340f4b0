#include "platform/timer.h"

#include "platform/pompa.h"

Timer::Timer(QObject* genitore) : QObject(genitore) {
    timer_.setSingleShot(false);
    // A coarse timer may fire up to 5 % of its interval early: a tick never
    // comes before its interval has passed.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::Scatta);
}

void Timer::setEnabled(bool on) {
    if (on == abilitato_) return;
    abilitato_ = on;
    Riavvia();
}

void Timer::setInterval(int millisecondi) {
    if (millisecondi < 0) millisecondi = 0;
    if (millisecondi == intervallo_) return;
    intervallo_ = millisecondi;
    Riavvia();
}

void Timer::Riavvia() {
    timer_.stop();
    if (abilitato_ && intervallo_ > 0) timer_.start(intervallo_);
}

void Timer::Scatta() {
    if (UsaLaLinea && !LineaLibera()) {
        rinvio_.Chiedi([this] {
            if (abilitato_) Scatta();
        });
        return;
    }
    const LavoroEsclusivo lavoro;
    if (AlTick) AlTick();
    emit Tick();
}
