#include "config/cl_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFileInfo>

#include "config/ini.h"
#include "config/programma.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/stringhe.h"

namespace {
// Results of a failed deletion, in the manner of the shell's codes.
constexpr int32_t ERRORE_FINESTRA = 0x78;     // no owner window given
constexpr int32_t ERRORE_NON_TROVATO = 0x7C;  // no such file
constexpr int32_t ERRORE_ANNULLATO = 0x4C7;   // the user declined
constexpr int32_t ERRORE_ACCESSO = 0x78 + 1;  // the file could not be removed

// The user's desktop trash lies in the data folder: where that folder cannot
// be had, the file is removed instead (the trash would otherwise be made
// under the working folder).
bool CestinoDisponibile() {
    const QString dati = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return !dati.isEmpty() && QDir::isAbsolutePath(dati) && QDir().mkpath(dati);
}
}  // namespace

bool Cl_File::ControllaFinestra() const {
    if (hwnd != 0) return true;
    MsgBox("HWND non specificato, esecuzione impossibile!", Msg::OkSolo, TitoloProgramma());
    return false;
}

int32_t Cl_File::CancellaFile(const QString& NomeFile, bool ChiediConferma) {
    if (!ControllaFinestra()) return ERRORE_FINESTRA;
    const QString percorso = PercorsoLocale(NomeFile);
    const QFileInfo info(percorso);
    if (NomeFile.trimmed().isEmpty() || !info.exists() || info.isDir()) return ERRORE_NON_TROVATO;
    if (ChiediConferma &&
        MsgBox(StringaCon(9001, info.fileName()), Msg::SiNo | Msg::Esclamazione, TitoloProgramma()) != Msg::Si)
        return ERRORE_ANNULLATO;
    QFile f(percorso);
    if (CestinoDisponibile() && f.moveToTrash()) return 0;
    return f.remove() ? 0 : ERRORE_ACCESSO;
}

QString Cl_File::LeggiFileGenerico(const QString& Isola, const QString& Voce, const QString& VoceDef,
                                   const QString& NomeFile) const {
    return LeggiFileIni(NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile, Isola, Voce, VoceDef);
}

int32_t Cl_File::ScriviFileGenerico(const QString& Isola, const QString& Voce, const QString& Valore,
                                    const QString& NomeFile) const {
    return ScriviChiaveFile(Isola, Voce, Valore, NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile);
}
