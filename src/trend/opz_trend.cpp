#include "trend/opz_trend.h"

// Filled in with the dialog.
void MostraOpzioniGrafico(const QString&) {}
