// The texts of the recipe editor's commands and messages and of the
// programmer commands as the string tables hold them, in Italian and in
// English: a later edit of a table cannot drift from them unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comune/nomi_casi.h"
#include "platform/stringhe.h"

namespace {

// One row of the expected table: the id looked up in the string tables and the exact text expected
// for each language. The stream operator prints only the id, so a failing case is reported by its
// id and not by its two long texts.
struct TestoTabella {
    int id;
    QString italiano;
    QString inglese;
    friend std::ostream& operator<<(std::ostream& os, const TestoTabella& t) { return os << t.id; }
};

// Ids are listed one by one and are not contiguous (1712, then 1714), so only the ids named here
// are checked. Texts are compared exactly as the table holds them: "|1|" stays an unfilled
// placeholder, and the trailing blank of 1776's English text, like the open parenthesis that ends
// 1774 and 1777, must match too.
std::vector<TestoTabella> Testi() {
    return {
        {1711, "Cancella ricetta (su impianto)...", "Cancel recipe (on plant)..."},
        {1712, "Verifiche su impianto", "Plant verifying"},
        {1714, "Stato delle ricette", "Recipes status"},
        {1715, "Stato del programmatore", "Programmer status"},
        {1716, "Impostazione eventi", "Events setting"},
        {1717, "Impostazione uscite", "Outputs settings"},
        {1726, "Attiva ricetta...", "Active recipe..."},
        {1766, "Segmento tipo rampa", "Ramp Segment"},
        {1767, "Segmento tipo stasi", "Soak Segment"},
        {1771, "Attenzione: L'utente non è abilitato a compiere questa operazione.",
         "Attention: Operation not allowed to the User"},
        {1772, "Eliminazione Ricetta", "Recipe Removing"},
        {1773, "Proseguire con l'eliminazione ?", "Remove the recipe?"},
        {1774, "Attenzione: L'eliminazione della ricetta non modificherà i parametri operativi (del programmatore",
         "Attention: The recipe removing will not affect the operative parameters (of the programmer"},
        {1776, ") ad essa associati.", ") associated to the recipe. "},
        {1777, "Attenzione: L'eliminazione della ricetta non modificherà i parametri operativi (degli strumenti",
         "Attention: The recipe removing will not affect the operative parameters (of the instruments"},
        {1799, "Lo stato del programmatore è stato cambiato", "The programmer status is changed"},
        {1800, "Attenzione. Si è verificato un errore durante il cambiamento dello stato del programmatore.",
         "Attention: Errors during the programmer status changing"},
        {1804, "Lo strumento si trova nello stato di:", "Instrument status:"},
        {1805, "Non è possibile attivare una ricetta adesso.", "Now it is impossible to send a recipe."},
        {1807, "La ricetta |1| è stata attivata.", "Recipe |1| activated."},
        {1808, "La ricetta |1| non è presente nello strumento.", "Recipe |1| not memorized on the instrument."},
        {1809, "Attenzione: Si è verificato un errore durante l'attivazione della ricetta.",
         "Attention: Error during the recipe activation."},
        {1810, "Si desidera cancellare la ricetta |1|?", "Remove the recipe |1|?"},
        {1811, "Ricetta cancellata.", "Recipe removed."},
        {1835, "(valori ammessi da 1 a 90)", "(allowed values from 1 to 90)"},
        {1844, "Attivazione ricetta numero", "Activation recipe number"},
        {1847, "Eliminazione ricetta numero", "Removing recipe number"},
        {1848, "Attenzione: Non è stato possibile verificare lo stato del programmatore.",
         "Attention: Status checking not possible"},
        {1861, "|1| Segmenti", "|1| Segments"},
        {1869, "Ci sono |1| segmenti disponibili", "There are |1| free segments"},
        {1870, "Impossibile determinare il numero di segmenti disponibili", "Counting of free segments impossible."},
        {1871, "Non utilizzato", "Not utilized"},
    };
}

// Empty fixture: each instance runs the one test below with one TestoTabella row as its parameter.
class TestiRicette : public ::testing::TestWithParam<TestoTabella> {};

// The existence check is an ASSERT, so a missing id ends the case before either comparison runs.
// Each case sets both languages itself, Italian first and English second, so it does not depend on
// the language a previous case left behind.
TEST_P(TestiRicette, StandInBothLanguages) {
    const TestoTabella& t = GetParam();
    ASSERT_TRUE(EsisteStringa(t.id));
    ImpostaLingua(Lingua::Italiano);
    EXPECT_EQ(Stringa(t.id), t.italiano);
    ImpostaLingua(Lingua::Inglese);
    EXPECT_EQ(Stringa(t.id), t.inglese);
}

// Each case is named "Id" followed by its id, for example Id1807. Two rows with the same id would
// yield the same case name.
INSTANTIATE_TEST_SUITE_P(Stringhe, TestiRicette, ::testing::ValuesIn(Testi()),
                         NomiCasi([](const TestoTabella& t) { return "Id" + std::to_string(t.id); }));

}  // namespace
