// The boxes of the units in supervision: who changes a box decides its
// journal line; every change switches the unit's signs and lamps and resets its
// error count; a change by code that does not happen leaves no trace.
#include <gtest/gtest.h>

#include <functional>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "cycle/azzeramenti.h"
#include "control/riconoscimento.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "settings/strumenti.h"
#include "shell/pagine.h"
#include "units/riga_parametro.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace unita_supervisione_test {
namespace {
namespace {

class UnitaSupervisione : public ::testing::Test {
protected:
    void SetUp() override { CaricaCodiciEvento(); }
    static int Righe() { return formSinottico().Lst_Eventi.ListCount(); }
    static QString UltimaRiga() {
        const Elenco& l = formSinottico().Lst_Eventi;
        return l.List(l.ListCount() - 1);
    }
    CartellaTemp cartella_;
};

struct CasoCambio {
    const char* nome;
    bool strumento;
    int i;
    int da, a;
    OrigineCambioUnita origine;
    bool preselezione;     // SelezioneParzialeInCorso set around the change
    const char* codice;    // nullptr: no line
    const char* testo;
};
std::ostream& operator<<(std::ostream& os, const CasoCambio& c) { return os << c.nome; }

class CambiUnita : public UnitaSupervisione, public ::testing::WithParamInterface<CasoCambio> {};

TEST_P(CambiUnita, JournalLineByTheSourceOfTheChange) {
    const CasoCambio& c = GetParam();
    Strumenti& st = strumenti();
    CasellaSpunta& box = c.strumento ? st.Chk_Strumenti(c.i) : st.Chk_Programmatore(c.i);
    st.ImpostaUnita(box, c.da, OrigineCambioUnita::Automatica);
    auto& errori = ContatoriComunicazione();
    if (c.strumento) errori.ErroriStrumento[c.i] = 4;
    else errori.ErroriProgrammatore[c.i + 1] = 4;
    const int righe = Righe();
    StatoEsecuzione().SelezioneParzialeInCorso = c.preselezione;
    st.ImpostaUnita(box, c.a, c.origine);
    StatoEsecuzione().SelezioneParzialeInCorso = false;

    if (c.codice) {
        ASSERT_EQ(Righe(), righe + 1);
        EXPECT_TRUE(UltimaRiga().startsWith(QString(c.codice) + " - ")) << UltimaRiga().toStdString();
        EXPECT_TRUE(UltimaRiga().endsWith(c.testo)) << UltimaRiga().toStdString();
    } else {
        EXPECT_EQ(Righe(), righe);
    }
    // Signs and counter follow every change, whoever made it.
    const bool fuori = c.a == 0;
    if (c.strumento) {
        EXPECT_EQ(bool(analitico().LabOffLine(c.i).Visible), fuori);
        EXPECT_EQ(bool(formSinottico().Img_OffLine(c.i).Visible), fuori);
        EXPECT_EQ(errori.ErroriStrumento[c.i], 0);
    } else {
        EXPECT_EQ(bool(analitico().LabOffLineP(c.i).Visible), fuori);
        EXPECT_EQ(bool(formSinottico().Img_OffLineP(c.i).Visible), fuori);
        EXPECT_EQ(errori.ErroriProgrammatore[c.i + 1], 0);
    }
    EXPECT_TRUE(box.Tag.isEmpty());
}

using O = OrigineCambioUnita;
INSTANTIATE_TEST_SUITE_P(Origini, CambiUnita, ::testing::Values(
    CasoCambio{"operatore_toglie_strumento_3", true, 2, 1, 0, O::Operatore, false, "103006",
               ": Strumento 3 rimosso manualmente dalla supervisione"},
    CasoCambio{"operatore_inserisce_programmatore_1", false, 0, 0, 1, O::Operatore, false, "121005",
               ": Programmatore 1 inserito manualmente nella supervisione"},
    CasoCambio{"operatore_toglie_programmatore_9", false, 8, 1, 0, O::Operatore, false, "129006",
               ": Programmatore 9 rimosso manualmente dalla supervisione"},
    CasoCambio{"recupero_programmatore_2", false, 1, 0, 1, O::Ripristino, false, "122014", ": Recupero programmatore 2"},
    CasoCambio{"recupero_strumento_8", true, 7, 0, 1, O::Ripristino, false, "108014", ": Recupero strumento 8"},
    CasoCambio{"automatico_toglie", true, 4, 1, 0, O::Automatica, false, nullptr, nullptr},
    CasoCambio{"automatico_inserisce", false, 3, 0, 1, O::Automatica, false, nullptr, nullptr},
    CasoCambio{"preselezione_toglie", true, 0, 1, 0, O::Preselezione, true, nullptr, nullptr},
    CasoCambio{"preselezione_inserisce", false, 2, 0, 1, O::Preselezione, true, nullptr, nullptr},
    // While a preset is applied the operator's own boxes write no line either.
    CasoCambio{"operatore_durante_preselezione", true, 1, 0, 1, O::Operatore, true, nullptr, nullptr}), NomiCasi());

// A change by code that does not happen leaves no mark: the operator's next
// change of that box is journalled.
TEST_F(UnitaSupervisione, NoMarkStaysOnABoxThatDidNotChange) {
    Strumenti& st = strumenti();
    st.Chk_Strumenti(5).setValue(0);  // the operator takes instrument 6 out
    const int righe = Righe();
    // The recognition, the reading cycle and a loader reset find it already out.
    st.ImpostaUnita(st.Chk_Strumenti(5), 0, OrigineCambioUnita::Automatica);
    AzzeraCasellaUnita(st.Chk_Strumenti(5));
    st.Chk_Strumenti(5).Visible = true;
    EXPECT_EQ(Righe(), righe);
    EXPECT_TRUE(st.Chk_Strumenti(5).Tag.isEmpty());
    st.Chk_Strumenti(5).setValue(1);
    ASSERT_EQ(Righe(), righe + 1);
    EXPECT_TRUE(UltimaRiga().endsWith(": Strumento 6 inserito manualmente nella supervisione"));

    // A preset that does not change a box leaves nothing for the next change either.
    StatoEsecuzione().SelezioneParzialeInCorso = true;
    st.ImpostaUnita(st.Chk_Programmatore(4), 0, OrigineCambioUnita::Preselezione);
    StatoEsecuzione().SelezioneParzialeInCorso = false;
    st.Chk_Programmatore(4).setValue(1);
    ASSERT_EQ(Righe(), righe + 2);
    EXPECT_TRUE(UltimaRiga().endsWith(": Programmatore 5 inserito manualmente nella supervisione"));
}

// The recovery of the reading cycle's removals journals recovery lines; the
// units the operator took out stay out.
TEST_F(UnitaSupervisione, RecoveryTicksOnlyTheReadingCyclesRemovals) {
    Strumenti& st = strumenti();
    auto& c = ContatoriComunicazione();
    st.ImpostaUnita(st.Chk_Strumenti(1), 0, OrigineCambioUnita::Automatica);
    c.RimossoAutomaticoStrumento[1] = -1;
    st.ImpostaUnita(st.Chk_Programmatore(6), 0, OrigineCambioUnita::Automatica);
    c.RimossoAutomaticoProgrammatore[6] = -1;
    st.Chk_Strumenti(2).setValue(0);
    const int righe = Righe();
    RipristinaUnita();
    ASSERT_EQ(Righe(), righe + 2);
    // Programmers first, then instruments.
    EXPECT_TRUE(formSinottico().Lst_Eventi.List(righe).startsWith("127014 - "));
    EXPECT_TRUE(UltimaRiga().startsWith("102014 - "));
    EXPECT_EQ(st.Chk_Strumenti(2).Value(), 0);
    EXPECT_FALSE(InRipristino());
}

// The lamps follow the box while supervision runs; stopped, the grey lamp shows.
TEST_F(UnitaSupervisione, LampsFollowTheBoxAndTheRunState) {
    Strumenti& st = strumenti();
    Analitico& an = analitico();
    const struct { bool attiva; int valore; bool verde, grigia; } casi[] = {
        {true, 1, true, false}, {true, 0, false, true}, {false, 1, false, true}, {false, 0, false, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.attiva) + "/" + std::to_string(c.valore));
        StatoEsecuzione().SupervisioneAttiva = c.attiva;
        st.ImpostaUnita(st.Chk_Strumenti(3), 1 - c.valore, OrigineCambioUnita::Automatica);
        an.AllarmeR(4).Visible = true;
        an.AllarmeRZona(2).Visible = true;
        st.ImpostaUnita(st.Chk_Programmatore(1), 1 - c.valore, OrigineCambioUnita::Automatica);
        st.Chk_Strumenti(3).setValue(c.valore);
        st.Chk_Programmatore(1).setValue(c.valore);
        EXPECT_FALSE(an.AllarmeR(4).Visible);
        EXPECT_EQ(bool(an.AllarmeV(4).Visible), c.verde);
        EXPECT_EQ(bool(an.AllarmeG(4).Visible), c.grigia);
        EXPECT_FALSE(an.AllarmeRZona(2).Visible);
        EXPECT_EQ(bool(an.AllarmeVZona(2).Visible), c.verde);
        EXPECT_EQ(bool(an.AllarmeGZona(2).Visible), c.grigia);
    }
}

}  // namespace

}  // namespace
}  // namespace unita_supervisione_test
