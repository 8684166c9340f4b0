// The reading pass against the simulated plant on a pseudo-terminal: the
// sample plant read and shown, units failing to removal and answering again,
// bits answering other than 0 and 1, text rows, the recovery, and the rows
// that never reach the line.
#include <algorithm>

#include "banco_impianto.h"

#include "bus/comunicazione.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "control/comandi.h"
#include "control/consenso.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"
#include "shell/pulsanti.h"
#include "views/form_progressivo.h"

namespace passata_impianto_test {
namespace {
namespace {
class PassataImpianto : public BancoImpianto {};

QStringList Tracce() {
    QStringList t;
    for (int i = 0; i < 6; ++i) t << scambio().LabValore(i).Caption();
    return t;
}
}  // namespace

TEST_F(PassataImpianto, IlCampioneLettoEMostrato) {
    AvviaCampione();
    UnaPassata();
    // The first pass reads every row of the table once, in its order, each
    // followed by the progress polling of programmer 1 (address 10, in Edit:
    // registers 91 and 89); programmers 2 and 3 are not configured.
    std::vector<int> attesi;
    for (int a : {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 10, 10, 10, 10, 10}) attesi.insert(attesi.end(), {a, 10, 10});
    EXPECT_EQ(Indirizzi(), attesi);
    // Six yields a row, one in each of the five bit rows' handlers, and the
    // polling's eight: two around each of its reads, two for programmer 1,
    // one for each of the others.
    EXPECT_EQ(cedimenti, 1 + 19 * 6 + 5 + 19 * 8);
    // The only lines: the activations of the bits that are on at the first reading.
    for (const QString& riga : Giornale()) EXPECT_EQ(riga[3], QLatin1Char('1')) << riga.toStdString();
    Analitico& an = analitico();
    EXPECT_EQ(an.LabValAnalitico_1(0).Caption(), "850,3");
    EXPECT_EQ(an.LabValAnalitico_1(2).Caption(), "45,5");
    EXPECT_EQ(an.LabValAnalitico_1(3).Caption(), "OFF");
    EXPECT_EQ(an.LabValAnalitico_4(0).Caption(), "25,3");
    EXPECT_EQ(an.LabValAnalitico_4(1).Caption(), "ON");  // the bit's effective state
    EXPECT_EQ(an.LabValAnalitico_P(3).Caption(), "45");
    EXPECT_EQ(Tracce(), (QStringList{"850,3", "842,0", "860,0", "550,1", "25,3", ""}));
    FormSinottico& si = formSinottico();
    EXPECT_EQ(si.PV(0).Caption(), "850,3");
    EXPECT_EQ(si.SP(2).Caption(), "560,0");
    EXPECT_EQ(si.SP_P(0).Caption(), "860,0");
    EXPECT_EQ(si.Seg_P(0).Caption(), "2");
    EXPECT_EQ(formProgressivo().Seg_P(0).Caption(), "2");
    EXPECT_TRUE(an.AllarmeV(4).Visible);
    EXPECT_TRUE(an.AllarmeV_P.Visible);

    // The next pass counts 1: the five rows of period 2 are not due.
    cedimenti = 0;
    Comando("h 1 1 8511");
    UnaPassata();
    EXPECT_EQ(Traffico().size(), 14u * 3);
    EXPECT_EQ(cedimenti, 14 * 6 + 5 * 2 + 4 + 14 * 8);
    EXPECT_EQ(an.LabValAnalitico_1(0).Caption(), "851,1");
    EXPECT_EQ(scambio().LabValore(0).Caption(), "851,1");
    // Every reply came: no request waited for a late one.
    EXPECT_EQ(ComunicazioneMBus().AscoltiRisposteTardive, 0);
}

// A unit that answers later than the time-out is a unit that does not answer:
// its late replies are never taken for the next row's, of its own or of another
// unit, so its error lines, its count and its removal are a silent unit's.
class RimozioneImpianto : public BancoImpianto, public ::testing::WithParamInterface<std::string> {};

TEST_P(RimozioneImpianto, ContaFinoAllaRimozioneEUnaRispostaAzzera) {
    const std::string guasto = "guasto 2 " + GetParam();
    AvviaCampione();
    ContatoriComunicazione().MaxErrori = 3;
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);  // a silent unit among healthy ones
    ImpostaTentativi(1);
    Comando(guasto + " volte=2");
    UnaPassata();  // unit 2: Temperatura and Set point fail, Uscita answers
    QStringList errori = Giornale();
    errori.removeIf([](const QString& riga) { return riga[3] == QLatin1Char('1'); });  // bits that are on
    EXPECT_EQ(errori, (QStringList{
                              "102000|: Errore di comunicazione con lo strumento 2 (indirizzo seriale 2 / Parametro Temperatura)",
                              "102000|: Errore di comunicazione con lo strumento 2 (indirizzo seriale 2 / Parametro Set point)"}));
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[1], 0);
    EXPECT_EQ(analitico().LabValAnalitico_2(2).Caption(), "62,0");
    EXPECT_EQ(analitico().LabValAnalitico_2(0).Caption(), "");  // a failed row keeps what it showed

    SvuotaGiornale();
    Traffico();
    Comando(guasto);
    UnaPassata();  // counter 1: Temperatura, Set point and the bit of unit 2 are due
    ASSERT_EQ(Giornale().size(), 5);
    EXPECT_EQ(Giornale()[3], "102001|: Strumento 2 fuori controllo");
    EXPECT_EQ(Giornale()[4], "102002|: Strumento 2 rimosso dalla supervisione");
    EXPECT_EQ(strumenti().Chk_Strumenti(1).Value(), 0);
    const std::vector<int> a = Indirizzi();
    EXPECT_EQ(std::count(a.begin(), a.end(), 2), 3);
    UnaPassata();
    UnaPassata();
    for (int a : Indirizzi()) EXPECT_NE(a, 2);  // the unit is read no more ...
    EXPECT_EQ(scambio().LabValore(1).Caption(), "");  // ... and shown absent
    EXPECT_EQ(analitico().LabValAnalitico_2(0).Caption(), "----");
    EXPECT_EQ(analitico().LabValAnalitico_2(2).Caption(), "----");
}

INSTANTIATE_TEST_SUITE_P(Guasti, RimozioneImpianto,
                         ::testing::Values("silenzio", "ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * 3 / 2)),
                         NomiCasi([](const std::string& g) { return g.substr(0, g.find(' ')); }));

struct CasoRecupero {
    bool recupero;
    std::string guasto;  // what makes unit 3 fail until it answers again
};
std::ostream& operator<<(std::ostream& os, const CasoRecupero& c) {
    return os << (c.recupero ? "attivo " : "spento ") << c.guasto.substr(0, c.guasto.find(' '));
}

class RecuperoImpianto : public BancoImpianto, public ::testing::WithParamInterface<CasoRecupero> {};

TEST_P(RecuperoImpianto, RiportaLUnitaInLetturaAlPeriodo) {
    const bool recupero = GetParam().recupero;
    AvviaCampione();
    // The recovery as the operator sets it: every 10 passes, on or off.
    Strumenti& st = strumenti();
    st.Cmb_Cicli.setListIndex(0);
    st.Chk_RecuperaStrumenti.setValue(recupero ? 1 : 0);
    ASSERT_EQ(ContatoriComunicazione().CicliRecupero, recupero ? 10 : -1);
    ContatoriComunicazione().MaxErrori = 1;
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);  // a silent unit among healthy ones
    ImpostaTentativi(1);
    Comando("guasto 3 " + GetParam().guasto);
    UnaPassata();
    ASSERT_EQ(st.Chk_Strumenti(2).Value(), 0);
    Comando("guasto 3 nessuno");
    Passate(9);  // counters 1 to 9
    EXPECT_EQ(st.Chk_Strumenti(2).Value(), 0);
    Traffico();
    UnaPassata();  // counter 10
    EXPECT_EQ(st.Chk_Strumenti(2).Value(), recupero ? 1 : 0);
    const std::vector<int> a = Indirizzi();
    EXPECT_EQ(std::count(a.begin(), a.end(), 3), recupero ? 4 : 0);
    EXPECT_EQ(analitico().LabValAnalitico_3(0).Caption(), recupero ? "550,1" : "----");
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoStrumento[2], recupero ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(Recupero, RecuperoImpianto,
                         ::testing::Values(CasoRecupero{true, "silenzio"}, CasoRecupero{false, "silenzio"},
                                           CasoRecupero{true, "ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * 3 / 2)}),
                         NomiCasi());

// One row of each kind against one unit: the yields of each, and bit answers.
class RigheImpianto : public BancoImpianto {
protected:
    void SetUp() override {
        BancoImpianto::SetUp();
        ApriSuImpianto(
            "unita 1 ero-regolatore\n"
            "h 1 1 1234\n"
            "c 1 10 1\n"
            "h 1 85 12\nh 1 86 5\nh 1 87 9\n");
        Unita(1);
        ContatoriComunicazione().ContatoreCicli = 0;  // not a first pass: no lamp step
    }
    void Riga(const char* fc, const char* registro, const char* opzione2 = "0") {
        RigaProva r;
        r.fc = fc;
        r.registro = registro;
        r.opzione1 = "2";
        r.opzione2 = opzione2;
        r.traccia = "1";
        BancoPassata::Riga(r);
    }
};

TEST_F(RigheImpianto, CedimentiPerTipoDiRiga) {
    const struct {
        const char* fc;
        const char* registro;
        int cedimenti;
        const char* mostrato;
        size_t richieste;
    } casi[] = {{"3", "1", 6, "12,34", 1},
                {"1", "10", 7, "OFF", 1},  // one yield more in the bit handler; active low: 1 is inactive
                {"-3", "85", 6, "12:05:09", 3},  // hours, minutes, seconds
                {"3", "2", 5, "prima", 1}};      // an exception: a failed read
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fc);
        scambio().SvuotaTabelle();
        Unita(1);
        Riga(c.fc, c.registro);
        analitico().LabValAnalitico_1(0).setCaption("prima");
        cedimenti = 0;
        UnaPassata();
        EXPECT_EQ(cedimenti, c.cedimenti);
        EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), c.mostrato);
        EXPECT_EQ(Traffico().size(), c.richieste);
    }
}

// A bit answer other than 0 and 1 is a failed read: the count, cleared by
// the answer, ends at 1.
TEST_F(RigheImpianto, UnBitCheRispondeDueEUnaLetturaFallita) {
    ContatoriComunicazione().MaxErrori = 3;
    ContatoriComunicazione().ErroriStrumento[0] = 2;
    Riga("1", "10");
    analitico().LabValAnalitico_1(0).setCaption("prima");
    Comando("guasto 1 trama hex=01010102");  // one byte of coils: 0000 0010
    UnaPassata();
    EXPECT_EQ(Giornale(), QStringList{"101000|: Errore di comunicazione con lo strumento 1 (indirizzo seriale 1 / Parametro Temperatura)"});
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], 1);
    EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 1);
    EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), "prima");
}

// A text row is shown whatever came back and is never counted.
TEST_F(RigheImpianto, UnTestoNonEMaiContato) {
    ContatoriComunicazione().MaxErrori = 1;
    Riga("-3", "85", "1");
    ImpostaTimeOut(ATTESA_SILENZIO_MS);  // the one unit is silent
    Comando("guasto 1 silenzio");
    UnaPassata();
    EXPECT_EQ(analitico().LabValAnalitico_1(0).Caption(), "--:--:--");
    EXPECT_EQ(analitico().LabAnalitico_1(0).Tag, "1");
    EXPECT_TRUE(Giornale().isEmpty());
    EXPECT_EQ(ContatoriComunicazione().ErroriStrumento[0], 0);
    EXPECT_EQ(strumenti().Chk_Strumenti(0).Value(), 1);
}

// No traffic for a unit on another line, a line out of use, a register or an
// address the bus cannot send: each is a failed read of its unit.
TEST_F(RigheImpianto, RigheCheNonArrivanoAllaLinea) {
    Unita(2, "2");
    RigaProva r;
    r.unita = "2";
    BancoPassata::Riga(r);
    r.unita = "1";
    r.registro = "65536";
    BancoPassata::Riga(r);
    r.registro = "1";
    r.indirizzo = "0";
    BancoPassata::Riga(r);
    UnaPassata();
    EXPECT_EQ(RigheDiErrore(), 3);
    ImpostaLinea(false);
    Riga("3", "1");
    UnaPassata();
    EXPECT_EQ(RigheDiErrore(), 7);
    EXPECT_TRUE(Traffico().empty());
}

// Start mode 2 on the sample plant: "Attesa" shows the box and arms the poll;
// while programmer 1 is idle the poll goes on; once its STATUS reads a running
// value the next tick starts supervision, as started by the consent, and the
// box is gone.
TEST_F(PassataImpianto, AvvioPerConsensoDelProgrammatore) {
    PrimaDellAvvio = [this] { ASSERT_NE(ScriviIni("Start", "Modalita", "2"), 0); };
    AvviaCampione();
    EseguiComando(NomiComandi().ComandoStop);
    auto& s = StatoEsecuzione();
    ASSERT_FALSE(s.SupervisioneAttiva);
    Comando("h 10 89 0");
    EseguiComando(NomiComandi().ComandoAttesa);
    MDI_Form& mdi = mdiForm();
    EXPECT_TRUE(frmAttesaProg().Visible());
    ASSERT_TRUE(mdi.TimerAvvioProgrammatore.Enabled());
    Traffico();
    TickAvvioProgrammatore();
    EXPECT_FALSE(s.SupervisioneAttiva);
    EXPECT_EQ(Indirizzi(), std::vector<int>{10});  // the STATUS read
    EXPECT_TRUE(mdi.TimerAvvioProgrammatore.Enabled());
    Comando("h 10 89 2");
    TickAvvioProgrammatore();
    EXPECT_TRUE(s.SupervisioneAttiva);
    EXPECT_FALSE(s.AvvioDaOperatore);
    EXPECT_FALSE(frmAttesaProg().Visible());
    EXPECT_FALSE(mdi.TimerAvvioProgrammatore.Enabled());
}

}  // namespace
}  // namespace passata_impianto_test
