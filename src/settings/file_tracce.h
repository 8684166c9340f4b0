#pragma once
// The day's track file, "yymmdd.trk" in the folder "Recording": writer and
// reader. Every number is little-endian; labels are Windows-1252, one byte a
// character, with neither terminator nor length prefix.
//
//   offset 0   int16   H: header size, also the offset of the first record
//   offset 2   int32   N: records in the file
//   offset 6   int16   T: values in each record, 0 to 12
//   offset 8   "Ver1.00"
//   offset 15  for each track a TAB and its label, then one final TAB (up to H);
//              a reader takes a last label without that final TAB as ending at H
//   from H     records of 8 + 4 x T bytes: the local date and time of the
//              record as an OLE Automation date (double: days since
//              30 December 1899, the fraction the time of day), then one IEEE
//              single per track; a track without a value holds a quiet NaN.
//
// The reader takes the number of records from the file's length (a partial
// record at the end is left out), never from N. The appender keeps a file
// valid through a crash at any point: a header is written whole or not at all
// (temporary file and rename), a record goes right after the last whole one,
// and N is written after the record, in one 4-byte write.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

constexpr int MASSIMO_TRACCE = 12;              // values a record can hold
constexpr int LUNGHEZZA_MINIMA_INTESTAZIONE = 16;  // the header of a file without tracks
constexpr int LUNGHEZZA_MASSIMA_ETICHETTA = 255;   // bytes of a label kept in a header
inline constexpr char VERSIONE_FILE_TRACCE[] = "Ver1.00";

// The mark of a track without a value: a quiet NaN.
inline constexpr float NESSUN_VALORE_TRACCIA = std::numeric_limits<float>::quiet_NaN();

// OLE Automation dates: local date and time to days since 30 December 1899
// 00:00 and back (to the millisecond). Days before that date count down while
// their fraction still counts the time of day forward, as the format has it.
double DataOle(const QDateTime& momento);
QDateTime DaDataOle(double data);

struct IntestazioneTracce {
    int16_t H = LUNGHEZZA_MINIMA_INTESTAZIONE;
    int32_t N = 0;
    int16_t T = 0;
    QStringList Etichette;
    qint64 LunghezzaCampione() const { return 8 + 4 * qint64(T); }
};

// The bytes of a new header with N = 0: one label per track (at most 12 are
// taken). A TAB inside a label becomes a blank and a label is cut to 255 bytes,
// so that the labels always end at H.
QByteArray CodificaIntestazione(const QStringList& etichette);

// The bytes of one record of T values: valori[i] for each track i the vector
// holds, the no-value mark for the tracks beyond it.
QByteArray CodificaCampione(double data, const std::vector<float>& valori, int T);

enum class EsitoIntestazione {
    Valida,
    Corta,   // the bytes end before the header does
    Guasta,  // H below 16, T outside 0 to 12, no "Ver1.00", or labels that do not end at H
             // (a last label that lacks only its final TAB ends at H: valid)
};
// Decodes the header at the start of a file's bytes (as many as there are).
EsitoIntestazione DecodificaIntestazione(const char* dati, qint64 lunghezza, IntestazioneTracce& intestazione);

// A track file read whole: its header and every whole record.
struct ContenutoTracce {
    IntestazioneTracce Intestazione;
    QByteArray Campioni;  // the bytes of the whole records, from offset H

    qint64 NumeroCampioni() const {
        const qint64 r = Intestazione.LunghezzaCampione();
        return Campioni.size() / r;
    }
    // The OLE date of record r and the value of track i in it.
    double Data(qint64 r) const { return Leggi<double>(r * Intestazione.LunghezzaCampione()); }
    float Valore(qint64 r, int i) const { return Leggi<float>(r * Intestazione.LunghezzaCampione() + 8 + 4 * i); }

private:
    template <typename V>
    V Leggi(qint64 posizione) const;
};

enum class EsitoLetturaTracce {
    Letto,
    Manca,        // no file by that name, in any case
    Illeggibile,  // the file cannot be opened or read
    Corta,        // shorter than its header
    Guasta,       // a header that cannot be right
};
// Reads a track file (found in any case when the exact name is missing):
// its bytes, read whole, go through DecodificaFileTracce.
EsitoLetturaTracce LeggiFileTracce(const QString& percorso, ContenutoTracce& contenuto);
// A track file's bytes held in memory, read as the reader reads a file of that
// length: Letto, Corta or Guasta. The records keep the bytes' own storage.
EsitoLetturaTracce DecodificaFileTracce(QByteArray dati, ContenutoTracce& contenuto);

enum class EsitoAccodamento {
    Accodato,        // the record went into the existing file
    Creato,          // the file was made with a fresh header, then the record added
    Rifatto,         // a file shorter than its header was made again, then the record added
    GuastoMessoDaParte,  // a file with a broken header was kept as "<name>.guasto<k>"; a fresh one took its place
    Fallito,         // nothing could be written: the record is lost
};
// Appends one record to a track file. A missing file (and a missing folder) is
// made with the header of these labels. An existing file keeps its own header:
// the record takes the file's T, with the values given for its first tracks
// and the no-value mark beyond them. A partial record at the end is
// overwritten; N becomes the count of whole records.
EsitoAccodamento AccodaCampioneTracce(const QString& percorso, const QStringList& etichette, double data,
                                      const std::vector<float>& valori);

// The name of a day's file: two-digit year, month and day, then ".trk".
QString NomeFileTracce(const QDate& giorno);

template <typename V>
V ContenutoTracce::Leggi(qint64 posizione) const {
    static_assert(sizeof(V) == 4 || sizeof(V) == 8);
    using U = std::conditional_t<sizeof(V) == 4, uint32_t, uint64_t>;
    const U u = qFromLittleEndian<U>(Campioni.constData() + posizione);
    V v;
    std::memcpy(&v, &u, sizeof(V));
    return v;
}
