// The settings window: its load and activation, every setting control of its
// pages (key written, value applied, nothing while start-up fills them), the
// external settings frame, the network page and the test notice.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <string>

#include "../config/caricamento_comune.h"
#include "bus/comunicazione.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "config/pagine_abilitate.h"
#include "control/comandi.h"
#include "views/giornale.h"
#include "run/contatori.h"
#include "platform/processi.h"
#include "platform/puntatore.h"
#include "platform/seriale.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "publish/email.h"
#include "publish/messaggi_rete.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"
#include "views/form_sinottico.h"

namespace strumenti_test {
namespace {
namespace {

QString Chiave(const char* sezione, const char* chiave) { return LeggiIni(sezione, chiave, "<assente>"); }

// The settings window loaded as start-up loads it, on the loaders' plant (port
// 2 at 9600,N,8,1, 3 attempts of 200 ms, line in use, start mode 2), with
// start-up over.
class FinestraImpostazioni : public Caricamento {
protected:
    void SetUp() override {
        Caricamento::SetUp();
        CaricaTestiFissi();
        CaricaCodiciEvento();
        Impianto("impianto.ini");
        // Lines as the station writes them, so that a key written back leaves the file as it was.
        cartella_.scrivi("Supervisore.INI", Configurazione().replace("\r", "").replace("\n", "\r\n"));
    }
    void Carica() {
        StatoEsecuzione().CaricamentoImpostazioni = true;
        strumenti().Carica();
        VerificaModoAvvio();
        LeggiModalitaAvvio();
        StatoEsecuzione().CaricamentoImpostazioni = false;
        dialoghi_->mostrati.clear();
    }
    // Takes a key out of the configuration file (every section).
    void TogliChiave(const char* chiave) {
        QString testo = QString::fromLatin1(Configurazione());
        testo.remove(QRegularExpression(QStringLiteral("^%1=[^\\n]*\\n").arg(QRegularExpression::escape(chiave)),
                                        QRegularExpression::MultilineOption));
        cartella_.scrivi("Supervisore.INI", testo.toLatin1());
    }
    // The configuration file made unwritable: a folder takes its place.
    void ConfigurazioneNonScrivibile() {
        ASSERT_TRUE(QFile::remove(cartella_.percorso("Supervisore.INI")));
        ASSERT_TRUE(QDir().mkdir(cartella_.percorso("Supervisore.INI")));
    }
};

// One setting control of a page: what the operator does, the key it writes,
// and the value in force afterwards.
struct CasoControllo {
    const char* controllo;
    std::function<void(Strumenti&)> scelta;
    const char* sezione;
    const char* chiave;
    const char* scritto;
    std::function<bool()> applicato;  // none: the value is only stored
    bool applicatoInCaricamento = false;
};
std::ostream& operator<<(std::ostream& os, const CasoControllo& c) { return os << c.controllo; }

void Opzione(Matrice<CasellaSpunta> Strumenti::*m, Strumenti& st, int i) {
    Strumenti::SelezionaOpzione(st.*m, i, (st.*m).Count());
}
int Indice(const Elenco& e, const char* testo) {
    for (int i = 0; i < e.ListCount(); ++i)
        if (e.List(i) == testo) return i;
    return -1;
}
std::function<void(Strumenti&)> Sceglie(Elenco Strumenti::*e, const char* testo) {
    return [e, testo](Strumenti& st) { (st.*e).setListIndex(Indice(st.*e, testo)); };
}

const CasoControllo CONTROLLI[] = {
    // The serial line: a port writes only its number, a format only the string.
    {"Opt_Com1_3", [](Strumenti& st) { Opzione(&Strumenti::Opt_Com1, st, 3); }, "Seriale 1", "COM", "4",
     [] { return Seriale1().CommPort() == 4 && Seriale1().Settings() == "9600,N,8,1"; }},
    {"Opt_Com1_10", [](Strumenti& st) { Opzione(&Strumenti::Opt_Com1, st, 9); }, "Seriale 1", "COM", "10",
     [] { return Seriale1().CommPort() == 10; }},
    {"Opt_Parita1_Pari", [](Strumenti& st) { Opzione(&Strumenti::Opt_Parita1, st, 1); }, "Seriale 1", "Setting",
     "9600,E,8,1", [] { return Seriale1().Settings() == "9600,E,8,1" && Seriale1().CommPort() == 2; }},
    {"Opt_Baud1_38400", [](Strumenti& st) { Opzione(&Strumenti::Opt_Baud1, st, 4); }, "Seriale 1", "Setting",
     "38400,N,8,1", [] { return Seriale1().Settings() == "38400,N,8,1"; }},
    {"Opt_Bit1_7", [](Strumenti& st) { Opzione(&Strumenti::Opt_Bit1, st, 0); }, "Seriale 1", "Setting", "9600,N,7,1",
     [] { return Seriale1().Settings() == "9600,N,7,1"; }},
    {"Opt_Stop1_2", [](Strumenti& st) { Opzione(&Strumenti::Opt_Stop1, st, 1); }, "Seriale 1", "Setting", "9600,N,8,2",
     [] { return Seriale1().Settings() == "9600,N,8,2"; }},
    {"Cmb_Tentativi1", Sceglie(&Strumenti::Cmb_Tentativi1, "7"), "Seriale 1", "Retry", "7",
     [] { return ComunicazioneMBus().TentativiComunicazione == 7; }},
    {"Cmb_TimeOut1", Sceglie(&Strumenti::Cmb_TimeOut1, "1000"), "Seriale 1", "Time Out", "1000",
     [] { return ComunicazioneMBus().TimeOutComunicazione == 1.0f; }},
    {"Chk_InUso1", [](Strumenti& st) { st.Chk_InUso1.setValue(0); }, "Seriale 1", "InUso", "NO",
     [] { return !LineaInUso(); }},
    // The two boxes of the key follow their box also while loading.
    {"Chk_MantieniRemoto1", [](Strumenti& st) { st.Chk_MantieniRemoto1.setValue(1); }, "Seriale 1", "Remoto", "SI",
     [] { return ImpostazioniBus().MantieniRemoto() && mdiForm().Cmd_Rem2.Caption == Stringa(2559); }, true},
    {"Chk_TastoRemLoc", [](Strumenti& st) { st.Chk_TastoRemLoc.setValue(0); }, "Seriale 1", "Tasto Remoto 1", "NO",
     [] { return !MostraTastoRemoto() && !mdiForm().Cmd_Rem2.Visible; }, true},
    // Supervision: intervals without switching the timers, counts, start modes.
    {"Cmd_TempoCiclo", Sceglie(&Strumenti::Cmd_TempoCiclo, "1000"), "Ciclo Misura", "Loop Misura", "1000",
     [] { return mdiForm().TimerLettura.Interval() == 1000 && !mdiForm().TimerLettura.Enabled(); }},
    {"CmbRemoto", Sceglie(&Strumenti::CmbRemoto, "2500"), "Ciclo Misura", "Loop Remoto", "2500",
     [] { return mdiForm().TimerRemoto.Interval() == 2500 && !mdiForm().TimerRemoto.Enabled(); }},
    {"Cmb_Errori", Sceglie(&Strumenti::Cmb_Errori, "10"), "Ciclo Misura", "Massimo numero errori", "10",
     [] { return ContatoriComunicazione().MaxErrori == 10; }},
    {"Cmb_Tentativi", Sceglie(&Strumenti::Cmb_Tentativi, "12"), "Start", "Tentativi", "12",
     [] { return TentativiRiconoscimento() == 12; }},
    {"Opt_ModoAvvio_0", [](Strumenti& st) { Opzione(&Strumenti::Opt_ModoAvvio, st, 0); }, "Start", "Modalita", "0",
     [] {
         return StatoEsecuzione().ModalitaAvvio == 0 && StatoEsecuzione().AttesaConsensoAnnullata &&
                mdiForm().StatusBar.Panels(3).Text == Stringa(2140) && !mdiForm().Toolbar.Buttons(16).Visible &&
                !mdiForm().TimerAvvioProgrammatore.Enabled();
     }},
    {"Opt_ModoAvvio_1", [](Strumenti& st) { Opzione(&Strumenti::Opt_ModoAvvio, st, 1); }, "Start", "Modalita", "1",
     [] {
         return StatoEsecuzione().ModalitaAvvio == 1 && StatoEsecuzione().AttesaConsensoAnnullata &&
                mdiForm().StatusBar.Panels(3).Text == Stringa(2141);
     }},
    {"Opt_ModoAvvio_3", [](Strumenti& st) { Opzione(&Strumenti::Opt_ModoAvvio, st, 3); }, "Start", "Modalita", "3",
     [] {
         return StatoEsecuzione().ModalitaAvvio == 3 && !StatoEsecuzione().AttesaConsensoAnnullata &&
                mdiForm().StatusBar.Panels(3).Text == Stringa(2142) && mdiForm().Toolbar.Buttons(16).Visible &&
                mdiForm().TimerAvvioProgrammatore.Enabled();
     }},
    // The recovery on the first tab.
    {"Chk_RecuperaStrumenti", [](Strumenti& st) { st.Chk_RecuperaStrumenti.setValue(0); }, "Ciclo Misura",
     "Recupero Strumenti 1", "NO", [] { return ContatoriComunicazione().CicliRecupero == -1; }},
    {"Cmb_Cicli", Sceglie(&Strumenti::Cmb_Cicli, "30"), "Ciclo Misura", "Recupero Strumenti 2", "30",
     [] { return ContatoriComunicazione().CicliRecupero == 30; }},
    // Recipes: the cycle values are stored only; the boxes set their flags.
    {"Cmb_TempoInsSeg", Sceglie(&Strumenti::Cmb_TempoInsSeg, "100"), "Ciclo Ricetta", "Cadenza_Spezzate_1", "100", {}},
    {"Cmb_TempoDelSeg", Sceglie(&Strumenti::Cmb_TempoDelSeg, "5000"), "Ciclo Ricetta", "Cadenza_Spezzate_2", "5000", {}},
    {"Cmb_TempoSetSeg", Sceglie(&Strumenti::Cmb_TempoSetSeg, "200"), "Ciclo Ricetta", "Cadenza_Spezzate_3", "200", {}},
    {"Cmb_Tentativi_Ricetta", Sceglie(&Strumenti::Cmb_Tentativi_Ricetta, "7"), "Ciclo Ricetta", "Retry", "7", {}},
    {"Cmb_TimeOut_Ricetta", Sceglie(&Strumenti::Cmb_TimeOut_Ricetta, "1000"), "Ciclo Ricetta", "Time Out", "1000", {}},
    {"Chk_AttivaAutomatico_8", [](Strumenti& st) { st.Chk_AttivaAutomatico(8).setValue(1); }, "Programmatore 9",
     "AUTOSET", "SI", [] { return AttivaAutomatico()[9]; }},
    {"Chk_AutoSet", [](Strumenti& st) { st.Chk_AutoSet.setValue(0); }, "Ciclo Ricetta", "SetEsterno", "NO",
     [] { return !SetEsternoAttivo(); }},
    // Acquisition: the unit of the recording interval.
    {"cbTempo", [](Strumenti& st) { st.cbTempo.setListIndex(0); }, "Form COMMESSA", "SplTimeUnit", "S",
     [] { return strumenti().tmrDataRecording.Interval() == 15000; }},
    // Network: the way of sending.
    {"Opt_Invio_1", [](Strumenti& st) { Opzione(&Strumenti::Opt_Invio, st, 1); }, "NetSend", "Sending", "1", {}},
};

class ControlliImpostazioni : public FinestraImpostazioni, public ::testing::WithParamInterface<CasoControllo> {
protected:
    void SetUp() override {
        FinestraImpostazioni::SetUp();
        Carica();
        const CasoControllo& c = GetParam();
        // Each case starts from a state that its value changes.
        if (c.applicato) {
            ASSERT_FALSE(c.applicato()) << "the plant already holds the value";
        }
        ASSERT_NE(Chiave(c.sezione, c.chiave), c.scritto);
    }
};

TEST_P(ControlliImpostazioni, WriteTheKeyAndApplyTheValueAtOnce) {
    const CasoControllo& c = GetParam();
    const QByteArray prima = Configurazione();
    const QString valorePrima = Chiave(c.sezione, c.chiave);
    c.scelta(strumenti());
    EXPECT_EQ(Chiave(c.sezione, c.chiave), c.scritto);
    if (c.applicato) {
        EXPECT_TRUE(c.applicato());
    }
    EXPECT_TRUE(Mostrati().isEmpty());
    // Its own key and no other: with the old value back the file is as it was.
    if (valorePrima != "<assente>") {
        Imposta(c.sezione, c.chiave, valorePrima);
        EXPECT_EQ(Configurazione(), prima);
    }
}

TEST_P(ControlliImpostazioni, WhileStartUpFillsThemNothingIsWrittenOrApplied) {
    const CasoControllo& c = GetParam();
    const QByteArray prima = Configurazione();
    StatoEsecuzione().CaricamentoImpostazioni = true;
    c.scelta(strumenti());
    EXPECT_EQ(Configurazione(), prima);
    if (c.applicato) {
        EXPECT_EQ(c.applicato(), c.applicatoInCaricamento);
    }
}

// A configuration file that cannot be written leaves the value chosen in force for the run.
TEST_P(ControlliImpostazioni, AFailedWriteLeavesTheValueApplied) {
    const CasoControllo& c = GetParam();
    ConfigurazioneNonScrivibile();
    c.scelta(strumenti());
    if (c.applicato) {
        EXPECT_TRUE(c.applicato());
    }
}

INSTANTIATE_TEST_SUITE_P(Pagine, ControlliImpostazioni, ::testing::ValuesIn(CONTROLLI), NomiCasi());

// Attempts and time-out apply whether the line is in use or not; putting the
// line in use applies the port, format, attempts and time-out that the page shows.
TEST_F(FinestraImpostazioni, TheLineRunsOnWhatThePageShows) {
    Imposta("Seriale 1", "InUso", "NO");
    ASSERT_TRUE(ImpostaPorta("7", "4800,E,7,2"));
    Carica();
    Strumenti& st = strumenti();
    EXPECT_FALSE(LineaInUso());
    EXPECT_EQ(Seriale1().CommPort(), 7);  // out of use: the file's line is not applied
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);

    st.Cmb_TimeOut1.setListIndex(Indice(st.Cmb_TimeOut1, "500"));
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.5f);
    st.Cmb_Tentativi1.setListIndex(Indice(st.Cmb_Tentativi1, "2"));
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);

    ComunicazioneMBus().TimeOutComunicazione = 0.3f;
    ComunicazioneMBus().TentativiComunicazione = 5;
    st.Chk_InUso1.setValue(1);
    EXPECT_TRUE(LineaInUso());
    EXPECT_EQ(Chiave("Seriale 1", "InUso"), "SI");
    EXPECT_EQ(Seriale1().CommPort(), 2);
    EXPECT_EQ(Seriale1().Settings(), "9600,N,8,1");
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.5f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);
}

// A loader stage that failed leaves its lists without a choice: ticking the
// line applies only what the page shows, and nothing writes an empty key.
TEST_F(FinestraImpostazioni, AStageThatFailedLeavesItsControlsUnchosen) {
    Imposta("Seriale 1", "Time Out", "205");  // stage 1 fails at the time-out
    ASSERT_TRUE(ImpostaPorta("7", "4800,E,7,2"));
    Carica();
    Strumenti& st = strumenti();
    EXPECT_EQ(st.Cmb_TimeOut1.ListIndex(), -1);
    EXPECT_EQ(st.Cmb_Tentativi1.ListIndex(), -1);
    EXPECT_EQ(st.Cmd_TempoCiclo.ListIndex(), -1);
    EXPECT_EQ(st.Cmd_TempoCiclo.ListCount(), 119);  // the lists are there to choose from
    EXPECT_EQ(mdiForm().TimerLettura.Interval(), 0);
    st.Chk_InUso1.setValue(0);
    st.Chk_InUso1.setValue(1);
    EXPECT_EQ(Seriale1().CommPort(), 2);         // the port and format the page shows
    EXPECT_EQ(Seriale1().Settings(), "9600,N,8,1");
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);  // no choice: the bus keeps its own
    EXPECT_EQ(Chiave("Seriale 1", "Time Out"), "205");

    // The reading timer, enabled, starts with the first choice of its interval.
    mdiForm().TimerLettura.setEnabled(true);
    st.Cmd_TempoCiclo.setListIndex(Indice(st.Cmd_TempoCiclo, "3000"));
    EXPECT_EQ(mdiForm().TimerLettura.Interval(), 3000);
    EXPECT_EQ(Chiave("Ciclo Misura", "Loop Misura"), "3000");
}

// Ticking the recovery takes the stored period, which the list's handler
// writes back; the stored value selects the item it rounds to, 100 when none.
TEST_F(FinestraImpostazioni, TickingTheRecoveryTakesTheStoredPeriod) {
    const struct {
        const char* memorizzato;  // nullptr: key missing
        const char* mostrato;     // the list's choice before the tick
        const char* scelto;
        int periodo;
    } casi[] = {{"30", "50", "30", 30}, {"50", "50", "50", 50}, {"35", "50", "30", 30},
                {"abc", "100", "100", 100}, {nullptr, "10", "100", 100}, {"100", "20", "100", 100}};
    Carica();
    Strumenti& st = strumenti();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.memorizzato ? c.memorizzato : "<assente>");
        st.Chk_RecuperaStrumenti.setValue(0);
        st.Cmb_Cicli.setListIndex(Indice(st.Cmb_Cicli, c.mostrato));
        EXPECT_EQ(ContatoriComunicazione().CicliRecupero, -1);  // chosen while unticked: stored, not in force
        EXPECT_EQ(Chiave("Ciclo Misura", "Recupero Strumenti 2"), c.mostrato);
        if (c.memorizzato) Imposta("Ciclo Misura", "Recupero Strumenti 2", c.memorizzato);
        else TogliChiave("Recupero Strumenti 2");
        st.Chk_RecuperaStrumenti.setValue(1);
        EXPECT_EQ(Chiave("Ciclo Misura", "Recupero Strumenti 1"), "SI");
        EXPECT_EQ(st.Cmb_Cicli.List(st.Cmb_Cicli.ListIndex()), c.scelto);
        EXPECT_EQ(Chiave("Ciclo Misura", "Recupero Strumenti 2"), c.scelto);
        EXPECT_EQ(ContatoriComunicazione().CicliRecupero, c.periodo);
    }
}

TEST_F(FinestraImpostazioni, StartModes) {
    Carica();
    Strumenti& st = strumenti();
    // Closing the wait box cancels the wait; choosing mode 2 arms the poll again.
    mdiForm().TimerAvvioProgrammatore.setEnabled(false);
    ChiusuraAttesaProg();
    Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, 0, 4);
    Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, 2, 4);
    EXPECT_FALSE(StatoEsecuzione().AttesaConsensoAnnullata);
    EXPECT_TRUE(mdiForm().TimerAvvioProgrammatore.Enabled());
    EXPECT_EQ(StatoEsecuzione().ModalitaAvvio, 2);
    // Mode 0 leaves the poll's timer to end at its next tick.
    Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, 0, 4);
    EXPECT_TRUE(StatoEsecuzione().AttesaConsensoAnnullata);
    EXPECT_TRUE(mdiForm().TimerAvvioProgrammatore.Enabled());

    // The identification attempts are read back with the mode.
    const struct { const char* memorizzato; int tentativi; } tentativi[] = {{"0", 1}, {"50", 20}, {"9", 9}};
    int modo = 1;
    for (const auto& t : tentativi) {
        Imposta("Start", "Tentativi", t.memorizzato);
        Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, modo, 4);
        modo = modo == 1 ? 3 : 1;
        EXPECT_EQ(TentativiRiconoscimento(), t.tentativi) << t.memorizzato;
        EXPECT_EQ(st.Cmb_Tentativi.ListIndex(), t.tentativi - 1);
    }
}

// The recipe exchanges run on the recipe cycle's values and give the line its own back.
TEST_F(FinestraImpostazioni, RecipeTrafficRunsOnTheRecipeValues) {
    Carica();
    Strumenti& st = strumenti();
    st.Cmb_TimeOut_Ricetta.setListIndex(Indice(st.Cmb_TimeOut_Ricetta, "900"));
    st.Cmb_Tentativi_Ricetta.setListIndex(Indice(st.Cmb_Tentativi_Ricetta, "8"));
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.2f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 3);
    {
        TrafficoRicetta ricetta;
        EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.9f);
        EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 8);
        // The line's values chosen meanwhile are those given back.
        st.Cmb_TimeOut1.setListIndex(Indice(st.Cmb_TimeOut1, "300"));
        ApplicaParametriRicetta();
    }
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 3);
    EXPECT_EQ(st.Cmb_TimeOut1.List(st.Cmb_TimeOut1.ListIndex()), "300");
}

TEST_F(FinestraImpostazioni, ModeThatCannotBeStoredHoldsForTheRun) {
    Carica();
    ConfigurazioneNonScrivibile();
    Strumenti::SelezionaOpzione(strumenti().Opt_ModoAvvio, 3, 4);
    EXPECT_EQ(StatoEsecuzione().ModalitaAvvio, 3);
    EXPECT_EQ(strumenti().Opt_ModoAvvio(3).Value(), 1);
    EXPECT_EQ(strumenti().Opt_ModoAvvio(2).Value(), 0);
}

// The load: captions, the network page, the recipe tab, the pointer, the loader.
TEST_F(FinestraImpostazioni, LoadSetsCaptionsAndTheNetworkPage) {
    Imposta("NetSend", "Host", "ufficio");
    Imposta("NetSend", "Sending", "1");
    Imposta("NetSend", "Porta", " 5001");
    PagineAbilitate().PaginaRicetteAbilitata = true;
    Carica();
    Strumenti& st = strumenti();
    EXPECT_EQ(st.Caption(), "Linee Seriali");
    QStringList tab;
    for (int t = 0; t < st.SSTab.Tabs(); ++t) tab << st.SSTab.TabCaption(t);
    EXPECT_EQ(tab, QStringList({"Strumenti", "Linea Seriale", "Supervisione", "Ricette", "Acquisizione", "Rete"}));
    EXPECT_EQ(st.Chk_Strumenti(7).Caption, "Strumento 8");
    EXPECT_EQ(st.Chk_Programmatore(0).Caption, "Programmatore 1");
    EXPECT_EQ(st.Opt_Com1(9).Caption, "COM 10");
    EXPECT_EQ(st.Opt_Parita1(2).Caption, "Dispari (O)");
    EXPECT_EQ(st.LabSeriale(7).Caption(), "Tentativi di riconoscimento:");
    EXPECT_EQ(st.LabSeriale(10).Caption(), "Time-Out [ms]:");
    EXPECT_EQ(st.Opt_ModoAvvio(3).Caption, "Supervisione solo durante lo stato \"RUN\" del programmatore/i");
    EXPECT_EQ(st.Chk_AttivaAutomatico(8).Caption, "Attiva automaticamente ricetta (Progr. 9)");
    EXPECT_EQ(st.Chk_AutoSet.Caption, "Funzione \"Set Esterno\" delle ricette ");
    EXPECT_EQ(st.Lab_SetExt(12).Caption().left(8), "#NETMSG:");
    EXPECT_EQ(st.Cmd_Test_Email.Caption, "Invio e-mail di prova");
    EXPECT_EQ(st.Chk_TastoRemLoc.Caption, "Mostra tasto Locale/Remoto");
    EXPECT_TRUE(st.FrmGestRicetta(0).Visible && st.FrmGestRicetta(1).Visible);

    EXPECT_EQ(st.Lab_NetSend.Caption(), "ufficio");
    EXPECT_EQ(st.Opt_Invio(1).Value(), 1);
    EXPECT_EQ(st.Opt_Invio(0).Value(), 0);
    EXPECT_EQ(st.TxT_PortaTelnet.Text(), "5001");
    EXPECT_TRUE(st.Txt_NetSend.Text().isEmpty());
    EXPECT_EQ(st.Lst_NetSend.ListCount(), 0);
    EXPECT_EQ(st.SSTab.Tab, 0);
    EXPECT_EQ(st.WindowState, StatoFinestra::Massimizzata);
}

// Without the recipe pages the recipe tab has no caption and no frames; its
// settings load all the same.
TEST_F(FinestraImpostazioni, WithoutTheRecipePagesTheRecipeTabIsEmpty) {
    PagineAbilitate().PaginaRicetteAbilitata = false;
    Carica();
    Strumenti& st = strumenti();
    EXPECT_EQ(st.SSTab.TabCaption(3), "");
    EXPECT_FALSE(st.FrmGestRicetta(0).Visible);
    EXPECT_FALSE(st.FrmGestRicetta(1).Visible);
    EXPECT_EQ(st.SSTab.Tab, 0);
    EXPECT_EQ(st.Cmb_TimeOut_Ricetta.List(st.Cmb_TimeOut_Ricetta.ListIndex()), "400");
    EXPECT_EQ(st.Chk_AutoSet.Value(), 1);
}

// Stored values of the way of sending and of the pointer that are neither "0"
// nor "1" take their meaning without a box.
struct CasoValoreStrano {
    const char* sending;  // nullptr: missing
    const char* cursore;
    int opzione;
    bool puntatore;
};
std::ostream& operator<<(std::ostream& os, const CasoValoreStrano& c) {
    return os << "Sending_" << (c.sending ? c.sending : "assente") << "_Cursore_" << (c.cursore ? c.cursore : "assente");
}
class ValoriStrani : public FinestraImpostazioni, public ::testing::WithParamInterface<CasoValoreStrano> {};

TEST_P(ValoriStrani, TakeTheirMeaningWithoutABox) {
    const CasoValoreStrano& c = GetParam();
    if (c.sending) Imposta("NetSend", "Sending", c.sending);
    if (c.cursore) Imposta("Start", "Cursore", c.cursore);
    const QByteArray prima = Configurazione();
    QList<bool> applicati;
    ImpostaApplicazionePuntatore([&](bool v) { applicati << v; });
    applicati.clear();
    Carica();
    EXPECT_EQ(strumenti().Opt_Invio(c.opzione).Value(), 1);
    EXPECT_EQ(strumenti().Opt_Invio(1 - c.opzione).Value(), 0);
    EXPECT_EQ(PuntatoreVisibile(), c.puntatore);
    EXPECT_EQ(applicati, QList<bool>({c.puntatore}));
    EXPECT_TRUE(Mostrati().isEmpty());
    EXPECT_EQ(Configurazione(), prima);  // start-up writes nothing back
}

INSTANTIATE_TEST_SUITE_P(Avvio, ValoriStrani,
                         ::testing::Values(CasoValoreStrano{nullptr, nullptr, 0, false}, CasoValoreStrano{"0", "0", 0, false},
                                           CasoValoreStrano{"1", "1", 1, true}, CasoValoreStrano{"7", "x", 0, true},
                                           CasoValoreStrano{"si", "2", 0, true}),
                         NomiCasi());

// Each activation: tab 0, the frame closed, the test button by level and
// switch, the recording controls read as the loader reads them.
TEST_F(FinestraImpostazioni, ActivationShowsTheFirstTabAndReloadsTheRecording) {
    Carica();
    Strumenti& st = strumenti();
    const struct {
        const char* tempo;  // nullptr: missing
        const char* unita;
        int indiceTempo;    // -1: left as it was
        int indiceUnita;
        const char* unitaScritta;
    } casi[] = {{"20", "s", 19, 0, "S"}, {"20", " m ", 19, 1, "M"}, {nullptr, nullptr, 29, 0, "S"},
                {"0", "S", -1, 0, "S"},  {"7", "x", 6, 1, "M"},     {"61", "M", -1, 1, "M"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tempo ? c.tempo : "-") + "/" + (c.unita ? c.unita : "-"));
        st.cmbTempo.setListIndex(9);  // (its handler stores "10")
        TogliChiave("SplTime");
        TogliChiave("SplTimeUnit");
        if (c.tempo) Imposta("Form COMMESSA", "SplTime", c.tempo);
        if (c.unita) Imposta("Form COMMESSA", "SplTimeUnit", c.unita);
        st.SSTab.Tab = 4;
        st.Frm_SetEsterno.Visible = true;
        st.Form_Activate();
        EXPECT_EQ(st.SSTab.Tab, 0);
        EXPECT_FALSE(st.Frm_SetEsterno.Visible);
        EXPECT_EQ(st.cmbTempo.ListIndex(), c.indiceTempo < 0 ? 9 : c.indiceTempo);
        EXPECT_EQ(st.cbTempo.ListIndex(), c.indiceUnita);
        EXPECT_EQ(Chiave("Form COMMESSA", "SplTimeUnit"), c.unitaScritta);
        const int secondi = (c.indiceTempo < 0 ? 9 : c.indiceTempo) + 1;
        EXPECT_EQ(st.tmrDataRecording.Interval(), c.indiceUnita == 0 ? secondi * 1000 : 60000);
    }
}

TEST_F(FinestraImpostazioni, TheTestNoticeButtonFollowsLevelAndSwitch) {
    Carica();
    for (const int livello : {0, 10, 20, 30, 50})
        for (const bool email : {false, true}) {
            LivelloUtente() = static_cast<int16_t>(livello);
            PagineAbilitate().EmailAbilitata = email;
            strumenti().Form_Activate();
            EXPECT_EQ(bool(strumenti().Cmd_Test_Email.Visible), livello >= 30 && email) << livello << " " << email;
        }
}

// The "Comms" command shows the window activated on its first tab; the close
// box hides it through the same command.
TEST_F(FinestraImpostazioni, CommsShowsItActivatedAndClosingHidesIt) {
    Carica();
    Strumenti& st = strumenti();
    st.SSTab.Tab = 2;
    EseguiComando("Comms");
    EXPECT_TRUE(st.Visible());
    EXPECT_EQ(st.SSTab.Tab, 0);
    st.SSTab.Tab = 5;
    EseguiComando(ComandoDellaPagina(st));
    EXPECT_FALSE(st.Visible());
    EXPECT_EQ(mdiForm().Toolbar.Buttons(11).Image, 7);
    EseguiComando("Comms");
    EXPECT_TRUE(st.Visible());
    EXPECT_EQ(st.SSTab.Tab, 0);
}

// The external settings frame: "..." opens it on the external file's path with
// the sequence lists loaded from their files; Ok stores the lists and, when
// the file holds another path, the path as loaded; Annulla and any activation
// only close it.
TEST_F(FinestraImpostazioni, ExternalSettingsFrame) {
    Carica();
    Strumenti& st = strumenti();
    cartella_.scrivi("2F.seq", "*\r\n#SLEEP:5\r\n");
    st.Cmd_AutoSet_Click();
    EXPECT_TRUE(st.Frm_SetEsterno.Visible);
    EXPECT_EQ(st.Txt_SetExt.Text(), "C:\\Supervisore\\Setting\\Auto.TXT");
    EXPECT_EQ(st.Lst_SetExtF(1).Voci(), std::vector<QString>{"#SLEEP:5"});
    Imposta("Ciclo Ricetta", "SetPath", "altro.txt");
    st.Lst_SetExtF(1).AddItem("#SLEEP:6");
    st.Cmd_Ann_Click();
    EXPECT_FALSE(st.Frm_SetEsterno.Visible);
    EXPECT_EQ(cartella_.leggi("2F.seq"), "*\r\n#SLEEP:5\r\n");
    st.Cmd_AutoSet_Click();
    EXPECT_EQ(st.Lst_SetExtF(1).Voci(), std::vector<QString>{"#SLEEP:5"});  // the edit was lost
    st.Form_Activate();
    EXPECT_FALSE(st.Frm_SetEsterno.Visible);
    EXPECT_EQ(Chiave("Ciclo Ricetta", "SetPath"), "altro.txt");
    st.Cmd_AutoSet_Click();
    st.Cmd_Chiudi_Click();
    EXPECT_FALSE(st.Frm_SetEsterno.Visible);
    EXPECT_EQ(Chiave("Ciclo Ricetta", "SetPath"), "C:\\Supervisore\\Setting\\Auto.TXT");
    EXPECT_EQ(cartella_.leggi("2F.seq"), "#SLEEP:5\r\n");
    EXPECT_EQ(cartella_.leggi("1V.seq"), "*\r\n");
    // The path unchanged: the file is not written again.
    const QByteArray prima = Configurazione();
    st.Cmd_AutoSet_Click();
    st.Cmd_Chiudi_Click();
    EXPECT_EQ(Configurazione(), prima);
}

TEST_F(FinestraImpostazioni, NetworkPage) {
    Imposta("NetSend", "Host", "magazzino");
    Imposta("NetSend", "Porta", "23");
    Carica();
    Strumenti& st = strumenti();

    // A listing: the first row only, no destination, a box that says why.
    ElencaComputer();
    EXPECT_EQ(st.Lst_NetSend.ListCount(), 1);
    EXPECT_EQ(st.Lst_NetSend.List(0), "< Indirizzo IP >");
    EXPECT_EQ(st.Lst_NetSend.ListIndex(), -1);
    EXPECT_EQ(st.Lab_NetSend.Caption(), "");
    ASSERT_EQ(Mostrati().size(), 1);
    EXPECT_EQ(Mostrati()[0].titolo, "Servizio Net Send");
    EXPECT_TRUE(Mostrati()[0].testo.startsWith("Errore inizializzazione net server ("));
    // A double-click on the label brings the stored destination back.
    st.Lab_NetSend_DblClick();
    EXPECT_EQ(st.Lab_NetSend.Caption(), "magazzino");

    // The first row asks for an address: typed, it is the destination; empty, nothing changes.
    dialoghi_->risposte = QStringList({"192.168.1.20", ""});
    st.Lst_NetSend.setListIndex(0);
    st.Lst_NetSend_DblClick();
    EXPECT_EQ(st.Lab_NetSend.Caption(), "192.168.1.20");
    EXPECT_EQ(Chiave("NetSend", "Host"), "192.168.1.20");
    EXPECT_EQ(Mostrati().last().titolo, "Selezione computer remoto");
    EXPECT_EQ(st.Lst_NetSend.ListIndex(), -1);
    st.Lst_NetSend.setListIndex(0);
    st.Lst_NetSend_DblClick();
    EXPECT_EQ(st.Lab_NetSend.Caption(), "192.168.1.20");
    EXPECT_EQ(Chiave("NetSend", "Host"), "192.168.1.20");
    // A computer's row is the destination; with no row chosen nothing is stored.
    st.Lst_NetSend.AddItem("PC-FORNO");
    st.Lst_NetSend.setListIndex(1);
    st.Lst_NetSend_DblClick();
    EXPECT_EQ(Chiave("NetSend", "Host"), "PC-FORNO");
    EXPECT_EQ(st.Lst_NetSend.ListIndex(), -1);
    st.Lst_NetSend_DblClick();
    EXPECT_EQ(Chiave("NetSend", "Host"), "PC-FORNO");

    // The port: stored trimmed with ">", reloaded by a double-click.
    st.TxT_PortaTelnet.setText(" 8080 ");
    st.TxT_PortaTelnet_DblClick();
    EXPECT_EQ(st.TxT_PortaTelnet.Text(), "23");
    st.TxT_PortaTelnet.setText(" 8080 ");
    st.Cmd_SalvaPorta_Click();
    EXPECT_EQ(Chiave("NetSend", "Porta"), "8080");

    // A message in the loaded mode (NET SEND, no sending program here): its
    // outcome journalled, the text emptied.
    st.Txt_NetSend.setText("Forno pronto");
    const int righe = formSinottico().Lst_Eventi.ListCount();
    InviaMessaggio();
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), righe + 1);
    EXPECT_TRUE(formSinottico().Lst_Eventi.List(righe).endsWith(": Messaggio non inviato (Invio non supportato)"));
    EXPECT_TRUE(st.Txt_NetSend.Text().isEmpty());
}

// The test notice through a real program that records its arguments.
class AvvisoDiProva : public FinestraImpostazioni {
protected:
    void SetUp() override {
        FinestraImpostazioni::SetUp();
        PagineAbilitate().EmailAbilitata = true;
        uscita_ = cartella_.percorso("argomenti.txt");
        cartella_.scrivi("posta.sh",
                         "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" \"" +
                             uscita_.toLocal8Bit() + "\"\n");
        QFile::setPermissions(cartella_.percorso("posta.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Imposta("External Programs", "Email", cartella_.percorso("posta.sh") + " -a");
        Carica();
    }
    // The arguments the program got, or nothing when it did not start within a while.
    QByteArray Argomenti(int attesaMs) {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(uscita_) && t.elapsed() < attesaMs) QThread::msleep(20);
        return QFile::exists(uscita_) ? cartella_.leggi("argomenti.txt") : QByteArray();
    }
    QString uscita_;
};

TEST_F(AvvisoDiProva, YesSendsATestMessage) {
    dialoghi_->risposte = QStringList({"Si"});
    EmailDiProva();
    ASSERT_EQ(Mostrati().size(), 1);
    EXPECT_EQ(Mostrati()[0].titolo, "Invio e-mail di prova");
    EXPECT_EQ(Mostrati()[0].testo.count('\r'), 2);  // three lines
    EXPECT_EQ(Mostrati()[0].stile & 0xF, Msg::SiNoAnnulla);
    EXPECT_EQ(Mostrati()[0].stile & 0xF0, Msg::Domanda);
    EXPECT_EQ(Argomenti(10000), QByteArray("-a\n%Messaggio di prova inviato dal programma: Brevant Tolvek\n"));
}

TEST_F(AvvisoDiProva, NoOpensTheProgramWithAnEmptyMessage) {
    dialoghi_->risposte = QStringList({"No"});
    EmailDiProva();
    EXPECT_EQ(Argomenti(10000), QByteArray("-a\n%\n"));
}

TEST_F(AvvisoDiProva, CancelSendsNothing) {
    dialoghi_->risposte = QStringList({"Annulla"});
    QList<QStringList> avvii;
    ImpostaAvvioProgrammi([&](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a); });
    EmailDiProva();
    EXPECT_EQ(Mostrati().size(), 1);
    EXPECT_TRUE(avvii.isEmpty());
    // With notices off, Yes asks and sends nothing either.
    PagineAbilitate().EmailAbilitata = false;
    dialoghi_->risposte = QStringList({"Si"});
    EmailDiProva();
    EXPECT_EQ(Mostrati().size(), 2);
    EXPECT_TRUE(avvii.isEmpty());
}

}  // namespace

}  // namespace
}  // namespace strumenti_test
