#pragma once
// Files in the INI layout ("[section]" lines followed by "key=value" lines),
// read and written by the rules that the plant's configuration files rely on:
// - section and key names are matched trimmed and without regard to case; the
//   first matching section and, in it, the first matching key win;
// - values are trimmed and lose one pair of enclosing quotes (" or '); a read
//   gives at most LUNGHEZZA_MASSIMA_VALORE characters (the default too), a
//   value cut there without the blanks the cut leaves at its end;
// - a missing file, section or key gives the default; a key with nothing after
//   "=" gives the empty text;
// - a write replaces the first matching key in place, adds a new key after the
//   last line of its section and a new section at the end of the file; every
//   other line is kept byte for byte; new lines end in CR LF; LF alone is read;
// - a rewrite goes through a temporary file in the same folder and an atomic
//   rename, so a failure leaves the old file whole;
// - a value's CR and LF are written as blanks, and a value in enclosing
//   quotes gets one pair more (ValoreVoceProfilo); a section
//   holding "]", CR or LF and a key holding "=", CR or LF or starting with "["
//   are refused.
// Text is Windows-1252.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

constexpr int LUNGHEZZA_MASSIMA_VALORE = 254;

// A file is read once and kept, parsed, while its identity, size and times
// stay the same: a change by another program is seen at the next read. A path
// not found as written is matched without regard to case (RisolviMaiuscole).
QString LeggiProfilo(const QString& percorso, const QString& sezione, const QString& chiave,
                     const QString& predefinito);
// A value as an entry line holds it: line breaks become blanks, and a value
// that a read would unquote (one pair of enclosing quotes) is put in one pair
// of quotes more, so that it reads back with its own (trimmed first when it
// is in quotes only once trimmed). Blanks at the ends are trimmed by a read,
// and writers rely on that; with tieniSpazi (the pieces of a long text) a
// value with a blank at either end is put in quotes too, so that its blanks
// read back.
QString ValoreVoceProfilo(QString valore, bool tieniSpazi = false);

// True when the entry was written.
bool ScriviProfilo(const QString& percorso, const QString& sezione, const QString& chiave, const QString& valore);

// One line of a file: its bytes as read (without the line end) and its end.
struct RigaProfilo {
    QByteArray testo;
    QByteArray fine;  // "\r\n", "\n" or empty for a last line without end
};

struct IndiceProfilo;

// A whole file in memory: many entries read and written, then one rewrite.
class DocumentoProfilo {
public:
    // The file's lines (none when it does not exist); false when it exists
    // but cannot be read.
    bool Carica(const QString& percorso);
    // The lines of a file's bytes held in memory, as Carica takes them from a
    // file read.
    void CaricaDati(const QByteArray& dati);
    QString Leggi(const QString& sezione, const QString& chiave, const QString& predefinito) const;
    // False, changing nothing, for a refused section or key. The value as
    // ValoreVoceProfilo writes it.
    bool Scrivi(const QString& sezione, const QString& chiave, const QString& valore, bool tieniSpazi = false);
    // One atomic rewrite of the file.
    bool Salva(const QString& percorso) const;
    // The bytes Salva writes: every line and its end, as they stand.
    QByteArray Dati() const;

    // The lines as they stand; a change through Scrivi keeps the index right.
    QList<RigaProfilo> righe;

private:
    const IndiceProfilo& Indice() const;
    mutable std::shared_ptr<const IndiceProfilo> indice_;
};

// What the engine did on the disk: opens for reading by file, and fsync calls.
struct StatisticheProfilo {
    QHash<QString, int> aperture;
    int fsync = 0;
};
StatisticheProfilo& StatisticheProfili();

// Test hook: the hook of the whole-file writer (platform/riscrittura.h), which
// every rewrite goes through: called at each step ("scritto" after the
// temporary file is written, "rinomina" before the rename); answering true
// makes that step fail.
void ImpostaGuastoProfilo(std::function<bool(const QString& fase)> guasto);
