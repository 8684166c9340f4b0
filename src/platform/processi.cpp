/*
 * Starts outside programs, either detached (AvviaProgramma, AvviaRigaComando) or waited for with a
 * time limit (EseguiProgramma). A launcher set through ImpostaAvvioProgrammi is kept in the
 * station's AvvioProgrammi part, and every detached start goes to it instead of the system.
 */
#include "platform/processi.h"

#include <QElapsedTimer>
#include <QProcess>

#include "platform/orologio.h"
#include "platform/pompa.h"
#include "platform/percorsi.h"
#include "platform/stazione.h"

namespace {
struct AvvioProgrammi {
    std::function<void(const QString&, const QStringList&)> sostituto;
};
constexpr int PASSO_ATTESA_PROGRAMMA_MS = 100;
}  // namespace

bool AvviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartella) {
    if (programma.isEmpty()) return false;
    // With a replacement set, the start counts as done and no process is made.
    if (const auto& s = stazione().Parte<AvvioProgrammi>().sostituto) {
        s(programma, argomenti);
        return true;
    }
    return QProcess::startDetached(programma, argomenti, cartella);
}

void ImpostaAvvioProgrammi(std::function<void(const QString&, const QStringList&)> avvio) {
    stazione().Parte<AvvioProgrammi>().sostituto = std::move(avvio);
}

void AvviaRigaComando(QString& linea, const QStringList& piu) {
    // For example, "\x.exe" becomes the program folder followed by "\x.exe", written back into the
    // caller's line.
    if (linea.startsWith('\\')) linea = CartellaProgramma() + linea;
    QStringList parti = QProcess::splitCommand(linea);
    if (parti.isEmpty()) return;
    const QString programma = PercorsoLocale(parti.takeFirst());
    AvviaProgramma(programma, parti + piu);
}

int EseguiProgramma(const QString& programma, const QStringList& argomenti, int limiteMs) {
    if (programma.isEmpty()) return -1;
    QProcess p;
    // Output goes nowhere, so nothing waits on a pipe that is never read.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programma, argomenti, QIODevice::ReadOnly);
    if (!p.waitForStarted()) return -1;
    QElapsedTimer trascorso;
    trascorso.start();
    for (;;) {
        DoEvents();
        // A look that does not wait: the end is seen whatever the pump does.
        if (p.state() == QProcess::NotRunning || p.waitForFinished(0)) break;
        // With limiteMs 250, the looks fall near 0, 100, 200 and 300 ms, and the program is ended
        // at the look near 300.
        if (trascorso.elapsed() >= limiteMs) {
            p.kill();
            p.waitForFinished(1000);
            return -1;
        }
        Dormi(PASSO_ATTESA_PROGRAMMA_MS);
    }
    // A crash gives -1 whatever exit code it leaves.
    if (p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
}
