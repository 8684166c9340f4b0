// The progress view's view on the sample plant grown to three plants:
// programmer 1 runs program 4, whose recipe is drawn with the cursor moving
// along it; programmer 2 is idle in Edit with program 2 drawn; programmer 3
// is a controller without a recipe.
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "banco_finestre.h"

#include "config/ini.h"
#include "control/comandi.h"
#include "views/finestre/finestra_progressivo.h"
#include "views/form_progressivo.h"

namespace finestra_progressivo_test {
namespace {
namespace {
class VistaProgressivo : public BancoFinestre {
protected:
    void TrePiani() {
        PrimaDellAvvio = [this] {
            for (int n = 2; n <= 3; ++n) {
                const QString s = "Programmatore " + QString::number(n);
                const QString i = QString::number(n);
                ScriviIni(s, "PRESENTE", "SI");
                ScriviIni(s, "IMPIANTO", QString::number(n - 2));  // a plant of the sample
                ScriviIni(s, "STATUS", "WR,89,2,4");
                ScriviIni(s, "SERIALE", "1");
                ScriviIni(s, "DEVICE", "ERO,KS 4041,41");
                ScriviIni(s, "ADDRESS", QString::number(9 + n));
                ScriviIni(s, "REMOTE", "BRW,1");
                ScriviIni(s, "PARAMETERS", "1");
                ScriviIni(s, "ZONA", n == 2 ? "Rinvenimento" : "Cementazione");
                ScriviIni(s, "1", "Set point:WR,1,1,1,0");
                ScriviIni("Impianti", "IMPIANTO_" + i, "SI");
            }
            ScriviIni("Impianti", "NOME_IMPIANTO_2", "Forno di cementazione");
            ScriviIni("Impianti", "NOME_IMPIANTO_3", "Forno a pozzo");
            ScriviIni("Impianti", "PERCORSO_1", "Ricette1");
            ScriviIni("Impianti", "PERCORSO_2", "\\Ricette2\\");
            for (int n = 1; n <= 3; ++n) {
                const QString s = "Programmatore " + QString::number(n);
                ScriviIni(s, "InitScale", "0");
                ScriviIni(s, "FullScale", "1000");
                ScriviIni(s, "Decimals", "1");
            }
            ScriviIni("Progressivo", "Strumenti", "12040000");
            QDir().mkpath(cartella.percorso("Ricette1"));
            QDir().mkpath(cartella.percorso("Ricette2"));
            cartella.scrivi("Ricette1/Tempra.prj",
                            "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=3\r\nSegmenti=2\r\nNome=Tempra 850\r\n"
                            "SP_Init_1=1\r\nSP_Init_2=20\r\n[Note]\r\n0_0=Carica 1200 kg\r\n1_0=Olio a 60 C\r\n"
                            "[Segmento 01]\r\nSP_Finale=850\r\nDurata=10:00\r\nTipo_Tempo=2\r\n"
                            "[Segmento 02]\r\nSP_Finale=850\r\nDurata=20:00\r\nTipo_Tempo=2\r\n"
                            "[Segmento 03]\r\nSP_Finale=300\r\nDurata=10:00\r\nTipo_Tempo=2\r\n");
            cartella.scrivi("Ricette2/rinv.prj",
                            "[Impianto]\r\nNumero=2\r\n[Programma]\r\nNumero=1\r\nSegmenti=1\r\n"
                            "SP_Init_1=1\r\nSP_Init_2=100\r\n"
                            "[Segmento 01]\r\nSP_Finale=550\r\nDurata=01:00\r\nTipo_Tempo=1\r\n"
                            "[Segmento 02]\r\nSP_Finale=550\r\nDurata=02:00\r\nTipo_Tempo=1\r\n");
        };
        AvviaCampione();
        Comando("unita 11 ero-programmatore codice=41 remoto=1");
        Comando("unita 12 ero-programmatore codice=41 remoto=1");
        Comando("h 11 1 5500");
        Comando("h 12 1 9000");
        Comando("h 11 91 2");
        Comando("h 11 89 1");
        Comando("h 12 89 0");
        Comando("programma 10 4 durate=600,1200,600 tipi=1,0,2 passo=60");
    }
};
}  // namespace

TEST_F(VistaProgressivo, TreImpiantiUnoInCorsoUnoFermo) {
    TrePiani();
    FinestraProgressivo vista;
    vista.resize(1100, 700);
    EseguiComando(NomiComandi().ComandoProgressivo);
    UnaPassata();
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    FormProgressivo& f = formProgressivo();
    // Programmer 1: the recipe drawn, the cursor where the program stands
    // (each of the 21 rows' polls moves it 60 seconds on: the last finds
    // 1200 seconds done of 2400, 600 of them in segment 2).
    EXPECT_EQ(f.Pic_Diagramma(0).Tag, "1");
    EXPECT_DOUBLE_EQ(f.Lin_Prog(0).X1, 1200);
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "50,0%")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "Tempra 850")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "00:40:00")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "4")); }, 1));
    // Programmer 2: idle, its recipe drawn from the folder "\Ricette2\" under the program folder.
    EXPECT_EQ(f.Lab_NomePrg(1).Caption(), "rinv.prj");
    EXPECT_EQ(f.Lab_Tempo(1).Caption(), "03:00:00");
    EXPECT_FALSE(f.Lab_Percent(1).Visible);
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "RUN")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "STOP")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "CTRL")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "SOAK")); }, 1));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "SEG")); }, 2));
    EXPECT_EQ(Visibili(EtichetteCon(&vista, "Forno a pozzo")), 0);  // a group box title, not a label
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "---")); }, 2));
    // The buttons: captions, and "Seleziona Programma" only where the state allows it.
    const auto selezioni = [&] {
        int n = 0;
        for (QPushButton* b : vista.findChildren<QPushButton*>())
            if (b->text() == "Seleziona Programma" && b->isEnabled()) ++n;
        return n;
    };
    EXPECT_TRUE(Diventa(selezioni, 1));
    // In its normal state at the minimum size the tab control stands centred.
    vista.showNormal();
    vista.resize(1040, 640);
    GiraIlCiclo();
    Foto(&vista, "progressivo");
    // Stop resets every frame's state.
    EseguiComando(NomiComandi().ComandoStop);
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "UNKN")); }, 3));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "SEG")); }, 3));
    EXPECT_TRUE(Diventa([&] { return Visibili(EtichetteCon(&vista, "---")); }, 3));
}

// The selection frame in place of the tab control, its page buttons clicked
// in the view, numbers enabled with their tooltips; a command button held
// down shows its press colour.
TEST_F(VistaProgressivo, SelezioneSullaPaginaEPulsantePremuto) {
    TrePiani();
    cartella.scrivi("Ricette2/Bonifica.prj", "[Impianto]\r\nNumero=2\r\n[Programma]\r\nNumero=30\r\n");
    cartella.scrivi("Ricette2/Ricottura.prj", "[Impianto]\r\nNumero=2\r\n[Programma]\r\nNumero=34\r\n");
    cartella.scrivi("Ricette2/Altro.prj", "[Impianto]\r\nNumero=1\r\n[Programma]\r\nNumero=36\r\n");
    FinestraProgressivo vista;
    vista.resize(1100, 700);
    EseguiComando(NomiComandi().ComandoProgressivo);
    FormProgressivo& f = formProgressivo();
    auto* invia = vista.findChild<QPushButton*>("Cmd_InviaProgramma1");
    ASSERT_NE(invia, nullptr);
    ASSERT_TRUE(Attendi([&] { return vista.isVisible(); }));
    invia->setEnabled(true);
    invia->click();
    ASSERT_TRUE(f.Frm_Programmi.Visible);
    auto* pagina = vista.findChild<QPushButton*>("Cmd_Altri1");
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(Diventa([pagina] { return pagina->text(); }, QString("31 - 60")));
    pagina->click();
    EXPECT_EQ(f.Cmd_Altri(1).BackColor, COLORE_FACCIA_SISTEMA);
    QTabWidget* schede = vista.findChild<QTabWidget*>("SSTabP");
    EXPECT_TRUE(Attendi([schede] { return !schede->isVisible(); }));
    auto* primo = vista.findChild<QPushButton*>("Cmd_NumProg0");
    EXPECT_TRUE(Diventa([primo] { return primo->text(); }, QString("31")));
    EXPECT_TRUE(Attendi([primo] { return primo->isEnabled(); }));
    EXPECT_TRUE(Diventa([primo] { return primo->toolTip(); }, QString("Bonifica.prj")));
    EXPECT_TRUE(Attendi([&] { return vista.findChild<QPushButton*>("Cmd_NumProg4")->isEnabled(); }));
    EXPECT_TRUE(Attendi([&] { return !vista.findChild<QPushButton*>("Cmd_NumProg6")->isEnabled(); }));
    Foto(&vista, "progressivo_selezione");
    f.Cmd_Annulla_Click();
    EXPECT_TRUE(Attendi([schede] { return schede->isVisible(); }));
    // "Avvio" of plant 1 held down: green.
    f.Cmd_SSH_MouseDown(0, 1);
    auto* avvio = vista.findChild<QPushButton*>("Cmd_SSH_1_1");
    ASSERT_NE(avvio, nullptr);
    EXPECT_TRUE(Diventa([avvio] { return avvio->palette().color(QPalette::Button); }, QColor(0, 255, 0)));
    Foto(vista.findChild<QWidget*>("Frm_Prg0"), "progressivo_premuto");
    f.Cmd_SSH_MouseUp(0, 1);
}

}  // namespace
}  // namespace finestra_progressivo_test
