#include "platform/processi.h"

#include <QProcess>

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
