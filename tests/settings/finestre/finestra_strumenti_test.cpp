// The settings window's view on the sample plant: choices go to the model's
// controls, the rights enable the frames, the close box sends "Comms"; each
// tab of both page windows is drawn at levels 0 and 50, and saved as a
// picture where SUPERVISORE_FOTO names a folder.
#include <QCheckBox>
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

namespace finestra_strumenti_test {
namespace {
namespace {

TEST_F(VisteImpostazioni, ChoicesGoToTheModelAndTheRightsEnableTheFrames) {
    FinestraStrumenti& v = *strumentiVista_;
    EseguiComando("Comms");
    EXPECT_TRUE(Attendi([&v] { return v.isVisible(); }));
    EXPECT_TRUE(Diventa([&v] { return v.windowTitle(); }, QString("Linee Seriali")));
    const auto schede = [&v] {
        QStringList t;
        for (int i = 0; i < v.Linguette()->count(); ++i) t << v.Linguette()->tabText(i);
        return t;
    };
    EXPECT_TRUE(Diventa(schede, QStringList({"Strumenti", "Linea Seriale", "Supervisione", "Ricette", "Acquisizione", "Rete"})));
    // The sample's units by their zone names.
    QCheckBox* zona1 = nullptr;
    ASSERT_TRUE(Attendi([&] { return (zona1 = Con<QCheckBox>(&v, "Zona 1")) != nullptr; }));
    EXPECT_TRUE(Attendi([zona1] { return zona1->isChecked(); }));

    // Level 0: nothing can be changed; level 30: the settings; only 50 sees the call list.
    Livello(0);
    QGroupBox* porte = Riquadro(&v, "Porta RS232");
    ASSERT_NE(porte, nullptr);
    EXPECT_TRUE(Attendi([porte] { return !porte->isEnabled(); }));
    EXPECT_TRUE(Attendi([zona1] { return !zona1->isEnabled(); }));
    Livello(10);
    EXPECT_TRUE(Attendi([zona1] { return zona1->isEnabled(); }));
    EXPECT_FALSE(porte->isEnabled());
    Livello(30);
    EXPECT_TRUE(Attendi([porte] { return porte->isEnabled(); }));
    EXPECT_TRUE(Attendi([&v] { return Con<QPushButton>(&v, "Visualizza lista chiamate")->isHidden(); }));

    // A port chosen on the page: the model's option, its key, one choice at a time.
    v.Linguette()->tabBar()->setCurrentIndex(1);
    QRadioButton* com3 = Con<QRadioButton>(&v, "COM 3");
    ASSERT_NE(com3, nullptr);
    com3->click();
    EXPECT_EQ(strumenti().Opt_Com1(2).Value(), 1);
    EXPECT_EQ(strumenti().Opt_Com1(0).Value(), 0);
    EXPECT_TRUE(Attendi([&v] { return !Con<QRadioButton>(&v, "COM 1")->isChecked(); }));
    EXPECT_EQ(LeggiIni("Seriale 1", "COM", ""), "3");
    com3->click();  // a second click keeps it chosen
    EXPECT_TRUE(Attendi([com3] { return com3->isChecked(); }));

    // A unit taken out by the operator is journalled and its box follows.
    zona1->click();
    EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 0);

    // The recipe tab's frame over the page, and back.
    strumenti().SSTab.Tab = 3;
    strumenti().Cmd_AutoSet_Click();
    QGroupBox* esterne = Riquadro(&v, "Impostazioni esterne");
    QGroupBox* attivazione = Riquadro(&v, "Attivazione Ricette");
    ASSERT_TRUE(esterne && attivazione);
    EXPECT_TRUE(Diventa([&v] { return v.Linguette()->currentIndex(); }, 3));
    EXPECT_TRUE(Attendi([esterne] { return esterne->isVisible(); }));
    EXPECT_TRUE(Attendi([attivazione] { return !attivazione->isVisible(); }));
    strumenti().Cmd_Ann_Click();
    EXPECT_TRUE(Attendi([esterne] { return !esterne->isVisible(); }));
    EXPECT_TRUE(Attendi([attivazione] { return attivazione->isVisible(); }));

    // The close box hides the page through the "Comms" command.
    v.close();
    EXPECT_TRUE(Attendi([] { return !strumenti().Visible(); }));
    EXPECT_TRUE(Attendi([&v] { return !v.isVisible(); }));
}

// The external settings frame: eight lists (green for success, red for
// failure) loaded from the sequence files, an option beside each, the help
// lines; the page's choices go to the model. With SUPERVISORE_FOTO naming a
// folder, its picture is saved there.
TEST_F(VisteImpostazioni, ExternalSettingsFrameWithTheSequenceLists) {
    cartella_.scrivi("1V.seq", "#SLEEP:500\r\n%1,301,6:100\r\n");
    cartella_.scrivi("2F.seq", "#MSG2:Impostazione non riuscita\r\n#SND:allarme\r\n");
    Livello(30);
    EseguiComando("Comms");
    strumenti().SSTab.Tab = 3;
    strumenti().Cmd_AutoSet_Click();
    FinestraStrumenti& v = *strumentiVista_;
    v.resize(1100, 760);
    QGroupBox* esterne = Riquadro(&v, "Impostazioni esterne");
    ASSERT_NE(esterne, nullptr);
    ASSERT_TRUE(Attendi([esterne] { return esterne->isVisible(); }));
    const QList<QListWidget*> liste = esterne->findChildren<QListWidget*>();
    ASSERT_EQ(liste.size(), 8);
    QListWidget* verde0 = nullptr;
    QListWidget* rossa1 = nullptr;
    Attendi([&] {
        for (QListWidget* l : liste) {
            if (l->count() == 2 && l->item(0)->text() == "#SLEEP:500") verde0 = l;
            if (l->count() == 2 && l->item(1)->text() == "#SND:allarme") rossa1 = l;
        }
        return verde0 && rossa1;
    });
    ASSERT_NE(verde0, nullptr);
    ASSERT_NE(rossa1, nullptr);
    EXPECT_TRUE(verde0->styleSheet().contains("#c0ffc0")) << verde0->styleSheet().toStdString();
    EXPECT_TRUE(rossa1->styleSheet().contains("#ffc0c0")) << rossa1->styleSheet().toStdString();
    EXPECT_EQ(esterne->findChildren<QRadioButton*>().size(), 8);
    EXPECT_NE(Con<QLabel>(esterne, strumenti().Lab_SetExt(6).Caption()), nullptr);
    EXPECT_NE(Con<QLabel>(esterne, "Vero"), nullptr);
    EXPECT_NE(Con<QLabel>(esterne, "Falso"), nullptr);
    EXPECT_NE(Con<QPushButton>(esterne, "Aggiungi"), nullptr);
    Foto(esterne, "supervisore-impostazioni-esterne");

    // A row chosen on one list clears the other; a double-click on the chosen list removes.
    const auto sceltaVerde0 = [] { return strumenti().Lst_SetExtV(0).ListIndex(); };
    verde0->setCurrentRow(1);
    EXPECT_TRUE(Diventa(sceltaVerde0, 1));
    rossa1->setCurrentRow(0);
    EXPECT_TRUE(Diventa(sceltaVerde0, -1));
    EXPECT_TRUE(Attendi([verde0] { return verde0->selectedItems().isEmpty(); }));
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
    EXPECT_TRUE(Diventa([] { return static_cast<int>(strumenti().SequenzaScelta); }, 5));
    emit rossa1->itemDoubleClicked(rossa1->item(0));
    EXPECT_TRUE(Diventa([rossa1] { return rossa1->count(); }, 1));
    EXPECT_EQ(rossa1->item(0)->text(), "#SND:allarme");
    Con<QPushButton>(esterne, "Ok")->click();
    EXPECT_TRUE(Attendi([esterne] { return !esterne->isVisible(); }));
    EXPECT_TRUE(Diventa([this] { return cartella_.leggi("2F.seq"); }, QByteArray("#SND:allarme\r\n")));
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
    const auto foto = [this](const QString& nome) { Foto(strumentiVista_.get(), nome); };
    ASSERT_NE(ScriviIni("External Programs", "NetSend", "/bin/true"), 0);
    Livello(50);
    EseguiComando("Comms");
    strumentiVista_->resize(1024, 720);
    strumentiVista_->Linguette()->setCurrentIndex(5);
    Strumenti& st = strumenti();
    st.Lab_NetSend.setCaption("PC-FORNO");
    st.Txt_NetSend.setText("Forno 2 pronto");
    QPushButton* invia = nullptr;
    ASSERT_TRUE(Attendi([&] { return (invia = Con<QPushButton>(strumentiVista_.get(), "Invia")) != nullptr; }));
    invia->click();
    const Elenco& giornale = formSinottico().Lst_Eventi;
    const auto ultimaRiga = [&] { return giornale.ListCount() > 0 ? giornale.List(giornale.ListCount() - 1) : QString(); };
    EXPECT_TRUE(Attendi([&] { return ultimaRiga().endsWith(": Messaggio < Forno 2 pronto > inviato correttamente"); }))
        << ultimaRiga();
    EXPECT_TRUE(st.Txt_NetSend.Text().isEmpty());
    foto("rete-dopo-invio");

    QPushButton* ricerca = Con<QPushButton>(strumentiVista_.get(), "Ricerca");
    ASSERT_NE(ricerca, nullptr);
    ricerca->click();
    QListWidget* elenco = nullptr;
    ASSERT_TRUE(Attendi([&] {
        for (QListWidget* l : strumentiVista_->findChildren<QListWidget*>())
            if (l->count() == 1 && l->item(0)->text() == "< Indirizzo IP >") elenco = l;
        return elenco != nullptr;
    }));
    EXPECT_TRUE(st.Lab_NetSend.Caption().isEmpty());
    foto("rete-dopo-ricerca");
}

}  // namespace

}  // namespace
}  // namespace finestra_strumenti_test
