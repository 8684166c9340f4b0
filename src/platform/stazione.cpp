/*
 * Keeps the stations in use as a chain through precedente_, and owns each part through a destroy
 * function matching its type. Part ids come from one process-wide counter, so a type has the same
 * id in every station.
 */
#include "platform/stazione.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
Stazione* inUso = nullptr;
}

Stazione::Stazione() : precedente_(inUso) { inUso = this; }

Stazione::~Stazione() {
    // A part that goes may still touch another one (or even make one): the
    // loop ends when none is left.
    while (!ordine_.empty()) {
        const std::size_t id = ordine_.back();
        ordine_.pop_back();
        // The entry is copied and cleared before its destroy runs, so a part touched meanwhile is
        // found missing and made afresh, then destroyed in a later pass.
        Voce v = parti_[id];
        parti_[id] = Voce{};
        if (v.oggetto) v.distruggi(v.oggetto);
    }
    if (inUso == this) inUso = precedente_;
}

Stazione& Stazione::Corrente() {
    if (!inUso) {
        std::fputs("Nessuna stazione: lo stato del programma non ha proprietario\n", stderr);
        std::abort();
    }
    return *inUso;
}

bool Stazione::Esiste() { return inUso != nullptr; }

std::size_t Stazione::NuovoId() {
    static std::atomic<std::size_t> prossimo{0};
    return prossimo++;
}

void Stazione::Registra(std::size_t id, void* oggetto, void (*distruggi)(void*)) {
    if (parti_.size() <= id) parti_.resize(id + 1);
    parti_[id] = Voce{oggetto, distruggi};
    ordine_.push_back(id);
}
