// A harness as a plain program: every file named, and every file under every
// folder named, goes through LLVMFuzzerTestOneInput once, in name order. A
// crash or a broken property stops the program with its message; the file
// being run is named first.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n);

int main(int argc, char** argv) {
    QStringList file;
    for (int i = 1; i < argc; ++i) {
        const QString nome = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(nome).isDir()) {
            QStringList cartella;
            QDirIterator it(nome, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) cartella << it.next();
            cartella.sort();
            file << cartella;
        } else {
            file << nome;
        }
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: %s <file or folder>...: no input found\n", argv[0]);
        return 2;
    }
    for (const QString& nome : file) {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be read\n", qPrintable(nome));
            return 1;
        }
        const QByteArray dati = f.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(nome));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dati.constData()), static_cast<size_t>(dati.size()));
    }
    std::printf("%lld inputs run\n", static_cast<long long>(file.size()));
    return 0;
}
