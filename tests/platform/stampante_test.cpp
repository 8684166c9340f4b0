#include <gtest/gtest.h>

#include "comune/nomi_casi.h"
#include "platform/dialoghi.h"
#include "platform/stampante.h"
#include "platform/stringhe.h"

namespace stampante_test {
namespace {
namespace {

struct CasoRiquadro {
    const char* nome;
    double larghezzaStampabile, altezzaStampabile;
    double larghezza, altezza, margineSinistro, margineSuperiore;
};
std::ostream& operator<<(std::ostream& os, const CasoRiquadro& c) { return os << c.nome; }

class RiquadroStampaTest : public ::testing::TestWithParam<CasoRiquadro> {};

// A portrait box of at most 189.8853 x 277.00390625 mm, centred on a larger
// area, filling a smaller one; an area reported as 0 gives the largest box.
TEST_P(RiquadroStampaTest, BoxAndMargins) {
    const CasoRiquadro& c = GetParam();
    const RiquadroPagina r = RiquadroStampa(c.larghezzaStampabile, c.altezzaStampabile, 189.8853, 277.00390625);
    EXPECT_NEAR(r.larghezza, c.larghezza, 1e-9);
    EXPECT_NEAR(r.altezza, c.altezza, 1e-9);
    EXPECT_NEAR(r.margineSinistro, c.margineSinistro, 1e-9);
    EXPECT_NEAR(r.margineSuperiore, c.margineSuperiore, 1e-9);
    EXPECT_NEAR(r.destro(), c.margineSinistro + c.larghezza, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Aree, RiquadroStampaTest,
    ::testing::Values(CasoRiquadro{"piu_grande", 200, 287, 189.8853, 277.00390625, 5.05735, 4.998046875},
                      CasoRiquadro{"piu_piccola", 180, 260, 180, 260, 0, 0},
                      CasoRiquadro{"stretta_e_alta", 150, 300, 150, 277.00390625, 0, 11.498046875},
                      CasoRiquadro{"zero", 0, 0, 189.8853, 277.00390625, 0, 0}),
    NomiCasi());

// The recording printer: a text lands at the current position, on the current
// page, then the position moves one line of the current font down to X 0.
TEST(StampanteRegistrata, PrintPlacesTheTextAndMovesToTheNextLine) {
    StampanteRegistrata s;
    ASSERT_TRUE(s.Avvia());
    s.FontSize = 16;
    s.FontBold = true;
    s.CurrentX = 10;
    s.CurrentY = 20;
    EXPECT_DOUBLE_EQ(s.TextWidth("abcd"), 8);
    EXPECT_DOUBLE_EQ(s.TextHeight("abcd"), 6);
    s.Print("abcd");
    EXPECT_DOUBLE_EQ(s.CurrentX, 0);
    EXPECT_DOUBLE_EQ(s.CurrentY, 26);
    s.NewPage();
    s.DrawWidth = 3;
    s.Line(1, 2, 3, 4, 255);
    s.EndDoc();
    ASSERT_EQ(s.elementi.size(), 2);
    const auto& t = s.elementi[0];
    EXPECT_EQ(t.pagina, 1);
    EXPECT_EQ(t.testo, "abcd");
    EXPECT_DOUBLE_EQ(t.x, 10);
    EXPECT_DOUBLE_EQ(t.y, 20);
    EXPECT_TRUE(t.grassetto);
    const auto& l = s.elementi[1];
    EXPECT_TRUE(l.linea);
    EXPECT_EQ(l.pagina, 2);
    EXPECT_EQ(l.spessore, 3);
    EXPECT_EQ(l.colore, 255u);
    EXPECT_TRUE(s.chiusa);
}

// A printer that cannot start: a critical box naming it.
TEST(StampanteRegistrata, ThePrinterThatCannotStartIsNamedInACriticalBox) {
    auto d = std::make_unique<DialoghiScriptati>();
    DialoghiScriptati* dialoghiScriptati = d.get();
    ImpostaDialoghi(std::move(d));
    ImpostaLingua(Lingua::Italiano);
    AvvisoStampanteNonAvviata("/manca/ricetta.pdf", "Titolo");
    ASSERT_EQ(dialoghiScriptati->mostrati.size(), 1);
    const auto& m = dialoghiScriptati->mostrati[0];
    EXPECT_EQ(m.testo, "Attenzione: non è stato possibile avviare la stampa su /manca/ricetta.pdf.");
    EXPECT_EQ(m.titolo, "Titolo");
    EXPECT_EQ(m.stile & 0xF0, Msg::Critico);
}

}  // namespace

}  // namespace
}  // namespace stampante_test
