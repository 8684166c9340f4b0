#pragma once
// The serial port of the field bus.
#include <cstdint>

// Opens (true) or closes (false) the port; false when the port cannot be opened.
bool ApriPorta(bool apri);
// The port number of the serial control (COM<n>).
int16_t NumeroPorta();
