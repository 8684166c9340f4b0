#include "config/cl_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFileInfo>

#include "config/ini.h"
#include "config/programma.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stringhe.h"

namespace {
// Results of a failed deletion, in the manner of the shell's codes.
constexpr int32_t ERRORE_FINESTRA = 0x78;     // no owner window given
constexpr int32_t ERRORE_NON_TROVATO = 0x7C;  // no such file
constexpr int32_t ERRORE_ANNULLATO = 0x4C7;   // the user declined
constexpr int32_t ERRORE_ACCESSO = 0x78 + 1;  // the file could not be removed

// Names tried in the trash for one file before it is removed instead.
constexpr int NOMI_NEL_CESTINO = 1000;

// The user's home trash in the data folder, in the freedesktop.org layout
// the desktop reads: files/ holds the deleted files, info/ a .trashinfo for
// each. Its folders are made where missing; empty where the data folder
// cannot be had or a folder of the trash cannot be made (a plain file in its
// place, a data folder that cannot be written, a full disk). Never a folder
// under the working folder.
QString CestinoCasa() {
    const QString dati = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dati.isEmpty() || !QDir::isAbsolutePath(dati) || !QDir().mkpath(dati)) return QString();
    const QString cestino = QDir::cleanPath(dati + "/Trash");
    const QFile::Permissions soloUtente = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& cartella : {cestino, cestino + "/files", cestino + "/info"})
        if (!QFileInfo(cartella).isDir() && !QDir().mkdir(cartella, soloUtente)) return QString();
    return cestino;
}

// The n-th name tried in the trash for a file: its own name, then with ".n"
// before its extension ("ordine.csv", "ordine.2.csv", "ordine.3.csv"...).
QString NomeNelCestino(const QString& nome, int n) {
    if (n == 1) return nome;
    const qsizetype punto = nome.indexOf('.', 1);
    const QString numero = "." + QString::number(n);
    return punto < 0 ? nome + numero : nome.left(punto) + numero + nome.mid(punto);
}

bool Presente(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() || info.isSymLink();
}

// Moves the file into the home trash under a name free in files/ and info/:
// its .trashinfo (where it was, when it was deleted) is made first, by a
// create that fails on an existing file, then the file goes beside it (copied
// and removed where the trash lies on another file system). False, with the
// file where it was and nothing left in the trash, when it cannot go.
bool SpostaNelCestino(const QString& percorso) {
    const QString cestino = CestinoCasa();
    if (cestino.isEmpty()) return false;
    const QFileInfo origine(percorso);
    const QByteArray voce = "[Trash Info]\nPath=" +
                            QFile::encodeName(origine.absoluteFilePath()).toPercentEncoding("/") +
                            "\nDeletionDate=" + Adesso().toString("yyyy-MM-dd'T'HH:mm:ss").toLatin1() + "\n";
    for (int n = 1; n <= NOMI_NEL_CESTINO; ++n) {
        const QString nome = NomeNelCestino(origine.fileName(), n);
        const QString destinazione = cestino + "/files/" + nome;
        if (Presente(destinazione)) continue;
        QFile info(cestino + "/info/" + nome + ".trashinfo");
        if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (Presente(info.fileName())) continue;  // the name is taken
            return false;
        }
        const bool scritto = info.write(voce) == voce.size() && info.flush();
        info.close();
        if (scritto && info.error() == QFileDevice::NoError && QFile::rename(percorso, destinazione)) return true;
        info.remove();
        return false;
    }
    return false;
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
    // Qt's own move to the trash is not used: where the trash cannot be made
    // it puts the file under the working folder and answers success, and with
    // a plain file in the place of the info folder it never returns.
    if (SpostaNelCestino(percorso)) return 0;
    return QFile::remove(percorso) ? 0 : ERRORE_ACCESSO;
}

QString Cl_File::LeggiFileGenerico(const QString& Isola, const QString& Voce, const QString& VoceDef,
                                   const QString& NomeFile) const {
    return LeggiFileIni(NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile, Isola, Voce, VoceDef);
}

int32_t Cl_File::ScriviFileGenerico(const QString& Isola, const QString& Voce, const QString& Valore,
                                    const QString& NomeFile) const {
    return ScriviChiaveFile(Isola, Voce, Valore, NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile);
}
