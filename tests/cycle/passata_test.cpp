// The reading pass without a bus: its head and end, the due rows, the
// recovery, the simulation, the failed reads of a line out of use (no
// traffic), a Stop handled inside the pass, the external setting file and
// rows of bad input.
#include <QFile>

#include <array>

#include "run/memoria_bit.h"
#include "banco_passata.h"

#include "comune/nomi_casi.h"
#include "control/comandi.h"
#include "config/inizializza.h"
#include "cycle/errori_comunicazione.h"
#include "cycle/riga_passata.h"
#include "cycle/simulazione.h"
#include "settings/impostazioni_seriale.h"

namespace passata_test {
namespace {
namespace {
class Passata : public BancoPassata {};
}  // namespace

// ---------------------------------------------------------------------------
// Head and end

TEST_F(Passata, UnaLetturaDelleTracceOLaSceltaDelProgrammaLaSaltano) {
    for (bool StatoEsecuzioneDati::*flag :
         {&StatoEsecuzioneDati::LetturaTracceInCorso, &StatoEsecuzioneDati::SelezioneProgrammaAperta}) {
        StatoEsecuzione().*flag = true;
        mdiForm().TimerLettura.setEnabled(true);
        mdiForm().TimerRemoto.setEnabled(true);
        UnaPassata();
        EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
        EXPECT_TRUE(mdiForm().TimerRemoto.Enabled());
        EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, -1);
        EXPECT_TRUE(mdiForm().StatusBar.Panels(5).Picture->isEmpty());
        EXPECT_EQ(cedimenti, 0);
        StatoEsecuzione().*flag = false;
    }
    UnaPassata();  // the first tick after the load runs a full pass
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, 0);
}

TEST_F(Passata, DopoLoStopSpegneEntrambiITimer) {
    StatoEsecuzione().SupervisioneAttiva = false;
    StatoEsecuzione().SupervisioneFerma = true;
    mdiForm().TimerLettura.setEnabled(true);
    mdiForm().TimerRemoto.setEnabled(true);
    mdiForm().StatusBar.Panels(5).Picture = "prima";
    UnaPassata();
    EXPECT_FALSE(mdiForm().TimerLettura.Enabled());
    EXPECT_FALSE(mdiForm().TimerRemoto.Enabled());
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, "prima");
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, -1);
}

TEST_F(Passata, TabellaVuotaTestaEFine) {
    QString durante;
    AlCedimento = [&](int) { durante = mdiForm().StatusBar.Panels(5).Picture; };
    UnaPassata();
    EXPECT_EQ(durante, scambio().Image_Com(1).Picture);
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, scambio().Image_Com(0).Picture);
    EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
    EXPECT_FALSE(mdiForm().TimerRemoto.Enabled());
    EXPECT_EQ(cedimenti, 1);  // the first pass's lamp step

    StatoEsecuzione().CaricamentoImpostazioni = true;
    strumenti().Chk_MantieniRemoto1.setValue(1);
    StatoEsecuzione().CaricamentoImpostazioni = false;
    UnaPassata();
    EXPECT_TRUE(mdiForm().TimerRemoto.Enabled());
    EXPECT_EQ(cedimenti, 1);  // a later pass has no lamp step
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, 1);
}

TEST_F(Passata, LaPrimaPassataAccendeLeSpieVerdi) {
    Unita(1);
    Unita(2);
    Unita(90);
    Casella(2).setValue(0);  // the operator takes unit 2 out: OFF-LINE
    mdiForm().StatusBar.Panels(6).Picture = scambio().ImgAllarme(1).Picture;
    Analitico& an = analitico();
    UnaPassata();
    EXPECT_TRUE(an.AllarmeV(1).Visible);
    EXPECT_FALSE(an.AllarmeG(1).Visible);
    EXPECT_FALSE(an.AllarmeR(1).Visible);
    EXPECT_TRUE(an.AllarmeG(2).Visible);
    EXPECT_FALSE(an.AllarmeV(2).Visible);
    EXPECT_TRUE(an.AllarmeV_P.Visible);
    EXPECT_FALSE(an.AllarmeG_P.Visible);
    EXPECT_FALSE(an.AllarmeV(3).Visible);  // not configured
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(0).Picture);
}

// ---------------------------------------------------------------------------
// Due rows: a row of a line out of use fails at every pass where it is due,
// so its failure lines tell the passes it was due in.

struct CasoPeriodo {
    const char* periodo;
    std::vector<int> dovuta;  // counters, from 95 on, of the passes where the row is due
};
std::ostream& operator<<(std::ostream& os, const CasoPeriodo& c) { return os << "periodo_" << c.periodo; }

class Periodi : public BancoPassata, public ::testing::WithParamInterface<CasoPeriodo> {};

TEST_P(Periodi, LaRigaEDovutaAiMultipliDelSuoPeriodoAttraversoIlGiro) {
    ImpostaLinea(false);
    Unita(1);
    RigaProva r;
    r.frequenza = GetParam().periodo;
    Riga(r);
    ContatoriComunicazione().ContatoreCicli = 94;
    std::vector<int> dovuta;
    for (int i = 0; i < 12; ++i) {
        const int prima = RigheDiErrore();
        UnaPassata();
        if (RigheDiErrore() > prima) dovuta.push_back(ContatoriComunicazione().ContatoreCicli);
    }
    EXPECT_EQ(dovuta, GetParam().dovuta);
}

INSTANTIATE_TEST_SUITE_P(
    Colonna5, Periodi,
    ::testing::Values(CasoPeriodo{"1", {95, 96, 97, 98, 99, 100, 1, 2, 3, 4, 5, 6}},
                      CasoPeriodo{"3", {96, 99, 3, 6}},  // 99, then 3 of the next round: four passes on
                      CasoPeriodo{"0", {95, 96, 97, 98, 99, 100, 1, 2, 3, 4, 5, 6}},
                      CasoPeriodo{"-4", {96, 100, 4}},
                      CasoPeriodo{"0.5", {95, 96, 97, 98, 99, 100, 1, 2, 3, 4, 5, 6}},  // half to even: 0
                      CasoPeriodo{"1.5", {96, 98, 100, 2, 4, 6}},                       // 2
                      CasoPeriodo{"2.5", {96, 98, 100, 2, 4, 6}},                       // 2
                      CasoPeriodo{"abc", {95, 96, 97, 98, 99, 100, 1, 2, 3, 4, 5, 6}},  // no number: 0
                      CasoPeriodo{"150", {}}),
    NomiCasi());

TEST_F(Passata, UnPeriodoOltreCentoEDovutoSoloAllaPrimaPassata) {
    ImpostaLinea(false);
    Unita(1);
    RigaProva r;
    r.frequenza = "150";
    Riga(r);
    UnaPassata();
    EXPECT_EQ(RigheDiErrore(), 1);
    Passate(100);
    EXPECT_EQ(RigheDiErrore(), 1);
}

TEST_F(Passata, DopoIlResetSerialeContaUnoSenzaSpie) {
    ImpostaLinea(false);
    Unita(1);
    RigaProva r;
    Riga(r);
    r.frequenza = "2";
    Riga(r);
    ContatoriComunicazione().ContatoreCicli = 0;  // the serial reset
    UnaPassata();
    EXPECT_EQ(ContatoriComunicazione().ContatoreCicli, 1);
    EXPECT_EQ(RigheDiErrore(), 1);  // only the row of period 1
    EXPECT_EQ(cedimenti, 3 + 2);    // no lamp step; a due row yields three times, one not due twice
}

// ---------------------------------------------------------------------------
// Recovery

struct CasoRecupero {
    int16_t cicli;
    std::vector<int> ripristini;  // counters of the passes that ticked the box again, from 86 on
};
std::ostream& operator<<(std::ostream& os, const CasoRecupero& c) { return os << "ogni_" << c.cicli; }

class Recupero : public BancoPassata, public ::testing::WithParamInterface<CasoRecupero> {};

TEST_P(Recupero, RipristinaAiMultipliDelPeriodo) {
    Unita(1);
    ContatoriComunicazione().CicliRecupero = GetParam().cicli;
    ContatoriComunicazione().ContatoreCicli = 85;
    std::vector<int> ripristini;
    for (int i = 0; i < 45; ++i) {
        Casella(1).setValue(0);
        ContatoriComunicazione().RimossoAutomaticoStrumento[0] = -1;
        UnaPassata();
        if (Casella(1).Value() == 1) {
            ripristini.push_back(ContatoriComunicazione().ContatoreCicli);
            EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[0], 0);
        }
    }
    EXPECT_EQ(ripristini, GetParam().ripristini);
}

INSTANTIATE_TEST_SUITE_P(CicliRecupero, Recupero,
                         ::testing::Values(CasoRecupero{30, {90, 30}},  // forty passes apart across the round
                                           CasoRecupero{10, {90, 100, 10, 20, 30}}, CasoRecupero{-1, {}},
                                           CasoRecupero{0, {}}),
                         NomiCasi());

// ---------------------------------------------------------------------------
// Failed reads of a line out of use: counted per unit, no traffic, removal.

TEST_F(Passata, QuattroRigheDiUnaUnitaSpentaLaTerzaLaRimuoveLaQuartaAssente) {
    ImpostaLinea(false);
    ContatoriComunicazione().MaxErrori = 3;
    Unita(1, "1", "7");
    for (int i = 1; i <= 4; ++i) {
        RigaProva r;
        r.indirizzo = "7";
        r.nome = QString("P%1").arg(i);
        r.indice = QString::number(i);
        r.traccia = QString::number(i);
        Riga(r);
        analitico().LabValAnalitico_1(i - 1).setCaption("12,3");
        scambio().LabValore(i - 1).setCaption("12,3");
    }
    UnaPassata();
    const QString errore = ": Errore di comunicazione con lo strumento 1 (indirizzo seriale 7 / Parametro P%1)";
    EXPECT_EQ(Giornale(), (QStringList{"101000|" + errore.arg(1), "101000|" + errore.arg(2), "101000|" + errore.arg(3),
                                       "101001|: Strumento 1 fuori controllo",
                                       "101002|: Strumento 1 rimosso dalla supervisione"}));
    for (int i = 0; i < 3; ++i) {  // the failed rows keep what they showed
        EXPECT_EQ(analitico().LabValAnalitico_1(i).Caption(), "12,3");
        EXPECT_EQ(scambio().LabValore(i).Caption(), "12,3");
    }
    EXPECT_EQ(analitico().LabValAnalitico_1(3).Caption(), "----");  // removed: absent in the same pass
    EXPECT_EQ(scambio().LabValore(3).Caption(), "");
    EXPECT_EQ(Casella(1).Value(), 0);
    EXPECT_EQ(Casella(1).Tag, "");
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], 0);
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[0], -1);
    Analitico& an = analitico();
    EXPECT_TRUE(an.AllarmeG(1).Visible);
    EXPECT_FALSE(an.AllarmeV(1).Visible);
    EXPECT_FALSE(an.AllarmeR(1).Visible);
    EXPECT_TRUE(an.LabOffLine(0).Visible);
    EXPECT_TRUE(formSinottico().AllarmeS(0).Visible);
    EXPECT_TRUE(formSinottico().Img_OffLine(0).Visible);
    EXPECT_EQ(mdiForm().StatusBar.Panels(6).Picture, scambio().ImgAllarme(1).Picture);
    // The removed unit is in alarm, and the general alarm says so at once.
    EXPECT_EQ(MemoriaBitUnita().StatoAllarmiStrumenti[1][0], 1);
    EXPECT_EQ(AllarmeGenerale(), -1);
    // Three failed rows (three yields each), the removal's two, the fourth row shown absent (two).
    EXPECT_EQ(cedimenti, 1 + 3 * 3 + 2 + 2);
}

TEST_F(Passata, IlProgrammatoreTreERimossoConIlSuoPrefisso) {
    ImpostaLinea(false);
    ContatoriComunicazione().MaxErrori = 1;
    Unita(92);
    RigaProva r;
    r.unita = "92";
    r.nome = "Set point";
    Riga(r);
    UnaPassata();
    EXPECT_EQ(Giornale(),
              (QStringList{"192000|: Errore di comunicazione con lo strumento 92 (indirizzo seriale 1 / Parametro Set point)",
                           "192001|: Strumento 92 fuori controllo", "192002|: Strumento 92 rimosso dalla supervisione"}));
    EXPECT_EQ(strumenti().Chk_Programmatore(2).Value(), 0);
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoProgrammatore[2], -1);
    EXPECT_EQ(ContatoriComunicazione().ErroriProgrammatore[3], 0);
    EXPECT_TRUE(analitico().AllarmeG_R.Visible);
    EXPECT_FALSE(analitico().AllarmeR_R.Visible);
    EXPECT_TRUE(analitico().LabOffLineP(2).Visible);
    EXPECT_TRUE(formSinottico().AllarmeS_P(2).Visible);
    EXPECT_TRUE(formSinottico().Img_OffLineP(2).Visible);
}

struct CasoLimite {
    int16_t maxErrori;
    int16_t contoIniziale;
    int fallimentiAllaRimozione;
};
std::ostream& operator<<(std::ostream& os, const CasoLimite& c) {
    return os << "limite_" << c.maxErrori << "_da_" << c.contoIniziale;
}

class LimiteErrori : public BancoPassata, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimiteErrori, RimuoveAlRaggiungimentoDelLimite) {
    ImpostaLinea(false);
    ContatoriComunicazione().MaxErrori = GetParam().maxErrori;
    Unita(3);
    ContatoriComunicazione().ErroriStrumento[2] = GetParam().contoIniziale;
    RigaProva r;
    r.unita = "3";
    Riga(r);
    int passate = 0;
    while (Casella(3).Value() == 1 && passate < 10) {
        UnaPassata();
        ++passate;
        if (Casella(3).Value() == 1) {
            EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[2], GetParam().contoIniziale + passate);
        }
    }
    EXPECT_EQ(passate, GetParam().fallimentiAllaRimozione);
    EXPECT_EQ(Giornale().last(), "103002|: Strumento 3 rimosso dalla supervisione");
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[2], 0);
}

INSTANTIATE_TEST_SUITE_P(MaxErrori, LimiteErrori,
                         ::testing::Values(CasoLimite{3, 0, 3}, CasoLimite{1, 0, 1}, CasoLimite{0, 0, 1},
                                           CasoLimite{-5, 0, 1},
                                           // a count that would wrap past 16 bits stays at its top
                                           CasoLimite{32767, 32766, 1}),
                         NomiCasi());

TEST_F(Passata, UnaUnitaSuUnAltraLineaOSenzaRigaFallisceSenzaTraffico) {
    Unita(1, "2");
    Unita(2, "abc");
    strumenti().Chk_Strumenti(2).setValue(1);  // unit 3 in supervision without a row of the unit table
    for (const char* u : {"1", "2", "3"}) {
        RigaProva r;
        r.unita = u;
        Riga(r);
        r.fc = "-3";  // a text row of such a unit fails like the others
        r.registro = "85";
        Riga(r);
    }
    UnaPassata();
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], 2);
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[1], 2);
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[2], 2);
    EXPECT_EQ(RigheDiErrore(), 6);
    EXPECT_EQ(cedimenti, 1 + 6 * 3);  // no bus read, no display
}

// ---------------------------------------------------------------------------
// Simulation

TEST_F(Passata, SimulazioneValoriDallUltimoNumeroEstratto) {
    ModoSimulazione() = true;
    std::vector<double> numeri{0.125, 0.5};  // the reseed of the first pass, then one draw
    ImpostaEstrazioniSimulazione([&] {
        const double n = numeri.front();
        numeri.erase(numeri.begin());
        return n;
    });
    int progressivo = 0, fermate = 0;
    ServiziPassata().AggiornaProgressivo = [&] { ++progressivo; };
    ServiziPassata().FermataAutomatica = [&] { ++fermate; };
    StatoEsecuzione().ModalitaAvvio = 3;
    Unita(1);
    Unita(2);
    Unita(90);
    auto riga = [](const char* unita, const char* indice, const char* fc, const char* traccia, const char* opz2) {
        RigaProva r;
        r.unita = unita;
        r.indice = indice;
        r.fc = fc;
        r.traccia = traccia;
        r.opzione2 = opz2;
        r.opzione1 = "1";
        Riga(r);
    };
    riga("1", "1", "3", "1", "0");   // 300 + 50 + 12 (12.5 to even) = 362, one decimal
    riga("90", "1", "3", "2", "0");  // 300 + 4500 + 12
    riga("1", "2", "1", "3", "1");   // active high: inactive 0
    riga("1", "3", "2", "4", "0");   // active low: inactive 1
    riga("1", "4", "-3", "0", "0");  // draws 0.5: "-> 1000 <-"
    riga("2", "1", "4", "5", "0");   // 300 + 100 + 50
    UnaPassata();
    Analitico& an = analitico();
    EXPECT_EQ(an.LabValAnalitico_1(0).Caption(), "36,2");
    EXPECT_EQ(an.LabValAnalitico_P(0).Caption(), "481,2");
    EXPECT_EQ(an.LabValAnalitico_1(1).Caption(), "OFF");
    EXPECT_EQ(an.LabValAnalitico_1(2).Caption(), "OFF");  // shown as its effective (inactive) state
    EXPECT_EQ(an.LabValAnalitico_1(3).Caption(), "-> 1000 <-");
    EXPECT_EQ(an.LabValAnalitico_2(0).Caption(), "45,0");
    const QStringList tracce{scambio().LabValore(0).Caption(), scambio().LabValore(1).Caption(),
                             scambio().LabValore(2).Caption(), scambio().LabValore(3).Caption(),
                             scambio().LabValore(4).Caption()};
    EXPECT_EQ(tracce, (QStringList{"36,2", "481,2", "0", "0", "45,0"}));
    EXPECT_EQ(sonni, (std::vector<int>{50, 50}));  // after each bit row
    EXPECT_EQ(progressivo + fermate, 0);
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_EQ(cedimenti, 1 + 6 * 4 + 2);  // three yields per row, one in its display, one per bit handler
}

TEST_F(Passata, SimulazioneRiseminataDallOrologioAllaPrimaPassata) {
    ModoSimulazione() = true;
    Unita(1);
    Riga(RigaProva{});
    auto valore = [] { return analitico().LabValAnalitico_1(0).Caption(); };
    UnaPassata();
    const QString primo = valore();
    EXPECT_GE(primo.toInt(), 350);
    EXPECT_LE(primo.toInt(), 450);
    Passate(3);  // no reseed, no draw: the same value
    EXPECT_EQ(valore(), primo);

    adesso = adesso.addMSecs(1);  // another moment: another number
    ContatoriComunicazione().ContatoreCicli = -1;
    UnaPassata();
    EXPECT_NE(valore(), primo);
    adesso = adesso.addMSecs(-1);  // the same moment again: the same number
    ContatoriComunicazione().ContatoreCicli = -1;
    UnaPassata();
    EXPECT_EQ(valore(), primo);
}

// ---------------------------------------------------------------------------
// A Stop handled inside the pass ends its reading.

struct CasoArresto {
    const char* nome;
    bool simulazione;
    int cedimentoDelloStop;  // the yield in which the operator stops (0: the automatic stop of row 2)
    bool startDopo;          // a Start follows in the same yield
    int righeContate;        // real mode: failed rows counted before the Stop
};
std::ostream& operator<<(std::ostream& os, const CasoArresto& c) { return os << c.nome; }

class ArrestoNellaPassata : public BancoPassata, public ::testing::WithParamInterface<CasoArresto> {};

TEST_P(ArrestoNellaPassata, NessunaRigaDopoEDNessunFileDiImpostazione) {
    const CasoArresto& c = GetParam();
    ModoSimulazione() = c.simulazione;
    ImpostaLinea(false);
    SetEsternoAttivo() = true;
    PercorsiProgramma().FileSetEsterno = cartella.percorso("Auto.txt");
    cartella.scrivi("Auto.txt", "//1\r\n");
    int setEsterno = 0;
    ServiziPassata().EseguiSetEsterno = [&] {
        ++setEsterno;
        return 1;
    };
    auto arresta = [&c] {
        EseguiComando("Stop");
        if (c.startDopo) EseguiComando("Start");
    };
    int righeFermata = 0;
    if (c.cedimentoDelloStop > 0) {
        AlCedimento = [&](int n) {
            if (n == c.cedimentoDelloStop) arresta();
        };
    } else {
        StatoEsecuzione().ModalitaAvvio = 3;
        ServiziPassata().FermataAutomatica = [&] {
            if (++righeFermata == 2) arresta();
        };
    }
    Unita(1);
    for (int i = 1; i <= 4; ++i) {
        RigaProva r;
        r.indice = QString::number(i);
        r.nome = QString("P%1").arg(i);
        Riga(r);
    }
    // What each value cell was given during the pass (the Stop then empties the displays).
    std::array<QStringList, 4> scritti;
    for (int i = 0; i < 4; ++i)
        analitico().LabValAnalitico_1(i).Change = [&scritti, i] {
            const QString t = analitico().LabValAnalitico_1(i).Caption();
            if (!t.isEmpty()) scritti[static_cast<size_t>(i)] << t;
        };
    UnaPassata();
    // Rows 1 and 2 were read (simulated or failed); rows 3 and 4 are neither read nor shown.
    if (c.simulazione) {
        EXPECT_FALSE(scritti[0].isEmpty());
        EXPECT_TRUE(scritti[2].isEmpty());
        EXPECT_TRUE(scritti[3].isEmpty());
    } else {
        EXPECT_EQ(RigheDiErrore(), c.righeContate);
        EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], c.righeContate);
    }
    EXPECT_EQ(setEsterno, 0);
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, scambio().Image_Com(0).Picture);
    EXPECT_TRUE(mdiForm().TimerLettura.Enabled());
    if (!c.startDopo) {
        UnaPassata();  // the next tick finds supervision stopped
        EXPECT_FALSE(mdiForm().TimerLettura.Enabled());
        EXPECT_FALSE(mdiForm().TimerRemoto.Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stop, ArrestoNellaPassata,
    ::testing::Values(
        // first pass: the lamp step's yield, then four per simulated row; the Stop
        // comes in the display's yield of row 2, which is then not shown either
        CasoArresto{"simulazione_nella_visualizzazione", true, 1 + 4 + 4, false, 0},
        CasoArresto{"simulazione_all_inizio_della_riga", true, 1 + 4 + 4 + 1, false, 0},
        CasoArresto{"simulazione_stop_e_start", true, 1 + 4 + 4 + 1, true, 0},
        // real mode, line out of use: three yields per failed row
        CasoArresto{"reale_stop_e_start", false, 1 + 3 + 3 + 1, true, 2},
        // the automatic stop after row 2's read: row 2 is not counted either
        CasoArresto{"reale_fermata_automatica", false, 0, false, 1}),
    NomiCasi());

TEST_F(Passata, SimulazioneArrestoNellaVisualizzazioneNonMostraLaRiga) {
    ModoSimulazione() = true;
    Unita(1);
    RigaProva r;
    r.traccia = "1";
    Riga(r);
    AlCedimento = [](int n) {
        if (n == 1 + 4) EseguiComando("Stop");  // the display's yield of the only row
    };
    UnaPassata();
    EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), "");
    EXPECT_EQ(scambio().LabValore(0).Caption(), "");
}

// ---------------------------------------------------------------------------
// The external setting file at the end of a pass

struct CasoSetEsterno {
    const char* nome;
    bool attivo, file, simulazione;
    int risposta;   // what the setting file answers
    bool esito;     // EsitoSetEsterno after it
    int chiamate;   // runs of the setting file
    const char* sequenza;  // the sequence run after it ("" none)
};
std::ostream& operator<<(std::ostream& os, const CasoSetEsterno& c) { return os << c.nome; }

class SetEsternoAFine : public BancoPassata, public ::testing::WithParamInterface<CasoSetEsterno> {};

TEST_P(SetEsternoAFine, EseguitoSoloSePresenteAttivoENonSimulato) {
    const CasoSetEsterno& c = GetParam();
    SetEsternoAttivo() = c.attivo;
    ModoSimulazione() = c.simulazione;
    PercorsiProgramma().FileSetEsterno = cartella.percorso("Auto.txt");
    if (c.file) cartella.scrivi("Auto.txt", "TEMPERATURA=1\r\n");
    int chiamate = 0;
    QStringList sequenze;
    ServiziPassata().EseguiSetEsterno = [&] {
        ++chiamate;
        EsitoSetEsterno() = c.esito;
        return c.risposta;
    };
    ServiziPassata().EseguiSequenza = [&](const QString& tipo) { sequenze << tipo; };
    UnaPassata();
    EXPECT_EQ(chiamate, c.chiamate);
    EXPECT_EQ(sequenze.join(""), c.sequenza);
}

INSTANTIATE_TEST_SUITE_P(FileSetEsterno, SetEsternoAFine,
                         ::testing::Values(CasoSetEsterno{"riuscito", true, true, false, 1, true, 1, "V"},
                                           CasoSetEsterno{"fallito", true, true, false, 0, false, 1, "F"},
                                           CasoSetEsterno{"riaccodato", true, true, false, 2, true, 1, ""},
                                           CasoSetEsterno{"senza_file", true, false, false, 1, true, 0, ""},
                                           CasoSetEsterno{"non_attivo", false, true, false, 1, true, 0, ""},
                                           CasoSetEsterno{"in_simulazione", true, true, true, 1, true, 0, ""}),
                         NomiCasi());

// ---------------------------------------------------------------------------
// Bad input: no row crashes or stops the pass, and no box is shown.

struct CasoColonna {
    int colonna;
    const char* testo;
};
std::ostream& operator<<(std::ostream& os, const CasoColonna& c) { return os << "colonna_" << c.colonna << "_" << c.testo; }

class ColonnaFuoriSedici : public BancoPassata, public ::testing::WithParamInterface<CasoColonna> {};

// A column other than the register and the address that does not fit 16 bits
// skips the row for this pass: no read, no count, no display; the next row,
// a fresh record, runs as configured.
TEST_P(ColonnaFuoriSedici, SaltaLaRiga) {
    ImpostaLinea(false);
    Unita(1);
    RigaLettura r;
    const QString valori[] = {"3", "1", "1", "P1", "1", "1", "1", "1", "1", "1", "1"};
    for (int i = 0; i < COLONNE_LETTURA; ++i) r.colonna[i] = valori[i];
    r.colonna[GetParam().colonna] = GetParam().testo;
    scambio().AggiungiRigaLettura(r);
    Unita(2);
    strumenti().ImpostaUnita(Casella(2), 0, OrigineCambioUnita::Automatica);
    RigaProva dopo;  // unit 2 out of supervision: shown absent, no slot
    dopo.unita = "2";
    Riga(dopo);
    scambio().LabValore(0).setCaption("prima");
    formSinottico().PV(0).setCaption("prima");
    ContatoriComunicazione().ContatoreCicli = 5;
    UnaPassata();
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], 0);
    EXPECT_EQ(scambio().LabValore(0).Caption(), "prima");
    EXPECT_EQ(formSinottico().PV(0).Caption(), "prima");
    EXPECT_EQ(analitico().LabValAnalitico_2(0).Caption(), "----");
    EXPECT_EQ(cedimenti, 1 + 2);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Colonne, ColonnaFuoriSedici,
                         ::testing::Values(CasoColonna{LET_FCODE, "40000"}, CasoColonna{LET_TRACCIA, "-32769"},
                                           CasoColonna{LET_FREQUENZA, "1e9"}, CasoColonna{LET_UNITA, "65537"},
                                           CasoColonna{LET_INDICE, "99999"}, CasoColonna{LET_SINOTTICO, "32767.5"},
                                           CasoColonna{LET_OPZIONE1, "&H10000"}, CasoColonna{LET_OPZIONE2, "-1e5"}),
                         NomiCasi());

class UnitaSenzaCasella : public BancoPassata, public ::testing::WithParamInterface<const char*> {};

// A unit number outside 1..8 and 90..98 has no supervision box: its rows are
// shown absent (their track slot blank) and write no label of the views.
TEST_P(UnitaSenzaCasella, ContaComeFuoriSupervisione) {
    ImpostaLinea(false);
    RigaProva r;
    r.unita = GetParam();
    r.traccia = "2";
    r.ruolo = "1";
    Riga(r);
    scambio().LabValore(1).setCaption("prima");
    const int etichette = analitico().LabValAnalitico_1.Count();
    UnaPassata();
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_EQ(scambio().LabValore(1).Caption(), "");
    EXPECT_EQ(formSinottico().PV.Count(), 8);
    EXPECT_EQ(formSinottico().PV_P.Count(), 9);
    EXPECT_EQ(analitico().LabValAnalitico_1.Count(), etichette);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(formSinottico().PV(i).Caption(), "") << i;
    EXPECT_EQ(cedimenti, 1 + 2);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(NumeroUnita, UnitaSenzaCasella,
                         ::testing::Values("0", "9", "89", "99", "-1", "abc", "100"), NomiCasi());

TEST_F(Passata, RegistroEIndirizzoFuoriCampoSonoLettureFalliteSenzaTraffico) {
    // The line is in use and no port is open: only a request refused before the
    // line (no traffic) ends this quickly with two yields and 99999.
    Unita(1);
    RigaProva r;
    r.registro = "70000";
    r.nome = "Registro alto";
    Riga(r);
    r.registro = "1";
    r.indirizzo = "300";
    r.nome = "Indirizzo alto";
    Riga(r);
    UnaPassata();
    EXPECT_EQ(Giornale(),
              (QStringList{"101000|: Errore di comunicazione con lo strumento 1 (indirizzo seriale 1 / Parametro Registro alto)",
                           "101000|: Errore di comunicazione con lo strumento 1 (indirizzo seriale 300 / Parametro Indirizzo alto)"}));
    EXPECT_EQ(cedimenti, 1 + 2 * (3 + 2));
}

// ---------------------------------------------------------------------------
// The answer test: any value but 99999 is an answer and clears the count; a
// bit row's answer other than 0 and 1 is then a failed read.

TEST_F(Passata, LaProvaDellaRisposta) {
    const struct {
        int16_t fc;
        int32_t valore;
        bool prosegue;
        int16_t conto;
    } casi[] = {{1, 2, false, 1},      {2, 99998, false, 1}, {1, 1, true, 0},
                {3, 99998, true, 0},   {4, -32768, true, 0}, {3, 99999, false, 3}};
    Unita(4);
    ContatoriComunicazione().MaxErrori = 5;
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.fc) + " " + std::to_string(c.valore));
        SvuotaGiornale();
        ContatoriComunicazione().ErroriStrumento[3] = 2;
        RigaPassata riga;
        riga.fc = c.fc;
        riga.unita = 4;
        riga.indirizzo = 4;
        riga.nome = "Ventilatore";
        int32_t valore = c.valore;
        EXPECT_EQ(ProvaRisposta(riga, valore), c.prosegue);
        EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[3], c.conto);
        EXPECT_EQ(RigheDiErrore(), c.prosegue ? 0 : 1);
        if (!c.prosegue) {
            EXPECT_EQ(valore, 99999);
        }
    }
}

}  // namespace
}  // namespace passata_test
