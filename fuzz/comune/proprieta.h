#pragma once
// What every harness shares, station-level or codec-level: the input as
// bytes, and the check of a property the reader must keep.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The input as bytes.
inline QByteArray Byte(const uint8_t* dati, size_t n) {
    return QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
}

// A property the reader must keep: when it does not hold, the input is a
// finding (the harness stops the process, the fuzzer keeps the input).
[[noreturn]] void ProprietaViolata(const char* condizione, const char* file, int riga);
#define PROPRIETA(condizione) \
    do { \
        if (!(condizione)) ProprietaViolata(#condizione, __FILE__, __LINE__); \
    } while (0)
