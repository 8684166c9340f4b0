#pragma once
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
    TrafficoRicetta() { ApplicaParametriRicetta(); }
    ~TrafficoRicetta() { RipristinaParametriLinea(); }
    TrafficoRicetta(const TrafficoRicetta&) = delete;
    TrafficoRicetta& operator=(const TrafficoRicetta&) = delete;
};
