// The program selection frame of the progress view with recipe files on disk,
// scripted answers and the simulated plant: the pages, the question's three
// answers, the journal lines and the sounds, "Canc", the option, a pass during
// the question, a deactivation during a click; and the Stop, Start and Hold
// buttons of each plant.
#include <QByteArray>
#include <QDir>

#include "banco_impianto.h"

#include "comune/nomi_casi.h"
#include "comune/suoni_registrati.h"
#include "config/ini.h"
#include "cycle/progressivo.h"
#include "cycle/progressivo_programmatori.h"
#include "platform/percorsi.h"
#include "units/configurazione_programmatore.h"
#include "platform/suoni.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "settings/strumenti.h"
#include "views/form_progressivo.h"
#include "views/suoni.h"

namespace selezione_programmi_test {
namespace {
namespace {

// Programmers 1 to 3 at 10 to 12; programmer 1 stores program 5 (3
// segments) and 31, program 6 is not stored.
const std::string IMPIANTO =
    "unita 10 ero-programmatore codice=1041 remoto=0 programmi=5:3,31\n"
    "unita 11 ero-programmatore codice=1041 remoto=0\n"
    "unita 12 ero-programmatore codice=1041 remoto=0\n"
    "unita 1 ero-regolatore\nh 1 1 8503\n";

// Fills every column of a unit row from one fixed pattern and appends it to the exchange table.
// Only the serial address (first column) and the unit number (eighth column) vary. Prepara adds
// addresses 10, 11 and 12 as units 90, 91 and 92.
void RigaProgrammatore(const QString& indirizzo, const QString& numero) {
    RigaUnita r;
    const QString colonne[COLONNE_UNITA] = {indirizzo, "0", "5", "M", "41", "ERO", "1", numero, "1"};
    for (int c = 0; c < COLONNE_UNITA; ++c) r.colonna[c] = colonne[c];
    scambio().AggiungiRigaUnita(r);
}

// The scripted dialogs, running something while a box is up.
class DialoghiConAttesa : public DialoghiScriptati {
public:
    // An optional hook that runs each time a message box is asked for, before the scripted answer
    // is taken. It fires for every box, so a hook meant for the question alone must guard itself,
    // as Scelte does.
    std::function<void()> Durante;
    int Messaggio(const QString& testo, int stile, const QString& titolo) override {
        // Running the hook before delegating lets it observe and act on the program state while
        // the box is still up. For example, SelezioneProgrammaAperta is still true at that point,
        // and a pass can be started then.
        if (Durante) Durante();
        return DialoghiScriptati::Messaggio(testo, stile, titolo);
    }
};

class Selezione : public BancoImpianto {
protected:
    // Sets up the dialogs, the INI file, the wave files, the plant, the unit rows, the recipe
    // folders and the progress form. It then drains the traffic, so each test starts with no
    // recorded requests.
    void Prepara(const std::string& righe = "") {
        auto d = std::make_unique<DialoghiConAttesa>();
        // Both raw pointers name the same object. Ownership moves to ImpostaDialoghi on the next
        // lines, so these pointers stay usable only while the bench keeps it.
        dialoghi = d.get();
        attesa = d.get();
        ImpostaDialoghi(std::move(d));
        // The OK key has spaces around its value, and the FAIL key uses a backslash and different
        // letter case from the file written below. Scelte still expects PercorsoLocale("ok.wav")
        // and PercorsoLocale("suoni/fail.wav") to be played, so these spellings must resolve to
        // those files.
        cartella.scrivi("Supervisore.INI",
                        "[Programmatore 1]\r\nPRESENTE=SI\r\nRICETTA=0\r\nREMOTE=0,5,1\r\n"
                        "[Programmatore 2]\r\nPRESENTE=SI\r\n[Programmatore 3]\r\nPRESENTE=SI\r\n"
                        "[Progressivo]\r\nRecipe OK= ok.wav \r\nRecipe FAIL=suoni\\Fail.WAV\r\n");
        // Both sound files exist so that they can be played. SuoniSpentiOChiaveVuota later points
        // the FAIL key at manca.wav, which is never written.
        cartella.scrivi("ok.wav", "RIFF");
        cartella.scrivi("suoni/fail.wav", "RIFF");
        ApriSuImpianto(IMPIANTO + righe);
        // One read row of unit 1: a pass that runs asks it.
        Unita(1);
        Riga(RigaProva{});
        RigaProgrammatore("10", "90");
        RigaProgrammatore("11", "91");
        RigaProgrammatore("12", "92");
        // Each programmer's remote register is 0, written with function 5 and read with function
        // 1. ComandiDiOgniImpianto relies on this when it checks the exact frames around each
        // command.
        for (int n = 1; n <= 3; ++n) {
            auto& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
            c.RegRemotoProgrammatore = 0, c.FcScritturaRemotoProgrammatore = 5, c.FcLetturaRemotoProgrammatore = 1;
        }
        PercorsoRicette()[1] = "R1";
        PercorsoRicette()[2] = "R2";
        // The stored number is one less than the program, so "4" lists as program 5, as
        // PagineDellaCartella shows with "5=P5.prj".
        Ricetta("P5.prj", "1", "4");
        Ricetta("P6.prj", "1", "5");
        // This file belongs to plant 2, so plant 1's first page lists only programs 1, 5 and 6.
        Ricetta("Altro.prj", "2", "6");   // program 7 of plant 2 in plant 1's folder
        Ricetta("P31.prj", "1", "30");
        // Both files name program 40. PagineDellaCartella expects B40.prj on the button, so the
        // later listing replaces the earlier one.
        Ricetta("A40.prj", "1", "39");
        Ricetta("B40.prj", "1", "039");   // listed later: wins
        Ricetta("X.prj", "1", "abc");     // reads as program 1
        // This file is in plant 2's own folder and shows there as program 10.
        Ricetta("R2.prj", "2", "9", "R2");
        ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
        SuoniAbilitati() = true;
        FormProgressivo& f = formProgressivo();
        f.Carica();
        f.Show();
        CollegaProgressivo();
        // The flag is cleared so that a pass run by the test is not held back as if a selection
        // were under way.
        StatoEsecuzione().SelezioneProgrammaAperta = false;
        Traffico();
    }
    // Writes a one-segment recipe of ten minutes for the plant and the stored number given, in
    // plant 1's folder unless another folder is named.
    void Ricetta(const QString& nome, const QByteArray& impianto, const QByteArray& programma,
                 const QString& cartellaRicette = "R1") {
        cartella.scrivi(cartellaRicette + "/" + nome,
                        "[Impianto]\r\nNumero=" + impianto + "\r\n[Programma]\r\nNumero=" + programma +
                            "\r\nSegmenti=0\r\n[Segmento 01]\r\nSP_Finale=100\r\nDurata=10:00\r\n");
    }
    // The enabled numbers of the page shown, with their tooltips.
    static std::vector<std::string> Abilitati() {
        std::vector<std::string> v;
        FormProgressivo& f = formProgressivo();
        // A page has 30 buttons. Only the enabled ones, which hold recipe files, are listed as
        // "caption=tooltip".
        for (int i = 0; i < 30; ++i)
            if (f.Cmd_NumProg(i).Enabled)
                v.push_back(f.Cmd_NumProg(i).Caption->toStdString() + "=" + f.Cmd_NumProg(i).ToolTipText->toStdString());
        return v;
    }
    // Element of program n on the page shown.
    static int Elemento(int n) { return (n - 1) % 30; }
    bool Aperto() const { return formProgressivo().Frm_Programmi.Visible; }

    DialoghiConAttesa* attesa = nullptr;
    QStringList suoni;
    // Each call returns the journal lines added since the previous call. Scelte calls it once
    // before the click to discard older lines.
    RigheNuoveGiornale giornale;
};

TEST_F(Selezione, PagineDellaCartella) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    f.Cmd_InviaProgramma_Click(0);
    EXPECT_TRUE(Aperto());
    EXPECT_FALSE(f.SSTabP.Visible);
    EXPECT_EQ(f.Frm_Programmi.Tag, "1");
    EXPECT_EQ(f.Lab_QualeImpianto.Caption(), f.Frm_Prg(0).Caption);
    EXPECT_EQ(f.Fuoco, FormProgressivo::FUOCO_ANNULLA);
    // Opening the frame does not set the flag by itself. It is true only while the question box is
    // up, as Scelte checks through flagDurante.
    EXPECT_FALSE(StatoEsecuzione().SelezioneProgrammaAperta);
    EXPECT_EQ(Abilitati(), (std::vector<std::string>{"1=X.prj", "5=P5.prj", "6=P6.prj"}));
    // Page 1 starts at 31, and page 2 ends with 90 on its last button.
    f.Cmd_Altri_Click(1);
    EXPECT_EQ(f.Cmd_NumProg(0).Caption, "31");
    EXPECT_EQ(Abilitati(), (std::vector<std::string>{"31=P31.prj", "40=B40.prj"}));
    EXPECT_EQ(f.Cmd_NumProg(9).Tag, cartella.percorso("R1/B40.prj"));
    f.Cmd_Altri_Click(2);
    EXPECT_TRUE(Abilitati().empty());
    EXPECT_EQ(f.Cmd_NumProg(29).Caption, "90");
    // A poll listing another plant's folder meanwhile does not change the frame's pages.
    ElencaRicetteImpianto(2);
    f.Cmd_Altri_Click(0);
    EXPECT_EQ(Abilitati(), (std::vector<std::string>{"1=X.prj", "5=P5.prj", "6=P6.prj"}));
    f.Cmd_Annulla_Click();
    EXPECT_TRUE(f.SSTabP.Visible);
    // Every opening starts on page "1 - 30"; plant 2 sees its own folder.
    f.Cmd_Altri_Click(2);
    f.Cmd_InviaProgramma_Click(1);
    EXPECT_EQ(f.Cmd_NumProg(0).Caption, "1");
    EXPECT_EQ(Abilitati(), (std::vector<std::string>{"10=R2.prj"}));
    // Paging and opening the frame send no requests.
    EXPECT_TRUE(Traffico().empty());
    // With no selection under way a pass reads its row.
    UnaPassata();
    EXPECT_FALSE(Traffico().empty());
}

struct CasoScelta {
    std::string nome;
    int programma;
    QString risposta;        // "" no question (option unticked)
    bool attiva;             // the activation's traffic is there
    bool aperto;             // the frame after the click
    QString tag;             // Pic_Diagramma(0).Tag
    QStringList giornale;
    QStringList suoni;       // relative to the program folder
};
std::ostream& operator<<(std::ostream& os, const CasoScelta& c) { return os << c.nome; }

class Scelte : public Selezione, public ::testing::WithParamInterface<CasoScelta> {};

TEST_P(Scelte, RisposteGiornaleESuoni) {
    const CasoScelta& c = GetParam();
    Prepara();
    FormProgressivo& f = formProgressivo();
    f.Chk_MostraMessaggi.setValue(c.risposta.isEmpty() ? 0 : 1);
    f.Cmd_InviaProgramma_Click(0);
    // The answer is queued after the frame opens, so the only box it meets is the one raised by
    // the click.
    if (!c.risposta.isEmpty()) dialoghi->risposte << c.risposta;
    bool flagDurante = false;
    int trafficoDurante = -1;
    attesa->Durante = [&] {
        // trafficoDurante is -1 until the first call. After that, later boxes raised by the
        // activation itself skip the pass.
        if (trafficoDurante >= 0) return;  // the question only, not the activation's messages
        flagDurante = StatoEsecuzione().SelezioneProgrammaAperta;
        // A reading pass during the question does no traffic.
        UnaPassata();
        trafficoDurante = static_cast<int>(Traffico().size());
    };
    giornale();
    f.Cmd_NumProg_Click(Elemento(c.programma));
    const std::vector<std::string> t = Traffico();
    bool attivato = false;
    // An activation is a function 6 write of the program number to register 600 of address 10.
    for (const auto& r : t) attivato |= r == Frame(10, 6, 600, c.programma);
    EXPECT_EQ(attivato, c.attiva);
    EXPECT_EQ(Aperto(), c.aperto);
    EXPECT_EQ(f.SSTabP.Visible, !c.aperto);
    EXPECT_FALSE(StatoEsecuzione().SelezioneProgrammaAperta);
    EXPECT_EQ(f.Pic_Diagramma(0).Tag, c.tag);
    EXPECT_EQ(giornale(), c.giornale);
    QStringList attesi;
    // Sound names are relative to the program folder. They are compared as local paths, in the
    // order they were played.
    for (const QString& s : c.suoni) attesi << PercorsoLocale(s);
    EXPECT_EQ(suoni, attesi);
    if (!c.risposta.isEmpty()) {
        ASSERT_FALSE(dialoghi->mostrati.isEmpty());
        const auto& d = dialoghi->mostrati.front();
        EXPECT_EQ(d.testo, "Attivare il programma numero " + QString::number(c.programma) + " sull'impianto " +
                               f.Frm_Prg(0).Caption + " ?");
        // Only the low byte is compared: the button set together with the icon.
        EXPECT_EQ(d.stile & 0xFF, Msg::SiNoAnnulla | Msg::Domanda);
        EXPECT_TRUE(flagDurante);
        EXPECT_EQ(trafficoDurante, 0);
    }
    if (c.attiva) {
        EXPECT_EQ(sonni.size() > 0 && sonni.back() == 300, c.tag == "1");
    }
}

const QString OK5 = "100011|: Attivata ricetta numero 5 sul programmatore dell'impianto Impianto 1";
INSTANTIATE_TEST_SUITE_P(
    Selezione, Scelte,
    ::testing::Values(
        CasoScelta{"si", 5, "Si", true, false, "1", {OK5}, {"ok.wav"}},
        CasoScelta{"senza domanda", 5, "", true, false, "1", {OK5}, {"ok.wav"}},
        CasoScelta{"no", 5, "No", false, true, "", {}, {}},
        CasoScelta{"annulla", 5, "Annulla", false, false, "", {}, {}},
        CasoScelta{"programma non memorizzato", 6, "Si", true, false, "0",
                   {"100011|: Errore occorso durante l'attivazione della ricetta 6 sul programmatore dell'impianto "
                    "Impianto 1"},
                   {"suoni/fail.wav"}}),
    NomiCasi());

// No sound plays in any of three cases: sounds switched off, an OK key that is only a space, and a
// failed activation (program 6) whose FAIL file does not exist.
TEST_F(Selezione, SuoniSpentiOChiaveVuota) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    f.Chk_MostraMessaggi.setValue(0);
    SuoniAbilitati() = false;
    f.Cmd_InviaProgramma_Click(0);
    f.Cmd_NumProg_Click(Elemento(5));
    SuoniAbilitati() = true;
    ScriviIni("Progressivo", "Recipe OK", " ");
    ScriviIni("Progressivo", "Recipe FAIL", "manca.wav");
    f.Cmd_InviaProgramma_Click(0);
    f.Cmd_NumProg_Click(Elemento(5));
    f.Cmd_InviaProgramma_Click(0);
    f.Cmd_NumProg_Click(Elemento(6));
    EXPECT_TRUE(suoni.isEmpty());
}

TEST_F(Selezione, CancellaEOpzione) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    f.Pic_Diagramma(0).Tag = "1";
    f.Lab_NomePrg(0).setCaption("Tempra");
    f.Lab_Percent(0).Visible = true;
    f.Cmd_InviaProgramma_Click(0);
    // Canc empties plant 1's diagram: tag "0", no name, zero time and the percentage hidden. It
    // sends nothing and asks nothing.
    f.Cmd_Canc_Click();
    EXPECT_FALSE(Aperto());
    EXPECT_EQ(f.Pic_Diagramma(0).Tag, "0");
    EXPECT_EQ(f.Lab_NomePrg(0).Caption(), "");
    EXPECT_EQ(f.Lab_Tempo(0).Caption(), "00:00:00");
    EXPECT_FALSE(f.Lab_Percent(0).Visible);
    EXPECT_TRUE(Traffico().empty());
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    // Ticking or unticking the option writes the INI "Msg" key at once.
    f.Chk_MostraMessaggi.setValue(0);
    EXPECT_EQ(LeggiIni("Progressivo", "Msg", "?"), "0");
    f.Chk_MostraMessaggi.setValue(1);
    EXPECT_EQ(LeggiIni("Progressivo", "Msg", "?"), "1");
}

// "No" leaves the frame open with polling on; a deactivation during the
// question closes the frame only when the click ends.
TEST_F(Selezione, NoEDisattivazioneDuranteLaDomanda) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    f.Cmd_InviaProgramma_Click(0);
    dialoghi->risposte << "No";
    bool apertoDurante = false, flagDurante = false;
    attesa->Durante = [&] {
        // The form is hidden while the question is up, yet the frame and the flag hold until the
        // click returns.
        f.Hide();
        apertoDurante = Aperto();
        flagDurante = StatoEsecuzione().SelezioneProgrammaAperta;
    };
    f.Cmd_NumProg_Click(Elemento(5));
    EXPECT_TRUE(apertoDurante);
    EXPECT_TRUE(flagDurante);
    EXPECT_FALSE(Aperto());
    EXPECT_FALSE(StatoEsecuzione().SelezioneProgrammaAperta);
    // Without a click, a deactivation closes the frame at once.
    f.Show();
    attesa->Durante = nullptr;
    f.Cmd_InviaProgramma_Click(0);
    f.Hide();
    EXPECT_FALSE(Aperto());
}

// At level 0 a mouse-down leaves the system colour. Each click raises one critical refusal, titled
// with the form's caption and sending nothing, so the two clicks give two boxes. The refused Stop,
// Start or Hold click moves the focus to the tabs.
TEST_F(Selezione, LivelloZero) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    LivelloUtente() = 0;
    f.Cmd_InviaProgramma_MouseDown(0);
    EXPECT_EQ(f.Cmd_InviaProgramma(0).BackColor, COLORE_FACCIA_SISTEMA);
    f.Cmd_InviaProgramma_Click(0);
    EXPECT_FALSE(Aperto());
    f.Cmd_SSH_MouseDown(0, 0);
    EXPECT_EQ(f.Cmd_SSH_1(0).BackColor, COLORE_FACCIA_SISTEMA);
    f.Cmd_SSH_1_Click(0);
    EXPECT_EQ(f.Fuoco, FormProgressivo::FUOCO_SCHEDE);
    ASSERT_EQ(dialoghi->mostrati.size(), 2);
    for (const auto& d : dialoghi->mostrati) {
        EXPECT_EQ(d.testo, "Attenzione: L'utente non è abilitato a compiere questa operazione.");
        EXPECT_EQ(d.stile & 0xF0, Msg::Critico);
        EXPECT_EQ(d.titolo, f.Caption());
    }
    EXPECT_TRUE(Traffico().empty());
}

TEST_F(Selezione, ColoriPremuti) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    const quint32 colori[3] = {0x0000FF, 0x00FF00, 0x00FFFF};
    // Each of plant 3's three buttons has its own pressed colour, and mouse-up restores the system
    // face.
    for (int i = 0; i < 3; ++i) {
        f.Cmd_SSH_MouseDown(2, i);
        EXPECT_EQ(f.Cmd_SSH_3(i).BackColor, colori[i]);
        f.Cmd_SSH_MouseUp(2, i);
        EXPECT_EQ(f.Cmd_SSH_3(i).BackColor, COLORE_FACCIA_SISTEMA);
    }
    f.Cmd_InviaProgramma_MouseDown(1);
    EXPECT_EQ(f.Cmd_InviaProgramma(1).BackColor, 0xFF0000u);
    f.Cmd_NumProg_MouseDown(3);
    EXPECT_EQ(f.Cmd_NumProg(3).BackColor, COLORE_BIANCO);
    f.Cmd_NumProg_MouseUp(3);
    EXPECT_EQ(f.Cmd_NumProg(3).BackColor, COLORE_FACCIA_SISTEMA);
}

// Stop, Start and Hold of each plant write 1, 2, 3 to register 89 of its programmer.
TEST_F(Selezione, ComandiDiOgniImpianto) {
    Prepara();
    FormProgressivo& f = formProgressivo();
    for (int n = 1; n <= 3; ++n) {
        for (int i = 0; i < 3; ++i) {
            if (n == 1) f.Cmd_SSH_1_Click(i);
            if (n == 2) f.Cmd_SSH_2_Click(i);
            if (n == 3) f.Cmd_SSH_3_Click(i);
            // For example, plant 2 with Start (i = 1) uses address 11. It reads register 0, sets
            // the remote coil with 0xFF00, writes 2 to register 89, reads register 0 again and
            // clears the coil.
            const int a = 9 + n;
            EXPECT_EQ(Traffico(), (std::vector<std::string>{Frame(a, 1, 0, 1), Frame(a, 5, 0, 0xFF00),
                                                            Frame(a, 6, 89, i + 1), Frame(a, 1, 0, 1),
                                                            Frame(a, 5, 0, 0)}))
                << n << " " << i;
        }
    }
    EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    EXPECT_EQ(f.Fuoco, FormProgressivo::FUOCO_SCHEDE);
}

}  // namespace

}  // namespace
}  // namespace selezione_programmi_test
