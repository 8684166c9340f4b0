// The exchange window: headers, its tab on opening, how it hides and closes,
// the row selected across a table's columns, and the mouse pointer's buttons.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "users/livello.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/puntatore.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"

namespace scambio_test {
namespace {
namespace {

class FinestraScambioModello : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaTestiFissi();
        ImpostaDialoghi(std::make_unique<DialoghiScriptati>());
        scambio().Carica();
    }
    CartellaTemp cartella_;
};

TEST_F(FinestraScambioModello, HeadersFromTheStringTable) {
    Scambio& s = scambio();
    EXPECT_EQ(s.Caption(), "Scambio Dati");
    EXPECT_EQ(s.SSTab1.TabCaption(0), "Richiesta Parametri");
    EXPECT_EQ(s.SSTab1.TabCaption(1), "Tracce");
    QStringList lettura, unita;
    for (int c = 0; c < COLONNE_LETTURA; ++c) lettura << s.Lab_Nome(Scambio::NOME_COLONNA_LETTURA[c]).Caption();
    for (int c = 0; c < COLONNE_UNITA; ++c) unita << s.Lab_Nome(Scambio::NOME_COLONNA_UNITA[c]).Caption();
    EXPECT_EQ(lettura, QStringList({"F.Code", "Mbus Add", "Ser Add", "Nome Par", "Traccia", "Frequenza", "Num Strum",
                                    "Indice", "Sinottico", "Decimali", "All. 1|0"}));
    EXPECT_EQ(unita, QStringList({"Ser Add", "Remoto", "F.Code W", "Nome Str.", "Codice", "Costruttore", "Seriale",
                                  "Num Strum", "F.Code R"}));
    EXPECT_EQ(s.Lab_Nome(0).Caption(), "Traccia 1");
    EXPECT_EQ(s.Lab_Nome(11).Caption(), "Traccia 12");
    EXPECT_EQ(s.Lab_Nome(12).Caption(), "Valore");
    EXPECT_EQ(s.Lab_Nome(13).Caption(), "Etichetta");
    EXPECT_EQ(s.Lab_Nome(33).Caption(), "Numero Strumento");
    EXPECT_EQ(s.Cmd_Scambio.Caption, "Nascondi");
    EXPECT_EQ(s.FrmCursore.Caption, "Puntatore Mouse");
    EXPECT_EQ(s.Cmd_Cursore(0).Caption, "Nascondi");
    EXPECT_EQ(s.Cmd_Cursore(1).Caption, "Mostra");
}

// It opens from the settings window's button, always on its first tab; its
// own button only hides it; its close box sends "Comms".
TEST_F(FinestraScambioModello, OpensOnTheFirstTabHidesAndCloses) {
    Scambio& s = scambio();
    s.SSTab1.Tab = 1;
    strumenti().Cmd_Scambio_Click();
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.SSTab1.Tab, 0);
    EXPECT_EQ(s.WindowState, StatoFinestra::Massimizzata);

    s.Cmd_Scambio_Click();
    EXPECT_FALSE(s.Visible());

    EseguiComando("Comms");
    ASSERT_TRUE(strumenti().Visible());
    strumenti().Cmd_Scambio_Click();
    EseguiComando(ComandoDellaPagina(s));  // the settings page was shown: the command hides every page
    EXPECT_FALSE(s.Visible());
    EXPECT_FALSE(strumenti().Visible());
    EseguiComando(ComandoDellaPagina(s));  // and shows it again
    EXPECT_TRUE(strumenti().Visible());
    EXPECT_FALSE(s.Visible());
}

// Only level 50 sees the button that opens it.
TEST_F(FinestraScambioModello, ItsButtonShowsAtLevel50Only) {
    for (const int livello : {0, 10, 20, 30, 50}) {
        LivelloUtente() = static_cast<int16_t>(livello);
        ApplicaLivelloUtente();
        EXPECT_EQ(bool(strumenti().Cmd_Scambio.Visible), livello == 50) << livello;
    }
}

TEST_F(FinestraScambioModello, ARowClickedIsSelectedInEveryColumnOfItsTable) {
    Scambio& s = scambio();
    for (int r = 0; r < 8; ++r) {
        RigaLettura l;
        for (int c = 0; c < COLONNE_LETTURA; ++c) l.colonna[c] = QString("%1/%2").arg(r).arg(c);
        s.AggiungiRigaLettura(l);
    }
    for (int r = 0; r < 3; ++r) s.AggiungiRigaUnita(RigaUnita{});
    s.Lst_Remoto(0).setListIndex(1);
    s.Lst_Mbus(LET_NOME).setListIndex(5);
    for (int c = 0; c < COLONNE_LETTURA; ++c) EXPECT_EQ(s.Lst_Mbus(c).ListIndex(), 5) << c;
    for (int c = 0; c < COLONNE_UNITA; ++c) EXPECT_EQ(s.Lst_Remoto(c).ListIndex(), 1) << c;
}

// The pointer is a state: each press sets it, the last one wins, and its choice is stored.
TEST_F(FinestraScambioModello, PointerButtonsSetTheStateAndStoreIt) {
    Scambio& s = scambio();
    QList<bool> applicati;
    ImpostaApplicazionePuntatore([&](bool v) { applicati << v; });
    applicati.clear();
    const struct { QList<int> pressioni; bool visibile; const char* scritto; int focus; } casi[] = {
        {{0, 0, 1}, true, "1", 0}, {{1, 0}, false, "0", 1}, {{0, 1, 0}, false, "0", 1}, {{1}, true, "1", 0}};
    for (const auto& c : casi) {
        applicati.clear();
        for (int i : c.pressioni) s.Cmd_Cursore_Click(i);
        EXPECT_EQ(applicati.size(), c.pressioni.size());  // the system is called once per press
        EXPECT_EQ(PuntatoreVisibile(), c.visibile);
        EXPECT_EQ(applicati.last(), c.visibile);
        EXPECT_EQ(LeggiIni("Start", "Cursore", ""), c.scritto);
        EXPECT_EQ(s.FocusCursore, c.focus);
    }
}

}  // namespace

}  // namespace
}  // namespace scambio_test
