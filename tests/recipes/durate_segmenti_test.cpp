// How long a recipe segment lasts, and where a configured recipe folder lies.
#include <gtest/gtest.h>

#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "platform/percorsi.h"
#include "recipes/durate_segmenti.h"
#include "recipes/impianti_ricette.h"

namespace durate_segmenti_test {
namespace {
namespace {
// One duration case, filled positionally by the braced lists below, so the field order must match
// them. The fields are the segment type code, the duration text, the rise, the decimals applied to
// the duration, the previous segment's seconds and the expected seconds.
struct CasoDurata {
    std::string nome;
    QString tipo, durata;
    double salita;
    int decimali;
    int32_t precedente, secondi;
};
// Only the name is printed, so a failing case shows as its name rather than as raw field bytes.
std::ostream& operator<<(std::ostream& os, const CasoDurata& c) { return os << c.nome; }

class DurateSegmenti : public ::testing::TestWithParam<CasoDurata> {};

TEST_P(DurateSegmenti, SecondiDelSegmento) {
    const CasoDurata& c = GetParam();
    // The previous segment's seconds are passed every time, because types 0 and 4 and an empty
    // type return that value unchanged.
    EXPECT_EQ(DurataSegmento(c.tipo, c.durata, c.salita, c.decimali, c.precedente), c.secondi);
}

// Worked cases: type 1 reads hours:minutes, so "01:30" gives 3600+1800=5400, with or without the
// colon. Type 2 reads minutes:seconds, so "5:7" gives 307. Type 3 is a rate, so a rise of 100 at
// 40 per hour is 2.5 h and gives 7200, while 140 gives 3.5 h and 14400: halves round to the even
// hour. "999999:00" would be 3,599,996,400 s, which is above the int32 maximum, and the expected
// result is 0.
INSTANTIATE_TEST_SUITE_P(
    DurateSegmenti, DurateSegmenti,
    ::testing::Values(
        CasoDurata{"ore e minuti", "1", "01:30", 0, 0, 7, 5400},
        CasoDurata{"ore di una cifra", "1", "1:30", 0, 0, 7, 5400},
        CasoDurata{"cento ore", "1", "100:00", 0, 0, 7, 360000},
        CasoDurata{"senza due punti", "1", "0130", 0, 0, 7, 5400},
        CasoDurata{"minuti e secondi", "2", "10:00", 0, 0, 7, 600},
        CasoDurata{"minuti e secondi di una cifra", "2", "5:7", 0, 0, 7, 307},
        CasoDurata{"tipo con spazi", " 2 ", "00:30", 0, 0, 7, 30},
        CasoDurata{"durata vuota", "1", "", 0, 0, 7, 0},
        CasoDurata{"durata non numerica", "2", "ab:cd", 0, 0, 7, 0},
        // Rise 300 at 1500 digits/h with one decimal: 150 per hour, 2 hours.
        CasoDurata{"gradiente", "3", "1500", 300, 1, 7, 7200},
        CasoDurata{"gradiente due ore e mezza pari", "3", "40", 100, 0, 7, 7200},
        CasoDurata{"gradiente tre ore e mezza pari", "3", "40", 140, 0, 7, 14400},
        CasoDurata{"gradiente salita piccola", "3", "40", 20, 0, 7, 0},
        CasoDurata{"gradiente zero", "3", "0", 100, 0, 7, 0},
        CasoDurata{"gradiente non numerico", "3", "x", 100, 0, 7, 0},
        CasoDurata{"tipo zero ripete il precedente", "0", "01:00", 0, 0, 1234, 1234},
        CasoDurata{"tipo quattro ripete il precedente", "4", "01:00", 0, 0, 1234, 1234},
        CasoDurata{"primo segmento senza tipo", "", "01:00", 0, 0, 0, 0},
        CasoDurata{"oltre 32 bit", "1", "999999:00", 0, 0, 7, 0}),
    NomiCasi());

// One folder case: the configured text and the path expected from CartellaRicette.
struct CasoCartella {
    std::string nome;
    QString configurata;
    QString attesa;  // under the program folder unless it begins with "/"
};
std::ostream& operator<<(std::ostream& os, const CasoCartella& c) { return os << c.nome; }

class CartelleRicette : public ::testing::TestWithParam<CasoCartella> {};

TEST_P(CartelleRicette, UnaSolaRegolaPerLaCartella) {
    const CasoCartella& c = GetParam();
    CartellaTemp cartella;
    // A relative expectation is resolved under the CartellaTemp folder; one starting with "/" is
    // compared as it stands.
    const QString attesa = c.attesa.startsWith('/') ? c.attesa : cartella.percorso(c.attesa);
    // cleanPath on both sides drops trailing and repeated separators, so only the path itself is
    // compared.
    EXPECT_EQ(QDir::cleanPath(CartellaRicette(c.configurata)), QDir::cleanPath(attesa));
}

// Backslashes become slashes, a leading separator is dropped so the path stays relative, a drive
// letter "D:" is removed and leaves the absolute "/Ricette", and a path of this machine is kept.
INSTANTIATE_TEST_SUITE_P(CartelleRicette, CartelleRicette,
                         ::testing::Values(CasoCartella{"relativa", "Ricette", "Ricette"},
                                           CasoCartella{"barra rovescia iniziale", "\\Ricette\\", "Ricette"},
                                           CasoCartella{"sottocartella", "Dati\\Forno1", "Dati/Forno1"},
                                           CasoCartella{"unita disco", "D:\\Ricette", "/Ricette"},
                                           CasoCartella{"percorso di questa macchina", "/srv/ricette", "/srv/ricette"}),
                         NomiCasi());

// The default folder, under the program folder, is a path of this machine.
TEST(CartelleRicetteImpianto, PredefinitaSottoLaCartellaDelProgramma) {
    // The temporary folder exists before CaricaImpianti runs, so the plants are loaded with it in
    // place.
    CartellaTemp cartella;
    CaricaImpianti();
    EXPECT_EQ(QDir::cleanPath(CartellaRicetteImpianto(2)), QDir::cleanPath(cartella.percorso("Ricette")));
    // Plant 5 gets no folder: an empty QString, not a default path.
    EXPECT_EQ(CartellaRicetteImpianto(5), QString());
}
}  // namespace

}  // namespace
}  // namespace durate_segmenti_test
