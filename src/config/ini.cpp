/*
 * Reads and writes keys of the configuration file in the program folder, or of another named file
 * resolved through PercorsoLocale. All the reading and writing is passed to the profile functions.
 * The configuration file's path is rebuilt at each call. The writers turn the profile writer's
 * boolean into 1 or 0. The folder and file helpers check first what already exists, so repeated
 * start-ups leave existing folders and files untouched.
 */
#include "config/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/percorsi.h"
#include "platform/profilo.h"

QString PercorsoConfigurazione() { return UnisciPercorso(CartellaProgramma(), NOME_FILE_CONFIGURAZIONE); }

QString LeggiIni(const QString& sezione, const QString& chiave, const QString& predefinito) {
    return LeggiProfilo(PercorsoConfigurazione(), sezione, chiave, predefinito);
}

int32_t ScriviIni(const QString& sezione, const QString& chiave, const QString& valore) {
    return ScriviProfilo(PercorsoConfigurazione(), sezione, chiave, valore) ? 1 : 0;
}

QString LeggiFileIni(const QString& file, const QString& sezione, const QString& chiave, const QString& predefinito) {
    return LeggiProfilo(PercorsoLocale(file), sezione, chiave, predefinito);
}

QString LeggiChiaveFile(const QString& sezione, const QString& chiave, const QString& predefinito, const QString& file) {
    return LeggiFileIni(file, sezione, chiave, predefinito);
}

int32_t ScriviChiaveFile(const QString& sezione, const QString& chiave, const QString& valore, const QString& file) {
    return ScriviProfilo(PercorsoLocale(file), sezione, chiave, valore) ? 1 : 0;
}

bool CreaCartella(const QString& nome) {
    const QString percorso = PercorsoLocale(nome);
    // An existing folder returns true at once. mkpath also makes any missing parent folders.
    if (QFileInfo(percorso).isDir()) return true;
    return QDir().mkpath(percorso);
}

bool CreaFile(const QString& nome) {
    const QString percorso = PercorsoLocale(nome);
    QFile f(percorso);
    // A folder of that name is no file: it cannot be opened nor replaced.
    if (QFileInfo(percorso).isDir()) return false;
    // exists follows links, so a dangling symbolic link would look missing. isSymLink keeps such a
    // link from being taken for a missing file.
    if (QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink()) return true;
    // NewOnly: never replace a file that appeared meanwhile.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    // "*" plus CR LF is three bytes, so a short write counts as a failure.
    const bool ok = f.write("*\r\n") == 3;
    f.close();
    // close flushes the buffer, and an error raised by that flush shows in error() only
    // afterwards, so both results are checked.
    return ok && f.error() == QFile::NoError;
}

bool FlagSi(const QString& valore) {
    // " si " trims and upper-cases to "SI", which gives true. "Y", "1" or an empty value give
    // false.
    const QString v = valore.trimmed().toUpper();
    return v == "SI" || v == "YES";
}
