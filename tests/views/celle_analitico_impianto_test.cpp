// The analytic table's logged rows against the simulated plant: the real
// reading pass writes a row's value before its log flag, so the first value
// after start-up is not journalled and the first one after a Stop is; an
// operator's write of a logged register gives its own line and the cell's.
#include <gtest/gtest.h>

#include <algorithm>

#include "../cycle/banco_impianto.h"
#include "cycle/azzeramenti.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "settings/strumenti.h"
#include "views/analitico.h"

namespace celle_analitico_impianto_test {
namespace {
namespace {
class CelleAnaliticoImpianto : public BancoImpianto {
protected:
    // Instrument 1's "Set point" (register 5, one decimal) is logged in the sample.
    static constexpr int RIGA = 1;
    static QStringList RigheSetPoint() { return Giornale().filter("Modificato parametro Set point - Strumento 1."); }
};
}  // namespace

TEST_F(CelleAnaliticoImpianto, UnaRigaPerOgniNuovoValoreLettoDopoIlPrimo) {
    AvviaCampione();
    Analitico& an = analitico();
    ContatoriComunicazione().MaxErrori = 2;  // a silent unit soon shows "----"
    Passate(1);
    EXPECT_EQ(an.LabValAnalitico_1(RIGA).Caption(), "860,0");
    EXPECT_EQ(an.LabAnalitico_1(RIGA).Tag, "1");
    EXPECT_EQ(RigheSetPoint(), QStringList());  // the first value after start-up
    Passate(1);
    EXPECT_EQ(RigheSetPoint(), QStringList());  // unchanged
    Comando("h 1 5 8655");
    Passate(1);
    EXPECT_EQ(RigheSetPoint(), QStringList{"101212|: Modificato parametro Set point - Strumento 1. Nuovo valore = 865,5"});
    // Silent until taken out of supervision: "----" and no line. Only unit
    // 1's reads are checked meanwhile: a short wait.
    ImpostaTimeOut(ATTESA_SILENZIO_MS);
    Comando("guasto 1 silenzio");
    Passate(4);
    EXPECT_EQ(an.LabValAnalitico_1(RIGA).Caption(), "----");
    EXPECT_EQ(RigheSetPoint().size(), 1);
    // Back in supervision; Stop empties the cells; the first value at the
    // next Start is a line.
    Comando("guasto 1 nessuno");
    ImpostaTimeOut(ATTESA_RISPOSTA_MS);
    strumenti().Chk_Strumenti(0).setValue(1);
    AzzeraVisualizzazione(false);
    Passate(1);
    EXPECT_EQ(an.LabValAnalitico_1(RIGA).Caption(), "865,5");
    EXPECT_EQ(RigheSetPoint().size(), 2);
}

// A double-click on a logged writable row, the operator typing the new value:
// the plant receives the write, the cell shows the value, and the journal has
// the change's own line followed by the row's.
TEST_F(CelleAnaliticoImpianto, IlDoppioClickScriveLUnitaEGiornalaDueRighe) {
    AvviaCampione();
    Analitico& an = analitico();
    Passate(1);
    SvuotaGiornale();
    Traffico();
    dialoghi->mostrati.clear();
    dialoghi->risposte = {"870"};
    an.LabAnalitico_1(RIGA).DblClick();
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].tipo, "InputBox");
    // Remote mode around the write of 8700 (one decimal) into register 5.
    const std::vector<std::string> traffico = Traffico();
    EXPECT_NE(std::find(traffico.begin(), traffico.end(), "01 06 00 05 21 FC 81 DA"), traffico.end());
    EXPECT_EQ(an.LabValAnalitico_1(RIGA).Caption(), "870,0");
    const QStringList giornale = Giornale();
    ASSERT_EQ(giornale.size(), 2);
    EXPECT_TRUE(giornale[0].startsWith("101212|: Modificato parametro Set point strumento 1 (Valore precendente: 860,0"));
    EXPECT_EQ(giornale[1], "101212|: Modificato parametro Set point - Strumento 1. Nuovo valore = 870,0");
}

}  // namespace
}  // namespace celle_analitico_impianto_test
