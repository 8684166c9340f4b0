#pragma once
// What every harness shares: the process set up once (application object,
// Italian language and number format, as the tests have them), and for each
// input a fresh station with its handlers wired as start-up wires them,
// scripted dialogs that answer nothing, a clock standing at 9 March 2026
// 07:05:30, pauses that take no time, and a temporary program folder of its
// own, removed with everything in it when the input is done.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

class Stazione;

class Ambiente {
public:
    Ambiente();
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

    // A path under the program folder (the folder itself for an empty name).
    QString percorso(const QString& nome = QString()) const;
    // Writes bytes to a file of the program folder (folders made as needed).
    void scrivi(const QString& nome, const QByteArray& dati) const;
    // The bytes of a file of the program folder; empty when it cannot be read.
    QByteArray leggi(const QString& nome) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<Stazione> stazione_;
};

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
