// The recipe import against the simulated programmer: a recipe sent and then
// imported comes back as it was, under an Italian and an English locale; the
// register values with a meaning of their own; the number question; the
// failures part-way, each ending with the programmer released.
#include <QByteArray>
#include <QLocale>

#include <string>
#include <vector>

#include "comune/main_test.h"
#include "../cycle/banco_impianto.h"

#include "bus/programmatore.h"
#include "comune/nomi_casi.h"
#include "comune/suoni_registrati.h"
#include "comune/richieste.h"
#include "comune/tempi_bus.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/importazione_ricetta.h"
#include "recipes/invio_ricetta.h"
#include "recipes/menu_impianti.h"
#include "recipes/parametri_ricetta.h"
#include "ricetta_prova.h"
#include "run/stato.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "units/configurazione_programmatore.h"
#include "views/suoni.h"
#include "comune/tabella_unita.h"

namespace importazione_ricetta_test {
namespace {
namespace {

// Programmer 1 at 10 (remote coil 0), instrument 1 of plant 1 at 1 (coil 0, register 200).
const std::string IMPIANTO_IMPORTAZIONE =
    "unita 10 ero-programmatore codice=1041 remoto=0\nh 10 300 0\nh 10 301 0\n"
    "unita 1 ero-regolatore remoto=0\nh 1 200 0\n";

void RigaTabella(const QString& indirizzo, const QString& codice, const QString& numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, "0", "5", "M", codice, "ERO", "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

// Ramps and soaks with negative set points, a time beyond 99 hours, PID and
// tracking groups and a break event.
const std::vector<RigaRicettaProva> RIGHE = {{"-5.5", "100:00", "2", "0", {1}},
                                             {"-5.5", "00:45", "0", "3", {}},
                                             {"850.0", "01:30", "5", "10", {1}}};

class Importazione : public BancoImpianto {
protected:
    void Prepara(const QLocale& locale = QLocale::c(), const std::string& righe = "") {
        ImpostaLingua(Lingua::Inglese);
        LocaleDelTest(locale);
        cartella.scrivi("Supervisore.INI", QByteArray(INI_RICETTA).replace("InitScale=0", "InitScale=-100"));
        ApriSuImpianto(IMPIANTO_IMPORTAZIONE + righe);
        RigaTabella("10", "41", "90");
        RigaTabella("1", "12", "1");
        FrmProgrammer().Carica();
        ApriRicettaProva(RIGHE, 5, {"00:30", "100:00"});
        FrmProgrammer().Frm_AltroStrumento(0).Tag = "1";
        ParametroProva(0, 1, 300, 3, 6, 2);
        ParametroProva(0, 2, 301, -1, 6, 0);  // not read back: its box stays
        ParametroProva(1, 1, 200, 3, 6, 1);
        pannelliRicetta().Txt_ValAltriP(0).setText("12.5");
        pannelliRicetta().Txt_ValAltriP(1).setText("7");
        pannelliRicetta().Txt_ValAltriS(1)(0).setText("-0.5");
        RemotoCorrente() = {0, 5, 1};
        Strumenti& st = strumenti();
        Scegli(st.Cmb_TimeOut1, QString::number(ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi1, "2");
        Scegli(st.Cmb_TimeOut_Ricetta, QString::number(ATTESA_RISPOSTA_MS));
        Scegli(st.Cmb_Tentativi_Ricetta, "1");
        Scegli(st.Cmb_TempoDelSeg, "100");
        Scegli(st.Cmb_TempoInsSeg, "100");
        RipristinaParametriLinea();
        StatoEsecuzione().SupervisioneAttiva = false;
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        BancoImpianto::TearDown();
    }
    // The editor emptied as the import command leaves it before reading.
    static void SvuotaEditor() {
        frmProgrammer& f = FrmProgrammer();
        f.InizializzaRicetta();
        f.AbilitaEditor(true);
        f.SSTab1.Tag = "1";
        pannelliRicetta().Txt_ValAltriP(0).setText("");
        pannelliRicetta().Txt_ValAltriP(1).setText("7");
        pannelliRicetta().Txt_ValAltriS(1)(0).setText("");
    }
    bool Importa(const QString& risposta) {
        dialoghi->mostrati.clear();
        dialoghi->risposte = {risposta};
        bool esito = false;
        LeggiRicettaDaImpianto(1, 10, esito);
        EXPECT_FALSE(StatoEsecuzione().TrasferimentoRicettaInCorso);
        EXPECT_TRUE(FrmProgrammer().SSTab1.Visible);
        EXPECT_FALSE(FrmProgrammer().Frm_MonitorLettura.Visible);
        EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);  // the line's settings again
        return esito;
    }
    std::string Leggi(const std::string& cosa) {
        std::vector<std::string> r;
        EXPECT_TRUE(impianto.Comando("leggi " + cosa, &r)) << impianto.Errore();
        return r.empty() ? std::string() : r.front();
    }
    QString UltimoTesto() const { return dialoghi->mostrati.isEmpty() ? QString() : dialoghi->mostrati.last().testo; }
};

class Andata : public Importazione, public ::testing::WithParamInterface<std::string> {};

TEST_P(Andata, ARecipeSentComesBackAsItWas) {
    Prepara(GetParam() == "italiano" ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale::c());
    // A timer time not set comes back as an empty box.
    const QByteArray inviata = ComponiFileRicetta(RicettaDaEditor("1")).replace("--.--", "");
    bool esito = false;
    const EsitoInvio e = InviaRicettaImpianto(1, 1, 10, esito);
    ASSERT_EQ(e, EsitoInvio::Inviata);
    SvuotaEditor();
    sonni.clear();
    ASSERT_TRUE(Importa("5"));
    // The recipe as its file would hold it, line by line.
    const QList<QByteArray> prima = inviata.split('\n');
    const QList<QByteArray> dopo = ComponiFileRicetta(RicettaDaEditor("1")).split('\n');
    ASSERT_EQ(dopo.size(), prima.size());
    for (qsizetype i = 0; i < prima.size(); ++i) EXPECT_EQ(dopo[i], prima[i]) << i;
    frmProgrammer& f = FrmProgrammer();
    const QString sep = QLocale().decimalPoint();
    EXPECT_EQ(f.txtSP(0).Text(), "-5" + sep + "5");
    EXPECT_EQ(f.txtTime(0).Text(), "100:00");
    EXPECT_EQ(f.Txt_EvTimer2(2).Text(), "100:00");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(0).Text(), "12.5");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriP(1).Text(), "7");
    EXPECT_EQ(pannelliRicetta().Txt_ValAltriS(1)(0).Text(), "-0.5");
    EXPECT_EQ(UltimoTesto(), Stringa(1837));
    // The programmer and the instrument back to local; the pause of the graph.
    EXPECT_EQ(Leggi("c 10 0"), "0");
    EXPECT_EQ(Leggi("c 1 0"), "0");
    EXPECT_NE(std::find(sonni.begin(), sonni.end(), 300), sonni.end());
}

INSTANTIATE_TEST_SUITE_P(Importazione, Andata, ::testing::Values("italiano", "inglese"),
                         NomiCasi([](const std::string& s) { return s; }));

// A stored program's settings with a meaning of their own.
TEST_F(Importazione, SpecialValuesOfTheProgramBlock) {
    Prepara(QLocale::c(), "ricetta 10 7 segmenti=2 618=-32768 619=32767 620=-32768 621=-32768 622=-32768 "
                          "623=-32768 624=-1 602=1 603=2\n");
    SvuotaEditor();
    frmProgrammer& f = FrmProgrammer();
    ASSERT_TRUE(Importa("7")) << UltimoTesto().toStdString();
    EXPECT_EQ(f.Opt_SPInit(0).Value(), 1);
    EXPECT_EQ(f.Cmb_Ripetizioni.ListIndex(), 101);
    EXPECT_EQ(f.Cmb_ResetEventi.ListIndex(), -1);
    EXPECT_EQ(f.Cmb_Controllo.ListIndex(), -1);
    EXPECT_FALSE(f.Lab_UscitaRegolante.Enabled);
    EXPECT_EQ(f.Cmb_PID_Finale.ListIndex(), -1);
    EXPECT_EQ(f.Opt_TipoStasi(1).Value(), 1);
    EXPECT_EQ(f.Opt_TipoRampa(2).Value(), 1);
    EXPECT_EQ(f.Cmb_Spezzate.ListIndex(), 1);
    // Segment s holds 703 = 10 x s: ramps with gradients from 705.
    EXPECT_EQ(f.txtSP(1).Text(), "2.0");
    EXPECT_EQ(f.TipoSegmento[1], 1);
    EXPECT_EQ(f.TipoTempo[1], 3);
}

// Each failure part-way: message 1838/1839, the programmer released.
struct CasoGuasto {
    std::string nome;
    std::string impianto;  // plant lines
    std::string comando;   // a fault
    friend std::ostream& operator<<(std::ostream& os, const CasoGuasto& c) { return os << c.nome; }
};

class GuastiImportazione : public Importazione, public ::testing::WithParamInterface<CasoGuasto> {};

TEST_P(GuastiImportazione, EndInTheFailureExit) {
    Prepara(QLocale::c(), GetParam().impianto);
    SvuotaEditor();
    // A silent unit is waited out once, in the recipe's exchanges.
    if (GetParam().comando.find(" silenzio") != std::string::npos)
        Scegli(strumenti().Cmb_TimeOut_Ricetta, QString::number(ATTESA_UNITA_MUTA_MS));
    if (!GetParam().comando.empty()) impianto.Comando(GetParam().comando);
    EXPECT_FALSE(Importa("7"));
    EXPECT_EQ(UltimoTesto(), Stringa(1838) + "\r" + Stringa(1839));
    EXPECT_EQ(dialoghi->mostrati.last().stile, Msg::Esclamazione);
    EXPECT_EQ(Leggi("c 10 0"), "0");
    EXPECT_EQ(Leggi("c 1 0"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Importazione, GuastiImportazione,
    ::testing::Values(CasoGuasto{"Count51", "ricetta 10 7 segmenti=2\n", "guasto 10 trama fc=3 reg=601 hex=0A03020033"},
                      CasoGuasto{"SoakFormat2", "ricetta 10 7 602=2\n", ""},
                      CasoGuasto{"RampFormat3", "ricetta 10 7 603=3\n", ""},
                      CasoGuasto{"Repetitions101", "ricetta 10 7 619=101\n", ""},
                      CasoGuasto{"RepetitionsNegative", "ricetta 10 7 619=-5\n", ""},
                      CasoGuasto{"FinalPid6", "ricetta 10 7 624=6\n", ""},
                      CasoGuasto{"NoReplyToASetPoint", "ricetta 10 7 segmenti=2\n", "guasto 10 silenzio reg=703"},
                      CasoGuasto{"InstrumentSilent", "ricetta 10 7\n", "guasto 1 silenzio fc=3"}),
    NomiCasi([](const CasoGuasto& c) { return c.nome; }));

TEST_F(Importazione, TheNumberQuestion) {
    Prepara(QLocale::c(), "ricetta 10 2\n");
    // Empty or cancelled: nothing, no traffic.
    for (const QString& r : {QString(""), QString("<ANNULLA>")}) {
        EXPECT_FALSE(Importa(r));
        EXPECT_EQ(dialoghi->mostrati.size(), 1);
        EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(1834) + "\r" + Stringa(1835));
        EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(1836));
    }
    for (const QString& r : {QString("abc"), QString("0"), QString("91"), QString("70000")}) {
        EXPECT_FALSE(Importa(r));
        ASSERT_EQ(dialoghi->mostrati.size(), 3);
        EXPECT_EQ(dialoghi->mostrati[1].testo, Stringa(1840));
    }
    std::vector<std::string> t;
    ASSERT_TRUE(impianto.Comando("traffico", &t));
    for (const auto& r : t) EXPECT_NE(r.substr(3, 2), "06") << r;  // nothing written
    // 2.5 is program 2; 3.5 program 4, which is not stored: 1808.
    EXPECT_TRUE(Importa("2.5"));
    EXPECT_FALSE(Importa("3.5"));
    EXPECT_EQ(UltimoTesto(), StringaCon(1808, "4"));
    EXPECT_EQ(Leggi("c 10 0"), "0");
}

// The send from the plant menus: the open recipe's plant whatever the menu,
// the sound of its outcome, none for a send not made or with sounds off.
TEST_F(Importazione, SendFromTheMenusPlaysItsOutcome) {
    Prepara();
    cartella.scrivi("Supervisore.INI", cartella.leggi("Supervisore.INI") +
                                           "[Progressivo]\r\nRecipe OK= ok.wav \r\nRecipe FAIL=suoni\\no.wav\r\n");
    ConfigurazioneProgrammatore()[1].RegRemotoProgrammatore = 0;
    ConfigurazioneProgrammatore()[1].FcScritturaRemotoProgrammatore = 5;
    ConfigurazioneProgrammatore()[1].FcLetturaRemotoProgrammatore = 1;
    QStringList suoni;
    ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
    SuoniAbilitati() = true;
    frmProgrammer& f = FrmProgrammer();
    f.MenuInvia_Click(2);  // plant 2's menu: the recipe of plant 1 goes to programmer 1
    EXPECT_EQ(suoni, QStringList{cartella.percorso("ok.wav")});
    // Stored already: the operator keeps it, nothing is sent and nothing plays.
    dialoghi->risposte = {"No"};
    f.MenuInvia_Click(1);
    EXPECT_EQ(suoni.size(), 1);
    // A failed send: the silent unit is waited out once.
    Scegli(strumenti().Cmb_TimeOut_Ricetta, QString::number(ATTESA_UNITA_MUTA_MS));
    impianto.Comando("guasto 10 silenzio fc=6 reg=703");
    dialoghi->risposte = {"Si"};
    f.MenuInvia_Click(1);
    ASSERT_EQ(suoni.size(), 2);
    EXPECT_EQ(suoni[1], cartella.percorso("suoni/no.wav"));
    // Sounds off: nothing.
    SuoniAbilitati() = false;
    f.MenuInvia_Click(1);
    EXPECT_EQ(suoni.size(), 2);
    // No recipe open: nothing at all.
    SuoniAbilitati() = true;
    f.Frm_Programma.Enabled = false;
    dialoghi->mostrati.clear();
    f.MenuInvia_Click(1);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(suoni.size(), 2);
}

}  // namespace

}  // namespace
}  // namespace importazione_ricetta_test
