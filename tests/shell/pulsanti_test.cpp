// The button pictures, pixel for pixel.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/inizializza.h"
#include "platform/bitmap.h"
#include "shell/pulsanti.h"

namespace pulsanti_test {
namespace {
namespace {

constexpr uint32_t NERO = RGB_(0, 0, 0), BIANCO = RGB_(255, 255, 255), ROSSO = RGB_(255, 0, 0),
                   VERDE = RGB_(0, 255, 0), ALTRO = RGB_(10, 120, 200);
const ColoriTreD COLORI{RGB_(230, 230, 220), RGB_(30, 30, 40)};

// What each pixel of a file becomes, by the series' key colour.
TEST(Pulsanti, RegolaDeiPixel) {
    const struct {
        const char* caso;
        uint32_t chiave, pixel, atteso;
    } casi[] = {
        {"nero nella serie principale", NERO, NERO, COLORI.evidenza},
        {"bianco nella serie principale", NERO, BIANCO, BIANCO},
        {"bianco nella serie dei grafici", BIANCO, BIANCO, COLORI.evidenza},
        {"nero nella serie dei grafici", BIANCO, NERO, NERO},
        {"rosso puro", NERO, ROSSO, COLORI.ombraScura},
        {"verde puro", NERO, VERDE, MAGENTA},
        {"magenta", NERO, MAGENTA, MAGENTA},
        {"un altro colore", NERO, ALTRO, ALTRO},
    };
    for (const auto& c : casi) {
        const Bitmap b = DisegnaPulsante(Bitmap(32, 32, c.pixel), c.chiave, COLORI);
        EXPECT_EQ(b.At(5, 7), c.atteso) << c.caso;
    }
    // A highlight that is itself pure red or green is replaced again.
    const Bitmap b = DisegnaPulsante(Bitmap(32, 32, NERO), NERO, ColoriTreD{VERDE, ROSSO});
    EXPECT_EQ(b.At(0, 0), MAGENTA);
}

TEST(Pulsanti, FigurePiuPiccoleOPiuGrandi) {
    Bitmap piccola(16, 8, ALTRO);
    const Bitmap p = DisegnaPulsante(piccola, NERO, COLORI);
    ASSERT_EQ(p.larghezza, 32);
    ASSERT_EQ(p.altezza, 32);
    EXPECT_EQ(p.At(15, 7), ALTRO);
    EXPECT_EQ(p.At(16, 7), COLORI.evidenza);
    EXPECT_EQ(p.At(15, 8), COLORI.evidenza);
    Bitmap grande(40, 40, ALTRO);
    grande.At(32, 0) = ROSSO;  // cut away
    grande.At(31, 31) = VERDE;
    const Bitmap g = DisegnaPulsante(grande, NERO, COLORI);
    EXPECT_EQ(g.larghezza, 32);
    EXPECT_EQ(g.At(31, 31), MAGENTA);
    EXPECT_EQ(g.At(31, 0), ALTRO);
}

// Files through the reader: a series drawn up to its first missing file.
TEST(Pulsanti, SerieDaiFileFinoAlPrimoMancante) {
    CartellaTemp cartella;
    PercorsiProgramma().CartellaPulsanti = cartella.percorso("Pulsanti") + "/";
    Bitmap file(24, 24, BIANCO);
    file.At(0, 0) = VERDE;
    for (const char* nome : {"Stampa_V", "Play_V", "Pausa_V"})
        cartella.scrivi(QStringLiteral("Pulsanti/%1.bmp").arg(nome), BytesBitmap(file));
    EXPECT_EQ(DisegnaPulsantiGrafico("VERDE"), 3);  // "Stop_V" is missing
    EXPECT_EQ(FrmDisegnaPulsanti().pb(2).Disegno->At(0, 0), MAGENTA);
    EXPECT_EQ(FrmDisegnaPulsanti().pb(2).Disegno->At(1, 1), ColoriDelSistema().evidenza);
    EXPECT_EQ(FrmDisegnaPulsanti().pb(3).Disegno->At(1, 1), ColoriDelSistema().evidenza);  // not drawn: plain
    EXPECT_EQ(DisegnaPulsantiGrafico("verde"), 0);  // the blue series: none of its files is there
}

}  // namespace

}  // namespace
}  // namespace pulsanti_test
