// The synoptic page's model: its window events, the journal's buttons and
// colours, the layout gestures and their storage in [Sinottico], and the
// labels copied into the progress view.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/inizializza.h"
#include "config/ini.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/profilo.h"
#include "shell/layout.h"
#include "views/form_progressivo.h"
#include "views/form_sinottico.h"

namespace form_sinottico_test {
namespace {
namespace {
class Sinottico : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi = d.get();
        ImpostaDialoghi(std::move(d));
        // Level 30 is the level at which the gestures below act; the tests that lower it to 20
        // expect every gesture to be refused, with no dialog and no key.
        LivelloUtente() = 30;
        // The section holds only the picture key, so every other [Sinottico] key reads as
        // "<manca>" until a gesture or a save writes it.
        cartella.scrivi("Supervisore.INI", "[Sinottico]\r\nIMG.Immagine=Immagini\\Impianto.bmp\r\n");
    }
    QByteArray Ini() const { return cartella.leggi("Supervisore.INI"); }
    // The "<manca>" default lets a test tell a key that was never written from one written empty.
    static QString Chiave(const QString& k) { return LeggiIni("Sinottico", k, "<manca>"); }
    // A drag that plays a pointer track (pixels) through the drag arithmetic,
    // in a container whose client rectangle is 0,0 - 952,616.
    static Trascinatore Traccia(QPoint inizio, std::vector<QPoint> punti) {
        // The returned callable calls muovi once for each point that yields a displacement, then
        // calls fine exactly once, whether or not any point moved.
        return [inizio, punti](std::function<void(double, double)> muovi, std::function<void()> fine) {
            // Qt's inclusive QRect makes 953 x 617 reach 952,616. The factor 15 turns pixels into
            // twips: 10 px right becomes +150, and 4 px down becomes +60.
            TrascinaControllo t(inizio, QRect(0, 0, 953, 617), 15);
            for (QPoint p : punti)
                if (const auto d = t.Sposta(p)) muovi(d->x(), d->y());
            fine();
        };
    }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi = nullptr;
};
}  // namespace

// Loading sets the window and button captions, and showing the page brings it to the front,
// maximised.
TEST_F(Sinottico, CaricamentoEChiusura) {
    FormSinottico& si = formSinottico();
    si.Carica();
    EXPECT_EQ(si.Caption(), "Sinottico Impianto");
    EXPECT_EQ(si.Cmd_CancellaLista.Caption, "Cancella Lista");
    EXPECT_EQ(si.Cmd_ResetAllarmi.Caption, "Ripristina Allarmi");
    EXPECT_EQ(si.Cmd_Riconnetti.Caption, "Ripristina Seriale");
    si.Show();  // shown by its page command: activated
    EXPECT_TRUE(si.TopMost);
    EXPECT_EQ(si.WindowState, StatoFinestra::Massimizzata);
}

// The 14610 x 9840 pair is the minimum size Form_Resize restores in the normal state. The panel is
// centred from the client area and its 14295 x 9255 size.
TEST_F(Sinottico, DimensioniMinimeECentratura) {
    FormSinottico& si = formSinottico();
    const struct {
        StatoFinestra stato;
        double larghezza, altezza, clienteL, clienteA;
        double attesaL, attesaA, top, left, pannelloTop, pannelloLeft;
    } casi[] = {
        // Too small in the normal state: back to the minimum, centred in the main window.
        {StatoFinestra::Normale, 10000, 9000, 9880, 8580, 14610, 9840, (12000 - 9840) / 2.0, (20000 - 14610) / 2.0,
         (8580 - 9255) / 2.0, (9880 - 14295) / 2.0},
        // Maximised: neither resized nor moved; the panel centred in the client area.
        {StatoFinestra::Massimizzata, 10000, 9000, 19000, 11000, 10000, 9000, 0, 0, (11000 - 9255) / 2.0,
         (19000 - 14295) / 2.0},
    };
    for (const auto& c : casi) {
        si.WindowState = c.stato;
        si.Width = c.larghezza;
        si.Height = c.altezza;
        si.Top = 0;
        si.Left = 0;
        si.ScaleWidth = c.clienteL;
        si.ScaleHeight = c.clienteA;
        // The arguments are the main window's width and height. For the normal case, left = (20000
        // - 14610) / 2 = 2695 and top = (12000 - 9840) / 2 = 1080.
        si.Form_Resize(20000, 12000);
        EXPECT_EQ(si.Width, c.attesaL);
        EXPECT_EQ(si.Height, c.attesaA);
        EXPECT_EQ(si.Top, c.top);
        EXPECT_EQ(si.Left, c.left);
        // In the normal case the client area is smaller than the panel: (8580 - 9255) / 2 = -337.5
        // is applied unclamped.
        EXPECT_EQ(si.Frm_Sinott.Top, c.pannelloTop);  // negative halves applied as they are
        EXPECT_EQ(si.Frm_Sinott.Left, c.pannelloLeft);
    }
}

// Two hundred rows are added and then cleared; the INI bytes must stay identical, so clearing the
// journal writes nothing.
TEST_F(Sinottico, CancellaListaNonToccaIlFileDelGiorno) {
    FormSinottico& si = formSinottico();
    for (int i = 0; i < 200; ++i) si.Lst_Eventi.AddItem(QString::number(i));
    const QByteArray prima = Ini();
    si.Cmd_CancellaLista_Click();
    EXPECT_EQ(si.Lst_Eventi.ListCount(), 0);
    EXPECT_EQ(Ini(), prima);
}

TEST_F(Sinottico, ColoriDelGiornale) {
    FormSinottico& si = formSinottico();
    si.Lst_Eventi.BackColor = 0xFFFFFF;
    si.Lst_Eventi.ForeColor = 0;
    // Level 20: nothing at all.
    LivelloUtente() = 20;
    // No answer is scripted, so an empty dialog list proves the level check comes before the
    // dialog.
    si.Lst_Eventi_MouseDown(Mouse::Sinistro, Mouse::Shift);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Chiave("Eventi.BColour"), "<manca>");
    LivelloUtente() = 30;
    // Shift + left: the background of the list and of the square, both keys stored.
    dialoghi->risposte = {"12632256"};
    si.Lst_Eventi_MouseDown(Mouse::Sinistro, Mouse::Shift);
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].titolo, "Selezione colori sfondo");
    // 0xFFFFFF, the list's current background, is 16777215 in decimal.
    EXPECT_EQ(dialoghi->mostrati[0].testo, "16777215");  // opens on the current colour
    EXPECT_EQ(si.Lst_Eventi.BackColor, 12632256u);
    EXPECT_EQ(si.Shp_Sinottico.BackColor, 12632256u);
    EXPECT_EQ(Chiave("Eventi.BColour"), "12632256");
    // Storing the background also writes the text key, from the list's ForeColor of 0.
    EXPECT_EQ(Chiave("Eventi.FColour"), "0");
    // Shift + right, cancelled: nothing changes, nothing is written.
    const QByteArray prima = Ini();
    // With no scripted answers left the dialog counts as cancelled. The byte comparison then shows
    // that neither the colour nor the file changes.
    si.Lst_Eventi_MouseDown(Mouse::Destro, Mouse::Shift);
    EXPECT_EQ(dialoghi->mostrati.last().titolo, "Selezione colori testo");
    EXPECT_EQ(si.Lst_Eventi.ForeColor, 0u);
    EXPECT_EQ(Ini(), prima);
    // Shift + Ctrl + right: no dialog, both keys written again.
    ScriviIni("Sinottico", "Eventi.FColour", "77");
    si.Lst_Eventi_MouseDown(Mouse::Destro, Mouse::Shift | Mouse::Ctrl);
    EXPECT_EQ(dialoghi->mostrati.size(), 2);
    EXPECT_EQ(Chiave("Eventi.FColour"), "0");
}

// A positive selector n saves Frm_Sinottico(n - 1) as Frame_n. A negative one saves
// Frm_Sinottico_P(-n - 1) under the letter 'P' + (-n - 1), so -9 gives Frame_X.
TEST_F(Sinottico, SalvaLayoutScriveLeChiaviDelSelettore) {
    FormSinottico& si = formSinottico();
    si.Frm_Sinottico(2).Top = 2760;
    si.Frm_Sinottico(2).Left = 840.4;  // a place read from a hand-edited key: whole twips are written
    si.Frm_Sinottico(2).BackColor = 0x80000005;  // a system colour
    si.Lab_Funzione(2).BackColor = 255;
    si.Lab_Funzione(2).ForeColor = 16777215;
    si.Frm_Sinottico_P(8).Top = -300;
    SalvaLayoutSinottico(3);
    SalvaLayoutSinottico(-9);
    EXPECT_EQ(Chiave("Frame_3.Top"), "2760");
    EXPECT_EQ(Chiave("Frame_3.Left"), "840");
    // -2147483643 is 0x80000005 read as a signed 32-bit integer.
    EXPECT_EQ(Chiave("Frame_3.Color"), "-2147483643");
    EXPECT_EQ(Chiave("Frame_3.BColor"), "255");
    EXPECT_EQ(Chiave("Frame_3.FColor"), "16777215");
    EXPECT_EQ(Chiave("Frame_X.Top"), "-300");
    // The zone label of frame X was never coloured, so its text colour is stored as 0.
    EXPECT_EQ(Chiave("Frame_X.FColor"), "0");
    const QByteArray prima = Ini();
    // Only 1..8 and -1..-9 are valid selectors; every other value must leave the file
    // byte-identical.
    for (int n : {0, 9, -10, 1000, -999}) SalvaLayoutSinottico(n);
    EXPECT_EQ(Ini(), prima);

    // What is stored comes back unchanged at the next start.
    si.Img_Sinottico.Top = 360;
    si.Img_Sinottico.Left = 600;
    SalvaPosizioneImmagine();
    // All 17 frames are saved, plus an invalid -1000. Then three properties are zeroed, so
    // reloading must bring them back from the file.
    for (int n = 1; n <= 8; ++n) SalvaLayoutSinottico(n);
    for (int n = -1; n >= -9; --n) SalvaLayoutSinottico(n);
    SalvaLayoutSinottico(-1000);
    si.Frm_Sinottico(2).BackColor = 0;
    si.Frm_Sinottico(2).Left = 0;
    si.Frm_Sinottico_P(8).Top = 0;
    si.Img_Sinottico.Left = 0;
    CaricaLayoutSinottico();
    CaricaImmaginiSinottico();
    EXPECT_EQ(si.Frm_Sinottico(2).BackColor, 0x80000005u);
    EXPECT_EQ(si.Frm_Sinottico(2).Left, 840);
    EXPECT_EQ(si.Frm_Sinottico_P(8).Top, -300);
    EXPECT_EQ(si.Img_Sinottico.Left, 600);
    // Loading the pictures puts the journal's Left at the picture's stored Left of 600.
    EXPECT_EQ(si.Lst_Eventi.Left, 600);
}

TEST_F(Sinottico, TrascinamentoDiUnaCornice) {
    FormSinottico& si = formSinottico();
    si.Frm_Sinottico(0).Left = 840;
    si.Frm_Sinottico(0).Top = 360;
    // Right 10 px, then down 4 px, then beyond the left edge: the pointer stops at x 0.
    si.Frm_Sinottico_MouseDown(false, 0, Mouse::Destro, Mouse::Shift,
                               Traccia({100, 100}, {{110, 100}, {110, 104}, {110, 104}, {-50, 104}}));
    // Worked trace: +10 px gives +150. Then -50 is held at x 0, so the pointer goes from 110 to 0:
    // -110 px, or -1650. So 840 + 150 - 1650 = -660, which stays unclamped.
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 840 + 150 - 110 * 15);  // partly out of sight, not clamped
    EXPECT_EQ(si.Frm_Sinottico(0).Top, 360 + 60);
    // The unit frame at index 0 is stored as Frame_1.
    EXPECT_EQ(Chiave("Frame_1.Left"), QString::number(840 + 150 - 110 * 15));
    EXPECT_EQ(Chiave("Frame_1.Top"), "420");
    // No movement: the five keys are written again, unchanged.
    si.Frm_Sinottico_P(1).Left = 8040;
    // With no track given, nothing moves, yet the drop still stores the zone frame at index 1
    // under Frame_Q.
    si.Frm_Sinottico_MouseDown(true, 1, Mouse::Destro, Mouse::Shift);
    EXPECT_EQ(Chiave("Frame_Q.Left"), "8040");
    EXPECT_EQ(Chiave("Frame_Q.BColor"), "16777215");
}

// Each case drops one condition: level 20, an extra Ctrl, the left button, or no Shift. Both the
// unit and the zone frame are tried for each.
TEST_F(Sinottico, GestiIgnoratiSenzaLivelloOConAltriTasti) {
    FormSinottico& si = formSinottico();
    const QByteArray prima = Ini();
    const auto traccia = Traccia({100, 100}, {{150, 120}});
    const struct {
        int livello, pulsante, tasti;
    } casi[] = {{20, Mouse::Destro, Mouse::Shift},
                {30, Mouse::Destro, Mouse::Shift | Mouse::Ctrl},
                {30, Mouse::Sinistro, Mouse::Shift},
                {30, Mouse::Destro, 0}};
    for (const auto& c : casi) {
        LivelloUtente() = static_cast<int16_t>(c.livello);
        si.Frm_Sinottico_MouseDown(false, 0, c.pulsante, c.tasti, traccia);
        si.Frm_Sinottico_MouseDown(true, 0, c.pulsante, c.tasti, traccia);
    }
    LivelloUtente() = 20;
    // At level 20 no answers are scripted, so any dialog would show up in mostrati.
    si.Frm_Sinottico_DblClick(false, 0);
    si.Lab_Funzione_MouseDown(false, 0, Mouse::Sinistro, Mouse::Shift);
    for (int tasti : {int(Mouse::Shift), int(Mouse::Ctrl), Mouse::Ctrl | Mouse::Alt})
        si.Img_Sinottico_MouseDown(Mouse::Destro, tasti, traccia);
    LivelloUtente() = 30;
    // Right with Ctrl + Alt + Shift on the picture: only a repaint.
    si.Img_Sinottico_MouseDown(Mouse::Destro, Mouse::Ctrl | Mouse::Alt | Mouse::Shift, traccia);
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 0);
    EXPECT_EQ(si.Img_Sinottico.Left, 240);
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(Ini(), prima);
}

TEST_F(Sinottico, ColoriDelleCorniciEDelleZone) {
    FormSinottico& si = formSinottico();
    si.Frm_Sinottico(4).BackColor = 0xE0E0E0;
    // A cancelled double-click leaves colour and keys.
    si.Frm_Sinottico_DblClick(false, 4);
    EXPECT_EQ(si.Frm_Sinottico(4).BackColor, 0xE0E0E0u);
    EXPECT_EQ(Chiave("Frame_5.Color"), "<manca>");
    // The three answers are consumed in order: 65535 by the frame's double-click, then 128 and
    // 32768 by the zone label's background and text gestures.
    dialoghi->risposte = {"65535", "128", "32768"};
    si.Frm_Sinottico_DblClick(false, 4);
    EXPECT_EQ(dialoghi->mostrati.last().titolo, "Selezione colori sfondo");
    EXPECT_EQ(Chiave("Frame_5.Color"), "65535");
    // Zone label 2 belongs to Frame_R. Shift + left chooses its background, and Shift + right
    // chooses its text colour.
    si.Lab_Funzione_MouseDown(true, 2, Mouse::Sinistro, Mouse::Shift);
    si.Lab_Funzione_MouseDown(true, 2, Mouse::Destro, Mouse::Shift);
    EXPECT_EQ(dialoghi->mostrati.last().titolo, "Selezione colori testo");
    EXPECT_EQ(si.Lab_Funzione_P(2).BackColor, 128u);
    EXPECT_EQ(si.Lab_Funzione_P(2).ForeColor, 32768u);
    EXPECT_EQ(Chiave("Frame_R.BColor"), "128");
    EXPECT_EQ(Chiave("Frame_R.FColor"), "32768");
    // A plain click on a zone label: no dialog, its frame's keys written again.
    ScriviIni("Sinottico", "Frame_R.FColor", "1");
    const auto mostrati = dialoghi->mostrati.size();
    si.Lab_Funzione_MouseDown(true, 2, Mouse::Sinistro, 0);
    EXPECT_EQ(dialoghi->mostrati.size(), mostrati);
    EXPECT_EQ(Chiave("Frame_R.FColor"), "32768");
    // Cancelled on a zone label: not even that store.
    ScriviIni("Sinottico", "Frame_R.FColor", "1");
    // No answer is left, so the cancelled dialog also skips the store that a plain click makes.
    si.Lab_Funzione_MouseDown(true, 2, Mouse::Destro, Mouse::Shift);
    EXPECT_EQ(Chiave("Frame_R.FColor"), "1");
}

TEST_F(Sinottico, ImmagineACasaECornicASullaGriglia) {
    FormSinottico& si = formSinottico();
    si.Img_Sinottico.Top = 1000;
    si.Img_Sinottico.Left = 2000;
    si.Lst_Eventi.Left = 2000;
    // A track of 2 px right and 3 px down moves the picture by 30 and 45 twips: 2030 and 1045.
    si.Img_Sinottico_MouseDown(Mouse::Destro, Mouse::Shift, Traccia({10, 10}, {{12, 13}}));
    EXPECT_EQ(Chiave("IMG.Left"), "2030");
    EXPECT_EQ(Chiave("IMG.Top"), "1045");
    // Ctrl + right with no track sends the picture home to 240,240 but, unlike loading, does not
    // align the journal.
    si.Img_Sinottico_MouseDown(Mouse::Destro, Mouse::Ctrl);
    EXPECT_EQ(si.Img_Sinottico.Top, 240);
    EXPECT_EQ(si.Img_Sinottico.Left, 240);
    EXPECT_EQ(si.Lst_Eventi.Left, 2000);  // the journal keeps its place
    EXPECT_EQ(Chiave("IMG.Top"), "240");
    EXPECT_EQ(Chiave("IMG.Left"), "240");

    for (int i = 0; i < 8; ++i) si.Frm_Sinottico(i).Top = 7;
    si.Frm_Sinottico_P(8).Visible = false;  // hidden frames go home too
    si.Frm_Sinottico_P(8).BackColor = 255;
    // Ctrl + Alt sends all 17 frames to their CasaCornice places and stores them, including hidden
    // frames.
    si.Img_Sinottico_MouseDown(Mouse::Destro, Mouse::Ctrl | Mouse::Alt);
    int chiavi = 0;
    for (bool p : {false, true})
        for (int i = 0; i < (p ? 9 : 8); ++i) {
            const PostoCasa casa = CasaCornice(p, i);
            EXPECT_EQ(si.CorniceUnita(p, i).Top, casa.top);
            EXPECT_EQ(si.CorniceUnita(p, i).Left, casa.left);
            const QString nome = "Frame_" + (p ? QString(QChar('P' + i)) : QString::number(i + 1));
            for (const char* s : {".Top", ".Left", ".Color", ".BColor", ".FColor"})
                if (Chiave(nome + s) != "<manca>") ++chiavi;
        }
    // Seventeen frames times five keys each gives 85 keys present.
    EXPECT_EQ(chiavi, 85);
    EXPECT_EQ(Chiave("Frame_X.Top"), "360");
    EXPECT_EQ(Chiave("Frame_X.Left"), "11880");
    // The hidden frame's red background set above is stored along with its home place.
    EXPECT_EQ(Chiave("Frame_X.Color"), "255");
    EXPECT_EQ(Chiave("Frame_6.Left"), "2760");
    EXPECT_EQ(si.Img_Sinottico.Left, 240);
}

TEST_F(Sinottico, UnFileNonScrivibileTieneLeVecchieChiaviLoSchermoLaNuovaDisposizione) {
    FormSinottico& si = formSinottico();
    ScriviIni("Sinottico", "Frame_1.Left", "840");
    const QByteArray prima = Ini();
    // The profile failure is injected at the "rinomina" phase, so every write fails there and the
    // file keeps its old bytes.
    ImpostaGuastoProfilo([](const QString& fase) { return fase == "rinomina"; });
    si.Frm_Sinottico_MouseDown(false, 0, Mouse::Destro, Mouse::Shift, Traccia({100, 100}, {{110, 100}}));
    dialoghi->risposte = {"255"};
    si.Frm_Sinottico_DblClick(false, 0);
    si.Img_Sinottico_MouseDown(Mouse::Destro, Mouse::Ctrl | Mouse::Alt);
    ImpostaGuastoProfilo(nullptr);
    // The drag moved the frame to 990, but the later Ctrl + Alt gesture sent it back to its home
    // at 840.
    EXPECT_EQ(si.Frm_Sinottico(0).Left, 840);  // the home grid after the drag
    EXPECT_EQ(si.Frm_Sinottico(0).BackColor, 255u);
    EXPECT_EQ(Ini(), prima);
    // The one box is the colour dialog; a failed write shows no message.
    EXPECT_EQ(dialoghi->mostrati.size(), 1);  // the colour dialog, and no box
}

// --- The labels copied into the progress view ---

namespace {
// An empty attesa means the label is copied nowhere. Otherwise the case names the progress label
// kind, its index and the flag that the tests set for zone labels.
struct CasoDestinazione {
    const char* nome;
    EtichettaSpecchio etichetta;
    int indice;
    const char* tag;
    std::optional<LetturaProgressivo> attesa;
};
// Printing only the name keeps gtest's failure messages readable.
std::ostream& operator<<(std::ostream& os, const CasoDestinazione& c) { return os << c.nome; }
using E = EtichettaSpecchio;
// Programmer labels keep their index, but only for 0..2. Instrument labels go to slot tag - 1 for
// a tag from 1 to 8. "2.5" rounds half to even, giving 2 and so slot 1. Tags "0", "9", a letter,
// empty or beyond 16 bits map nowhere.
const CasoDestinazione CASI_DESTINAZIONE[] = {
    {"ProgrammatoreUnoZona", E::Lab_Funzione_P, 0, "", LetturaProgressivo{E::Lab_Funzione_P, 0, true}},
    {"ProgrammatoreTreValore", E::PV_P, 2, "", LetturaProgressivo{E::PV_P, 2, false}},
    {"ProgrammatoreQuattroNonCopiato", E::PV_P, 3, "", std::nullopt},
    {"ProgrammatoreTreSegmento", E::Seg_P, 2, "", LetturaProgressivo{E::Seg_P, 2, false}},
    {"StrumentoSlotQuattro", E::PV, 0, "4", LetturaProgressivo{E::PV, 3, false}},
    {"StrumentoZonaConColori", E::Lab_Funzione, 5, "8", LetturaProgressivo{E::Lab_Funzione, 7, true}},
    {"StrumentoDidascalia", E::Lab_SP, 1, "1", LetturaProgressivo{E::Lab_SP, 0, false}},
    {"SlotZero", E::SP, 1, "0", std::nullopt},
    {"SlotNove", E::SP, 1, "9", std::nullopt},
    {"SlotLettera", E::SP, 1, "a", std::nullopt},
    {"SlotVuoto", E::Lab_PV, 1, "", std::nullopt},
    {"SlotArrotondatoAlPari", E::PV, 1, "2.5", LetturaProgressivo{E::PV, 1, false}},
    {"SlotFuoriSediciBit", E::PV, 1, "70000", std::nullopt},
};
class DestinazioneSinottico : public ::testing::TestWithParam<CasoDestinazione> {};
}  // namespace

TEST_P(DestinazioneSinottico, UnaSolaMappatura) {
    const CasoDestinazione& c = GetParam();
    // The tag goes in as Latin-1 text, just as a control's Tag string would.
    EXPECT_EQ(DestinazioneProgressivo(c.etichetta, c.indice, QString::fromLatin1(c.tag)), c.attesa);
}
INSTANTIATE_TEST_SUITE_P(Casi, DestinazioneSinottico, ::testing::ValuesIn(CASI_DESTINAZIONE),
                         NomiCasi());

TEST(SinotticoInProgressivo, IProgrammatoriDaUnoATreAlleLoroEtichette) {
    CartellaTemp cartella;
    FormSinottico& si = formSinottico();
    FormProgressivo& pr = formProgressivo();
    si.Lab_Funzione_P(1).BackColor = 128;
    si.Lab_Funzione_P(1).ForeColor = 65535;
    // Setting the caption copies both the text and the label's current colours into the progress
    // view.
    si.Lab_Funzione_P(1).setCaption("Tempra");
    si.PV_P(0).setCaption("850,0");
    si.SP_P(2).setCaption("900,0");
    si.Seg_P(1).setCaption("3");
    si.PV_P(3).setCaption("1,0");  // programmer 4: no copy
    EXPECT_EQ(pr.Lab_Funzione_P(1).Caption(), "Tempra");
    EXPECT_EQ(pr.Lab_Funzione_P(1).BackColor, 128u);
    EXPECT_EQ(pr.Lab_Funzione_P(1).ForeColor, 65535u);
    EXPECT_EQ(pr.PV_P(0).Caption(), "850,0");
    EXPECT_EQ(pr.SP_P(2).Caption(), "900,0");
    EXPECT_EQ(pr.Seg_P(1).Caption(), "3");
    // The progress view has only three programmer value labels, so programmer 4's caption has no
    // target.
    EXPECT_EQ(pr.PV_P.Count(), 3);
    // A later colour change alone does not reach the progress view.
    si.Lab_Funzione_P(1).BackColor = 1;
    EXPECT_EQ(pr.Lab_Funzione_P(1).BackColor, 128u);
}

// The characters of the trimmed Strumenti value become the eight zone tags one by one, and the
// missing ones are padded with "0".
TEST(SinotticoInProgressivo, GliSlotAssegnatiPrimaDellaPrimaDidascalia) {
    CartellaTemp cartella;
    cartella.scrivi("Supervisore.INI", "[Progressivo]\r\nStrumenti= 41x0 9\r\n");
    FormSinottico& si = formSinottico();
    FormProgressivo& pr = formProgressivo();
    // The first caption, written before anything touched the progress view,
    // already finds the slots.
    si.Lab_Funzione(0).BackColor = 32768;
    // The first caption loads the progress view before mapping, so tag "4" already reaches slot 3.
    si.Lab_Funzione(0).setCaption("Zona 1");
    ASSERT_TRUE(pr.Caricata);
    QStringList tag;
    for (int i = 0; i < 8; ++i) tag << si.Lab_Funzione(i).Tag;
    EXPECT_EQ(tag, (QStringList{"4", "1", "x", "0", " ", "9", "0", "0"}));
    EXPECT_EQ(pr.Lab_FunzionePr(3).Caption(), "Zona 1");
    EXPECT_EQ(pr.Lab_FunzionePr(3).BackColor, 32768u);
    // Both labels of unit 1 carry tag "1", so they land in slot 0 of the progress view.
    si.Lab_PV(1).setCaption("Temperatura");
    si.SP(1).setCaption("860,0");
    // Units 2..7 carry tags x, 0, blank, 9, 0 and 0, none of which is valid, so every PVPr caption
    // stays empty.
    for (int i = 2; i < 8; ++i) si.PV(i).setCaption("1");  // letters, blanks, 0 and 9: copied nowhere
    EXPECT_EQ(pr.Lab_PVPr(0).Caption(), "Temperatura");
    EXPECT_EQ(pr.SPPr(0).Caption(), "860,0");
    for (int s = 0; s < 8; ++s) EXPECT_TRUE(pr.PVPr(s).Caption().isEmpty()) << s;
}

}  // namespace
}  // namespace form_sinottico_test
