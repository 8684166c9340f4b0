#pragma once
// The one writer of whole files: the bytes go to a temporary file in the same
// folder, are flushed to the disk and renamed over the file, so that a crash or
// a full disk leaves the old file or the new one, never half of one. A link is
// followed (the file it names is rewritten, the link stays). The new file keeps
// the permissions of the old one; a file made new gets the permissions asked
// for, or the process's default ones.
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// False when the file could not be written: the old file is then unchanged and
// no temporary file is left. The temporary file is named after the file and
// the process, hidden; temporaneo, when given, names it instead (a path in the
// file's folder, for readers that know to leave it alone).
bool RiscriviFile(const QString& percorso, const QByteArray& dati,
                  QFileDevice::Permissions permessiNuovo = QFileDevice::Permissions(),
                  const QString& temporaneo = QString());

// Several files rewritten together: every file goes to its temporary file
// first, and only when all are written and flushed are they renamed over
// theirs, in the order given. Answers the index of the first file that could
// not be written (-1: all written); then no file has changed and no
// temporary file is left.
int RiscriviFileInsieme(const QList<QPair<QString, QByteArray>>& file);

// Test hook: called at each step of a rewrite ("scritto" once the temporary
// file is written and flushed, "rinomina" just before the rename); answering
// true makes that step fail. An empty function takes the hook away.
void ImpostaGuastoRiscrittura(std::function<bool(const QString& fase)> guasto);
// The same with the path of the file being rewritten, so that one file of
// several can be made to fail. Both hooks are asked.
void ImpostaGuastoRiscritturaFile(std::function<bool(const QString& fase, const QString& percorso)> guasto);

// The last step of a rewrite made elsewhere (a file streamed into its own
// temporary file beside the target): the temporary file renamed over the
// target (a link's target when the target is a link). False, with the
// temporary file removed, when the rename fails or the "rinomina" hook says so.
bool RinominaTemporaneo(const QString& temporaneo, const QString& percorso);
// The test hooks asked at the step "scritto", for writers that stream.
bool FaseRiscritturaFallita(const QString& fase, const QString& percorso);
