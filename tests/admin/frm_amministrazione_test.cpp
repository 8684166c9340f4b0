// The administration window on real configuration files: the opening, every
// page's Applica (one checked, atomic rewrite that changes nothing the user
// did not touch), the count rules, the channel items, the recipe lists, the
// general page's commands.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include "admin/frm_amministrazione.h"
#include "comune/cartella_temp.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/dialoghi.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/profilo.h"
#include "platform/stringhe.h"
#include "recipes/impianti_ricette.h"
#include "units/caricatori_unita.h"

namespace frm_amministrazione_test {
namespace {
namespace {

// Every key of a file as "section|key" (lower case) with its trimmed value; the first one wins.
QMap<QString, QString> Chiavi(const QByteArray& byte) {
    // Builds the map by walking the lines in order while remembering the last section header, so
    // "[Pages]" followed by " 8 = NO " gives "pages|8" → "NO". Keys that come before any header
    // get an empty section, as "|key". Each line is trimmed, which also drops the '\r' of CRLF
    // files. The map is what the tests compare, so formatting differences in the written file
    // never count as changes.
    QMap<QString, QString> chiavi;
    QString sezione;
    for (QString riga : QString::fromLatin1(byte).split('\n')) {
        riga = riga.trimmed();
        if (riga.startsWith('[')) {
            // If a header has no ']', indexOf gives -1 and mid gets a negative length, so Qt keeps
            // the rest of the line as the section name.
            sezione = riga.mid(1, riga.indexOf(']') - 1).trimmed().toLower();
            continue;
        }
        const qsizetype uguale = riga.indexOf('=');
        // A value of -1 means the line has no '=', and 0 means the key is empty; both are skipped,
        // and so are ';' comment lines.
        if (uguale <= 0 || riga.startsWith(';')) continue;
        const QString chiave = sezione + "|" + riga.left(uguale).trimmed().toLower();
        // Only the first occurrence is kept, matching the first-wins rule stated above; later
        // duplicates are ignored.
        if (!chiavi.contains(chiave)) chiavi[chiave] = riga.mid(uguale + 1).trimmed();
    }
    return chiavi;
}

// Each test gets a fresh temporary folder, scripted dialogs that record every box and answer from
// a queue, and a launch hook, so no real window, box or program appears.
class FrmAmministrazioneTest : public ::testing::Test {
protected:
    // The dialog object is handed over to ImpostaDialoghi, and dialoghi_ keeps only a raw pointer
    // to it for reading and scripting. The Events folder exists so that a configuration naming
    // "Events" as its events folder can be accepted.
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        QDir().mkpath(cartella_.percorso("Events"));
        // Each launch is recorded as the program followed by its arguments instead of starting a
        // process.
        ImpostaAvvioProgrammi([this](const QString& p, const QStringList& a) { avviati_ << (QStringList{p} + a); });
    }
    // Clears any write fault a test injected, so it cannot reach the tests that run after it.
    void TearDown() override { ImpostaGuastoProfilo({}); }
    // Copies a sample configuration byte for byte into the temporary folder under the name the
    // window reads.
    void File(const QString& origine) {
        QFile f(origine);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << origine.toStdString();
        cartella_.scrivi("Supervisore.INI", f.readAll());
    }
    // Returns the raw bytes, for the byte-for-byte checks that a refused Applica left the file
    // untouched.
    QByteArray Configurazione() const { return cartella_.leggi("Supervisore.INI"); }
    // The window opened by its command.
    Frm_Amministrazione& Apri() {
        // Carica runs before Show. The first test relies on Show's activation having already
        // loaded the channel page.
        Frm_Amministrazione& m = frmAmministrazione();
        m.Carica();
        m.Show();
        return m;
    }
    // Each box is returned as "title|text" and the record is then cleared, so every call sees only
    // the boxes shown since the previous call.
    QStringList Riquadri() {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.titolo + "|" + m.testo;
        dialoghi_->mostrati.clear();
        return r;
    }
    // Applica on every page and every unit, changing nothing.
    void ApplicaTutto(Frm_Amministrazione& m) {
        // Page 0 is the general page. The list indices used below start at 1 because item n stands
        // for unit n; the first test shows List(3) is "Programmatore 3".
        m.ImpostaScheda(0);
        m.Cmd_DefinizioneImpianti_Click(0);
        m.ImpostaScheda(1);
        // Indices 1 to 9 cover every programmer item of the 10-item list.
        for (int n = 1; n <= 9; ++n) {
            m.Cmd_Numero_Prog.setListIndex(n);
            m.Cmd_PRG_Click(1);
        }
        m.ImpostaScheda(2);
        // Indices 1 to 8 cover every instrument item of the 9-item list.
        for (int n = 1; n <= 8; ++n) {
            m.Cmd_Numero_Strum.setListIndex(n);
            m.Cmd_Strum_Click(1);
        }
        m.ImpostaScheda(3);
        m.Cmd_Trend_Click(0);
        m.ImpostaScheda(4);
        // Indices 1 to 5 are every plant item of the 6-item list. Choosing a plant refills the
        // device list, so its count is read again on every pass, and index 0, the "< Selezionare
        // >" item, is skipped.
        for (int p = 1; p <= 5; ++p) {
            m.Cmb_Impianto.setListIndex(p);
            for (int d = 1; d < m.Cmb_Strumento_Ricetta.ListCount(); ++d) {
                m.Cmb_Strumento_Ricetta.setListIndex(d);
                m.Cmd_Ricetta_Click(0);
            }
        }
        // The close request applies the channel page as well, as
        // CloseRequestAppliesTheChannelPageAndSendsTheCommand shows.
        m.QueryUnload();
    }

    // What an Applica left for the next start: with `chiave` empty, the
    // start-up loaders take the written file without a box; otherwise the
    // Applica was refused with one critical box naming the unit, the key and
    // the loader's message, and the file is byte for byte as before.
    void EsitoPerIlProssimoAvvio(const QByteArray& prima, const QString& unita, const QString& chiave,
                                 const QString& messaggio) {
        // The boxes are copied and then cleared, so the Riquadri call below reports only boxes
        // raised by the loaders and not those from the Applica.
        const auto mostrati = dialoghi_->mostrati;
        dialoghi_->mostrati.clear();
        // Accepted path: any box left by the Applica is a failure, then all three start-up loaders
        // must succeed without showing a box.
        if (chiave.isEmpty()) {
            for (const auto& m : mostrati) ADD_FAILURE() << m.testo.toStdString();
            EXPECT_TRUE(CaricaStrumenti());
            EXPECT_TRUE(CaricaProgrammatori());
            EXPECT_TRUE(CaricaParametriRicettaStrumenti());
            for (const QString& r : Riquadri()) ADD_FAILURE() << r.toStdString();
            return;
        }
        // Refused path: there must be exactly one box, and `prima` must equal the file's bytes
        // before the Applica.
        ASSERT_EQ(mostrati.size(), 1);
        EXPECT_EQ(mostrati[0].titolo, "Amministrazione");
        // Only the bits under 0xF0 are compared with Msg::Critico, so the other style bits are
        // free.
        EXPECT_EQ(mostrati[0].stile & 0xF0, Msg::Critico);
        EXPECT_EQ(mostrati[0].testo, StringaCon(2980, unita, chiave) + "\r" + messaggio);
        EXPECT_EQ(Configurazione(), prima);
    }

    // The temporary folder is a fixture member, so it lives exactly as long as one test.
    CartellaTemp cartella_;
    DialoghiScriptati* dialoghi_ = nullptr;
    // Filled by the launch hook set in SetUp; entry 0 is the first launch.
    QList<QStringList> avviati_;
};

// Opens the window on the sample file and checks the state it starts in, before any user action.
TEST_F(FrmAmministrazioneTest, FirstOpeningFillsTheListsAndStandsOnTheGeneralPage) {
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    EXPECT_EQ(m.Caption(), "Amministrazione");
    EXPECT_TRUE(m.SSTab1.Visible);
    EXPECT_EQ(static_cast<int>(m.SSTab1.Tab), 0);
    EXPECT_TRUE(m.WindowState == StatoFinestra::Massimizzata);
    // The list holds 10 items: index 0 plus one item per programmer 1 to 9. Index 0 is selected,
    // so no programmer is loaded yet.
    EXPECT_EQ(m.Cmd_Numero_Prog.ListCount(), 10);
    EXPECT_EQ(m.Cmd_Numero_Prog.List(3), "Programmatore 3");
    EXPECT_EQ(m.Cmd_Numero_Prog.ListIndex(), 0);
    EXPECT_EQ(m.Cmd_Numero_Strum.ListCount(), 9);
    EXPECT_EQ(m.Cmb_IndirizzoSeriale.ListCount(), 255);
    EXPECT_EQ(m.Cmb_Evento(13).List(13), "Automatico/Manuale");
    EXPECT_EQ(m.Cmb_PSV_PRG.ListCount(), 30);
    EXPECT_EQ(m.Cmb_PSV_Strum.ListCount(), 15);
    EXPECT_EQ(m.Cmb_ImpiantoStrum.ListCount(), 4);
    EXPECT_EQ(m.Cmb_Impianto.ListCount(), 6);
    EXPECT_EQ(m.Cmb_Impianto.ListIndex(), 0);
    // The device list stays empty until a plant is chosen on the recipe page.
    EXPECT_EQ(m.Cmb_Strumento_Ricetta.ListCount(), 0);
    EXPECT_FALSE(m.Frm_Sup_PRG.Visible);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(m.Frm_Gen_Prog(i).Visible);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m.Frm_Gen_Strum(i).Visible);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m.Frm_Ricette(i).Visible);
    // The channel page was loaded by the activation's tab changes.
    EXPECT_EQ(m.Cmb_Trend(2).List(m.Cmb_Trend(2).ListIndex()), "PROGR 1/P01 - Set point");
    EXPECT_EQ(m.Txt_Trend(2).Text(), "Set point programma");
    // General page.
    EXPECT_EQ(m.Txt_DefinizioneImpianti(0).Text(), "Forno di tempra");
    EXPECT_EQ(m.Txt_File(3).Text(), "\\Events\\");
    EXPECT_EQ(m.LabTab(0).Caption(), "[1234]");
    EXPECT_EQ(m.Cmb_tempo_xml.ListIndex(), 0);
    // Opening a valid file must not raise any box.
    EXPECT_TRUE(Riquadri().isEmpty());
}

// Choosing a programmer shows what its section holds; a tab change drops it.
TEST_F(FrmAmministrazioneTest, ProgrammerLoadAndTabChange) {
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    // Page 1 is the programmer page; choosing item 1 loads section "Programmatore 1" into the
    // boxes.
    m.ImpostaScheda(1);
    m.Cmd_Numero_Prog.setListIndex(1);
    EXPECT_TRUE(m.Frm_Gen_Prog(0).Visible);
    EXPECT_EQ(m.Chk_ProgrammatorePresente.Value(), 1);
    EXPECT_EQ(m.Txt_Prog(2).Text(), "BRW,1");  // the stored value, not the preset
    EXPECT_EQ(m.Chk_Pgr_Status.Value(), 1);
    EXPECT_EQ(m.Cmb_IndirizzoSeriale.ListIndex(), 9);
    EXPECT_EQ(m.Lab_PSV_PRG.Caption(), "5");
    EXPECT_TRUE(m.Txt_ParSup_PRG(4).Enabled);
    EXPECT_FALSE(m.Txt_ParSup_PRG(5).Enabled);
    EXPECT_EQ(m.Txt_ParSup_PRG(0).Text(), "Set point:WR,1,1,1,0");
    EXPECT_EQ(m.Opt_SecondoPan_PRG(1).Value(), 1);
    EXPECT_EQ(m.Opt_TerzoPan_PRG(3).Value(), 1);
    EXPECT_EQ(m.Opt_PrimoPan_PRG(0).Value(), 1);
    // Unticking remote clears register box 2. Ticking it again puts in the preset "brw,218" and
    // moves focus to that box.
    m.Chk_Pgr_Remoto.setValue(0);
    EXPECT_EQ(m.Txt_Prog(2).Text(), "");
    m.Chk_Pgr_Remoto.setValue(1);
    EXPECT_EQ(m.Txt_Prog(2).Text(), "brw,218");
    EXPECT_EQ(static_cast<const Controllo*>(m.ControlloAttivo), &m.Txt_Prog(2));
    m.cmd_VediListaPRG_Click();
    EXPECT_TRUE(m.Frm_Sup_PRG.Visible);
    // Going to another page and back resets the choice to item 0 and hides the unit frames and the
    // supervision list.
    m.ImpostaScheda(2);
    m.ImpostaScheda(1);
    EXPECT_EQ(m.Cmd_Numero_Prog.ListIndex(), 0);
    EXPECT_FALSE(m.Frm_Gen_Prog(0).Visible);
    EXPECT_FALSE(m.Frm_Sup_PRG.Visible);
}

// A plain Applica on every page leaves every stored key meaning what it meant,
// and start-up's loaders still load the file written.
class ApplicaSenzaModifiche : public FrmAmministrazioneTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each sample file; the test names come from the file base names, "Supervisore" and
// "insoliti".
TEST_P(ApplicaSenzaModifiche, EveryKeyKeepsItsValueAndTheLoadersStillLoad) {
    File(GetParam());
    const QMap<QString, QString> prima = Chiavi(Configurazione());
    ApplicaTutto(Apri());
    const QStringList riquadri = Riquadri();
    // A box is allowed only if it names instrument 5; any other box fails the test.
    for (const QString& r : riquadri) EXPECT_TRUE(r.contains("INSTR 5") || r.contains("Strumento 5")) << r.toStdString();
    const QMap<QString, QString> dopo = Chiavi(Configurazione());
    // Every key from before must still be there with the same value, and "<assente>" marks a key
    // that was lost. Keys added by the Applica are not checked.
    for (auto it = prima.cbegin(); it != prima.cend(); ++it)
        EXPECT_EQ(dopo.value(it.key(), "<assente>"), it.value()) << it.key().toStdString();
    // The loaders run on the rewritten file, and must show no box, as the Riquadri check below
    // requires.
    EXPECT_TRUE(CaricaStrumenti());
    EXPECT_TRUE(CaricaProgrammatori());
    EXPECT_TRUE(CaricaParametriRicettaStrumenti());
    EXPECT_TRUE(Riquadri().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Impianti, ApplicaSenzaModifiche,
                         ::testing::Values(SAMPLE_DIR "/Supervisore.INI", FIXTURES_DIR "/amministrazione/insoliti.ini"),
                         NomiCasi([](const char* f) { return QFileInfo(f).baseName().toStdString(); }));

// An empty file shows the page defaults, and applying each page writes those defaults out as keys.
TEST_F(FrmAmministrazioneTest, EmptyConfigurationAppliedPageByPage) {
    cartella_.scrivi("Supervisore.INI", "");
    Frm_Amministrazione& m = Apri();
    EXPECT_EQ(m.Chk_Gestione(0).Value(), 0);
    EXPECT_EQ(m.Opt_Commesse(0).Value(), 1);
    EXPECT_EQ(m.LabProgessivo2.Caption(), "[00000000]");
    EXPECT_EQ(m.Txt_NomePannelloAnalitico(4).Text(), "Programmatori (7-9)");
    EXPECT_FALSE(m.Cmd_InvioMail.Enabled);
    // An empty events folder ends start-up in its fatal box: refused.
    m.Cmd_DefinizioneImpianti_Click(0);
    const QStringList rifiuto = Riquadri();
    ASSERT_EQ(rifiuto.size(), 1);
    EXPECT_TRUE(rifiuto[0].contains("[LISTA EVENTI] Cartella")) << rifiuto[0].toStdString();
    EXPECT_EQ(Configurazione(), "");
    // "Events" names the folder SetUp created, so the general page is accepted from here on.
    m.Txt_File(3).setText("Events");
    m.Cmd_DefinizioneImpianti_Click(0);
    m.ImpostaScheda(1);
    m.Cmd_Numero_Prog.setListIndex(1);
    m.Cmd_PRG_Click(1);
    m.ImpostaScheda(2);
    m.Cmd_Numero_Strum.setListIndex(1);
    m.Cmd_Strum_Click(1);
    m.ImpostaScheda(3);
    m.Cmd_Trend_Click(0);
    EXPECT_TRUE(Riquadri().isEmpty());
    // Expected defaults: plant and presence flags are "NO", programmer 1 gets serial "1" and full
    // scale "1200", and channel 12 and instrument 1's remote are empty.
    const QMap<QString, QString> k = Chiavi(Configurazione());
    const std::pair<const char*, const char*> attese[] = {
        {"impianti|impianto_0", "NO"}, {"impianti|nome_impianto_4", ""}, {"pages|10", "NO"},
        {"pages|tipocommessa", "0"},   {"netsend|xml-tempo", "0"},      {"analitico|seq", "12345678PQR"},
        {"lista eventi|cartella", "Events"},
        {"programmatore 1|presente", "NO"}, {"programmatore 1|seriale", "1"}, {"programmatore 1|fullscale", "1200"},
        {"programmatore 1|event_19", "0"},  {"programmatore 1|parameters", "1"}, {"sinottico|p-3", "0"},
        {"strumento 1|presente", "NO"},     {"strumento 1|impianto", "0"},  {"strumento 1|parameters", "0"},
        {"strumento 1|remote", ""},         {"sinottico|1-2", "0"},
        {"canali|chn12", ""},               {"print|form", "SI"}};
    for (const auto& [chiave, valore] : attese) EXPECT_EQ(k.value(chiave, "<assente>"), valore) << chiave;
    // Chiavi trims values, so the raw bytes show that the empty plant name is stored as one blank
    // followed by CRLF.
    EXPECT_TRUE(Configurazione().contains("NOME_IMPIANTO_4= \r\n"));
    EXPECT_TRUE(CaricaStrumenti());
    EXPECT_TRUE(CaricaProgrammatori());
    EXPECT_TRUE(CaricaParametriRicettaStrumenti());
}

// A value that start-up would refuse for a unit it loads stops the Applica:
// one box names the unit, the key and the loader's message; nothing is written
// and the typed value stays.
TEST_F(FrmAmministrazioneTest, RefusedValuesStoreNothing) {
    const struct {
        bool programmatore;
        int unita;
        int casella;  // Txt_Prog / Txt_Strum index, or -1 for line 1
        const char* testo;
        const char* chiave;
    } casi[] = {
        {false, 1, 1, "", "DEVICE"},
        {false, 2, 0, "", "ZONA"},
        {false, 3, -1, "Temperatura:XX,1,1,1,0", "] 1"},
        {true, 1, 3, "WR,89", "STATUS"},
        {true, 1, 2, "", "REMOTE"},
        {true, 1, -1, "Set point:WR,1,0,1,0", "] 1"},  // polling period 0
        {true, 1, 2, "brw,abc", "REMOTE"},               // a programmer's register is a number
    };
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    const QByteArray originale = Configurazione();
    // Every case ends with the same file, so each case is checked against `originale`.
    for (const auto& c : casi) {
        if (c.programmatore) {
            m.ImpostaScheda(1);
            // Index 0 is chosen before the unit, so every case starts with the unit chosen anew
            // rather than carrying over the previous case's refused edit.
            m.Cmd_Numero_Prog.setListIndex(0);
            m.Cmd_Numero_Prog.setListIndex(c.unita);
            Etichetta& box = c.casella < 0 ? m.Txt_ParSup_PRG(0) : m.Txt_Prog(c.casella);
            box.setText(c.testo);
            m.Cmd_PRG_Click(1);
            // A refused Applica keeps the typed text in the box, so the user can correct it.
            EXPECT_EQ(box.Text(), c.testo);
        } else {
            m.ImpostaScheda(2);
            m.Cmd_Numero_Strum.setListIndex(0);
            m.Cmd_Numero_Strum.setListIndex(c.unita);
            Etichetta& box = c.casella < 0 ? m.Txt_ParSup_Strum(0) : m.Txt_Strum(c.casella);
            box.setText(c.testo);
            m.Cmd_Strum_Click(1);
            EXPECT_EQ(box.Text(), c.testo);
        }
        const auto mostrati = dialoghi_->mostrati;
        ASSERT_EQ(mostrati.size(), 1) << c.chiave;
        EXPECT_EQ(mostrati[0].titolo, "Amministrazione");
        EXPECT_EQ(mostrati[0].stile & 0xF0, Msg::Critico);
        EXPECT_TRUE(mostrati[0].testo.contains(c.programmatore ? "Programmatore " : "Strumento ")) << c.chiave;
        EXPECT_TRUE(mostrati[0].testo.contains(c.chiave)) << mostrati[0].testo.toStdString();
        // Programmers and instruments report through different error texts, so the check is chosen
        // by the kind of unit.
        EXPECT_TRUE(mostrati[0].testo.contains(c.programmatore ? "Errore 252" : "Errore 202"));
        // Clears the boxes so the next case's box count starts from zero.
        Riquadri();
        EXPECT_EQ(Configurazione(), originale) << c.chiave;
    }
    // A unit that start-up does not load is not checked.
    m.Cmd_Numero_Strum.setListIndex(4);
    m.Chk_StrumentoPresente.setValue(0);
    m.Txt_Strum(1).setText("");
    m.Cmd_Strum_Click(1);
    EXPECT_TRUE(Riquadri().isEmpty());
    EXPECT_EQ(Chiavi(Configurazione()).value("strumento 4|presente"), "NO");
}

// A file that cannot be written is never replaced: box 2971, no reload, the edits stay.
TEST_F(FrmAmministrazioneTest, FileThatCannotBeWrittenIsKept) {
    // The fault fires at the "rinomina" phase, after the new content is prepared but before it
    // replaces the file.
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    const QByteArray originale = Configurazione();
    ImpostaGuastoProfilo([](const QString& fase) { return fase == "rinomina"; });
    m.Txt_DefinizioneImpianti(0).setText("Nuovo nome");
    m.Cmd_DefinizioneImpianti_Click(0);
    // One box naming the file. The old bytes stay, and the typed name stays in its box.
    const QStringList r = Riquadri();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].contains("Supervisore.INI")) << r[0].toStdString();
    EXPECT_EQ(Configurazione(), originale);
    EXPECT_EQ(m.Txt_DefinizioneImpianti(0).Text(), "Nuovo nome");
    // Once the fault is cleared, the same click with the same text writes the new name.
    ImpostaGuastoProfilo({});
    m.Cmd_DefinizioneImpianti_Click(0);
    EXPECT_EQ(Chiavi(Configurazione()).value("impianti|nome_impianto_0"), "Nuovo nome");
}

// The count lists: rows beyond the count are emptied and disabled, a panel on
// them falls back to "not used"; the keys above stay in the file.
TEST_F(FrmAmministrazioneTest, CountRulesOfBothPanes) {
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(1);
    m.Cmd_Numero_Prog.setListIndex(1);
    m.Cmb_PSV_PRG.setListIndex(1);  // 2 lines
    EXPECT_EQ(m.Lab_PSV_PRG.Caption(), "2");
    EXPECT_EQ(m.Txt_ParSup_PRG(2).Text(), "");
    EXPECT_FALSE(m.Txt_ParSup_PRG(2).Enabled);
    EXPECT_FALSE(m.Opt_TerzoPan_PRG(3).Enabled);
    EXPECT_EQ(m.Opt_TerzoPan_PRG(0).Value(), 1);  // the panel on line 3 is not used any more
    m.Cmd_Applica_Deb_Click();
    QMap<QString, QString> k = Chiavi(Configurazione());
    EXPECT_EQ(k.value("programmatore 1|parameters"), "2");
    EXPECT_EQ(k.value("programmatore 1|5"), "Stato:WR,89,1,0,1");
    EXPECT_EQ(k.value("sinottico|p-3"), "0");
    EXPECT_EQ(k.value("sinottico|p-2"), "1");

    m.ImpostaScheda(2);
    m.Cmd_Numero_Strum.setListIndex(3);
    EXPECT_EQ(m.Txt_Mess_Strum(3).Text(), "Sovratemperatura rinvenimento");
    EXPECT_EQ(m.Txt_Mess_Strum(2).Text(), "Porta forno aperta");
    m.Cmb_PSV_Strum.setListIndex(0);
    EXPECT_EQ(m.Txt_ParSup_Strum(1).Text(), "");
    EXPECT_EQ(m.Opt_SecondoPan_Strum(0).Value(), 1);
    m.Cmd_Strum_Click(1);
    k = Chiavi(Configurazione());
    EXPECT_EQ(k.value("strumento 3|parameters"), "1");
    EXPECT_EQ(k.value("strumento 3|4"), "Sovratemperatura:BR,10,1,-3,1");
    EXPECT_EQ(k.value("sinottico|3-2"), "0");
}

// Message texts go under the key the reading cycle asks for.
TEST_F(FrmAmministrazioneTest, MessagesUnderTheCyclesKey) {
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(2);
    m.Cmd_Numero_Strum.setListIndex(3);
    EXPECT_EQ(m.Txt_Mess_Strum(2).Text(), "Porta forno aperta");
    // The code "-012" is written with a leading zero; the message key must be "-12", the one the
    // reading cycle asks for.
    m.Txt_ParSup_Strum(3).setText("Sovratemperatura:BR,10,1,-012,1");
    m.Txt_Mess_Strum(3).setText("Troppo caldo");
    m.Txt_ParSup_Strum(0).setText("Temperatura:WR,1,1,1,0");
    m.Txt_Mess_Strum(0).setText("ignorato");
    // After the Applica the word line's message box is emptied, while "-3" keeps its stored
    // message because no line under that key was edited.
    m.Cmd_Strum_Click(1);
    const QMap<QString, QString> k = Chiavi(Configurazione());
    EXPECT_EQ(k.value("allarmi|-12"), "Troppo caldo");
    EXPECT_FALSE(k.contains("allarmi|-012"));
    EXPECT_EQ(k.value("allarmi|-3"), "Sovratemperatura rinvenimento");
    EXPECT_EQ(m.Txt_Mess_Strum(3).Text(), "Troppo caldo");
    EXPECT_EQ(m.Txt_Mess_Strum(0).Text(), "");
}

// Runs on the unusual fixture, where some stored channel assignments match no item on the page.
TEST_F(FrmAmministrazioneTest, ChannelItemsLabelsAndAssignmentsThePageCannotShow) {
    File(FIXTURES_DIR "/amministrazione/insoliti.ini");
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(3);
    const Elenco& c = m.Cmb_Trend(0);
    // Programmer 1's five word lines, then every line of instruments 1 to 4.
    ASSERT_EQ(c.ListCount(), 1 + 5 + 4 + 4 + 4 + 2);
    EXPECT_EQ(c.List(0), "< Non Utilizzata >");
    EXPECT_EQ(c.List(6), "INSTR 1/P01 - Temperatura");
    EXPECT_EQ(c.List(9), "INSTR 1/P04 - Sovratemperatura");
    EXPECT_EQ(m.Cmb_Trend(5).ListIndex(), -1);  // 95:3, programmer 6 absent
    EXPECT_EQ(m.Cmb_Trend(6).ListIndex(), -1);  // 1:01, a leading zero
    EXPECT_EQ(m.Txt_Trend(5).Text(), "");
    // Channel 8 starts as "not used".
    EXPECT_EQ(m.Cmb_Trend(7).ListIndex(), 0);
    // Item 18 is instrument 4's first line. Choosing it proposes the label "I4.Temperatura aria"
    // and is stored below as "4:1".
    m.Cmb_Trend(7).setListIndex(18);
    EXPECT_EQ(m.Txt_Trend(7).Text(), "I4.Temperatura aria");
    m.Cmb_Trend(6).setListIndex(0);  // the user chose "not used"
    // The stored lower-case "si" reads as unticked here and as false from StampaForm, yet it is
    // kept verbatim in the file.
    EXPECT_EQ(m.Chk_Stampa_Form.Value(), 0);
    m.QueryUnload();
    const QMap<QString, QString> k = Chiavi(Configurazione());
    // Channel 6's assignment, which the page cannot show, is written back exactly as stored;
    // channel 7 is emptied because the user chose "not used".
    EXPECT_EQ(k.value("canali|chn6"), "95:3,Orfano");
    EXPECT_EQ(k.value("canali|chn7"), "");
    EXPECT_EQ(k.value("canali|chn8"), "4:1,I4.Temperatura aria");
    EXPECT_EQ(k.value("print|form"), "si");
    EXPECT_FALSE(StampaForm());
}

// The channel page, applied by its button or by closing the window: a label
// is stored as start-up reads it back, never empty.
struct CasoEtichetta {
    // The case name; the same name appears with both ways of applying.
    const char* nome;
    const char* etichetta;
    // Applied by QueryUnload instead of the page's Applica button.
    bool chiusura;  // applied by the close request
    // The expected stored value of channel 1 after Chiavi trims it.
    const char* valore;
};
// Appends the way of applying, so two cases that share a name still print differently.
std::ostream& operator<<(std::ostream& os, const CasoEtichetta& c) {
    return os << c.nome << (c.chiusura ? "_chiusura" : "_applica");
}

class EtichetteCanali : public FrmAmministrazioneTest, public ::testing::WithParamInterface<CasoEtichetta> {};

TEST_P(EtichetteCanali, WrittenAsStartUpReadsThem) {
    const CasoEtichetta& c = GetParam();
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(3);
    m.Txt_Trend(0).setText(c.etichetta);
    // Both ways must store the same value; the "AcapoSolo" cases feed "\r\n" to the button and
    // "\n" to the close.
    if (c.chiusura) m.QueryUnload();
    else m.Cmd_Trend_Click(0);
    EXPECT_EQ(Chiavi(Configurazione()).value("canali|chn1"), c.valore);
    // Empty arguments select the accepted path: no box, and the loaders read the new channel
    // entry.
    EsitoPerIlProssimoAvvio({}, {}, {}, {});
}

// Each line break becomes a blank and the result is trimmed, so "Zona 1\r\nforno\r\n" gives "Zona
// 1  forno". Text that is only blanks or breaks becomes "None".
INSTANTIATE_TEST_SUITE_P(Canali, EtichetteCanali,
                         ::testing::Values(CasoEtichetta{"Spazi", "    ", false, "1:1,None"},
                                           CasoEtichetta{"Spazi", "    ", true, "1:1,None"},
                                           CasoEtichetta{"AcapoSolo", "\r\n", false, "1:1,None"},
                                           CasoEtichetta{"AcapoSolo", "\n", true, "1:1,None"},
                                           CasoEtichetta{"AcapoIncollato", "Zona 1\r\nforno\r\n", false,
                                                         "1:1,Zona 1  forno"},
                                           CasoEtichetta{"AcapoIncollato", "\rZona 1\n", true, "1:1,Zona 1"},
                                           CasoEtichetta{"Vuota", "", true, "1:1,None"},
                                           CasoEtichetta{"SpaziIntorno", "  Zona 1  ", false, "1:1,Zona 1"}),
                         NomiCasi());

// The instrument page: ticking "present" makes start-up load the unit's head,
// its lines with the channels they feed, and its recipe-parameter list; a
// value it would refuse stops the Applica.
struct CasoPresenza {
    // The name of the case.
    const char* nome;
    std::vector<std::pair<const char*, const char*>> chiavi;  // keys of [Strumento 5] over the base
    const char* chiave;  // the key refused, as the box names it; empty: accepted
    // The string number of the loader message that the box must end with.
    int messaggio;
    // When set, the box adds string 636 after that message, on a new line.
    bool soloLettura;
};
std::ostream& operator<<(std::ostream& os, const CasoPresenza& c) { return os << c.nome; }

class PresenzaStrumento : public FrmAmministrazioneTest, public ::testing::WithParamInterface<CasoPresenza> {};

TEST_P(PresenzaStrumento, AppliedOnlyWhenStartUpLoadsIt) {
    const CasoPresenza& c = GetParam();
    File(SAMPLE_DIR "/Supervisore.INI");
    // A complete, valid instrument 5 section. Each case writes its own keys over it, so exactly
    // one thing differs from a unit that loads.
    const std::pair<const char*, const char*> base[] = {
        {"IMPIANTO", "1"},   {"SERIALE", "1"},    {"DEVICE", "DATEXEL,DAT 3016,0"},
        {"ADDRESS", "5"},    {"PARAMETERS", "1"}, {"ZONA", "Tempra 5"},
        {"1", "Temperatura:WR,1,1,1,0"},         {"RICETTA", "1"}, {"Ric_01", "Set:WRW,10,1"}};
    // ScriviIni returns nonzero on success; a failed write stops the test before the window opens.
    for (const auto& [k, v] : base) ASSERT_NE(ScriviIni("Strumento 5", k, v), 0);
    for (const auto& [k, v] : c.chiavi) ASSERT_NE(ScriviIni("Strumento 5", k, v), 0);
    const QByteArray prima = Configurazione();
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(2);
    m.Cmd_Numero_Strum.setListIndex(5);
    // The section starts absent, so only the tick makes the start-up loaders take it.
    EXPECT_EQ(m.Chk_StrumentoPresente.Value(), 0);
    m.Chk_StrumentoPresente.setValue(1);
    m.Cmd_Strum_Click(1);
    QString messaggio = Stringa(c.messaggio);
    if (c.soloLettura) messaggio += "\r" + Stringa(636);
    EsitoPerIlProssimoAvvio(prima, "Strumento 5", c.chiave, messaggio);
    // Only an accepted Applica stores the unit as present.
    if (QString(c.chiave).isEmpty()) { EXPECT_EQ(Chiavi(Configurazione()).value("strumento 5|presente"), "SI"); }
}

// RICETTA 11 exceeds an instrument's maximum of 10. RICETTA 2 with only Ric_01 leaves Ric_02
// missing. ADDRESS 0 and a polling period of 0 are refused by the loader with message 622.
INSTANTIATE_TEST_SUITE_P(
    Strumento5, PresenzaStrumento,
    ::testing::Values(
        CasoPresenza{"ElencoValido", {}, "", 0, false},
        CasoPresenza{"ElencoVuoto", {{"RICETTA", "0"}, {"Ric_01", " "}}, "", 0, false},
        CasoPresenza{"RigaSolaLettura", {{"Ric_01", "Set:WR,10,1"}}, "[Strumento 5] Ric_01", 637, true},
        CasoPresenza{"BitConDecimali", {{"Ric_01", "Marcia:BW,7,1"}}, "[Strumento 5] Ric_01", 637, false},
        CasoPresenza{"RigaMancante", {{"RICETTA", "2"}}, "[Strumento 5] Ric_02", 637, false},
        CasoPresenza{"TroppiParametri", {{"RICETTA", "11"}}, "[Strumento 5] RICETTA", 637, false},
        CasoPresenza{"RigaParametroRifiutata", {{"1", "Temperatura:WR,1,0,1,0"}}, "[Strumento 5] 1", 622, false},
        CasoPresenza{"TestataRifiutata", {{"ADDRESS", "0"}}, "[Strumento 5] ADDRESS", 622, false}),
    NomiCasi());

// Instrument 4 gets three recipe lines, and instrument 3 gets a count of 12, more than an
// instrument's maximum of 10.
TEST_F(FrmAmministrazioneTest, RecipeListsByPlantAndCountsOutsideTheList) {
    File(FIXTURES_DIR "/amministrazione/insoliti.ini");
    ASSERT_NE(ScriviIni("Strumento 4", "RICETTA", "3"), 0);
    ASSERT_NE(ScriviIni("Strumento 4", "Ric_01", "Set:WRW,5,1"), 0);
    ASSERT_NE(ScriviIni("Strumento 4", "Ric_02", "Uscita:WW,3,0"), 0);
    ASSERT_NE(ScriviIni("Strumento 4", "Ric_03", "Marcia:BW,7,0"), 0);
    ASSERT_NE(ScriviIni("Strumento 3", "RICETTA", "12"), 0);
    Frm_Amministrazione& m = Apri();
    m.ImpostaScheda(4);
    const struct {
        int impianto;
        QStringList dispositivi;
    } casi[] = {{2, {"< Selezionare >"}},
                {5, {"< Selezionare >", "PROGR 1", "INSTR 1", "INSTR 2"}},
                {4, {"< Selezionare >"}}};
    // Plant index 5 stands for plant "0" and holds programmer 1 and instruments 1 and 2. Indices 2
    // and 4 hold no device, so only the placeholder is listed.
    for (const auto& c : casi) {
        m.Cmb_Impianto.setListIndex(c.impianto);
        QStringList voci(m.Cmb_Strumento_Ricetta.Voci().begin(), m.Cmb_Strumento_Ricetta.Voci().end());
        EXPECT_EQ(voci, c.dispositivi) << c.impianto;
        EXPECT_TRUE(m.Frm_Ricette(0).Visible);
    }
    // Index 2 of the device list is instrument 4.
    m.Cmb_Impianto.setListIndex(1);  // plant "1": instruments 3 and 4
    ASSERT_EQ(m.Cmb_Strumento_Ricetta.ListCount(), 3);
    m.Cmb_Strumento_Ricetta.setListIndex(2);
    // The parameter list holds counts 0 to 10, so 11 items, and instrument 4's count of 3 selects
    // index 3. That leaves boxes 0–2 enabled and box 3 disabled.
    EXPECT_EQ(m.Cmb_Parametri.ListCount(), 11);
    EXPECT_EQ(m.Cmb_Parametri.ListIndex(), 3);
    EXPECT_EQ(m.Txt_Par_Ric(0).Text(), "Set:WRW,5,1");
    EXPECT_TRUE(m.Txt_Par_Ric(2).Enabled);
    EXPECT_FALSE(m.Txt_Par_Ric(3).Enabled);
    m.Txt_Par_Ric(1).setText("Uscita:RW,3,1");
    m.Cmd_Ricetta_Click(0);
    QMap<QString, QString> k = Chiavi(Configurazione());
    EXPECT_EQ(k.value("strumento 4|ric_02"), "Uscita:RW,3,1");
    // Lines past the count end up stored as empty keys, as ric_10 shows.
    EXPECT_EQ(k.value("strumento 4|ric_10"), "");
    // A read-only code is refused, as the recipe loader refuses it.
    const QByteArray prima = Configurazione();
    // WR is a read-only code, as in the RigaSolaLettura case, so the file keeps the previous
    // Applica's bytes.
    m.Txt_Par_Ric(1).setText("Uscita:WR,3,1");
    m.Cmd_Ricetta_Click(0);
    QStringList r = Riquadri();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].contains("Ric_02")) << r[0].toStdString();
    EXPECT_EQ(Configurazione(), prima);
    // A count above the maximum: no selection, and Applica writes nothing for the unit.
    m.Cmb_Strumento_Ricetta.setListIndex(1);
    EXPECT_EQ(m.Cmb_Parametri.ListIndex(), -1);
    m.Cmd_Ricetta_Click(0);
    r = Riquadri();
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].contains("INSTR 3")) << r[0].toStdString();
    EXPECT_EQ(Configurazione(), prima);
}

TEST_F(FrmAmministrazioneTest, GeneralPageCommands) {
    File(SAMPLE_DIR "/Supervisore.INI");
    // The live recipe-folder table is set first, to show that opening the window does not
    // overwrite it.
    PercorsoRicette()[1] = "live";
    Frm_Amministrazione& m = Apri();
    EXPECT_EQ(PercorsoRicette()[1], "live");  // opening the page leaves the live folders alone
    // A cancelled chooser changes nothing; a chosen file lands in its box.
    m.Txt_File(2).setText("vecchio.ico");
    // An empty answer stands for a cancelled chooser.
    dialoghi_->risposte = {""};
    m.Cmd_File_Click(2);
    EXPECT_EQ(m.Txt_File(2).Text(), "vecchio.ico");
    dialoghi_->risposte = {"/tmp/nuovo.ico"};
    m.Cmd_File_Click(2);
    EXPECT_EQ(m.Txt_File(2).Text(), "/tmp/nuovo.ico");
    EXPECT_EQ(dialoghi_->mostrati.last().titolo, "Selezione immagine allarme nel sinottico");
    // A folder answer goes into the live table and the page at once.
    dialoghi_->risposte = {"  D:\\Ricette2  "};
    m.Cmd_PercorsoRicette_Click(1);
    EXPECT_EQ(dialoghi_->mostrati.last().titolo, "Primo impianto (con programmatore 1) - Percorso ricette");
    EXPECT_EQ(PercorsoRicette()[1], "D:\\Ricette2");
    EXPECT_EQ(m.PercorsiRicettePagina[1], "D:\\Ricette2");
    // The switch rules.
    m.Chk_Gestione(7).setValue(0);
    m.Chk_Gestione(8).setValue(1);
    EXPECT_EQ(m.Chk_Gestione(8).Value(), 0);
    m.Chk_Gestione(10).setValue(0);
    EXPECT_FALSE(m.Cmd_PercorsoRicette(0).Enabled);
    // The prompts check lengths only.
    dialoghi_->risposte = {"12345", "P123Q456R7"};
    m.LabProgessivo_DblClick();
    EXPECT_EQ(m.LabProgessivo.Caption(), "[1234]");
    m.LabTab_DblClick(1);
    EXPECT_EQ(m.LabTab(0).Caption(), "[1234]");
    Riquadri();
    // The editor gets the configuration file as an argument of its own; an
    // editor command line with arguments is split as the Post-it's is.
    m.ProgrammaNote = "\\bin\\editor --nuovo";
    m.Cmd_DefinizioneImpianti_Click(2);
    ASSERT_EQ(avviati_.size(), 1);
    EXPECT_EQ(avviati_[0].mid(1), (QStringList{"--nuovo", PercorsoConfigurazione()}));
    EXPECT_TRUE(avviati_[0][0].endsWith("bin/editor")) << avviati_[0][0].toStdString();
    m.Cmd_DefinizioneImpianti_Click(2);
    EXPECT_EQ(avviati_[1][0], avviati_[0][0]);  // the folder is put in front once
    // With no calculator program set, the command launches nothing, so the count stays at 2.
    m.ProgrammaCalcolatrice.clear();
    m.Cmd_DefinizioneImpianti_Click(3);
    EXPECT_EQ(avviati_.size(), 2);
    // Applica writes the edits and the page reads them back.
    m.Cmd_DefinizioneImpianti_Click(0);
    const QMap<QString, QString> k = Chiavi(Configurazione());
    EXPECT_EQ(k.value("impianti|percorso_1"), "D:\\Ricette2");
    EXPECT_EQ(k.value("pages|8"), "NO");
    EXPECT_EQ(k.value("progressivo|keys"), "1234");
    EXPECT_EQ(k.value("sinottico|img.allarme"), "/tmp/nuovo.ico");
}

TEST_F(FrmAmministrazioneTest, CloseRequestAppliesTheChannelPageAndSendsTheCommand) {
    File(SAMPLE_DIR "/Supervisore.INI");
    Frm_Amministrazione& m = Apri();
    int comandi = 0;
    // The hook counts the page commands sent; closing must send exactly one.
    m.ComandoPagina = [&comandi] { ++comandi; };
    m.Txt_Trend(0).setText("Nuova etichetta");
    m.QueryUnload();
    EXPECT_EQ(comandi, 1);
    // The close request stored the new label of channel 1 without any Applica click.
    EXPECT_EQ(Chiavi(Configurazione()).value("canali|chn1"), "1:1,Nuova etichetta");
}

TEST_F(FrmAmministrazioneTest, ResizeRuleInTwips) {
    // The window is not opened; only the size arithmetic is checked.
    Frm_Amministrazione& m = frmAmministrazione();
    m.WindowState = StatoFinestra::Normale;
    // Normal state: the window grows to 13230 by 9405 and is centred, so left = (20000 − 13230) /
    // 2 = 3385 and top = 2797.5. The tabs shift by half the 3230-twip width gain: (9880 + 3230 −
    // 12855) / 2 = 127.5.
    const auto d = m.Form_Resize(10000, 9000, 20000, 15000, 9880, 8550);
    EXPECT_EQ(d.width, 13230);
    EXPECT_EQ(d.height, 9405);
    EXPECT_EQ(d.left, (20000 - 13230) / 2.0);
    EXPECT_EQ(d.top, (15000 - 9405) / 2.0);
    EXPECT_EQ(d.schedeLeft, (9880 + 3230 - 12855) / 2.0);
    m.WindowState = StatoFinestra::Massimizzata;
    // Maximised: the width stays 12000. The 12855 × 8775 tabs are larger than the area, so they
    // are centred with negative offsets, −427.5 and −387.5.
    const auto e = m.Form_Resize(12000, 8000, 12000, 8000, 12000, 8000);
    EXPECT_EQ(e.width, 12000);
    EXPECT_EQ(e.schedeLeft, (12000 - 12855) / 2.0);  // cut on both sides
    EXPECT_EQ(e.schedeTop, (8000 - 8775) / 2.0);
}

}  // namespace

}  // namespace
}  // namespace frm_amministrazione_test
