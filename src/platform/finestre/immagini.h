#pragma once
// Pictures drawn in memory as widgets show them.
#include <QIcon>
#include <QPixmap>

#include "platform/bitmap.h"

// The bitmap as a pixmap; with magentaTrasparente its magenta pixels are transparent.
QPixmap PixmapDaBitmap(const Bitmap& bitmap, bool magentaTrasparente = true);
QIcon IconaDaBitmap(const Bitmap& bitmap);
// The 3-D colours of the pictures come from the application's palette
// (Light and Shadow) at the moment they are drawn.
void InstallaColoriPalette();
