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

bool RiscriviFile(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo,
                  const QString& temporaneoDato) {
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    const QString percorso = reale.isEmpty() ? percorsoDato : reale;
    const QFileInfo info(percorso);
    const QString temporaneo =
        !temporaneoDato.isEmpty()
            ? temporaneoDato
            : info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    QFile f(temporaneo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Permissions first, before any byte is in the temporary file.
    if (info.exists()) f.setPermissions(info.permissions());
    else if (permessiNuovo) f.setPermissions(permessiNuovo);
    bool ok = f.write(dati) == dati.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (ok && f.error() != QFile::NoError) ok = false;
    if (ok && FaseFallita(QStringLiteral("scritto"), percorsoDato)) ok = false;
    if (ok && FaseFallita(QStringLiteral("rinomina"), percorsoDato)) ok = false;
    if (ok) ok = std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso).constData()) == 0;
    if (!ok) QFile::remove(temporaneo);
    return ok;
}
