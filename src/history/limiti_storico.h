#pragma once
// The history chart's time boxes: the span shown is cut to the loaded span
// (XMin..XMax) and never widens it.
#include "trend/limiti_grafico.h"

// The box of the last date shown, t typed: not before the first date shown
// (then 10 s after it), not after the loaded span's end.
LimitiX FineXStorico(LimitiX limiti, double t);
// The box of the first date shown: not after the last date shown (then 10 s
// before it), not before the loaded span's start.
LimitiX InizioXStorico(LimitiX limiti, double t);
