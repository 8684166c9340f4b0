// The command dispatcher: pages, Start, Stop and the consent wait.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "shell/pagine.h"
#include "bus/comunicazione.h"
#include "admin/frm_amministrazione.h"
#include "control/comandi.h"
#include "control/riconoscimento.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "run/memoria_bit.h"
#include "orders/commess2.h"
#include "platform/dialoghi.h"
#include "platform/stringhe.h"
#include "publish/esportazione_xml.h"
#include "recipes/frm_programmer.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "trend/trend.h"
#include "users/frm_login.h"
#include "views/analitico.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"

namespace comandi_test {
namespace {
namespace {
// SetUp loads the fixed texts and event codes and installs scripted dialogs, whose ownership
// passes to ImpostaDialoghi. dialoghi_ keeps a plain pointer so tests can script answers and read
// the boxes shown. The list is emptied after NascondiPagine so that only the boxes raised by a
// test's own commands are counted.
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
    // Sets the user level and the start mode together. Mode defaults to 0 for tests that do not
    // care about it.
    static void Livello(int livello, int modo = 0) {
        LivelloUtente() = static_cast<int16_t>(livello);
        StatoEsecuzione().ModalitaAvvio = static_cast<int16_t>(modo);
    }
    // Returns the texts of the boxes shown so far, in the order they appeared, for comparison
    // against Stringa numbers.
    QStringList Riquadri() const {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.testo;
        return r;
    }
    // The journal lines written by commands land at the end of the synoptic's event list, so the
    // last entry is the one just written.
    static QString UltimaRiga() {
        const Elenco& l = formSinottico().Lst_Eventi;
        return l.List(l.ListCount() - 1);
    }
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
};
}  // namespace

// Showing a page hides the one shown before and sets its window back to normal. Button 4's image
// reports the state: 8 while the synoptic shows, 7 for the analytic.
TEST_F(Comandi, UnaPaginaAllaVolta) {
    EseguiComando("Sinottico");
    EXPECT_TRUE(formSinottico().Visible());
    EXPECT_EQ(formSinottico().WindowState, StatoFinestra::Massimizzata);
    EXPECT_EQ(mdiForm().Toolbar.Buttons(4).Image, 8);
    EseguiComando("Analitico");
    EXPECT_FALSE(formSinottico().Visible());
    EXPECT_EQ(formSinottico().WindowState, StatoFinestra::Normale);
    EXPECT_TRUE(analitico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Buttons(4).Image, 7);
    EseguiComando("Analitico");  // its own command hides it again
    EXPECT_FALSE(analitico().Visible());
    EseguiComando("Sinottico");
    // The "@" command hides the shown page and clears the shown flags.
    EseguiComando("@");
    EXPECT_FALSE(formSinottico().Visible());
    EseguiComando("Sinottico");  // every flag was cleared: it shows at once
    EXPECT_TRUE(formSinottico().Visible());
}

// What each page does around showing itself.
TEST_F(Comandi, PreparazioniESeguitiDellePagine) {
    EseguiComando("Utenti");
    EXPECT_TRUE(FrmLogin().Visible());
    EXPECT_EQ(FrmLogin().WindowState, StatoFinestra::Normale);  // not maximised
    // Each page gives button 1 its own image: 9 for users, 10 for administration.
    EXPECT_EQ(mdiForm().Toolbar.Buttons(1).Image, 9);
    EseguiComando("AMMINISTRAZIONE");
    EXPECT_TRUE(frmAmministrazione().Visible());
    EXPECT_EQ(frmAmministrazione().WindowState, StatoFinestra::Massimizzata);  // its activation maximises it
    EXPECT_EQ(mdiForm().Toolbar.Buttons(1).Image, 10);

    dialoghi_->mostrati.clear();
    EseguiComando("Ricette");  // leaving the administration page: a notice, then the command
    EXPECT_EQ(Riquadri(), QStringList({Stringa(401)}));
    EXPECT_TRUE(FrmProgrammer().Visible());
    EXPECT_EQ(FrmProgrammer().Caption(), "Gestione ricette");

    // The Comms command is expected to bring the settings tab back to 0 whatever tab was left
    // open.
    strumenti().SSTab.Tab = 3;
    EseguiComando("Comms");
    EXPECT_EQ(strumenti().SSTab.Tab, 0);

    // Two-step orders: their own window, maximised.
    ModoCommesse() = 2;
    EseguiComando("Lotto");
    EXPECT_TRUE(commess2().Visible());
    EXPECT_EQ(commess2().WindowState, StatoFinestra::Massimizzata);
    EXPECT_EQ(mdiForm().Toolbar.Buttons(3).Image, 8);
}

// A recipe open for editing is lost by any command but Start: it is asked first.
TEST_F(Comandi, RicettaApertaChiedePrimaDiOgniComando) {
    EseguiComando("Ricette");
    // An enabled Frm_Programma is what marks a recipe as open for editing.
    FrmProgrammer().Frm_Programma.Enabled = true;
    const int ridisegni = mdiForm().Toolbar.Ridisegni;
    // Answering "No" to box 651 (titled 652) keeps the recipe page and ends the command before the
    // toolbar is redrawn. Answering "Si" on the next try lets the page change go ahead, with one
    // redraw.
    dialoghi_->risposte = {"No"};
    EseguiComando("Sinottico");
    EXPECT_EQ(Riquadri(), QStringList({Stringa(651)}));
    EXPECT_EQ(dialoghi_->mostrati[0].titolo, Stringa(652));
    EXPECT_TRUE(FrmProgrammer().Visible());
    EXPECT_FALSE(formSinottico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Ridisegni, ridisegni);  // ended early: no redraw

    dialoghi_->risposte = {"Si"};
    EseguiComando("Sinottico");
    EXPECT_TRUE(formSinottico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Ridisegni, ridisegni + 1);

    // Start is refused while a recipe is open, without the question.
    EseguiComando("Ricette");
    FrmProgrammer().Frm_Programma.Enabled = true;
    dialoghi_->mostrati.clear();
    // Level 10 rules out a refusal on level, so box 655 comes from the open recipe alone. The
    // Start is refused without asking question 651 first.
    Livello(10);
    EseguiComando("Start");
    EXPECT_EQ(Riquadri(), QStringList({Stringa(655)}));
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
}

// An unknown key shows and hides nothing, yet the toolbar is still redrawn. Two commands give two
// redraws, and the synoptic shown by the first stays visible.
TEST_F(Comandi, ChiaveSconosciutaSoloControlliERidisegno) {
    const int ridisegni = mdiForm().Toolbar.Ridisegni;
    EseguiComando("Sinottico");
    EseguiComando("Nessuna");
    EXPECT_TRUE(formSinottico().Visible());
    EXPECT_EQ(mdiForm().Toolbar.Ridisegni, ridisegni + 2);
}

// Who may start, stop and wait, by level and start mode.
struct CasoRifiuto {
    int livello;
    int modo;
    bool inFunzione;
    const char* comando;
    // The Stringa number of the refusal box expected for this case.
    int avviso;          // 0 none
    // The expected value of SupervisioneAttiva after the command.
    bool inFunzioneDopo;
};
// Gives gtest a readable description of a case in failure messages.
std::ostream& operator<<(std::ostream& os, const CasoRifiuto& c) {
    return os << c.comando << " livello " << c.livello << " modo " << c.modo << (c.inFunzione ? " in funzione" : " fermo");
}
class Rifiuti : public Comandi, public ::testing::WithParamInterface<CasoRifiuto> {};

// Simulation mode lets a Start succeed with no bus. A running case is first started at level 10,
// and only then are the case's level and mode applied.
TEST_P(Rifiuti, PerLivelloEModalita) {
    const CasoRifiuto& c = GetParam();
    ModoSimulazione() = true;
    if (c.inFunzione) {
        Livello(10);
        EseguiComando("Start");
        ASSERT_TRUE(StatoEsecuzione().SupervisioneAttiva);
    }
    Livello(c.livello, c.modo);
    dialoghi_->mostrati.clear();
    const int righe = formSinottico().Lst_Eventi.ListCount();
    EseguiComando(c.comando);
    EXPECT_EQ(Riquadri(), c.avviso ? QStringList({Stringa(c.avviso)}) : QStringList());
    EXPECT_EQ(StatoEsecuzione().SupervisioneAttiva, c.inFunzioneDopo);
    // An accepted wait writes a journal line even though the running state does not change. For
    // {10, 2, false, Attesa}, attesaAccettata is true, so the line count is not checked; for {10,
    // 0, false, Attesa} it is false, the case counts as ignored, and no line may be added.
    const bool attesaAccettata = QString(c.comando) == "Attesa" && !c.avviso && (c.modo == 2 || c.modo == 3);
    const bool ignorato = c.avviso || (c.inFunzione == c.inFunzioneDopo && !attesaAccettata);
    if (ignorato) {  // refusals write nothing
        EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), righe);
    }
}

// The cases cover who may act. Level 0 may Start only in mode 1; modes 0, 2 and 3 give box 654.
// Level 0 in mode 1 cannot Stop, and no box is shown. Level 10 starts, stops and waits, but an
// Attesa in mode 0 or 1 does nothing. A Stop while not running does nothing either.
INSTANTIATE_TEST_SUITE_P(Comandi, Rifiuti, ::testing::Values(
    CasoRifiuto{0, 0, false, "Start", 654, false}, CasoRifiuto{0, 1, false, "Start", 0, true},
    CasoRifiuto{0, 2, false, "Start", 654, false}, CasoRifiuto{0, 3, false, "Start", 654, false},
    CasoRifiuto{10, 0, false, "Start", 0, true},   CasoRifiuto{10, 0, true, "Start", 0, true},
    CasoRifiuto{0, 1, true, "Stop", 0, true},      CasoRifiuto{10, 0, false, "Stop", 0, false},
    CasoRifiuto{20, 0, true, "Stop", 0, false},    CasoRifiuto{0, 2, false, "Attesa", 654, false},
    CasoRifiuto{10, 0, false, "Attesa", 0, false}, CasoRifiuto{10, 1, false, "Attesa", 0, false},
    CasoRifiuto{10, 2, false, "Attesa", 0, false}, CasoRifiuto{10, 3, true, "Attesa", 0, true}),
    NomiCasi());

// The timers each command switches, and its journal line.
TEST_F(Comandi, TimerEGiornaleDiStartStopAttesa) {
    // Pairs each timer with a name so that failures say which timer was wrong.
    struct Timer_ {
        const char* nome;
        Timer& t;
    };
    MDI_Form& mdi = mdiForm();
    const Timer_ timer[] = {{"Lettura", mdi.TimerLettura}, {"Subito", mdi.TimerSubito}, {"Remoto", mdi.TimerRemoto},
                            {"AvvioProgrammatore", mdi.TimerAvvioProgrammatore},
                            {"Registrazione", strumenti().tmrDataRecording}, {"RTime", trend().tmrRTime},
                            {"Legenda", trend().tmrLegenda}};
    const struct {
        const char* passo;
        bool simulazione;
        bool mantieniRemoto;
        const char* comando;
        std::array<int, 7> stato;  // 1 on, 0 off, -1 as before
        const char* codice;
        // The Stringa number expected at the end of the journal line; codice is the code expected
        // at its start.
        int testo;
    } passi[] = {
        {"Start in simulazione", true, true, "Start", {1, -1, 0, 0, 1, 1, 1}, "100002", 657},
        {"Stop in simulazione", true, true, "Stop", {0, 0, 0, 0, 0, 0, 0}, "100003", 659},
        {"Start reale", false, false, "Start", {0, 1, 0, 0, 1, 1, 1}, "100000", 656},
        {"Stop reale", false, false, "Stop", {0, 0, 0, 0, 0, 0, 0}, "100001", 658},
        {"Start reale con remoto", false, true, "Start", {0, 1, 1, 0, 1, 1, 1}, "100000", 656},
        {"Attesa", false, true, "Attesa", {-1, -1, -1, 1, -1, -1, -1}, "100010", 660},
    };
    // Level 10 in mode 2 lets every step through, the wait included, and puts button 16 back after
    // a Stop.
    Livello(10, 2);
    for (const auto& p : passi) {
        SCOPED_TRACE(p.passo);
        ModoSimulazione() = p.simulazione;
        strumenti().Chk_MantieniRemoto1.setValue(p.mantieniRemoto ? 1 : 0);
        std::vector<bool> prima;
        for (const auto& t : timer) prima.push_back(t.t.Enabled());
        EseguiComando(p.comando);
        for (size_t i = 0; i < std::size(timer); ++i) {
            // Steps that mark a timer -1 expect the value recorded before the command. A simulated
            // Start turns Lettura on and Remoto off even with keep-remote ticked. A real Start
            // turns Subito on, with Remoto following the keep-remote tick.
            const bool atteso = p.stato[i] == -1 ? prima[i] : p.stato[i] == 1;
            EXPECT_EQ(timer[i].t.Enabled(), atteso) << timer[i].nome;
        }
        EXPECT_TRUE(UltimaRiga().startsWith(QString(p.codice) + " - ")) << UltimaRiga().toStdString();
        EXPECT_TRUE(UltimaRiga().endsWith(Stringa(p.testo))) << UltimaRiga().toStdString();
        // The new journal line is also selected as the list's current item.
        EXPECT_EQ(formSinottico().Lst_Eventi.ListIndex(), formSinottico().Lst_Eventi.ListCount() - 1);
        // The wait's button: hidden while running, back after a Stop in start modes 2 and 3.
        if (QString(p.comando) != "Attesa") {
            EXPECT_EQ(mdi.Toolbar.Buttons(16).Visible, QString(p.comando) == "Stop");
        }
    }
    // After the final Attesa the consent-wait box is showing.
    EXPECT_TRUE(frmAttesaProg().Visible());
}

// A Start that the recognition refuses is undone, also at level 0 in start mode 1.
TEST_F(Comandi, StartRifiutatoDalRiconoscimentoTornaFermo) {
    // Level 0 in mode 1 is one of the cases allowed to Start, so the refusal here comes from the
    // recognition returning 0. The Start is undone as a Stop: stopped state, Subito off, a 100001
    // line with text 658, button 14's image 11 and panel 2 showing 424.
    Livello(0, 1);
    ModoSimulazione() = false;
    ImpostaRiconoscimento([] { return 0; });
    EseguiComando("Start");
    const auto& s = StatoEsecuzione();
    EXPECT_FALSE(s.SupervisioneAttiva);
    EXPECT_TRUE(s.SupervisioneFerma);
    EXPECT_EQ(s.StatoSupervisione, 0);
    EXPECT_FALSE(mdiForm().TimerSubito.Enabled());
    EXPECT_TRUE(UltimaRiga().startsWith("100001 - "));
    EXPECT_TRUE(UltimaRiga().endsWith(Stringa(658)));
    EXPECT_EQ(mdiForm().Toolbar.Buttons(14).Image, 11);
    EXPECT_EQ(mdiForm().StatusBar.Panels(2).Text, Stringa(424));
}

// Stop clears the displays and the alarm states, not the journal.
TEST_F(Comandi, StopAzzeraVisualizzazioniEAllarmi) {
    Livello(10);
    ModoSimulazione() = true;
    EseguiComando("Start");
    // A simulated Start sets panel 2 to 425 and the cycle counter to -1, and disables every plant
    // menu of the programmer. The lines that follow plant values that the Stop must clear.
    EXPECT_EQ(mdiForm().StatusBar.Panels(2).Text, Stringa(425));
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, -1);
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) EXPECT_FALSE(FrmProgrammer().MenuImpianto_(n).Enabled);
    analitico().LabValAnalitico_2(3).setCaption("125.0");
    analitico().AllarmeR(2).Visible = true;
    MemoriaBitUnita().StatoAllarmiStrumenti[2][3] = 1;
    AllarmeGenerale() = -1;
    ContatoriComunicazione().RimossoAutomaticoStrumento[4] = -1;
    formProgressivo().LabPrgAttivo(1).setCaption("12");
    const int righe = formSinottico().Lst_Eventi.ListCount();

    EseguiComando("Stop");
    EXPECT_TRUE(analitico().LabValAnalitico_2(3).Caption().isEmpty());
    EXPECT_FALSE(analitico().AllarmeR(2).Visible);
    EXPECT_EQ(MemoriaBitUnita().StatoAllarmiStrumenti[2][3], 0);
    EXPECT_EQ(AllarmeGenerale(), 0);
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[4], 0);
    // The one extra line is the Stop's own journal entry.
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), righe + 1);  // the journal stays
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, scambio().Image_Com(3).Picture);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(0).Picture);
    // This keeps the picture comparisons above from passing merely because both sides are empty.
    EXPECT_FALSE(mdiForm().StatusBar.Panels(5).Picture.isEmpty());
    EXPECT_EQ(formProgressivo().LabPrgAttivo(1).Caption(), "---");
    EXPECT_TRUE(formProgressivo().Img_Att(1).Visible);
    EXPECT_TRUE(formProgressivo().Img_rmp2(3).Visible);
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) EXPECT_TRUE(FrmProgrammer().MenuImpianto_(n).Enabled);
}

// The XML export's timer by [NetSend], armed by Start and "Attesa" with one
// cycle at once; the toolbar exports once after Stop, which leaves the timer.
TEST_F(Comandi, EsportazioneXmlArmataDaStartEAttesa) {
    // XML "SI" or "yes" arms the timer. For XML-Tempo from 0 to 5 the interval is (t+1)×10000 ms:
    // 5 gives 60000 and 2.5 gives 35000. Values 6, -1 and "x" give 10000, the same as 0. "NO" or
    // an empty value stops the timer, shown here as interval 0.
    const struct {
        const char* xml;
        const char* tempo;
        int intervallo;  // 0: stopped
    } casi[] = {{"SI", "0", 10000}, {"yes", "5", 60000}, {"SI", "6", 10000}, {"SI", "2.5", 35000},
                {"SI", "x", 10000}, {"SI", "-1", 10000}, {"NO", "3", 0}, {"", "3", 0}};
    // The export writes into the XML folder of the temporary directory, so that folder must exist
    // first.
    ASSERT_TRUE(QDir(cartella_.percorso()).mkdir("XML"));
    const QString generale = cartella_.percorso("XML/generale.xml");
    Livello(10, 2);
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.xml) + "/" + c.tempo);
        ASSERT_NE(ScriviIni("NetSend", "XML", c.xml), 0);
        ASSERT_NE(ScriviIni("NetSend", "XML-Tempo", c.tempo), 0);
        // Removing the file means that its presence afterwards proves this command exported once
        // at arming time.
        QFile::remove(generale);
        EseguiComando("Attesa");
        EXPECT_EQ(mdiForm().TimerXML.Interval(), c.intervallo);
        EXPECT_EQ(mdiForm().TimerXML.Enabled(), c.intervallo != 0);
        EXPECT_EQ(QFile::exists(generale), c.intervallo != 0);
    }
    ModoSimulazione() = true;
    ASSERT_NE(ScriviIni("NetSend", "XML", "SI"), 0);
    EseguiComando("Start");
    ASSERT_TRUE(StatoEsecuzione().SupervisioneAttiva);
    EXPECT_TRUE(cartella_.leggi("XML/generale.xml").contains("<acquisizione>In corso</acquisizione>"));
    // The toolbar's Stop ends supervision and exports once more, now reporting Ferma, and leaves
    // the XML timer armed.
    ClickBarraStrumenti("Stop");
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
    EXPECT_TRUE(cartella_.leggi("XML/generale.xml").contains("<acquisizione>Ferma</acquisizione>"));
    EXPECT_TRUE(mdiForm().TimerXML.Enabled());
    // With the export off the Stop click exports all the same.
    ASSERT_NE(ScriviIni("NetSend", "XML", "NO"), 0);
    // With XML set to NO the Attesa stops the timer, so the file written after the Stop click can
    // only come from the click itself.
    EseguiComando("Attesa");
    QFile::remove(generale);
    ClickBarraStrumenti("Stop");
    EXPECT_TRUE(QFile::exists(generale));
}

// The wait clears the shown flags but hides nothing: the next click on a shown
// page's button shows it again.
TEST_F(Comandi, AttesaAzzeraIFlagSenzaNascondere) {
    // Mode 3 is one of the two start modes in which the wait is accepted.
    Livello(10, 3);
    EseguiComando("Sinottico");
    EseguiComando("Attesa");
    EXPECT_TRUE(formSinottico().Visible());
    // The wait cleared the synoptic's shown flag, so this click counts as a first show and keeps
    // the page visible. The next click then hides it.
    EseguiComando("Sinottico");
    EXPECT_TRUE(formSinottico().Visible());
    EseguiComando("Sinottico");
    EXPECT_FALSE(formSinottico().Visible());
    // Closing the waiting box cancels the wait and keeps the box.
    ChiusuraAttesaProg();
    EXPECT_TRUE(StatoEsecuzione().AttesaConsensoAnnullata);
    EXPECT_TRUE(frmAttesaProg().Visible());
}

}  // namespace
}  // namespace comandi_test
