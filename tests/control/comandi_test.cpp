// The least of the command dispatcher that start-up and the toolbar use.
#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "config/inizializza.h"
#include "shell/pagine.h"
#include "bus/comunicazione.h"
#include "control/comandi.h"
#include "control/stato.h"
#include "platform/dialoghi.h"
#include "shell/mdi_form.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {
class Comandi : public ::testing::Test {
protected:
    void SetUp() override {
        CaricaTestiFissi();
        CaricaCodiciEvento();
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        NascondiPagine(true, true);  // loads the pages (an empty plant's settings box too)
        dialoghi_->mostrati.clear();
    }
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};
}  // namespace

TEST_F(Comandi, UnaPaginaAllaVolta) {
    EseguiComando("Sinottico");
    EXPECT_TRUE(formSinottico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Buttons(4).Image, 8);
    EseguiComando("Analitico");
    EXPECT_FALSE(formSinottico().Visible());
    EXPECT_TRUE(analitico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Buttons(4).Image, 7);
    EseguiComando("Analitico");  // its own command hides it again
    EXPECT_FALSE(analitico().Visible());
    EseguiComando("Sinottico");
    EseguiComando("@");
    EXPECT_FALSE(formSinottico().Visible());
}

TEST_F(Comandi, StartALivelloZeroSoloInModalitaUno) {
    EseguiComando("Start");
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
    ASSERT_EQ(dialoghi_->mostrati.size(), 1);
    EXPECT_EQ(dialoghi_->mostrati[0].testo, "Attenzione: L'utente non è autorizzato a svolgere questa funzione.");

    StatoEsecuzione().ModalitaAvvio = 1;
    ModoSimulazione() = true;
    EseguiComando("Start");
    EXPECT_TRUE(StatoEsecuzione().SupervisioneAttiva);
    EXPECT_FALSE(StatoEsecuzione().SupervisioneFerma);
    EXPECT_EQ(StatoEsecuzione().StatoSupervisione, 1);
    EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
    EXPECT_EQ(dialoghi_->mostrati.size(), 1);
    const int righe = formSinottico().Lst_Eventi.ListCount();
    EseguiComando("Start");  // a second Start is ignored
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), righe);
    EseguiComando("Stop");   // nobody logged in: ignored
    EXPECT_TRUE(StatoEsecuzione().SupervisioneAttiva);
}
