// The tables kept as one list box per column: a click on a row of one column
// selects that row in every column of the same table, and only there.
#include <gtest/gtest.h>

#include "settings/scambio.h"
#include "views/frm_allarmi.h"

namespace colonne_test {
namespace {
namespace {

void Riempi(Matrice<Elenco>& colonne, int righe) {
    for (int c = 0; c < colonne.Count(); ++c) {
        colonne(c).Clear();
        for (int r = 0; r < righe; ++r) colonne(c).AddItem(QString::number(r));
    }
}

void Svuota(Matrice<Elenco>& colonne) {
    for (int c = 0; c < colonne.Count(); ++c) colonne(c).Clear();
}

}  // namespace

TEST(Colonne, UnClicSuUnaColonnaSpostaTutteLeColonneDellaTabella) {
    Scambio& s = scambio();
    Frm_Allarmi& a = frmAllarmi();
    struct Caso {
        Matrice<Elenco>* tabella;
        int colonne;
        Matrice<Elenco>* altra;
    } casi[] = {{&s.Lst_Mbus, COLONNE_LETTURA, &s.Lst_Remoto},
                {&s.Lst_Remoto, COLONNE_UNITA, &s.Lst_Mbus},
                {&a.Lst_Allarmi, 7, &a.Lst_Bit},
                {&a.Lst_Bit, 5, &a.Lst_Allarmi}};
    for (const Caso& caso : casi) {
        Matrice<Elenco>& t = *caso.tabella;
        ASSERT_EQ(t.Count(), caso.colonne);
        Riempi(t, 4);
        Riempi(*caso.altra, 4);
        t(caso.colonne - 1).setListIndex(2);
        for (int c = 0; c < caso.colonne; ++c) EXPECT_EQ(t(c).ListIndex(), 2) << c;
        t(0).setListIndex(3);
        for (int c = 0; c < caso.colonne; ++c) EXPECT_EQ(t(c).ListIndex(), 3) << c;
        for (int c = 0; c < caso.altra->Count(); ++c) EXPECT_EQ((*caso.altra)(c).ListIndex(), -1) << c;
        Svuota(t);
        Svuota(*caso.altra);
    }
}

}  // namespace
}  // namespace colonne_test
