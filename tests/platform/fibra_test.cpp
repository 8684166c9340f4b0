// Work on a stack of its own: taken up where it stopped, what it throws, and
// the memory it gives back once ended. Also built with the address checker
// (test_platform_indirizzi), where each stack a work runs on gets a fake stack
// of the checker's too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fibra.h"

namespace fibra_test {
namespace {

// The process's mapped memory, in bytes: reserved stacks count whether
// touched or not.
long MemoriaMappata() {
    std::ifstream statm("/proc/self/statm");
    long pagine = 0;
    statm >> pagine;
    return pagine * sysconf(_SC_PAGESIZE);
}

// Writes through a pointer the compiler cannot see through: the array it is
// given stays a real one on the work's stack (on the checker's fake stack
// when there is one).
__attribute__((noinline)) void Scrivi(volatile char* dove, char valore) { dove[0] = valore; }

TEST(Fibra, RipresaDoveSiEFermataConISuoiLocali) {
    std::vector<std::string> passi;
    Fibra* dentro = nullptr;
    Fibra f([&] {
        dentro = Fibra::Corrente();
        for (int i = 0; i < 3; ++i) {
            passi.push_back("lavoro " + std::to_string(i));
            Fibra::Sospendi();
        }
    });
    int ripresa = 0;
    while (!f.Riprendi()) {
        EXPECT_EQ(Fibra::Corrente(), nullptr);
        passi.push_back("fuori " + std::to_string(ripresa++));
    }
    EXPECT_EQ(dentro, &f);
    EXPECT_EQ(passi, (std::vector<std::string>{"lavoro 0", "fuori 0", "lavoro 1", "fuori 1", "lavoro 2", "fuori 2"}));
}

TEST(Fibra, QuelCheIlLavoroGettaEsceDaRiprendiEIlLavoroEFinito) {
    Fibra f([] {
        Fibra::Sospendi();
        throw std::runtime_error("guasto");
    });
    EXPECT_FALSE(f.Riprendi());
    EXPECT_THROW(f.Riprendi(), std::runtime_error);
    EXPECT_THROW(f.Riprendi(), std::logic_error);
}

// Every reading pass is a work of its own: thousands of them, each stopped
// once and run to its end, leave the mapped memory as it was. A stack not
// given back, or the checker's fake stack of a stack left for good, would add
// megabytes a work.
TEST(Fibra, ILavoriFinitiRestituisconoLaLoroMemoria) {
    const auto lavoro = [] {
        Fibra f([] {
            volatile char locale[256];
            Scrivi(locale, 1);
            Fibra::Sospendi();
            Scrivi(locale, 2);
        });
        while (!f.Riprendi()) {
        }
    };
    // The allocators' own first mappings.
    for (int i = 0; i < 64; ++i) lavoro();
    const long prima = MemoriaMappata();
    constexpr int LAVORI = 2000;
    for (int i = 0; i < LAVORI; ++i) lavoro();
    const long cresciuta = MemoriaMappata() - prima;
    EXPECT_LT(cresciuta, static_cast<long>(16 * Fibra::PILA))
        << "grown by " << cresciuta / LAVORI << " bytes a work over " << LAVORI << " works";
}

}  // namespace
}  // namespace fibra_test
