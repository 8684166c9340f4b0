#pragma once
// The order file: one job order (or one phase of a two-step batch) in the
// folder "Orders", in the layout of the configuration file.
//
//   [DATI PRINCIPALI]  Commessa, Cliente, MIC, Inizio commessa, MFC, Fine commessa
//   [NOTE]             Rw<line>_<piece>: the notes, in pieces of 250 characters
//   [TRACCE]           Tk-1: the plant key ("Pl0" all tracks, "Pl<n>")
//
// Start and end moments have two 17-character forms: the clock form
// "dd/mm/yy hh:mm:ss" with the system's separators (DataOraFile), and the box
// form "dd/mm/yy hh.mm.ss" with "/" and "." always. Readers take the fields by
// position and never look at the separators. One reader and one writer serve
// the order display, the active-order list, the editor and the history.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class DocumentoProfilo;

inline constexpr const char* SEZIONE_DATI_COMMESSA = "DATI PRINCIPALI";
inline constexpr const char* SEZIONE_NOTE_COMMESSA = "NOTE";
inline constexpr const char* SEZIONE_TRACCE_COMMESSA = "TRACCE";
inline constexpr const char* CHIAVE_COMMESSA = "Commessa";
inline constexpr const char* CHIAVE_CLIENTE = "Cliente";
inline constexpr const char* CHIAVE_MODO_INIZIO = "MIC";
inline constexpr const char* CHIAVE_INIZIO = "Inizio commessa";
inline constexpr const char* CHIAVE_MODO_FINE = "MFC";
inline constexpr const char* CHIAVE_FINE = "Fine commessa";
inline constexpr const char* CHIAVE_IMPIANTO = "Tk-1";
inline constexpr const char* ESTENSIONE_COMMESSA = ".cms";
// The default of every notes piece: no piece can hold it, so getting it back
// means the piece is absent. Never written.
inline constexpr const char* MARCATORE_NOTE = "{[(#@#)]}";
constexpr int LUNGHEZZA_PEZZO_NOTE = 250;

// The record of an order file. Absent keys read as empty texts and no notes.
struct DatiCommessa {
    QString Commessa;        // the file's own name, ".cms" included
    QString Cliente;
    QString ModoInizio;      // "0" at confirmation, "1" automatic, "2" date and time
    QString InizioCommessa;  // one of the two forms, or empty
    QString ModoFine;        // "0" by hand, "1" automatic, "2" date and time
    QString FineCommessa;
    QStringList Note;        // the stored lines; empty when the notes are absent
    QString Impianto;        // "Tk-1"

    // The whole record read from a file (a missing file gives the empty record).
    static DatiCommessa Leggi(const QString& file);
    // The whole record of a file's lines held in memory.
    static DatiCommessa Leggi(const DocumentoProfilo& documento);
    // Writes every key into the document in creation order: the main keys,
    // then the notes, then the plant. ModoFine empty leaves "MFC" and
    // "Fine commessa" unwritten (a modified order with an automatic stop
    // keeps no stop keys).
    void Scrivi(DocumentoProfilo& documento) const;
};

// The notes lines of a file, read piece by piece up to the first absent piece 0.
QStringList LeggiNoteCommessa(const QString& file);
QStringList LeggiNoteCommessa(const DocumentoProfilo& documento);
// The notes of the editor's box as the file stores them: cut into lines at
// every line end (platform/fine_riga.h), the empty lines at the end removed.
// An empty box is one empty line.
QStringList RigheNoteCommessa(const QString& testo);
// The lines written into [NOTE] as pieces of 250 characters, "Rw<i>_<j>",
// each without control characters (a line break in a line is a blank).
void ScriviNoteCommessa(DocumentoProfilo& documento, const QStringList& righe);

// The clock form of a moment: "dd/mm/yy hh:mm:ss" with the system's separators.
QString DataOraOrologioCommessa(const QDateTime& momento);
// The box form of the six two-digit texts (day, month, year, hours, minutes,
// seconds): "dd/mm/yy hh.mm.ss".
QString DataOraCaselleCommessa(const QStringList& caselle);
// The six two-character fields of a stored moment by position (characters 1,
// 4, 7, 10, 13 and 16): a shorter value gives fewer fields.
QStringList CampiDataOraCommessa(const QString& valore);

// A stored moment read by position: day, month and year from characters 1-2,
// 4-5 and 7-8, the time from the last eight characters; nothing when a field
// is not two digits or the date or time does not exist.
std::optional<QDateTime> LeggiDataOraCommessa(const QString& valore, int annoCorrente);

// A stop or start mode as the order display selects it: the leading number of
// the text (none: 0).
int ModoCommessa(const QString& valore);
// A stop mode that closes the order at its end: "2", or no number at all
// (an empty mode included).
bool ModoFineAutomatico(const QString& valore);

// A character that the order name box accepts (Backspace included).
bool CarattereNomeCommessa(int codice);
// A name typed in the order-number box that every character of the typing
// filter lets through.
bool NomeCommessaDigitabile(const QString& nome);
// An order file name that stays inside the order folder: no path separator,
// no control character, not only dots, not empty.
bool NomeFileCommessaAmmesso(const QString& nome);
// The full path of an order file in the order folder.
QString PercorsoCommessa(const QString& nome);
