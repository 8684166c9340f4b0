// The classic order window: load, the six buttons, the editor's OK and
// Annulla, the date-time boxes and the two lists.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "banco_commesse.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "orders/commess2.h"
#include "orders/dati_commessa.h"
#include "platform/profilo.h"
#include "platform/riscrittura.h"

namespace commessa_test {
namespace {
namespace {

// Fixture of the classic window, with helpers that act on it as the operator would.
class CommessaTest : public BancoCommesse {
protected:
    void SetUp() override {
        BancoCommesse::SetUp();
        // Slot 0 holds A.cms and slot 1 holds "No", the form a freed slot takes, as the close test
        // shows. A's start is written with "/" and "." while its end uses the locale's "-" and
        // ":". Z is not listed, has no end and names plant Pl9, which the plant list lacks.
        ListaAttive({"A.cms", "No"});
        Ordine("A.cms", "Cliente=Rossi\r\nMIC=2\r\nInizio commessa=01/03/26 06.00.00\r\nMFC=2\r\n"
                        "Fine commessa=20-03-26 18:30:00\r\n[NOTE]\r\nRw0_0=prima\r\nRw1_0=seconda\r\n[TRACCE]\r\nTk-1=Pl2\r\n");
        Ordine("Z.cms", "Cliente=Bianchi\r\nMIC=0\r\nInizio commessa=01-02-26 06:00:00\r\nMFC=0\r\nFine commessa=\r\n"
                        "[NOTE]\r\nRw0_0=vecchia\r\nRw1_0=riga\r\n[TRACCE]\r\nTk-1=Pl9\r\n");
        // Loaded after the files are written, so its lists show them.
        commessa().Carica();
    }
    Commessa& c = commessa();
    // Selects a file of the order folder, as the operator's click does.
    void ScegliFile(const QString& nome) {
        for (int i = 0; i < c.filOrders.ListCount(); ++i)
            if (c.filOrders.List(i) == nome) return c.filOrders.setListIndex(i);
        FAIL() << "not listed: " << nome.toStdString();
    }
    // The six date-time boxes of one group, in the order day, month, year, hour, minute, second.
    QStringList Caselle(int q) {
        QStringList t;
        for (int i = 0; i < 6; ++i) t << c.Caselle(q)(i).Text();
        return t;
    }
    // Writes the six boxes in the same order as Caselle; t must hold six texts.
    void ScriviCaselle(int q, const QStringList& t) {
        for (int i = 0; i < 6; ++i) c.Caselle(q)(i).setText(t[i]);
    }
    // Enabled states of the six main buttons: 0 new, 1 modify, 2 close, 3 history, 4 export, 5
    // exit.
    QList<bool> Pulsanti() {
        QList<bool> p;
        for (int i = 0; i < 6; ++i) p << c.cmdActiveOrder(i).Enabled;
        return p;
    }
};

// Loading sets the captions, lists the order files and the active entries (leaving out the "No"
// slot), fills the plant selectors, and shows the new order's placeholder with the editor
// disabled.
TEST_F(CommessaTest, LoadFillsCaptionsListsAndANewOrdersPlaceholders) {
    EXPECT_EQ(c.Caption(), "Gestione commesse");
    EXPECT_EQ(c.cmdActiveOrder(5).Caption, "Esci");
    EXPECT_EQ(c.optStopOrder(2).Caption, "Data e ora");
    EXPECT_EQ(Righe(c.filOrders), QStringList({"A.cms", "Z.cms"}));
    EXPECT_EQ(Righe(c.lstActiveOrder), QStringList({"A.cms"}));
    EXPECT_EQ(Righe(c.cmbSavePlant), QStringList({"Tutto", "Forno 1", "Forno 2"}));
    // The two-step window's plant selectors get the same entries as cmbSavePlant.
    EXPECT_EQ(Righe(commess2().Cmb_MacchinaB), Righe(c.cmbSavePlant));
    EXPECT_EQ(Righe(commess2().Cmb_MacchinaR), Righe(c.cmbSavePlant));
    EXPECT_EQ(c.txtCommessa.Text(), "Nr Commessa");
    EXPECT_EQ(c.TestoImpianto(), "Tutto");
    EXPECT_FALSE(c.frmCommessa.Enabled);
    // With nothing chosen, close and history are disabled.
    EXPECT_EQ(Pulsanti(), QList<bool>({true, true, false, false, true, true}));
}

// When the plant list is missing, the first fill writes one "all" plant holding every track but
// lists nothing; the next fill reads the written file.
TEST_F(CommessaTest, WithoutAPlantListTheFirstFillWritesTheEntryOfAllTracks) {
    QFile::remove(cartella_.percorso("ElencoImpianti.lst"));
    NumeroTracce() = 2;
    CaricaComboImpianti();
    EXPECT_EQ(c.cmbSavePlant.ListCount(), 0);
    // Two tracks give Tk0 and Tk1 under [Pl0].
    EXPECT_EQ(cartella_.leggi("ElencoImpianti.lst"), "[IMPIANTI]\r\nPl0=Tutto\r\n\r\n[Pl0]\r\nTk0=1\r\nTk1=1\r\n");
    CaricaComboImpianti();
    EXPECT_EQ(Righe(c.cmbSavePlant), QStringList({"Tutto"}));
}

// Selecting an order in either list shows it and sets the buttons by the list it was chosen in and
// whether it is active.
TEST_F(CommessaTest, ListClicksShowTheOrderAndSetTheButtons) {
    ScegliFile("A.cms");  // active, chosen among the files
    EXPECT_EQ(c.txtCommessa.Text(), "A.cms");
    EXPECT_EQ(c.txtCliente.Text(), "Rossi");
    // MIC=2 selects start option 2. The start written with "/" and "." is read into the boxes just
    // as the end in the locale form is.
    EXPECT_EQ(c.OpzioneScelta(Commessa::Avvio), 2);
    EXPECT_EQ(Caselle(Commessa::Avvio), QStringList({"01", "03", "26", "06", "00", "00"}));
    EXPECT_EQ(Caselle(Commessa::Chiusura), QStringList({"20", "03", "26", "18", "30", "00"}));
    EXPECT_EQ(c.txtNote.Text(), "prima\r\nseconda");
    // Tk-1=Pl2 shows the plant listed as Pl2.
    EXPECT_EQ(c.TestoImpianto(), "Forno 2");
    // An active order chosen among the files leaves close, history and export off.
    EXPECT_EQ(Pulsanti(), QList<bool>({true, true, false, false, false, true}));

    c.lstActiveOrder.setListIndex(0);  // the same order in the active list
    EXPECT_EQ(c.filOrders.ListIndex(), -1);
    EXPECT_EQ(c.lstActiveOrder.ListIndex(), 0);
    EXPECT_EQ(c.txtCommessa.Text(), "A.cms");
    // Chosen in the active list, the order turns close on, while history and export stay off.
    EXPECT_EQ(Pulsanti(), QList<bool>({true, true, true, false, false, true}));

    ScegliFile("Z.cms");  // closed: all three; a plant no longer listed shows "Pl0"
    EXPECT_EQ(c.lstActiveOrder.ListIndex(), -1);
    EXPECT_EQ(c.txtCommessa.Text(), "Z.cms");
    // MFC=0 with an empty end selects stop option 0 and fills the end boxes with "00".
    EXPECT_EQ(c.OpzioneScelta(Commessa::Chiusura), 0);
    EXPECT_EQ(Caselle(Commessa::Chiusura), QStringList(6, "00"));
    EXPECT_EQ(c.TestoImpianto(), "Tutto");
    EXPECT_EQ(Pulsanti(), QList<bool>({true, true, true, true, true, true}));

    // "*" empties the shown data but keeps the options and FileCommessaCorrente.
    c.VisualizzaDatiCommessa("*");
    EXPECT_TRUE(c.txtCommessa.Text().isEmpty());
    EXPECT_EQ(c.OpzioneScelta(Commessa::Avvio), 0);  // the options stay
    EXPECT_EQ(FileCommessaCorrente(), "Z.cms");
    // "A.CMS" becomes the current file with ".cms" appended; no file of that name exists, so
    // nothing is shown.
    c.VisualizzaDatiCommessa("A.CMS");
    EXPECT_EQ(FileCommessaCorrente(), "A.CMS.cms");
    EXPECT_TRUE(c.txtCommessa.Text().isEmpty());
}

// Below level 10 the first five buttons and both editor buttons do nothing and show no box; only
// exit still sends its command.
TEST_F(CommessaTest, BelowLevelTenOnlyExitActsAndNothingShows) {
    LivelloUtente() = 0;
    for (int i = 0; i < 5; ++i) c.cmdActiveOrder_Click(i);
    EXPECT_FALSE(c.frmCommessa.Enabled);
    EXPECT_TRUE(Riquadri().isEmpty());
    c.cmdActiveOrder_Click(5);
    EXPECT_EQ(comandi_, QStringList({NomiComandi().ComandoLotto}));
    LivelloUtente() = 10;
    // The editor is opened at level 10 and the level dropped afterwards, so the refusal of OK and
    // Annulla comes from the level at the time of the click.
    c.cmdActiveOrder_Click(0);
    EXPECT_TRUE(c.frmCommessa.Enabled);
    LivelloUtente() = 0;
    c.cmdCommessa_Click(1);
    c.cmdCommessa_Click(0);
    EXPECT_TRUE(c.frmCommessa.Enabled);  // both editor buttons ignored too
    EXPECT_TRUE(Riquadri().isEmpty());
}

TEST_F(CommessaTest, ButtonsThatNeedAnOrderSayWhenNoneIsChosen) {
    // Modify, history and export with no selection, then close with only a file selected, give
    // four identical boxes.
    for (int i : {1, 3, 4}) c.cmdActiveOrder_Click(i);
    ScegliFile("Z.cms");
    c.cmdActiveOrder_Click(2);  // the file list's selection does not count
    EXPECT_EQ(Riquadri(), QStringList(4, "Selezionare una commessa!"));
}

// Close asks first: "No" keeps the entry, and "Si" removes it from the list and frees its slot.
TEST_F(CommessaTest, CloseAsksAndClosesTheActiveEntry) {
    c.lstActiveOrder.setListIndex(0);
    dialoghi_->risposte = {"No"};
    c.cmdActiveOrder_Click(2);
    EXPECT_EQ(Riquadri(), QStringList({"Chiudere la commessa: A.cms?"}));
    EXPECT_EQ(Righe(c.lstActiveOrder), QStringList({"A.cms"}));
    dialoghi_->risposte = {"Si"};
    c.cmdActiveOrder_Click(2);
    EXPECT_EQ(Righe(c.lstActiveOrder), QStringList());
    // The freed slot 0 is stored as "No", as slot 1 already was.
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=No\r\nComm1=No\r\n");
}

// Both callbacks set the trace-reading flag, and the window is expected to clear it after each
// call, whether the call returns false, returns true or throws.
TEST_F(CommessaTest, HistoryAndExportClearTheReadersFlagWhateverTheyReturn) {
    QStringList chiamate;
    // Returns false on the first call and true on the second, when chiamate holds two entries.
    c.StoricoOrdine = [&](const QString& o) {
        chiamate << "storico " + o;
        StatoEsecuzione().LetturaTracceInCorso = true;
        return chiamate.size() == 2;
    };
    // Records the export file current at the call and throws for Z.cms, to reach the error path.
    c.EsportazioneOrdine = [&](const QString& o) {
        chiamate << "esporta " + o + " " + FileEsportazione();
        StatoEsecuzione().LetturaTracceInCorso = true;
        if (o == "Z.cms") throw std::runtime_error("disco");
        return false;
    };
    ScegliFile("Z.cms");
    c.cmdActiveOrder_Click(3);  // refused: stays here
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_TRUE(comandi_.isEmpty());
    // The second call is accepted and sends the history command to the page.
    c.cmdActiveOrder_Click(3);
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_EQ(comandi_, QStringList({NomiComandi().ComandoStorico}));

    dialoghi_->risposte = {""};  // cancelled: nothing
    c.cmdActiveOrder_Click(4);
    EXPECT_EQ(chiamate.size(), 2);
    // A cancelled save dialog writes no LastDir and calls no export.
    EXPECT_EQ(LeggiIni("Form FRMFORMATOEXP", "LastDir", "?"), "?");
    EXPECT_EQ(dialoghi_->mostrati.back().titolo, "Salva con nome");
    Riquadri();

    // A chosen file is passed on as FileEsportazione and its folder is stored as LastDir; the
    // throw then shows the error as the second box.
    const QString scelto = cartella_.percorso("CSV/Z.csv");
    dialoghi_->risposte = {scelto};
    c.cmdActiveOrder_Click(4);
    EXPECT_EQ(chiamate.last(), "esporta Z.cms " + scelto);
    EXPECT_FALSE(StatoEsecuzione().LetturaTracceInCorso);
    EXPECT_EQ(LeggiIni("Form FRMFORMATOEXP", "LastDir", "?"), cartella_.percorso("CSV"));
    const QStringList r = Riquadri();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1], "Errore occorso durante l'esportazione del file " + scelto);
}

// A new order is written in one piece, registered in the first free slot, selected in the active
// list and shown again from the file.
TEST_F(CommessaTest, ANewOrderIsWrittenWholeAndRegistered) {
    c.cmdActiveOrder_Click(0);
    EXPECT_EQ(c.ControlloAttivo, &c.txtCommessa);
    EXPECT_EQ(c.txtCommessa.Text(), "Nr Commessa");
    c.txtCommessa.setText("N1");
    c.txtCliente.setText(" Verdi ");
    // Option 2 fills the end boxes from the fixed clock, 09-03-26 07:05:30, and moves the focus to
    // the day box.
    c.SelezionaOpzione(Commessa::Chiusura, 2);
    EXPECT_EQ(Caselle(Commessa::Chiusura), QStringList({"09", "03", "26", "07", "05", "30"}));
    EXPECT_EQ(c.ControlloAttivo, &c.txtStopOrder(0));
    // 31-02-28 is no date; the box says it will be replaced with 29-02-28, the last day of that
    // February.
    ScriviCaselle(Commessa::Chiusura, {"31", "02", "28", "10", "30", "00"});
    // Lines split on "\n" as well as "\r\n" and trailing empty lines are dropped, so two Rw keys
    // are written and the notes come back joined by "\r\n".
    c.txtNote.setText("uno\ndue\r\n\r\n");
    // Plant index 1 is written as Tk-1=Pl1.
    c.cmbSavePlant.setListIndex(1);
    c.cmdCommessa_Click(0);
    EXPECT_EQ(Riquadri(), QStringList({"La data inserita non è corretta. Verrà sostituita con 29-02-28."}));
    // The start uses the locale form and the end the box form; the customer is trimmed.
    EXPECT_EQ(LeggiOrdine("N1.cms"),
              "[DATI PRINCIPALI]\r\nCommessa=N1.cms\r\nCliente=Verdi\r\nMIC=0\r\nInizio commessa=09-03-26 07:05:30\r\n"
              "MFC=2\r\nFine commessa=29/02/28 10.30.00\r\n\r\n[NOTE]\r\nRw0_0=uno\r\nRw1_0=due\r\n\r\n[TRACCE]\r\nTk-1=Pl1\r\n");
    // The order takes slot 1, which held "No".
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=A.cms\r\nComm1=N1.cms\r\n");
    EXPECT_EQ(Righe(c.lstActiveOrder), QStringList({"A.cms", "N1.cms"}));
    EXPECT_FALSE(c.frmCommessa.Enabled);
    EXPECT_EQ(c.txtNote.Text(), "uno\r\ndue");
    EXPECT_EQ(c.lstActiveOrder.ListIndex(), 1);  // the shown order selected
    EXPECT_EQ(c.txtCommessa.Text(), "N1.cms");
    EXPECT_TRUE(Righe(c.filOrders).contains("N1.cms"));
}

// Modify locks the number and the start options, writes the whole file again, and lists the order
// only when its end lies after the clock.
TEST_F(CommessaTest, AModifiedOrderIsRewrittenWholeAndListedOnlyWithAFutureEnd) {
    ScegliFile("Z.cms");
    c.cmdActiveOrder_Click(1);
    EXPECT_FALSE(c.txtCommessa.Enabled);
    EXPECT_FALSE(c.optStartOrder(0).Enabled);
    // Z's MIC=0 is shown as start option 2 with its stored start kept, and saved as MIC=2 in the
    // box form; its plant Pl9, which is not listed, is saved as Pl0.
    EXPECT_EQ(c.OpzioneScelta(Commessa::Avvio), 2);
    EXPECT_EQ(Caselle(Commessa::Avvio), QStringList({"01", "02", "26", "06", "00", "00"}));  // kept
    EXPECT_TRUE(c.txtStartOrder(0).Enabled);
    c.txtNote.setText("nuova");
    c.cmdCommessa_Click(0);
    EXPECT_TRUE(c.optStartOrder(0).Enabled);
    EXPECT_EQ(LeggiOrdine("Z.cms"),
              "[DATI PRINCIPALI]\r\nCommessa=Z.cms\r\nCliente=Bianchi\r\nMIC=2\r\nInizio commessa=01/02/26 06.00.00\r\n"
              "MFC=0\r\nFine commessa=\r\n\r\n[NOTE]\r\nRw0_0=nuova\r\n\r\n[TRACCE]\r\nTk-1=Pl0\r\n");
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=A.cms\r\nComm1=No\r\n");  // untouched

    // Stop option 1 stores "1" and no end; a future end lists it, once.
    ScegliFile("Z.cms");
    c.cmdActiveOrder_Click(1);
    c.SelezionaOpzione(Commessa::Chiusura, 1);
    c.cmdCommessa_Click(0);
    EXPECT_TRUE(LeggiOrdine("Z.cms").contains("MFC=1\r\nFine commessa=\r\n"));
    // Saved twice with an end of 10-03-26 00:00:00, after the clock's 09-03-26; the order fills
    // slot 1 once, and the second save does not add it again.
    for (int volta = 0; volta < 2; ++volta) {
        ScegliFile("Z.cms");
        c.cmdActiveOrder_Click(1);
        c.SelezionaOpzione(Commessa::Chiusura, 2);
        ScriviCaselle(Commessa::Chiusura, {"10", "03", "26", "00", "00", "00"});
        c.cmdCommessa_Click(0);
    }
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=A.cms\r\nComm1=Z.cms\r\n");
}

// Saving a new order under an existing name asks before writing.
TEST_F(CommessaTest, AnExistingNewOrderIsReplacedWholeOnYesAndKeptOnNo) {
    const QByteArray z = LeggiOrdine("Z.cms");
    c.cmdActiveOrder_Click(0);
    c.txtCommessa.setText("Z");
    c.txtNote.setText("sola");
    // "No" leaves the file as it was and the editor open for another try.
    dialoghi_->risposte = {"No"};
    c.cmdCommessa_Click(0);
    EXPECT_EQ(Riquadri(), QStringList({"Commessa già esistente, sovrascrivere?"}));
    EXPECT_EQ(LeggiOrdine("Z.cms"), z);
    EXPECT_TRUE(c.frmCommessa.Enabled);
    dialoghi_->risposte = {"Si"};
    c.cmdCommessa_Click(0);
    // "Si" replaces the file whole: only the new note is left, with no second Rw line from the old
    // one.
    EXPECT_EQ(LeggiNoteCommessa(cartella_.percorso("Orders/Z.cms")), QStringList({"sola"}));
    EXPECT_FALSE(LeggiOrdine("Z.cms").contains("Rw1_0"));
}

// A number and stop boxes that OK must refuse, with the box expected and the control that gets the
// focus.
struct CasoRifiuto {
    const char* nome;
    const char* numero;
    QStringList fine;  // stop boxes (option 2); empty: option 0
    const char* messaggio;
    int fuoco;  // 0 number box, 1 day box, 2 month box
    friend std::ostream& operator<<(std::ostream& os, const CasoRifiuto& c) { return os << c.nome; }
};
class RifiutiOk : public CommessaTest, public ::testing::WithParamInterface<CasoRifiuto> {};

// Each refusal leaves the order folder's file count, the active list file and the open editor as
// they were.
TEST_P(RifiutiOk, NothingIsWrittenAndTheEditorStaysOpen) {
    const CasoRifiuto& r = GetParam();
    c.cmdActiveOrder_Click(0);
    c.txtCommessa.setText(QString::fromUtf8(r.numero));
    if (!r.fine.isEmpty()) {
        c.SelezionaOpzione(Commessa::Chiusura, 2);
        ScriviCaselle(Commessa::Chiusura, r.fine);
    }
    const QByteArray elenco = FileElenco();
    const int prima = static_cast<int>(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).size());
    c.cmdCommessa_Click(0);
    EXPECT_EQ(Riquadri(), QStringList({QString::fromUtf8(r.messaggio)}));
    EXPECT_EQ(QDir(cartella_.percorso("Orders")).entryList(QDir::Files).size(), prima);
    EXPECT_EQ(FileElenco(), elenco);
    EXPECT_TRUE(c.frmCommessa.Enabled);
    const Controllo* fuoco[] = {&c.txtCommessa, &c.txtStopOrder(0), &c.txtStopOrder(1)};
    EXPECT_EQ(c.ControlloAttivo, fuoco[r.fuoco]);
}
// The box shown for any refused character in the name.
const char* const NOME_RIFIUTATO =
    "Il nome della commessa contiene caratteri non ammessi: / \\ : * ? \" < > | ; = ! e i caratteri accentati non "
    "possono far parte del nome.";
// Line breaks and accented letters are refused like the listed signs; a day or a month of 00 puts
// the focus on that box.
INSTANTIATE_TEST_SUITE_P(
    Ok, RifiutiOk,
    ::testing::Values(CasoRifiuto{"vuoto", "", {}, "Inserire il nome della commessa prima di salvare", 0},
                      CasoRifiuto{"barra", "../x", {}, NOME_RIFIUTATO, 0},
                      CasoRifiuto{"rovescia", "a\\b", {}, NOME_RIFIUTATO, 0},
                      CasoRifiuto{"accento", "perché", {}, NOME_RIFIUTATO, 0},
                      CasoRifiuto{"a_capo", "a\r\nb", {}, NOME_RIFIUTATO, 0},
                      CasoRifiuto{"giorno_00", "N2", {"00", "03", "26", "10", "00", "00"}, "Data sbagliata", 1},
                      CasoRifiuto{"mese_00", "N2", {"10", "00", "26", "10", "00", "00"}, "Data sbagliata", 2}),
    NomiCasi());

// The file write is made to fail at its rename step, so no N3.cms appears and no slot is taken.
TEST_F(CommessaTest, AFailedWriteRegistersNothingAndKeepsTheEditor) {
    c.cmdActiveOrder_Click(0);
    c.txtCommessa.setText("N3");
    ImpostaGuastoProfilo([](const QString& fase) { return fase == "rinomina"; });
    c.cmdCommessa_Click(0);
    // The fault is removed straight after the click, so it touches only this save.
    ImpostaGuastoProfilo({});
    EXPECT_EQ(Riquadri(), QStringList({"Attenzione: non è stato possibile salvare il file N3.cms. Il file precedente è rimasto invariato."}));
    EXPECT_FALSE(QFileInfo::exists(cartella_.percorso("Orders/N3.cms")));
    EXPECT_EQ(FileElenco(), "[COMMESSE ATTIVE]\r\nComm0=A.cms\r\nComm1=No\r\n");
    EXPECT_TRUE(c.frmCommessa.Enabled);
    EXPECT_EQ(c.txtCommessa.Text(), "N3");
}

// Blanks around the number are trimmed for the file, but the display that follows gets the number
// as typed.
TEST_F(CommessaTest, ANumberWithBlanksIsStoredTrimmedAndABlankNumberIsTheOrderDotCms) {
    c.cmdActiveOrder_Click(0);
    c.txtCommessa.setText(" N5 ");
    c.cmdCommessa_Click(0);
    EXPECT_TRUE(LeggiOrdine("N5.cms").startsWith("[DATI PRINCIPALI]\r\nCommessa=N5.cms\r\n"));
    // The display that follows is given the number as typed: no such file.
    EXPECT_TRUE(c.txtCommessa.Text().isEmpty());
    EXPECT_EQ(c.lstActiveOrder.ListIndex(), -1);
    c.cmdActiveOrder_Click(0);
    // A number of blanks only is not refused as empty: it trims to nothing and is saved as ".cms".
    c.txtCommessa.setText("   ");
    c.cmdCommessa_Click(0);
    EXPECT_TRUE(LeggiOrdine(".cms").startsWith("[DATI PRINCIPALI]\r\nCommessa=.cms\r\n"));
    EXPECT_EQ(Righe(c.lstActiveOrder), QStringList({"A.cms", "N5.cms", ".cms"}));
}

// Slots 0 to 50 all hold names, leaving none free; the order is still saved, and the box says it
// is not in production.
TEST_F(CommessaTest, NoFreeSlotStoresTheOrderAndSaysSo) {
    QStringList pieni;
    for (int i = 0; i < 51; ++i) pieni << "X" + QString::number(i) + ".cms";
    ListaAttive(pieni);
    c.cmdActiveOrder_Click(0);
    c.txtCommessa.setText("N4");
    c.cmdCommessa_Click(0);
    EXPECT_EQ(Riquadri(), QStringList({"Nessun posto libero fra le commesse in produzione: la commessa N4.cms è stata "
                                       "salvata ma non è in produzione."}));
    EXPECT_TRUE(QFileInfo::exists(cartella_.percorso("Orders/N4.cms")));
}

// Annulla after modify restores the shown order and unlocks the number. After new, it empties the
// editor, clears the file selection and disables the editor.
TEST_F(CommessaTest, AnnullaDropsTheEdit) {
    ScegliFile("Z.cms");
    c.cmdActiveOrder_Click(1);
    c.txtCliente.setText("altro");
    c.cmdCommessa_Click(1);
    EXPECT_EQ(c.txtCliente.Text(), "Bianchi");
    EXPECT_TRUE(c.txtCommessa.Enabled);
    c.cmdActiveOrder_Click(0);
    c.cmdCommessa_Click(1);
    EXPECT_TRUE(c.txtCommessa.Text().isEmpty());
    EXPECT_EQ(c.filOrders.ListIndex(), -1);
    EXPECT_FALSE(c.frmCommessa.Enabled);
}

// Keys typed into the date boxes. The typing is the box's: a box that takes
// the focus has its whole text selected, so the first digit replaces it; a
// box holds at most two characters.
struct CasoTasti {
    const char* nome;
    int casella;         // the box given the focus first
    const char* tasti;   // 'B' Backspace, 'T' Tab (the focus leaves), other characters as typed
    QStringList testi;   // the six boxes afterwards
    int fuoco;           // the box with the focus
    QStringList messaggi;
    friend std::ostream& operator<<(std::ostream& os, const CasoTasti& c) { return os << c.nome; }
};
class TastiData : public CommessaTest, public ::testing::WithParamInterface<CasoTasti> {};

// The loop plays the box's own typing: KeyPress filters each key, the text is edited as the box
// would edit it, then KeyUp may check, correct, move the focus or show a box.
TEST_P(TastiData, BoxesFilterCheckPassTheFocusAndPad) {
    const CasoTasti& k = GetParam();
    c.cmdActiveOrder_Click(0);
    c.SelezionaOpzione(Commessa::Avvio, 2);
    // All start boxes begin at "00", so only the typed boxes change.
    ScriviCaselle(Commessa::Avvio, QStringList(6, "00"));
    const auto indice = [&] {
        for (int i = 0; i < 6; ++i)
            if (c.ControlloAttivo == &c.txtStartOrder(i)) return i;
        return -1;
    };
    c.ControlloAttivo = &c.txtStartOrder(k.casella);
    int fuoco = k.casella;
    bool selezionato = true;
    for (const char* p = k.tasti; *p; ++p) {
        Etichetta& box = c.txtStartOrder(fuoco);
        // Tab runs the lost-focus check and moves to the next box, wrapping after the sixth.
        if (*p == 'T') {
            c.txtData_LostFocus(Commessa::Avvio, fuoco);
            fuoco = (fuoco + 1) % 6;
            c.ControlloAttivo = &c.txtStartOrder(fuoco);
            selezionato = true;
            continue;
        }
        const int codice = *p == 'B' ? 8 : *p;
        // A non-zero return lets the key through; 0 drops it.
        if (c.txtData_KeyPress(Commessa::Avvio, fuoco, codice)) {
            QString t = box.Text();
            // Backspace on selected text empties the box; otherwise it removes the last character.
            if (codice == 8) t = selezionato ? QString() : t.left(t.size() - 1);
            else if (selezionato) t = QString(QChar(codice));
            else if (t.size() < 2) t += QChar(codice);
            box.setText(t);
            selezionato = false;
        }
        const auto messaggi = dialoghi_->mostrati.size();
        // KeyUp gets the upper-case code, as a key code is.
        c.txtData_KeyUp(Commessa::Avvio, fuoco, codice == 8 ? 8 : toupper(codice));
        // The focus moved on, or came back to the box after a message.
        if (indice() != fuoco || dialoghi_->mostrati.size() != messaggi) {
            // The lost-focus check runs only when the focus moved, not when a box brought it back.
            if (indice() != fuoco) c.txtData_LostFocus(Commessa::Avvio, fuoco);
            fuoco = indice();
            selezionato = true;
        }
    }
    EXPECT_EQ(Caselle(Commessa::Avvio), k.testi);
    EXPECT_EQ(indice(), k.fuoco);
    EXPECT_EQ(Riquadri(), k.messaggi);
}
// Traced cases: a day of 35 leaves "09", an hour of 24 leaves "23" and minutes of 60 leave "59",
// each with its box shown and the focus kept. Two accepted digits pass the focus on, and twelve
// digits fill all six boxes and wrap to the first. A digit and Tab pad to "07", and non-digits are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Tasti, TastiData,
    ::testing::Values(
        CasoTasti{"giorno_35", 0, "35", {"09", "00", "00", "00", "00", "00"}, 0, {"Data sbagliata"}},
        CasoTasti{"mese_00", 1, "00", {"00", "03", "00", "00", "00", "00"}, 1, {"Data sbagliata"}},
        CasoTasti{"ore_24", 3, "24", {"00", "00", "00", "23", "00", "00"}, 3, {"Ora sbagliata"}},
        CasoTasti{"minuti_60", 4, "60", {"00", "00", "00", "00", "59", "00"}, 4, {"Ora sbagliata"}},
        CasoTasti{"ore_00", 3, "00", {"00", "00", "00", "00", "00", "00"}, 4, {}},
        CasoTasti{"anno_qualsiasi", 2, "99", {"00", "00", "99", "00", "00", "00"}, 3, {}},
        CasoTasti{"dodici_cifre", 0, "311227235958", {"31", "12", "27", "23", "59", "58"}, 0, {}},
        CasoTasti{"una_cifra_e_tab", 0, "7T", {"07", "00", "00", "00", "00", "00"}, 1, {}},
        CasoTasti{"zero_e_tab", 1, "0T", {"00", "00", "00", "00", "00", "00"}, 2, {}},
        CasoTasti{"backspace", 0, "1B", {"", "00", "00", "00", "00", "00"}, 0, {}},
        CasoTasti{"lettere_e_segni", 0, "a/: ", {"00", "00", "00", "00", "00", "00"}, 0, {}}),
    NomiCasi());

// The number box drops / : ? * " < > | ; = ! and the backslash, carriage return, codes 22, 127 and
// 0xE8. It lets blanks, dots, brackets, letters, digits and Backspace through.
TEST_F(CommessaTest, TheNameAndNotesFilters) {
    for (int k : std::initializer_list<int>{'/', ':', '?', '*', '"', '<', '>', '|', ';', '=', '!', '\\', 13, 22, 127, 0xE8})
        EXPECT_EQ(c.txtCommessa_KeyPress(k), 0) << k;
    for (int k : std::initializer_list<int>{' ', '.', '(', ')', '[', ']', '{', '}', '~', 'a', '0', 8}) EXPECT_EQ(c.txtCommessa_KeyPress(k), k) << k;
    // The notes box takes keys only while the editor is open.
    EXPECT_EQ(c.txtNote_KeyPress('x'), 0);
    c.cmdActiveOrder_Click(0);
    EXPECT_EQ(c.txtNote_KeyPress('x'), 'x');
    // The plant selector drops typed keys.
    EXPECT_EQ(c.cmbSavePlant_KeyPress('F'), 0);
}

// The restored window takes exactly 12975 by 7350, even from a larger height such as 7360, and the
// frame sits at 1000, 1000.
TEST_F(CommessaTest, RestoredWindowSnapsToItsMinimumAndTheFrameIsCentred) {
    double l = 10000, a = 5000;
    c.WindowState = StatoFinestra::Normale;
    c.Form_Resize(l, a, 14615, 8615);
    EXPECT_EQ(l, 12975);
    EXPECT_EQ(a, 7350);
    EXPECT_EQ(c.frmActiveOrder.Left, 1000);
    EXPECT_EQ(c.frmActiveOrder.Top, 1000);
    a = 7360;
    // Even with a zero client size, the height is set back to 7350.
    c.Form_Resize(l, a, 0, 0);
    EXPECT_EQ(a, 7350);
}

}  // namespace

}  // namespace
}  // namespace commessa_test
