/*
 * Reads and writes the user file, whose lines hold name, password and level as integers offset by
 * a key table. CodificaTesto and DecodificaTesto convert between texts and rows. RecordUtente and
 * LeggiRecordUtente convert between a user and a 43-field line, and RigheFileUtenti splits bytes
 * into lines for LeggiDatiUtenti and LeggiFileUtenti. AccodaUtente and ScriviRigheUtenti narrow
 * the file to owner read/write before writing. The key lives in the station part
 * ModuloChiavePassword, and CaricaChiavePassword must fill it before the codec's default key is
 * used.
 */
#include "users/file_utenti.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "platform/codepage.h"
#include "platform/percorsi.h"
#include "platform/riscrittura.h"
#include "platform/stazione.h"

namespace {
// The station's own copy of the key table, reached through ChiavePassword.
struct ModuloChiavePassword {
    ChiaveUtenti chiave{};
};

// The user file holds passwords: only its owner reads it.
constexpr QFileDevice::Permissions PERMESSI_FILE_UTENTI = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An integer field of a line: an optional "-" and decimal digits, nothing else,
// within 16 bits (leading zeros or not).
std::optional<int> CampoUtenti(QByteArrayView campo) {
    // Only a bare run of digits with an optional leading "-" is accepted. Example: "-00012" gives
    // -12, while "", "-", "+5" and " 5" are refused. Capping at 100000 keeps a long run of digits
    // from overflowing int: "99999999999" stops at 100000 and is then rejected.
    const qsizetype inizio = campo.startsWith('-') ? 1 : 0;
    if (inizio == campo.size()) return std::nullopt;
    int valore = 0;
    for (qsizetype i = inizio; i < campo.size(); ++i) {
        if (campo[i] < '0' || campo[i] > '9') return std::nullopt;
        // Past 16 bits the value stops growing: it stays out of range.
        valore = std::min(valore * 10 + (campo[i] - '0'), 100000);
    }
    if (inizio) valore = -valore;
    if (valore < -32768 || valore > 32767) return std::nullopt;
    return valore;
}

// The text of a row read from a file, or nothing when its length or a code is
// out of range.
std::optional<QString> TestoDellaRiga(const TestoCodificato& riga, const ChiaveUtenti& chiave) {
    // The length and every used code are checked first, because DecodificaTesto would clamp the
    // length and mask codes to a byte, silently decoding a damaged row. Filler entries are not
    // checked.
    const int n = riga[0] - chiave[0];
    if (n < 0 || n > LUNGHEZZA_MASSIMA_UTENTE) return std::nullopt;
    for (int i = 1; i <= n; ++i) {
        const int codice = riga[static_cast<size_t>(i)] - chiave[static_cast<size_t>(i)];
        if (codice < 0 || codice > 255) return std::nullopt;
    }
    return DecodificaTesto(riga, chiave);
}

// NewOnly makes the open fail if the file already exists, so an existing file is never truncated.
// The result of setting permissions is ignored.
bool CreaVuoto(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    f.setPermissions(PERMESSI_FILE_UTENTI);
    return true;
}
}  // namespace

// A reference into the station: writing through it changes the key for every call that relies on
// the default argument.
ChiaveUtenti& ChiavePassword() { return stazione().Parte<ModuloChiavePassword>().chiave; }

// A function-local static, built on the first call; CaricaChiavePassword copies it into the
// station.
const ChiaveUtenti& ChiavePasswordFile() {
    static const ChiaveUtenti chiave{3187, 1422, 2906, 911,  3570, 1288, 2047, 3391, 774,  2615, 1963,
                                     3028, 1509, 2284, 3745, 866,  1731, 2552, 3219, 1097, 2468, 5120};
    return chiave;
}

void CaricaChiavePassword() { ChiavePassword() = ChiavePasswordFile(); }

// Text beyond 20 characters is dropped, and entry 0 stores the length plus key entry 0. Filler
// positions depend only on their key entry (doubled, then divided by three and rounded down). Two
// texts of equal length therefore share the same filler.
TestoCodificato CodificaTesto(const QString& testoDato, const ChiaveUtenti& chiave) {
    const QString testo = testoDato.left(LUNGHEZZA_MASSIMA_UTENTE);
    const int n = static_cast<int>(testo.size());
    TestoCodificato riga{};
    riga[0] = static_cast<int16_t>(chiave[0] + n);
    for (int i = 1; i <= n; ++i) {
        const int codice = CodiceCp1252(testo[i - 1]);
        // A character the code page lacks is stored as its '?' (never by the
        // station, whose checks refuse it).
        riga[static_cast<size_t>(i)] = static_cast<int16_t>(chiave[static_cast<size_t>(i)] + (codice < 0 ? '?' : codice));
    }
    for (int i = n + 1; i <= LUNGHEZZA_MASSIMA_UTENTE; ++i) {
        const auto doppio = static_cast<int16_t>(chiave[static_cast<size_t>(i)] * 2);
        riga[static_cast<size_t>(i)] = static_cast<int16_t>(std::floor(doppio / 3.0));
    }
    return riga;
}

// The length is clamped to 20, and a length of zero or less runs no iteration. Masking with 0xFF
// keeps every code within the byte range of the code page.
QString DecodificaTesto(const TestoCodificato& riga, const ChiaveUtenti& chiave) {
    const int n = std::min(riga[0] - chiave[0], LUNGHEZZA_MASSIMA_UTENTE);
    QString testo;
    for (int i = 1; i <= n; ++i)
        testo += CarattereCp1252((riga[static_cast<size_t>(i)] - chiave[static_cast<size_t>(i)]) & 0xFF);
    return testo;
}

bool LivelloDelFile(int livello) { return livello == 0 || livello == 10 || livello == 20 || livello == 30; }

// Name and password entries are interleaved: field 2i is name entry i and field 2i+1 is password
// entry i, 42 fields in all. The 43rd field is the level plus key entry 21, so every line has
// exactly 42 commas.
QByteArray RecordUtente(const QString& nome, const QString& password, int livello, const ChiaveUtenti& chiave) {
    const TestoCodificato n = CodificaTesto(nome, chiave), p = CodificaTesto(password, chiave);
    QByteArray riga;
    for (size_t i = 0; i < n.size(); ++i) riga += QByteArray::number(n[i]) + ',' + QByteArray::number(p[i]) + ',';
    riga += QByteArray::number(livello + chiave[21]) + "\r\n";
    return riga;
}

std::optional<UtenteFile> LeggiRecordUtente(const QByteArray& riga, int numero, const ChiaveUtenti& chiave) {
    // The fields read in place: exactly 42 commas.
    std::array<int, CAMPI_RECORD_UTENTE> campi{};
    qsizetype inizio = 0;
    for (size_t k = 0; k < campi.size(); ++k) {
        qsizetype fine = riga.indexOf(',', inizio);
        // Every field must end in a comma except the last, which must have none. A line with too
        // many commas fails at the last field, and a short one fails earlier; an empty line fails
        // because its first field is empty.
        if ((fine < 0) != (k + 1 == campi.size())) return std::nullopt;
        if (fine < 0) fine = riga.size();
        const auto campo = CampoUtenti(QByteArrayView(riga).sliced(inizio, fine - inizio));
        if (!campo) return std::nullopt;
        campi[k] = *campo;
        inizio = fine + 1;
    }
    TestoCodificato n{}, p{};
    for (size_t i = 0; i < n.size(); ++i) {
        n[i] = static_cast<int16_t>(campi[2 * i]);
        p[i] = static_cast<int16_t>(campi[2 * i + 1]);
    }
    const auto nome = TestoDellaRiga(n, chiave), password = TestoDellaRiga(p, chiave);
    if (!nome || !password) return std::nullopt;
    return UtenteFile{*nome, *password, campi.back() - chiave[21], numero};
}

// Example: "a\r\nb" gives "a" and "b", and "a\r\n" gives only "a". "a\n\n" gives "a" and an empty
// line, which LeggiRecordUtente later treats as damaged.
std::vector<QByteArray> RigheFileUtenti(const QByteArray& dati) {
    std::vector<QByteArray> righe;
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        qsizetype fine = dati.indexOf('\n', inizio);
        if (fine < 0) fine = dati.size();
        QByteArray riga = dati.mid(inizio, fine - inizio);
        if (riga.endsWith('\r')) riga.chop(1);
        righe.push_back(riga);
        inizio = fine + 1;
    }
    return righe;
}

QString PercorsoFileUtenti() { return RisolviMaiuscole(UnisciPercorso(CartellaProgramma(), NOME_FILE_UTENTI)); }

// A missing file gives Mancante with no users, whether or not CreaVuoto succeeds. An open or read
// error gives Danneggiato with no users; otherwise the bytes are parsed with the station's key.
ContenutoFileUtenti LeggiFileUtenti() {
    ContenutoFileUtenti c;
    const QString percorso = PercorsoFileUtenti();
    QFile f(percorso);
    if (!f.exists()) {
        CreaVuoto(percorso);
        c.stato = StatoFileUtenti::Mancante;
        return c;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        c.stato = StatoFileUtenti::Danneggiato;
        return c;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFile::NoError) {
        c.stato = StatoFileUtenti::Danneggiato;
        return c;
    }
    return LeggiDatiUtenti(dati);
}

// One bad line marks the whole content Danneggiato, but the good lines are still kept. Line
// numbers count damaged lines too, so riga matches the position in RigheFileUtenti when lines are
// rewritten.
ContenutoFileUtenti LeggiDatiUtenti(const QByteArray& dati, const ChiaveUtenti& chiave) {
    ContenutoFileUtenti c;
    const std::vector<QByteArray> righe = RigheFileUtenti(dati);
    for (size_t i = 0; i < righe.size(); ++i) {
        if (auto u = LeggiRecordUtente(righe[i], static_cast<int>(i), chiave)) c.utenti.push_back(*u);
        else c.stato = StatoFileUtenti::Danneggiato;
    }
    return c;
}

// The last byte is read, and CR LF is prefixed when it is not LF. An empty or missing file, or a
// failed read, adds no prefix. Opening for append creates a missing file. Success needs a full
// write, a flush and no error after closing.
bool AccodaUtente(const QString& nome, const QString& password, int livello) {
    const QString percorso = PercorsoFileUtenti();
    QByteArray dati;
    {
        // A last line that lost its line end is ended first, or two records would glue.
        QFile letto(percorso);
        if (letto.open(QIODevice::ReadOnly) && letto.size() > 0 && letto.seek(letto.size() - 1) &&
            letto.read(1) != "\n")
            dati = "\r\n";
    }
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    // The password goes only into a file nobody else can read.
    if (!f.setPermissions(PERMESSI_FILE_UTENTI)) return false;
    dati += RecordUtente(nome, password, livello);
    const bool ok = f.write(dati) == dati.size() && f.flush();
    f.close();
    return ok && f.error() == QFile::NoError;
}

bool LeggiRigheUtenti(std::vector<QByteArray>& righe) {
    QFile f(PercorsoFileUtenti());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    if (f.error() != QFile::NoError) return false;
    righe = RigheFileUtenti(dati);
    return true;
}

// Every line, the last one too, gets CR LF. RigheFileUtenti on the result therefore gives back the
// same lines, as long as none contains LF or ends in CR.
QByteArray ComponiRigheUtenti(const std::vector<QByteArray>& righe) {
    QByteArray dati;
    for (const QByteArray& r : righe) dati += r + "\r\n";
    return dati;
}

bool ScriviRigheUtenti(const std::vector<QByteArray>& righe) {
    // The rewrite keeps the old file's permissions: they are narrowed first.
    if (!ProteggiFileUtenti()) return false;
    return RiscriviFile(PercorsoFileUtenti(), ComponiRigheUtenti(righe), PERMESSI_FILE_UTENTI);
}

// A missing file counts as done. With the User bits left out of the comparison, a file already at
// owner read/write is left untouched; any other file has its permissions set.
bool ProteggiFileUtenti() {
    const QString percorso = PercorsoFileUtenti();
    if (!QFileInfo::exists(percorso)) return true;
    // The user bits repeat the owner's when the station owns the file.
    const QFileDevice::Permissions permessi =
        QFile::permissions(percorso) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    return permessi == PERMESSI_FILE_UTENTI || QFile::setPermissions(percorso, PERMESSI_FILE_UTENTI);
}
