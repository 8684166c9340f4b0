// The benchmarks' check of what they measured (Misure): a figure that was not
// measured, or not as it must be, is named on the standard error and makes
// the exit status 1, so that the test command stops at a benchmark that no
// longer measures what it says.
#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "fumo.h"

namespace fumo_test {
namespace {

constexpr double NON_NUMERO = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITO = std::numeric_limits<double>::infinity();

// One figure a benchmark hands to Misure, and whether it stands for something
// measured.
struct Figura {
    enum Tipo { Conteggio, Valore, Condizione } tipo;
    const char* cosa;
    double valore;                     // the count, the value, or the condition (0 false)
    std::optional<long long> almeno;   // a count's least; none: Quanti's own
    std::optional<long long> alPiu;    // a count's most; none: no bound
    bool misurata;

    void Dai(Misure& m) const {
        switch (tipo) {
        case Conteggio:
            if (alPiu) m.Quanti(cosa, static_cast<long long>(valore), almeno.value_or(1), *alPiu);
            else if (almeno) m.Quanti(cosa, static_cast<long long>(valore), *almeno);
            else m.Quanti(cosa, static_cast<long long>(valore));
            break;
        case Valore: m.Valore(cosa, valore); break;
        case Condizione: m.Vero(cosa, valore != 0); break;
        }
    }
    friend std::ostream& operator<<(std::ostream& os, const Figura& f) { return os << f.cosa; }
};

const Figura FIGURE[] = {
    {Figura::Conteggio, "count 0", 0, {}, {}, false},
    {Figura::Conteggio, "count minus 3", -3, {}, {}, false},
    {Figura::Conteggio, "count 1", 1, {}, {}, true},
    {Figura::Conteggio, "count 0 of at least 5", 0, 5, {}, false},
    {Figura::Conteggio, "count 4 of at least 5", 4, 5, {}, false},
    {Figura::Conteggio, "count 5 of at least 5", 5, 5, {}, true},
    {Figura::Conteggio, "count 6 of at least 5", 6, 5, {}, true},
    {Figura::Conteggio, "count 1 of at most 1", 1, {}, 1, true},
    {Figura::Conteggio, "count 2 of at most 1", 2, {}, 1, false},
    {Figura::Conteggio, "count 0 of 1 to 1", 0, 1, 1, false},
    {Figura::Valore, "time 0", 0, {}, {}, false},
    {Figura::Valore, "time minus 2", -2, {}, {}, false},
    {Figura::Valore, "ratio NaN", NON_NUMERO, {}, {}, false},
    {Figura::Valore, "ratio inf", INFINITO, {}, {}, false},
    {Figura::Valore, "ratio minus inf", -INFINITO, {}, {}, false},
    {Figura::Valore, "time 1e-9", 1e-9, {}, {}, true},
    {Figura::Valore, "ratio 2.5", 2.5, {}, {}, true},
    {Figura::Condizione, "condition false", 0, {}, {}, false},
    {Figura::Condizione, "condition true", 1, {}, {}, true},
};

// What `fai` writes on the standard error, caught in a file of the test's own
// folder.
std::string Errori(const std::function<void()>& fai) {
    const QByteArray file = QFile::encodeName(CartellaDelTest() + "/errori.txt");
    std::fflush(stderr);
    const int prima = dup(STDERR_FILENO);
    const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (prima < 0 || fd < 0) {
        ADD_FAILURE() << "the standard error cannot be caught";
        return {};
    }
    dup2(fd, STDERR_FILENO);
    close(fd);
    fai();
    std::fflush(stderr);
    dup2(prima, STDERR_FILENO);
    close(prima);
    QFile letto(QFile::decodeName(file));
    return letto.open(QIODevice::ReadOnly) ? letto.readAll().toStdString() : std::string();
}

bool Nomina(const std::string& errori, const char* cosa) {
    return errori.find(std::string(": ") + cosa + " (") != std::string::npos;
}

class MisureDiUnaFigura : public ::testing::TestWithParam<Figura> {};

// Alone, a figure is measured or it is named as missing and the exit status is 1.
TEST_P(MisureDiUnaFigura, PassesOnlyWhatWasMeasured) {
    const Figura& f = GetParam();
    Misure m;
    int esito = -1;
    const std::string errori = Errori([&] {
        f.Dai(m);
        esito = m.Esito();
    });
    EXPECT_EQ(m.Misurato(), f.misurata);
    EXPECT_EQ(esito, f.misurata ? 0 : 1);
    if (f.misurata)
        EXPECT_EQ(errori, "");
    else
        EXPECT_TRUE(Nomina(errori, f.cosa)) << errori;
}

INSTANTIATE_TEST_SUITE_P(Figure, MisureDiUnaFigura, ::testing::ValuesIn(FIGURE), NomiCasi());

// Together, the verdict names every missing figure and no measured one and
// counts them; with every figure measured, the exit status is 0 and nothing
// is said.
TEST(Misure, TheVerdictNamesAndCountsEveryMissingFigure) {
    Misure tutte, misurate;
    int esitoTutte = -1, esitoMisurate = -1;
    const std::string errori = Errori([&] {
        for (const Figura& f : FIGURE) f.Dai(tutte);
        esitoTutte = tutte.Esito();
    });
    const std::string nessuno = Errori([&] {
        for (const Figura& f : FIGURE)
            if (f.misurata) f.Dai(misurate);
        esitoMisurate = misurate.Esito();
    });

    int mancanti = 0;
    for (const Figura& f : FIGURE) {
        EXPECT_EQ(Nomina(errori, f.cosa), !f.misurata) << f.cosa << "\n" << errori;
        mancanti += !f.misurata;
    }
    EXPECT_FALSE(tutte.Misurato());
    EXPECT_EQ(esitoTutte, 1);
    EXPECT_NE(errori.find(" " + std::to_string(mancanti) + " figure(s) missing"), std::string::npos) << errori;

    EXPECT_TRUE(misurate.Misurato());
    EXPECT_EQ(esitoMisurate, 0);
    EXPECT_EQ(nessuno, "");
}

}  // namespace
}  // namespace fumo_test
