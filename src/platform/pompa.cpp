#include "platform/pompa.h"

#include <QCoreApplication>

namespace {
std::function<void()>& Pompa() {
    static std::function<void()> p;
    return p;
}
}  // namespace

void DoEvents() {
    if (Pompa()) {
        Pompa()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void ImpostaPompa(std::function<void()> pompa) { Pompa() = std::move(pompa); }
