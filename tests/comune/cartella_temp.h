#pragma once
// A temporary program folder for a test, removed afterwards.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Copies every file under one folder into another, keeping the tree.
void CopiaCartella(const QString& da, const QString& a);

class CartellaTemp {
public:
    CartellaTemp();   // also makes it the program folder
    ~CartellaTemp();  // the program folder set before comes back
    QString percorso(const QString& nome = QString()) const;
    // Writes a file (Windows-1252 bytes as given) under the folder.
    void scrivi(const QString& nome, const QByteArray& contenuto) const;
    QByteArray leggi(const QString& nome) const;

private:
    QTemporaryDir dir_;
    QString programmaPrima_;
};
