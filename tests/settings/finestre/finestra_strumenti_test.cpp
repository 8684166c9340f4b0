// The settings window's view on the sample plant: choices go to the model's
// controls, the rights enable the frames, the close box sends "Comms"; each
// tab of both page windows is saved as a picture at levels 0 and 50 (in the
// temporary folder).
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include "banco_viste.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"

namespace {

TEST_F(VisteImpostazioni, ChoicesGoToTheModelAndTheRightsEnableTheFrames) {
    FinestraStrumenti& v = *strumentiVista_;
    EseguiComando("Comms");
    GiraIlCiclo();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "Linee Seriali");
    QStringList schede;
    for (int t = 0; t < v.Linguette()->count(); ++t) schede << v.Linguette()->tabText(t);
    EXPECT_EQ(schede, QStringList({"Strumenti", "Linea Seriale", "Supervisione", "Ricette", "Acquisizione", "Rete"}));
    // The sample's units by their zone names.
    QCheckBox* zona1 = Con<QCheckBox>(&v, "Zona 1");
    ASSERT_NE(zona1, nullptr);
    EXPECT_TRUE(zona1->isChecked());

    // Level 0: nothing can be changed; level 30: the settings; only 50 sees the call list.
    Livello(0);
    GiraIlCiclo();
    QGroupBox* porte = Riquadro(&v, "Porta RS232");
    ASSERT_NE(porte, nullptr);
    EXPECT_FALSE(porte->isEnabled());
    EXPECT_FALSE(zona1->isEnabled());
    Livello(10);
    GiraIlCiclo();
    EXPECT_FALSE(porte->isEnabled());
    EXPECT_TRUE(zona1->isEnabled());
    Livello(30);
    GiraIlCiclo();
    EXPECT_TRUE(porte->isEnabled());
    EXPECT_TRUE(Con<QPushButton>(&v, "Visualizza lista chiamate")->isHidden());

    // A port chosen on the page: the model's option, its key, one choice at a time.
    v.Linguette()->tabBar()->setCurrentIndex(1);
    QRadioButton* com3 = Con<QRadioButton>(&v, "COM 3");
    ASSERT_NE(com3, nullptr);
    com3->click();
    GiraIlCiclo();
    EXPECT_EQ(strumenti().Opt_Com1(2).Value(), 1);
    EXPECT_EQ(strumenti().Opt_Com1(0).Value(), 0);
    EXPECT_FALSE(Con<QRadioButton>(&v, "COM 1")->isChecked());
    EXPECT_EQ(LeggiIni("Seriale 1", "COM", ""), "3");
    com3->click();  // a second click keeps it chosen
    GiraIlCiclo();
    EXPECT_TRUE(com3->isChecked());

    // A unit taken out by the operator is journalled and its box follows.
    zona1->click();
    EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 0);

    // The recipe tab's frame over the page, and back.
    strumenti().SSTab.Tab = 3;
    strumenti().Cmd_AutoSet_Click();
    GiraIlCiclo();
    EXPECT_EQ(v.Linguette()->currentIndex(), 3);
    EXPECT_TRUE(Riquadro(&v, "Impostazioni esterne")->isVisible());
    EXPECT_FALSE(Riquadro(&v, "Attivazione Ricette")->isVisible());
    strumenti().Cmd_Ann_Click();
    GiraIlCiclo();
    EXPECT_FALSE(Riquadro(&v, "Impostazioni esterne")->isVisible());
    EXPECT_TRUE(Riquadro(&v, "Attivazione Ricette")->isVisible());

    // The close box hides the page through the "Comms" command.
    v.close();
    GiraIlCiclo();
    EXPECT_FALSE(strumenti().Visible());
    EXPECT_FALSE(v.isVisible());
}

TEST_F(VisteImpostazioni, PicturesOfEveryTab) {
    for (const int livello : {0, 50}) {
        Livello(livello);
        EseguiComando("@");
        EseguiComando("Comms");
        strumenti().Cmd_Scambio_Click();
        GiraIlCiclo();
        Fotografa(strumentiVista_.get(), strumentiVista_->Linguette(), "strumenti", livello);
        Fotografa(scambioVista_.get(), scambioVista_->Linguette(), "scambio", livello);
    }
    SUCCEED();
}

}  // namespace
