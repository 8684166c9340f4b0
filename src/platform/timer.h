#pragma once
// The station's timer: switched by Enabled, ticking every Interval milliseconds.
// Interval 0 never ticks, even when enabled; switching on (or changing the
// interval while on) starts a full interval; a handler may switch its own timer
// off. A tick never comes before its interval has passed. Every timer starts
// off.
#include <QObject>
#include <QTimer>

#include <functional>

#include "platform/pompa.h"

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* genitore = nullptr);

    bool Enabled() const { return abilitato_; }
    void setEnabled(bool on);
    int Interval() const { return intervallo_; }
    void setInterval(int millisecondi);

    // The handler run at each tick (the signal Tick is raised too). A tick is
    // the station's own timed work: it holds the event loop it runs in (the
    // user's input waits at its yields, and the line is its own).
    std::function<void()> AlTick;
    // The tick talks to the bus: one that comes while another work has the
    // line (inside its yields) runs once the line is free, if the timer is
    // still on then; ticks that come meanwhile are one with it.
    bool UsaLaLinea = false;

    // Runs one tick now, as if the interval had passed (tests).
    void Scatta();

signals:
    void Tick();

private:
    void Riavvia();
    QTimer timer_;
    // A tick put off while another work has the line.
    RinvioAllaLineaLibera rinvio_;
    bool abilitato_ = false;
    int intervallo_ = 0;
};
