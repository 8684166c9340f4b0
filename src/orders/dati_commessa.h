#pragma once
// The order file (folder "Orders", configuration-file layout), reader side:
// the keys that the history and the order windows read, and the active-order
// list "ElencoCommesse.lst". The file name of the order being edited, shown
// or closed is FileCommessaCorrente.
#include <QString>
#include <QStringList>

struct DatiCommessa {
    QString Commessa;         // [DATI PRINCIPALI] "Commessa"
    QString Cliente;          // [DATI PRINCIPALI] "Cliente"
    QString InizioCommessa;   // [DATI PRINCIPALI] "Inizio commessa", "dd/mm/yy hh:mm:ss"
    QString FineCommessa;     // [DATI PRINCIPALI] "Fine commessa"
    QString Impianto;         // [TRACCE] "Tk-1": the plant's key in the plant list ("Pl" and a number)
    // [NOTE] "Rw<row>_<piece>": each row's pieces joined; the first row
    // without piece 0 ends the notes, the first missing piece ends a row.
    QStringList Note;
};

// Reads an order file of the orders folder by its bare name; a missing file
// or key reads as empty.
DatiCommessa LeggiDatiCommessa(const QString& fileCommessa);

// True when the active-order list names this order file in one of its slots
// (0 to 50), compared exactly; never for an empty name.
bool CommessaInElencoAttive(const QString& fileCommessa);

// The file name of the job order being edited, shown or closed.
QString& FileCommessaCorrente();
