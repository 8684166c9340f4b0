#pragma once
// What every station-level harness shares: the process set up once (application object,
// Italian language and number format, as the tests have them), and for each
// input a fresh station with its handlers wired as start-up wires them,
// scripted dialogs that answer nothing, a clock standing at 9 March 2026
// 07:05:30, pauses that take no time, and a temporary program folder of its
// own, removed with everything in it when the input is done.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "comune/proprieta.h"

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
