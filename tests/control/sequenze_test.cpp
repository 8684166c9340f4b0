// The command-sequence files on files in a temporary program folder, with a
// line that nobody answers (no traffic is expected here; the writes that reach
// a unit are tested against the simulated plant): each kind of line, the
// sounds asked of the sound layer, the boxes, the network message, and the
// one journal line of a run.
#include <QDir>
#include <QFile>

#include <memory>
#include <ostream>
#include <vector>

#include "../cycle/banco_passata.h"
#include "comune/nomi_casi.h"
#include "comune/suoni_registrati.h"
#include "config/ini.h"
#include "control/sequenze.h"
#include "linea_muta.h"
#include "platform/percorsi.h"
#include "platform/stringhe.h"
#include "shell/mdi_form.h"

namespace sequenze_test {
namespace {
namespace {

// Fixture for single lines and whole sequence files: it runs on the pass bench with a line that
// never answers, and it collects each sound request in suoni.
class BancoSequenze : public BancoPassata {
protected:
    // The base SetUp runs first. If the line is not open, the ASSERT stops the test here. The
    // caption "magazzino" becomes the first argument the network sender passes to the external
    // program, as invia.sh.out shows in MessaggioDiRete.
    void SetUp() override {
        BancoPassata::SetUp();
        ASSERT_TRUE(linea.Aperta());
        ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
        strumenti().Lab_NetSend.setCaption("magazzino");
    }
    // Any frame sent during a test fails that test. So every case here that succeeds must also
    // send nothing, as bobina_valore_2 does.
    void TearDown() override { EXPECT_TRUE(linea.Inviati().isEmpty()) << "traffic on the line"; }

    LineaMuta linea;
    QStringList suoni;
};

// One table row: the line, what EseguiRigaSequenza returns, and the waits in ms it must leave in
// sonni, in order.
struct CasoSequenza {
    const char* nome;
    const char* riga;
    bool esito;
    std::vector<int> attese;
    const char* suono;     // the file asked of the sound layer, under the program folder ("" none)
    const char* riquadro;  // the box's text ("" none)
    // Compared with the icon bits (style & 0xF0) of the only box shown. Use 0 when no box is
    // expected.
    int icona;             // its icon
};
// Prints only the case name, so a failing parameter is reported by its name.
std::ostream& operator<<(std::ostream& os, const CasoSequenza& c) { return os << c.nome; }

class RigheSequenza : public BancoSequenze, public ::testing::WithParamInterface<CasoSequenza> {};

// Checks one line in isolation: its result, its waits, the one sound path under the program
// folder, and either exactly one OK-only box titled with string 2471 or no box at all.
TEST_P(RigheSequenza, EsitoAtteseSuoniERiquadri) {
    const CasoSequenza& c = GetParam();
    // Queues the answer before the line runs, because a #MSG line waits for its Ok.
    dialoghi->risposte = {"Ok"};
    EXPECT_EQ(EseguiRigaSequenza(QString::fromUtf8(c.riga)), c.esito);
    EXPECT_EQ(sonni, c.attese);
    // An empty suono field means no sound may be requested.
    EXPECT_EQ(suoni, *c.suono ? QStringList({cartella.percorso(QString::fromUtf8(c.suono))}) : QStringList());
    if (*c.riquadro) {
        ASSERT_EQ(dialoghi->mostrati.size(), 1);
        EXPECT_EQ(dialoghi->mostrati[0].tipo, "MsgBox");
        EXPECT_EQ(dialoghi->mostrati[0].titolo, Stringa(2471));
        EXPECT_EQ(dialoghi->mostrati[0].testo, QString::fromUtf8(c.riquadro));
        // The style packs the icon in the high nibble and the buttons in the low one.
        EXPECT_EQ(dialoghi->mostrati[0].stile & 0xF0, c.icona);
        EXPECT_EQ(dialoghi->mostrati[0].stile & 0x0F, Msg::OkSolo);
    } else {
        EXPECT_TRUE(dialoghi->mostrati.isEmpty());
    }
    // A single line never journals. Only a whole file run writes its one outcome line.
    EXPECT_TRUE(Giornale().isEmpty());
}

// Traced rules: a wait takes 0 to 60000 and is truncated ("99.9" waits 99 ms), with the directive
// in upper case only. #MSG takes icon 1 or 2, and its text may not contain SLEEP or NETMSG. A
// sound name gets ".wav" unless it already ends in lower-case ".wav" ("allarme.WAV" becomes
// "allarme.WAV.wav"). A sound name may not reach outside the folder. A write needs slave 1–255,
// register 0–65535, code 5 or 6, and a whole value from −32768 to 65535. A coil value of 2 is
// accepted and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequenze, RigheSequenza,
    ::testing::Values(
        CasoSequenza{"commento", "*", true, {}, "", "", 0},
        CasoSequenza{"commento_con_testo", "* #SLEEP:100", true, {}, "", "", 0},
        CasoSequenza{"riga_vuota", "", false, {}, "", "", 0},
        CasoSequenza{"tipo_ignoto", "x", false, {}, "", "", 0},
        CasoSequenza{"pausa", "#SLEEP:100", true, {100}, "", "", 0},
        CasoSequenza{"pausa_con_spazi", "#SLEEP: 100 ", true, {100}, "", "", 0},
        CasoSequenza{"pausa_decimale", "#SLEEP:99.9", true, {99}, "", "", 0},
        CasoSequenza{"pausa_zero", "#SLEEP:0", true, {0}, "", "", 0},
        CasoSequenza{"pausa_massima", "#SLEEP:60000", true, {60000}, "", "", 0},
        CasoSequenza{"pausa_oltre", "#SLEEP:60001", false, {}, "", "", 0},
        CasoSequenza{"pausa_negativa", "#SLEEP:-1", false, {}, "", "", 0},
        CasoSequenza{"pausa_enorme", "#SLEEP:1e12", false, {}, "", "", 0},
        CasoSequenza{"pausa_non_numerica", "#SLEEP:abc", false, {}, "", "", 0},
        CasoSequenza{"pausa_vuota", "#SLEEP:", false, {}, "", "", 0},
        CasoSequenza{"pausa_minuscola", "#sleep:100", false, {}, "", "", 0},
        CasoSequenza{"pausa_senza_due_punti", "#SLEEP100", false, {}, "", "", 0},
        CasoSequenza{"messaggio_informazione", "#MSG1:Forno 2: ciclo 12:30 avviato", true, {}, "",
                     "Forno 2: ciclo 12:30 avviato", Msg::Informazione},
        CasoSequenza{"messaggio_esclamazione", "#MSG2:Attenzione", true, {}, "", "Attenzione", Msg::Esclamazione},
        CasoSequenza{"messaggio_icona_3", "#MSG3:x", false, {}, "", "", 0},
        CasoSequenza{"messaggio_senza_due_punti", "#MSG1x", false, {}, "", "", 0},
        CasoSequenza{"messaggio_con_SLEEP", "#MSG1:SLEEP now", false, {}, "", "", 0},
        CasoSequenza{"messaggio_con_NETMSG", "#MSG1:NETMSG", false, {}, "", "", 0},
        CasoSequenza{"messaggio_minuscolo", "#msg1:x", false, {}, "", "", 0},
        CasoSequenza{"suono", "#SND:allarme", true, {}, "allarme.wav", "", 0},
        CasoSequenza{"suono_wav", "#SND:allarme.wav", true, {}, "allarme.wav", "", 0},
        CasoSequenza{"suono_WAV", "#SND:allarme.WAV", true, {}, "allarme.WAV.wav", "", 0},
        CasoSequenza{"suono_con_spazio", "#SND:fine ciclo", true, {}, "fine ciclo.wav", "", 0},
        CasoSequenza{"suono_fuori_cartella", "#SND:../allarme", false, {}, "", "", 0},
        CasoSequenza{"suono_in_sottocartella", "#SND:suoni/allarme", false, {}, "", "", 0},
        CasoSequenza{"suono_barra_inversa", "#SND:suoni\\allarme", false, {}, "", "", 0},
        CasoSequenza{"suono_unita", "#SND:c:allarme", false, {}, "", "", 0},
        CasoSequenza{"suono_assoluto", "#SND:/tmp/allarme.wav", false, {}, "", "", 0},
        CasoSequenza{"suono_minuscolo", "#snd:allarme", false, {}, "", "", 0},
        CasoSequenza{"direttiva_ignota", "#BEEP:1", false, {}, "", "", 0},
        CasoSequenza{"scrittura_senza_due_punti", "%1,301,6", false, {}, "", "", 0},
        CasoSequenza{"scrittura_senza_codice", "%1,301:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_senza_virgole", "%1301:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_schiavo_0", "%0,301,6:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_schiavo_256", "%256,301,6:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_registro_negativo", "%1,-1,6:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_registro_65536", "%1,65536,6:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_codice_4", "%1,301,4:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_codice_7", "%1,301,7:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_valore_65536", "%1,301,6:65536", false, {}, "", "", 0},
        CasoSequenza{"scrittura_valore_meno_32769", "%1,301,6:-32769", false, {}, "", "", 0},
        CasoSequenza{"scrittura_schiavo_non_numerico", "%a,301,6:5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_valore_con_la_virgola", "%1,301,6:12,5", false, {}, "", "", 0},
        CasoSequenza{"scrittura_valore_vuoto", "%1,301,6:", false, {}, "", "", 0},
        CasoSequenza{"bobina_valore_2", "%1,7,5:2", true, {}, "", "", 0},
        CasoSequenza{"bobina_valore_2_registro_32768", "%1,32768,5:2", true, {}, "", "", 0},
        CasoSequenza{"bobina_valore_2_registro_65535", "%1,65535,5:2", true, {}, "", "", 0}),
    NomiCasi());

// "#NETMSG:" puts the text into the network page and sends it in the page's
// mode (here NET SEND through the site's program): the sender journals the
// outcome and empties the text; the line is done either way.
TEST_F(BancoSequenze, MessaggioDiRete) {
    // The script writes each of its arguments on its own line into invia.sh.out next to itself, so
    // the test can see what the sender passed.
    cartella.scrivi("invia.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n");
    // Owner execute permission lets the sender start the script.
    QFile::setPermissions(cartella.percorso("invia.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A zero return from ScriviIni means the program path was not stored.
    ASSERT_NE(ScriviIni("External Programs", "NetSend", cartella.percorso("invia.sh")), 0);
    Strumenti::SelezionaOpzione(strumenti().Opt_Invio, 0, 2);
    QString inviato;
    // Keeps only non-empty text, because the sender empties the box afterwards and that fires
    // Change again.
    strumenti().Txt_NetSend.Change = [&] {
        if (!strumenti().Txt_NetSend.Text().isEmpty()) inviato = strumenti().Txt_NetSend.Text();
    };
    // Number "2" with letter "V" selects the file 2V.seq.
    NumeroSequenza() = "2";
    cartella.scrivi("2V.seq", "#NETMSG:Forno 1: ciclo <finito> & \"scaricato\"\r\n");
    EXPECT_TRUE(EseguiFileSequenza("V"));
    EXPECT_EQ(inviato, "Forno 1: ciclo <finito> & \"scaricato\"");
    EXPECT_EQ(cartella.leggi("invia.sh.out"), "magazzino\nForno 1: ciclo <finito> & \"scaricato\"\n");
    EXPECT_TRUE(strumenti().Txt_NetSend.Text().isEmpty());
    // The sender's own journal line comes first, then the run's line (2472, a successful V run of
    // sequence 2).
    EXPECT_EQ(Giornale(), QStringList({"100011|: Messaggio < Forno 1: ciclo <finito> & \"scaricato\" > inviato correttamente",
                                       "100000|" + StringaCon(2472, "2")}));
    // #NETMSG without a colon is refused.
    EXPECT_FALSE(EseguiRigaSequenza("#NETMSG Forno"));
}

// A message without text is shown all the same, and waits for its Ok.
TEST_F(BancoSequenze, MessaggioSenzaTesto) {
    // An empty message still counts as a success once its box is answered.
    EXPECT_TRUE(EseguiRigaSequenza("#MSG2:"));
    ASSERT_EQ(dialoghi->mostrati.size(), 1);
    EXPECT_EQ(dialoghi->mostrati[0].testo, "");
    EXPECT_EQ(dialoghi->mostrati[0].stile & 0xF0, Msg::Esclamazione);
}

// --- A whole file ---

TEST_F(BancoSequenze, NessunaSequenzaNessunFileNienteGiornale) {
    // Only sequence 1 has a file. An empty or "*" number, or a number with no file, runs nothing
    // and returns false.
    cartella.scrivi("1V.seq", "#SLEEP:5\r\n");
    for (const char* numero : {"", "*", "5", "12"}) {
        NumeroSequenza() = numero;
        EXPECT_FALSE(EseguiFileSequenza("V")) << numero;
    }
    NumeroSequenza() = "2";  // no such file
    EXPECT_FALSE(EseguiFileSequenza("V"));
    // Nothing ran and nothing was journaled, not even a failure.
    EXPECT_TRUE(sonni.empty());
    EXPECT_TRUE(Giornale().isEmpty());
}

// The last journal line of each run encodes letter and result: V success 2472, V failure 2473, F
// success 2474, F failure 2475. For example, "#SLEEP:5, X, #SLEEP:7" waits 5 ms, stops at X and
// journals 2473. Lines split on CR, LF or CRLF, and a trailing terminator adds no line. An empty
// middle line fails the run, while an empty file succeeds.
TEST_F(BancoSequenze, UnaRigaDiGiornalePerCorsa) {
    const struct {
        const char* lettera;
        const char* contenuto;
        bool esito;
        int messaggio;
        std::vector<int> attese;
    } casi[] = {
        {"V", "*\r\n", true, 2472, {}},
        {"V", "*\r\n#SLEEP:5\r\n* fine", true, 2472, {5}},
        {"V", "#SLEEP:5\r\nX\r\n#SLEEP:7\r\n", false, 2473, {5}},
        {"F", "#SLEEP:5\r#SND:fine\n#SLEEP:7", true, 2474, {5, 7}},
        {"F", "#SLEEP:5\r\n\r\n#SLEEP:7\r\n", false, 2475, {5}},
        {"F", "", true, 2474, {}},
    };
    NumeroSequenza() = "3";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.contenuto);
        // sonni accumulates across runs, so it is cleared for each case.
        sonni.clear();
        // Each case overwrites its file, since the number stays 3.
        cartella.scrivi(QString("3") + c.lettera + ".seq", c.contenuto);
        EXPECT_EQ(EseguiFileSequenza(c.lettera), c.esito);
        EXPECT_EQ(sonni, c.attese);
        const QStringList righe = Giornale();
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_EQ(righe.last(), "100000|" + StringaCon(c.messaggio, "3"));
    }
    // Six runs give exactly six journal lines, one per run whatever its outcome.
    EXPECT_EQ(Giornale().size(), 6);
    // Only the fourth case asks for a sound, and the earlier runs stop before any.
    EXPECT_EQ(suoni, QStringList({cartella.percorso("fine.wav")}));
}

// The file is found whatever the case of its name, as on the plant's earlier stations.
TEST_F(BancoSequenze, NomeDelFileSenzaRiguardoAlleMaiuscole) {
    // Lower-case letter and upper-case extension still match number 4 and letter V.
    cartella.scrivi("4v.SEQ", "#SLEEP:4\r\n");
    NumeroSequenza() = "4";
    EXPECT_TRUE(EseguiFileSequenza("V"));
    EXPECT_EQ(sonni, std::vector<int>{4});
}

}  // namespace

}  // namespace
}  // namespace sequenze_test
