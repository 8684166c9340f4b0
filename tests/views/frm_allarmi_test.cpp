// The alarm and event message editor: its rows, the edits of texts, sounds,
// prefixes and bit words as the configuration file holds them afterwards, the
// rights, the sound recorder, and the reading pass finding what was edited.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include "../cycle/banco_impianto.h"
#include "comune/cartella_temp.h"
#include "comune/giornale_schermo.h"
#include "comune/suoni_registrati.h"
#include "config/ini.h"
#include "run/stato.h"
#include "cycle/allarmi.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/suoni.h"
#include "settings/impostazioni_seriale.h"
#include "shell/pagine.h"
#include "units/riga_parametro.h"
#include "views/frm_allarmi.h"
#include "views/suoni.h"

namespace frm_allarmi_test {
namespace {
namespace {

const QString NESSUN_MESSAGGIO = QStringLiteral("< Messaggio non previsto >");
const QString NESSUN_SUONO = QStringLiteral("< Suono non previsto >");

// A plant of three message bits, whose message fields are written with a
// leading zero, a plus sign and blanks, and one generic bit; the editor loaded.
class EditorMessaggi : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
        cartella.scrivi("Supervisore.INI",
                        "[ALLARMI]\r\n-3=Sovratemperatura\r\nAttivazione=ALL ON\r\nDisattivazione=ALL OFF\r\n"
                        "[EVENTI]\r\n5=Porta aperta\r\nAttivazione=EV ON\r\n"
                        "[SUONI]\r\n-3=Suoni\\allarme.wav\r\n"
                        "[BIT]\r\n1=Acceso\r\n0=Spento\r\n");
        LivelloUtente() = 30;
        AggiungiMessaggioBit("Strumento 1", "Forno 1", "Sovra", "-03", "1");
        AggiungiMessaggioBit("Strumento 1", "Forno 1", "Porta", "+5", "0");
        AggiungiMessaggioBit("Programmatore 2", "Tempra", "Ciclo", " 7 ", "1");
        AggiungiMessaggioBit("Strumento 1", "Forno 1", "Generico", "00", "1");
        frmAllarmi().Carica();
    }
    void TearDown() override {
        ImpostaSuoni(nullptr);
        ImpostaAvvioProgrammi({});
    }

    static Frm_Allarmi& ed() { return frmAllarmi(); }
    QByteArray File() const { return cartella.leggi("Supervisore.INI"); }
    void Risposte(const QStringList& r) { dialoghi_->risposte = r; }
    // The boxes shown, as "kind|title|text".
    QStringList Mostrati() const {
        QStringList r;
        for (const auto& m : dialoghi_->mostrati) r << m.tipo + "|" + m.titolo + "|" + m.testo;
        return r;
    }
    // The selected row of each column of the message table.
    static QList<int> Selezione() {
        QList<int> s;
        for (int c = 0; c < 7; ++c) s << ed().Lst_Allarmi(c).ListIndex();
        return s;
    }
    static QList<int> Tutte(int riga) { return QList<int>(7, riga); }
    // A row of the message table, columns joined by "|".
    static QString Riga(int r) {
        QStringList s;
        for (int c = 0; c < 7; ++c) s << ed().Lst_Allarmi(c).List(r);
        return s.join("|");
    }
    // Double-click on a column of the message table with a row selected.
    static void DoppioClick(int colonna, int riga) {
        ed().Lst_Allarmi(colonna).setListIndex(riga);
        ed().Lst_Allarmi(colonna).DblClick();
    }

    CartellaTemp cartella;
    DialoghiScriptati* dialoghi_ = nullptr;
    QStringList suoni;
};

TEST(ChiaveMessaggio, IlCampoComeNumeroInteroSemplice) {
    const struct {
        const char* campo;
        const char* chiave;
    } casi[] = {{"-3", "-3"}, {"-03", "-3"}, {"+5", "5"}, {" 7 ", "7"}, {"007", "7"},
                {"0", "0"},   {"", "0"},     {"2.5", "2"}, {"3.5", "4"}, {"-0", "0"}};
    for (const auto& c : casi) EXPECT_EQ(ChiaveMessaggio(QString(c.campo)), c.chiave) << c.campo;
    EXPECT_EQ(ChiaveMessaggio(-3), "-3");
}

// The rows show the texts and sounds stored under the key the reading pass
// uses, and "Dec." the field as written; a field of 0 gives a bit row only.
TEST_F(EditorMessaggi, LeRigheLeggonoLeChiaviDellaPassata) {
    ASSERT_EQ(ed().Lst_Allarmi(0).ListCount(), 3);
    EXPECT_EQ(Riga(0), "Allarme|Strumento 1|Forno 1|Sovratemperatura|Suoni\\allarme.wav|-03|1");
    EXPECT_EQ(Riga(1), "Evento|Strumento 1|Forno 1|Porta aperta|" + NESSUN_SUONO + "|+5|0");
    EXPECT_EQ(Riga(2), "Evento|Programmatore 2|Tempra|" + NESSUN_MESSAGGIO + "|" + NESSUN_SUONO + "| 7 |1");
    ASSERT_EQ(ed().Lst_Bit(0).ListCount(), 1);
    QStringList bit;
    for (int c = 0; c < 5; ++c) bit << ed().Lst_Bit(c).List(0);
    EXPECT_EQ(bit.join("|"), "Bit|Strumento 1|Forno 1|Generico|1");
}

TEST_F(EditorMessaggi, IlCaricamentoScriveLeDidascalie) {
    EXPECT_EQ(ed().Caption(), "Gestione Allarmi ed Eventi");
    EXPECT_EQ(ed().TitoloMessaggi, "Gestione messaggi");
    const char* testate[] = {"Tipo", "Strumento", "Zona", "Messaggio Video", "Messaggio Audio", "Dec."};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ed().LabAllarmi(i).Caption(), testate[i]) << i;
    EXPECT_EQ(ed().LabAllarmi(6).Caption(), "Prefisso in caso di attivazione di un allarme:");
    EXPECT_EQ(ed().LabAllarmi(9).Caption(), "Prefisso in caso di disattivazione di un evento:");
    EXPECT_EQ(ed().LabAllarmi(14).Caption(), "Attivo");
    EXPECT_EQ(ed().LabAllarmi(15).Caption(), "Attivo");
    EXPECT_EQ(ed().LabAllarmi(13).Caption(), "Nome Parametro");
    EXPECT_EQ(ed().SSTab.TabCaption(0), "Allarmi ed eventi");
    EXPECT_EQ(ed().SSTab.TabCaption(1), "Bit");
    EXPECT_EQ(QString(ed().Frm_Audio.Caption), "Gestione messaggi audio");
    EXPECT_EQ(QString(ed().Chk_Suoni.Caption), "Utilizza messaggi audio durante il funzionamento");
    EXPECT_EQ(QString(ed().Cmd_Registratore.Caption), "Registratore di suoni");
}

// The screen text: listed trimmed, stored as typed under the plain key of
// the right section, never under the field as written.
TEST_F(EditorMessaggi, IlTestoVaSottoLaChiaveDellaPassata) {
    const struct {
        int riga;
        const char* risposta;
        const char* riga_file;   // the line the file holds afterwards
        const char* listato;
    } casi[] = {
        {0, "  Forno troppo caldo ", "-3=  Forno troppo caldo \r\n", "Forno troppo caldo"},
        {1, "Porta spalancata", "5=Porta spalancata\r\n", "Porta spalancata"},
        {2, "Fine ciclo", "7=Fine ciclo\r\n", "Fine ciclo"},
        {2, "riga uno\nriga due\r", "7=riga uno riga due \r\n", "riga uno riga due"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.risposta);
        Risposte({c.risposta});
        DoppioClick(3, c.riga);
        EXPECT_TRUE(File().contains(c.riga_file)) << File().toStdString();
        EXPECT_EQ(ed().Lst_Allarmi(3).List(c.riga), c.listato);
        EXPECT_EQ(Selezione(), Tutte(0));
    }
    EXPECT_FALSE(File().contains("-03=") || File().contains("+5=") || File().contains(" 7 ="));
    EXPECT_EQ(LeggiIni("EVENTI", "5", ""), "Porta spalancata");
    EXPECT_EQ(ed().Lst_Allarmi(3).ListCount(), 3);
    // The input box: its prompt, its title.
    EXPECT_EQ(Mostrati().first(), "InputBox|Gestione messaggi|Nuovo messaggio:");
}

// Cancel or an empty answer changes no key and no list; the selection still
// goes back to the first row. The proposed placeholder, accepted, is a text.
TEST_F(EditorMessaggi, AnnullaOVuotoNonCambianoNulla) {
    const QByteArray prima = File();
    for (const char* risposta : {"<ANNULLA>", ""}) {
        SCOPED_TRACE(risposta);
        Risposte({risposta});
        DoppioClick(3, 1);
        EXPECT_EQ(File(), prima);
        EXPECT_EQ(ed().Lst_Allarmi(3).List(1), "Porta aperta");
        EXPECT_EQ(Selezione(), Tutte(0));
    }
    Risposte({NESSUN_MESSAGGIO});
    DoppioClick(3, 2);
    EXPECT_EQ(LeggiIni("EVENTI", "7", ""), NESSUN_MESSAGGIO);
}

// Choosing a sound: inside the program folder a relative path with "\",
// outside (a sibling folder whose name begins with the program folder's
// name among them) the warning and the full path; No stores an empty value.
TEST_F(EditorMessaggi, LaSceltaDelSuono) {
    const QString dentro = cartella.percorso("Suoni/Nuovo allarme.wav");
    const QString vicino = cartella.percorso() + "_altro/allarme.wav";
    const QString fuori = "/var/tmp/suono.wav";
    const struct {
        QStringList risposte;
        QString valore;     // what [SUONI] "-3" holds afterwards
        QString listato;
        bool avviso;
    } casi[] = {
        {{"Si", "Si", dentro}, "Suoni\\Nuovo allarme.wav", "Suoni\\Nuovo allarme.wav", false},
        {{"Si", "Si", vicino}, vicino, vicino, true},
        {{"Si", "Si", fuori}, fuori, fuori, true},
        {{"Si", "No"}, "", NESSUN_SUONO, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        dialoghi_->mostrati.clear();
        Risposte(c.risposte);
        DoppioClick(4, 0);
        EXPECT_EQ(LeggiIni("SUONI", "-3", "<assente>"), c.valore);
        EXPECT_EQ(ed().Lst_Allarmi(4).List(0), c.listato);
        EXPECT_EQ(Selezione(), Tutte(0));
        const QString avviso = "MsgBox|Gestione messaggi|Attenzione: Il file deve essere contenuto nella cartella " +
                               CartellaProgramma() + " o in una sua sotto cartella.";
        EXPECT_EQ(Mostrati().contains(avviso), c.avviso) << Mostrati().join("\n").toStdString();
    }
    EXPECT_FALSE(File().contains("-03="));
    // The two questions and the dialog as shown.
    dialoghi_->mostrati.clear();
    Risposte({"Si", "Si", dentro});
    DoppioClick(4, 1);
    ASSERT_EQ(dialoghi_->mostrati.size(), 3);
    EXPECT_EQ(dialoghi_->mostrati[0].testo,
              "Se si desidera utilizzare un altro brano selezionare < SI >\rSe si desidera ascoltare il brano "
              "selezionare < NO >\rPer annullare le operazioni selezionare < ANNULLA >");
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0xFF, Msg::SiNoAnnulla | Msg::Informazione);
    EXPECT_TRUE(dialoghi_->mostrati[1].testo.startsWith("Se si desidera associare un brano"));
    EXPECT_EQ(dialoghi_->mostrati[2].tipo, "File");
    EXPECT_EQ(dialoghi_->mostrati[2].titolo, "Modifica associazione file");
    // The dialog proposes the file its last use chose.
    EXPECT_EQ(dialoghi_->mostrati[2].testo, fuori);
    EXPECT_EQ(LeggiIni("SUONI", "5", ""), "Suoni\\Nuovo allarme.wav");
}

// A cancelled question or file dialog: nothing stored, the selection kept.
TEST_F(EditorMessaggi, UnaDomandaAnnullataTieneLaSelezione) {
    const QByteArray prima = File();
    const QStringList casi[] = {{"Annulla"}, {"Si", "Annulla"}, {"Si", "Si", ""}};
    for (const QStringList& risposte : casi) {
        SCOPED_TRACE(risposte.join(",").toStdString());
        Risposte(risposte);
        DoppioClick(4, 1);
        EXPECT_EQ(File(), prima);
        EXPECT_EQ(ed().Lst_Allarmi(4).List(1), NESSUN_SUONO);
        EXPECT_EQ(Selezione(), Tutte(1));
    }
    EXPECT_TRUE(suoni.isEmpty());
}

// Listening plays the row's file whether or not sounds are on; a row with no
// sound plays nothing; both go back to the first row.
TEST_F(EditorMessaggi, LAscoltoNonDipendeDallInterruttore) {
    SuoniAbilitati() = false;
    Risposte({"No"});
    DoppioClick(4, 0);
    EXPECT_EQ(suoni, QStringList({cartella.percorso("Suoni/allarme.wav")}));
    EXPECT_EQ(Selezione(), Tutte(0));
    suoni.clear();
    Risposte({"No"});
    DoppioClick(4, 1);
    EXPECT_TRUE(suoni.isEmpty());
    EXPECT_EQ(Selezione(), Tutte(0));
}

// Any other column only brings every column back to the first row.
TEST_F(EditorMessaggi, LeAltreColonneTornanoAllaPrimaRiga) {
    for (int colonna : {0, 1, 2, 5, 6}) {
        DoppioClick(colonna, 2);
        EXPECT_EQ(Selezione(), Tutte(0)) << colonna;
    }
    EXPECT_TRUE(dialoghi_->mostrati.isEmpty());
}

// Below level 30, with no row selected or on an empty table nothing changes
// and nothing is asked.
TEST_F(EditorMessaggi, SenzaDirittiOSenzaRigaNienteCambia) {
    const QByteArray prima = File();
    LivelloUtente() = 20;
    for (int colonna : {0, 3, 4}) {
        Risposte({"Si", "Si", cartella.percorso("a.wav")});
        DoppioClick(colonna, 2);
        EXPECT_EQ(Selezione(), Tutte(2)) << colonna;
    }
    Risposte({"Nuovo"});
    ed().Lab_Prefissi(0).DblClick();
    EXPECT_EQ(ed().Lab_Prefissi(0).Caption(), "");
    LivelloUtente() = 50;
    for (int c = 0; c < 7; ++c) ed().Lst_Allarmi(c).setListIndex(-1);
    for (int colonna : {3, 4}) {
        Risposte({"Testo", "Si", "Si", cartella.percorso("a.wav")});
        ed().Lst_Allarmi(colonna).DblClick();
    }
    for (int c = 0; c < 7; ++c) ed().Lst_Allarmi(c).Clear();
    ed().Lst_Allarmi(3).DblClick();
    EXPECT_TRUE(dialoghi_->mostrati.isEmpty()) << Mostrati().join("\n").toStdString();
    EXPECT_EQ(File(), prima);
}

// The six labels: the answer as typed, shown and stored under the label's key.
TEST_F(EditorMessaggi, PrefissiEParoleDeiBit) {
    const struct {
        int etichetta;
        const char* sezione;
        const char* chiave;
    } casi[] = {{0, "ALLARMI", "Attivazione"}, {1, "ALLARMI", "Disattivazione"}, {2, "EVENTI", "Attivazione"},
                {3, "EVENTI", "Disattivazione"}, {4, "BIT", "1"},                 {5, "BIT", "0"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.etichetta);
        const QString testo = QStringLiteral(" Nuovo %1 ").arg(c.etichetta);
        Risposte({testo});
        ed().Lab_Prefissi(c.etichetta).DblClick();
        EXPECT_EQ(ed().Lab_Prefissi(c.etichetta).Caption(), testo);
        EXPECT_TRUE(File().contains(QString("%1=%2\r\n").arg(c.chiave, testo).toLatin1()));
        EXPECT_EQ(LeggiIni(c.sezione, c.chiave, ""), testo.trimmed());
    }
    const QByteArray prima = File();
    Risposte({"<ANNULLA>"});
    ed().Lab_Prefissi(0).DblClick();
    EXPECT_EQ(ed().Lab_Prefissi(0).Caption(), " Nuovo 0 ");
    EXPECT_EQ(File(), prima);
}

// The reading pass finds the text and the sound edited on a row whose field
// carries a leading zero.
TEST_F(EditorMessaggi, LaPassataUsaCioCheSiEModificato) {
    CaricaCodiciEvento();
    SuoniAbilitati() = true;
    Risposte({"Forno in allarme", "Si", "Si", cartella.percorso("Suoni/sirena.wav")});
    DoppioClick(3, 0);
    DoppioClick(4, 0);
    RigheNuoveGiornale righe;
    righe();
    RigaBit r;
    r.unita = 1;
    r.indice = 1;
    r.messaggio = -3;
    r.livello = 1;
    r.valore = 1;
    r.nome = "Sovra";
    SegnalaBit(r);
    const QStringList nuove = righe();
    ASSERT_EQ(nuove.size(), 1);
    EXPECT_TRUE(nuove[0].endsWith(": ALL ON Forno in allarme (Strumento 1)")) << nuove[0].toStdString();
    EXPECT_EQ(suoni, QStringList({cartella.percorso("Suoni/sirena.wav")}));
}

TEST(SuonoNellaCartella, ConfrontaComponentiInteri) {
    const struct {
        const char* file;
        const char* cartella;
        const char* atteso;
    } casi[] = {
        {"/opt/sv/Suoni/a.wav", "/opt/sv", "Suoni\\a.wav"},
        {"/opt/sv/a.wav", "/opt/sv/", "a.wav"},
        {"/opt/sv2/a.wav", "/opt/sv", ""},
        {"/opt/svAltro/Suoni/a.wav", "/opt/sv", ""},
        {"/opt/SV/a.wav", "/opt/sv", ""},
        {"/opt/sv", "/opt/sv", ""},
        {"/opt/sv/../altro/a.wav", "/opt/sv", ""},
        {"/a.wav", "/", "a.wav"},
    };
    for (const auto& c : casi) EXPECT_EQ(SuonoNellaCartella(c.file, c.cartella), c.atteso) << c.file;
}

// Shown: tab 0, first rows, in front and maximised; resized: never below the minimum.
TEST_F(EditorMessaggi, AttivazioneERidimensionamento) {
    ed().SSTab.Tab = 1;
    DoppioClick(1, 2);
    ed().Lst_Bit(0).setListIndex(-1);
    ed().Show();
    EXPECT_EQ(int(ed().SSTab.Tab), 0);
    EXPECT_TRUE(ed().SSTab.Visible);
    EXPECT_TRUE(ed().TopMost);
    EXPECT_EQ(StatoFinestra(ed().WindowState), StatoFinestra::Massimizzata);
    EXPECT_EQ(Selezione(), Tutte(0));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(ed().Lst_Bit(c).ListIndex(), 0);

    ed().WindowState = StatoFinestra::Normale;
    ed().Width = 9000;
    ed().Height = 9000;
    ed().Form_Resize(20000, 12000);
    EXPECT_EQ(double(ed().Width), 13350);
    EXPECT_EQ(double(ed().Height), 9000);
    EXPECT_EQ(double(ed().Left), (20000 - 13350) / 2.0);
    EXPECT_EQ(double(ed().Top), (12000 - 9000) / 2.0);
    EXPECT_EQ(double(ed().SSTabLeft), (13350 - Frm_Allarmi::LARGHEZZA_SCHEDE) / 2);
    ed().WindowState = StatoFinestra::Massimizzata;
    ed().Height = 100;
    ed().Form_Resize(20000, 12000);
    EXPECT_EQ(double(ed().Height), 7290);
    EXPECT_EQ(double(ed().Top), (12000 - 9000) / 2.0);  // maximised: not moved
}

// The recorder starts as a program with its arguments, quotes respected, no
// shell; an empty key starts nothing.
TEST_F(EditorMessaggi, IlRegistratoreParteSenzaShell) {
    QStringList avvii;
    ImpostaAvvioProgrammi([&](const QString& p, const QStringList& a) { avvii << (QStringList{p} + a).join("|"); });
    ed().Cmd_Registratore_Click();
    ASSERT_NE(ScriviIni("SUONI", "Registratore", "  "), 0);
    ed().Cmd_Registratore_Click();
    EXPECT_TRUE(avvii.isEmpty());

    ImpostaAvvioProgrammi({});
    const QString uscita = cartella.percorso("argomenti.txt");
    const QString script = QStringLiteral(SORGENTI_DIR) + "/tests/views/registratore_finto.sh";
    qputenv("OUT", uscita.toLocal8Bit());
    ASSERT_NE(ScriviIni("SUONI", "Registratore", script + " -r \"nuovo suono.wav\" $(id)"), 0);
    ed().Cmd_Registratore_Click();
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(uscita) && t.elapsed() < 10000) QThread::msleep(20);
    qunsetenv("OUT");
    EXPECT_EQ(cartella.leggi("argomenti.txt"), QByteArray("-r\nnuovo suono.wav\n$(id)\n"));
    // A program that cannot start: nothing shown.
    ASSERT_NE(ScriviIni("SUONI", "Registratore", cartella.percorso("manca/registratore")), 0);
    ed().Cmd_Registratore_Click();
    EXPECT_TRUE(dialoghi_->mostrati.isEmpty());
}

// End to end on the simulated plant: the sample's alarm bit of instrument 1
// written with a leading zero in its unit line; the editor gives it a new
// text and a new sound; its next activation journals that text and plays
// that sound.
class EditorSullImpianto : public BancoImpianto {
protected:
    void TearDown() override {
        BancoImpianto::TearDown();
        ImpostaSuoni(nullptr);
    }
    QStringList suoni;
};

TEST_F(EditorSullImpianto, LaProssimaAttivazioneUsaTestoESuonoNuovi) {
    PrimaDellAvvio = [this] {
        QByteArray ini = cartella.leggi("Supervisore.INI");
        ASSERT_TRUE(ini.contains("Sovratemperatura:BR,10,1,-1,1"));
        ini.replace("Sovratemperatura:BR,10,1,-1,1", "Sovratemperatura:BR,10,1,-01,1");
        cartella.scrivi("Supervisore.INI", ini);
    };
    AvviaCampione();
    ImpostaSuoni(std::make_unique<SuoniRegistrati>(suoni));
    Frm_Allarmi& ed = frmAllarmi();
    int riga = -1;
    for (int r = 0; r < ed.Lst_Allarmi(5).ListCount(); ++r)
        if (ed.Lst_Allarmi(5).List(r) == "-01") riga = r;
    ASSERT_GE(riga, 0);
    EXPECT_EQ(ed.Lst_Allarmi(3).List(riga), "Sovratemperatura zona 1");  // found under "-1"

    Passate(2);
    LivelloUtente() = 30;
    dialoghi->risposte = {"Forno 1 troppo caldo", "Si", "Si", cartella.percorso("Suoni/sirena.wav")};
    ed.Lst_Allarmi(3).setListIndex(riga);
    ed.Lst_Allarmi(3).DblClick();
    ed.Lst_Allarmi(4).setListIndex(riga);
    ed.Lst_Allarmi(4).DblClick();
    ed.Chk_Suoni.setValue(1);
    ASSERT_TRUE(SuoniAbilitati());
    SvuotaGiornale();

    Comando("c 1 10 1");
    Passate(3);
    const QStringList giornale = Giornale().filter("Forno 1 troppo caldo");
    ASSERT_EQ(giornale.size(), 1) << Giornale().join("\n").toStdString();
    EXPECT_TRUE(giornale[0].contains(": Attivazione allarme: Forno 1 troppo caldo")) << giornale[0].toStdString();
    EXPECT_EQ(suoni, QStringList({cartella.percorso("Suoni/sirena.wav")}));
}

}  // namespace

}  // namespace
}  // namespace frm_allarmi_test
