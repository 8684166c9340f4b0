// The ordered start-up, run in this process on a copy of the sample plant.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "comune/cartella_temp.h"
#include "bus/comunicazione.h"
#include "shell/avvio.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "recipes/impianti_ricette.h"
#include "shell/layout.h"
#include "shell/pagine.h"
#include "control/comandi.h"
#include "users/livello.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "platform/bitmap.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/pompa.h"
#include "recipes/frm_programmer.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "views/form_sinottico.h"

namespace avvio_test {
namespace {
namespace {

// Also notes whether the splash window was up when each box came.
class DialoghiConSplash : public DialoghiScriptati {
public:
    // One entry for each box shown, in order: true when the splash window was visible at the
    // moment the box was asked for.
    QList<bool> splashVisibile;
    int Messaggio(const QString& testo, int stile, const QString& titolo) override {
        // Visibility is read before the scripted answer is taken, so it reflects the state the box
        // appeared in.
        splashVisibile << FrmSplash().Visible();
        return DialoghiScriptati::Messaggio(testo, stile, titolo);
    }
};

// Fixture for the start-up tests. Each test starts on a fresh copy of the sample plant, with
// message boxes, program exit, clock, sleeps and event pumping replaced by recorders that the
// tests read afterwards.
class Avvio : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test works on its own copy, so the files a start-up writes never reach the sample
        // or another test.
        CopiaCartella(SAMPLE_DIR, cartella_.percorso());
        auto d = std::make_unique<DialoghiConSplash>();
        // Ownership moves to the dialog service; the raw pointer is kept only to set answers and
        // read the boxes shown.
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        // Exit is recorded instead of ending the process: -1 means start-up never asked to exit, 1
        // is what the fatal path asks for.
        ImpostaTerminaProgramma([this](int codice) { terminato_ = codice; });
        ImpostaCaricatoriRichiesti(CaricatoriPredefiniti());
        // A fixed instant keeps the journal file's name and the time stamps in the expected lines
        // the same on every run.
        ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 10), QTime(8, 30, 0)); });
        // Sleeps are recorded, not taken: automatic start (mode 1) shows up as one recorded 1000
        // ms wait.
        ImpostaDormi([this](int ms) { attese_ << ms; });
        ImpostaPompa([this] { ++pompe_; });
        // Values that start-up must set itself.
        StatoEsecuzione().SupervisioneFerma = false;
        // Deliberately wrong starting values: the first test expects start-up to bring them to 0,
        // 0 and -1.
        StatoEsecuzione().StatoSupervisione = 7;
        LivelloUtente() = 20;
        ContatoriComunicazione().ContatoreCicli = 12;
    }
    // Runs the splash's load and the main window's load with these answers.
    bool Avvia(const QStringList& risposte) {
        // Answers are used in the order the boxes appear; a box with no answer left gets whatever
        // the scripted dialogs give.
        dialoghi_->risposte = risposte;
        // The main window loads only after the splash's load succeeded; either failure makes Avvia
        // false, as the fatal cases expect.
        if (!CaricaSplash()) return false;
        return CaricaFinestraPrincipale();
    }
    void Imposta(const char* sezione, const char* chiave, const QString& valore) {
        // A zero return from ScriviIni counts as a failed write and fails the test.
        ASSERT_NE(ScriviIni(sezione, chiave, valore), 0);
    }
    QStringList Titoli() {
        QStringList t;
        // Joins title and text with '|', the form in which domanda_, seriale_ and fatale_ are
        // written.
        for (const auto& m : dialoghi_->mostrati) t << m.titolo + "|" + m.testo;
        return t;
    }
    // The journal file named after the fixed clock (year, month and day digits), where start-up
    // writes its first lines.
    QString FileEventi() { return cartella_.leggi("Events/261210.EVN"); }

    CartellaTemp cartella_;
    DialoghiConSplash* dialoghi_ = nullptr;
    int terminato_ = -1;
    QList<int> attese_;
    int pompe_ = 0;
    // The start-up question: "Si" makes start-up talk to the instruments, "No" makes it simulate
    // them (ModoSimulazione true).
    const QString domanda_ = "Brevant Tolvek|Se si desidera comunicare con gli strumenti selezionare < SI >, se desidera "
                             "simularne la presenza selezionare < NO >";
    // The box the settings loader shows when the configuration has no serial settings; start-up
    // may still go on after it.
    const QString seriale_ = "Inizializzazione Linee seriali|Errore 100: Errore nella fase di preparazione";
    // The last box before start-up asks to exit with code 1.
    const QString fatale_ = "Errore Fatale|Attenzione: Si è verificato un grave errore durante la fase di "
                            "inizializzazione di questo programma.\rSi prega di contattare l'assistenza tecnica.";
};
}  // namespace

TEST_F(Avvio, CartellaNuovaFinoAllaFinestraInattesa) {
    // "No" answers the start-up question, so everything after it runs in simulation.
    ASSERT_TRUE(Avvia({"No"}));
    EXPECT_EQ(terminato_, -1);
    for (const char* c : {"Events", "Orders", "Recording", "Ricette", "CSV", "XML", "Pulsanti"})
        EXPECT_TRUE(QFileInfo(cartella_.percorso(c)).isDir()) << c;
    // Every command-sequence file the start-up makes holds just "*\r\n".
    for (const QString& f : FileSequenze()) EXPECT_EQ(cartella_.leggi(f), "*\r\n") << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("Pulsanti/Orologio.bmp")));

    EXPECT_EQ(Titoli(), QStringList({domanda_}));
    // Masking with 0x7F compares only the icon and button bits of the style.
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0x7F, Msg::Informazione | Msg::SiNo);

    const auto& s = StatoEsecuzione();
    EXPECT_TRUE(ModoSimulazione());
    EXPECT_FALSE(s.SupervisioneAttiva);
    EXPECT_TRUE(s.SupervisioneFerma);
    EXPECT_EQ(s.StatoSupervisione, 0);
    EXPECT_FALSE(s.AvvioDaOperatore);
    EXPECT_FALSE(s.CaricamentoImpostazioni);
    EXPECT_EQ(s.ModalitaAvvio, 0);
    EXPECT_EQ(LivelloUtente(), 0);
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, -1);
    EXPECT_EQ(PercorsiProgramma().CartellaEventi, "\\Events\\");
    EXPECT_EQ(PercorsiProgramma().FileSetEsternoPredefinito, cartella_.percorso("Auto.txt"));

    MDI_Form& mdi = mdiForm();
    EXPECT_TRUE(mdi.Visible());
    EXPECT_EQ(mdi.WindowState, StatoFinestra::Massimizzata);
    EXPECT_EQ(mdi.Caption(), "Brevant Tolvek");
    EXPECT_EQ(mdi.MenuFine.Caption, "Fine Programma");
    EXPECT_FALSE(mdi.MenuAmministrazione.Visible);
    EXPECT_FALSE(mdi.MenuPostit.Visible);  // [External Programs] "PostIt" is empty
    EXPECT_FALSE(mdi.MenuNull0.Visible);
    EXPECT_EQ(mdi.StatusBar.Panels(1).Text, "Utente non inserito (Solo visualizzazione)");
    EXPECT_EQ(mdi.StatusBar.Panels(2).Text, "Supervisore fermo");
    EXPECT_TRUE(mdi.StatusBar.Panels(3).Text.isEmpty());  // only a change of the start mode writes it
    EXPECT_EQ(mdi.Toolbar.Buttons(1).Caption, "Utenti");
    EXPECT_EQ(mdi.Toolbar.Buttons(14).Caption, "Start");
    EXPECT_EQ(mdi.Toolbar.Buttons(14).ButtonMenus(2).Caption, "Forno di tempra");
    EXPECT_FALSE(mdi.Toolbar.Buttons(16).Visible);
    EXPECT_EQ(mdi.ImageList.size(), frmDisegnaPulsanti::NUMERO_CASELLE);
    Bitmap orologio;
    ASSERT_TRUE(CaricaBitmap(cartella_.percorso("Pulsanti/Orologio.bmp"), orologio));
    EXPECT_TRUE(mdi.Immagine(15) == DisegnaPulsante(orologio, RGB_(0, 0, 0), ColoriTreD{}));
    // Box 15 is drawn from the copied clock picture; box 16 is expected to be a plain 32×32 square
    // of the 3D highlight colour.
    EXPECT_TRUE(mdi.Immagine(16) == Bitmap(32, 32, ColoriTreD{}.evidenza));  // boxes 15..20 stay plain
    EXPECT_TRUE(mdi.Cmd_Rem2.Disegno == mdi.Immagine(7));
    EXPECT_FALSE(mdi.TimerLettura.Enabled());
    EXPECT_FALSE(mdi.TimerAvvioProgrammatore.Enabled());
    EXPECT_FALSE(strumenti().tmrDataRecording.Enabled());
    EXPECT_TRUE(strumenti().Caricata);
    int n = 0;
    // PagineStazione returns the page array and writes its length into n.
    ModelloFinestra* const* pagine = PagineStazione(n);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(pagine[i]->Caricata) << i;
        EXPECT_FALSE(pagine[i]->Visible()) << i;
    }
    EXPECT_FALSE(FrmSplash().Visible());
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 0);  // start mode 0: no journal line
    // Start mode 0 writes no journal line, so no journal file is made.
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Events/261210.EVN")));
}

// A plant brought from a case-blind file system: its configuration file and
// folders are found in any case, and no second one is made beside them.
TEST_F(Avvio, FileEdCartelleInAltreMaiuscole) {
    // The configuration file is renamed to all capitals; start-up must find it and not make a
    // second one.
    ASSERT_TRUE(QFile::rename(cartella_.percorso("Supervisore.INI"), cartella_.percorso("SUPERVISORE.INI")));
    // The journal folder of the plant, in lower case.
    QDir(cartella_.percorso("Events")).removeRecursively();
    QDir(cartella_.percorso()).mkpath("events");
    QDir(cartella_.percorso()).mkpath("PULSANTI");
    // Mode 1 writes a journal line, so the test can see which journal folder start-up picks.
    Imposta("Start", "Modalita", "1");  // writes a journal line at start
    ASSERT_TRUE(Avvia({"No"}));
    EXPECT_EQ(terminato_, -1);
    EXPECT_EQ(Titoli(), QStringList({domanda_}));
    const QStringList voci = QDir(cartella_.percorso()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // None of the sample's own spellings may appear beside the differently cased entries.
    for (const char* doppio : {"Supervisore.INI", "Events", "Pulsanti"}) EXPECT_FALSE(voci.contains(doppio)) << doppio;
    // The single journal file lands in the lower-case folder.
    EXPECT_EQ(QDir(cartella_.percorso("events")).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("PULSANTI/Orologio.bmp")));
}

TEST_F(Avvio, UnSecondoAvvioLasciaCartelleEFileComeSono) {
    ASSERT_TRUE(Avvia({"No"}));
    // After a first start, one sequence file and the orders file get user content; the second
    // start must keep it.
    cartella_.scrivi("1V.seq", "#sequenza\r\n");
    cartella_.scrivi("Ordini.txt", "ordini");
    ASSERT_TRUE(Avvia({"No"}));
    EXPECT_EQ(cartella_.leggi("1V.seq"), "#sequenza\r\n");
    // A sequence file left untouched still holds the default content.
    EXPECT_EQ(cartella_.leggi("2F.seq"), "*\r\n");
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "ordini");
}

TEST_F(Avvio, CartellaEventiVuotaEFataleDopoICaricatori) {
    // A journal folder of spaces only counts as empty and is fatal, but only after the loaders
    // have run.
    Imposta("LISTA EVENTI", "Cartella", "   ");
    QStringList chiamati;
    // Each loader appends its name and returns true, through the comma operator, so the order of
    // calls can be checked.
    ImpostaCaricatoriRichiesti({[&] { return chiamati << "AzzeraAllarmi", true; },
                                [&] { return chiamati << "CaricaStrumenti", true; },
                                [&] { return chiamati << "CaricaProgrammatori", true; },
                                [&] { return chiamati << "CaricaParametriRicettaStrumenti", true; }});
    // The "Si" answer is never used: the failure comes before the start-up question.
    EXPECT_FALSE(Avvia({"Si"}));
    EXPECT_EQ(chiamati, QStringList({"AzzeraAllarmi", "CaricaStrumenti", "CaricaProgrammatori",
                                     "CaricaParametriRicettaStrumenti"}));
    EXPECT_EQ(Titoli(), QStringList({fatale_}));  // the start-up question is never asked
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0x7F, Msg::Critico);
    EXPECT_EQ(terminato_, 1);
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Events/261210.EVN")));
}

// A loader that fails shows its own box and returns false; the loaders after it never run.
TEST_F(Avvio, UnCaricatoreFallitoMostraLaSuaFinestraPoiQuellaFatale) {
    QStringList chiamati;
    ImpostaCaricatoriRichiesti({[&] { return chiamati << "AzzeraAllarmi", true; },
                                [&] {
                                    chiamati << "CaricaStrumenti";
                                    // The loader hides the splash before its box, as a real loader
                                    // is expected to.
                                    FrmSplash().Hide();
                                    MsgBox("Errore 202: Errore durante la definizione dei parametri da monitorare.",
                                           Msg::Critico, "Lettura sequenza comunicazioni regolatori ed indicatori");
                                    return false;
                                },
                                [&] { return chiamati << "CaricaProgrammatori", true; },
                                [&] { return chiamati << "CaricaParametriRicettaStrumenti", true; }});
    Imposta("Start", "Modalita", "1");
    // "Ok" answers the loader's box, and the second answer goes to the fatal box.
    EXPECT_FALSE(Avvia({"Ok", "No"}));
    EXPECT_EQ(chiamati, QStringList({"AzzeraAllarmi", "CaricaStrumenti"}));
    ASSERT_EQ(dialoghi_->mostrati.size(), 2);
    EXPECT_EQ(dialoghi_->mostrati[0].titolo, "Lettura sequenza comunicazioni regolatori ed indicatori");
    EXPECT_EQ(Titoli()[1], fatale_);
    EXPECT_EQ(terminato_, 1);
    // Mode 1 would write a journal line; its absence shows that start-up stopped before the
    // journal.
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Events/261210.EVN")));
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
}

TEST_F(Avvio, UnaSezioneErrataChiudeLaFinestraInizialePrimaDelleDueFinestre) {
    // An invalid synoptic entry makes start-up show error 201.
    Imposta("Sinottico", "1-1", "16");
    Imposta("Start", "Modalita", "1");
    // Read after Imposta has written its keys, so the later comparison shows that start-up itself
    // rewrote nothing.
    const QByteArray ini = cartella_.leggi("Supervisore.INI");
    // Showing the splash first makes the {false, false} check meaningful: it must be hidden before
    // both boxes.
    FrmSplash().Show();
    EXPECT_FALSE(Avvia({"Ok", "No"}));
    EXPECT_EQ(Titoli(), QStringList({"Lettura sequenza comunicazioni regolatori ed indicatori|Errore 201: Errore "
                                     "durante la definizione del sinottico.",
                                     fatale_}));
    EXPECT_EQ(dialoghi_->splashVisibile, QList<bool>({false, false}));
    EXPECT_EQ(terminato_, 1);
    EXPECT_EQ(cartella_.leggi("Supervisore.INI"), ini);
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Events/261210.EVN")));
    EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
}

TEST_F(Avvio, AzzeraAllarmiFallitoEFatale) {
    auto c = CaricatoriPredefiniti();
    // Only the alarm reset fails; it brings the fatal box straight away, with no other box.
    c.AzzeraAllarmi = [] { return false; };
    ImpostaCaricatoriRichiesti(c);
    EXPECT_FALSE(Avvia({"Si"}));
    EXPECT_EQ(Titoli(), QStringList({fatale_}));
    EXPECT_EQ(terminato_, 1);
}

TEST_F(Avvio, UnaCartellaOUnFileCheNonSiPuoCreareEFatale) {
    // A file where a folder belongs, a folder where a command-sequence file belongs.
    const struct {
        const char* file;
        const char* cartella;
        const char* dopo;  // made only by a later step
    } casi[] = {{"XML", nullptr, "1V.seq"}, {nullptr, "3F.seq", "4F.seq"}};
    for (const auto& c : casi) {
        // Removes the file the first case wrote, so the second case meets only its own obstacle.
        QFile::remove(cartella_.percorso("XML"));
        if (c.file) cartella_.scrivi(c.file, "al posto della cartella");
        if (c.cartella) QDir().mkpath(cartella_.percorso(c.cartella));
        dialoghi_->mostrati.clear();
        terminato_ = -1;
        EXPECT_FALSE(Avvia({"Si"})) << c.dopo;
        EXPECT_EQ(Titoli(), QStringList({fatale_})) << c.dopo;
        EXPECT_EQ(terminato_, 1);
        // The later file's absence shows that start-up stopped at the step that failed.
        EXPECT_FALSE(QFileInfo::exists(cartella_.percorso(c.dopo))) << c.dopo;  // nothing after the failed step
    }
}

// Every picture of the main series must be there: one missing (also from the
// program folder, so that it is not copied) ends start-up in the fatal box.
TEST_F(Avvio, UnaFiguraMancanteEFatale) {
    // Each test's program folder is an empty temporary folder, so no copy of the picture can be
    // found there either.
    QFile::remove(cartella_.percorso("Orologio.bmp"));
    EXPECT_FALSE(Avvia({"Si"}));
    EXPECT_EQ(Titoli(), QStringList({fatale_}));
    EXPECT_EQ(terminato_, 1);
}

TEST_F(Avvio, ModalitaUnoAvviaSenzaLogin) {
    Imposta("Start", "Modalita", "1");
    ASSERT_TRUE(Avvia({"No"}));
    const Elenco& lista = formSinottico().Lst_Eventi;
    ASSERT_EQ(lista.ListCount(), 2);
    // The page's lines carry the code 100010, while the journal file's lines for the same events
    // carry 100009.
    EXPECT_TRUE(lista.List(0).startsWith("100010 - ")) << lista.List(0).toStdString();
    EXPECT_TRUE(lista.List(0).endsWith(": Avvio automatico senza LogIn"));
    EXPECT_TRUE(lista.List(1).startsWith("100002 - "));
    EXPECT_TRUE(lista.List(1).endsWith(": Inizio simulazione"));
    // The last line written is the one selected.
    EXPECT_EQ(lista.ListIndex(), 1);
    EXPECT_EQ(FileEventi(), "100009 - 10/12/26 08:30:00: Avvio automatico senza LogIn\r\n"
                            "100002 - 10/12/26 08:30:00: Inizio simulazione\r\n");
    EXPECT_EQ(attese_, QList<int>({1000}));
    // The page is pumped at least once while the automatic start waits.
    EXPECT_GE(pompe_, 1);
    EXPECT_TRUE(StatoEsecuzione().SupervisioneAttiva);
    EXPECT_EQ(LivelloUtente(), 0);
    EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
    EXPECT_EQ(mdiForm().StatusBar.Panels(2).Text, "Supervisore in funzione");
    mdiForm().TimerLettura.setEnabled(false);
}

TEST_F(Avvio, ModalitaDueETreAttendonoIlComandoAttesa) {
    // Both modes start twice in the same folder, so the journal file gathers one line from each
    // pass.
    for (const char* modo : {"2", "3"}) {
        Imposta("Start", "Modalita", modo);
        dialoghi_->mostrati.clear();
        ASSERT_TRUE(Avvia({"No"}));
        const Elenco& lista = formSinottico().Lst_Eventi;
        ASSERT_EQ(lista.ListCount(), 1) << modo;
        EXPECT_TRUE(lista.List(0).startsWith("100010 - "));
        EXPECT_TRUE(lista.List(0).endsWith(": Attesa consensenso da programmatore"));
        EXPECT_FALSE(mdiForm().TimerAvvioProgrammatore.Enabled());
        EXPECT_FALSE(StatoEsecuzione().SupervisioneAttiva);
        EXPECT_TRUE(mdiForm().Toolbar.Buttons(16).Visible);
        // Modes 2 and 3 wait for the command instead of sleeping.
        EXPECT_TRUE(attese_.isEmpty());
    }
    EXPECT_EQ(FileEventi(), "100009 - 10/12/26 08:30:00: Attesa consensenso da programmatore\r\n"
                            "100009 - 10/12/26 08:30:00: Attesa consensenso da programmatore\r\n");
}

TEST_F(Avvio, PortaMancanteAvvisaEProsegue) {
    // COM 7 is pointed, through SUPERVISORE_COM7, at a path that does not exist.
    Imposta("Seriale 1", "COM", "7");
    qputenv("SUPERVISORE_COM7", cartella_.percorso("nessuna-porta").toLocal8Bit());
    // "Si" asks for real instruments, so the missing port gives a critical warning; start-up still
    // completes outside simulation.
    ASSERT_TRUE(Avvia({"Si", "Ok"}));
    // The variable is removed straight away, since the process environment outlives the test.
    qunsetenv("SUPERVISORE_COM7");
    ASSERT_EQ(Titoli().size(), 2);
    EXPECT_EQ(Titoli()[1], "Brevant Tolvek|Attenzione: La porta seriale COM 7 non è presente su questo computer");
    EXPECT_EQ(dialoghi_->mostrati[1].stile & 0x7F, Msg::Critico);
    EXPECT_FALSE(ModoSimulazione());
    EXPECT_TRUE(mdiForm().Visible());
    EXPECT_EQ(terminato_, -1);
}

TEST_F(Avvio, InSimulazioneLaPortaNonSiApre) {
    // COM 1 points nowhere, yet "No" selects simulation and no port box follows the question.
    qputenv("SUPERVISORE_COM1", cartella_.percorso("nessuna-porta").toLocal8Bit());
    ASSERT_TRUE(Avvia({"No"}));
    qunsetenv("SUPERVISORE_COM1");
    EXPECT_EQ(Titoli(), QStringList({domanda_}));
}

TEST_F(Avvio, NessunaUnitaPresente) {
    // A configuration holding only the journal folder: every other key falls back to its default.
    cartella_.scrivi("Supervisore.INI", "[LISTA EVENTI]\r\nCartella=\\Events\\\r\n");
    // The answers go to the serial settings box, the start-up question and the warning that no
    // instrument is defined.
    ASSERT_TRUE(Avvia({"Ok", "No", "Ok"}));  // simulated units: no port is touched
    // No serial settings: the settings loader's box, and start-up goes on.
    EXPECT_EQ(Titoli(), QStringList({seriale_, domanda_, "Brevant Tolvek|Attenzione: Nessun strumento è stato definito"}));
    EXPECT_EQ(dialoghi_->mostrati[2].stile & 0x7F, Msg::Esclamazione);
    // Missing keys take their defaults: no page switch, so level 30 and no page buttons.
    EXPECT_EQ(LivelloUtente(), 30);
    EXPECT_FALSE(mdiForm().Toolbar.Buttons(4).Visible);
    EXPECT_EQ(NumeroTracce(), 0);
    EXPECT_EQ(NumeroImpianti(), 1);
    EXPECT_EQ(ModoCommesse(), 1);
    EXPECT_EQ(StatoEsecuzione().ModalitaAvvio, 0);
    EXPECT_TRUE(StampaForm());
    // The history page keeps the places of its six plant buttons.
    EXPECT_EQ(cartella_.leggi("ElencoImpianti.lst"),
              "[IMPIANTI]\r\nPl0=Tutto\r\nPl1=\r\nPl2=\r\nPl3=\r\nPl4=\r\nPl5=\r\nPl6=\r\n");
    for (int n = 0; n < 5; ++n) {
        // Each of the five plants' recipe paths falls back to the Ricette folder.
        EXPECT_EQ(PercorsoRicette()[static_cast<size_t>(n)], cartella_.percorso("Ricette") + "/") << n;
        EXPECT_FALSE(FrmProgrammer().MenuImpianto_(n).Visible) << n;
    }
    for (int i = 1; i <= NUMERO_PARZIALI; ++i) {
        EXPECT_EQ(MaschereParziali()[static_cast<size_t>(i)][0], "11111111") << i;
        EXPECT_EQ(MaschereParziali()[static_cast<size_t>(i)][1], "111111111") << i;
        // Menu item i+1 of the Start button belongs to partial i; item 1 stays visible.
        EXPECT_FALSE(mdiForm().Toolbar.Buttons(14).ButtonMenus(i + 1).Visible) << i;
    }
    EXPECT_TRUE(mdiForm().Toolbar.Buttons(14).ButtonMenus(1).Visible);
    // 16777215 is 0xFFFFFF.
    EXPECT_EQ(formSinottico().Lst_Eventi.BackColor, 16777215u);
    EXPECT_EQ(formSinottico().Frm_Sinottico(0).Top, 0);
    EXPECT_EQ(formSinottico().Frm_Sinottico_P(8).Left, 0);
}

TEST_F(Avvio, FileDiConfigurazioneMancanteOVuoto) {
    // A null array means the file is absent; the second case passes its length, 16, so the
    // trailing zero bytes are kept.
    for (const QByteArray& contenuto : {QByteArray(), QByteArray("\xFF\xFE[\r\n=\r\n[[]]\r\n\0\0", 16)}) {
        QFile::remove(cartella_.percorso("Supervisore.INI"));
        if (!contenuto.isNull()) cartella_.scrivi("Supervisore.INI", contenuto);
        dialoghi_->mostrati.clear();
        terminato_ = -1;
        // Reset so each pass starts with the instrument settings not loaded.
        strumenti().Caricata = false;
        // No answers are scripted: neither case reaches the start-up question.
        EXPECT_FALSE(Avvia({}));
        EXPECT_EQ(Titoli(), QStringList({seriale_, fatale_}));
        EXPECT_EQ(terminato_, 1);
    }
}

TEST_F(Avvio, PostItMostraMenuESeparatore) {
    // The program's name is stored trimmed of surrounding spaces.
    Imposta("External Programs", "PostIt", " notepad.exe ");
    ASSERT_TRUE(Avvia({"No"}));
    EXPECT_TRUE(mdiForm().MenuPostit.Visible);
    EXPECT_TRUE(mdiForm().MenuNull0.Visible);
    EXPECT_EQ(ProgrammaPostIt(), "notepad.exe");
}

TEST_F(Avvio, SenzaPostItIlServiceRiavraIlSeparatore) {
    ASSERT_TRUE(Avvia({"No"}));  // the sample has no "PostIt"
    ASSERT_FALSE(mdiForm().MenuNull0.Visible);
    // Raising the level to 50 and applying it shows the separator and the administration menu, but
    // still no PostIt item.
    LivelloUtente() = 50;
    ApplicaLivelloUtente();
    EXPECT_FALSE(mdiForm().MenuPostit.Visible);
    EXPECT_TRUE(mdiForm().MenuNull0.Visible);
    EXPECT_TRUE(mdiForm().MenuAmministrazione.Visible);
}

TEST_F(Avvio, FinestraIniziale) {
    ASSERT_TRUE(CaricaSplash());
    EXPECT_EQ(FrmSplash().lblProductName.Caption(), "Brevant Tolvek");
    EXPECT_EQ(FrmSplash().lblVersion.Caption(), "Versione 1.00");
    // A key before the timer: the main window loads once.
    dialoghi_->risposte = {"No", "No"};
    FrmSplash().Timer1.setEnabled(true);
    // A key press disables the timer, so its later tick does not load the main window a second
    // time.
    FrmSplash().TastoPremuto();
    EXPECT_FALSE(FrmSplash().Timer1.Enabled());
    FrmSplash().Timer1.Scatta();
    EXPECT_EQ(Titoli(), QStringList({domanda_}));
}

// One lock per plant folder: a second holder of the same folder is refused, while another folder
// gets its own.
TEST(IstanzaUnica, UnaSolaCopiaPerCartella) {
    CartellaTemp a;
    IstanzaUnica prima;
    IstanzaUnica seconda;
    IstanzaUnica altra;
    ASSERT_TRUE(prima.Acquisisci(a.percorso()));
    EXPECT_FALSE(seconda.Acquisisci(a.percorso()));
    // The lock file lies outside the plant folder.
    EXPECT_FALSE(IstanzaUnica::FileBlocco(a.percorso()).startsWith(a.percorso()));
    CartellaTemp b;
    EXPECT_TRUE(altra.Acquisisci(b.percorso()));
    // The folder stays empty, hidden entries included, while the lock is held.
    EXPECT_EQ(QDir(a.percorso()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

}  // namespace
}  // namespace avvio_test
