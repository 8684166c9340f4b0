#include "platform/pompa.h"

#include <QCoreApplication>

#include "platform/stazione.h"

namespace {
struct PompaInUso {
    std::function<void()> p;
};
std::function<void()>& Pompa() { return stazione().Parte<PompaInUso>().p; }
}  // namespace

void DoEvents() {
    if (Pompa()) {
        Pompa()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
