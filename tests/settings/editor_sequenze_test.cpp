// The command-sequence editor of the settings window: the eight lists loaded
// from their files and saved back, the one selection of the page, the chosen
// list that Add and the double-click act on, and a save that cannot be done.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <vector>

#include "../config/caricamento_comune.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "platform/stringhe.h"
#include "settings/strumenti.h"
#include "shell/pagine.h"

namespace editor_sequenze_test {
namespace {
namespace {

class EditorSequenze : public Caricamento {
protected:
    void SetUp() override {
        Caricamento::SetUp();
        CaricaTestiFissi();
        CaricaCodiciEvento();
        Impianto("impianto.ini");
        StatoEsecuzione().CaricamentoImpostazioni = true;
        strumenti().Carica();
        StatoEsecuzione().CaricamentoImpostazioni = false;
        dialoghi_->mostrati.clear();
    }
    static std::vector<QString> Voci(int indice) { return strumenti().ListaSequenza(indice).Voci(); }
    static QList<int> Selezioni() {
        QList<int> s;
        for (int i = 0; i < 8; ++i) s << strumenti().ListaSequenza(i).ListIndex();
        return s;
    }
};

TEST_F(EditorSequenze, ListeDaiFileSenzaAsteriscoNeRigheVuote) {
    Strumenti& st = strumenti();
    cartella_.scrivi("3V.seq", "  #SLEEP:5  \r\n*\r\n\r\n* commento\r\n%1,2,6:3\r#MSG1:x\n\t#SND:a");
    cartella_.scrivi("4F.seq", "*\r\n");
    st.CaricaSequenza("3V.seq");
    EXPECT_EQ(Voci(2), (std::vector<QString>{"#SLEEP:5", "* commento", "%1,2,6:3", "#MSG1:x", "\t#SND:a"}));
    st.CaricaSequenza("4F.seq");
    EXPECT_TRUE(Voci(7).empty());
    // A file that cannot be read leaves its list empty.
    ASSERT_TRUE(QFile::remove(cartella_.percorso("3V.seq")));
    st.CaricaSequenza("3V.seq");
    EXPECT_TRUE(Voci(2).empty());
    EXPECT_TRUE(Mostrati().isEmpty());
}

TEST_F(EditorSequenze, SalvataggioConCrLf) {
    Strumenti& st = strumenti();
    // Empty: one "*", shown in the list too.
    st.SalvaSequenza(0);
    EXPECT_EQ(cartella_.leggi("1V.seq"), "*\r\n");
    EXPECT_EQ(Voci(0), std::vector<QString>{"*"});
    st.SalvaSequenza(0);
    EXPECT_EQ(cartella_.leggi("1V.seq"), "*\r\n");
    // "*" among other lines is left out; the lines are written as they stand.
    for (const char* riga : {"*", "  #SLEEP:5 ", "* nota", "%1,301,6:100"}) st.Lst_SetExtF(3).AddItem(riga);
    st.SalvaSequenza(7);
    EXPECT_EQ(cartella_.leggi("4F.seq"), "  #SLEEP:5 \r\n* nota\r\n%1,301,6:100\r\n");
    // Loaded again: the "*" of an empty list is no longer there.
    st.CaricaSequenza("1V.seq");
    EXPECT_TRUE(Voci(0).empty());
    EXPECT_TRUE(Mostrati().isEmpty());
}

// The new file cannot be made: the old one stays as it was and a box says so.
TEST_F(EditorSequenze, SalvataggioNonRiuscitoLasciaIlFileVecchio) {
    Strumenti& st = strumenti();
    cartella_.scrivi("2V.seq", "#SLEEP:1\r\n");
    const QString nuovo = cartella_.percorso(QString(".2V.seq.%1.tmp").arg(::getpid()));
    ASSERT_TRUE(QDir().mkpath(nuovo + "/occupato"));
    st.Lst_SetExtV(1).AddItem("#SLEEP:2");
    st.SalvaSequenza(1);
    EXPECT_EQ(cartella_.leggi("2V.seq"), "#SLEEP:1\r\n");
    EXPECT_EQ(Riquadri(), QStringList({Stringa(2449) + "|" + StringaCon(2971, "2V.seq")}));
    EXPECT_TRUE(QFileInfo(nuovo + "/occupato").isDir());
    // The same for a folder in the file's place.
    ASSERT_TRUE(QDir().mkpath(cartella_.percorso("3V.seq/occupato")));
    st.SalvaSequenza(2);
    EXPECT_EQ(Riquadri().size(), 2);
    EXPECT_TRUE(QFileInfo(cartella_.percorso("3V.seq")).isDir());
}

TEST_F(EditorSequenze, UnaSolaSelezioneNellaPagina) {
    Strumenti& st = strumenti();
    for (int i = 0; i < 8; ++i) {
        st.ListaSequenza(i).AddItem("a");
        st.ListaSequenza(i).AddItem("b");
    }
    st.Lst_SetExtV(0).setListIndex(1);
    EXPECT_EQ(Selezioni(), (QList<int>{1, -1, -1, -1, -1, -1, -1, -1}));
    st.Lst_SetExtF(2).setListIndex(0);
    EXPECT_EQ(Selezioni(), (QList<int>{-1, -1, -1, -1, -1, -1, 0, -1}));
    st.Lst_SetExtV(3).setListIndex(0);
    EXPECT_EQ(Selezioni(), (QList<int>{-1, -1, -1, 0, -1, -1, -1, -1}));
    EXPECT_FALSE(st.SelezioneInCorso);
}

// Add goes to the chosen option's list, whichever list was clicked last; a
// double-click removes only on the chosen list.
TEST_F(EditorSequenze, AggiungiERimuoviSullaListaScelta) {
    Strumenti& st = strumenti();
    EXPECT_EQ(st.SequenzaScelta, 0);
    EXPECT_EQ(st.Opt_SetExt(0).Value(), 1);
    ASSERT_TRUE(Strumenti::SelezionaOpzione(st.Opt_SetExt, 6, 8));
    EXPECT_EQ(st.SequenzaScelta, 6);
    st.Lst_SetExtV(0).AddItem("x");
    st.Lst_SetExtV(0).setListIndex(0);
    dialoghi_->risposte = {"  #SLEEP:5 ", "<ANNULLA>", "", "#NETMSG:ciao"};
    st.CmdAdd_Click();
    ASSERT_EQ(Mostrati().size(), 1);
    EXPECT_EQ(Mostrati()[0].tipo, "InputBox");
    EXPECT_EQ(Mostrati()[0].titolo, "Inserimento parametro: Terza impostazione / Falso");
    EXPECT_EQ(Mostrati()[0].testo, "Comando:");
    EXPECT_EQ(Voci(6), std::vector<QString>{"  #SLEEP:5 "});  // as typed
    EXPECT_EQ(Selezioni(), (QList<int>{-1, -1, -1, -1, -1, -1, 0, -1}));
    st.CmdAdd_Click();  // cancelled
    st.CmdAdd_Click();  // empty
    EXPECT_EQ(Voci(6).size(), 1u);
    st.CmdAdd_Click();
    EXPECT_EQ(Voci(6), (std::vector<QString>{"  #SLEEP:5 ", "#NETMSG:ciao"}));
    EXPECT_EQ(st.Lst_SetExtF(2).ListIndex(), 1);

    // The double-click on a list that is not the chosen one removes nothing.
    st.Lst_SetExtV(0).setListIndex(0);
    st.Lst_SetExtV(0).DblClick();
    EXPECT_EQ(Voci(0), std::vector<QString>{"x"});
    st.Lst_SetExtF(2).setListIndex(0);
    st.Lst_SetExtF(2).DblClick();
    EXPECT_EQ(Voci(6), std::vector<QString>{"#NETMSG:ciao"});
    // Without a selection nothing happens.
    st.Lst_SetExtF(2).setListIndex(-1);
    st.Lst_SetExtF(2).DblClick();
    EXPECT_EQ(Voci(6), std::vector<QString>{"#NETMSG:ciao"});
    // The green list 0 once its option is chosen.
    ASSERT_TRUE(Strumenti::SelezionaOpzione(st.Opt_SetExt, 0, 8));
    EXPECT_EQ(st.Opt_SetExt(6).Value(), 0);
    st.Lst_SetExtV(0).setListIndex(0);
    st.Lst_SetExtV(0).DblClick();
    EXPECT_TRUE(Voci(0).empty());
    // Saved and read back as the runner reads them.
    st.Cmd_Chiudi_Click();
    EXPECT_EQ(cartella_.leggi("3F.seq"), "#NETMSG:ciao\r\n");
    EXPECT_EQ(cartella_.leggi("1V.seq"), "*\r\n");
}

TEST_F(EditorSequenze, CancellaFileSequenza) {
    cartella_.scrivi("1F.seq", "*\r\n");
    strumenti().CancellaFileSequenza("1F.seq");
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("1F.seq")));
    strumenti().CancellaFileSequenza("1F.seq");  // missing: nothing happens
    EXPECT_TRUE(Mostrati().isEmpty());
}

}  // namespace

}  // namespace
}  // namespace editor_sequenze_test
