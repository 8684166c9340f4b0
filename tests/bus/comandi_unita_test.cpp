// Commands that talk to the units, against the simulated plant: the
// recognition at Start, the operator's parameter change with the remote and
// local switching around it, and the programmer commands of the mailboxes.
#include <chrono>
#include <thread>

#include "comune/giornale_schermo.h"
#include "banco_bus.h"

#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/pagine_abilitate.h"
#include "control/consenso.h"
#include "control/mantieni_remoto.h"
#include "control/modifica_parametro.h"
#include "platform/numeri.h"
#include "control/programmi_analitico.h"
#include "control/riconoscimento.h"
#include "run/stato.h"
#include "platform/processi.h"
#include "platform/puntatore.h"
#include "platform/stringhe.h"
#include "run/contatori.h"
#include "settings/impostazioni_seriale.h"
#include "settings/tasto_remoto.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"
#include "shell/pulsanti.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace comandi_unita_test {
namespace {
namespace {

const char* const IMPIANTO_COMANDI =
    "unita 1 ero-regolatore codice=1012 remoto=5\n"
    "h 1 300 1000\n"
    "c 1 7 0\n"
    "unita 2 ero-regolatore codice=1041\n"
    "unita 4 ero-programmatore codice=1041 remoto=0 programmi=3,12\n";

// A row of the unit table: address, remote register, its write code, model,
// identification code, maker, line, unit number, read code of the remote register.
void Unita(const QString& indirizzo, const QString& remoto, const QString& codice, const QString& costruttore,
           const QString& numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, remoto, "5", "TLK", codice, costruttore, "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

class ComandiUnita : public BancoBus {
protected:
    void SetUp() override {
        AvviaImpianto(IMPIANTO_COMANDI);
        CaricaCodiciEvento();
        dialoghi = &Dialoghi();
        LineaInUso() = true;
        StatoEsecuzione().CaricamentoImpostazioni = true;  // the box only, not its settings
        strumenti().Chk_InUso1.setValue(1);
        StatoEsecuzione().CaricamentoImpostazioni = false;
        TentativiRiconoscimento() = 3;
        ImpostaDormi([this](int ms) { attese.push_back(ms); });
        Traffico();
    }
    // The journal lines written since the last call, as "code|text".
    RigheNuoveGiornale Righe;
    DialoghiScriptati* dialoghi = nullptr;
    std::vector<int> attese;
};

// --- Recognition ---

TEST_F(ComandiUnita, RiconoscimentoDelleUnitaInSupervisione) {
    Unita("1", "5", "12", "ERO", "1");
    Unita("2", "-1", "41", " ero ", "2");
    Unita("9", "-1", "7", "DATEXEL", "3");
    Unita("8", "-1", "0", "ALTRO", "4");
    Unita("7", "-1", "41", "ERO", "5");  // not in supervision: never asked
    for (int i : {0, 1, 2, 3}) strumenti().Chk_Strumenti(i).setValue(1);
    Righe();
    Comando("guasto 1 silenzio volte=2");  // answers at the third attempt
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    dialoghi->risposte = {"No"};
    std::vector<bool> clessidra;
    ImpostaApplicazioneClessidra([&clessidra](bool attiva) { clessidra.push_back(attiva); });

    EXPECT_EQ(RiconosciStrumenti(), -1);
    EXPECT_EQ(clessidra, (std::vector<bool>{true, false}));  // the hourglass while it runs
    ImpostaApplicazioneClessidra({});
    std::vector<std::string> attese3(3, Frame(1, 3, 121, 1));
    attese3.push_back(Frame(2, 3, 121, 1));
    EXPECT_EQ(Traffico(), attese3);
    EXPECT_EQ(attese, (std::vector<int>{100, 100}));  // a pause after each attempt without answer
    EXPECT_EQ(Righe(), QStringList({"100005|: Inizio riconoscimento strumenti", "100006|: Termine riconoscimento strumenti"}));
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(strumenti().Chk_Strumenti(i).Value(), 1) << i;
}

TEST_F(ComandiUnita, UnitaMutaOCodiceSbagliatoEsconoEPoiLaDomanda) {
    Unita("1", "5", "13", "ERO", "1");  // the unit answers 12
    Unita("2", "-1", "41", "ERO", "2");
    for (int i : {0, 1}) strumenti().Chk_Strumenti(i).setValue(1);
    Comando("guasto 2 silenzio");
    AttesaUnitaMuta(1);  // unit 1 answers
    Righe();
    for (const char* risposta : {"No", "Si"}) {
        SCOPED_TRACE(risposta);
        for (int i : {0, 1}) strumenti().Chk_Strumenti(i).setValue(1);
        Righe();
        dialoghi->mostrati.clear();
        dialoghi->risposte = {risposta};
        EXPECT_EQ(RiconosciStrumenti(), QString(risposta) == "Si" ? -1 : 0);
        EXPECT_EQ(Righe(), QStringList({"100005|: Inizio riconoscimento strumenti",
                                        "101004|: Fallito riconoscimento strumento 1 (indirizzo seriale 1)",
                                        "101002|: Strumento 1 rimosso dalla supervisione",
                                        "102003|: Lo strumento 2 (indirizzo seriale 2) non risponde",
                                        "102002|: Strumento 2 rimosso dalla supervisione",
                                        "100006|: Rilevati alcuni errori durante il riconoscimento"}));
        ASSERT_EQ(dialoghi->mostrati.size(), 1);
        EXPECT_EQ(dialoghi->mostrati[0].titolo, "Verifica strumenti");
        EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(614) + "\r" + Stringa(615));
        for (int i : {0, 1}) {
            EXPECT_EQ(strumenti().Chk_Strumenti(i).Value(), 0) << i;
            EXPECT_TRUE(strumenti().Chk_Strumenti(i).Tag.isEmpty()) << i;
        }
    }
}

TEST_F(ComandiUnita, CodiceDatexelNonNumericoEErrore250) {
    Unita("9", "-1", "sette", "DATEXEL", "3");
    strumenti().Chk_Strumenti(2).setValue(1);
    EXPECT_EQ(RiconosciStrumenti(), 0);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(616));
    EXPECT_TRUE(Traffico().empty());
}

// A unit that answers late, within (attempts + 1) time-outs, at the line's
// three attempts: the recognition's tries, 100 ms apart, are attempts of one
// read, so a later try takes an earlier one's reply and the unit is
// recognised; none of their replies is taken for the read that follows (with
// a time-out long enough for them to land in it, were it sent too soon).
TEST_F(ComandiUnita, LeRisposteTardiveDelRiconoscimentoNonPassanoPerQuelleDopo) {
    constexpr int T = 300;
    Unita("1", "5", "12", "ERO", "1");
    strumenti().Chk_Strumenti(0).setValue(1);
    TentativiRiconoscimento() = 5;
    ImpostaDormi([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    for (const int ritardo : {650, 900}) {
        const std::string nome = std::to_string(ritardo) + " ms late";
        Comando("guasto 1 ritardo ms=" + std::to_string(ritardo));
        ImpostaTimeOut(T);
        ImpostaTentativi(3);
        Righe();
        EXPECT_EQ(RiconosciStrumenti(), -1) << nome;
        EXPECT_EQ(Righe(), QStringList({"100005|: Inizio riconoscimento strumenti",
                                        "100006|: Termine riconoscimento strumenti"}))
            << nome;
        EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 1) << nome;
        ImpostaTimeOut(4 * T);
        ImpostaTentativi(1);
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 1000) << nome;
        Comando("attendi");
        Comando("guasto 1 nessuno");
    }
}

// A unit whose lateness changes from try to try at the recognition, each reply
// within (Retry + 1) time-outs of its own try: once a try has taken an earlier
// one's reply, the reply of the try still due is awaited until the bound after
// that try, however early the first came, and is not taken for the read that
// follows (a time-out long enough for it to land there, were it sent too
// soon), with more tries than the line's attempts and with fewer.
TEST_F(ComandiUnita, UnRitardoCheCambiaTraLeProveDelRiconoscimentoNonPassaPerLaLetturaDopo) {
    constexpr int T = 300;
    Unita("1", "5", "12", "ERO", "1");
    strumenti().Chk_Strumenti(0).setValue(1);
    ImpostaDormi([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    struct Caso {
        const char* nome;
        const char* guasto;
        int prove;
    };
    const Caso casi[] = {
        // The second try takes the first's reply; its own comes 450 ms later
        // after it than the first did.
        {"550 then 1000 ms late, 5 tries", "ritardo ms=550,1000", 5},
        {"550 then 1000 ms late, 2 tries", "ritardo ms=550,1000", 2},
        // 300 to 1090 ms, try by try.
        {"300 to 1090 ms late, 5 tries", "ritardo ms=300 scarto=790", 5},
    };
    for (const Caso& c : casi) {
        Comando(std::string("guasto 1 ") + c.guasto);
        TentativiRiconoscimento() = static_cast<int16_t>(c.prove);
        ImpostaTimeOut(T);
        ImpostaTentativi(3);
        Righe();
        EXPECT_EQ(RiconosciStrumenti(), -1) << c.nome;
        EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 1) << c.nome;
        ImpostaTimeOut(4 * T);
        ImpostaTentativi(1);
        EXPECT_EQ(LeggiParametro(3, 300, 1).numero, 1000) << c.nome;
        Comando("attendi");
        Comando("guasto 1 nessuno");
    }
}

// --- Parameter change ---

class ModificaParametri : public ComandiUnita {
protected:
    void SetUp() override {
        ComandiUnita::SetUp();
        Unita("1", "5", "12", "ERO", "1");
        Analitico& an = analitico();
        an.LabAnalitico_1(0).setCaption("Set point");
        an.LabValAnalitico_1(0).Tag = "6";
        an.LabValAnalitico_1(0).setCaption("100,0");
        an.LabAnalitico_1(1).setCaption("Uscita");
        an.LabValAnalitico_1(1).Tag = "5";
        an.LabValAnalitico_1(1).setCaption("OFF");
        RigaLettura r;
        const QString set[COLONNE_LETTURA] = {"3", "300", "1", "Set point", "0", "1", "1", "1", "0", "1", "0"};
        const QString usc[COLONNE_LETTURA] = {"1", "7", "1", "Uscita", "0", "1", "1", "2", "0", "-3", "1"};
        for (int c = 0; c < COLONNE_LETTURA; ++c) r.colonna[c] = set[c];
        scambio().AggiungiRigaLettura(r);
        for (int c = 0; c < COLONNE_LETTURA; ++c) r.colonna[c] = usc[c];
        scambio().AggiungiRigaLettura(r);
        LivelloUtente() = 10;
        ContatoriComunicazione().ContatoreCicli = 40;
        Righe();
    }
};

TEST_F(ModificaParametri, RegistroConCommutazioneRemotoELocale) {
    dialoghi->risposte = {"12,57"};
    EXPECT_TRUE(ModificaParametro(1, 0, 6, false));
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0xFF00), Frame(1, 6, 300, 125),
                                                    Frame(1, 1, 5, 1), Frame(1, 5, 5, 0)}));
    EXPECT_EQ(Leggi("h", 1, 300), "125");
    EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), "12,5");
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, -1);
    EXPECT_EQ(Righe(), QStringList({"101212|: Modificato parametro Set point strumento 1 (Valore precendente: 100,0 / "
                                    "Valore attuale: 12,5)"}));
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].titolo, "Modifica parametro Set point - Strumento 1 ()");
    EXPECT_EQ(dialoghi->mostrati[0].testo, "Nuovo valore :");
}

TEST_F(ModificaParametri, BitCommutatoEMantieniRemoto) {
    strumenti().Chk_MantieniRemoto1.setValue(1);
    EXPECT_TRUE(ModificaParametro(1, 1, 5, false));
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0xFF00), Frame(1, 5, 7, 0xFF00)}));
    EXPECT_EQ(analitico().LabValAnalitico_1(1).Caption(), "ON");
    EXPECT_EQ(Righe(), QStringList({"101211|: Modificato bit Uscita strumento 1 (Valore precendente: OFF / Valore attuale: ON)"}));
    // Any other text switches it off.
    EXPECT_TRUE(ModificaParametro(1, 1, 5, false));
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 7, 0)}));
}

// What writes nothing and what fails, as the operator and as the setting file.
TEST_F(ModificaParametri, NienteDaScrivereEFallimenti) {
    struct Caso {
        const char* nome;
        int livello;
        bool automatico;
        QString mostrato;
        QString risposta;  // typed text, or the mailbox for the setting file
        bool esito;
        QString riga;      // the journal line, empty none
        QString riquadro;  // the box, empty none
    };
    const QString fallita = "101213|: Modifica fallita bit/parametro Set point strumento 1";
    const Caso casi[] = {
        {"livello zero", 0, false, "100,0", "5", true, "", ""},
        {"mai letto", 10, false, "", "5", true, "", Stringa(642)},
        {"nessun valore", 10, false, "----", "5", false, "", ""},
        {"annullato", 10, false, "100,0", "", true, "", ""},
        {"non un numero", 10, false, "100,0", "12a", true, "", ""},
        {"fuori 16 bit", 10, false, "100,0", "3276,8", false, fallita, StringaCon(649, "Set point")},
        {"esterno vuoto", 0, true, "100,0", "", false, fallita + Stringa(2455), ""},
        {"esterno non numerico", 0, true, "100,0", "x", false, fallita + Stringa(2455), ""},
        {"esterno", 0, true, "100,0", "7", true, "101212|: Modificato parametro Set point strumento 1 (Valore "
                                                   "precendente: 100,0 / Valore attuale: 7,0)" + Stringa(2455), ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        LivelloUtente() = static_cast<int16_t>(c.livello);
        analitico().LabValAnalitico_1(0).setCaption(c.mostrato);
        dialoghi->mostrati.clear();
        dialoghi->risposte = {c.risposta.isEmpty() ? QStringLiteral("<ANNULLA>") : c.risposta};
        if (c.automatico) analitico().LabAttivaPar.setCaption(c.risposta);
        EXPECT_EQ(ModificaParametro(1, 0, 6, c.automatico), c.esito);
        const std::vector<std::string> traffico = Traffico();
        const bool scritto = std::any_of(traffico.begin(), traffico.end(), [](const std::string& t) { return t.substr(3, 2) == "06"; });
        EXPECT_EQ(scritto, c.riga.contains("Modificato parametro"));
        EXPECT_EQ(Righe(), c.riga.isEmpty() ? QStringList() : QStringList({c.riga}));
        QStringList riquadri;
        for (const auto& m : dialoghi->mostrati)
            if (m.tipo == "MsgBox") riquadri << m.testo;
        EXPECT_EQ(riquadri, c.riquadro.isEmpty() ? QStringList() : QStringList({c.riquadro}));
        EXPECT_TRUE(analitico().LabAttivaPar.Caption().isEmpty() || !c.automatico);
    }
}

TEST_F(ModificaParametri, SenzaCommutazioneInSimulazioneOFuoriLinea) {
    const struct {
        const char* nome;
        bool simulazione;
        bool linea;
        QString costruttore;
        std::vector<std::string> traffico;
    } casi[] = {
        {"simulazione", true, true, "ERO", {}},
        {"linea non in uso", false, false, "ERO", {Frame(1, 6, 300, 30)}},
        {"altro costruttore", false, true, "ALTRO", {Frame(1, 6, 300, 30)}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModoSimulazione() = c.simulazione;
        LineaInUso() = c.linea;
        scambio().Lst_Remoto(UNI_COSTRUTTORE).setList(0, c.costruttore);
        analitico().LabValAnalitico_1(0).setCaption("1,0");
        dialoghi->risposte = {"3"};
        EXPECT_TRUE(ModificaParametro(1, 0, 6, false));
        EXPECT_EQ(Traffico(), c.traffico);
        EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), "3,0");
    }
}

// A unit that answers everything but the written register's echo: the switching
// around the write goes through, the change fails and is journalled as failed.
// Altered echo: the unit took the value all the same; exception: it did not.
TEST_F(ModificaParametri, EcoAlteratoOEccezioneSulSoloRegistroScritto) {
    const struct {
        const char* nome;
        const char* guasto;
        const char* preso;
    } casi[] = {{"eco alterato", "guasto 1 eco fc=6 reg=300", "125"},
                {"eco con valore", "guasto 1 eco fc=6 reg=300 valore=-1", "125"},
                {"eccezione", "guasto 1 eccezione fc=6 reg=300", "1000"}};
    ImpostaTentativi(1);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Comando("h 1 300 1000");
        Comando(c.guasto);
        analitico().LabValAnalitico_1(0).setCaption("100,0");
        dialoghi->risposte = {"12,5"};
        EXPECT_FALSE(ModificaParametro(1, 0, 6, false));
        EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0xFF00), Frame(1, 6, 300, 125),
                                                        Frame(1, 1, 5, 1), Frame(1, 5, 5, 0)}));
        EXPECT_EQ(Leggi("h", 1, 300), c.preso);
        EXPECT_EQ(Righe(), QStringList({"101213|: Modifica fallita bit/parametro Set point strumento 1"}));
        Comando("guasto 1 nessuno");
    }
}

// --- Programmer commands of the mailboxes ---

TEST_F(ComandiUnita, CaselleDeiProgrammatori) {
    Unita("4", "0", "41", "ERO", "90");
    Unita("2", "-1", "12", "ERO", "91");  // not a programmer's code
    Comando("h 4 89 1");  // in Edit
    Righe();
    EsitoSetEsterno() = true;
    analitico().LabAttivaPrg(0).setCaption("12");
    EXPECT_EQ(Leggi("h", 4, 90), "12");
    EXPECT_TRUE(analitico().LabAttivaPrg(0).Caption().isEmpty());
    EXPECT_TRUE(EsitoSetEsterno());
    analitico().LabAttivaPrg(0).setCaption("5");   // not stored: read back differs
    analitico().LabAttivaPrg(1).setCaption("3");   // not an ERO programmer: no traffic
    analitico().LabAttivaPrg(0).setCaption("91");  // beyond the programs the file writes
    EXPECT_FALSE(EsitoSetEsterno());
    Comando("h 4 89 2");  // running: no activation
    analitico().LabAttivaPrg(0).setCaption("3");
    analitico().LabAttivaStato(0).setCaption("3");
    EXPECT_EQ(Righe(), QStringList({
        "190212|: Eseguita attivazione ricetta 12 - programmatore 90 mediante comando esterno",
        "190212|: Attivazione fallita ricetta 5 - programmatore 90 mediante comando esterno (anomalia generica)",
        "191212|: Attivazione fallita ricetta 3 - programmatore 91 mediante comando esterno (anomalia generica)",
        "190212|: Attivazione fallita ricetta 91 - programmatore 90 mediante comando esterno (anomalia generica)",
        "190212|: Attivazione fallita ricetta 3 - programmatore 90 mediante comando esterno (programmatore in funzione)",
        "190212|: Cambiamento stato del programmatore 90 mediante comando esterno eseguito"}));
    EXPECT_EQ(Leggi("h", 4, 89), "3");
}

// A programmer that echoes a state command but does not keep it: the read-back
// tells, and the command fails.
TEST_F(ComandiUnita, StatoNonMantenutoDalProgrammatore) {
    Unita("4", "0", "41", "ERO", "90");
    Comando("h 4 89 1");
    Comando("rilettura 4 89 1");
    EXPECT_EQ(ImpostaStatoDaAnalitico(90, 2), 0);
    // The write is echoed; the read that follows it finds the state unchanged.
    const std::vector<std::string> traffico = Traffico();
    const auto scrittura = std::find(traffico.begin(), traffico.end(), Frame(4, 6, 89, 2));
    ASSERT_NE(scrittura, traffico.end());
    ASSERT_NE(scrittura + 1, traffico.end());
    EXPECT_EQ(*(scrittura + 1), Frame(4, 3, 89, 1));
    EXPECT_EQ(Leggi("h", 4, 89), "1");
    Comando("rilettura 4 89 2");
    EXPECT_EQ(ImpostaStatoDaAnalitico(90, 2), 1);
}

// --- The typed value ---

struct CasoGrezzo {
    const char* testo;
    int decimali;
    bool valido;
    int32_t grezzo;
};
std::ostream& operator<<(std::ostream& os, const CasoGrezzo& c) { return os << c.testo << " con " << c.decimali; }
class ValoriGrezzi : public ::testing::TestWithParam<CasoGrezzo> {};

TEST_P(ValoriGrezzi, ScalaturaEsattaDalleCifre) {
    int32_t grezzo = 12345;
    EXPECT_EQ(ValoreGrezzo(GetParam().testo, GetParam().decimali, grezzo, Arrotondamento::Difetto), GetParam().valido);
    if (GetParam().valido) {
        EXPECT_EQ(grezzo, GetParam().grezzo);
    }
}

INSTANTIATE_TEST_SUITE_P(Comandi, ValoriGrezzi, ::testing::Values(
    CasoGrezzo{"0.29", 2, true, 29}, CasoGrezzo{"0,29", 2, true, 29}, CasoGrezzo{"-1.25", 1, true, -13},
    CasoGrezzo{"7", 2, true, 700}, CasoGrezzo{" 12,5 ", 1, true, 125}, CasoGrezzo{"1.000", 3, true, 1000},
    CasoGrezzo{"1e2", 0, true, 100}, CasoGrezzo{"-0.001", 2, true, -1}, CasoGrezzo{"0.009", 2, true, 0},
    CasoGrezzo{"327.67", 2, true, 32767}, CasoGrezzo{"-327.68", 2, true, -32768}, CasoGrezzo{"327.68", 2, false, 0},
    CasoGrezzo{"1,000.5", 1, false, 0}, CasoGrezzo{"12a", 0, false, 0}, CasoGrezzo{"", 0, false, 0}),
    NomiCasi());

}  // namespace

namespace {
// The two switching policies side by side on the same plant cases: the
// operator's writes (a failed read counts as already remote) and the
// programmer commands (a failed read is a failure).
TEST_F(ComandiUnita, DuePoliticheDiCommutazione) {
    Unita("1", "5", "12", "ERO", "1");
    RemotoCorrente() = {5, 5, 1};
    AttesaUnitaMuta(1);  // the unit answers in every case but one
    const struct {
        const char* caso;
        int coil;          // the remote coil before
        const char* guasto;
        bool remoto, imposta;      // PortaInRemoto, ImpostaRemoto
        bool locale, rilascia;     // PortaInLocale, RilasciaRemoto
    } casi[] = {
        {"in locale", 0, nullptr, true, true, true, true},
        {"gia in remoto", 1, nullptr, true, true, true, true},
        {"lettura muta", 0, "guasto 1 silenzio volte=1", true, false, true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const auto prova = [&](auto&& routine) {
            Comando("c 1 5 " + std::to_string(c.coil));
            if (c.guasto) Comando(c.guasto);
            const bool esito = routine();
            Comando("attendi");
            return esito;
        };
        EXPECT_EQ(prova([] { return PortaInRemoto(1); }), c.remoto);
        EXPECT_EQ(prova([] { return ImpostaRemoto(1); }), c.imposta);
        EXPECT_EQ(prova([] { return PortaInLocale(1); }), c.locale);
        EXPECT_EQ(prova([] { return RilasciaRemoto(1); }), c.rilascia);
    }
}
}  // namespace

// --- Keep-remote pass ---

class MantieniRemoto : public ComandiUnita {
protected:
    void SetUp() override {
        ComandiUnita::SetUp();
        Unita("1", "5", "12", "ERO", "1");
        Unita("2", "-1", "41", "ERO", "2");   // no remote register: left alone
        Unita("4", "0", "41", "ERO", "90");   // programmer 1, not in supervision
        strumenti().Chk_Strumenti(0).setValue(1);
        strumenti().Chk_Strumenti(1).setValue(1);
        strumenti().Chk_Programmatore(0).setValue(0);
        Righe();
    }
    static void Remoto(int valore) { strumenti().Chk_MantieniRemoto1.setValue(valore); }
};

// Ticked units only, in both directions; in simulation no traffic; panel 5
// back to the idle picture.
TEST_F(MantieniRemoto, UnitaInSupervisioneNeiDueVersi) {
    Remoto(1);
    RinnovaRemoto();
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0xFF00)}));
    RinnovaRemoto();  // already remote: read only
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1)}));
    Remoto(0);
    RinnovaRemoto();
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(1, 1, 5, 1), Frame(1, 5, 5, 0)}));
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, scambio().Image_Com(0).Picture);

    ModoSimulazione() = true;
    attese.clear();
    Remoto(1);
    RinnovaRemoto();
    EXPECT_TRUE(Traffico().empty());
    EXPECT_EQ(attese, std::vector<int>{10});
}

// The timer's tick: held off by a track read (timer left on), nothing while
// supervision is stopped (timer off), otherwise a pass and the timer on again
// while the box stays ticked.
TEST_F(MantieniRemoto, TickDelTimer) {
    MDI_Form& mdi = mdiForm();
    auto& stato = StatoEsecuzione();
    Remoto(1);
    const struct {
        const char* nome;
        bool tracce, ferma;
        int remoto;
        size_t richieste;
        bool timerDopo;
    } casi[] = {
        {"track read under way", true, false, 1, 0, true},
        {"supervision stopped", false, true, 1, 0, false},
        {"running, box ticked", false, false, 1, 2, true},
        {"running, box clear", false, false, 0, 2, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        stato.LetturaTracceInCorso = c.tracce;
        stato.SupervisioneFerma = c.ferma;
        Remoto(c.remoto);
        mdi.TimerRemoto.setEnabled(true);
        TickRemoto();
        EXPECT_EQ(Traffico().size(), c.richieste);
        EXPECT_EQ(mdi.TimerRemoto.Enabled(), c.timerDopo);
    }
}

// The Local/Remote key: level, authorisation and the general password, the
// option toggled, the journal line below level 30 naming the caption from
// before, and one pass switching the units at once.
TEST_F(MantieniRemoto, TastoLocaleRemoto) {
    const struct {
        const char* nome;
        int livello;
        bool autorizzato;
        const char* password;
        QStringList risposte;
        bool cambia;
        int finestre;  // password boxes shown
        bool riga;
    } casi[] = {
        {"no user", 0, true, "Abc", {}, false, 0, false},
        {"authorised level 20", 20, true, "Abc", {}, true, 0, true},
        {"wrong password", 10, false, "Abc", {"abc"}, false, 1, false},
        {"cancelled", 10, false, "Abc", {"<ANNULLA>"}, false, 1, false},
        {"right password", 10, false, "Abc", {"Abc"}, true, 1, true},
        {"no general password", 20, false, "", {}, false, 0, false},
        {"level 30 asked, not journalled", 30, false, "Abc", {"Abc"}, true, 1, false},
        {"level 50 authorised", 50, true, "", {}, true, 0, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ImpostaMantieniRemoto(0);
        Comando("c 1 5 0");  // unit 1 back in local mode
        Traffico();
        Righe();
        LivelloUtente() = static_cast<int16_t>(c.livello);
        TastoRemotoAutorizzato() = c.autorizzato;
        PasswordTastoRemoto() = c.password;
        dialoghi->mostrati.clear();
        dialoghi->risposte = c.risposte;
        ClickTastoRemoto();
        EXPECT_EQ(strumenti().Chk_MantieniRemoto1.Value(), c.cambia ? 1 : 0);
        EXPECT_EQ(mdiForm().Cmd_Rem2.Caption, c.cambia ? "Remoto" : "Locale");
        EXPECT_EQ(dialoghi->mostrati.size(), c.finestre);
        EXPECT_EQ(Righe(), c.riga ? QStringList({"100012|: Pressione tasto <Locale>"}) : QStringList());
        EXPECT_EQ(Traffico().size(), c.cambia ? 2u : 0u);  // unit 1 read, then switched to remote
    }
}

// --- Consent of the programmers ---

class Consenso : public ComandiUnita {
protected:
    void SetUp() override {
        ComandiUnita::SetUp();
        Comando("unita 5 ero-programmatore codice=1041");
        Unita("4", "0", "41", "ERO", "90");  // programmer 1
        Unita("5", "0", "41", "ERO", "91");  // programmer 2
        for (int n : {1, 2}) {
            auto& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
            c.StatoProgrammatoreFc = 3;
            c.StatoProgrammatoreRegistro = 100;
            c.StatoProgrammatoreValoreA = 2;
            c.StatoProgrammatoreValoreB = 5;
        }
        ImpostaRiconoscimento([] { return -1; });
        LivelloUtente() = 30;
        StatoEsecuzione().ModalitaAvvio = 2;
        Traffico();
    }
};

TEST_F(Consenso, IlPrimoProgrammatoreInFunzioneAvviaLaSupervisione) {
    const struct {
        const char* nome;
        int stato1, stato2;
        int fc1;            // programmer 1's STATUS read code
        bool annullata, tracce, operatore;
        size_t letture;
        bool avvia, timerDopo;
    } casi[] = {
        {"programmer 2 on value B", 0, 5, 3, false, false, false, 2, true, false},
        {"programmer 1 on value A, 2 not read", 2, 0, 3, false, false, false, 1, true, false},
        {"none running: the poll goes on", 0, 7, 3, false, false, false, 2, false, true},
        {"a text STATUS is never read", 2, 0, -3, false, false, false, 1, false, true},
        {"wait cancelled", 2, 2, 3, true, false, false, 0, false, false},
        {"track read under way", 2, 2, 3, false, true, false, 0, false, true},
        {"operator's supervision kept", 2, 2, 3, false, false, true, 1, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Comando("h 4 100 " + std::to_string(c.stato1));
        Comando("h 5 100 " + std::to_string(c.stato2));
        ConfigurazioneProgrammatore()[1].StatoProgrammatoreFc = static_cast<int16_t>(c.fc1);
        auto& s = StatoEsecuzione();
        s.AttesaConsensoAnnullata = c.annullata;
        s.LetturaTracceInCorso = c.tracce;
        s.SupervisioneAttiva = c.operatore;
        s.SupervisioneFerma = !c.operatore;
        s.AvvioDaOperatore = c.operatore;
        mdiForm().TimerAvvioProgrammatore.setEnabled(true);
        TickAvvioProgrammatore();
        EXPECT_EQ(Traffico().size(), c.letture);
        EXPECT_EQ(s.SupervisioneAttiva, c.avvia || c.operatore);
        if (c.avvia) {
            EXPECT_FALSE(s.AvvioDaOperatore);  // started by the consent
        }
        EXPECT_EQ(s.AvvioDaOperatore, c.operatore);
        EXPECT_EQ(mdiForm().TimerAvvioProgrammatore.Enabled(), c.timerDopo);
    }
}

// The automatic stop: Stop and, a second later, the wait, when no programmer
// runs any more, whatever the user level; never while one runs, nor for a
// supervision the operator started.
TEST_F(Consenso, FermataAutomaticaQuandoNessunoPiuLavora) {
    const struct {
        const char* nome;
        int stato1, stato2;
        bool operatore;
        int livello;
        size_t letture;
        bool ferma;
    } casi[] = {
        {"programmer 2 still running", 0, 2, false, 30, 2, false},
        {"none running", 0, 0, false, 30, 2, true},
        {"none running, nobody logged in", 0, 0, false, 0, 2, true},
        {"operator's supervision", 0, 0, true, 30, 0, false},
    };
    StatoEsecuzione().ModalitaAvvio = 3;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Comando("h 4 100 " + std::to_string(c.stato1));
        Comando("h 5 100 " + std::to_string(c.stato2));
        auto& s = StatoEsecuzione();
        s.SupervisioneAttiva = true;
        s.SupervisioneFerma = false;
        s.AvvioDaOperatore = c.operatore;
        s.AttesaConsensoAnnullata = false;
        LivelloUtente() = static_cast<int16_t>(c.livello);
        mdiForm().TimerAvvioProgrammatore.setEnabled(false);
        frmAttesaProg().Hide();
        attese.clear();
        FermataAutomaticaProgrammatori();
        EXPECT_EQ(Traffico().size(), c.letture);
        EXPECT_EQ(s.SupervisioneAttiva, !c.ferma);
        EXPECT_EQ(frmAttesaProg().Visible(), c.ferma);
        EXPECT_EQ(mdiForm().TimerAvvioProgrammatore.Enabled(), c.ferma);
        EXPECT_EQ(attese, c.ferma ? std::vector<int>{1000} : std::vector<int>{});
    }
}

// Cycle notices: one per change into or out of the running values, none at a
// programmer's first check, a programmer that stops answering ends its cycle,
// a move between value A and value B is no change, and a programmer without a
// numeric STATUS is never read.
TEST_F(Consenso, NotificheDiInizioEFineCiclo) {
    AttesaUnitaMuta(1);  // a silent programmer among ones that answer
    PagineAbilitate().EmailAbilitata = true;
    ASSERT_NE(ScriviIni("External Programs", "Email", "/opt/posta"), 0);
    ASSERT_NE(ScriviIni("Impianti", "NOME_IMPIANTO_2", "Forno B"), 0);
    QList<QStringList> avvii;
    ImpostaAvvioProgrammi([&avvii](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a); });
    StatoEsecuzione().SupervisioneAttiva = true;
    const auto avvisi = [&avvii] {
        QStringList testi;
        for (const QStringList& a : avvii) testi << a.last();
        avvii.clear();
        return testi;
    };
    const struct {
        const char* nome;
        const char* stato1;  // "-" silent
        int stato2;
        QStringList attesi;
    } passi[] = {
        {"first check: readings kept only", "2", 0, {}},
        {"programmer 2 starts on value B", "2", 5, {"%" + Stringa(2574).replace("|1|", "Forno B") + " 2"}},
        {"value B to value A", "2", 2, {}},
        {"programmer 1 stops answering", "-", 2, {"%" + Stringa(2575).replace("|1|", Stringa(2503)) + " 1"}},
        {"programmer 1 back, running", "2", 2, {"%" + Stringa(2574).replace("|1|", Stringa(2503)) + " 1"}},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.nome);
        Comando(std::string(p.stato1) == "-" ? "guasto 4 silenzio" : "guasto 4 nessuno");
        if (std::string(p.stato1) != "-") Comando("h 4 100 " + std::string(p.stato1));
        Comando("h 5 100 " + std::to_string(p.stato2));
        NotificaCicliProgrammatoriBus();
        EXPECT_EQ(avvisi(), p.attesi);
        EXPECT_EQ(Traffico().size(), 2u);
    }
    // A text STATUS: programmer 2 is not read and its reading stays.
    ConfigurazioneProgrammatore()[2].StatoProgrammatoreFc = -3;
    Comando("h 5 100 0");
    NotificaCicliProgrammatoriBus();
    EXPECT_TRUE(avvisi().isEmpty());
    EXPECT_EQ(Traffico().size(), 1u);
    EXPECT_EQ(ConfigurazioneProgrammatore()[2].StatoPrecedenteProgrammatore, 2);
}

}  // namespace
}  // namespace comandi_unita_test
