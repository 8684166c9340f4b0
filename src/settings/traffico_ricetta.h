#pragma once
#include <cstdint>

// The bus during a recipe exchange (a recipe sent, read back or activated):
// the attempts and reply time-out of the recipe cycle while it lasts, then
// those of the serial line again, as the settings window shows them. So the
// line's lists always show the values the reading cycle runs on.

// The recipe cycle's attempts and time-out to the bus (a list without a
// choice leaves its value as it is).
void ApplicaParametriRicetta();
// The line's attempts and time-out to the bus.
void RipristinaParametriLinea();

// The recipe values for the life of the object, the line's afterwards.
class TrafficoRicetta {
public:
    TrafficoRicetta();
    ~TrafficoRicetta();
    TrafficoRicetta(const TrafficoRicetta&) = delete;
    TrafficoRicetta& operator=(const TrafficoRicetta&) = delete;
};

// The line's own attempts and time-out for the life of the object, those in
// force before it afterwards, while a recipe exchange is under way: the
// line's own work (a reading pass, a keep-remote tick, the consent poll) may
// run while a command in a recipe exchange waits in a box, and each exchange
// keeps its own work's settings. With no recipe exchange under way the
// settings in force are the line's, and are left as they are.
class ParametriLinea {
public:
    ParametriLinea();
    ~ParametriLinea();
    ParametriLinea(const ParametriLinea&) = delete;
    ParametriLinea& operator=(const ParametriLinea&) = delete;

private:
    bool cambiati_ = false;
    int32_t tentativi_ = 0;
    float timeOut_ = 0;
};
