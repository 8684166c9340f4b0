#pragma once
// Colours and lamps of the live views' widgets.
#include <QColor>
#include <QPixmap>

class QWidget;

// A colour of the models (0x00BBGGRR) as Qt's.
QColor ColoreModello(quint32 colore);
// Text and background colours of a widget (its palette, filled).
void ImpostaColori(QWidget* widget, quint32 sfondo, quint32 testo);
// A round lamp of the given colour, lato pixels wide.
QPixmap Spia(const QColor& colore, int lato);
// A place in twips as pixels (15 twips to a pixel).
inline int DaTwip(double twip) { return static_cast<int>(twip / 15.0); }
