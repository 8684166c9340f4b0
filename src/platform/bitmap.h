#pragma once
// Pictures held in memory as pixels (0x00RRGGBB, rows from the top), read
// from Windows bitmap files, so that model code can draw them pixel for pixel
// and views can show them.
#include <QString>

#include <cstdint>
#include <vector>

struct Bitmap {
    int larghezza = 0;
    int altezza = 0;
    std::vector<uint32_t> pixel;  // larghezza x altezza, row by row from the top

    Bitmap() = default;
    Bitmap(int l, int a, uint32_t colore) : larghezza(l), altezza(a), pixel(static_cast<size_t>(l) * a, colore) {}
    bool Vuota() const { return pixel.empty(); }
    uint32_t& At(int x, int y) { return pixel[static_cast<size_t>(y) * larghezza + x]; }
    uint32_t At(int x, int y) const { return pixel[static_cast<size_t>(y) * larghezza + x]; }
    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.larghezza == b.larghezza && a.altezza == b.altezza && a.pixel == b.pixel;
    }
};

constexpr uint32_t RGB_(int r, int g, int b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }

// Reads an uncompressed bitmap file of 1, 4, 8, 24 or 32 bits a pixel; false
// when the file is missing or not such a bitmap.
bool CaricaBitmap(const QString& file, Bitmap& bitmap);
// The same bitmap as file bytes (24 bits a pixel), for tests and exports.
QByteArray BytesBitmap(const Bitmap& bitmap);

// The two 3-D colours of the desktop the pictures are drawn with, read at the
// moment of drawing: from the application's palette when the program has set
// a source, otherwise white and dark grey.
struct ColoriTreD {
    uint32_t evidenza = RGB_(255, 255, 255);  // 3-D highlight
    uint32_t ombraScura = RGB_(64, 64, 64);   // 3-D dark shadow
};
ColoriTreD ColoriDelSistema();
void ImpostaFonteColori(ColoriTreD (*fonte)());
