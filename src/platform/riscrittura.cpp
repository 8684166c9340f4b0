#include "platform/riscrittura.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

#include "platform/stazione.h"

namespace {
struct GuastoRiscrittura {
    std::function<bool(const QString&)> g;
};
bool FaseFallita(const QString& fase) {
    const auto& g = stazione().Parte<GuastoRiscrittura>().g;
    return g && g(fase);
}
}  // namespace

void ImpostaGuastoRiscrittura(std::function<bool(const QString&)> guasto) {
    stazione().Parte<GuastoRiscrittura>().g = std::move(guasto);
}

namespace {
// A file written to its temporary file beside it, not yet renamed.
struct FileTemporaneo {
    QString percorso;     // the file to replace (a link's target)
    QString temporaneo;
};

bool ScriviTemporaneo(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo,
                      FileTemporaneo& esito) {
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    esito.percorso = reale.isEmpty() ? percorsoDato : reale;
    const QFileInfo info(esito.percorso);
    if (info.isDir()) return false;
    esito.temporaneo = info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    QFile f(esito.temporaneo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Permissions first, before any byte is in the temporary file.
    if (info.exists()) f.setPermissions(info.permissions());
    else if (permessiNuovo) f.setPermissions(permessiNuovo);
    bool ok = f.write(dati) == dati.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (ok && f.error() != QFile::NoError) ok = false;
    if (ok && FaseFallita(QStringLiteral("scritto"))) ok = false;
    if (!ok) QFile::remove(esito.temporaneo);
    return ok;
}

bool Rinomina(const FileTemporaneo& t) {
    return std::rename(QFile::encodeName(t.temporaneo).constData(), QFile::encodeName(t.percorso).constData()) == 0;
}
}  // namespace

bool RiscriviFile(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo) {
    FileTemporaneo t;
    if (!ScriviTemporaneo(percorsoDato, dati, permessiNuovo, t)) return false;
    const bool ok = !FaseFallita(QStringLiteral("rinomina")) && Rinomina(t);
    if (!ok) QFile::remove(t.temporaneo);
    return ok;
}

int RiscriviFileInsieme(const QList<QPair<QString, QByteArray>>& file) {
    QList<FileTemporaneo> scritti;
    const auto annulla = [&scritti] {
        for (const FileTemporaneo& t : scritti) QFile::remove(t.temporaneo);
    };
    for (int i = 0; i < file.size(); ++i) {
        FileTemporaneo t;
        if (!ScriviTemporaneo(file[i].first, file[i].second, QFileDevice::Permissions(), t)) {
            annulla();
            return i;
        }
        scritti << t;
    }
    if (FaseFallita(QStringLiteral("rinomina"))) {
        annulla();
        return 0;
    }
    int fallito = -1;
    for (int i = 0; i < scritti.size(); ++i)
        if (!Rinomina(scritti[i])) {
            QFile::remove(scritti[i].temporaneo);
            if (fallito < 0) fallito = i;
        }
    return fallito;
}
