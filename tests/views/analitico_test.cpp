// The analytic table's value cells: a new value of a row marked for logging
// is a journal line.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "control/giornale.h"
#include "platform/orologio.h"
#include "shell/pagine.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {
class CelleAnalitico : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaCodiciEvento();
        ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 10), QTime(8, 30, 0)); });
    }
    static QStringList Righe() {
        QStringList r;
        for (const QString& l : formSinottico().Lst_Eventi.Voci()) r << l.left(6) + "|" + l.mid(l.indexOf(": "));
        return r;
    }
    CartellaTemp cartella_;
};
}  // namespace

TEST_F(CelleAnalitico, UnNuovoValoreDiUnaRigaMarcataEUnaRigaDelGiornale) {
    Analitico& an = analitico();
    an.LabAnalitico_P(4).setCaption("Set point");
    an.LabAnalitico_P(4).Tag = "1";
    an.LabValAnalitico_P(4).setCaption("850,0");
    an.LabValAnalitico_P(4).setCaption("850,0");  // unchanged: nothing
    an.LabAnalitico_3(0).setCaption("Temperatura");
    an.LabAnalitico_3(0).Tag = "1";
    an.LabValAnalitico_3(0).setCaption(" 7 ");
    EXPECT_EQ(Righe(), (QStringList{"190212|: Modificato parametro Set point - Strumento 90. Nuovo valore = 850,0",
                                    "103212|: Modificato parametro Temperatura - Strumento 3. Nuovo valore =  7 "}));
    EXPECT_EQ(formSinottico().Lst_Eventi.ListIndex(), 1);
    // The same line in the day's event file.
    EXPECT_TRUE(cartella_.leggi("261210.EVN").contains("103212 - 10/12/26 08:30:00: Modificato parametro Temperatura"));
}

TEST_F(CelleAnalitico, NessunaRigaSenzaFlagUnoOPerUnValoreAssente) {
    Analitico& an = analitico();
    an.LabAnalitico_Q(0).setCaption("Zona |2|");  // a name holding a placeholder keeps it
    an.LabAnalitico_Q(0).Tag = "1";
    for (const char* valore : {"----", "", "   ", " ---- ", "5"}) an.LabValAnalitico_Q(0).setCaption(valore);
    for (const char* flag : {"0", "", " 1", "1 "}) {
        an.LabAnalitico_Q(0).Tag = flag;
        an.LabValAnalitico_Q(0).setCaption(QString("6") + flag);
    }
    EXPECT_EQ(Righe(), QStringList{"191212|: Modificato parametro Zona |2| - Strumento 91. Nuovo valore = 5"});
}
