#pragma once
// The classic job orders in production. The active-order list file
// "ElencoCommesse.lst" holds 51 slots, [COMMESSE ATTIVE] "Comm0" to "Comm50":
// an order file name (an active order), "No" (a closed one) or nothing (never
// used). The list box lstActiveOrder of the order window and the table
// CommessaAttiva mirror it: entry i describes line i of the list box.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

constexpr int NUMERO_COMMESSE_ATTIVE = 51;  // entries and slots 0 to 50

struct CommessaAttivaDati {
    QString NomeCommessaAttiva;      // "Commessa" of the order file; "" for an entry without an order
    QString FineModoCommessaAttiva;  // "MFC": "0" by hand, "1" automatic, "2" at a set date and time
    // The planned end; 31 December 1899 00:00, earlier than any current time,
    // when the order has none.
    QDateTime FineCommessaAttiva = FineAssente();

    static QDateTime FineAssente() { return QDateTime(QDate(1899, 12, 31), QTime(0, 0)); }
};

std::array<CommessaAttivaDati, NUMERO_COMMESSE_ATTIVE>& CommessaAttiva();

// The file name of the order last stored, shown, closed or opened in the history.
QString& FileCommessaCorrente();

// The key of slot n.
QString ChiaveSlotCommessa(int n);
// True when a slot of the active-order list names this order file, compared
// exactly; never for an empty name.
bool CommessaInElencoAttive(const QString& fileCommessa);

class DocumentoProfilo;

// The list box entries of the list file's lines: the names of slots 0 up to
// the first empty one, less those reading "No".
QStringList VociCommesseAttive(const DocumentoProfilo& elenco);

// Rebuilds lstActiveOrder and CommessaAttiva from the list file and the order
// files. A listed name that could reach outside the order folder reads as a
// missing order: listed, with an empty entry.
void CaricaCommesseAttive();

// Closes one order: its "Fine commessa" takes the present moment (clock form)
// when it is empty and the file exists; its slot reads "No"; the list is
// rebuilt. A missing order file is never created.
void ChiudiCommessa(const QString& nomeCommessa);

// What the track recorder runs before it appends a record: entries 0 to 50,
// each read afresh, are closed when they name an order whose stop mode is "2"
// or no number, and whose end lies strictly before now.
void ChiudiCommesseScadute(const QDateTime& adesso);

// The outcome of registering an order in the list file.
enum class EsitoRegistrazione { Registrata, GiaElencata, NessunPosto, Errore };
// Writes the name into the first free slot (empty or "NO" in any case, after
// trimming) unless one of the 51 slots already holds it exactly.
EsitoRegistrazione RegistraCommessaAttiva(const QString& nomeCommessa);
// Where the list file's lines would take the name: Registrata with the free
// slot, GiaElencata or NessunPosto with slot -1.
EsitoRegistrazione SlotRegistrazione(const DocumentoProfilo& elenco, const QString& nomeCommessa, int& slot);
