// The analytic table's value cells: a new value of a row marked for logging
// is a journal line.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "views/giornale.h"
#include "platform/orologio.h"
#include "shell/pagine.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace analitico_test {
namespace {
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

namespace {
// The seventeen units of the analytic table: number, the text that names
// them in the journal, the head of their event code, and their cells.
struct UnitaAnalitico {
    const char* nome;
    int numero;
    const char* testo;
    const char* prefisso;
    friend std::ostream& operator<<(std::ostream& os, const UnitaAnalitico& u) { return os << u.nome; }
};
const UnitaAnalitico UNITA[] = {
    {"P", 90, "90", "1902"}, {"Q", 91, "91", "1912"}, {"R", 92, "92", "1922"}, {"S", 93, "93", "1932"},
    {"T", 94, "94", "1942"}, {"U", 95, "95", "1952"}, {"V", 96, "96", "1962"}, {"W", 97, "97", "1972"},
    {"X", 98, "98", "1982"}, {"1", 1, "1", "1012"},   {"2", 2, "2", "1022"},   {"3", 3, "3", "1032"},
    {"4", 4, "4", "1042"},   {"5", 5, "5", "1052"},   {"6", 6, "6", "1062"},   {"7", 7, "7", "1072"},
    {"8", 8, "8", "1082"}};

Matrice<Etichetta>& Nomi(const UnitaAnalitico& u) {
    return u.numero >= 90 ? analitico().LabAnaliticoZona(u.numero - 89) : analitico().LabAnaliticoStrumento(u.numero);
}
Matrice<Etichetta>& Valori(const UnitaAnalitico& u) {
    return u.numero >= 90 ? analitico().LabValAnaliticoZona(u.numero - 89)
                          : analitico().LabValAnaliticoStrumento(u.numero);
}

class FamigliaCelle : public CelleAnalitico, public ::testing::WithParamInterface<UnitaAnalitico> {
protected:
    void SetUp() override {
        CelleAnalitico::SetUp();
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        LivelloUtente() = 30;
    }
    DialoghiScriptati* dialoghi_ = nullptr;
};
}  // namespace

// Each unit journals its own rows with its code head, class "12" and its text.
TEST_P(FamigliaCelle, IlCambioDiUnaRigaMarcataPortaIlCodiceEIlTestoDellUnita) {
    const UnitaAnalitico& u = GetParam();
    const int ultima = Valori(u).Count() - 1;
    EXPECT_EQ(ultima, u.numero >= 90 ? 29 : 14);
    for (int k : {0, ultima}) {
        Nomi(u)(k).setCaption("Par" + QString::number(k));
        Nomi(u)(k).Tag = "1";
        Valori(u)(k).setCaption("12,5");
    }
    const QString codice = QString(u.prefisso) + "12";
    EXPECT_EQ(Righe(), (QStringList{codice + "|: Modificato parametro Par0 - Strumento " + u.testo + ". Nuovo valore = 12,5",
                                    codice + "|: Modificato parametro Par" + QString::number(ultima) + " - Strumento " +
                                        u.testo + ". Nuovo valore = 12,5"}));
    EXPECT_EQ(formSinottico().Lst_Eventi.ListIndex(), 1);
    EXPECT_TRUE(cartella_.leggi("261210.EVN").contains((codice + " - 10/12/26 08:30:00: Modificato parametro Par0").toUtf8()));
}

// A double-click on either cell of a row changes that very row's parameter
// only when the value cell's write code leads with a number above 0. Every
// other cell shows "----", so a change that read another row would show
// nothing; the row itself has never been read, which the change reports.
TEST_P(FamigliaCelle, IlDoppioClickCambiaLaRigaSoloSeScrivibile) {
    const UnitaAnalitico& u = GetParam();
    for (const UnitaAnalitico& altra : UNITA)
        for (int k = 0; k < Valori(altra).Count(); ++k) Valori(altra)(k).setCaption("----");
    const int ultima = Valori(u).Count() - 1;
    struct Caso {
        const char* codice;
        bool cambia;
    };
    for (const Caso& c : {Caso{"-1", false}, Caso{"", false}, Caso{"0", false}, Caso{"abc", false},
                          Caso{"6", true}, Caso{" 5", true}, Caso{"6x", true}})
        for (int k : {0, ultima})
            for (bool suNome : {false, true}) {
                dialoghi_->mostrati.clear();
                Valori(u)(k).Tag = c.codice;
                Valori(u)(k).setCaption("");
                (suNome ? Nomi(u)(k) : Valori(u)(k)).DblClick();
                const QStringList atteso = c.cambia ? QStringList{Stringa(642)} : QStringList{};
                QStringList mostrati;
                for (const auto& m : dialoghi_->mostrati) mostrati << m.testo;
                EXPECT_EQ(mostrati, atteso) << "code '" << c.codice << "' row " << k << (suNome ? " name" : " value");
                Valori(u)(k).setCaption("----");
            }
}

INSTANTIATE_TEST_SUITE_P(Unita, FamigliaCelle, ::testing::ValuesIn(UNITA), NomiCasi());

}  // namespace
}  // namespace analitico_test
