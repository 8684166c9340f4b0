/*
 * Turns in-memory bitmaps into opaque or magenta-keyed pixmaps and icons, and makes the
 * application palette the source of the 3-D picture colours.
 */
#include "platform/finestre/immagini.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

QPixmap PixmapDaBitmap(const Bitmap& b, bool magentaTrasparente) {
    // An empty bitmap gives a null pixmap, which IconaDaBitmap turns into an empty icon.
    if (b.Vuota()) return QPixmap();
    QImage img(b.larghezza, b.altezza, QImage::Format_ARGB32);
    for (int y = 0; y < b.altezza; ++y) {
        auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < b.larghezza; ++x) {
            const uint32_t c = b.At(x, y);
            const bool trasparente = magentaTrasparente && c == RGB_(255, 0, 255);
            // Every other pixel gets full alpha.
            riga[x] = trasparente ? qRgba(0, 0, 0, 0) : (0xFF000000u | c);
        }
    }
    return QPixmap::fromImage(img);
}

QIcon IconaDaBitmap(const Bitmap& b) {
    const QPixmap p = PixmapDaBitmap(b);
    return p.isNull() ? QIcon() : QIcon(p);
}

void InstallaColoriPalette() {
    // The palette is read on each call of the source, not here, so a later palette change is
    // picked up.
    ImpostaFonteColori([] {
        const QPalette p = QApplication::palette();
        const auto rgb = [](const QColor& c) { return RGB_(c.red(), c.green(), c.blue()); };
        return ColoriTreD{rgb(p.color(QPalette::Light)), rgb(p.color(QPalette::Shadow))};
    });
}
