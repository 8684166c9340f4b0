#pragma once
// The parameter line of a unit section, "NOME:TIPO,INDIRIZZO,FREQUENZA,OPZIONE 1,OPZIONE 2",
// and the per-line steps shared by the instrument and programmer loaders.
#include <QString>

#include <functional>
#include <vector>

#include "config/ini.h"
#include "platform/controlli.h"
#include "settings/scambio.h"

// Thrown by the loaders' steps: the load ends in the loader's error box.
struct ErroreCaricamento {};
[[noreturn]] inline void FallisciCaricamento() { throw ErroreCaricamento{}; }

struct RigaParametro {
    QString nome;
    QString codice;      // access code, upper-cased
    QString registro;    // upper-cased
    QString frequenza;   // upper-cased
    QString opzione1;    // upper-cased
    QString opzione2;    // as written
    QString fcLettura;   // "1".."4", "-3"; empty for a write-only line
    QString fcScrittura; // "5", "6" or "-1"
    bool soloScrittura = false;
    bool bit = false;    // coil or discrete input: a row of the message editor

    // The read table's row of this line of unit `unita` (line number `indice`).
    RigaLettura Lettura(const QString& indirizzo, const QString& unita, int indice, const QString& traccia,
                        const QString& ruolo) const;
};

// Splits and checks the value of a parameter line (already trimmed). Throws
// ErroreCaricamento on any malformed field or value out of range.
RigaParametro AnalizzaRigaParametro(const QString& valore);

// The read function code of an access code of a parameter line (upper case):
// 1 to 4, -3 for a text ("SR"); -1 for a write-only code or one not known.
int16_t FcLetturaCodice(const QString& codice);

// Write and read function codes of a REMOTE access code ("BRW", "BW", ...);
// false for a code that cannot be written.
bool CodiciRemoto(const QString& codice, QString& fcScrittura, QString& fcLettura);

// Splits the DEVICE value into maker (upper-cased), model and identification code.
void AnalizzaDevice(const QString& valore, QString& costruttore, QString& modello, QString& codice);

// The head of a unit section: SERIALE, DEVICE, ADDRESS, REMOTE and PARAMETERS,
// checked. An instrument may have no REMOTE key (then "-1" everywhere); a
// programmer must have one, whose register is a whole 32-bit number.
struct TestataUnita {
    QString seriale;
    QString costruttore, modello, codice;
    QString indirizzo;
    QString remoto = "-1", fcScritturaRemoto = "-1", fcLetturaRemoto = "-1";
    int32_t registroRemoto = -1;  // a programmer's REMOTE register as a number
    int16_t numeroRighe = 0;
    // The unit table's row of this unit.
    RigaUnita Riga(const QString& numeroUnita) const;
};
// The STATUS key of a programmer: access code, register, the RUN and the WAIT
// value; an empty value gives -1 everywhere. Throws ErroreCaricamento on a
// malformed value.
struct StatoProgrammatore {
    int16_t fc = -1, registro = -1, valoreA = -1, valoreB = -1;
};
StatoProgrammatore AnalizzaStatoProgrammatore(const QString& valore);

TestataUnita LeggiTestataUnita(const std::function<QString(const char*)>& leggi, bool remotoRichiesto,
                               int massimoRighe);

// Appends the line's row to the message editor: an alarm, an event or a generic bit.
void AggiungiMessaggioBit(const QString& testoUnita, const QString& zona, const QString& nome,
                          const QString& opzione1, const QString& opzione2);

// The [Canali] entry that line `indice` of unit `unita` feeds: its slot 1..12,
// its label and unit text; slot 0 when no entry names the line. Every entry
// examined must be well formed (ErroreCaricamento).
struct TracciaCanale {
    int slot = 0;
    QString etichetta;
    QString unita;
};
TracciaCanale CercaTraccia(const LettoreIni& leggi, int unita, int indice);
// Fills the slot of an entry found (its label, unit and the line's option 1)
// and gives the slot as the read table names it: "1".."12", or "0".
QString AssegnaTraccia(const TracciaCanale& traccia, const QString& opzione1);

// The section of a present unit as start-up's loader takes it, every value
// checked in the loader's order: a programmer's STATUS, the head, ZONA, then
// each parameter line with the [Canali] entry it feeds (none for a write-only
// line). Throws ErroreCaricamento at the first value the loader refuses. The
// instrument and programmer loaders fill their tables from it, and the
// administration window runs it on the copy it is about to store.
struct SezioneUnita {
    StatoProgrammatore stato;
    TestataUnita testata;
    QString zona;
    struct Riga {
        RigaParametro parametro;
        TracciaCanale traccia;
    };
    std::vector<Riga> righe;  // lines 1..testata.numeroRighe
};
// numero: the instrument (1..8) or programmer (1..9) number.
SezioneUnita AnalizzaSezioneUnita(const LettoreIni& leggi, bool programmatore, int numero);

// Puts the supervision box of a unit back in its not-configured state: unticked
// (an automatic change, so that the untick is not an operator's journal line),
// without caption, disabled and hidden.
void AzzeraCasellaUnita(CasellaSpunta& box);

// Tooltips of the track slots, first rows selected, windows redrawn.
void ConcludiTabelle();
