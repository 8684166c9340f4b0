/*
 * Sets a temporary folder as the program folder for as long as the object lives, and puts the
 * previous one back when it goes. percorso builds paths under that folder, scrivi and leggi write
 * and read files there, and CopiaCartella copies a tree of files into another folder.
 */
#include "comune/cartella_temp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/percorsi.h"

// The previous folder is read in the initializer, before the body replaces it, so the destructor
// can restore it.
CartellaTemp::CartellaTemp() : programmaPrima_(CartellaProgrammaImpostata()) { ImpostaCartellaProgramma(dir_.path()); }
CartellaTemp::~CartellaTemp() { ImpostaCartellaProgramma(programmaPrima_); }

QString CartellaTemp::percorso(const QString& nome) const {
    return nome.isEmpty() ? dir_.path() : dir_.path() + "/" + nome;
}

void CartellaTemp::scrivi(const QString& nome, const QByteArray& contenuto) const {
    // Makes the parent folders first, so that a name such as "a/b.ini" can be opened.
    QDir().mkpath(QFileInfo(percorso(nome)).absolutePath());
    QFile f(percorso(nome));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(contenuto);
}

QByteArray CartellaTemp::leggi(const QString& nome) const {
    QFile f(percorso(nome));
    // A file that is missing or cannot be read comes back as empty bytes.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void CopiaCartella(const QString& da, const QString& a) {
    // Hidden files are copied too, and each keeps its path relative to `da`.
    QDirIterator it(da, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destinazione = a + "/" + QDir(da).relativeFilePath(file);
        QDir().mkpath(QFileInfo(destinazione).absolutePath());
        QFile::copy(file, destinazione);
    }
}
