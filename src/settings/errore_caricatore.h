#pragma once
// The error exit the loaders share.
#include <QString>

// Takes the splash window down before a loader shows its error box.
void ScaricaSplash();
// The error exit of a loader: the splash window goes, then one critical box
// titled with the loader's title. Always false.
bool ErroreCaricatore(const QString& titolo, const QString& testo);
