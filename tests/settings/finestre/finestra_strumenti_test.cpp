// The settings window's view on the sample plant: choices go to the model's
// controls, the rights enable the frames, the close box sends "Comms"; each
// tab of both page windows is saved as a picture at levels 0 and 50 (in the
// temporary folder).
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include "banco_viste.h"
#include "config/ini.h"
#include "control/comandi.h"
#include "users/livello.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "views/form_sinottico.h"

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

// The external settings frame: eight lists (green for success, red for
// failure) loaded from the sequence files, an option beside each, the help
// lines; the page's choices go to the model. Its picture is saved in the
// temporary folder.
TEST_F(VisteImpostazioni, ExternalSettingsFrameWithTheSequenceLists) {
    cartella_.scrivi("1V.seq", "#SLEEP:500\r\n%1,301,6:100\r\n");
    cartella_.scrivi("2F.seq", "#MSG2:Impostazione non riuscita\r\n#SND:allarme\r\n");
    Livello(30);
    EseguiComando("Comms");
    strumenti().SSTab.Tab = 3;
    strumenti().Cmd_AutoSet_Click();
    FinestraStrumenti& v = *strumentiVista_;
    v.resize(1100, 760);
    GiraIlCiclo();
    QGroupBox* esterne = Riquadro(&v, "Impostazioni esterne");
    ASSERT_NE(esterne, nullptr);
    ASSERT_TRUE(esterne->isVisible());
    const QList<QListWidget*> liste = esterne->findChildren<QListWidget*>();
    ASSERT_EQ(liste.size(), 8);
    QListWidget* verde0 = nullptr;
    QListWidget* rossa1 = nullptr;
    for (QListWidget* l : liste) {
        if (l->count() == 2 && l->item(0)->text() == "#SLEEP:500") verde0 = l;
        if (l->count() == 2 && l->item(1)->text() == "#SND:allarme") rossa1 = l;
    }
    ASSERT_NE(verde0, nullptr);
    ASSERT_NE(rossa1, nullptr);
    EXPECT_TRUE(verde0->styleSheet().contains("#c0ffc0")) << verde0->styleSheet().toStdString();
    EXPECT_TRUE(rossa1->styleSheet().contains("#ffc0c0")) << rossa1->styleSheet().toStdString();
    EXPECT_EQ(esterne->findChildren<QRadioButton*>().size(), 8);
    EXPECT_NE(Con<QLabel>(esterne, strumenti().Lab_SetExt(6).Caption()), nullptr);
    EXPECT_NE(Con<QLabel>(esterne, "Vero"), nullptr);
    EXPECT_NE(Con<QLabel>(esterne, "Falso"), nullptr);
    EXPECT_NE(Con<QPushButton>(esterne, "Aggiungi"), nullptr);
    esterne->grab().save(QDir::tempPath() + "/supervisore-impostazioni-esterne.png");

    // A row chosen on one list clears the other; a double-click on the chosen list removes.
    verde0->setCurrentRow(1);
    GiraIlCiclo();
    EXPECT_EQ(strumenti().Lst_SetExtV(0).ListIndex(), 1);
    rossa1->setCurrentRow(0);
    GiraIlCiclo();
    EXPECT_EQ(strumenti().Lst_SetExtV(0).ListIndex(), -1);
    EXPECT_TRUE(verde0->selectedItems().isEmpty());
    emit rossa1->itemDoubleClicked(rossa1->item(0));  // not the chosen list
    GiraIlCiclo();
    EXPECT_EQ(rossa1->count(), 2);
    QRadioButton* opzione = nullptr;
    for (QRadioButton* r : esterne->findChildren<QRadioButton*>())
        if (r->parentWidget() == esterne && !opzione && r->geometry().center().y() > rossa1->geometry().top() &&
            r->geometry().center().y() < rossa1->geometry().bottom() &&
            std::abs(r->geometry().right() - rossa1->geometry().left()) < 40)
            opzione = r;
    ASSERT_NE(opzione, nullptr);
    opzione->click();
    GiraIlCiclo();
    EXPECT_EQ(strumenti().SequenzaScelta, 5);
    emit rossa1->itemDoubleClicked(rossa1->item(0));
    GiraIlCiclo();
    EXPECT_EQ(rossa1->count(), 1);
    EXPECT_EQ(rossa1->item(0)->text(), "#SND:allarme");
    Con<QPushButton>(esterne, "Ok")->click();
    GiraIlCiclo();
    EXPECT_FALSE(esterne->isVisible());
    EXPECT_EQ(cartella_.leggi("2F.seq"), "#SND:allarme\r\n");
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

// The network page through its buttons: a send by the site's program is
// journalled and empties the message; the search leaves the first row only,
// after its box. Both states are saved as pictures when SUPERVISORE_FOTO names
// a folder.
TEST_F(VisteImpostazioni, NetworkTabSendAndSearch) {
    const auto foto = [this](const QString& nome) {
        const QString cartella = qEnvironmentVariable("SUPERVISORE_FOTO");
        if (!cartella.isEmpty()) strumentiVista_->grab().save(cartella + "/" + nome + ".png");
    };
    ASSERT_NE(ScriviIni("External Programs", "NetSend", "/bin/true"), 0);
    Livello(50);
    EseguiComando("Comms");
    strumentiVista_->resize(1024, 720);
    strumentiVista_->Linguette()->setCurrentIndex(5);
    Strumenti& st = strumenti();
    st.Lab_NetSend.setCaption("PC-FORNO");
    st.Txt_NetSend.setText("Forno 2 pronto");
    GiraIlCiclo();
    QPushButton* invia = Con<QPushButton>(strumentiVista_.get(), "Invia");
    ASSERT_NE(invia, nullptr);
    invia->click();
    GiraIlCiclo();
    const Elenco& giornale = formSinottico().Lst_Eventi;
    ASSERT_GT(giornale.ListCount(), 0);
    EXPECT_TRUE(giornale.List(giornale.ListCount() - 1).endsWith(": Messaggio < Forno 2 pronto > inviato correttamente"));
    EXPECT_TRUE(st.Txt_NetSend.Text().isEmpty());
    foto("rete-dopo-invio");

    QPushButton* ricerca = Con<QPushButton>(strumentiVista_.get(), "Ricerca");
    ASSERT_NE(ricerca, nullptr);
    ricerca->click();
    GiraIlCiclo();
    QListWidget* elenco = nullptr;
    for (QListWidget* l : strumentiVista_->findChildren<QListWidget*>())
        if (l->count() == 1 && l->item(0)->text() == "< Indirizzo IP >") elenco = l;
    ASSERT_NE(elenco, nullptr);
    EXPECT_TRUE(st.Lab_NetSend.Caption().isEmpty());
    foto("rete-dopo-ricerca");
}

}  // namespace
