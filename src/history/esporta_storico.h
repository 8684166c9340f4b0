#pragma once
// The CSV export of recorded history: one job order (EsportaCommessa), one
// phase file of a two-step order (EsportaCommessaFase) and a period of the
// open-history dialog (frmApriStorico::EsportaPeriodo, apri_storico.h).
//
// Fields are joined by the system's list separator (";" when it is unknown),
// lines are Windows-1252 ended by CR LF. Every refusal comes before anything
// is written and leaves an existing target as it was. The file is streamed
// into a temporary file beside the target; only when it is complete does the
// old target go to the desktop's trash (removed where there is none, never to
// a trash under the working folder) and the new file take its name. A failure on the way (a day file that cannot be
// read, a folder that cannot be written, a full disk) removes the temporary
// file, leaves the old target and raises ErroreEsportazione. The track-file
// lock is taken before the day files are read and left set: the caller clears
// it.
#include <QString>

#include <stdexcept>

struct ErroreEsportazione : std::runtime_error {
    explicit ErroreEsportazione(const QString& file) : std::runtime_error(file.toStdString()) {}
};

// One order file of the orders folder (bare name) into FileEsportazione. In
// the two-step order mode the phase export's result. False when refused: an
// active classic order, stamps missing, unreadable, reversed or more than 10
// calendar days apart. True otherwise, also when no day file exists (then the
// file holds the order's header block alone).
bool EsportaCommessa(const QString& fileCommessa);
// One phase file ("_B.cms", "_R.cms") into FileEsportazione: as above without
// the active-order check.
bool EsportaCommessaFase(const QString& fileFase);

// The separator of the export's fields.
QString SeparatoreEsportazione();
