/*
 * Compares users on name, password, level and line, and compares lists pairwise in order, so the
 * same users in another order differ.
 */
#pragma once
// Two users, or two user lists, read the same.
#include <vector>

#include "users/file_utenti.h"

inline bool Uguali(const UtenteFile& a, const UtenteFile& b) {
    return a.nome == b.nome && a.password == b.password && a.livello == b.livello && a.riga == b.riga;
}

inline bool Uguali(const std::vector<UtenteFile>& a, const std::vector<UtenteFile>& b) {
    // Checking the sizes first keeps b[i] within bounds in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Uguali(a[i], b[i])) return false;
    return true;
}
