#pragma once
// What both bus reply harnesses work out by themselves: the CRC-16 of a
// frame and the value of two register bytes.
#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>

// The Modbus CRC-16 as the protocol defines it, bit by bit: start 0xFFFF,
// each byte shifted out low bit first through the reflected polynomial 0xA001.
// The harnesses' own, not the station's: it makes their table once,
// which then takes a byte at a time (one step of the bitwise computation is
// linear in the register, so eight shifts of the low byte make the table).
inline uint16_t PassiCrc(uint16_t crc, int passi) {
    for (int bit = 0; bit < passi; ++bit) crc = static_cast<uint16_t>((crc >> 1) ^ ((crc & 1) ? 0xA001 : 0));
    return crc;
}

inline uint16_t CrcModello(const uint8_t* dati, size_t n) {
    static const std::array<uint16_t, 256> tabella = [] {
        std::array<uint16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = PassiCrc(static_cast<uint16_t>(b), 8);
        return t;
    }();
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ tabella[(crc ^ dati[i]) & 0xFF]);
    return crc;
}

inline bool CrcGiusto(const uint8_t* t, size_t n) {
    if (n < 3) return false;
    const uint16_t crc = CrcModello(t, n - 2);
    return t[n - 2] == (crc & 0xFF) && t[n - 1] == (crc >> 8);
}

// Writes the right CRC of the first n bytes over their last two (nothing when
// there are fewer than n, or n is below 3): a changed count or value byte
// then still makes a frame.
inline void ScriviCrc(QByteArray& b, size_t n) {
    if (n < 3 || static_cast<size_t>(b.size()) < n) return;
    const uint16_t crc = CrcModello(reinterpret_cast<const uint8_t*>(b.constData()), n - 2);
    b[static_cast<qsizetype>(n - 2)] = static_cast<char>(crc & 0xFF);
    b[static_cast<qsizetype>(n - 1)] = static_cast<char>(crc >> 8);
}

// The value of a register's two bytes, high first: their 16-bit word as a
// signed number (two's complement).
inline double ParolaConSegno(uint8_t alto, uint8_t basso) {
    return static_cast<int16_t>(static_cast<uint16_t>(alto << 8 | basso));
}
