/*
 * Clamps a typed first or last shown date into the loaded span, keeping the last date after the
 * first by PASSO_X.
 */
#include "history/limiti_storico.h"

LimitiX FineXStorico(LimitiX limiti, double t) {
    if (limiti.mostratoMin > t) t = limiti.mostratoMin + PASSO_X;
    if (t > limiti.max) t = limiti.max;
    limiti.mostratoMax = t;
    return limiti;
}

LimitiX InizioXStorico(LimitiX limiti, double t) {
    if (t > limiti.mostratoMax) t = limiti.mostratoMax - PASSO_X;
    if (limiti.min > t) t = limiti.min;
    limiti.mostratoMin = t;
    return limiti;
}
