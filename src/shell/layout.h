#pragma once
// The loaders of the plant and layout settings: the recipe editor's plant
// menus and recipe folders, the synoptic view's layout and pictures, the main
// window's background and the print option. None of them stops start-up or
// shows a message: a missing or unusable value has the effect of its key.
#include <QString>

#include <array>

#include "config/inizializza.h"  // StampaForm

void CaricaLayoutSinottico();
void CaricaImmaginiSinottico();
void CaricaSfondo();
void LeggiOpzioneStampa();
void CaricaLayoutProgrammatore();
