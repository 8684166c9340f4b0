#pragma once
// Furnace-like chart data shared by the chart's tests and its benchmark: one
// sample a second, each track a cycle of ramp, soak and cooling of its own
// length, with a little noise; and a colour for each of twelve tracks.
#include <QtGlobal>

#include <cmath>

inline double Forno(int traccia, qint64 i) {
    const double t = static_cast<double>(i);
    const double periodo = 7200 + 600 * traccia;
    const double fase = std::fmod(t + traccia * 900, periodo) / periodo;
    const double base = 100 + 60 * traccia;
    double y;
    if (fase < 0.3)
        y = base + 400 * fase / 0.3;  // ramp up
    else if (fase < 0.6)
        y = base + 400;  // soak
    else
        y = base + 400 * (1 - (fase - 0.6) / 0.4);  // cool down
    return y + 1.5 * std::sin(t * 0.37 + traccia) + 0.7 * std::sin(t * 1.91);
}

inline constexpr quint32 COLORI_FORNO[12] = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00,
                                             0x0080FF, 0x8000FF, 0x808000, 0xFFFFFF, 0x008080, 0x800080};
