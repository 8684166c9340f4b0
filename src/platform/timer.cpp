#include "platform/timer.h"

Timer::Timer(QObject* genitore) : QObject(genitore) {
    timer_.setSingleShot(false);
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
    if (AlTick) AlTick();
    emit Tick();
}
