#pragma once
// The phase order files of the two-step batches, in the order folder: the
// batch name followed by "_B.cms" (hardening, fase 1) or "_R.cms" (tempering,
// fase 2), in the layout of a classic order file. "Rw0_0" of [NOTE] counts the
// ends of the phase that still stand; the copy of a redone run is named
// batch, "_(", the counter, ")" and the suffix.
//
// A batch name that does not make a plain file name (it came from a list
// file) writes nothing.
#include <QByteArray>
#include <QString>

#include <optional>

constexpr int FASE_BONIFICA = 1;
constexpr int FASE_RINVENIMENTO = 2;

// The phase file's name (batch trimmed, suffix), "" for another fase.
QString NomeFileFase(int fase, const QString& lotto);
// The phase file's repetition counter: the leading number of "Rw0_0", 0 when
// the file or the key is missing.
int ContatoreFase(int fase, const QString& lotto);

// A new phase file: start now, counter 0, no end, the plant of the phase's
// selector ("Pl0", the entry of all tracks, when none is chosen). An existing file is replaced only after the operator's Yes (the
// new one is composed and renamed over it). False when the operator refused,
// or after box 2971 when the file could not be written.
bool CreaFileFase(int fase, const QString& lotto);
// Deletes the phase file; false after message 2366 when it could not (a
// missing file included).
bool CancellaFileFase(int fase, const QString& lotto);
// Ends the phase: end now and counter + 1, in one rewrite; an end already
// stored is replaced only after the operator's Yes (No: true, nothing
// written). False after 2367 and 2368 when the file is missing, or after box
// 2971 when it could not be rewritten (it is then as it was).
bool ChiudiFileFase(int fase, const QString& lotto);
// Forgets the end; ripeti -1 restarts the run (start now, counter kept),
// otherwise the counter goes down by one, not below 0. One rewrite. False
// after box 2971 when the file could not be rewritten (it is then as it
// was); a missing file stays missing and answers true.
bool RiapriFileFase(int fase, const QString& lotto, int ripeti);
// The copy of a finished run that a redo made, and what stood under its name
// before, so that a redo that cannot go on leaves the folder as it found it.
struct CopiaFase {
    QString percorso;       // empty: no copy was made
    bool esisteva = false;  // a file of that name was there before
    QByteArray prima;       // ... with these bytes
};
// Keeps the finished run under the copy name made with the counter; an
// existing copy is replaced. Empty after box 2971 naming the file that could
// not be written (the copy, or the phase file when it cannot be read): the
// folder is then as it was, and the redo must not go on, since the ended run
// would be kept nowhere. A missing phase file needs no copy.
std::optional<CopiaFase> CopiaFileFase(int fase, const QString& lotto);
// Takes a copy back: the file that stood under its name before is written
// again, or the copy is removed when there was none.
void RitiraCopiaFase(const CopiaFase& copia);

// Copies a file through a temporary file beside the target renamed over it:
// false leaves the old target whole.
bool CopiaFileSostituendo(const QString& sorgente, const QString& destinazione);
