// The recipe printout on the recording printer (fixed metrics: at 12 pt a
// character is 1.5 mm wide and a line 4.5 mm high, at 16 pt 2 by 6 mm): the
// page frame, the layouts by plant, each block's texts and places, the page
// ends, the notes' breaking, the Print commands.
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/impostazioni_internazionali.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/stampante.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "recipes/stampa_ricetta.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"

namespace stampa_ricetta_test {
namespace {
namespace {

// Programmer 1 (plant 1): events 1 break "Porta", 2 timer "Ventola", 3 of a
// fixed type, 4 not a number, 10 end of cycle without a name; five recipe
// parameters. Programmer 6 (plant 4): event 1 end of profile "Fine".
// Instruments 1 and 8 of plant 1, 2 of plant 0, 3 of plant 4 (no parameters).
const QByteArray CONFIGURAZIONE =
    "[Impianti]\r\nIMPIANTO_0=SI\r\nIMPIANTO_1=SI\r\nIMPIANTO_4=SI\r\nNOME_IMPIANTO_0=Lavaggio\r\n"
    "NOME_IMPIANTO_1=Tempra\r\nNOME_IMPIANTO_4=Pozzi\r\n"
    "[Programmatore 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Forno\r\nInitScale=0\r\nFullScale=1200\r\n"
    "MeasUnit=C\r\nOUT1_REG=5\r\nEVENT_01=1\r\nEVENT_NAME_01=Porta\r\nEVENT_02=2\r\nEVENT_NAME_02=Ventola\r\n"
    "EVENT_03=5\r\nEVENT_NAME_03=Nascosto\r\nEVENT_04=uno\r\nEVENT_10=3\r\n"
    "RICETTA=5\r\nRic_01=A:WRW,100,0\r\nRic_02=B:WRW,101,0\r\nRic_03=C:WRW,102,0\r\nRic_04=D:WRW,103,0\r\n"
    "Ric_05=E:WRW,104,0\r\n"
    "[Programmatore 6]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Pozzo\r\nFullScale=900\r\nEVENT_01=4\r\n"
    "EVENT_NAME_01=Fine\r\n"
    "[Strumento 1]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Zona A\r\nRICETTA=2\r\nRic_01=T1:WRW,10,0\r\n"
    "Ric_02=T2:WRW,11,0\r\n"
    "[Strumento 2]\r\nPRESENTE=SI\r\nIMPIANTO=0\r\nZONA=Vasca\r\nRICETTA=1\r\nRic_01=Acqua:WRW,10,0\r\n"
    "[Strumento 3]\r\nPRESENTE=SI\r\nIMPIANTO=4\r\nZONA=Pozzo\r\n"
    "[Strumento 8]\r\nPRESENTE=SI\r\nIMPIANTO=1\r\nZONA=Zona H\r\nRICETTA=5\r\nRic_01=H1:WRW,10,0\r\n"
    "Ric_02=H2:WRW,11,0\r\nRic_03=H3:WRW,12,0\r\nRic_04=H4:WRW,13,0\r\nRic_05=H5:WRW,14,0\r\n";

// Derived in the area_intera case below: a top of 4.998047 plus a height of 277.0039 is 282.00195,
// less the 4.5 mm page-number line is 277.50195, less 3 mm is 274.50195, which rounds to 275.
constexpr float LIMITE = 275;  // the page limit of the recording printer's 200 x 287 mm area

// A recording printer that hands what it recorded to the test when the
// printout lets it go.
struct Registro {
    // The count of printers the factory has built, checked as 0 to show that a refused or
    // cancelled command never reached the printer.
    int stampanti = 0;
    // The texts the last destroyed printer recorded; each new printer overwrites them, so a
    // refused start leaves the list empty.
    QStringList testi;
    int pagine = 0;
    bool chiusa = false;
    // Set before a command so the next printer built refuses to start.
    bool rifiuta = false;
};
// The printer is built by the factory that SetUp installs. It writes back into the shared Registro
// only in its destructor, so a test reads the results only after the printout has released the
// printer.
class StampanteDiProva : public StampanteRegistrata {
public:
    explicit StampanteDiProva(Registro& r) : r_(r) {
        ++r.stampanti;
        // Copied at construction, so a change to rifiuta affects only the printers built after it.
        rifiutaAvvio = r.rifiuta;
        // The name the start-failure message quotes in PrintCommandsOfThePlantMenus.
        nome = "/manca/ricetta.pdf";
    }
    ~StampanteDiProva() override {
        // Recorded texts, page count and closed flag are copied here because the printer itself is
        // gone once the command returns.
        r_.testi = Testi();
        r_.pagine = pagine;
        r_.chiusa = chiusa;
    }

private:
    // A reference into the fixture's registro, which outlives every printer made during a test.
    Registro& r_;
};

class StampaRicettaTest : public ::testing::Test {
protected:
    // The order is needed: language, locale, date format and clock fix the printed texts; the
    // configuration must be written before the programmer, plants and instrument parameters are
    // loaded from it; the printer factory comes last.
    void SetUp() override {
        // Every expected label and value in these tests is the Italian text.
        ImpostaLingua(Lingua::Italiano);
        // The C locale makes numbers print with a point, as in "44.5".
        QLocale::setDefault(QLocale::c());
        ImpostazioniInternazionali().FormatoData = "dd/MM/yyyy";
        // A fixed clock makes the header date the same on every run.
        ImpostaOrologio([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); });
        auto d = std::make_unique<DialoghiScriptati>();
        // A non-owning pointer kept before ownership moves to ImpostaDialoghi, so tests can script
        // answers and read what was shown.
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        // Level 30 is above the level-20 threshold that PrintCommandsOfThePlantMenus checks.
        LivelloUtente() = 30;
        cartella.scrivi("Supervisore.INI", CONFIGURAZIONE);
        FrmProgrammer().Carica();
        CaricaImpianti();
        ASSERT_TRUE(CaricaParametriRicettaStrumenti());
        // Every printout started by a menu command builds a StampanteDiProva tied to this
        // fixture's registro, whatever printer was chosen.
        ImpostaCreazioneStampante([this](const SceltaStampante&) -> std::unique_ptr<Printer> {
            return std::make_unique<StampanteDiProva>(registro);
        });
    }
    void TearDown() override {
        // The factory and clock are reset so later tests do not inherit this fixture's printer or
        // fixed time.
        ImpostaCreazioneStampante(nullptr);
        ImpostaOrologio({});
    }
    static frmProgrammer& ed() { return FrmProgrammer(); }
    static PannelliRicetta& pr() { return pannelliRicetta(); }

    // A recipe of plant 1: two segments, the first with events.
    void RicettaImpianto1() {
        // Old scripted answers are cleared first so none is consumed by the new-recipe command.
        dialoghi->risposte.clear();
        MenuNuovaR_Click(1);
        frmProgrammer& f = ed();
        f.Txt_NomeProgramma.setText("Bonifica");
        // List index 1 gives two segments, the loop below fills indices 0 and 1.
        f.Cmb_Spezzate.setListIndex(1);
        for (int i = 0; i < 2; ++i) {
            f.txtSP(i).setText(i == 0 ? "850" : "20");
            f.txtTime(i).setText("01:30");
            f.txtPID(i).setText("1");
            f.txtTrkg(i).setText("0");
            // TipoTempo 1 gives the "[hh:mm]" duration label; SegmentEntryWithItsEvents shows that
            // 0 prints an empty unit.
            f.TipoTempo[static_cast<size_t>(i)] = 1;
        }
        f.Txt_NotePG.setText("Carico massimo 500 kg");
        // The first programmer parameter, printed as "A = 7".
        pr().Txt_ValAltriP(0).setText("7");
    }
    // A printout of the layout straight on the recording printer.
    void Stampa(int impianto, int programmatore) {
        // A fresh recorder with its default area, so elements from an earlier printout in the same
        // test are not counted.
        st = StampanteRegistrata();
        ASSERT_TRUE(StampaRicettaSu(st, impianto, programmatore));
    }
    // A printout object on a started printer with its first page begun.
    LavoroStampaRicetta& Lavoro(int impianto = 1, int programmatore = 1) {
        st = StampanteRegistrata();
        // The job keeps a reference to st; st is replaced only before a new job is built.
        lavoro = std::make_unique<LavoroStampaRicetta>(st, impianto, programmatore);
        EXPECT_TRUE(lavoro->Prepara());
        // The first page, with its header, is begun so the block methods can be called directly
        // and their first element lands on page 1.
        lavoro->NuovaPagina();
        return *lavoro;
    }
    // The texts printed at one X (mm), in order.
    QStringList Colonna(float x, int pagina = 0) const {
        QStringList testi;
        for (const auto& e : st.elementi)
            if (!e.linea && !e.disegno && std::abs(e.x - x) < 1e-3 && (pagina == 0 || e.pagina == pagina))
                testi << e.testo;
        return testi;
    }
    const StampanteRegistrata::Elemento& Testo(const QString& t) const {
        const auto* e = st.Trova(t);
        // Throwing names the missing text in the failure instead of dereferencing null.
        if (!e) throw std::runtime_error("not printed: " + t.toStdString());
        return *e;
    }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
    Registro registro;
    StampanteRegistrata st;
    std::unique_ptr<LavoroStampaRicetta> lavoro;
};

// ---------------------------------------------------------------------------
// Page box and frame

struct CasoArea {
    // The case name, printed by operator<< and used for the test name.
    const char* nome;
    double larghezza, altezza;
    // The expected usable width and height and the left and top margins, in mm.
    float utileL, utileA, margineS, margineA;
};
std::ostream& operator<<(std::ostream& os, const CasoArea& c) { return os << c.nome; }
class AreaStampaRicetta : public StampaRicettaTest, public ::testing::WithParamInterface<CasoArea> {};

TEST_P(AreaStampaRicetta, TheBoxIsCentredAndAtMostTheLargestOne) {
    const CasoArea& c = GetParam();
    // A recorder with the given page area in mm.
    StampanteRegistrata s(c.larghezza, c.altezza);
    LavoroStampaRicetta l(s, 1, 1);
    ASSERT_TRUE(l.Prepara());
    EXPECT_FLOAT_EQ(l.s.LarghezzaUtile, c.utileL);
    EXPECT_FLOAT_EQ(l.s.AltezzaUtile, c.utileA);
    EXPECT_NEAR(l.s.MargineSinistro, c.margineS, 1e-5);
    EXPECT_NEAR(l.s.MargineSuperiore, c.margineA, 1e-5);
    // The set-up of the printer.
    EXPECT_EQ(s.Copies, 1);
    EXPECT_EQ(s.Orientation, 1);
    EXPECT_EQ(s.PaperSize, 9);
    EXPECT_EQ(s.FontName, "Arial Narrow");
    EXPECT_TRUE(s.avviata);
}

// 200 x 287 gives the largest box centred: (200 - 189.8853) / 2 = 5.05735 and (287 - 277.0039) / 2
// = 4.99805. The 180 x 260 area is smaller, so it is used whole with zero margins. A 0 x 0 area
// falls back to the largest box with zero margins.
INSTANTIATE_TEST_SUITE_P(Aree, AreaStampaRicetta,
                         ::testing::Values(CasoArea{"piu_grande", 200, 287, 189.8853f, 277.0039f, 5.05735f, 4.998047f},
                                           CasoArea{"piu_piccola", 180, 260, 180, 260, 0, 0},
                                           CasoArea{"zero", 0, 0, 189.8853f, 277.0039f, 0, 0}),
                         NomiCasi());

// The page limit: 3 mm above the page number's top, rounded half to even.
struct CasoLimite {
    const char* nome;
    // The top margin and usable height set before the page number is printed.
    float superiore, altezza;
    // The expected LimitePagina after rounding.
    int limite;
};
std::ostream& operator<<(std::ostream& os, const CasoLimite& c) { return os << c.nome; }
class LimitePaginaRicetta : public StampaRicettaTest, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimitePaginaRicetta, ThreeMillimetresAboveThePageNumber) {
    const CasoLimite& c = GetParam();
    LavoroStampaRicetta& l = Lavoro();
    l.s.MargineSuperiore = c.superiore;
    l.s.AltezzaUtile = c.altezza;
    // Set so the printed number reads "Pagina 1".
    l.s.NumeroPagina = 1;
    l.NumeroDiPagina();
    EXPECT_EQ(l.s.LimitePagina, c.limite);
    // The page number is the last element the call records.
    const auto& numero = st.elementi.last();
    EXPECT_EQ(numero.testo, "Pagina 1");
    // Twelve mm to the left of the right edge, eight characters at 1.5 mm.
    EXPECT_FLOAT_EQ(numero.x, l.s.MargineSinistro + l.s.LarghezzaUtile - 12);
    // The number's line is 4.5 mm high and sits on the bottom of the usable area.
    EXPECT_FLOAT_EQ(numero.y, c.superiore + c.altezza - 4.5f);
}

// Each limit is top + height - 4.5 - 3. With 10 and 277: 282.5 is the page number's top, 279.5 the
// limit before rounding, which goes to the even 280. With 276 the limit is 278.5, which goes down
// to 278. With 276.25 it is 278.75, which becomes 279.
INSTANTIATE_TEST_SUITE_P(Casi, LimitePaginaRicetta,
                         ::testing::Values(CasoLimite{"mezzo_verso_il_pari_in_su", 10, 277, 280},
                                           CasoLimite{"mezzo_verso_il_pari_in_giu", 10, 276, 278},
                                           CasoLimite{"sotto_il_mezzo", 10, 276.25f, 279},
                                           CasoLimite{"area_intera", 4.998047f, 277.0039f, 275}),
                         NomiCasi());

TEST_F(StampaRicettaTest, EveryPageCarriesTheHeaderAndItsNumber) {
    RicettaImpianto1();
    LavoroStampaRicetta& l = Lavoro();
    l.s.TestoImpianto = "Tempra";
    // A second page; the one that Lavoro began is page 1.
    l.NuovaPagina();
    EXPECT_EQ(st.pagine, 2);
    EXPECT_EQ(st.Testi(2), (QStringList{"Ricetta:   ", "Bonifica", "Data:   ", "14/03/2026", "Impianto:   ",
                                        "Tempra", "Pagina 2"}));
    // ms is the left margin, sup the top margin and r the right edge.
    const float ms = l.s.MargineSinistro, sup = l.s.MargineSuperiore, r = ms + l.s.LarghezzaUtile;
    struct Atteso {
        const char* testo;
        float x, y;
    };
    // Labels 1.3 mm below their values; both values after the wider label
    // ("Impianto:   ", 12 characters); the date ends on the right edge.
    const Atteso attesi[] = {{"Ricetta:   ", ms, sup + 1.3f},      {"Bonifica", ms + 18, sup},
                             {"Data:   ", r - 12 - 20, sup + 1.3f}, {"14/03/2026", r - 20, sup},
                             {"Impianto:   ", ms, sup + 7.3f},     {"Tempra", ms + 18, sup + 6}};
    for (const Atteso& a : attesi) {
        const StampanteRegistrata::Elemento* e = nullptr;
        for (const auto& x : st.elementi)
            if (x.pagina == 2 && x.testo == a.testo) e = &x;
        ASSERT_NE(e, nullptr) << a.testo;
        EXPECT_NEAR(e->x, a.x, 1e-4) << a.testo;
        EXPECT_NEAR(e->y, a.y, 1e-4) << a.testo;
    }
    // The free area starts after two 6 mm header lines and a 5 mm gap.
    EXPECT_FLOAT_EQ(l.s.PosizioniY[StatoStampa::Y_AREA], sup + 6 + 6 + 5);
    EXPECT_EQ(l.s.LimitePagina, 275);
}

// ---------------------------------------------------------------------------
// Layouts

struct CasoLayout {
    const char* nome;
    int impianto, programmatore;
    QString testoImpianto;
    int pagine;
    QStringList presenti, assenti;
};
std::ostream& operator<<(std::ostream& os, const CasoLayout& c) { return os << c.nome; }
class LayoutStampaRicetta : public StampaRicettaTest, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(LayoutStampaRicetta, BlocksByPlant) {
    const CasoLayout& c = GetParam();
    RicettaImpianto1();
    // This tag is the text that follows " / " after the plant name in the plant-4 cases.
    ed().Frm_SelProg(1).Tag = "Pozzo";
    Stampa(c.impianto, c.programmatore);
    EXPECT_EQ(st.pagine, c.pagine);
    EXPECT_TRUE(st.chiusa);
    // The header label is first found on page 1.
    EXPECT_EQ(Testo("Impianto:   ").pagina, 1);
    EXPECT_TRUE(st.Testi(1).contains(c.testoImpianto));
    const QStringList testi = st.Testi();
    for (const QString& t : c.presenti) EXPECT_TRUE(testi.contains(t)) << t.toStdString();
    for (const QString& t : c.assenti) EXPECT_FALSE(testi.contains(t)) << t.toStdString();
    // Every page, however many there are, carries its own number.
    for (int p = 1; p <= st.pagine; ++p) EXPECT_TRUE(st.Testi(p).contains(QString("Pagina %1").arg(p)));
}

// Plant 0 prints only its own instruments and the notes, on one page. Plant 1 adds the graph,
// segments, timer events and programmer parameters, on two pages. The plant-4 cases check that the
// events come from the chosen programmer's section.
INSTANTIATE_TEST_SUITE_P(
    Impianti, LayoutStampaRicetta,
    ::testing::Values(
        CasoLayout{"impianto_0", 0, 0, "Lavaggio", 1,
                   {"Parametri strumenti:  ", "[Strumento 2]", "ACQUA = ", "Note:  "},
                   {"Grafico:  ", "Spezzate:  ", "Eventi Timer:  ", "[Strumento 1]"}},
        CasoLayout{"impianto_1", 1, 1, "Tempra", 2,
                   {"Grafico:  ", "[Inizio programma]", "Porta", "Spezzate:  ", "Eventi Timer:  ",
                    "Altri parametri del programmatore:  ", "[Strumento 1]", "[Strumento 8]", "Note:  "},
                   {"[Strumento 2]", "[Strumento 3]"}},
        // Plant 4 prints as plant 4 whatever programmer was chosen: its own
        // name, the programmer's events, plant 4's instruments.
        CasoLayout{"impianto_4_programmatore_6", 4, 6, "Pozzi / Pozzo", 2,
                   {"Fine", "Fine Profilo", "[Strumento 3]"},
                   {"Porta", "[Strumento 1]"}},
        CasoLayout{"impianto_4_programmatore_1", 4, 1, "Pozzi / Pozzo", 2,
                   {"Porta", "[Strumento 3]"},
                   {"Tempra", "[Strumento 1]", "Fine"}}),
    NomiCasi());

TEST_F(StampaRicettaTest, PlantZeroWithNothingOfItsOwnIsOnePageOfFrame) {
    RicettaImpianto1();
    // With the notes empty and the tag below set to "-1", plant 0 has nothing of its own to print.
    ed().Txt_NotePG.setText("");
    // Index 1 is instrument 2, the only instrument of plant 0; "-1" leaves it out, as in the
    // page-end case that keeps only index 2.
    ed().Frm_AltroStrumento(1).Tag = "-1";
    Stampa(0, 0);
    EXPECT_EQ(st.pagine, 1);
    // Six header texts plus "Pagina 1".
    EXPECT_EQ(st.Testi().size(), 7);
    EXPECT_TRUE(st.Linee().isEmpty());
}

// The segments start at the top of page 2; the graph's box lies between the
// two headings' rules; the heading of the instruments of plant 0 right under the header.
TEST_F(StampaRicettaTest, PlacesOfTheFirstBlocks) {
    RicettaImpianto1();
    Stampa(1, 1);
    const auto& grafico = Testo("Grafico:  ");
    const auto& impostazioni = Testo("Impostazioni:  ");
    // The graph takes 108 mm between the two headings.
    EXPECT_FLOAT_EQ(impostazioni.y - grafico.y, 108);
    const auto& spezzate = Testo("Spezzate:  ");
    EXPECT_EQ(spezzate.pagina, 2);
    // The header label lies 1.3 mm below its line; one more 6 mm line and the 5 mm gap give the
    // top of the free area on page 2.
    EXPECT_FLOAT_EQ(spezzate.y, Testo("Impianto:   ").y - 1.3f + 6 + 5);
    const StampanteRegistrata::Elemento* box = nullptr;
    for (const auto& e : st.elementi)
        if (e.disegno) box = &e;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pagina, 1);
    EXPECT_GT(box->y, grafico.y);
    EXPECT_LT(box->y2, impostazioni.y);
    // The box ends 5 mm inside the right edge of the default 200 x 287 area.
    EXPECT_FLOAT_EQ(box->x2, 5.05735f + 189.8853f - 5);

    Stampa(0, 0);
    // For plant 0 the instruments' heading takes the top of the free area on page 1.
    EXPECT_FLOAT_EQ(Testo("Parametri strumenti:  ").y, Testo("Impianto:   ").y - 1.3f + 6 + 5);
}

// ---------------------------------------------------------------------------
// Blocks

TEST_F(StampaRicettaTest, SettingsLabelsAndValuesInTheirColumns) {
    RicettaImpianto1();
    frmProgrammer& f = ed();
    frmProgrammer::SelezionaOpzione(f.Opt_TipoStasi, 2, 1);
    frmProgrammer::SelezionaOpzione(f.Opt_TipoRampa, 3, 2);
    // CaricamentoRicetta is raised only while the two Opt_SPInit values are set, and lowered
    // before the labels below are filled.
    f.CaricamentoRicetta = true;
    f.Opt_SPInit(0).setValue(0);
    f.Opt_SPInit(1).setValue(1);
    f.CaricamentoRicetta = false;
    f.Lab_SP_Ini.setCaption("20");
    f.Cmb_Ripetizioni.setListIndex(3);
    f.Cmb_Controllo.setListIndex(0);
    // The regulating output is enabled and printed with its value; the final set point and the
    // event reset are disabled, and print an empty value.
    f.Lab_UscitaRegolante.Enabled = true;
    f.Lab_UscitaRegolante.setCaption("40");
    f.Lab_SetPointFinale.Enabled = false;
    f.Cmb_PID_Finale.setListIndex(2);
    f.Cmb_ResetEventi.Enabled = false;
    LavoroStampaRicetta& l = Lavoro();
    // Three columns: the section tag, the label and the value.
    l.s.ColonneX = {l.s.MargineSinistro + 5, l.s.MargineSinistro + 40, l.s.MargineSinistro + 90};
    l.s.PosizioniY[StatoStampa::Y_CORRENTE] = 100;
    // Only the elements recorded by StampaImpostazioni are compared.
    const int prima = static_cast<int>(st.elementi.size());
    l.StampaImpostazioni();
    struct Riga {
        QString testo;
        int colonna;
        float y;
    };
    // Rows step 4.5 mm; "[Fine programma]" starts at 113.5 + 4.5 + 5 = 123, a 5 mm gap after the
    // last start row.
    const QList<Riga> attese = {
        {"[Inizio programma]", 0, 100},   {"Unità di misura delle stasi:", 1, 100},
        {"Minuti e Secondi [mm:ss]", 2, 100}, {"Unità di misura delle rampe:", 1, 104.5f},
        {"Gradiente [digit/h]", 2, 104.5f}, {"Set Point iniziale:", 1, 109},
        {"20 C", 2, 109},                   {"Ripetizioni del programma:", 1, 113.5f},
        {"3", 2, 113.5f},                   {"[Fine programma]", 0, 123},
        {"Reset eventi break:", 1, 123},    {"", 2, 123},
        {"Tipo di regolazione:", 1, 127.5f}, {"Manuale", 2, 127.5f},
        {"Uscita regolante:", 1, 132},      {"40", 2, 132},
        {"Set Point:", 1, 136.5f},          {"", 2, 136.5f},
        {"Gruppo PID:", 1, 141},            {"", 2, 141}};
    ASSERT_EQ(st.elementi.size() - prima, attese.size());
    for (int i = 0; i < attese.size(); ++i) {
        const auto& e = st.elementi[prima + i];
        EXPECT_EQ(e.testo, attese[i].testo) << i;
        EXPECT_FLOAT_EQ(e.x, l.s.ColonneX[static_cast<size_t>(attese[i].colonna)]) << i;
        EXPECT_FLOAT_EQ(e.y, attese[i].y) << i;
    }
    // The last row is at 141, so the free area moves to 141 + 4.5 + 5.
    EXPECT_FLOAT_EQ(l.s.PosizioniY[StatoStampa::Y_AREA], 150.5f);
}

// The event table reads the programmer's section now: names and types of
// configured events only (codes 1 to 4), "Si"/"No" from the use boxes.
TEST_F(StampaRicettaTest, EventTableFromTheProgrammersSection) {
    RicettaImpianto1();
    // Use box 0 ticked gives "Si" for event 1; the others print "No".
    ed().Chk_EnEV(0).setValue(1);
    LavoroStampaRicetta& l = Lavoro();
    // The section name the table reads the event codes and names from.
    l.s.SezioneProgrammatore = "Programmatore 1";
    // Five columns at 10, 50, 90, 130 and 170 mm.
    for (size_t i = 0; i < 5; ++i) l.s.ColonneX[i] = static_cast<float>(10 + 40 * i);
    l.s.PosizioniY[StatoStampa::Y_AREA] = 100;
    l.StampaEventi();
    auto colonna = [&](int c) { return Colonna(static_cast<float>(10 + 40 * c)); };
    EXPECT_EQ(colonna(0), QStringList{"[Eventi]"});
    // Events 1 to 4 and 10 to 19 are listed, fourteen rows under the heading.
    EXPECT_EQ(colonna(1), (QStringList{"-Evento-", "Evento 1:", "Evento 2:", "Evento 3:", "Evento 4:", "Evento 10:",
                                       "Evento 11:", "Evento 12:", "Evento 13:", "Evento 14:", "Evento 15:",
                                       "Evento 16:", "Evento 17:", "Evento 18:", "Evento 19:"}));
    // Event 3 has code 5 and event 4 a code that is not a number, so both rows are empty. Event 10
    // has code 3 and no name; events 11 to 19 are not configured.
    EXPECT_EQ(colonna(2), QStringList({"-Nome-", "Porta", "Ventola", "", "", ""}) + QStringList(9, QString()));
    EXPECT_EQ(colonna(3), QStringList({"-Tipo-", "Evento Break", "Evento Timer", "", "", "Fine Ciclo"}) +
                              QStringList(9, QString()));
    EXPECT_EQ(colonna(4), QStringList({"-Usato-", "Si", "No", "", "", "No"}) + QStringList(9, QString()));
    // Row r of every column lies r lines under the heading row.
    EXPECT_FLOAT_EQ(Testo("Evento 19:").y, 100 + 14 * 4.5f);
    // Row 5 is event 10, so it sits at 100 + 5 * 4.5 = 122.5; row 14 is at 163.
    EXPECT_FLOAT_EQ(Testo("Fine Ciclo").y, 100 + 5 * 4.5f);
}

// One segment entry: values on two lines, the event texts four a line.
TEST_F(StampaRicettaTest, SegmentEntryWithItsEvents) {
    RicettaImpianto1();
    frmProgrammer& f = ed();
    f.Cmb_Spezzate.setListIndex(1);
    // The second segment's time unit is 0, printed as "Durata []".
    f.TipoTempo[1] = 0;
    // A disabled PID box prints "---".
    f.txtPID(0).Enabled = false;
    // Each event box of segment 0 starts disabled and unticked.
    for (int k = 0; k < 14; ++k) {
        f.Check(k + 1)(0).Enabled = false;
        f.Check(k + 1)(0).setValue(0);
    }
    // Events 1, 3, 10, 11, 19 enabled; 1 and 10 ticked; 4 ticked but disabled, 12 grey.
    for (int k : {0, 2, 4, 5, 13}) f.Check(k + 1)(0).Enabled = true;
    f.Check(1)(0).setValue(1);
    f.Check(5)(0).setValue(1);
    // Box 4 is event 4; it is ticked but stays disabled, so it is not printed.
    f.Check(4)(0).setValue(1);
    f.Check(7)(0).Enabled = true;
    // Value 2 on box 7, event 12, is the grey state of the comment above; it does not appear among
    // the printed events.
    f.Check(7)(0).setValue(2);
    LavoroStampaRicetta& l = Lavoro();
    const float m = l.s.MargineSinistro;
    // The section tag in column 0, values in columns 1 and 3, events in columns 1 to 4.
    l.s.ColonneX = {m + 5, m + 35, m + 75, m + 115, m + 155};
    l.s.PosizioniY[StatoStampa::Y_CORRENTE] = 50;
    const int prima = static_cast<int>(st.elementi.size());
    l.StampaSpezzate();
    struct Voce {
        QString testo;
        int colonna;
        float y;
    };
    // Four events fill columns 1 to 4 at 59; the fifth wraps to column 1 at 63.5. The next segment
    // starts at 63.5 + 4.5 + 5 = 73.
    const QList<Voce> attese = {
        {"[Spezzata 1]", 0, 50},           {"Set Point finale = 850 C", 1, 50},
        {"Durata [hh:mm] = 01:30", 3, 50}, {"Gruppo PID = ---", 1, 54.5f},
        {"Gruppo Tracking = 0", 3, 54.5f}, {"Evento 1 = ON", 1, 59},
        {"Evento 3 = OFF", 2, 59},         {"Evento 10 = ON", 3, 59},
        {"Evento 11 = OFF", 4, 59},        {"Evento 19 = OFF", 1, 63.5f},
        // Five mm below the line after the last: a segment without a time unit.
        {"[Spezzata 2]", 0, 73},           {"Set Point finale = 20 C", 1, 73},
        {"Durata [] = 01:30", 3, 73}};
    // At least these elements; the second segment's events may follow.
    ASSERT_GE(st.elementi.size() - prima, attese.size());
    for (int i = 0; i < attese.size(); ++i) {
        const auto& e = st.elementi[prima + i];
        EXPECT_EQ(e.testo, attese[i].testo) << i;
        EXPECT_FLOAT_EQ(e.x, l.s.ColonneX[static_cast<size_t>(attese[i].colonna)]) << i;
        EXPECT_FLOAT_EQ(e.y, attese[i].y) << i;
    }
    EXPECT_EQ(st.pagine, 1);
}

// Timer events: the column headings, then one line per timer row, the
// number of its row, the times with the soak unit.
TEST_F(StampaRicettaTest, TimerEventRows) {
    RicettaImpianto1();
    frmProgrammer& f = ed();
    // Soak unit choice 0 gives the "[hh:mm]" suffix.
    frmProgrammer::SelezionaOpzione(f.Opt_TipoStasi, 2, 0);
    // Only timer rows 1 and 4 are enabled; they print as events 2 and 10.
    for (int r = 0; r < 14; ++r) f.Txt_EvTimer1(r).Enabled = r == 1 || r == 4;
    // Row 4 gets times 01:00 to 05:00 in its five columns.
    for (int n = 1; n <= 5; ++n) f.Txt_EvTimer(n)(4).setText(QString("0%1:00").arg(n));
    // Row 1 has only its first time, so its other four print as " [hh:mm]".
    f.Txt_EvTimer1(1).setText("00:10");
    LavoroStampaRicetta& l = Lavoro();
    // Columns at 5, 30, 55, 80, 105 and 130 mm; the headings use columns 1 to 5.
    for (size_t i = 0; i < 6; ++i) l.s.ColonneX[i] = static_cast<float>(5 + 25 * i);
    l.s.PosizioniY[StatoStampa::Y_CORRENTE] = 60;
    const int prima = static_cast<int>(st.elementi.size());
    l.StampaEventiTimer();
    QStringList righe;
    for (int i = prima; i < st.elementi.size(); ++i)
        righe << QString("%1@%2,%3").arg(st.elementi[i].testo).arg(st.elementi[i].x).arg(st.elementi[i].y);
    EXPECT_EQ(righe, (QStringList{"-Stato ON-@30,60", "-Stato OFF-@55,60", "-Stato ON-@80,60", "-Stato OFF-@105,60",
                                  "-Stato ON-@130,60", "[Evento 2]@5,64.5", "00:10 [hh:mm]@30,64.5",
                                  " [hh:mm]@55,64.5", " [hh:mm]@80,64.5", " [hh:mm]@105,64.5", " [hh:mm]@130,64.5",
                                  "[Evento 10]@5,69", "01:00 [hh:mm]@30,69", "02:00 [hh:mm]@55,69",
                                  "03:00 [hh:mm]@80,69", "04:00 [hh:mm]@105,69", "05:00 [hh:mm]@130,69"}));
    // The last row is at 69, plus a 4.5 mm line and a 5 mm gap.
    EXPECT_FLOAT_EQ(l.s.PosizioniY[StatoStampa::Y_CORRENTE], 78.5f);
}

// Parameters four a line after the programmer's or the instrument's line;
// hidden ones take no column; each instrument 5 mm below the one before.
TEST_F(StampaRicettaTest, ParameterRowsOfProgrammerAndInstruments) {
    RicettaImpianto1();
    // Visible parameters are 0, 1, 2, 7 and 9: A, B, C, G and J.
    for (int i = 0; i < 40; ++i) pr().LabAltriP(i).Visible = i < 3 || i == 7 || i == 9;
    pr().LabAltriP(7).setCaption("G");
    pr().LabAltriP(9).setCaption("J");
    // J prints with an empty value, as do B and C, whose boxes were never filled.
    pr().Txt_ValAltriP(9).setText("");
    LavoroStampaRicetta& l = Lavoro();
    for (size_t i = 0; i < 5; ++i) l.s.ColonneX[i] = static_cast<float>(5 + 40 * i);
    l.s.PosizioniY[StatoStampa::Y_CORRENTE] = 40;
    int prima = static_cast<int>(st.elementi.size());
    l.StampaParametriProgrammatore();
    QStringList righe;
    for (int i = prima; i < st.elementi.size(); ++i)
        righe << QString("%1@%2,%3").arg(st.elementi[i].testo).arg(st.elementi[i].x).arg(st.elementi[i].y);
    // Four parameters a line, so J wraps to column 1 at 44.5. The hidden indices 3 to 6 and 8 take
    // no column.
    EXPECT_EQ(righe, (QStringList{"[Programmatore]@5,40", "A = 7@45,40", "B = @85,40", "C = @125,40", "G = @165,40",
                                  "J = @45,44.5"}));
    // The last line is at 44.5, so the next block begins at 44.5 + 4.5 + 5.
    EXPECT_FLOAT_EQ(l.s.PosizioniY[StatoStampa::Y_CORRENTE], 54);

    prima = static_cast<int>(st.elementi.size());
    // Box 4 of instrument 8 is H5.
    pr().Txt_ValAltriS8(4).setText("5");
    l.StampaParametriStrumenti();
    righe.clear();
    for (int i = prima; i < st.elementi.size(); ++i)
        righe << QString("%1@%2,%3").arg(st.elementi[i].testo).arg(st.elementi[i].x).arg(st.elementi[i].y);
    // Instrument 2 is of plant 0 and instrument 3 of plant 4, so only 1 and 8 print. Instrument 8
    // starts at 54 + 4.5 + 5 = 63.5, and H5 wraps to 68.
    EXPECT_EQ(righe, (QStringList{"[Strumento 1]@5,54", "T1 = @45,54", "T2 = @85,54", "[Strumento 8]@5,63.5",
                                  "H1 = @45,63.5", "H2 = @85,63.5", "H3 = @125,63.5", "H4 = @165,63.5",
                                  "H5 = 5@45,68"}));
}

// ---------------------------------------------------------------------------
// Page ends: a block that would reach exactly LimitePagina stays on the
// page; a hundredth of a millimetre more begins a page.

struct CasoFinePagina {
    const char* nome;
    // Prepares the editor and the state; gives the running Y that just fits.
    std::function<float(LavoroStampaRicetta&)> prepara;
    // Runs the block under test.
    std::function<void(LavoroStampaRicetta&)> esegui;
    QString primoTesto;  // the block's first text
};
std::ostream& operator<<(std::ostream& os, const CasoFinePagina& c) { return os << c.nome; }
class FinePaginaRicetta : public StampaRicettaTest, public ::testing::WithParamInterface<CasoFinePagina> {};

TEST_P(FinePaginaRicetta, EqualityFitsJustBeyondBeginsAPage) {
    const CasoFinePagina& c = GetParam();
    // Each pass rebuilds the recipe and the job, so the 0.01 mm pass is independent of the first.
    for (float oltre : {0.0f, 0.01f}) {
        RicettaImpianto1();
        LavoroStampaRicetta& l = Lavoro();
        ASSERT_EQ(l.s.LimitePagina, LIMITE);
        // prepara returns the Y at which the block ends exactly on LimitePagina.
        const float y = c.prepara(l) + oltre;
        l.s.PosizioniY[StatoStampa::Y_CORRENTE] = y;
        // Six columns, enough for every block under test.
        l.s.ColonneX = {10, 40, 70, 100, 130, 160};
        c.esegui(l);
        const auto& e = Testo(c.primoTesto);
        if (oltre == 0) {
            EXPECT_EQ(st.pagine, 1);
            EXPECT_FLOAT_EQ(e.y, y);
        } else {
            EXPECT_EQ(st.pagine, 2);
            EXPECT_EQ(e.pagina, 2);
            // At the top of the new page's free area.
            EXPECT_FLOAT_EQ(e.y, l.s.PosizioniY[StatoStampa::Y_AREA]);
            EXPECT_TRUE(st.Testi(2).contains("Pagina 2"));
        }
        // Nothing of the block below the limit.
        for (const auto& x : st.elementi) {
            // Page numbers lie below the limit by design, so they are skipped.
            if (!x.linea && !x.disegno && !x.testo.startsWith("Pagina")) {
                // Every other text line, 4.5 mm high, must end by the limit.
                EXPECT_LE(x.y + 4.5f, LIMITE) << x.testo.toStdString();
            }
        }
    }
}

// Each prepara returns LIMITE minus the height the block reserves. For the segment case that is
// 275 - 4.25 * 4.5 = 255.875.
INSTANTIATE_TEST_SUITE_P(
    Blocchi, FinePaginaRicetta,
    ::testing::Values(
        // A segment with five events reserves its own 2 + 5/4 + 1 lines.
        CasoFinePagina{"spezzata",
                       [](LavoroStampaRicetta&) {
                           frmProgrammer& f = FrmProgrammer();
                           f.Cmb_Spezzate.setListIndex(0);
                           for (int k = 0; k < 14; ++k) {
                               // Five enabled events make a second event line: 2 value lines, 1.25
                               // event lines and 1 spacer.
                               f.Check(k + 1)(0).Enabled = k < 5;
                               f.Check(k + 1)(0).setValue(0);
                           }
                           // The reserved height for two value lines, five events four a line, and
                           // one spacer.
                           return LIMITE - 4.25f * 4.5f;
                       },
                       [](LavoroStampaRicetta& l) { l.StampaSpezzate(); }, "[Spezzata 1]"},
        // The timer heading reserves its counted lines, its own line and 5 mm.
        CasoFinePagina{"titolo_eventi_timer",
                       [](LavoroStampaRicetta& l) {
                           // The count of timer rows the heading reserves room for.
                           l.s.RigheRichieste = 5;
                           // Five rows of 4.5 mm, the heading's own line and the 5 mm gap, so 275
                           // - 32 = 243.
                           return LIMITE - 5 * 4.5f - 4.5f - 5;
                       },
                       [](LavoroStampaRicetta& l) { l.StampaTitoloEventiTimer(); }, "Eventi Timer:  "},
        // The parameter heading reserves 5 parameters as 2.25 lines.
        CasoFinePagina{"titolo_parametri",
                       [](LavoroStampaRicetta& l) {
                           // Five parameters at four a line counted as 1.25 lines, plus one line.
                           l.s.RigheRichieste = 5;
                           // The result is 275 - 10.125 - 4.5 - 5 = 255.375.
                           return LIMITE - 2.25f * 4.5f - 4.5f - 5;
                       },
                       [](LavoroStampaRicetta& l) { l.StampaTitoloParametriProgrammatore(); },
                       "Altri parametri del programmatore:  "},
        // An instrument without visible parameters still reserves its line.
        CasoFinePagina{"strumento_senza_parametri",
                       [](LavoroStampaRicetta& l) {
                           // Only index 2, instrument 3, is kept; it has no parameters.
                           for (int k = 0; k < 8; ++k) FrmProgrammer().Frm_AltroStrumento(k).Tag = k == 2 ? "1" : "-1";
                           return LIMITE - 4.5f;
                       },
                       [](LavoroStampaRicetta& l) { l.StampaParametriStrumenti(); }, "[Strumento 3]"},
        CasoFinePagina{"titolo_note",
                       [](LavoroStampaRicetta&) { return LIMITE - 4.5f - 4.5f - 5; },
                       [](LavoroStampaRicetta& l) { l.StampaTitoloNote(); }, "Note:  "},
        // A notes line: the body starts at the running Y.
        CasoFinePagina{"riga_note",
                       [](LavoroStampaRicetta&) {
                           // One short line, so the body needs exactly 4.5 mm.
                           FrmProgrammer().Txt_NotePG.setText("riga");
                           return LIMITE - 4.5f;
                       },
                       [](LavoroStampaRicetta& l) { l.StampaNote(); }, "riga"}),
    NomiCasi());

// ---------------------------------------------------------------------------
// Notes

struct CasoNoteStampate {
    const char* nome;
    QString note;
    // The sizes match 10 mm taken off the width and 1.5 mm a character: 40 gives 20 characters,
    // 11.6 gives one, and 10 gives none.
    float larghezzaUtile;  // 40: a line holds 20 characters
    QStringList righe;
};
std::ostream& operator<<(std::ostream& os, const CasoNoteStampate& c) { return os << c.nome; }
class NoteStampate : public StampaRicettaTest, public ::testing::WithParamInterface<CasoNoteStampate> {};

TEST_P(NoteStampate, LinesBrokenAtBlanksAndHyphenated) {
    const CasoNoteStampate& c = GetParam();
    RicettaImpianto1();
    ed().Txt_NotePG.setText(c.note);
    LavoroStampaRicetta& l = Lavoro();
    l.s.LarghezzaUtile = c.larghezzaUtile;
    // Each line is expected at 30 + 4.5 * its index.
    l.s.PosizioniY[StatoStampa::Y_CORRENTE] = 30;
    const int prima = static_cast<int>(st.elementi.size());
    l.StampaNote();
    QStringList righe;
    for (int i = prima; i < st.elementi.size(); ++i) {
        const auto& e = st.elementi[i];
        righe << e.testo;
        // Every notes line starts 5 mm inside the left margin.
        EXPECT_FLOAT_EQ(e.x, l.s.MargineSinistro + 5);
        EXPECT_FLOAT_EQ(e.y, 30 + 4.5f * static_cast<float>(i - prima));
    }
    EXPECT_EQ(righe, c.righe);
}

// Strings of 25, 19 and 20 characters for the long-word cases.
const QString X25(25, 'x'), X19(19, 'x'), X20(20, 'x');

// A word longer than the line is cut at 19 characters plus "-", so 45 gives 19, 19 and 7. After a
// cut the remainder joins the next words: 6 + " ab cd" is 12 characters. A leading space before a
// long word gives an empty first line. One trailing line break or carriage return adds no line,
// and a second one adds an empty line. Blank-only text is kept as it is. With no room at all, each
// character takes its own line and a blank gives an empty one.
INSTANTIATE_TEST_SUITE_P(
    Casi, NoteStampate,
    ::testing::Values(
        CasoNoteStampate{"riga_che_sta", "abc def", 40, {"abc def"}},
        CasoNoteStampate{"larga_esattamente", X20, 40, {X20}},
        CasoNoteStampate{"spezzata_agli_spazi", "aaaaaaaa bbbbbbbbb cccc", 40, {"aaaaaaaa bbbbbbbbb", "cccc"}},
        CasoNoteStampate{"spazio_finale_di_troppo", X20 + " ", 40, {X20}},
        CasoNoteStampate{"parola_piu_lunga_della_riga", QString(45, 'x'), 40, {X19 + "-", X19 + "-", QString(7, 'x')}},
        CasoNoteStampate{"parola_lunga_poi_parole", X25 + " ab cd", 40, {X19 + "-", "xxxxxx ab cd"}},
        CasoNoteStampate{"inizia_con_spazio_e_parola_lunga", " " + X25, 40, {"", X19 + "-", "xxxxxx"}},
        CasoNoteStampate{"righe_vuote", "a\r\n\r\nb", 40, {"a", "", "b"}},
        CasoNoteStampate{"a_capo_iniziale", "\r\na", 40, {"", "a"}},
        CasoNoteStampate{"a_capo_finale", "a\r\n", 40, {"a"}},
        CasoNoteStampate{"due_a_capo_finali", "a\r\n\r\n", 40, {"a", ""}},
        CasoNoteStampate{"ritorno_carrello_finale", "a\r", 40, {"a"}},
        CasoNoteStampate{"solo_spazi", "   ", 40, {"   "}},
        // Not even a character and "-" fit: one character a line.
        CasoNoteStampate{"un_carattere_per_riga", "abc", 11.6f, {"a", "b", "c"}},
        CasoNoteStampate{"nulla_sta", "ab cd", 10, {"a", "b", "", "c", "d"}}),
    NomiCasi());

// ---------------------------------------------------------------------------
// Bad input and the commands

TEST_F(StampaRicettaTest, OversizedRecipeEndsWithEveryPageFramedAndNothingBelowTheLimit) {
    RicettaImpianto1();
    frmProgrammer& f = ed();
    // A name of 1000 characters overflows the header line.
    f.Txt_NomeProgramma.setText(QString(1000, 'N'));
    // Index 49 gives 50 segments, the most the loop below fills.
    f.Cmb_Spezzate.setListIndex(49);
    for (int i = 0; i < 50; ++i)
        for (int k = 0; k < 14; ++k) {
            f.Check(k + 1)(i).Enabled = true;
            // Every event box is enabled, with alternate boxes ticked.
            f.Check(k + 1)(i).setValue(k % 2);
        }
    QString note;
    for (int i = 0; i < 10000; ++i) note += "parola ";
    note += QString(30000, 'w') + "\r\n" + QString(5000, ' ');
    // The 10000 words take 70000 characters and the long word 30000 more, so cutting at 100000
    // drops the line break and the spaces.
    f.Txt_NotePG.setText(note.left(100000));
    // 287 x 287 and 0 x 0; the second falls back to the largest box.
    for (double area : {287.0, 0.0}) {
        st = StampanteRegistrata(area, area);
        ASSERT_TRUE(StampaRicettaSu(st, 1, 1));
        EXPECT_TRUE(st.chiusa);
        // The recipe must run past 20 pages, and every one of them is framed.
        EXPECT_GT(st.pagine, 20);
        for (int p = 1; p <= st.pagine; ++p) {
            const QStringList testi = st.Testi(p);
            EXPECT_TRUE(testi.contains(QString("Pagina %1").arg(p)));
            EXPECT_TRUE(testi.contains("Ricetta:   "));
        }
    }
}

TEST_F(StampaRicettaTest, PrintingChangesNothingInTheEditor) {
    RicettaImpianto1();
    // The graph is drawn first so lnProgr(0) has a position to compare.
    DisegnaGraficoRicetta();
    // The editor's recipe, written out as a file, is taken before printing and compared after.
    const QByteArray prima = ComponiFileRicetta(RicettaDaEditor("1"));
    const float x2 = ed().lnProgr(0).X2;
    Stampa(1, 1);
    EXPECT_EQ(ComponiFileRicetta(RicettaDaEditor("1")), prima);
    EXPECT_EQ(ed().lnProgr(0).X2, x2);
}

TEST_F(StampaRicettaTest, PrintCommandsOfThePlantMenus) {
    // No recipe open: nothing, not even the printer dialog.
    PreparaEditorRicette();
    dialoghi->mostrati.clear();
    MenuStampa_Click(1);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());

    // Below level 20: message 1771, nothing printed.
    RicettaImpianto1();
    dialoghi->mostrati.clear();
    LivelloUtente() = 10;
    MenuStampa_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, Stringa(1771));
    // The style's bits under 0xF0 are compared with Msg::Critico.
    EXPECT_EQ(dialoghi->mostrati[0].stile & 0xF0, Msg::Critico);
    EXPECT_EQ(registro.stampanti, 0);
    LivelloUtente() = 30;

    // A cancel: nothing printed, nothing shown but the dialog.
    dialoghi->mostrati.clear();
    // Scripted cancel for the printer dialog.
    dialoghi->risposte = {"<ANNULLA>"};
    MenuStampa_Click(1);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    // The only box shown is the printer dialog, and no printer was built.
    EXPECT_EQ(dialoghi->mostrati[0].tipo, "Stampante");
    EXPECT_EQ(registro.stampanti, 0);

    // The open recipe's own plant, from another plant's menu.
    dialoghi->risposte = {"/tmp/ricetta.pdf"};
    // The plant-4 menu prints the open recipe of plant 1, so its plant name, "Tempra", is printed.
    MenuStampa_Click(4);
    EXPECT_EQ(registro.stampanti, 1);
    EXPECT_TRUE(registro.testi.contains("Tempra"));
    EXPECT_TRUE(registro.chiusa);

    // A printer that cannot start: a critical box naming it, nothing printed.
    registro.rifiuta = true;
    dialoghi->mostrati.clear();
    dialoghi->risposte = {"/manca/ricetta.pdf"};
    MenuStampa_Click(1);
    // The printer dialog, then the failure message.
    ASSERT_EQ(dialoghi->mostrati.size(), 2);
    // The path quoted is the nome that StampanteDiProva set, not the answer given.
    EXPECT_EQ(dialoghi->mostrati[1].testo,
              "Attenzione: non è stato possibile avviare la stampa su /manca/ricetta.pdf.");
    EXPECT_EQ(dialoghi->mostrati[1].titolo, Stringa(1700));
    EXPECT_EQ(dialoghi->mostrati[1].stile & 0xF0, Msg::Critico);
    // The refused printer was destroyed without recording, so its empty list replaced the earlier
    // one.
    EXPECT_TRUE(registro.testi.isEmpty());

    // Plant 4 with programmer 6: printed as plant 4 with that programmer.
    registro.rifiuta = false;
    MenuNuovaR_Click(4);
    // Option index 5 chooses programmer 6, confirmed by the OK command on the next line.
    ed().Opt_QualeProg(5).setValue(1);
    ed().Cmd_OK_Sel_Click();
    dialoghi->risposte = {"/tmp/ricetta.pdf"};
    // Menu 0 still prints the open recipe's own plant, 4, with programmer 6's event name "Fine".
    MenuStampa_Click(0);
    EXPECT_TRUE(registro.testi.contains("Pozzi / Pozzo"));
    EXPECT_TRUE(registro.testi.contains("Fine"));
}

}  // namespace

}  // namespace
}  // namespace stampa_ricetta_test
