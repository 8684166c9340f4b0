#include "config/cl_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "config/ini.h"
#include "config/programma.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"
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

// The bytes a file name may have, and the end of an info file's name.
constexpr qsizetype NOME_MASSIMO = 255;
const QString FINE_INFO = QStringLiteral(".trashinfo");

qsizetype ByteNome(const QString& nome) { return QFile::encodeName(nome).size(); }

// The n-th name tried in the trash for a file: its own name, then with ".n"
// before its extension ("ordine.csv", "ordine.2.csv", "ordine.3.csv"...).
// Where the info file's name (the name and ".trashinfo") would pass the bytes
// a file name may have, the part before the extension is cut by whole
// characters until it fits; for an extension longer than half of the room,
// the whole name is cut and the number goes at its end. A cut name that
// matches another is told apart by the number, as any name is.
QString NomeNelCestino(const QString& nome, int n) {
    const qsizetype punto = nome.indexOf('.', 1);
    const QString numero = n == 1 ? QString() : "." + QString::number(n);
    QString radice = punto < 0 ? nome : nome.left(punto);
    QString coda = numero + (punto < 0 ? QString() : nome.mid(punto));
    const qsizetype spazio = NOME_MASSIMO - ByteNome(FINE_INFO);
    if (ByteNome(radice) + ByteNome(coda) <= spazio) return radice + coda;
    if (ByteNome(coda) > spazio / 2) {
        radice = nome;
        coda = numero;
    }
    while (ByteNome(radice) + ByteNome(coda) > spazio)
        radice.chop(radice.size() >= 2 && radice.back().isLowSurrogate() ? 2 : 1);
    return radice + coda;
}

bool Presente(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() || info.isSymLink();
}

// A trash on another file system with little room, for the tests (-1: none).
struct CestinoSuAltroDisco {
    qint64 spazio = -1;
};

// Copies the file into the new file `a` (never over one that exists), keeping
// its permissions, and syncs the copy to the disk; `spazio` bytes at most are
// written (negative: no limit), a write past them fails as on a full disk.
// False on any failure, and then the part of the copy written is removed.
bool CopiaFile(const QString& da, const QString& a, qint64 spazio) {
    QFile origine(da);
    QFile copia(a);
    if (!origine.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const auto copiato = [&] {
        constexpr qint64 BLOCCO = 1 << 16;
        (void)copia.setPermissions(origine.permissions());
        while (!origine.atEnd()) {
            const QByteArray blocco = origine.read(BLOCCO);
            if (blocco.isEmpty()) return false;  // a read error
            const qint64 entra = spazio < 0 ? blocco.size() : std::min<qint64>(blocco.size(), spazio);
            if (spazio >= 0) spazio -= entra;
            if (copia.write(blocco.constData(), entra) != entra || entra < blocco.size()) return false;
        }
        if (origine.error() != QFileDevice::NoError || !copia.flush() || ::fsync(copia.handle()) != 0) return false;
        copia.close();
        return copia.error() == QFileDevice::NoError;
    };
    if (copiato()) return true;
    copia.remove();  // closed first: what is still buffered goes with it
    return false;
}

// Moves the file to `a`: renamed where both lie on one file system, else
// copied whole and synced before the file is removed. False when it could not
// go: the file is then where it was, and nothing of it at `a`.
bool SpostaFile(const QString& da, const QString& a) {
    const qint64 spazio = stazione().Parte<CestinoSuAltroDisco>().spazio;
    if (spazio < 0) {
        if (std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0) return true;
        if (errno != EXDEV) return false;
    }
    if (!CopiaFile(da, a, spazio)) return false;
    if (QFile::remove(da)) return true;
    QFile::remove(a);
    return false;
}

// Moves the file into the home trash under a name free in files/ and info/:
// its .trashinfo (where it was, when it was deleted) is made first, by a
// create that fails on an existing file, and holds the name; then the file
// goes beside it. False, with the file where it was and nothing left in the
// trash (neither the info nor part of a copy), when it cannot go.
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
        QFile info(cestino + "/info/" + nome + FINE_INFO);
        if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (Presente(info.fileName())) continue;  // the name is taken
            return false;
        }
        const bool scritto = info.write(voce) == voce.size() && info.flush();
        info.close();
        if (scritto && info.error() == QFileDevice::NoError && SpostaFile(percorso, destinazione)) return true;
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

void ImpostaCestinoSuAltroDisco(qint64 spazio) { stazione().Parte<CestinoSuAltroDisco>().spazio = spazio; }

QString Cl_File::LeggiFileGenerico(const QString& Isola, const QString& Voce, const QString& VoceDef,
                                   const QString& NomeFile) const {
    return LeggiFileIni(NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile, Isola, Voce, VoceDef);
}

int32_t Cl_File::ScriviFileGenerico(const QString& Isola, const QString& Voce, const QString& Valore,
                                    const QString& NomeFile) const {
    return ScriviChiaveFile(Isola, Voce, Valore, NomeFile.isEmpty() ? FileGenericoConPercorso : NomeFile);
}
