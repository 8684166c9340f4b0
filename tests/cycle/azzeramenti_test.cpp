// Display and alarm resets, the recovery of removed units, and the look of a
// value cell in alarm.
#include <gtest/gtest.h>

#include <QDir>

#include "comune/cartella_temp.h"
#include "cycle/azzeramenti.h"
#include "views/colore.h"
#include "run/stato.h"
#include "run/contatori.h"
#include "run/memoria_bit.h"
#include "settings/scambio.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace azzeramenti_test {
namespace {
namespace {

class Azzeramenti : public ::testing::Test {
protected:
    // Event codes are loaded before every test, because the journal lines checked below must begin
    // with a code such as "103006" followed by " - ".
    void SetUp() override { CaricaCodiciEvento(); }
    // Gives the newest line of the synoptic's event list; on an empty list it would ask for index
    // -1, so callers check the count first, as the step loop does with its ASSERT_EQ.
    static QString UltimaRiga() {
        const Elenco& l = formSinottico().Lst_Eventi;
        return l.List(l.ListCount() - 1);
    }
    // The day files (*.EVN) are read back from this folder's path by the last test, so the journal
    // written during a test is looked for here.
    CartellaTemp cartella_;
};

TEST_F(Azzeramenti, VisualizzazioneVuotaELampadeDelleUnitaConfigurate) {
    // Index 2 is the only instrument marked present, so after the reset only AllarmeG(2) may show;
    // programmer 1 with presence -1 is what lights AllarmeGZona(1) while zone 2 stays dark.
    StrumentoPresente()[2] = true;
    ConfigurazioneProgrammatore()[1].ProgrammatorePresente = -1;
    Analitico& an = analitico();
    an.AllarmeV(2).Visible = true;
    an.AllarmeR(5).Visible = true;
    // The cell is made red first, so the reset must give back the white background, the button
    // text colour and the normal weight, not only clear the caption.
    ColoraValore(2, 4, -1);
    an.LabValAnalitico_2(4).setCaption("12");
    an.LabValAnalitico_P(29).setCaption("7");
    formSinottico().PV(1).setCaption("300");
    formSinottico().Seg_P(8).setCaption("4");
    scambio().LabValore(11).setCaption("1.5");
    formSinottico().Lst_Eventi.AddItem("riga");

    // With false the event list keeps its one line; the call with true below is the one that
    // empties it.
    AzzeraVisualizzazione(false);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(an.AllarmeV(n).Visible) << n;
        EXPECT_FALSE(an.AllarmeR(n).Visible) << n;
        EXPECT_EQ(bool(an.AllarmeG(n).Visible), n == 2) << n;  // only a configured instrument
    }
    EXPECT_TRUE(an.AllarmeGZona(1).Visible);
    EXPECT_FALSE(an.AllarmeGZona(2).Visible);
    Etichetta& cella = an.LabValAnalitico_2(4);
    EXPECT_TRUE(cella.Caption().isEmpty());
    EXPECT_EQ(cella.BackColor, COLORE_BIANCO);
    EXPECT_EQ(cella.ForeColor, COLORE_TESTO_PULSANTI);
    EXPECT_FALSE(cella.FontBold);
    EXPECT_TRUE(an.LabValAnalitico_P(29).Caption().isEmpty());
    EXPECT_TRUE(formSinottico().PV(1).Caption().isEmpty());
    EXPECT_TRUE(formSinottico().Seg_P(8).Caption().isEmpty());
    EXPECT_TRUE(scambio().LabValore(11).Caption().isEmpty());
    // After the reset, the status bar's panel 5 shows the picture held by Image_Com(3).
    EXPECT_EQ(mdiForm().StatusBar.Panels(5).Picture, scambio().Image_Com(3).Picture);
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 1);
    AzzeraVisualizzazione(true);
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 0);
}

TEST_F(Azzeramenti, AllarmiDimenticati) {
    MemoriaBitUnitaDati& m = MemoriaBitUnita();
    // Flags are set in each memory array, along with the general alarm and a programmer's
    // automatic-removal mark, so each one must be cleared by the reset.
    m.StatoAllarmiStrumenti[8][15] = 1;
    m.StatoEventiStrumenti[0][0] = 1;
    m.StatoBitProgrammatore[9][30] = 1;
    m.StatoAllarmiProgrammatore[1][0] = 1;
    AllarmeGenerale() = -1;
    ContatoriComunicazione().RimossoAutomaticoProgrammatore[8] = -1;
    formSinottico().Lst_Eventi.AddItem("riga");
    // The reset reports true both times; only the argument decides whether the event list is
    // emptied as well.
    EXPECT_TRUE(AzzeraAllarmi(false));
    EXPECT_EQ(m.StatoAllarmiStrumenti[8][15], 0);
    EXPECT_EQ(m.StatoEventiStrumenti[0][0], 0);
    EXPECT_EQ(m.StatoBitProgrammatore[9][30], 0);
    EXPECT_EQ(m.StatoAllarmiProgrammatore[1][0], 0);
    EXPECT_EQ(AllarmeGenerale(), 0);
    EXPECT_EQ(ContatoriComunicazione().RimossoAutomaticoProgrammatore[8], 0);
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 1);
    EXPECT_TRUE(AzzeraAllarmi(true));
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 0);
}

// The recovery ticks the marked units back, each with its journal line; a
// box ticked by hand is an insertion, one cleared a removal.
TEST_F(Azzeramenti, RecuperoEGiornaleDelleCaselle) {
    Strumenti& st = strumenti();
    auto& c = ContatoriComunicazione();
    // With no unit marked as removed, the recovery must write nothing.
    RipristinaUnita();  // nothing marked: nothing happens
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 0);

    // Each step must add exactly one journal line, which starts with its event code and " - " and
    // ends with its text.
    const struct {
        const char* passo;
        std::function<void()> azione;
        const char* codice;
        QString testo;
    } passi[] = {
        {"rimozione a mano", [&] { st.Chk_Strumenti(2).setValue(0); }, "103006", ": Strumento 3 rimosso manualmente dalla supervisione"},
        {"inserimento a mano", [&] { st.Chk_Programmatore(0).setValue(1); }, "121005", ": Programmatore 1 inserito manualmente nella supervisione"},
        {"recupero", [&] {
             // Instrument 8 sits at index 7; its box Tag is cleared before the recovery so that
             // the box is ticked with an empty Tag.
             c.RimossoAutomaticoStrumento[7] = -1;
             st.Chk_Strumenti(7).Tag = QString();
             RipristinaUnita();
         }, "108014", ": Recupero strumento 8"},
        {"recupero di un programmatore", [&] {
             c.RimossoAutomaticoProgrammatore[8] = -1;
             RipristinaUnita();
         }, "129014", ": Recupero programmatore 9"},
    };
    // A change whose origin is Automatica sets the box without writing a line, which the count of
    // 0 below confirms.
    st.ImpostaUnita(st.Chk_Strumenti(2), 1, OrigineCambioUnita::Automatica);  // a change by the program: no line
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), 0);
    for (const auto& p : passi) {
        SCOPED_TRACE(p.passo);
        const int righe = formSinottico().Lst_Eventi.ListCount();
        p.azione();
        ASSERT_EQ(formSinottico().Lst_Eventi.ListCount(), righe + 1);
        EXPECT_TRUE(UltimaRiga().startsWith(QString(p.codice) + " - ")) << UltimaRiga().toStdString();
        EXPECT_TRUE(UltimaRiga().endsWith(p.testo)) << UltimaRiga().toStdString();
        // The selected index equals the count taken before the step, that is the line just
        // appended.
        EXPECT_EQ(formSinottico().Lst_Eventi.ListIndex(), righe);  // the newest line selected
    }
    EXPECT_EQ(st.Chk_Strumenti(7).Value(), 1);
    EXPECT_EQ(c.RimossoAutomaticoStrumento[7], 0);
    EXPECT_FALSE(InRipristino());

    // A preset being applied writes no line.
    StatoEsecuzione().SelezioneParzialeInCorso = true;
    // While a partial selection is in progress, ticking box 5 by hand must leave the line count
    // unchanged.
    const int righe = formSinottico().Lst_Eventi.ListCount();
    st.Chk_Strumenti(5).setValue(1);
    EXPECT_EQ(formSinottico().Lst_Eventi.ListCount(), righe);
}

// Units below 90 map to instrument cells LabValAnaliticoStrumento(unit)(index); 90 and above map
// to zone unit minus 89, e.g. 98 gives zone 9. Only an alarm of -1 gives red.
TEST(ColoraValore, AllarmeSoloConMenoUnoEDentroLeCelle) {
    const struct {
        int unita, indice, allarme;
        bool rosso;
    } casi[] = {{1, 0, -1, true}, {8, 14, -1, true}, {90, 29, -1, true}, {98, 0, -1, true}, {3, 2, 1, false},
                {95, 7, 0, false}};
    for (const auto& c : casi) {
        // Red comes first so that a case expecting the normal look proves that the look is set
        // back.
        ColoraValore(c.unita, c.indice, -1);  // from red, so that the normal look must be set again
        ColoraValore(c.unita, c.indice, c.allarme);
        Analitico& an = analitico();
        Etichetta& cella = c.unita < 90 ? an.LabValAnaliticoStrumento(c.unita)(c.indice)
                                        : an.LabValAnaliticoZona(c.unita - 89)(c.indice);
        EXPECT_EQ(cella.BackColor, c.rosso ? COLORE_ROSSO : COLORE_BIANCO) << c.unita << "/" << c.indice;
        EXPECT_EQ(cella.ForeColor, c.rosso ? COLORE_BIANCO : COLORE_TESTO_PULSANTI);
        EXPECT_EQ(bool(cella.FontBold), c.rosso);
    }
    // Outside the units and their cells nothing grows.
    const int celle = analitico().LabValAnalitico_1.Count();
    // Unit 0, 9, 89 or 99, instrument index 15 or -1, and zone index 30 fall outside the cells, so
    // the control arrays must keep their size.
    for (const auto& [unita, indice] : {std::pair{0, 0}, {9, 0}, {89, 0}, {99, 0}, {1, 15}, {1, -1}, {90, 30}})
        ColoraValore(unita, indice, -1);
    EXPECT_EQ(analitico().LabValAnalitico_1.Count(), celle);
    EXPECT_EQ(analitico().LabValAnalitico_P.Count(), Analitico::RIGHE_PROGRAMMATORE);
}

// Programmers are ticked before instruments; a box ticked meanwhile only loses
// its mark. The journal lines go to the day file of the test's own folder.
TEST_F(Azzeramenti, SpuntaLeUnitaRimosseEPulisceILoroSegni) {
    Strumenti& st = strumenti();
    auto& c = ContatoriComunicazione();
    c.RimossoAutomaticoStrumento[2] = -1;
    c.RimossoAutomaticoProgrammatore[0] = -1;
    c.RimossoAutomaticoProgrammatore[4] = -1;
    // Programmer 5 is ticked by hand while still marked as removed; this writes the journal line
    // checked at the end, and the recovery then only clears its mark.
    st.Chk_Programmatore(4).setValue(1);
    std::vector<bool> inRipristino;
    // Each handler records whether the restore flag was up when its box was clicked.
    st.Chk_Strumenti(2).Click = [&] { inRipristino.push_back(InRipristino()); };
    st.Chk_Programmatore(0).Click = [&] { inRipristino.push_back(InRipristino()); };
    RipristinaUnita();
    EXPECT_EQ(st.Chk_Strumenti(2).Value(), 1);
    EXPECT_EQ(st.Chk_Programmatore(0).Value(), 1);
    EXPECT_EQ(st.Chk_Strumenti(0).Value(), 0);  // never removed: stays out
    EXPECT_EQ(c.RimossoAutomaticoStrumento[2], 0);
    EXPECT_EQ(c.RimossoAutomaticoProgrammatore[0], 0);
    EXPECT_EQ(c.RimossoAutomaticoProgrammatore[4], 0);
    // Both clicks ran with the flag up, and the flag is down again once the recovery returns.
    EXPECT_EQ(inRipristino, (std::vector<bool>{true, true}));
    EXPECT_FALSE(InRipristino());
    QByteArray giornale;
    // Every .EVN file in the folder is joined, since the test does not fix the day file's name.
    for (const QString& f : QDir(cartella_.percorso()).entryList({"*.EVN"}, QDir::Files)) giornale += cartella_.leggi(f);
    EXPECT_TRUE(giornale.contains("Programmatore 5 inserito manualmente nella supervisione")) << giornale.constData();
}

}  // namespace

}  // namespace
}  // namespace azzeramenti_test
