// The sub-plant preset editor of the settings window: creation into the first
// free slot of [Parziali], deletion by name, and the Start menu rebuilt at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "comune/cartella_temp.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "shell/pagine.h"

namespace parziali_test {
namespace {
namespace {
class Parziali : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<DialoghiScriptati>();
        dialoghi_ = d.get();
        ImpostaDialoghi(std::move(d));
        LivelloUtente() = 30;
        StatoEsecuzione().SupervisioneAttiva = false;
        mdiForm().setCaption("Supervisore");
        strumenti().ApriParziali = GestisciParziali;
    }
    void Ini(const QByteArray& testo) {
        cartella_.scrivi("Supervisore.INI", testo);
        CaricaParziali();
    }
    QByteArray File() const { return cartella_.leggi("Supervisore.INI"); }
    // The operator's click, answered in turn by the answers given.
    void Clic(const QStringList& risposte) {
        dialoghi_->risposte = risposte;
        strumenti().Cmd_GestisciParziali_Click();
    }
    QStringList Mostrati() const {
        QStringList m;
        for (const auto& x : dialoghi_->mostrati) m << x.tipo + "|" + x.titolo + "|" + x.testo;
        return m;
    }
    VoceMenu& Voce(int i) { return mdiForm().Toolbar.Buttons(14).ButtonMenus(i); }
    // Ticks: instruments 1 and 3 and programmer 2; instrument 5 ticked but not configured.
    static void Spunte() {
        Strumenti& st = strumenti();
        for (int i = 0; i < 8; ++i) {
            st.Chk_Strumenti(i).Visible = i < 6;
            st.Chk_Strumenti(i).setValue(i == 0 || i == 2 || i == 6 ? 1 : 0);
        }
        for (int i = 0; i < 9; ++i) {
            st.Chk_Programmatore(i).Visible = i < 3;
            st.Chk_Programmatore(i).setValue(i == 1 ? 1 : 0);
        }
    }
    DialoghiScriptati* dialoghi_ = nullptr;
    CartellaTemp cartella_;
};

const char* const DOMANDA = "MsgBox|Gestione Sotto impianti|Si desidera creare un nuovo sotto impianto ? "
                            "(Selezionare < NO > per eliminare un sotto impianto esistente).";
}  // namespace

// Supervision running: nothing at all; below level 30 the refusal in the
// main window's name; Cancel at the question: nothing written.
TEST_F(Parziali, RifiutiSenzaScrittura) {
    Ini("[Parziali]\r\n01n=Uno\r\n");
    const QByteArray prima = File();
    StatoEsecuzione().SupervisioneAttiva = true;
    Clic({"Si", "Nuovo"});
    EXPECT_EQ(Mostrati(), QStringList());
    StatoEsecuzione().SupervisioneAttiva = false;
    for (int livello : {10, 20}) {
        LivelloUtente() = static_cast<int16_t>(livello);
        Clic({"Si", "Nuovo"});
    }
    const QString rifiuto = "MsgBox|Supervisore|Attenzione: L'utente non è autorizzato a svolgere questa funzione.";
    EXPECT_EQ(Mostrati(), (QStringList{rifiuto, rifiuto}));
    EXPECT_EQ(dialoghi_->mostrati[0].stile & 0xF0, Msg::Esclamazione);
    LivelloUtente() = 30;
    dialoghi_->mostrati.clear();
    Clic({"Annulla", "Nuovo"});
    Clic({"Si", "   "});        // an empty name
    Clic({"Si", "<ANNULLA>"});  // a cancelled box
    Clic({"No", ""});
    EXPECT_EQ(Mostrati().size(), 7);  // the questions and the name boxes only
    EXPECT_EQ(File(), prima);
}

// The first free slot (a deleted one) takes the preset; the masks come from
// the visible ticked boxes; the menu shows it at once.
TEST_F(Parziali, CreazioneNelPrimoPostoLibero) {
    Ini("[Parziali]\r\n01n=Uno\r\n01r=11111111\r\n01p=111111111\r\n02n=\r\n02r=\r\n02p=\r\n03n=Tre\r\n");
    Spunte();
    Clic({"Si", " Forno\r\nnuovo "});
    EXPECT_EQ(File(), "[Parziali]\r\n01n=Uno\r\n01r=11111111\r\n01p=111111111\r\n02n=Forno  nuovo\r\n"
                      "02r=10100000\r\n02p=010000000\r\n03n=Tre\r\n");
    EXPECT_EQ(Mostrati(), (QStringList{DOMANDA, "InputBox|Gestione Sotto impianti|Nome del sotto impianto da inserire:",
                                       "MsgBox|Gestione Sotto impianti|Il sotto impianto è stato creato correttamente."}));
    EXPECT_EQ(dialoghi_->mostrati[2].stile & 0xF0, Msg::Informazione);
    EXPECT_TRUE(Voce(3).Visible);
    EXPECT_EQ(QString(Voce(3).Caption), "Forno  nuovo");
    EXPECT_EQ(MaschereParziali()[2][0], "10100000");
    EXPECT_EQ(MaschereParziali()[2][1], "010000000");
    // No box ticked: a preset of zeros, in the next free slot.
    for (int i = 0; i < 8; ++i) strumenti().Chk_Strumenti(i).setValue(0);
    for (int i = 0; i < 9; ++i) strumenti().Chk_Programmatore(i).setValue(0);
    Clic({"Si", "Vuoto"});
    EXPECT_TRUE(File().endsWith("03n=Tre\r\n04n=Vuoto\r\n04r=00000000\r\n04p=000000000\r\n"));
    EXPECT_EQ(QString(Voce(5).Caption), "Vuoto");
}

TEST_F(Parziali, SenzaPostiLiberiNienteScritto) {
    QByteArray pieno = "[Parziali]\r\n";
    for (int n = 1; n <= 10; ++n) pieno += QStringLiteral("%1n=P%2\r\n").arg(n, 2, 10, QChar('0')).arg(n).toLatin1();
    Ini(pieno);
    Clic({"Si", "Undici"});
    EXPECT_EQ(File(), pieno);
    EXPECT_EQ(Mostrati().last(), "MsgBox|Gestione Sotto impianti|Attenzione: Non sono disponibili risorse cui "
                                 "assegnare il sotto impianto.");
}

// Deletion by name, trimmed and without regard to case: the first slot that
// matches, after a confirmation; the messages show the name as typed.
TEST_F(Parziali, EliminazionePerNome) {
    Ini("[Parziali]\r\n01n=Uno\r\n02n= Forno \r\n02r=11000000\r\n02p=100000000\r\n03n=FORNO\r\n");
    Clic({"No", " forno ", "No"});  // not confirmed
    EXPECT_EQ(Mostrati().last(), "MsgBox|Gestione Sotto impianti|Siete sicuri di voler eliminare il sotto impianto < forno > ?");
    EXPECT_EQ(Mostrati().size(), 3);
    Clic({"No", " forno ", "Si"});
    EXPECT_EQ(File(), "[Parziali]\r\n01n=Uno\r\n02n=\r\n02r=\r\n02p=\r\n03n=FORNO\r\n");
    EXPECT_EQ(Mostrati().last(), "MsgBox|Gestione Sotto impianti|Il sotto impianto < forno > è stato eliminato.");
    EXPECT_FALSE(Voce(3).Visible);
    EXPECT_TRUE(Voce(4).Visible);
    EXPECT_EQ(MaschereParziali()[2][0], "11111111");
    Clic({"No", "Sei"});
    EXPECT_EQ(Mostrati().last(), "MsgBox|Gestione Sotto impianti|Attenzione: non è stato possibile eliminare il "
                                 "sotto impianto < Sei > dall'elenco.");
    EXPECT_EQ(dialoghi_->mostrati.last().stile & 0xF0, Msg::Esclamazione);
}

// A configuration file that cannot be written: a failure box instead of the
// success message, and the menu shows what the file holds.
TEST_F(Parziali, FileNonScrivibileDaUnAvviso) {
    Ini("");
    ASSERT_TRUE(QFile::remove(cartella_.percorso("Supervisore.INI")));
    ASSERT_TRUE(QDir().mkdir(cartella_.percorso("Supervisore.INI")));
    Clic({"Si", "Nuovo"});
    EXPECT_EQ(Mostrati().last(), "MsgBox|Gestione Sotto impianti|Attenzione: il file di configurazione non ha "
                                 "registrato la modifica del sotto impianto; l'elenco mostra ciò che il file contiene.");
    EXPECT_FALSE(Voce(2).Visible);
}

}  // namespace
}  // namespace parziali_test
