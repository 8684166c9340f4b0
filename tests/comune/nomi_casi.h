#pragma once
// Names the cases of a parameterised suite from their data, so that a case
// reads "Sezione/ErroriStrumenti.EndInTheStageBox/Strumento_1_ADDRESS_meno2"
// instead of a number (and, in CTest, the bytes of the case):
//
//   INSTANTIATE_TEST_SUITE_P(Sezione, ErroriStrumenti, ::testing::Values(...), NomiCasi());
//   INSTANTIATE_TEST_SUITE_P(Righe, ErroriParametri, ::testing::Values(...),
//                            NomiCasi([](const CasoErrore& c) { return c.modifica.chiave; }));
//
// NomiCasi() names a case by what its operator<< prints (the same text
// GoogleTest shows as GetParam() when the case fails); NomiCasi(testo) by
// what testo(case) prints.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace nomi_casi {

template <typename T>
concept Stampabile = requires(std::ostream& os, const T& t) { os << t; };

inline bool Alfanumerico(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A text as a GoogleTest name (ASCII letters, digits and '_'): each run of other
// characters becomes one '_', a minus sign before a number becomes "meno". An
// empty text is "vuoto"; a bare number gets "valore_" before it, because a bare
// number is how GoogleTest names the cases of a suite left without names.
inline std::string NomeDaTesto(std::string_view testo) {
    std::string nome;
    bool separa = false;
    auto aggiungi = [&](std::string_view parte) {
        if (separa && !nome.empty()) nome += '_';
        separa = false;
        nome += parte;
    };
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (Alfanumerico(c)) {
            aggiungi(std::string_view(&c, 1));
        } else if (c == '-' && i + 1 < testo.size() && testo[i + 1] >= '0' && testo[i + 1] <= '9' &&
                   (i == 0 || !Alfanumerico(testo[i - 1]))) {
            separa = true;
            aggiungi("meno");
        } else {
            separa = true;
        }
    }
    if (nome.empty()) return "vuoto";
    if (nome.find_first_not_of("0123456789") == std::string::npos) return "valore_" + nome;
    return nome;
}

// Keeps the name unless a case before it in the same instantiation has it; then
// the case's index (from 0) follows as "_casoN". GoogleTest asks the names of
// an instantiation in order from index 0, which starts a new list.
inline std::string NomeUnico(std::string nome, std::size_t indice) {
    static std::set<std::string> dati;
    if (indice == 0) dati.clear();
    if (dati.count(nome)) nome += "_caso" + std::to_string(indice);
    dati.insert(nome);
    return nome;
}

}  // namespace nomi_casi

// The name generator for INSTANTIATE_TEST_SUITE_P: testo(case) gives the
// readable text of a case (anything with operator<<).
template <typename Testo>
auto NomiCasi(Testo testo) {
    return [testo](const auto& info) {
        std::ostringstream os;
        os << testo(info.param);
        return nomi_casi::NomeUnico(nomi_casi::NomeDaTesto(os.str()), info.index);
    };
}

// Names each case by its own operator<<.
inline auto NomiCasi() {
    return NomiCasi([](const auto& caso) -> const auto& {
        static_assert(nomi_casi::Stampabile<std::remove_cvref_t<decltype(caso)>>,
                      "give the case an operator<< or pass NomiCasi the text of a case");
        return caso;
    });
}
