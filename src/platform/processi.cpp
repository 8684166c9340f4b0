#include "platform/processi.h"

#include <QProcess>

#include "platform/percorsi.h"
#include "platform/stazione.h"

namespace {
struct AvvioProgrammi {
    std::function<void(const QString&, const QStringList&)> sostituto;
};
}  // namespace

void AvviaProgramma(const QString& programma, const QStringList& argomenti) {
    if (programma.isEmpty()) return;
    if (const auto& s = stazione().Parte<AvvioProgrammi>().sostituto) {
        s(programma, argomenti);
        return;
    }
    QProcess::startDetached(programma, argomenti);
}

void ImpostaAvvioProgrammi(std::function<void(const QString&, const QStringList&)> avvio) {
    stazione().Parte<AvvioProgrammi>().sostituto = std::move(avvio);
}

void AvviaRigaComando(QString& linea, const QStringList& piu) {
    if (linea.startsWith('\\')) linea = CartellaProgramma() + linea;
    QStringList parti = QProcess::splitCommand(linea);
    if (parti.isEmpty()) return;
    const QString programma = PercorsoLocale(parti.takeFirst());
    AvviaProgramma(programma, parti + piu);
}
