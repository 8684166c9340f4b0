/*
 * Rewrites whole files by writing each one to a temporary file, flushing it and renaming it over
 * the target. ScriviTemporaneo writes for both the single and the grouped rewrite, and Rinomina
 * does the rename. The test hooks kept in a part of the station are asked through FaseFallita at
 * the "scritto" and "rinomina" steps.
 */
#include "platform/riscrittura.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stazione.h"

namespace {
struct GuastoRiscrittura {
    std::function<bool(const QString&)> g;
    std::function<bool(const QString&, const QString&)> file;
};
// True when either hook answers true: the one given the step alone, or the one given the step and
// the path; a hook that was never set is not asked.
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

// The mode bits of Qt's permissions (the owner's as the user's).
mode_t ModoDaPermessi(QFileDevice::Permissions p) {
    mode_t m = 0;
    if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser)) m |= S_IRUSR;
    if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser)) m |= S_IWUSR;
    if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}

// The bytes to the temporary file in as few calls as the system allows: one
// look at the target (a link is followed), open, the permissions, one write
// (more only when the system takes less), fsync, close.
bool ScriviTemporaneo(const QString& percorsoDato, const QByteArray& dati, QFileDevice::Permissions permessiNuovo,
                      const QString& temporaneoDato, FileTemporaneo& esito) {
    esito.dato = percorsoDato;
    esito.percorso = percorsoDato;
    struct stat st {};
    bool esiste = ::lstat(QFile::encodeName(percorsoDato).constData(), &st) == 0;
    if (esiste && S_ISLNK(st.st_mode)) {
        // A link whose target cannot be resolved keeps the given path, so the rename then replaces
        // the link itself.
        const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
        if (!reale.isEmpty()) esito.percorso = reale;
        esiste = ::stat(QFile::encodeName(esito.percorso).constData(), &st) == 0;
    }
    if (esiste && S_ISDIR(st.st_mode)) return false;
    const QFileInfo info(esito.percorso);  // names only: no look at the disk
    // Example: /data/conf.ini in process 4321 gets /data/.conf.ini.4321.tmp, so two processes
    // rewriting the same file use different temporary files.
    esito.temporaneo = !temporaneoDato.isEmpty()
                           ? temporaneoDato
                           : info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    const QByteArray nomeTemporaneo = QFile::encodeName(esito.temporaneo);
    // The 0666 mode, less the process umask, is what a new file keeps when no permissions are
    // asked for; O_TRUNC empties a temporary file left behind by an earlier run.
    const int fd = ::open(nomeTemporaneo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Permissions first, before any byte is in the temporary file.
    if (esiste)
        (void)::fchmod(fd, st.st_mode & 0777);
    else if (permessiNuovo)
        (void)::fchmod(fd, ModoDaPermessi(permessiNuovo));
    bool ok = true;
    const char* p = dati.constData();
    qint64 resto = dati.size();
    // A write interrupted by a signal is tried again, and a short write moves on by what was
    // taken: 10 of 100 bytes leaves 90 for the next call.
    while (ok && resto > 0) {
        const ssize_t scritti = ::write(fd, p, static_cast<size_t>(resto));
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti <= 0) {
            ok = false;
            break;
        }
        p += scritti;
        resto -= scritti;
    }
    // The bytes reach the disk before the rename, so a crash after the rename finds the new
    // contents and not an empty file.
    ok = ok && ::fsync(fd) == 0;
    // close comes before && ok, so the descriptor is closed even when the write or the fsync
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && FaseFallita(QStringLiteral("scritto"), percorsoDato)) ok = false;
    if (!ok) ::unlink(nomeTemporaneo.constData());
    return ok;
}

bool Rinomina(const FileTemporaneo& t) {
    // std::rename replaces an existing target in one step; the target is the followed path, so a
    // link stays a link.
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
    // Every hook is asked before any rename, so a failure made by a hook leaves every file
    // unchanged.
    for (int i = 0; i < scritti.size(); ++i)
        if (FaseFallita(QStringLiteral("rinomina"), scritti[i].dato)) {
            annulla();
            return i;
        }
    int fallito = -1;
    // The renames go on past a failure: each failed one removes its own temporary file, and only
    // the index of the first failure is kept.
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
    // This step has no ScriviTemporaneo to resolve the target, so it does so here: a link's
    // target, or the path itself when it cannot be resolved.
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    t.percorso = reale.isEmpty() ? percorsoDato : reale;
    t.temporaneo = temporaneo;
    const bool ok = !FaseFallita(QStringLiteral("rinomina"), percorsoDato) && Rinomina(t);
    if (!ok) QFile::remove(temporaneo);
    return ok;
}
