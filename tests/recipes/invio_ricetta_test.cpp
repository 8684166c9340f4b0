// The recipe send and its read-back check against the simulated plant: the
// exact requests and pauses of a whole send, the operator's answer when the
// program is stored already, the memory, the programmer's state and identity,
// automatic activation, keep-remote, plant 0 and coils; an Italian station's
// recipe file opened, saved and sent on a station of either number format;
// then faults struck in each step and stage, each ending in the failure exit
// with nothing sent after the fault but the releases, and the line's settings
// back.
#include <QByteArray>
#include <QLocale>

#include <string>
#include <vector>

#include "../cycle/banco_impianto.h"

#include "bus/comunicazione.h"
#include "bus/parametri.h"
#include "bus/programmatore.h"
#include "comune/main_test.h"
#include "comune/nomi_casi.h"
#include "comune/richieste.h"
#include "comune/tempi_bus.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "control/consenso.h"
#include "cycle/attivazione_progressivo.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/invio_ricetta.h"
#include "recipes/parametri_ricetta.h"
#include "ricetta_prova.h"
#include "run/stato.h"
#include "settings/impostazioni_seriale.h"
#include "settings/strumenti.h"
#include "settings/traffico_ricetta.h"
#include "comune/tabella_unita.h"

namespace invio_ricetta_test {
namespace {
namespace {

using Trame = std::vector<std::string>;
Trame operator+(Trame a, const Trame& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Programmer 1 at 10 (remote coil 0), instrument 1 of plant 1 at 1 (coil 0,
// register 200, coil 5), instrument 2 of plant 2 at 2, instrument 3 of plant
// 0 at 3 (no remote coil).
const std::string IMPIANTO_INVIO =
    "unita 10 ero-programmatore codice=1041 remoto=0\nh 10 300 0\n"
    "unita 1 ero-regolatore remoto=0\nh 1 200 0\nc 1 5 0\n"
    "unita 2 ero-regolatore remoto=0\nh 2 200 0\n"
    "unita 3 ero-regolatore\nh 3 200 0\n";

// The programmer's state check (identity, remote, state, release).
Trame ControlloStato() {
    return {Frame(10, 3, 120, 1), Frame(10, 3, 121, 1), Frame(10, 1, 0, 1), Frame(10, 5, 0, 0xFF00),
            Frame(10, 3, 89, 1),  Frame(10, 1, 0, 1),   Frame(10, 5, 0, 0)};
}
Trame InRemoto(int a) { return {Frame(a, 1, 0, 1), Frame(a, 5, 0, 0xFF00)}; }
Trame InLocale(int a) { return {Frame(a, 1, 0, 1), Frame(a, 5, 0, 0)}; }
Trame GiaRemoto() { return {Frame(10, 1, 0, 1)}; }
std::string S(int registro, int valore) { return Frame(10, 6, registro, valore); }
std::string L(int registro) { return Frame(10, 3, registro, 1); }
// A write to the programmer after its remote step.
Trame W(int registro, int valore) { return GiaRemoto() + Trame{S(registro, valore)}; }
Trame RL(int registro) { return GiaRemoto() + Trame{L(registro)}; }

// The recipe of the tests: program 5, a ramp to 100.0 in 01:30 (PID 2, event
// 1 on) and a soak of 00:45 (tracking 3); event 3 a timer at 00:30 and 01:00.
const std::vector<RigaRicettaProva> DUE_RIGHE = {{"100.0", "01:30", "2", "", {1}}, {"100.0", "00:45", "", "3", {}}};

// The send's part from the program selection to the release after the parameters.
Trame Scrittura() {
    return InRemoto(10) + Trame{S(600, 5), L(601), L(102)} + W(602, 0) + W(603, 0) + W(604, 1) + W(605, 0) +
           W(606, 1) + W(608, 0) + W(618, 32767) + W(619, 0) + W(620, 0) + W(621, 2) + W(625, 3) + W(626, 30) +
           W(627, 60) + W(628, 32767) + Trame{L(601)} + GiaRemoto() +
           Trame{S(700, 1), S(701, 2), S(703, 1000), S(704, 90), S(706, 2), S(707, 0), S(708, 1), L(601)} + GiaRemoto() +
           Trame{S(700, 2), S(701, 2), S(703, 1000), S(704, 45), S(706, 0), S(707, 3), S(708, 0), L(601)} + W(88, 5) +
           W(300, 125) + InLocale(10) + InRemoto(1) + Trame{Frame(1, 6, 200, 5)} + InLocale(1);
}

Trame Verifica() {
    Trame t = InRemoto(10) + Trame{S(600, 5), L(601)} + RL(602) + RL(603) + GiaRemoto();
    for (int r = 604; r <= 617; ++r) t.push_back(L(r));
    for (int r = 618; r <= 623; ++r) t = t + RL(r);
    t = t + W(625, 3) + Trame{L(626), L(627), L(628)};
    for (int s = 1; s <= 2; ++s)
        t = t + GiaRemoto() + Trame{S(700, s), S(701, 0), L(702), L(703), L(704), L(706), L(707), L(708)};
    return t + RL(300) + InLocale(10) + InRemoto(1) + Trame{Frame(1, 3, 200, 1)} + InLocale(1);
}

class InvioRicetta : public BancoImpianto {
protected:
    void Prepara(const std::string& righe = "", const std::vector<RigaRicettaProva>& ricetta = DUE_RIGHE) {
        ImpostaLingua(Lingua::Inglese);
        cartella.scrivi("Supervisore.INI", INI_RICETTA);
        ApriSuImpianto(IMPIANTO_INVIO + righe);
        RigaUnitaTabella("2", "0", "12", "2");
        RigaUnitaTabella("10", "0", "41", "90");
        RigaUnitaTabella("1", "0", "12", "1");
        RigaUnitaTabella("3", "-1", "12", "3");
        FrmProgrammer().Carica();
        ApriRicettaProva(ricetta);
        FrmProgrammer().Frm_AltroStrumento(0).Tag = "1";
        FrmProgrammer().Frm_AltroStrumento(1).Tag = "2";
        FrmProgrammer().Frm_AltroStrumento(2).Tag = "";
        ParametroProva(0, 1, 300, 3, 6, 1);
        ParametroProva(1, 1, 200, 3, 6, 0);
        ParametroProva(2, 1, 200, 3, 6, 0);
        ParametroProva(3, 1, 200, 3, 6, 0);
        PannelliRicetta& pr = pannelliRicetta();
        pr.Txt_ValAltriP(0).setText("12.5");
        pr.Txt_ValAltriS(1)(0).setText("5");
        pr.Txt_ValAltriS(2)(0).setText("6");
        pr.Txt_ValAltriS(3)(0).setText("7");
        RemotoCorrente() = {0, 5, 1};
        Strumenti& st = strumenti();
        Scegli(st.Cmb_Tentativi1, "2");
        Scegli(st.Cmb_Tentativi_Ricetta, "1");
        Scegli(st.Cmb_TempoDelSeg, "300");
        Scegli(st.Cmb_TempoInsSeg, "400");
        TempiDiAttesa(ATTESA_RISPOSTA_MS, 2 * ATTESA_RISPOSTA_MS);
        StatoEsecuzione().SupervisioneAttiva = false;
        Traffico();
        sonni.clear();
    }
    // The line's and the recipe's time-outs, the line's in force. They differ,
    // so a check sees which of them is.
    void TempiDiAttesa(int lineaMs, int ricettaMs) {
        Strumenti& st = strumenti();
        Scegli(st.Cmb_TimeOut1, QString::number(lineaMs));
        Scegli(st.Cmb_TimeOut_Ricetta, QString::number(ricettaMs));
        RipristinaParametriLinea();
        lineaMs_ = lineaMs;
    }
    // The send; afterwards the line's settings are on the bus again and the editor shows its tabs.
    EsitoInvio Invia(int impianto = 1, int programmatore = 1, int indirizzo = 10) {
        const EsitoInvio e = InviaRicettaImpianto(impianto, programmatore, indirizzo, esito);
        EXPECT_EQ(ComunicazioneMBus().TentativiComunicazione, 2);
        EXPECT_NEAR(ComunicazioneMBus().TimeOutComunicazione, lineaMs_ / 1000.0, 1e-6);
        EXPECT_TRUE(FrmProgrammer().SSTab1.Visible);
        EXPECT_FALSE(FrmProgrammer().Frm_MonitorLettura.Visible);
        EXPECT_FALSE(StatoEsecuzione().TrasferimentoRicettaInCorso);
        return e;
    }
    // The ids of the boxes shown, as "id" (the texts are the string table's).
    std::vector<int> Messaggi() const {
        std::vector<int> m;
        for (const auto& d : dialoghi->mostrati)
            for (int id = 1820; id <= 1829; ++id)
                if (d.testo.startsWith(Stringa(id).section("|1|", 0, 0))) {
                    m.push_back(id);
                    break;
                }
        return m;
    }
    std::string Leggi(const std::string& cosa) {
        std::vector<std::string> r;
        EXPECT_TRUE(impianto.Comando("leggi " + cosa, &r)) << impianto.Errore();
        return r.empty() ? std::string() : r.front();
    }
    std::vector<std::string> Scambi() {
        std::vector<std::string> r;
        EXPECT_TRUE(impianto.Comando("scambi", &r)) << impianto.Errore();
        return r;
    }

    bool esito = true;
    int lineaMs_ = 0;
};

}  // namespace

// A whole send to a free place: every request in order, every pause, the
// program in the plant's memory afterwards, the success box.
TEST_F(InvioRicetta, SendsAndChecksTheWholeRecipe) {
    Prepara();
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    EXPECT_TRUE(esito);
    EXPECT_EQ(Traffico(), ControlloStato() + Scrittura() + Verifica());
    EXPECT_EQ(sonni, (std::vector<int>{300, 400, 400, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 300, 300, 300}));
    EXPECT_EQ(Leggi("h 10 601"), "2");
    EXPECT_EQ(Leggi("c 10 0"), "0");  // back in local mode
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Recipe correctly sent.");
    EXPECT_EQ(dialoghi->mostrati[0].stile & 0xF0, Msg::Informazione);
    EXPECT_EQ(FrmProgrammer().PBar_MonitorLettura.Value, 100);
}

namespace {

struct CasoGuasto {
    const char* nome;
    std::string comando;     // told to the plant before the send
    std::string ultima;      // the last request before the releases
    int occorrenza;          // which occurrence of it in the whole send
    Trame rilasci;
};
std::ostream& operator<<(std::ostream& os, const CasoGuasto& c) { return os << c.nome; }

class GuastiInvio : public InvioRicetta, public ::testing::WithParamInterface<CasoGuasto> {};

}  // namespace

// A fault struck in a step or a stage: the send asks exactly what a whole send
// asks up to the faulty exchange, then only releases the units it switched,
// and ends in the failure box.
TEST_P(GuastiInvio, EndInTheFailureExitWithOnlyTheReleasesAfterTheFault) {
    const CasoGuasto& c = GetParam();
    Prepara();
    // A silent unit is waited out once, in the recipe's steps.
    if (c.comando.find(" silenzio") != std::string::npos) TempiDiAttesa(ATTESA_RISPOSTA_MS, ATTESA_UNITA_MUTA_MS);
    Comando(c.comando);
    EXPECT_EQ(Invia(), EsitoInvio::Fallita);
    EXPECT_FALSE(esito);
    const Trame tutto = ControlloStato() + Scrittura() + Verifica();
    size_t fine = 0;
    for (int n = 0; fine < tutto.size(); ++fine)
        if (tutto[fine] == c.ultima && ++n == c.occorrenza) break;
    ASSERT_LT(fine, tutto.size());
    EXPECT_EQ(Traffico(), Trame(tutto.begin(), tutto.begin() + static_cast<long>(fine) + 1) + c.rilasci);
    EXPECT_EQ(Messaggi(), (std::vector<int>{1828}));
    EXPECT_EQ(dialoghi->mostrati.last().stile & 0xF0, Msg::Esclamazione);
    EXPECT_EQ(dialoghi->mostrati.last().testo, Stringa(1828) + "\r" + Stringa(1829));
}

INSTANTIATE_TEST_SUITE_P(
    Passi, GuastiInvio,
    ::testing::Values(
        CasoGuasto{"conteggio muto", "guasto 10 silenzio fc=3 reg=601", L(601), 1, InLocale(10)},
        CasoGuasto{"eco errato del set point iniziale", "guasto 10 eco reg=618", S(618, 32767), 1, InLocale(10)},
        CasoGuasto{"eco errato della durata del secondo segmento", "guasto 10 eco reg=704 da=2", S(704, 45), 1,
                   InLocale(10)},
        CasoGuasto{"inserimento non eseguito", "guasto 10 finto reg=701 scritto=2 da=2", L(601), 4, InLocale(10)},
        CasoGuasto{"parametro del programmatore muto", "guasto 10 silenzio fc=6 reg=300", S(300, 125), 1,
                   InLocale(10)},
        CasoGuasto{"strumento che risponde male", "guasto 1 eco reg=200", Frame(1, 6, 200, 5), 1, InLocale(1)},
        CasoGuasto{"verifica unita delle stasi", "rilettura 10 602 1", L(602), 1, InLocale(10)},
        CasoGuasto{"verifica tempo del timer", "rilettura 10 627 61", L(627), 1, InLocale(10)},
        CasoGuasto{"verifica set point muto", "guasto 10 silenzio fc=3 reg=703 da=2", L(703), 2, InLocale(10)},
        CasoGuasto{"verifica inseguimento del secondo segmento", "rilettura 10 707 4 da=2", L(707), 2,
                   InLocale(10)},
        CasoGuasto{"verifica parametro del programmatore", "rilettura 10 300 99", L(300), 1, InLocale(10)},
        CasoGuasto{"verifica parametro dello strumento", "rilettura 1 200 77", Frame(1, 3, 200, 1), 1, InLocale(1)}),
    NomiCasi());

namespace {

struct CasoStato {
    const char* nome;
    std::string riga;
    int messaggio;
};
std::ostream& operator<<(std::ostream& os, const CasoStato& c) { return os << c.nome; }

class StatiProgrammatore : public InvioRicetta, public ::testing::WithParamInterface<CasoStato> {};

}  // namespace

// A programmer not in Edit, foreign or silent: its box, then the failure box;
// nothing of the recipe is written.
TEST_P(StatiProgrammatore, RefuseBeforeTheRecipe) {
    Prepara(GetParam().riga);
    // A silent programmer is silent from the state check's first request on.
    if (GetParam().riga.find(" silenzio") != std::string::npos)
        TempiDiAttesa(ATTESA_SILENZIO_MS, 2 * ATTESA_RISPOSTA_MS);
    EXPECT_EQ(Invia(), EsitoInvio::Fallita);
    EXPECT_FALSE(esito);
    for (const std::string& t : Traffico()) {
        const int registro = std::stoi(t.substr(6, 2) + t.substr(9, 2), nullptr, 16);
        EXPECT_LT(registro, 600) << t;
    }
    EXPECT_EQ(Messaggi(), (std::vector<int>{GetParam().messaggio, 1828}));
    EXPECT_EQ(dialoghi->mostrati.first().stile & 0xF0, Msg::Critico);
}

INSTANTIATE_TEST_SUITE_P(Passo1, StatiProgrammatore,
                         ::testing::Values(CasoStato{"regolatore", "h 10 89 0\n", 1820},
                                           CasoStato{"in run", "h 10 89 2\n", 1821},
                                           CasoStato{"in attesa", "h 10 89 4\n", 1822},
                                           CasoStato{"salto indietro", "h 10 89 8\n", 1822},
                                           CasoStato{"altro codice", "h 10 121 1042\n", 1823},
                                           CasoStato{"muto", "guasto 10 silenzio\n", 1823}),
                         NomiCasi());

// A program stored under the number: Yes removes it segment by segment from
// the last, with the deletion pause, then the recipe goes in its place.
TEST_F(InvioRicetta, OverwritesAStoredProgramOnYes) {
    Prepara("ricetta 10 5 segmenti=3\n");
    dialoghi->risposte = {"Si"};
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    const Trame t = Traffico();
    const Trame inizio = ControlloStato() + InRemoto(10) + Trame{S(600, 5), L(601), L(102)};
    const Trame cancellazione = W(700, 3) + Trame{S(701, 3), L(601)} + W(700, 2) + Trame{S(701, 3), L(601)} +
                                W(700, 1) + Trame{S(701, 3), L(601), L(102)};
    ASSERT_GE(t.size(), inizio.size() + cancellazione.size());
    EXPECT_EQ(Trame(t.begin(), t.begin() + static_cast<long>(inizio.size() + cancellazione.size())), inizio + cancellazione);
    EXPECT_EQ(std::vector<int>(sonni.begin(), sonni.begin() + 3), (std::vector<int>{300, 300, 300}));
    EXPECT_EQ(Leggi("h 10 601"), "2");
    EXPECT_EQ(Messaggi(), (std::vector<int>{1824, 1827}));
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Attention: The program 5 already present on the instrument.\rOverwrite it?");
}

namespace {

struct CasoInterruzione {
    const char* nome;
    std::string righe;
    QStringList risposte;
    std::vector<int> messaggi;
    std::string conteggio;  // 601 of program 5 afterwards
};
std::ostream& operator<<(std::ostream& os, const CasoInterruzione& c) { return os << c.nome; }

class InterruzioniInvio : public InvioRicetta, public ::testing::WithParamInterface<CasoInterruzione> {};

}  // namespace

// The operator keeps the stored program, or the memory cannot hold the recipe
// even once the old program is gone: nothing is deleted or written, the
// programmer goes back to local mode, the send is "not sent".
TEST_P(InterruzioniInvio, StopWithNothingWritten) {
    const CasoInterruzione& c = GetParam();
    Prepara(c.righe);
    dialoghi->risposte = c.risposte;
    EXPECT_EQ(Invia(), EsitoInvio::NonInviata);
    EXPECT_TRUE(esito);
    const Trame attese = ControlloStato() + InRemoto(10) + Trame{S(600, 5), L(601), L(102)} + InLocale(10);
    EXPECT_EQ(Traffico(), attese);
    EXPECT_EQ(Messaggi(), c.messaggi);
    EXPECT_EQ(Leggi("h 10 601"), c.conteggio);
}

INSTANTIATE_TEST_SUITE_P(
    Passo2, InterruzioniInvio,
    ::testing::Values(CasoInterruzione{"risposta no", "ricetta 10 5 segmenti=3\n", {"No"}, {1824}, "3"},
                      CasoInterruzione{"memoria piena", "ricetta 10 7 segmenti=199\n", {}, {1826}, "0"},
                      CasoInterruzione{"memoria piena anche senza il vecchio programma",
                                       "ricetta 10 7 segmenti=199\nricetta 10 5 segmenti=1\n", {}, {1826}, "1"}),
    NomiCasi());

// Exactly enough room once the old program is gone is enough.
TEST_F(InvioRicetta, ExactRoomAfterTheRemovalIsEnough) {
    Prepara("ricetta 10 7 segmenti=198\nricetta 10 5 segmenti=2\n");
    dialoghi->risposte = {"Si"};
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    EXPECT_EQ(Leggi("h 10 102"), "0");
}

// A delete the unit echoes but does not carry out stops the removal there.
TEST_F(InvioRicetta, FailsOnADeleteNotCarriedOut) {
    Prepara("ricetta 10 5 segmenti=3\n");
    Comando("guasto 10 finto reg=701 scritto=3 da=2");
    dialoghi->risposte = {"Si"};
    EXPECT_EQ(Invia(), EsitoInvio::Fallita);
    const Trame attese = ControlloStato() + InRemoto(10) + Trame{S(600, 5), L(601), L(102)} + W(700, 3) +
                         Trame{S(701, 3), L(601)} + W(700, 2) + Trame{S(701, 3), L(601)} + InLocale(10);
    EXPECT_EQ(Traffico(), attese);
    EXPECT_EQ(Messaggi(), (std::vector<int>{1824, 1828}));
}

// Automatic activation writes 90 after 88; keep-remote leaves every unit in
// remote mode; a coil parameter goes out as FF00 and reads back as 1.
TEST_F(InvioRicetta, ActivatesKeepsRemoteAndWritesCoils) {
    Prepara();
    AttivaAutomatico()[1] = true;
    strumenti().Chk_MantieniRemoto1.setValue(1);
    ParametroProva(1, 2, 5, 1, 5, 0);
    pannelliRicetta().Txt_ValAltriS(1)(1).setText("1");
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    const Trame t = Traffico();
    const auto dopo = [&t](const std::string& r) {
        const auto i = std::find(t.begin(), t.end(), r);
        return t.end() - i < 3 ? std::string() : *(i + 2);
    };
    EXPECT_EQ(dopo(S(88, 5)), S(90, 5));
    EXPECT_NE(std::find(t.begin(), t.end(), Frame(1, 5, 5, 0xFF00)), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), Frame(1, 1, 5, 1)), t.end());
    // No remote coil is switched back off.
    EXPECT_EQ(std::find(t.begin(), t.end(), Frame(10, 5, 0, 0)), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), Frame(1, 5, 0, 0)), t.end());
    EXPECT_EQ(Leggi("h 10 91"), "5");
    EXPECT_EQ(Leggi("c 10 0"), "1");
    EXPECT_EQ(Leggi("c 1 0"), "1");
}

// Typed start and end values go out by their own rules and pass the check
// that reads them with the same ones; a parameter without read access is
// written and not read back.
TEST_F(InvioRicetta, TypedEndValuesPassTheirOwnCheck) {
    Prepara("h 10 301 0\n");
    SetPointInizialeProva("7.35");
    FrmProgrammer().Cmb_Controllo.setListIndex(1);
    FrmProgrammer().Lab_SetPointFinale.setCaption("12.34");
    FrmProgrammer().Cmb_PID_Finale.setListIndex(3);
    ParametroProva(0, 2, 301, -1, 6, 0);
    pannelliRicetta().Txt_ValAltriP(1).setText("3");
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    const Trame t = Traffico();
    for (const std::string& r : {S(618, 74), S(623, 123), S(624, 3), L(624), S(301, 3)})
        EXPECT_NE(std::find(t.begin(), t.end(), r), t.end()) << r;
    EXPECT_EQ(std::find(t.begin(), t.end(), L(301)), t.end());
}

namespace {

// A recipe file that an Italian station saved, with its decimal commas.
struct CasoStazione {
    const char* nome;
    QLocale locale;
    friend std::ostream& operator<<(std::ostream& os, const CasoStazione& c) { return os << c.nome; }
};
class FileDiStazioneItaliana : public InvioRicetta, public ::testing::WithParamInterface<CasoStazione> {};

}  // namespace

// Opened on a station of either number format, every box left, saved again
// and sent, the recipe keeps the values the file held: the boxes in the
// station's own format, the plant the same registers.
TEST_P(FileDiStazioneItaliana, KeepsItsValuesOpenedLeftSavedAndSent) {
    LocaleDelTest(QLocale(QLocale::Italian, QLocale::Italy));
    Prepara("", {{"850,5", "01:30", "2", "", {1}}, {"12,5", "00:45", "", "3", {}}});
    frmProgrammer& f = FrmProgrammer();
    SetPointInizialeProva("7,4");
    f.Cmb_Controllo.setListIndex(1);
    f.Lab_SetPointFinale.setCaption("12,3");
    f.Cmb_PID_Finale.setListIndex(3);
    pannelliRicetta().Txt_ValAltriP(0).setText("12,5");
    const QString italiana = cartella.percorso("italiana.prj");
    ASSERT_TRUE(SalvaFileRicetta("1", italiana));

    LocaleDelTest(GetParam().locale);
    const QString sep = QLocale().decimalPoint();
    dialoghi->risposte = {italiana, "Ok"};
    MenuApri_Click(1);
    ASSERT_EQ(f.txtSP(0).Text(), "850,5");
    // Opening loaded programmer 1 from the configuration: the bench's remote coil and parameter again.
    RemotoCorrente() = {0, 5, 1};
    ParametroProva(0, 1, 300, 3, 6, 1);
    for (int i = 0; i < 2; ++i) f.txtSP_LostFocus(i);
    f.MenuAggiorna_Click();
    const QString salvata = cartella.percorso("salvata.prj");
    ASSERT_TRUE(SalvaFileRicetta("1", salvata));
    FileRicetta file;
    ASSERT_TRUE(file.Apri(salvata));
    EXPECT_EQ(file.Leggi("Segmento 01", "SP_Finale", ""), "850" + sep + "5");
    EXPECT_EQ(file.Leggi("Segmento 02", "SP_Finale", ""), "12" + sep + "5");
    EXPECT_EQ(file.Leggi("Programma", "SP_Init_2", ""), "7,4");
    EXPECT_EQ(file.Leggi("Fine Programma", "SetPoint Finale", ""), "12,3");

    Traffico();
    dialoghi->mostrati.clear();
    const EsitoInvio e = Invia();
    ASSERT_EQ(e, EsitoInvio::Inviata) << (dialoghi->mostrati.isEmpty() ? QString() : dialoghi->mostrati.last().testo);
    const Trame t = Traffico();
    for (const std::string& r : {S(618, 74), S(623, 123), S(703, 8505), S(703, 125), S(300, 125)})
        EXPECT_NE(std::find(t.begin(), t.end(), r), t.end()) << r;
}

INSTANTIATE_TEST_SUITE_P(InvioRicetta, FileDiStazioneItaliana,
                         ::testing::Values(CasoStazione{"italiana", QLocale(QLocale::Italian, QLocale::Italy)},
                                           CasoStazione{"inglese", QLocale(QLocale::English, QLocale::UnitedStates)},
                                           CasoStazione{"C", QLocale::c()}),
                         NomiCasi());

// Plant 0: the instruments of plant 0 only (an empty plant counts as 0), no
// programmer, the line's settings untouched.
TEST_F(InvioRicetta, Plant0SendsTheInstrumentsOnly) {
    Prepara();
    EXPECT_EQ(Invia(0, 0, -1), EsitoInvio::Inviata);
    EXPECT_EQ(Traffico(), (Trame{Frame(3, 6, 200, 7), Frame(3, 3, 200, 1)}));
    EXPECT_TRUE(sonni.empty());
}

// Plant 4 writes and checks the instruments of plant 4.
TEST_F(InvioRicetta, Plant4TakesItsOwnInstruments) {
    Prepara();
    FrmProgrammer().Frm_AltroStrumento(0).Tag = "4";
    EXPECT_EQ(Invia(4, 1, 10), EsitoInvio::Inviata);
    const Trame t = Traffico();
    EXPECT_NE(std::find(t.begin(), t.end(), Frame(1, 6, 200, 5)), t.end());
}

// What the check would refuse is found before the first exchange.
TEST_F(InvioRicetta, RefusesABadRecipeWithoutTraffic) {
    Prepara();
    FrmProgrammer().txtTime(1).setText("0:45");
    EXPECT_EQ(Invia(), EsitoInvio::Fallita);
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(Messaggi(), (std::vector<int>{1828}));
    // A programmer without an address: its box, the failure box, no traffic.
    FrmProgrammer().txtTime(1).setText("00:45");
    dialoghi->mostrati.clear();
    EXPECT_EQ(Invia(1, 1, -1), EsitoInvio::Fallita);
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(Messaggi(), (std::vector<int>{1823, 1828}));
}

// While a send runs, what its yields let in stays off the line: another
// send, the progress view's activation, the consent poll, Start.
TEST_F(InvioRicetta, HoldsTheLineForItsWholeRun) {
    Prepara();
    int rifiutati = 0;
    AlCedimento = [&](int) {
        bool e = true;
        if (InviaRicettaImpianto(1, 1, 10, e) == EsitoInvio::NonInviata) ++rifiutati;
        EXPECT_FALSE(AttivaProgrammaDaProgressivo(1, 10, 5));
        TickAvvioProgrammatore();
        if (!NomiComandi().ComandoStart.isEmpty()) EseguiComando(NomiComandi().ComandoStart);
    };
    EXPECT_EQ(Invia(), EsitoInvio::Inviata);
    AlCedimento = nullptr;
    EXPECT_GT(rifiutati, 0);
    EXPECT_EQ(Traffico(), ControlloStato() + Scrittura() + Verifica());
}

namespace {

// The read-back check on its own, after a whole send: the recipe the units
// hold passes; a register changed on a unit since then fails, with no box
// and every unit back in local mode.
struct CasoVerifica {
    const char* nome;
    std::string comando;                                // told to the plant after the send ("" none)
    std::vector<std::pair<int, int>> scritturaProgramma;  // written to program 5 of the programmer
    bool passa;
};
std::ostream& operator<<(std::ostream& os, const CasoVerifica& c) { return os << c.nome; }

class VerificaInviata : public InvioRicetta, public ::testing::WithParamInterface<CasoVerifica> {};

}  // namespace

TEST_P(VerificaInviata, ComparesWhatTheUnitsHoldWithTheEditor) {
    const CasoVerifica& c = GetParam();
    Prepara();
    ASSERT_EQ(Invia(), EsitoInvio::Inviata);
    if (!c.comando.empty()) Comando(c.comando);
    if (!c.scritturaProgramma.empty()) {
        Comando("c 10 0 1");
        ASSERT_EQ(ScriviParametro(6, 600, 5, 10), 5);
        for (const auto& [registro, valore] : c.scritturaProgramma)
            ASSERT_EQ(ScriviParametro(6, registro, valore, 10), valore) << registro;
        Comando("c 10 0 0");
    }
    Traffico();
    dialoghi->mostrati.clear();
    EXPECT_EQ(VerificaRicettaInviata(1, 10), c.passa);
    if (c.passa) {
        EXPECT_EQ(Traffico(), Verifica());
    }
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Leggi("c 10 0"), "0");
    EXPECT_EQ(Leggi("c 1 0"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    InvioRicetta, VerificaInviata,
    ::testing::Values(CasoVerifica{"RecipeAsSent", "", {}, true},
                      CasoVerifica{"RepetitionsChanged", "", {{619, 4}}, false},
                      CasoVerifica{"TimerTimeChanged", "", {{625, 3}, {627, 75}}, false},
                      CasoVerifica{"Segment2SetPointChanged", "", {{700, 2}, {701, 0}, {703, 990}}, false},
                      CasoVerifica{"ProgrammerParameterChanged", "h 10 300 126", {}, false},
                      CasoVerifica{"InstrumentParameterChanged", "h 1 200 6", {}, false}),
    NomiCasi([](const CasoVerifica& c) { return std::string(c.nome); }));

}  // namespace
}  // namespace invio_ricetta_test
