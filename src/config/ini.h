#pragma once
// The configuration file "Supervisore.INI" in the program folder, and any other
// file in the same layout. The rules of reading and writing are those of
// platform/profilo.h; every path from the configuration goes through
// PercorsoLocale.
#include <QString>

#include <cstdint>
#include <functional>

inline constexpr const char* NOME_FILE_CONFIGURAZIONE = "Supervisore.INI";

// The path of the configuration file, built afresh at every call.
QString PercorsoConfigurazione();

QString LeggiIni(const QString& sezione, const QString& chiave, const QString& predefinito);
// A reader of keys as LeggiIni reads them: the loaders check through one, so
// that the same checks run on the file or on a copy of it in memory.
using LettoreIni = std::function<QString(const QString& sezione, const QString& chiave, const QString& predefinito)>;
// Non-zero when the write succeeded, 0 when it failed.
int32_t ScriviIni(const QString& sezione, const QString& chiave, const QString& valore);

// As LeggiIni, for the file named first.
QString LeggiFileIni(const QString& file, const QString& sezione, const QString& chiave, const QString& predefinito);
// The same pair with the file named last.
QString LeggiChiaveFile(const QString& sezione, const QString& chiave, const QString& predefinito, const QString& file);
int32_t ScriviChiaveFile(const QString& sezione, const QString& chiave, const QString& valore, const QString& file);

// Makes sure a folder exists under the program folder; false when it cannot be
// created. The working folder is never changed.
bool CreaCartella(const QString& nome);
// Makes sure a file exists in the program folder: a missing file is created
// holding "*" and a line break; an existing one (even unreadable) is left alone.
// False when a missing file cannot be created.
bool CreaFile(const QString& nome);

// A flag of the configuration: "SI" or "YES" after trimming, in any case.
bool FlagSi(const QString& valore);
