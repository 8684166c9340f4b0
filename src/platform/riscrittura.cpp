#include "platform/riscrittura.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

#include "platform/stazione.h"

namespace {
struct GuastoRiscrittura {
    std::function<bool(const QString&)> g;
    std::function<bool(const QString&, const QString&)> file;
};
bool FaseFallita(const QString& fase, const QString& percorso) {
    const auto& g = stazione().Parte<GuastoRiscrittura>();
    return (g.g && g.g(fase)) || (g.file && g.file(fase, percorso));
}
}  // namespace

void ImpostaGuastoRiscrittura(std::function<bool(const QString&)> guasto) {
    stazione().Parte<GuastoRiscrittura>().g = std::move(guasto);
}

void ImpostaGuastoRiscritturaFile(std::function<bool(const QString&, const QString&)> guasto) {
    stazione().Parte<GuastoRiscrittura>().file = std::move(guasto);
}

namespace {
// A file written to its temporary file beside it, not yet renamed.
struct FileTemporaneo {
    QString dato;         // the path as the caller gave it
    QString percorso;     // the file to replace (a link's target)
    QString temporaneo;
};

bool ScriviTemporaneo(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo,
                      const QString& temporaneoDato, FileTemporaneo& esito) {
    esito.dato = percorsoDato;
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    esito.percorso = reale.isEmpty() ? percorsoDato : reale;
    const QFileInfo info(esito.percorso);
    if (info.isDir()) return false;
    esito.temporaneo = !temporaneoDato.isEmpty()
                           ? temporaneoDato
                           : info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    QFile f(esito.temporaneo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Permissions first, before any byte is in the temporary file.
    if (info.exists()) f.setPermissions(info.permissions());
    else if (permessiNuovo) f.setPermissions(permessiNuovo);
    bool ok = f.write(dati) == dati.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (ok && f.error() != QFile::NoError) ok = false;
    if (ok && FaseFallita(QStringLiteral("scritto"), percorsoDato)) ok = false;
    if (!ok) QFile::remove(esito.temporaneo);
    return ok;
}

bool Rinomina(const FileTemporaneo& t) {
    return std::rename(QFile::encodeName(t.temporaneo).constData(), QFile::encodeName(t.percorso).constData()) == 0;
}
}  // namespace

bool RiscriviFile(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo,
                  const QString& temporaneo) {
    FileTemporaneo t;
    if (!ScriviTemporaneo(percorsoDato, dati, permessiNuovo, temporaneo, t)) return false;
    const bool ok = !FaseFallita(QStringLiteral("rinomina"), percorsoDato) && Rinomina(t);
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
        if (!ScriviTemporaneo(file[i].first, file[i].second, QFileDevice::Permissions(), QString(), t)) {
            annulla();
            return i;
        }
        scritti << t;
    }
    for (int i = 0; i < scritti.size(); ++i)
        if (FaseFallita(QStringLiteral("rinomina"), scritti[i].dato)) {
            annulla();
            return i;
        }
    int fallito = -1;
    for (int i = 0; i < scritti.size(); ++i)
        if (!Rinomina(scritti[i])) {
            QFile::remove(scritti[i].temporaneo);
            if (fallito < 0) fallito = i;
        }
    return fallito;
}

bool FaseRiscritturaFallita(const QString& fase, const QString& percorso) { return FaseFallita(fase, percorso); }

bool RinominaTemporaneo(const QString& temporaneo, const QString& percorsoDato) {
    FileTemporaneo t;
    t.dato = percorsoDato;
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    t.percorso = reale.isEmpty() ? percorsoDato : reale;
    t.temporaneo = temporaneo;
    const bool ok = !FaseFallita(QStringLiteral("rinomina"), percorsoDato) && Rinomina(t);
    if (!ok) QFile::remove(temporaneo);
    return ok;
}
