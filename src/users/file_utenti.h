#pragma once
// The user file "Password.Lst" in the program folder: one line per user, in the
// order the users were added, each line 43 comma-separated integers ending in
// CR LF. Names and passwords never stand in the file as text: each is a
// scrambled row of 21 integers (entry 0 the length, entries 1 to n the
// character codes of the code page, the rest filler), each entry offset by its
// entry of the key table; the level is offset by the key's last entry. A file
// can be read only with the key table that wrote it.
//
// The built-in service account (level 50) never stands in the file: it is the
// only way to level 50.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr const char* NOME_FILE_UTENTI = "Password.Lst";
inline constexpr int LUNGHEZZA_MASSIMA_UTENTE = 20;  // characters of a name or a password
inline constexpr int CAMPI_RECORD_UTENTE = 43;

// The service account.
inline constexpr const char* NOME_SERVIZIO = "Service";
inline constexpr const char* PASSWORD_SERVIZIO = "Tr4ck9x";
inline constexpr int LIVELLO_SERVIZIO = 50;

// The key table: entries 0 to 20 scramble the texts (entry i with position i
// of a row), entry 21 offsets the level. Zero until CaricaChiavePassword.
using ChiaveUtenti = std::array<int16_t, 22>;
ChiaveUtenti& ChiavePassword();
// Fills the key table (once, at start-up, before any login) with the key
// every user file is written with.
void CaricaChiavePassword();
// That key, for the codec used without a station.
const ChiaveUtenti& ChiavePasswordFile();

// The codec below takes its key table as its last argument; by default the
// station's.

// The scrambled form of a text of 0 to 20 characters.
using TestoCodificato = std::array<int16_t, 21>;
// The text's codes are those of the code page; a text is taken up to its 20th
// character.
TestoCodificato CodificaTesto(const QString& testo, const ChiaveUtenti& chiave = ChiavePassword());
// The inverse of CodificaTesto: the characters of entries 1 to n (n = entry 0
// less its key), the filler not read; n of 0 or less gives the empty text.
QString DecodificaTesto(const TestoCodificato& riga, const ChiaveUtenti& chiave = ChiavePassword());

// True for the levels a file line may give: 0, 10, 20 and 30.
bool LivelloDelFile(int livello);

// One line of the user file: the 43 fields of a name, a password and a level
// (0, 10, 20 or 30), ended by CR LF.
QByteArray RecordUtente(const QString& nome, const QString& password, int livello,
                        const ChiaveUtenti& chiave = ChiavePassword());

// A line of the user file as read: a user, or nothing for a damaged line.
struct UtenteFile {
    QString nome;
    QString password;
    int livello = 0;
    int riga = 0;  // the line's number in the file, counted from 0
};
// A damaged line: fewer or more than 43 fields, a field that is no integer, an
// empty line, a length outside 0 to 20, a character code outside 0 to 255.
std::optional<UtenteFile> LeggiRecordUtente(const QByteArray& riga, int numero,
                                            const ChiaveUtenti& chiave = ChiavePassword());
// The lines of a file's bytes, each without its line end (LF, CR LF); a last
// line without an end counts, an empty one after the final line end does not.
std::vector<QByteArray> RigheFileUtenti(const QByteArray& dati);
// The bytes of a file of these lines, each ended by CR LF.
QByteArray ComponiRigheUtenti(const std::vector<QByteArray>& righe);

// The path of the user file (found in any case).
QString PercorsoFileUtenti();

// How a load found the file.
enum class StatoFileUtenti { Letto, Mancante, Danneggiato };
struct ContenutoFileUtenti {
    StatoFileUtenti stato = StatoFileUtenti::Letto;
    std::vector<UtenteFile> utenti;  // the lines that read, in file order
};
// The users of a file's bytes: every line read, Danneggiato when one does not.
ContenutoFileUtenti LeggiDatiUtenti(const QByteArray& dati, const ChiaveUtenti& chiave = ChiavePassword());
// Reads every line; a missing file is created empty (readable by its owner
// only). An existing file is never written here: damaged lines stay as they are.
ContenutoFileUtenti LeggiFileUtenti();
// Appends one user's line; a last line left without its line end is ended
// first. The file is readable and writable by its owner only before the line
// is written, whether made new or not. False on any error.
bool AccodaUtente(const QString& nome, const QString& password, int livello);
// The lines of the file, as bytes; false when it cannot be read.
bool LeggiRigheUtenti(std::vector<QByteArray>& righe);
// Rewrites the file with the lines given, each ended by CR LF, through the
// whole-file writer; the new file is readable and writable by its owner only.
// False on any error: the file is then unchanged.
bool ScriviRigheUtenti(const std::vector<QByteArray>& righe);
// Makes an existing user file readable and writable by its owner only, its
// bytes untouched (start-up calls it: a file copied in from elsewhere may be
// readable by anyone). False when the file exists and could not be changed.
bool ProteggiFileUtenti();
