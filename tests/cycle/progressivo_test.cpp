// The progress polling of the reading pass against the simulated plant: which
// programmers are asked, the exact registers read for each state, what reaches
// the progress view, the recipe taken again while a programmer is idle, and
// the reads that fail or do not fit.
#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <functional>

#include "banco_impianto.h"

#include "bus/comunicazione.h"
#include "comune/nomi_casi.h"
#include "config/pagine_abilitate.h"
#include "cycle/progressivo_programmatori.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "views/form_progressivo.h"

namespace progressivo_test {
namespace {
namespace {

// The reads of programmer 1 (address 10), register by register.
std::vector<std::string> LettureP1(const std::vector<int>& registri) {
    std::vector<std::string> t;
    for (int r : registri) t.push_back(Frame(10, 3, r, 1));
    return t;
}

// The state pictures shown for plant k (0..2), by their titles.
std::string Stato(int k) {
    FormProgressivo& f = formProgressivo();
    std::string s;
    const std::pair<const char*, Immagine*> immagini[] = {
        {"RUN", &f.Img_Run(k)}, {"UNKN", &f.Img_Att(k)}, {"STOP", &f.Img_Stop(k)},
        {"CTRL", &f.Img_Ctrl(k)}, {"HOLD", &f.Img_Hold(k)}, {"hold", &f.Img_Hold_Off(k)}};
    for (const auto& [titolo, immagine] : immagini)
        if (immagine->Visible) s += s.empty() ? titolo : std::string(" ") + titolo;
    return s;
}

// The segment-type picture shown for plant k: 0..3, -1 none.
int Tipo(int k) {
    for (int i = 0; i < 4; ++i)
        if (formProgressivo().ImgTipoSegmento(k)(i).Visible) return i;
    return -1;
}

// The cursor's place on plant k's diagram (seconds from the start; -100 parked).
double Cursore(int k) { return formProgressivo().Lin_Prog(k).X1; }
constexpr double PARCHEGGIATO = -100;

// Unit 1 (one row, register 1) and programmers 1 to 4 at addresses 10 to 13;
// programmer 4 runs too, and is never asked.
const std::string IMPIANTO =
    "unita 1 ero-regolatore\nh 1 1 8503\n"
    "unita 10 ero-programmatore\nunita 11 ero-programmatore\nunita 12 ero-programmatore\n"
    "unita 13 ero-programmatore\nprogramma 13 2 durate=60\n";

class Progressivo : public BancoImpianto {
protected:
    // The plant with the lines given; programmers 1..`programmatori` and 4 in
    // supervision, the progress page on, plants 1 to 3 configured.
    void Prepara(const std::string& righe, int programmatori = 1) {
        ApriSuImpianto(IMPIANTO + righe);
        Unita(1);
        Riga(RigaProva{});
        for (int k = 1; k <= programmatori; ++k) Unita(89 + k, "1", QString::number(9 + k));
        Unita(93, "1", "13");
        PagineAbilitate().PaginaProgressivoAbilitata = true;
        for (int n = 1; n <= 3; ++n) FrmProgrammer().MenuImpianto_(n).Visible = true;
        PercorsoRicette()[1] = cartella.percorso("Ricette1");
        QDir().mkpath(cartella.percorso("Ricette1"));
        CollegaProgressivo();
        Traffico();
    }
    // Plant 1's recipe file of program `programma` (kept as the number less
    // one), its segments lasting `durate` seconds (written as mm:ss).
    void Ricetta(int programma, const QString& impianto = "1", const std::vector<int>& durate = {600, 1200, 600}) {
        QByteArray testo = "[Impianto]\r\nNumero=" + impianto.toLatin1() + "\r\n[Programma]\r\nNumero=" +
                           QByteArray::number(programma - 1) + "\r\nSegmenti=" +
                           QByteArray::number(static_cast<int>(durate.size()) - 1) + "\r\n";
        for (size_t i = 0; i < durate.size(); ++i)
            testo += "[Segmento " + QByteArray::number(static_cast<int>(i) + 1).rightJustified(2, '0') +
                     "]\r\nSP_Finale=" + QByteArray::number(100 * static_cast<int>(i + 1)) + "\r\nDurata=" +
                     QByteArray::number(durate[i] / 60) + ":" + QByteArray::number(durate[i] % 60) +
                     "\r\nTipo_Tempo=2\r\n";
        cartella.scrivi("Ricette1/P" + QString::number(programma) + ".prj", testo);
    }
    // One pass; the requests it made, the row of unit 1 first.
    std::vector<std::string> Passata() {
        UnaPassata();
        std::vector<std::string> t = Traffico();
        EXPECT_FALSE(t.empty());
        if (!t.empty()) {
            EXPECT_EQ(t.front(), Frame(1, 3, 1, 1));
            t.erase(t.begin());
        }
        return t;
    }
};

// --- One programmer in each state ---

struct CasoStato {
    std::string nome;
    std::string righe;                // programmer 1 at address 10
    std::vector<int> registri;        // read in this order
    std::string stato;                // the pictures shown
    QString etichetta;                // LabPrgAttivo(0)
    QString tag;                      // Pic_Diagramma(0).Tag
    double cursore;                   // its place, seconds from the start
    QString percento;                 // Lab_Percent(0) when shown
    int tipo;                         // the segment-type picture
};
std::ostream& operator<<(std::ostream& os, const CasoStato& c) { return os << c.nome; }

class StatiProgrammatore : public Progressivo, public ::testing::WithParamInterface<CasoStato> {};

TEST_P(StatiProgrammatore, LeggeIRegistriDelloStatoEMostraCiOCheHaLetto) {
    const CasoStato& c = GetParam();
    Prepara(c.righe);
    Ricetta(5);
    EXPECT_EQ(Passata(), LettureP1(c.registri));
    EXPECT_EQ(Stato(0), c.stato);
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), c.etichetta);
    EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, c.tag);
    EXPECT_DOUBLE_EQ(Cursore(0), c.cursore);
    EXPECT_EQ(formProgressivo().Lab_Percent(0).Visible, c.cursore != PARCHEGGIATO);
    if (c.cursore != PARCHEGGIATO) { EXPECT_EQ(formProgressivo().Lab_Percent(0).Caption(), c.percento); }
    EXPECT_EQ(Tipo(0), c.tipo);
}

INSTANTIATE_TEST_SUITE_P(
    Progressivo, StatiProgrammatore,
    ::testing::Values(
        // Program 5 is drawn, then the letter "C" clears the label.
        CasoStato{"regolatore", "h 10 89 0\nh 10 91 5\n", {91, 89}, "UNKN CTRL", "---", "1", PARCHEGGIATO, "", 3},
        CasoStato{"modifica", "h 10 89 1\n", {91, 89}, "STOP hold", "---", "", PARCHEGGIATO, "", 3},
        CasoStato{"attesa sconosciuta", "h 10 89 9\n", {91, 89}, "UNKN hold", "---", "", PARCHEGGIATO, "", 3},
        CasoStato{"mantenimento disegnato", "programma 10 5 durate=600,1200,600 tipi=1,0,2\nh 10 89 3\n",
                  {91, 89, 92, 95, 93}, "RUN HOLD", "5", "1", 0, "0,0%", 1},
        CasoStato{"in corso secondo segmento", "programma 10 5 durate=600,1200\nh 10 92 2\nh 10 95 500\nh 10 93 0\n",
                  {91, 89, 92, 95, 93}, "RUN hold", "5", "1", 1300, "54,2%", 0},
        // No recipe file of program 7: only the segment type.
        CasoStato{"in corso senza diagramma", "programma 10 7 durate=60 tipi=2\n", {91, 89, 93}, "RUN hold", "7", "",
                  PARCHEGGIATO, "", 2},
        CasoStato{"tipo oltre 3", "programma 10 5 durate=60\nh 10 93 7\n", {91, 89, 92, 95, 93}, "RUN hold", "5", "1",
                  540, "22,5%", -1}),
    NomiCasi());

// --- Which programmers are asked ---

TEST_F(Progressivo, ProgrammatoriDaUnoATreInOrdineMaiIlQuarto) {
    Prepara("h 10 89 1\nh 11 89 0\nprogramma 12 3 durate=60\n", 3);
    cedimenti = 0;
    AggiornaProgressivoProgrammatori();
    EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(10, 3, 91, 1), Frame(10, 3, 89, 1), Frame(11, 3, 91, 1),
                                                    Frame(11, 3, 89, 1), Frame(12, 3, 91, 1), Frame(12, 3, 89, 1),
                                                    Frame(12, 3, 93, 1)}));
    // Two yields around each read, and two for every programmer.
    EXPECT_EQ(cedimenti, 7 * 2 + 3 * 2);
    EXPECT_EQ(Stato(0), "STOP hold");
    EXPECT_EQ(Stato(1), "UNKN CTRL");
    EXPECT_EQ(Stato(2), "RUN hold");
    EXPECT_EQ(formProgressivo().LabPrgAttivo(2).Caption(), "3");
}

struct CasoCondizione {
    std::string nome;
    std::function<void()> togli;
};
std::ostream& operator<<(std::ostream& os, const CasoCondizione& c) { return os << c.nome; }

class CondizioniProgrammatore : public Progressivo, public ::testing::WithParamInterface<CasoCondizione> {};

TEST_P(CondizioniProgrammatore, SenzaCondizioniNessunaLetturaEAvanzamentoNascosto) {
    const CasoCondizione& c = GetParam();
    {
        Prepara("programma 10 5 durate=600\n");
        Ricetta(5);
        EXPECT_EQ(Passata(), LettureP1({91, 89, 92, 95, 93}));
        ASSERT_DOUBLE_EQ(Cursore(0), 0);
        c.togli();
        cedimenti = 0;
        AggiornaProgressivoProgrammatori();
        EXPECT_EQ(Traffico(), std::vector<std::string>{});
        EXPECT_EQ(cedimenti, 3);  // one per programmer
        EXPECT_DOUBLE_EQ(Cursore(0), PARCHEGGIATO);
        EXPECT_FALSE(formProgressivo().Lab_Percent(0).Visible);
        EXPECT_EQ(Tipo(0), 3);
        // The state and the program keep what the last poll showed.
        EXPECT_EQ(Stato(0), "RUN hold");
        EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "5");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progressivo, CondizioniProgrammatore,
    ::testing::Values(
        CasoCondizione{"fuori supervisione",
                       [] { strumenti().ImpostaUnita(strumenti().Chk_Programmatore(0), 0, OrigineCambioUnita::Automatica); }},
        CasoCondizione{"pagina spenta", [] { PagineAbilitate().PaginaProgressivoAbilitata = false; }},
        CasoCondizione{"impianto non configurato", [] { FrmProgrammer().MenuImpianto_(1).Visible = false; }},
        CasoCondizione{"supervisione ferma", [] { StatoEsecuzione().SupervisioneFerma = true; }}),
    NomiCasi());

TEST_F(Progressivo, UnoStopAdUnCedimentoNascondeIProgrammatoriSeguenti) {
    Prepara("programma 10 5 durate=600\nprogramma 11 5 durate=600\n", 2);
    AlCedimento = [](int n) {
        if (n == 1) StatoEsecuzione().SupervisioneFerma = true;
    };
    cedimenti = 0;
    AggiornaProgressivoProgrammatori();
    // Programmer 1's reads are under way when the Stop comes; programmer 2 is not asked.
    std::vector<int> indirizzi;
    for (const std::string& t : Traffico()) indirizzi.push_back(std::stoi(t.substr(0, 2), nullptr, 16));
    EXPECT_EQ(std::count(indirizzi.begin(), indirizzi.end(), 11), 0);
    EXPECT_DOUBLE_EQ(Cursore(1), PARCHEGGIATO);
    EXPECT_EQ(Tipo(1), 3);
}

// --- The recipe, the program number and the cursor over several passes ---

// An idle programmer's label reads "---", so its recipe is taken again at every
// poll; a running one keeps its number and is not reloaded.
struct CasoRilettura {
    std::string nome, righe;
    QString tag;  // after the recipe file appears
};
std::ostream& operator<<(std::ostream& os, const CasoRilettura& c) { return os << c.nome; }

class RiletturaRicetta : public Progressivo, public ::testing::WithParamInterface<CasoRilettura> {};

TEST_P(RiletturaRicetta, RicettaRilettaSoloMentreIlProgrammatoreEFermo) {
    const CasoRilettura& c = GetParam();
    {
        Prepara(c.righe);
        Passata();  // no recipe file yet
        EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, "");
        Ricetta(5);
        Passata();
        EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, c.tag);
    }
}

INSTANTIATE_TEST_SUITE_P(Progressivo, RiletturaRicetta,
                         ::testing::Values(CasoRilettura{"fermo", "h 10 91 5\nh 10 89 1\n", "1"},
                                           CasoRilettura{"in corso", "programma 10 5 durate=600\n", ""}),
                         NomiCasi());

// A programmer that answers later than the time-out: each read's retry takes
// the late reply to its first attempt, and the retry's own late reply never
// passes for the next register's: the view shows what a prompt programmer
// shows.
TEST_F(Progressivo, UnProgrammatoreInRitardoMostraCiOCheHaLetto) {
    Prepara("h 10 91 5\nh 10 89 1\n");
    Ricetta(5);
    Passata();
    const std::string stato = Stato(0);
    const QString programma = formProgressivo().LabPrgAttivo(0).Caption();
    ASSERT_EQ(stato, "STOP hold");
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(2);
    Comando("guasto 10 ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * 3 / 2));
    EXPECT_EQ(Passata(), LettureP1({91, 91, 89, 89}));
    EXPECT_EQ(Stato(0), stato);
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), programma);
    EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, "1");
}

// A programmer later than its every attempt is one that does not answer: the
// polling's failed read of its state is not the answer to the row's read of
// the same register that comes next, so the row fails and the programmer is
// removed at its first failed row (the limit set to one), as a silent one is.
class ProgrammatoreCheNonRisponde : public Progressivo, public ::testing::WithParamInterface<std::string> {};

TEST_P(ProgrammatoreCheNonRisponde, RimossoComeUnoMuto) {
    Prepara("h 10 91 5\nh 10 89 1\n");
    RigaProva stato;
    stato.registro = "89";
    stato.indirizzo = "10";
    stato.nome = "Stato";
    stato.unita = "90";
    Riga(stato);
    Ricetta(5);
    ContatoriComunicazione().MaxErrori = 1;
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
    ImpostaTentativi(1);
    Comando("guasto 10 " + GetParam() + " reg=89");
    SvuotaGiornale();
    Passata();
    EXPECT_EQ(Giornale(), (QStringList{
                              "190000|: Errore di comunicazione con lo strumento 90 (indirizzo seriale 10 / Parametro Stato)",
                              "190001|: Strumento 90 fuori controllo", "190002|: Strumento 90 rimosso dalla supervisione"}));
    EXPECT_EQ(strumenti().Chk_Programmatore(0).Value(), 0);
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoProgrammatore[0], -1);
}

INSTANTIATE_TEST_SUITE_P(Progressivo, ProgrammatoreCheNonRisponde,
                         ::testing::Values("silenzio", "ritardo ms=" + std::to_string(ATTESA_UNITA_MUTA_MS * 3 / 2)),
                         NomiCasi([](const std::string& g) { return g.substr(0, g.find(' ')); }));

// A programmer that goes from Edit to Run (a sequence of states) draws its
// recipe and shows the cursor in the pass where it starts running; its
// segment and remaining time then follow the program.
TEST_F(Progressivo, DallaModificaAlProgrammaCheAvanza) {
    Prepara("programma 10 5 durate=100,200 tipi=1,0 passo=60\nsequenza h 10 89 1,2\n");
    Ricetta(5, "1", {100, 200});
    EXPECT_EQ(Passata(), LettureP1({91, 89}));
    EXPECT_EQ(Stato(0), "STOP hold");
    EXPECT_EQ(Passata(), LettureP1({91, 89, 92, 95, 93}));
    EXPECT_EQ(Stato(0), "RUN hold");
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "5");
    EXPECT_DOUBLE_EQ(Cursore(0), 0);
    Comando("h 10 89 2");  // ends the sequence: running from now on
    Passata();
    EXPECT_DOUBLE_EQ(Cursore(0), 60);  // 40 seconds left of 100
    EXPECT_EQ(formProgressivo().Lab_Percent(0).Caption(), "20,0%");
    EXPECT_EQ(Tipo(0), 1);
    Passata();
    EXPECT_DOUBLE_EQ(Cursore(0), 120);  // 180 seconds left of segment 2's 200
    EXPECT_EQ(Tipo(0), 0);
}

// A failed read of register 91 names no program: nothing is loaded, and the
// running program's number and diagram stay.
TEST_F(Progressivo, ProgrammaNonLettoNonCaricaNulla) {
    Prepara("programma 10 5 durate=600\n");
    Ricetta(5);
    Passata();
    ASSERT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "5");
    ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);  // a silent read among healthy ones
    Comando("guasto 10 silenzio fc=3 reg=91 volte=1");
    EXPECT_EQ(Passata(), LettureP1({91, 89, 92, 95, 93}));
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "5");
    EXPECT_EQ(Stato(0), "RUN hold");
    EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, "1");
}

// A segment whose value less one does not fit 16 bits (a failed read among
// them) leaves the cursor where it was; the segment type is still shown.
struct CasoSegmento {
    std::string nome, comando;
};
std::ostream& operator<<(std::ostream& os, const CasoSegmento& c) { return os << c.nome; }

class SegmentoFuoriCampo : public Progressivo, public ::testing::WithParamInterface<CasoSegmento> {};

TEST_P(SegmentoFuoriCampo, SegmentoFuoriSediciBitNonMuoveIlCursore) {
    const CasoSegmento& c = GetParam();
    {
        Prepara("h 10 91 5\nh 10 89 2\nh 10 92 2\nh 10 95 30\nh 10 93 0\n");
        Ricetta(5);
        Passata();
        ASSERT_DOUBLE_EQ(Cursore(0), 1770);  // 30 seconds left of segment 2's 1200
        // A silent read among healthy ones.
        if (c.comando.find(" silenzio") != std::string::npos) ImpostaTimeOut(ATTESA_UNITA_MUTA_MS);
        Comando(c.comando);
        Comando("h 10 95 10");
        Comando("h 10 93 2");
        EXPECT_EQ(Passata(), LettureP1({91, 89, 92, 95, 93}));
        EXPECT_DOUBLE_EQ(Cursore(0), 1770);
        EXPECT_EQ(Tipo(0), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Progressivo, SegmentoFuoriCampo,
                         ::testing::Values(CasoSegmento{"lettura fallita", "guasto 10 silenzio reg=92"},
                                           CasoSegmento{"meno 32768", "h 10 92 -32768"}),
                         NomiCasi());

// A recipe file of another plant in plant 1's folder is never taken.
TEST_F(Progressivo, RicettaDiUnAltroImpiantoNonDisegnata) {
    Prepara("programma 10 5 durate=600\n");
    Ricetta(5, "2");
    EXPECT_EQ(Passata(), LettureP1({91, 89, 93}));
    EXPECT_EQ(formProgressivo().Pic_Diagramma(0).Tag, "");
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "5");
}

}  // namespace

namespace {
// A row whose line is out of use is read as no answer without a request, and
// the programmers are not polled after it: only a row read over the bus is.
TEST_F(Progressivo, NessunaInterrogazioneDopoUnaRigaSenzaLinea) {
    Prepara("programma 10 5 durate=600\n");
    Ricetta(5);
    strumenti().Chk_InUso1.setValue(0);
    UnaPassata();
    EXPECT_EQ(Traffico(), std::vector<std::string>{});
    EXPECT_EQ(formProgressivo().LabPrgAttivo(0).Caption(), "---");
}
}  // namespace

}  // namespace
}  // namespace progressivo_test
