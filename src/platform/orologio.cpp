#include "platform/orologio.h"

#include <QThread>

namespace {
std::function<QDateTime()>& Orologio() {
    static std::function<QDateTime()> o;
    return o;
}
std::function<void(int)>& Sonno() {
    static std::function<void(int)> s;
    return s;
}
}  // namespace

QDateTime Adesso() { return Orologio() ? Orologio()() : QDateTime::currentDateTime(); }
void ImpostaOrologio(std::function<QDateTime()> orologio) { Orologio() = std::move(orologio); }

void Dormi(int millisecondi) {
    if (Sonno()) {
        Sonno()(millisecondi);
        return;
    }
    if (millisecondi > 0) QThread::msleep(static_cast<unsigned long>(millisecondi));
}
void ImpostaDormi(std::function<void(int)> dormi) { Sonno() = std::move(dormi); }
