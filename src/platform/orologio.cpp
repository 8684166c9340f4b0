#include "platform/orologio.h"

#include <QThread>

#include "platform/stazione.h"

namespace {
// The clock and the sleep in use; empty: the system's.
struct Tempo {
    std::function<QDateTime()> orologio;
    std::function<void(int)> sonno;
};
std::function<QDateTime()>& Orologio() { return stazione().Parte<Tempo>().orologio; }
std::function<void(int)>& Sonno() { return stazione().Parte<Tempo>().sonno; }
}  // namespace

QDateTime Adesso() { return Orologio() ? Orologio()() : QDateTime::currentDateTime(); }
void ImpostaOrologio(std::function<QDateTime()> orologio) { Orologio() = std::move(orologio); }

int AnnoDueCifre(int dueCifre) { return AnnoDueCifre(dueCifre, Adesso().date().year()); }

int AnnoDueCifre(int dueCifre, int annoCorrente) {
    const int ultimo = annoCorrente + 20;
    // Back from the window's last year to the first with the same last two digits.
    return ultimo - ((ultimo - dueCifre) % 100 + 100) % 100;
}

void Dormi(int millisecondi) {
    if (Sonno()) {
        Sonno()(millisecondi);
        return;
    }
    if (millisecondi > 0) QThread::msleep(static_cast<unsigned long>(millisecondi));
}
void ImpostaDormi(std::function<void(int)> dormi) { Sonno() = std::move(dormi); }
