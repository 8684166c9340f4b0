// The progress page's own events: the settings its load reads, its
// activation, its minimum size and centring, and a close that only hides it.
#include <gtest/gtest.h>

#include <ostream>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "run/stato.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"

namespace form_progressivo_test {
namespace {
namespace {
// Tests of the progress form: each load case writes a Supervisore.INI into a temporary folder,
// calls Carica and reads back the button, slot, frame and scale state, together with the reset
// state that every load must leave. A second test loads the form and then changes labels on the
// synoptic form reached through formSinottico(), to show that Show copies what the synoptic hides
// and chooses which diagram takes the focus. A third test drives Form_Resize in twips through the
// normal and maximised states. All three tests work on the forms returned by formProgressivo() and
// formSinottico(), and Carica is called before Show.
struct CasoCaricamento {
    std::string nome;
    QByteArray ini;           // the configuration's lines
    QString stop, avvio, hold, seleziona;  // "1" enabled, "0" disabled, for every frame
    QString slotSinottico;    // the Tags of instruments 1..8's zone labels
    QString slotMostrati;     // "1" where slot 1..8 is shown
    QString frame;            // "1" where plant frame 1..3 is shown
    QString nome2;            // plant frame 2's caption
    int messaggi;             // Chk_MostraMessaggi
    QString zero1, span1;     // plant 1's scale labels
};
// Prints only the name, so gtest reports a failing case by its name rather than by its bytes.
std::ostream& operator<<(std::ostream& os, const CasoCaricamento& c) { return os << c.nome; }

// The fixture is built again for each parameter, so each case writes into its own cartella.
class CaricamentoProgressivo : public ::testing::TestWithParam<CasoCaricamento> {
protected:
    CartellaTemp cartella;
};

TEST_P(CaricamentoProgressivo, ImpostazioniLette) {
    const CasoCaricamento& c = GetParam();
    cartella.scrivi("Supervisore.INI", c.ini);
    FormProgressivo& f = formProgressivo();
    f.Carica();
    EXPECT_FALSE(f.CaricamentoProgressivo);
    EXPECT_EQ(f.Caption(), "Progressivo Impianto");
    EXPECT_EQ(f.SSTabP.TabCaption(0), "Progressivo Impianto");
    // One character is added per frame or slot, so a button enabled in all three frames reads
    // "111".
    QString stop, avvio, hold, seleziona, mostrati, frame, sinottico;
    for (int k = 0; k < 3; ++k) {
        stop += f.Cmd_SSH(k)(0).Enabled ? "1" : "0";
        avvio += f.Cmd_SSH(k)(1).Enabled ? "1" : "0";
        hold += f.Cmd_SSH(k)(2).Enabled ? "1" : "0";
        seleziona += f.Cmd_InviaProgramma(k).Enabled ? "1" : "0";
        frame += f.Frm_Prg(k).Visible ? "1" : "0";
    }
    // A shown slot must show its PV and SP too, so one string of eight characters covers the zone
    // label, PV and SP.
    for (int s = 0; s < 8; ++s) {
        const bool m = f.Lab_FunzionePr(s).Visible;
        EXPECT_EQ(f.PVPr(s).Visible, m);
        EXPECT_EQ(f.SPPr(s).Visible, m);
        mostrati += m ? "1" : "0";
        sinottico += formSinottico().Lab_Funzione(s).Tag;
    }
    // The Keys setting is expected to act the same on all three frames, so each one-character
    // expectation is repeated three times.
    EXPECT_EQ(stop, c.stop.repeated(3));
    EXPECT_EQ(avvio, c.avvio.repeated(3));
    EXPECT_EQ(hold, c.hold.repeated(3));
    EXPECT_EQ(seleziona, c.seleziona.repeated(3));
    EXPECT_EQ(sinottico, c.slotSinottico);
    EXPECT_EQ(mostrati, c.slotMostrati);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(f.Frm_Prg(1).Caption, c.nome2);
    EXPECT_EQ(f.Chk_MostraMessaggi.Value(), c.messaggi);
    EXPECT_EQ(f.Lab_Zero(0).Caption(), c.zero1);
    EXPECT_EQ(f.Lab_Span(0).Caption(), c.span1);
    // What every load leaves: no state, no segment, empty diagrams, hidden percentages.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f.LabPrgAttivo(k).Caption(), "---");
        EXPECT_TRUE(f.Img_Att(k).Visible);
        EXPECT_TRUE(f.ImgTipoSegmento(k)(3).Visible);
        EXPECT_EQ(f.LineeDiagramma(k).Count(), 1);
        EXPECT_DOUBLE_EQ(f.LineeDiagramma(k)(0).Y1, -5000);
        EXPECT_DOUBLE_EQ(f.Lin_Prog(k).X1, -100);
        EXPECT_FALSE(f.Lab_Percent(k).Visible);
        EXPECT_EQ(f.Pic_Diagramma(k).BackColor, f.Frm_Prg(k).BackColor);
        EXPECT_EQ(f.Cmd_SSH(k)(1).Caption, "Avvio");
        EXPECT_EQ(f.Lab_Nome(k).Caption(), "Nome:");
    }
    EXPECT_FALSE(f.Frm_Programmi.Visible);
    EXPECT_FALSE(StatoEsecuzione().SelezioneProgrammaAperta);
}

// Programmer 2's value is " yes " with spaces. The "chiavi zero" case expects frame "110", so this
// value counts as present just as SI does.
const QByteArray PRESENTI = "[Programmatore 1]\r\nPresente=SI\r\n[Programmatore 2]\r\nPresente= yes \r\n";

// Keys digits map to stop, start, hold and selection in that order, and a missing digit leaves its
// button enabled: "1101" disables only hold, "0" disables only stop. Strumenti is padded to eight
// characters, so "12" gives "12000000" with two slots shown. A long value is trimmed and cut to
// eight characters. Captions and scales are trimmed as well, so " -50 " becomes "-50".
INSTANTIATE_TEST_SUITE_P(
    Progressivo, CaricamentoProgressivo,
    ::testing::Values(
        CasoCaricamento{"predefiniti", "", "1", "1", "1", "1", "00000000", "00000000", "000", "Impianto 2", 1, "0",
                        "1200"},
        CasoCaricamento{"chiavi zero", PRESENTI + "[Progressivo]\r\nKeys=0\r\n", "0", "1", "1", "1", "00000000",
                        "00000000", "110", "Impianto 2", 1, "0", "1200"},
        CasoCaricamento{"chiavi senza hold", "[Progressivo]\r\nKeys=1101\r\n", "1", "1", "0", "1", "00000000",
                        "00000000", "000", "Impianto 2", 1, "0", "1200"},
        CasoCaricamento{"chiavi senza selezione", "[Progressivo]\r\nKeys=11101111\r\n", "1", "1", "1", "0",
                        "00000000", "00000000", "000", "Impianto 2", 1, "0", "1200"},
        CasoCaricamento{"strumenti 12", "[Progressivo]\r\nStrumenti=12\r\nMsg=0\r\n", "1", "1", "1", "1", "12000000",
                        "11000000", "000", "Impianto 2", 0, "0", "1200"},
        CasoCaricamento{"strumento 1 nello slot 4", "[Progressivo]\r\nStrumenti=40000000\r\nMsg=2\r\n", "1", "1", "1",
                        "1", "40000000", "00010000", "000", "Impianto 2", 1, "0", "1200"},
        CasoCaricamento{"strumenti lunghi e strani", "[Progressivo]\r\nStrumenti= 9x8877665544 \r\n", "1", "1", "1",
                        "1", "9x887766", "00000111", "000", "Impianto 2", 1, "0", "1200"},
        CasoCaricamento{"nomi e scale",
                        "[Impianti]\r\nNOME_IMPIANTO_2= Forno B \r\n[Programmatore 1]\r\nInitScale= -50 \r\n"
                        "FullScale=900\r\n",
                        "1", "1", "1", "1", "00000000", "00000000", "000", "Forno B", 1, "-50", "900"}),
    NomiCasi());

// Programmer 1 is absent, so frame 0 stays hidden after the load.
TEST(Progressivo, AttivazioneNascondeCioCheIlSinotticoNasconde) {
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI",
                    "[Progressivo]\r\nStrumenti=20000000\r\n[Programmatore 1]\r\nPresente=NO\r\n"
                    "[Programmatore 2]\r\nPresente=SI\r\n");
    FormProgressivo& f = formProgressivo();
    FormSinottico& si = formSinottico();
    f.Carica();
    si.SP(0).Visible = false;
    si.Seg_P(1).Visible = false;
    // At level 20 the message check box is hidden. At level 30 it is shown again.
    LivelloUtente() = 20;
    f.Show();
    EXPECT_FALSE(f.Chk_MostraMessaggi.Visible);
    // Show always maximises the form.
    EXPECT_EQ(f.WindowState, StatoFinestra::Massimizzata);
    EXPECT_TRUE(f.PVPr(1).Visible);
    EXPECT_FALSE(f.SPPr(1).Visible);
    EXPECT_TRUE(f.Lab_FunzionePr(1).Visible);
    EXPECT_FALSE(f.Seg_P(1).Visible);
    EXPECT_TRUE(f.Seg_P(0).Visible);
    // Plant 1's frame is hidden: its diagram cannot take the focus, and no other is tried.
    EXPECT_EQ(f.Fuoco, -1);
    f.Hide();
    LivelloUtente() = 30;
    si.SP(0).Visible = true;
    f.Frm_Prg(0).Visible = true;
    f.Show();
    EXPECT_TRUE(f.Chk_MostraMessaggi.Visible);
    EXPECT_FALSE(f.SPPr(1).Visible);  // only the next start shows it again
    // Once frame 0 is visible, its diagram takes the focus.
    EXPECT_EQ(f.Fuoco, 0);
}

// Form_Resize takes the client area in twips. A normal window smaller than 15495 x 9450 grows to
// that size and is centred: Left = (20000 - 15495) / 2 = 2252.5.
TEST(Progressivo, DimensioniMinimeECentratura) {
    FormProgressivo& f = formProgressivo();
    f.WindowState = StatoFinestra::Normale;
    f.Width = 10000;
    f.Height = 5000;
    f.Form_Resize(20000, 12000);
    EXPECT_DOUBLE_EQ(f.Width, 15495);
    EXPECT_DOUBLE_EQ(f.Height, 9450);
    EXPECT_DOUBLE_EQ(f.Top, (12000 - 9450) / 2.0);
    EXPECT_DOUBLE_EQ(f.Left, (20000 - 15495) / 2.0);
    EXPECT_DOUBLE_EQ(f.SSTabP_Top, (12000 - FormProgressivo::ALTEZZA_SCHEDE) / 2);
    EXPECT_DOUBLE_EQ(f.Frm_Programmi_Left, (20000 - FormProgressivo::LARGHEZZA_PROGRAMMI) / 2);
    // Maximised: neither the size nor the place of the window, the tabs still centred.
    f.WindowState = StatoFinestra::Massimizzata;
    f.Width = 10000;
    // Maximised, Width stays at 10000 and Left keeps the 2252.5 set by the first call. Only the
    // tabs move, to (14000 - LARGHEZZA_SCHEDE) / 2.
    f.Form_Resize(14000, 9000);
    EXPECT_DOUBLE_EQ(f.Width, 10000);
    EXPECT_DOUBLE_EQ(f.Left, (20000 - 15495) / 2.0);
    EXPECT_DOUBLE_EQ(f.SSTabP_Left, (14000 - FormProgressivo::LARGHEZZA_SCHEDE) / 2);
    // Normal in a client area narrower and lower than the least size (a
    // screen of 1024 x 768 pixels): the window fills it, no part past its edges.
    f.WindowState = StatoFinestra::Normale;
    f.Height = 5000;
    // The client area is narrower than 15495 and lower than 9450, so the window takes exactly
    // 15360 x 9000 at (0, 0) instead of keeping its minimum size.
    f.Form_Resize(15360, 9000);
    EXPECT_DOUBLE_EQ(f.Width, 15360);
    EXPECT_DOUBLE_EQ(f.Height, 9000);
    EXPECT_DOUBLE_EQ(f.Left, 0);
    EXPECT_DOUBLE_EQ(f.Top, 0);
    EXPECT_TRUE(f.Form_QueryUnload());
}
}  // namespace

}  // namespace
}  // namespace form_progressivo_test
