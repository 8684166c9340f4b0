#pragma once
// Colours and lamps of the live views' widgets.
#include <QColor>
#include <QPixmap>

class QWidget;

// A colour of the models (0x00BBGGRR) as Qt's; a system colour (top bit set)
// is the application palette's colour of that role.
QColor ColoreModello(quint32 colore);
// Text and background colours of a widget (its palette, filled).
void ImpostaColori(QWidget* widget, quint32 sfondo, quint32 testo);
// A round lamp of the given colour, lato pixels wide.
QPixmap Spia(const QColor& colore, int lato);
// A place in twips as pixels and back: 15 twips to a logical pixel in every
// window, whatever the screen's resolution.
constexpr double TWIP_PER_PIXEL = 15.0;
inline int DaTwip(double twip) { return static_cast<int>(twip / TWIP_PER_PIXEL); }
inline double InTwip(int pixel) { return pixel * TWIP_PER_PIXEL; }
