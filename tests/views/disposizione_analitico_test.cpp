// The analytic table's layout: the sequence string places the panels of
// instruments 1-8 and zones P-R in the eleven containers and sizes them; the
// pages' captions and visibility come from [Analitico].
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "views/analitico.h"

namespace disposizione_analitico_test {
namespace {
namespace {
// A panel by its sequence character: "1".."8" or "P".."X".
Riquadro& Pannello(Analitico& an, char c) {
    if (c >= '1' && c <= '8') return an.Frm_Analitico(c - '1');
    return an.Frm_AnaliticoZona(c - 'P' + 1);
}

struct CasoSequenza {
    const char* nome;
    const char* sequenza;
    const char* contenuto;  // the panel in each container 0..10 ('.' none), in the order of their panels
    const char* tag;        // the Tags of containers 0..10 ('.' empty)
    int sinistre[11];
    int larghezze[11];
    friend std::ostream& operator<<(std::ostream& os, const CasoSequenza& c) { return os << c.nome; }
};

// The panels that lie in container c, by their characters, the lowest first.
std::string Contenuto(Analitico& an, int c) {
    std::vector<std::pair<int, char>> dentro;
    for (char p : std::string("12345678PQRSTUVWX"))
        if (Pannello(an, p).Contenitore == c) dentro.push_back({Pannello(an, p).Ordine, p});
    std::stable_sort(dentro.begin(), dentro.end());
    std::string s;
    for (auto& [o, p] : dentro) s += p;
    return s.empty() ? "." : s;
}


class Disposizione : public ::testing::TestWithParam<CasoSequenza> {};

TEST_P(Disposizione, PannelliContenitoriTagELarghezze) {
    const CasoSequenza& caso = GetParam();
    Analitico an;
    an.DisponiAnalitico(QString::fromUtf8(caso.sequenza));
    std::string contenuti, tag;
    for (int c = 0; c < Analitico::CONTENITORI; ++c) {
        contenuti += (c ? " " : "") + Contenuto(an, c);
        tag += an.Frm_Cont(c).Tag.isEmpty() ? "." : an.Frm_Cont(c).Tag.toStdString();
        EXPECT_EQ(an.Frm_Cont(c).Left, caso.sinistre[c]) << "container " << c;
        EXPECT_EQ(an.Frm_Cont(c).Width, caso.larghezze[c]) << "container " << c;
        EXPECT_EQ(an.Frm_Cont(c).Top, 720);
    }
    EXPECT_EQ(contenuti, caso.contenuto);
    EXPECT_EQ(tag, caso.tag);
    // Panels keep their place in whatever container; zones S to X never move.
    for (char p : std::string("12345678PQR")) {
        EXPECT_EQ(Pannello(an, p).Left, 120);
        EXPECT_EQ(Pannello(an, p).Top, 240);
    }
    const int sinistreZone[] = {240, 5160, 10080};
    for (int n = 4; n <= 9; ++n) {
        EXPECT_EQ(an.Frm_AnaliticoZona(n).Contenitore, -1);
        EXPECT_EQ(an.Frm_AnaliticoZona(n).Left, sinistreZone[(n - 4) % 3]);
        EXPECT_EQ(an.Frm_AnaliticoZona(n).Top, 960);
    }
}

#define STRUMENTI 1440, 4560, 7800, 10920
#define PROGRAMMATORE 240, 5400, 8600, 11760
#define LARGHI_S 2775, 2775, 2775, 2775
#define LARGHI_P 4815, 2775, 2775, 2775
INSTANTIATE_TEST_SUITE_P(
    Sequenze, Disposizione,
    ::testing::Values(
        CasoSequenza{"Predefinita", "12345678PQR", "1 2 3 4 5 6 7 8 P Q R", "12345678PQR",
                     {STRUMENTI, STRUMENTI, 120, 5040, 9960}, {LARGHI_S, LARGHI_S, 4815, 4815, 4815}},
        CasoSequenza{"ProgrammatorePrima", "P123Q456R78", "P 1 2 3 Q 4 5 6 R 7 8", "P123Q456R78",
                     {PROGRAMMATORE, PROGRAMMATORE, 1560, 7080, 10560}, {LARGHI_P, LARGHI_P, 4815, 2775, 2775}},
        CasoSequenza{"Minuscole", "p123q456r78", "P 1 2 3 Q 4 5 6 R 7 8", "P123Q456R78",
                     {PROGRAMMATORE, PROGRAMMATORE, 1560, 7080, 10560}, {LARGHI_P, LARGHI_P, 4815, 2775, 2775}},
        // Instrument 7 named twice ends in its last container, above zone R.
        CasoSequenza{"PannelloNominatoDueVolte", "12345678PQ7", "1 2 3 4 5 6 . 8 P Q R7", "12345678PQ7",
                     {STRUMENTI, STRUMENTI, 840, 6120, 11400}, {LARGHI_S, LARGHI_S, 4815, 4815, 2775}},
        CasoSequenza{"Vuota", "", "1 2 3 4 5 6 7 8 P Q R", "...........",
                     {PROGRAMMATORE, PROGRAMMATORE, 120, 5040, 9960}, {LARGHI_P, LARGHI_P, 4815, 4815, 4815}},
        CasoSequenza{"OltreUndiciCaratteri", "12345678PQR1P", "1 2 3 4 5 6 7 8 P Q R", "12345678PQR",
                     {STRUMENTI, STRUMENTI, 120, 5040, 9960}, {LARGHI_S, LARGHI_S, 4815, 4815, 4815}},
        // S to X, 0 and 9 move nothing but set the Tag and so the widths.
        CasoSequenza{"CaratteriCheNonSpostano", "S0349X78TU9", "1 2 3 4 5 6 7 8 P Q R", "S0349X78TU9",
                     {PROGRAMMATORE, STRUMENTI, 840, 6120, 11400}, {LARGHI_P, LARGHI_S, 4815, 4815, 2775}},
        // Unknown characters and a mix of page 3 that no layout names.
        CasoSequenza{"CaratteriSconosciuti", "?1é*5#7-1P2", ". . 3 4 5 6 7 8 1 QP R2", "?1É*5#7-1P2",
                     {PROGRAMMATORE, STRUMENTI, 120, 5040, 9960}, {LARGHI_P, LARGHI_S, 4815, 4815, 4815}}),
    NomiCasi());
#undef STRUMENTI
#undef PROGRAMMATORE
#undef LARGHI_S
#undef LARGHI_P

struct CasoPagine {
    const char* nome;
    const char* sezione;  // [Analitico] lines
    std::array<const char*, 5> didascalie;
    std::array<bool, 5> visibili;
    int aperta;  // the page an activation opens, -1 none
    friend std::ostream& operator<<(std::ostream& os, const CasoPagine& c) { return os << c.nome; }
};

class PagineAnalitico : public ::testing::TestWithParam<CasoPagine> {
protected:
    CartellaTemp cartella_;
};

TEST_P(PagineAnalitico, DidascalieVisibilitaEPaginaAperta) {
    const CasoPagine& caso = GetParam();
    if (*caso.sezione) cartella_.scrivi("Supervisore.INI", QByteArray("[Analitico]\r\n") + caso.sezione);
    Analitico an;
    an.Carica();
    EXPECT_EQ(an.Caption(), "Analisi regolatori ed indicatori");
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(an.SSTab.TabCaption(p), QString::fromUtf8(caso.didascalie[p])) << "page " << p + 1;
        EXPECT_EQ(an.SSTab.TabVisible(p), caso.visibili[p]) << "page " << p + 1;
    }
    an.SSTab.Tab = 4;
    an.Show();
    EXPECT_EQ(an.SSTab.Tab, caso.aperta);
    EXPECT_TRUE(an.SSTab.Visible);
    EXPECT_EQ(an.WindowState, StatoFinestra::Massimizzata);
    // Only the open page's containers or panels are shown.
    for (int c = 0; c < Analitico::CONTENITORI; ++c)
        EXPECT_EQ(an.Frm_Cont(c).Visible, (c < 4 ? 0 : c < 8 ? 1 : 2) == caso.aperta) << "container " << c;
    for (int n = 4; n <= 9; ++n)
        EXPECT_EQ(an.Frm_AnaliticoZona(n).Visible, (n <= 6 ? 3 : 4) == caso.aperta) << "zone " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Sezioni, PagineAnalitico,
    ::testing::Values(
        CasoPagine{"SenzaSezione", "",
                   {"Regolatori ed Indicatori (1-4)", "Regolatori ed Indicatori (5-8)", "Programmatori (1-3)",
                    "Programmatori (4-6)", "Programmatori (7-9)"},
                   {true, true, true, true, true}, 0},
        CasoPagine{"DidascalieEVisibilita",
                   "Tab_1n=  Forno 1  \r\nTab_2n=\r\nTab_3n=   \r\nTab_1v=NO\r\nTab_2v= yes \r\nTab_3v=1\r\n"
                   "Tab_4v=\r\nTab_5v=si\r\n",
                   {"Forno 1", "Regolatori ed Indicatori (5-8)", "Programmatori (1-3)", "Programmatori (4-6)",
                    "Programmatori (7-9)"},
                   {false, true, false, false, true}, 1},
        CasoPagine{"SoloUltimaPagina", "Tab_1v=NO\r\nTab_2v=NO\r\nTab_3v=NO\r\nTab_4v=NO\r\n",
                   {"Regolatori ed Indicatori (1-4)", "Regolatori ed Indicatori (5-8)", "Programmatori (1-3)",
                    "Programmatori (4-6)", "Programmatori (7-9)"},
                   {false, false, false, false, true}, 4},
        // Every page off: the window opens without a page.
        CasoPagine{"NessunaPagina", "Tab_1v=NO\r\nTab_2v=NO\r\nTab_3v=NO\r\nTab_4v=NO\r\nTab_5v=NO\r\n",
                   {"Regolatori ed Indicatori (1-4)", "Regolatori ed Indicatori (5-8)", "Programmatori (1-3)",
                    "Programmatori (4-6)", "Programmatori (7-9)"},
                   {false, false, false, false, false}, -1}),
    NomiCasi());

// "Seq" is read by the load: present but empty is a string of length 0.
TEST(SequenzaAnalitico, LaSequenzaDelFileDisponeIPannelli) {
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI", "[Analitico]\r\nSeq= p123q456r78 \r\n");
    Analitico an;
    an.Carica();
    EXPECT_EQ(an.Frm_AnaliticoP.Contenitore, 0);
    EXPECT_EQ(an.Frm_Cont(0).Left, 240);
    CartellaTemp vuota;
    vuota.scrivi("Supervisore.INI", "[Analitico]\r\nSeq=\r\n");
    Analitico an2;
    an2.Carica();
    EXPECT_EQ(an2.Frm_Cont(0).Tag, "");
    EXPECT_EQ(an2.Frm_Cont(0).Left, 240);
}
}  // namespace

}  // namespace
}  // namespace disposizione_analitico_test
