/*
 * Reads and writes uncompressed Windows BMP files and keeps the pluggable source of the two 3-D
 * colours. CaricaBitmap checks the header, reads the palette for 1-, 4- and 8-bit images and walks
 * every row. It leaves the caller's Bitmap unchanged unless the whole file decodes. BytesBitmap
 * writes any Bitmap back as a 24-bit bottom-up file. ColoriDelSistema calls the function set with
 * ImpostaFonteColori, and falls back to ColoriTreD's defaults when none is set.
 */
#include "platform/bitmap.h"

#include <QFile>
#include <QtEndian>

#include "platform/stazione.h"

namespace {
uint32_t Le32(const QByteArray& d, qsizetype i) { return qFromLittleEndian<uint32_t>(d.constData() + i); }
uint16_t Le16(const QByteArray& d, qsizetype i) { return qFromLittleEndian<uint16_t>(d.constData() + i); }

struct FonteColori {
    ColoriTreD (*fonte)() = nullptr;
};
}  // namespace

bool CaricaBitmap(const QString& file, Bitmap& bitmap) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray d = f.readAll();
    // 54 bytes are the 14-byte file header plus the smallest (40-byte) info header, so every fixed
    // offset read below lies inside the data.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t inizioDati = Le32(d, 10);
    const uint32_t intestazione = Le32(d, 14);
    if (intestazione < 40) return false;
    const int32_t larghezza = static_cast<int32_t>(Le32(d, 18));
    int32_t altezza = static_cast<int32_t>(Le32(d, 22));
    const uint16_t bit = Le16(d, 28);
    const uint32_t compressione = Le32(d, 30);
    const bool dallAlto = altezza < 0;
    if (dallAlto) altezza = -altezza;
    if (larghezza <= 0 || altezza <= 0 || larghezza > 4096 || altezza > 4096) return false;
    // Compression 3 (bit fields) is accepted only at 32 bits. Its pixels are then read as blue,
    // green and red bytes like the plain 32-bit ones.
    if (compressione != 0 && !(compressione == 3 && bit == 32)) return false;
    if (bit != 1 && bit != 4 && bit != 8 && bit != 24 && bit != 32) return false;
    std::vector<uint32_t> tavolozza;
    if (bit <= 8) {
        uint32_t colori = Le32(d, 46);
        // A count of 0 means a full palette: 256 entries for 8 bits, 16 for 4, 2 for 1.
        if (colori == 0) colori = 1u << bit;
        const qsizetype inizio = 14 + intestazione;
        if (inizio + 4 * static_cast<qsizetype>(colori) > d.size()) return false;
        // Each entry is stored as blue, green, red, reserved. Read little-endian and masked, it is
        // already 0x00RRGGBB.
        for (uint32_t c = 0; c < colori; ++c) tavolozza.push_back(Le32(d, inizio + 4 * c) & 0xFFFFFF);
    }
    // Rows are padded to whole 4-byte words. For example, 3 pixels at 24 bits give (72+31)/32*4 =
    // 12 bytes.
    const qsizetype riga = ((static_cast<qsizetype>(larghezza) * bit + 31) / 32) * 4;
    if (inizioDati + riga * altezza > static_cast<qsizetype>(d.size())) return false;
    Bitmap b(larghezza, altezza, 0);
    const auto* dati = reinterpret_cast<const uint8_t*>(d.constData()) + inizioDati;
    for (int y = 0; y < altezza; ++y) {
        // A positive height stores the bottom row first, so row y of the picture is file row
        // altezza-1-y.
        const uint8_t* r = dati + riga * (dallAlto ? y : altezza - 1 - y);
        for (int x = 0; x < larghezza; ++x) {
            uint32_t c = 0;
            if (bit == 24 || bit == 32) {
                const uint8_t* p = r + x * (bit / 8);
                c = RGB_(p[2], p[1], p[0]);
            } else {
                const int perByte = 8 / bit;
                const uint8_t byte = r[x / perByte];
                // The leftmost pixel sits in the high bits. At 4 bits, x=2 takes the high nibble
                // of byte 1 (shift 4) and x=3 takes its low nibble (shift 0).
                const int spostamento = (perByte - 1 - x % perByte) * bit;
                const uint32_t indice = (byte >> spostamento) & ((1u << bit) - 1);
                // A pixel index beyond the palette rejects the whole file.
                if (indice >= tavolozza.size()) return false;
                c = tavolozza[indice];
            }
            b.At(x, y) = c;
        }
    }
    bitmap = std::move(b);
    return true;
}

QByteArray BytesBitmap(const Bitmap& b) {
    const qsizetype riga = ((static_cast<qsizetype>(b.larghezza) * 24 + 31) / 32) * 4;
    // A 54-byte header then the rows. The zero fill leaves the padding bytes and the header fields
    // not written below at 0.
    QByteArray d(54 + riga * b.altezza, '\0');
    auto metti32 = [&d](qsizetype i, uint32_t v) { qToLittleEndian<uint32_t>(v, d.data() + i); };
    auto metti16 = [&d](qsizetype i, uint16_t v) { qToLittleEndian<uint16_t>(v, d.data() + i); };
    d[0] = 'B';
    d[1] = 'M';
    metti32(2, static_cast<uint32_t>(d.size()));
    metti32(10, 54);
    metti32(14, 40);
    metti32(18, static_cast<uint32_t>(b.larghezza));
    metti32(22, static_cast<uint32_t>(b.altezza));
    metti16(26, 1);
    metti16(28, 24);
    for (int y = 0; y < b.altezza; ++y) {
        // Rows are written bottom-up to match the positive height at offset 22, with blue first.
        char* r = d.data() + 54 + riga * (b.altezza - 1 - y);
        for (int x = 0; x < b.larghezza; ++x) {
            const uint32_t c = b.At(x, y);
            r[3 * x] = static_cast<char>(c & 0xFF);
            r[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
            r[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return d;
}

ColoriTreD ColoriDelSistema() {
    const auto fonte = stazione().Parte<FonteColori>().fonte;
    return fonte ? fonte() : ColoriTreD{};
}

void ImpostaFonteColori(ColoriTreD (*fonte)()) { stazione().Parte<FonteColori>().fonte = fonte; }
