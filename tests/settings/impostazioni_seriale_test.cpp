// The communication and cycle settings loader, the start mode, and the
// Local/Remote key options.
#include "config/inizializza.h"
#include "shell/mdi_form.h"
#include "platform/stringhe.h"
#include "../config/caricamento_comune.h"
#include "comune/nomi_casi.h"
#include "units/caricatori_unita.h"
#include "shell/pulsanti.h"
#include "run/contatori.h"
#include "platform/stringhe.h"
#include "platform/timer.h"
#include "settings/impostazioni_seriale.h"
#include "settings/strumenti.h"
#include "settings/tasto_remoto.h"
#include "views/frm_allarmi.h"
#include "bus/comunicazione.h"
#include "platform/seriale.h"
#include "views/suoni.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace impostazioni_seriale_test {
namespace {
namespace {

// Returns the index of the only ticked option among the first numero, -1 when none is ticked and
// -2 when more than one is: with ticks at 1 and 3, trovata becomes 1 and then -2, and a third tick
// leaves it at -2.
int Selezionata(Matrice<CasellaSpunta>& opzioni, int numero) {
    int trovata = -1;
    for (int i = 0; i < numero; ++i)
        if (opzioni(i).Value() == 1) trovata = trovata == -1 ? i : -2;
    return trovata;
}

// Fixture for the loader tests; SetUp plants marks so that a test can tell which values a load
// overwrote and which it never reached.
class Impostazioni : public Caricamento {
protected:
    void SetUp() override {
        Caricamento::SetUp();
        // Marks that show which values the loader reached.
        ComunicazioneMBus().TimeOutComunicazione = -1;
        // Lets MaxErroriKeepsTheValueThatFailed see that 0 was stored even though the load failed.
        ContatoriComunicazione().MaxErrori = -1;
        StatoEsecuzione().CaricamentoImpostazioni = true;  // as start-up loads the window
    }
};

// A full load from the plant file must succeed, show no box and leave the configuration bytes
// identical, because loading with CaricamentoImpostazioni set writes nothing back.
TEST_F(Impostazioni, LoadsAndAppliesEveryValueWithoutWritingTheFile) {
    Impianto("impianto.ini");
    const QByteArray prima = Configurazione();
    Strumenti& st = strumenti();

    // On failure the boxes that were raised are printed, so the stage that stopped the load is
    // visible.
    ASSERT_TRUE(CaricaImpostazioniSeriale()) << Riquadri().join("\n").toStdString();
    EXPECT_TRUE(Mostrati().isEmpty());
    EXPECT_EQ(Configurazione(), prima);
    // The bus layer holds the line as loaded.
    EXPECT_EQ(Seriale1().CommPort(), 2);
    EXPECT_EQ(Seriale1().Settings(), "9600,N,8,1");
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.2f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 3);
    // Option indices are zero-based against the loaded values: port 2 ticks Opt_Com1(1), and
    // parity N ticks Opt_Parita1(0), since index 1 gives E in the operator test.
    EXPECT_EQ(Selezionata(st.Opt_Com1, 10), 1);
    EXPECT_EQ(Selezionata(st.Opt_Baud1, 5), 2);
    EXPECT_EQ(Selezionata(st.Opt_Parita1, 3), 0);
    EXPECT_EQ(Selezionata(st.Opt_Bit1, 2), 1);
    EXPECT_EQ(Selezionata(st.Opt_Stop1, 2), 0);
    EXPECT_TRUE(LineaInUso());
    EXPECT_EQ(st.Chk_InUso1.Value(), 1);

    // Lists: filled and selected.
    struct { Elenco* elenco; int voci; const char* prima; const char* selezione; } liste[] = {
        {&st.Cmb_Cicli, 10, "10", "50"},          {&st.Cmb_TimeOut1, 96, "50", "200"},
        {&st.Cmb_TimeOut_Ricetta, 96, "50", "400"}, {&st.Cmb_Tentativi1, 10, "1", "3"},
        {&st.Cmb_Tentativi_Ricetta, 10, "1", "4"}, {&st.Cmb_Errori, 100, "1", "5"},
        {&st.Cmb_TempoInsSeg, 50, "100", "500"},   {&st.Cmb_TempoDelSeg, 50, "100", "600"},
        {&st.Cmb_TempoSetSeg, 50, "100", "700"},   {&st.CmbRemoto, 16, "1000", "1500"},
        {&st.Cmd_TempoCiclo, 119, "1000", "2000"}, {&st.Cmb_Tentativi, 20, "1", "1"},
        {&st.cmbTempo, 60, "1", "15"},             {&st.cbTempo, 2, "Secondi", "Minuti"}};
    // Each list is checked for its item count, its first item and the text at its selected index,
    // so a wrong fill and a wrong selection fail separately.
    for (const auto& l : liste) {
        SCOPED_TRACE(l.prima);
        EXPECT_EQ(l.elenco->ListCount(), l.voci);
        EXPECT_EQ(l.elenco->List(0), l.prima);
        EXPECT_EQ(l.elenco->List(l.elenco->ListIndex()), l.selezione);
    }
    EXPECT_EQ(st.Chk_RecuperaStrumenti.Value(), 1);
    EXPECT_EQ(mdiForm().TimerLettura.Interval(), 2000);
    EXPECT_EQ(mdiForm().TimerLettura.Interval(), 2000);
    EXPECT_EQ(mdiForm().TimerRemoto.Interval(), 1500);
    EXPECT_EQ(ContatoriComunicazione().MaxErrori, 5);
    EXPECT_TRUE(SuoniAbilitati());
    EXPECT_EQ(frmAllarmi().Chk_Suoni.Value(), 1);
    // AttivaAutomatico is indexed from 1, while the check boxes start at 0, so element 1
    // corresponds to Chk_AttivaAutomatico(0).
    EXPECT_TRUE(AttivaAutomatico()[1]);
    EXPECT_FALSE(AttivaAutomatico()[2]);
    EXPECT_EQ(st.Chk_AttivaAutomatico(0).Value(), 1);
    EXPECT_TRUE(SetEsternoAttivo());
    EXPECT_EQ(st.Chk_AutoSet.Value(), 1);
    // The path keeps its case.
    EXPECT_EQ(PercorsiProgramma().FileSetEsterno, "C:\\Supervisore\\Setting\\Auto.TXT");
    // The Local/Remote key: shown, option off.
    EXPECT_TRUE(MostraTastoRemoto());
    EXPECT_EQ(st.Chk_TastoRemLoc.Value(), 1);
    EXPECT_TRUE(mdiForm().Cmd_Rem2.Visible);
    EXPECT_EQ(st.Chk_MantieniRemoto1.Value(), 0);
    // With the keep-remote option off the key shows caption 2560; with it on, caption 2559.
    EXPECT_EQ(mdiForm().Cmd_Rem2.Caption, Stringa(2560));
    EXPECT_EQ(SequenzaTastoRemoto(), "abc");
    EXPECT_EQ(PasswordTastoRemoto(), "segreto");
}

// The bus layer works with the loaded line; a line out of use leaves its defaults.
TEST_F(Impostazioni, TheBusLayerWorksWithTheLoadedLine) {
    Impianto("impianto.ini");
    // A value that no load would produce, so that the check below proves the load overwrote it.
    ComunicazioneMBus().TimeOutComunicazione = 9;
    ASSERT_TRUE(CaricaImpostazioniSeriale()) << Riquadri().join("\n").toStdString();
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.2f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 3);
    EXPECT_EQ(Seriale1().CommPort(), 2);
    EXPECT_EQ(Seriale1().Settings(), "9600,N,8,1");

    // A line out of use leaves the bus at its defaults.
    Impianto("vuoto.ini");
    // Loading a line out of use after one in use puts the bus back to 0.3 s and 5 attempts rather
    // than keeping 0.2 s and 3.
    ASSERT_TRUE(CaricaImpostazioniSeriale());
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 5);
}

TEST_F(Impostazioni, LineOutOfUseKeepsTheDefaults) {
    Impianto("vuoto.ini");
    // The port is set before the load, so that the following checks show the load left port 7 and
    // its settings in place.
    ASSERT_TRUE(ImpostaPorta("7", "4800,E,7,2"));
    ASSERT_TRUE(CaricaImpostazioniSeriale()) << Riquadri().join("\n").toStdString();
    EXPECT_EQ(Seriale1().CommPort(), 7);  // the port is not touched
    EXPECT_EQ(Seriale1().Settings(), "4800,E,7,2");
    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.3f);
    EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 5);
    EXPECT_EQ(strumenti().Chk_InUso1.Value(), 0);
    EXPECT_FALSE(LineaInUso());
    // Even without touching the port, the page ticks its default options: parity index 1 and stop
    // index 1.
    EXPECT_EQ(Selezionata(strumenti().Opt_Parita1, 3), 1);
    EXPECT_EQ(Selezionata(strumenti().Opt_Stop1, 2), 1);
    EXPECT_EQ(strumenti().Chk_RecuperaStrumenti.Value(), 0);  // default "NO"
    EXPECT_EQ(strumenti().Cmb_Cicli.List(strumenti().Cmb_Cicli.ListIndex()), "100");
    EXPECT_FALSE(SuoniAbilitati());
    EXPECT_FALSE(SetEsternoAttivo());
    // The default external-set file lies in the test folder; case is ignored here because only the
    // loaded path is required to keep its case.
    EXPECT_EQ(PercorsiProgramma().FileSetEsterno.toLower(), (cartella_.percorso() + "/Auto.txt").toLower());
}

// Values that load and what they select.
TEST_F(Impostazioni, ValuesThatSelectNothing) {
    // Worked values for the rule below: 25 gives 1.5, rounding to 2; 35 gives 2.5, rounding to 2;
    // 44 gives 3.4, giving 3; 5 gives -0.5, rounding to 0; 4 gives -0.6, rounding to -1, so no
    // item matches and 100 (index 9) is used. SplTime selects value - 1 and has no fallback.
    struct {
        Modifica modifica;
        Elenco Strumenti::*elenco;
        int indice;
    } casi[] = {
        // A stored period selects the item at value / 10 - 1, rounded half
        // to even; one that selects no item is the period 100.
        {{"Ciclo Misura", "Recupero Strumenti 2", "abc"}, &Strumenti::Cmb_Cicli, 9},
        {{"Ciclo Misura", "Recupero Strumenti 2", "0"}, &Strumenti::Cmb_Cicli, 9},
        {{"Ciclo Misura", "Recupero Strumenti 2", "4"}, &Strumenti::Cmb_Cicli, 9},
        {{"Ciclo Misura", "Recupero Strumenti 2", "5"}, &Strumenti::Cmb_Cicli, 0},
        {{"Ciclo Misura", "Recupero Strumenti 2", "25"}, &Strumenti::Cmb_Cicli, 2},
        {{"Ciclo Misura", "Recupero Strumenti 2", "35"}, &Strumenti::Cmb_Cicli, 2},
        {{"Ciclo Misura", "Recupero Strumenti 2", "44"}, &Strumenti::Cmb_Cicli, 3},
        {{"Ciclo Misura", "Recupero Strumenti 2", " 30 "}, &Strumenti::Cmb_Cicli, 2},
        {{"Ciclo Misura", "Recupero Strumenti 2", "104"}, &Strumenti::Cmb_Cicli, 9},
        {{"Form COMMESSA", "SplTime", "0"}, &Strumenti::cmbTempo, -1},
        {{"Form COMMESSA", "SplTime", "x"}, &Strumenti::cmbTempo, -1},
        {{"Form COMMESSA", "SplTime", "60"}, &Strumenti::cmbTempo, 59},
    };
    // Each case reloads the plant file and changes one key, so no case inherits another's change.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modifica);
        Impianto("impianto.ini");
        Imposta(c.modifica.sezione, c.modifica.chiave, c.modifica.valore);
        EXPECT_TRUE(CaricaImpostazioniSeriale());
        EXPECT_EQ((strumenti().*c.elenco).ListIndex(), c.indice);
    }
    Impianto("impianto.ini");
    // Lowercase "no" still leaves recovery ticked.
    Imposta("Ciclo Misura", "Recupero Strumenti 1", "no");  // only "NO" itself unticks
    EXPECT_TRUE(CaricaImpostazioniSeriale());
    EXPECT_EQ(strumenti().Chk_RecuperaStrumenti.Value(), 1);
}

// The recovery period holds from start-up on: a restarted station recovers
// removed units without the operator touching the settings.
TEST_F(Impostazioni, RecoveryPeriodFromStartUp) {
    // Pairs of the active flag, the stored period and the expected CicliRecupero. "35" maps to the
    // item "30" by the same rounding as the list, "abc" falls back to 100, and "NO" gives -1
    // whatever the period.
    const struct {
        const char* attivo;
        const char* periodo;
        int16_t cicli;
    } casi[] = {{"SI", "30", 30}, {"SI", "100", 100}, {"NO", "30", -1}, {"SI", "abc", 100}, {"SI", "35", 30}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.attivo) + " " + c.periodo);
        Impianto("impianto.ini");
        Imposta("Ciclo Misura", "Recupero Strumenti 1", c.attivo);
        Imposta("Ciclo Misura", "Recupero Strumenti 2", c.periodo);
        // A value that the load must replace in every case, including -1 for NO.
        ContatoriComunicazione().CicliRecupero = 55;
        EXPECT_TRUE(CaricaImpostazioniSeriale());
        EXPECT_EQ(ContatoriComunicazione().CicliRecupero, c.cicli);
    }
}

// One failing key change paired with the number of the message string the load must show.
struct CasoErrore {
    Modifica modifica;
    int messaggio;
};
// Lets gtest print a failing parameter as its key change.
std::ostream& operator<<(std::ostream& os, const CasoErrore& c) { return os << c.modifica; }

class ErroriImpostazioni : public Impostazioni, public ::testing::WithParamInterface<CasoErrore> {};

// Each bad key must fail the load with a single critical box, titled string 600 and carrying the
// stage's message; the style's 0xF0 bits hold the icon class.
TEST_P(ErroriImpostazioni, StopAtTheStage) {
    Impianto("impianto.ini");
    const Modifica& m = GetParam().modifica;
    Imposta(m.sezione, m.chiave, m.valore);
    FrmSplash().Show();
    EXPECT_FALSE(CaricaImpostazioniSeriale());
    EXPECT_FALSE(FrmSplash().Visible());  // the splash is gone before the box
    EXPECT_EQ(Riquadri(), QStringList({Stringa(600) + "|" + Stringa(GetParam().messaggio)}));
    EXPECT_EQ(Mostrati()[0].stile & 0xF0, Msg::Critico);
    // Nothing after the failing stage is applied: the reading timer keeps its
    // design interval 0 (it does not tick) unless stage 3 was passed.
    if (GetParam().messaggio < 604) {
        EXPECT_EQ(mdiForm().TimerLettura.Interval(), 0);
    }
    // Message 601 stops before the line stage, so the time-out still holds SetUp's -1.
    if (GetParam().messaggio < 602) {
        EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, -1);
    }
}

// Cases grouped by the stage that rejects them. Values off a list fail, as in Time Out 205 or
// 1010, Loop Remoto 900, errors 0 or 101, and SplTime 61, and so do lowercase parity, a missing
// field, a trailing comma and the zero-padded "0400".
INSTANTIATE_TEST_SUITE_P(Fasi, ErroriImpostazioni, ::testing::Values(
    CasoErrore{{"Ciclo Misura", "Recupero Strumenti 1", ""}, 601},
    CasoErrore{{"Ciclo Misura", "Recupero Strumenti 2", ""}, 601},
    CasoErrore{{"Ciclo Misura", "Recupero Strumenti 2", "500"}, 601},
    CasoErrore{{"Form COMMESSA", "SplTime", "61"}, 601},
    CasoErrore{{"Form COMMESSA", "SplTimeUnit", ""}, 601},
    CasoErrore{{"Form COMMESSA", "SplTimeUnit", "H"}, 601},
    CasoErrore{{"Seriale 1", "COM", "0"}, 602}, CasoErrore{{"Seriale 1", "COM", "11"}, 602},
    CasoErrore{{"Seriale 1", "COM", ""}, 602}, CasoErrore{{"Seriale 1", "COM", "uno"}, 602},
    CasoErrore{{"Seriale 1", "Setting", "9600,n,8,1"}, 602}, CasoErrore{{"Seriale 1", "Setting", "9600,N,8"}, 602},
    CasoErrore{{"Seriale 1", "Setting", "9601,N,8,1"}, 602}, CasoErrore{{"Seriale 1", "Setting", "9600,N,9,1"}, 602},
    CasoErrore{{"Seriale 1", "Setting", "9600,N,8,1,"}, 602}, CasoErrore{{"Seriale 1", "Time Out", "205"}, 602},
    CasoErrore{{"Seriale 1", "Time Out", "1010"}, 602}, CasoErrore{{"Seriale 1", "Retry", "11"}, 602},
    CasoErrore{{"Seriale 1", "Retry", ""}, 602}, CasoErrore{{"Seriale 1", "InUso", ""}, 602},
    CasoErrore{{"Ciclo Ricetta", "Cadenza_Spezzate_1", "550"}, 603}, CasoErrore{{"Ciclo Ricetta", "Retry", ""}, 603},
    CasoErrore{{"Ciclo Ricetta", "Time Out", "0400"}, 603},
    CasoErrore{{"Ciclo Misura", "Loop Misura", "1250"}, 604}, CasoErrore{{"Ciclo Misura", "Loop Remoto", "900"}, 604},
    CasoErrore{{"Ciclo Misura", "Massimo numero errori", "0"}, 604},
    CasoErrore{{"Ciclo Misura", "Massimo numero errori", "101"}, 604},
    CasoErrore{{"Ciclo Misura", "Massimo numero errori", "99999"}, 604},
    CasoErrore{{"SUONI", "UsaSuoni", ""}, 605},
    CasoErrore{{"Programmatore 9", "AUTOSET", ""}, 606}, CasoErrore{{"Ciclo Ricetta", "SetEsterno", ""}, 606}), NomiCasi());

// The plant's port 2 is open; when it cannot be opened again on the loaded
// settings, the bus refuses them and the line stage fails.
TEST_F(Impostazioni, RefusalOfTheBusFailsTheLineStage) {
    Impianto("impianto.ini");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    qputenv("SUPERVISORE_COM2", ptsname(master));
    ASSERT_TRUE(ImpostaPorta("2", "9600,N,8,1"));
    ASSERT_TRUE(ApriPorta(true));
    qputenv("SUPERVISORE_COM2", "/dev/nessun-dispositivo");
    EXPECT_FALSE(CaricaImpostazioniSeriale());
    // The variable and the terminal are cleared before the assertions, so a failed check cannot
    // leave them set for later tests.
    qunsetenv("SUPERVISORE_COM2");
    ::close(master);
    EXPECT_EQ(Riquadri(), QStringList({Stringa(600) + "|" + Stringa(602)}));
}

// The error limit is stored before it is checked, so a rejected 0 remains in MaxErrori.
TEST_F(Impostazioni, MaxErroriKeepsTheValueThatFailed) {
    Impianto("impianto.ini");
    Imposta("Ciclo Misura", "Massimo numero errori", "0");
    EXPECT_FALSE(CaricaImpostazioniSeriale());
    EXPECT_EQ(ContatoriComunicazione().MaxErrori, 0);
}

// Cases: an interval of 500 or abc falls back to 5000; retries of 0 or empty become 1 and 25
// becomes 20; mode "7" gives 0 but the key keeps "7"; "x" gives 0 and writes "0"; without any
// STATUS, option 2 is disabled and mode 2 becomes 0.
TEST_F(Impostazioni, StartMode) {
    struct {
        const char* tempo;
        const char* modalita;  // nullptr: key left as in the plant
        const char* tentativi;
        bool senzaStato;
        int intervallo, modo, numeroTentativi;
        const char* scritto;   // [Start] "Modalita" afterwards
    } casi[] = {
        {"3000", nullptr, "7", false, 3000, 2, 7, "2"},
        {"500", "2", "0", true, 5000, 0, 1, "0"},     // no STATUS: mode 2 cannot be chosen
        {"60000", "7", "25", false, 60000, 0, 20, "7"},
        {"abc", "3", "", false, 5000, 3, 1, "3"},
        {"1000", "x", "4", false, 1000, 0, 4, "0"},   // not a number: option 0 written back
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tempo);
        Impianto("impianto.ini");
        Imposta("Start", "TempoModalita", c.tempo);
        if (c.modalita) Imposta("Start", "Modalita", c.modalita);
        Imposta("Start", "Tentativi", c.tentativi);
        if (c.senzaStato) {
            Imposta("Programmatore 1", "STATUS", "");
            Imposta("Programmatore 2", "STATUS", "");
        }
        ASSERT_TRUE(CaricaImpostazioniSeriale());
        // Cleared so that the retries seen come from the two calls below, which run in this order
        // after the load.
        TentativiRiconoscimento() = 0;
        VerificaModoAvvio();
        LeggiModalitaAvvio();
        Strumenti& st = strumenti();
        EXPECT_EQ(mdiForm().TimerAvvioProgrammatore.Interval(), c.intervallo);
        EXPECT_EQ(StatoEsecuzione().ModalitaAvvio, c.modo);
        EXPECT_EQ(Selezionata(st.Opt_ModoAvvio, 4), c.modo);
        EXPECT_EQ(st.Opt_ModoAvvio(2).Enabled, !c.senzaStato);
        // The toolbar button 16 is shown only for start modes 2 and 3.
        EXPECT_EQ(mdiForm().Toolbar.Buttons(16).Visible, c.modo >= 2);
        EXPECT_EQ(mdiForm().Toolbar.Buttons(16).Visible, c.modo >= 2);
        EXPECT_EQ(TentativiRiconoscimento(), c.numeroTentativi);
        // The retries list starts at 1, so n retries select index n - 1.
        EXPECT_EQ(st.Cmb_Tentativi.ListIndex(), c.numeroTentativi - 1);
        EXPECT_EQ(LeggiIni("Start", "Modalita", ""), c.scritto);
    }
}

// Loading is switched off, so each call writes its key; "?" is stored before each call so that the
// value read back shows what that call wrote. Repeating -1 gives the same result each time, while
// 1 and 0 both turn the option off.
TEST_F(Impostazioni, KeepRemoteOption) {
    Impianto("impianto.ini");
    Strumenti& st = strumenti();
    StatoEsecuzione().CaricamentoImpostazioni = false;
    struct { int attivo; bool acceso; const char* scritto; } casi[] = {
        {-1, true, "SI"}, {-1, true, "SI"}, {1, false, "NO"}, {0, false, "NO"}, {-1, true, "SI"}};
    for (const auto& c : casi) {
        Imposta("Seriale 1", "Remoto", "?");
        ImpostaMantieniRemoto(c.attivo);
        EXPECT_EQ(ImpostazioniBus().MantieniRemoto(), c.acceso);  // as the bus sees it
        EXPECT_EQ(st.Chk_MantieniRemoto1.Value(), c.acceso ? 1 : 0);
        EXPECT_EQ(mdiForm().Cmd_Rem2.Caption, Stringa(c.acceso ? 2559 : 2560));
        EXPECT_EQ(LeggiIni("Seriale 1", "Remoto", ""), c.scritto);
    }
    // The box's own click goes through the same routine.
    st.Chk_MantieniRemoto1.setValue(0);
    EXPECT_FALSE(ImpostazioniBus().MantieniRemoto());
    EXPECT_EQ(LeggiIni("Seriale 1", "Remoto", ""), "NO");

    // The key: hidden with the option off, the option keeps its state and caption.
    MostraTastoRemoto() = false;
    // Hiding the key also unticks its box and writes NO; the caption is left as the option set it.
    ImpostaTastoRemoto();
    EXPECT_FALSE(mdiForm().Cmd_Rem2.Visible);
    EXPECT_EQ(st.Chk_TastoRemLoc.Value(), 0);
    EXPECT_EQ(LeggiIni("Seriale 1", "Tasto Remoto 1", ""), "NO");
    EXPECT_EQ(mdiForm().Cmd_Rem2.Caption, Stringa(2560));
    st.Chk_TastoRemLoc.setValue(1);
    EXPECT_TRUE(MostraTastoRemoto() && mdiForm().Cmd_Rem2.Visible);
    EXPECT_EQ(LeggiIni("Seriale 1", "Tasto Remoto 1", ""), "SI");
}

TEST_F(Impostazioni, NothingIsWrittenWhileLoading) {
    Impianto("impianto.ini");
    // YES and yes are read as on, yet the file must stay byte-identical while loading.
    Imposta("Seriale 1", "Remoto", "YES");
    Imposta("Seriale 1", "Tasto Remoto 1", "yes");
    const QByteArray prima = Configurazione();
    ASSERT_TRUE(CaricaImpostazioniSeriale());
    EXPECT_TRUE(ImpostazioniBus().MantieniRemoto());
    EXPECT_EQ(strumenti().Chk_MantieniRemoto1.Value(), 1);
    frmAllarmi().Chk_Suoni.setValue(0);
    EXPECT_EQ(Configurazione(), prima);
    // After start-up the sound switch writes its key.
    StatoEsecuzione().CaricamentoImpostazioni = false;
    frmAllarmi().Chk_Suoni.setValue(1);
    EXPECT_TRUE(SuoniAbilitati());
    EXPECT_EQ(LeggiIni("SUONI", "UsaSuoni", ""), "SI");
}

// Each control change below is written to its key and applied at once, because
// CaricamentoImpostazioni is false.
TEST_F(Impostazioni, OperatorChangesAreWrittenAndAppliedAtOnce) {
    Impianto("impianto.ini");
    ASSERT_TRUE(CaricaImpostazioniSeriale());
    VerificaModoAvvio();
    LeggiModalitaAvvio();
    StatoEsecuzione().CaricamentoImpostazioni = false;
    Strumenti& st = strumenti();

    // The time-out list runs from 50 in steps of 10, so index 45 is 500 ms, applied as 0.5 s.
    st.Cmb_TimeOut1.setListIndex(45);  // 500 ms
    Strumenti::SelezionaOpzione(st.Opt_Parita1, 1, 3);
    Strumenti::SelezionaOpzione(st.Opt_Com1, 3, 10);
    st.Cmd_TempoCiclo.setListIndex(8);  // 5000 ms
    // The error list starts at 1, so index 9 gives MaxErrori 10.
    st.Cmb_Errori.setListIndex(9);
    Strumenti::SelezionaOpzione(st.Opt_ModoAvvio, 3, 4);
    // Index 4 with unit index 0 (seconds) gives 5 s, so the recording timer runs at 5000 ms and
    // the unit key is S.
    st.cmbTempo.setListIndex(4);
    st.cbTempo.setListIndex(0);

    EXPECT_FLOAT_EQ(ComunicazioneMBus().TimeOutComunicazione, 0.5f);
    EXPECT_EQ(Seriale1().CommPort(), 4);
    EXPECT_EQ(Seriale1().Settings(), "9600,E,8,1");
    EXPECT_EQ(LeggiIni("Seriale 1", "Time Out", ""), "500");
    EXPECT_EQ(LeggiIni("Seriale 1", "Setting", ""), "9600,E,8,1");
    EXPECT_EQ(LeggiIni("Seriale 1", "COM", ""), "4");
    EXPECT_EQ(mdiForm().TimerLettura.Interval(), 5000);
    EXPECT_EQ(LeggiIni("Ciclo Misura", "Loop Misura", ""), "5000");
    EXPECT_EQ(ContatoriComunicazione().MaxErrori, 10);
    EXPECT_EQ(mdiForm().StatusBar.Panels(3).Text, Stringa(2142));
    EXPECT_TRUE(mdiForm().TimerAvvioProgrammatore.Enabled());
    EXPECT_EQ(StatoEsecuzione().ModalitaAvvio, 3);
    EXPECT_EQ(LeggiIni("Start", "Modalita", ""), "3");
    EXPECT_EQ(st.tmrDataRecording.Interval(), 5000);
    EXPECT_EQ(LeggiIni("Form COMMESSA", "SplTimeUnit", ""), "S");
}

// The scripted dialog answers the single prompt; the test checks that it was a Password dialog
// with title 2570 and text 2569.
TEST_F(Impostazioni, PasswordPromptIsMaskedFromTheStart) {
    dialoghi_->risposte << "segreto";
    EXPECT_EQ(ChiediPasswordTastoRemoto().value_or(""), "segreto");
    ASSERT_EQ(Mostrati().size(), 1);
    EXPECT_EQ(Mostrati()[0].tipo, "Password");
    EXPECT_EQ(Mostrati()[0].titolo, Stringa(2570));
    EXPECT_EQ(Mostrati()[0].testo, Stringa(2569));
}

}  // namespace

}  // namespace
}  // namespace impostazioni_seriale_test
