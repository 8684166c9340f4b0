// One work put off until the line is free (RinvioAllaLineaLibera), on the
// event loop of a model program: the line is held (a LineaTenuta) in the loop
// turning while the work is asked for, and let go before the loop turns.
// - The asks made while one waits are one with it: the work asked for first
//   runs, once, and the later ones never.
// - Once the RinvioAllaLineaLibera is gone, the work it put off does not run.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "comune/attesa.h"
#include "comune/nomi_casi.h"
#include "platform/pompa.h"

namespace pompa_test {
namespace {

struct CasoRinvio {
    std::string nome;
    // The asks made while the line is held, the k-th for work k.
    int chieste;
    // The RinvioAllaLineaLibera is gone before the line is let go.
    bool andatoPrima;
    // The works that run once the line is free, in order.
    std::vector<int> eseguiti;
};
void PrintTo(const CasoRinvio& c, std::ostream* os) { *os << c.nome; }

class RinvioAllaLinea : public ::testing::TestWithParam<CasoRinvio> {};

TEST_P(RinvioAllaLinea, OnceTheLineIsFreeRunsTheWorkAskedFirstUnlessItIsGone) {
    const CasoRinvio& c = GetParam();
    std::vector<int> eseguiti;
    bool lineaLibera = false;
    std::optional<RinvioAllaLineaLibera> rinvio(std::in_place);
    {
        const LineaTenuta linea;
        for (int k = 1; k <= c.chieste; ++k) rinvio->Chiedi([&eseguiti, k] { eseguiti.push_back(k); });
        if (c.andatoPrima) rinvio.reset();
        // Asked last, it runs once whatever waited before it has.
        QuandoLaLineaELibera([&lineaLibera] { lineaLibera = true; });
    }
    ASSERT_TRUE(Attendi([&lineaLibera] { return lineaLibera; }));
    EXPECT_EQ(eseguiti, c.eseguiti);
}

INSTANTIATE_TEST_SUITE_P(Richieste, RinvioAllaLinea,
                         ::testing::Values(CasoRinvio{"OneAsk", 1, false, {1}},
                                           CasoRinvio{"ThreeAsks", 3, false, {1}},
                                           CasoRinvio{"GoneWithAWorkWaiting", 1, true, {}}),
                         NomiCasi([](const CasoRinvio& c) { return c.nome; }));

}  // namespace
}  // namespace pompa_test
