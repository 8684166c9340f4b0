// The two-step order window driven through its model: the settings of
// [COMMESSA 2], the rights, the selected entry's description, every phase
// move, typed orders and box numbers, the synchronisation and the export.
#include <gtest/gtest.h>

#include "banco_commess2.h"
#include "comune/nomi_casi.h"
#include "platform/riscrittura.h"

namespace commess2_test {
namespace {
namespace {

// Each test starts from BancoCommess2's set-up: order mode 2, a [COMMESSA 2] section with no
// server, an open-orders file of two lines and the window already loaded. A test changes only what
// it needs before calling Prepara.
class Commess2Test : public BancoCommess2 {};

// ---------------------------------------------------------------------------
// [COMMESSA 2].

struct CasoImpostazioni {
    const char* nome;
    QByteArray sezione;  // the section's lines (none: no section at all)
    QList<int> caselle;  // AutoEnter, AvvisaSinc, InviaCSV, EliminaCDF, UsaCassone
    int archivio;        // the option selected, -1 none
    // Expected list indices of the two plant selectors, -1 when none is selected; macchinaB is
    // also expected as the record's IndiceImpiantoBonifica.
    int macchinaB, macchinaR;
    // Expected record numbers, not the stored ones: an index in range gives the index plus 5
    // (Lunghezza=10 gives 15, Nota1=45 gives 50), an empty or out-of-range value gives 0 and a
    // missing key gives 7.
    int lunghezza, nota1, nota2;
    QStringList testi;   // server, file (as the record holds it), CSV server, customer
};
std::ostream& operator<<(std::ostream& os, const CasoImpostazioni& c) { return os << c.nome; }

// Runs LoadsTheControlsAndTheRecord once per CasoImpostazioni, each named by its nome.
class ImpostazioniCommessa2Test : public Commess2Test, public ::testing::WithParamInterface<CasoImpostazioni> {};

TEST_P(ImpostazioniCommessa2Test, LoadsTheControlsAndTheRecord) {
    const CasoImpostazioni& k = GetParam();
    // An empty sezione writes a file with another section only, so [COMMESSA 2] is absent. That
    // keeps the "assente" case apart from "valori_vuoti", where every key is present with nothing
    // after the "=".
    cartella_.scrivi("Supervisore.INI", k.sezione.isEmpty() ? QByteArray("[Altro]\r\n") : "[COMMESSA 2]\r\n" + k.sezione);
    // The loader is called directly, without the refresh, so only the reading of the settings is
    // checked.
    CaricaImpostazioniCommesse();
    const CasellaSpunta* caselle[] = {&c.Chk_AutoEnter, &c.Chk_AvvisaSinc, &c.Chk_Copia_CSV, &c.Chk_Elimina_CDF, &c.Chk_UsaCassone};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(caselle[i]->Value(), k.caselle[i]) << i;
    int scelta = -1;
    // The selected archive option is the index whose value is 1; with none set it stays -1, which
    // is what an out-of-range ArchivioComm expects.
    for (int i = 0; i < 4; ++i)
        if (c.Opt_ArchivioComm(i).Value() == 1) scelta = i;
    EXPECT_EQ(scelta, k.archivio);
    const ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    EXPECT_EQ(c.Cmb_MacchinaB.ListIndex(), k.macchinaB);
    EXPECT_EQ(c.Cmb_MacchinaR.ListIndex(), k.macchinaR);
    EXPECT_EQ(imp.IndiceImpiantoBonifica, k.macchinaB);
    EXPECT_EQ(QList<int>({imp.LunghezzaCommessa, imp.InizioNota1, imp.InizioNota2}), QList<int>({k.lunghezza, k.nota1, k.nota2}));
    EXPECT_EQ(QStringList({imp.CartellaServerOrdini, imp.FileOrdiniAperti, imp.CartellaServerCSV, imp.ClientePredefinito}), k.testi);
    // The selector lists are fixed whatever the settings: 11 length entries (so Lunghezza=11 is
    // out of range), 46 entries for note 1 (so Nota1=45 is the last), and entry 75 of note 2 reads
    // "80", the index plus 5 as in the record.
    EXPECT_EQ(c.Cmb_Lunghezza.ListCount(), 11);
    EXPECT_EQ(c.Cmb_1Nota.ListCount(), 46);
    EXPECT_EQ(c.Cmb_2Nota.List(75), "80");
    // Loading shows no box, even for refused file names and out-of-range numbers.
    EXPECT_TRUE(Riquadri().isEmpty());
}

// Traced cases: a box is ticked only by a value that trims to "1" (" 1 " ticks, "01", "SI" and
// "yes" do not). ArchivioComm=1.6 selects option 2 and 7 selects none. MacchinaB=5 matches none of
// the three listed plants. Text values are trimmed and File loses its quotes.
INSTANTIATE_TEST_SUITE_P(
    Sezione, ImpostazioniCommessa2Test,
    ::testing::Values(
        CasoImpostazioni{"assente", "", {0, 0, 0, 0, 0}, 3, -1, -1, 7, 7, 7, {"C:\\", "Ordini.txt", "C:\\", "N/A"}},
        CasoImpostazioni{"valori_vuoti", "AutoEnter=\r\nArchivioComm=\r\nMacchinaB=\r\nMacchinaR=\r\nLunghezza=\r\nNota1=\r\nNota2=\r\n"
                                         "Server=\r\nFile=\r\nServerCSV=\r\nCliente=\r\n",
                         {0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, {"", "", "", ""}},
        CasoImpostazioni{"spunte", "AutoEnter= 1 \r\nAvvisaSinc=01\r\nInviaCSV=SI\r\nEliminaCDF=1\r\nUsaCassone=yes\r\n",
                         {1, 0, 0, 1, 0}, 3, -1, -1, 7, 7, 7, {"C:\\", "Ordini.txt", "C:\\", "N/A"}},
        CasoImpostazioni{"numeri", "Lunghezza=10\r\nNota1=45\r\nNota2=11\r\nArchivioComm=1.6\r\nMacchinaB=5\r\nMacchinaR=1\r\n",
                         {0, 0, 0, 0, 0}, 2, -1, 1, 15, 50, 16, {"C:\\", "Ordini.txt", "C:\\", "N/A"}},
        CasoImpostazioni{"fuori_scala", "Lunghezza=11\r\nNota1=-1\r\nArchivioComm=7\r\n",
                         {0, 0, 0, 0, 0}, -1, -1, -1, 0, 0, 7, {"C:\\", "Ordini.txt", "C:\\", "N/A"}},
        CasoImpostazioni{"testi", "Server= \\\\srv\\ordini \r\nFile=\"Lista.txt\"\r\nServerCSV=/csv/\r\nCliente=Bianchi\r\n",
                         {0, 0, 0, 0, 0}, 3, -1, -1, 7, 7, 7, {"\\\\srv\\ordini", "Lista.txt", "/csv/", "Bianchi"}},
        // A file name that is no plain name, or one of the station's files, counts as empty.
        CasoImpostazioni{"file_non_ammesso", "File=..\\Supervisore.INI\r\n", {0, 0, 0, 0, 0}, 3, -1, -1, 7, 7, 7,
                         {"C:\\", "", "C:\\", "N/A"}},
        CasoImpostazioni{"file_della_stazione", "File=elenco_bon.lst\r\n", {0, 0, 0, 0, 0}, 3, -1, -1, 7, 7, 7,
                         {"C:\\", "", "C:\\", "N/A"}}),
    NomiCasi());

// The refresh loads the settings and the plants; after that each option or selector change acts at
// once, writing its key back to [COMMESSA 2] and updating what depends on it.
TEST_F(Commess2Test, TheLoaderRunsTheClicksTheArchiveAndThePlantsFollow) {
    // Two order files and one CSV file, so each archive option lists a different set.
    cartella_.scrivi("Orders/A_00_B.cms", "x");
    cartella_.scrivi("Orders/B.cms", "x");
    cartella_.scrivi("CSV/A.CSV", "x");
    // The section lacks ArchivioComm, so the default option 3 is selected and filOrders shows the
    // CSV folder.
    cartella_.scrivi("Supervisore.INI", "[COMMESSA 2]\r\nServer=\r\nMacchinaB=1\r\nMacchinaR=2\r\nAutoEnter=1\r\n");
    Prepara();
    // No "ArchivioComm": the CSV files.
    EXPECT_EQ(Righe(c.filOrders), QStringList({"A.CSV"}));
    // The phase labels take the plant names: MacchinaB=1 gives "Fine Forno 1" on label 4 and
    // MacchinaR=2 gives "Fine Forno 2" on label 1.
    EXPECT_EQ(c.Lbl_Commesse2(4).Caption(), "Fine Forno 1");
    EXPECT_EQ(c.Lbl_Commesse2(1).Caption(), "Fine Forno 2");
    EXPECT_EQ(c.Opt_ArchivioComm(1).Caption, "Forno 1");
    EXPECT_EQ(c.Opt_ArchivioComm(2).Caption, "Forno 2");
    // The loaded states are written back as the operator's choices.
    EXPECT_EQ(LeggiIni("COMMESSA 2", "AutoEnter", "?"), "1");
    EXPECT_EQ(LeggiIni("COMMESSA 2", "ArchivioComm", "?"), "3");
    // Option 0 lists every .cms file of the order folder.
    c.Opt_ArchivioComm(0).setValue(1);
    EXPECT_EQ(LeggiIni("COMMESSA 2", "ArchivioComm", "?"), "0");
    EXPECT_EQ(Righe(c.filOrders), QStringList({"A_00_B.cms", "B.cms"}));
    // Option 0 is cleared before option 1 is set; option 1 then lists only A_00_B.cms, the file
    // ending in "_B".
    c.Opt_ArchivioComm(0).setValue(0);
    c.Opt_ArchivioComm(1).setValue(1);
    EXPECT_EQ(Righe(c.filOrders), QStringList({"A_00_B.cms"}));
    // The second plant chosen for tempering.
    c.Cmb_MacchinaR.setListIndex(1);
    EXPECT_EQ(LeggiIni("COMMESSA 2", "MacchinaR", "?"), "1");
    EXPECT_EQ(c.Lbl_Commesse2(1).Caption(), "Fine Forno 1");
    // A key typed into a selector changes nothing but the selections.
    EXPECT_EQ(c.Cmb_Macchina_KeyPress('a'), 0);
    EXPECT_EQ(c.Cmb_MacchinaR.ListIndex(), 1);
}

// Cmd_Applica checks the file name before anything is written. A refused name keeps the server
// frame open and writes no key. An accepted save writes the keys, updates the record and returns
// to the control frame.
TEST_F(Commess2Test, SaveAndCloseWritesTheRemoteSettingsAndRefusesAnotherFile) {
    Prepara();
    // Avanzate swaps the control frame for the server frame.
    c.Cmd_Avanzate_Click();
    EXPECT_TRUE(c.Frm_Server.Visible);
    EXPECT_FALSE(c.Frm_Controllo.Visible);
    // Password.Lst is refused like a station file; LeggiIni's "?" default shows that no File key
    // was written.
    c.Txt_CartellaRemota(1).setText("Password.Lst");
    c.Cmd_Applica_Click();
    EXPECT_EQ(Riquadri(), QStringList({"Il file delle commesse \"Password.Lst\" non è ammesso: deve essere un nome di "
                                       "file semplice e non un file della stazione."}));
    EXPECT_TRUE(c.Frm_Server.Visible);
    EXPECT_EQ(LeggiIni("COMMESSA 2", "File", "?"), "?");
    // Box 0 is the server folder, 1 the file and 3 the customer. Blanks are trimmed, so the server
    // is stored empty and the file as "Lista.txt".
    c.Txt_CartellaRemota(0).setText("  ");
    c.Txt_CartellaRemota(1).setText(" Lista.txt ");
    c.Txt_CartellaRemota(3).setText("Verdi");
    // The stored values are list indices: index 10 is written as "10" and gives a record length of
    // 15, and an unselected note list stores "-1".
    c.Cmb_Lunghezza.setListIndex(10);
    c.Cmb_1Nota.setListIndex(-1);
    c.Cmd_Applica_Click();
    EXPECT_TRUE(c.Frm_Controllo.Visible);
    EXPECT_FALSE(c.Frm_Server.Visible);
    EXPECT_EQ(LeggiIni("COMMESSA 2", "Server", "?"), "");
    EXPECT_EQ(LeggiIni("COMMESSA 2", "File", "?"), "Lista.txt");
    EXPECT_EQ(LeggiIni("COMMESSA 2", "Lunghezza", "?"), "10");
    EXPECT_EQ(LeggiIni("COMMESSA 2", "Nota1", "?"), "-1");
    EXPECT_EQ(ImpostazioniCommessa2().LunghezzaCommessa, 15);
    EXPECT_EQ(ImpostazioniCommessa2().ClientePredefinito, "Verdi");
    EXPECT_TRUE(Riquadri().isEmpty());  // an empty server folder copies nothing and says nothing
}

// ---------------------------------------------------------------------------
// Rights.

TEST_F(Commess2Test, TheRightsFollowTheUserLevel) {
    // Reads the enabled state of eleven controls in a fixed order, matched against each row of
    // casi.
    const auto abilitati = [this] {
        return QList<bool>({c.Cmd_ApriBonifica.Enabled, c.Cmd_AnnullaChiudiCommessa.Enabled, c.Cmd_Esporta.Enabled,
                            c.Cmd_Aggiorna.Enabled, c.Cmd_Nuova.Enabled, c.Frm_Controllo.Enabled, c.Chk_UsaCassone.Enabled,
                            c.Opt_ArchivioComm(3).Enabled, c.Cmb_MacchinaB.Enabled, c.Cmb_MacchinaR.Enabled,
                            c.Cmd_Avanzate.Enabled});
    };
    // Per level, the expected states and the archive lines' colour. At 0 nothing is enabled; at 10
    // only the first four buttons are. At 20 the new order, the control frame, the box option and
    // archive option 3 follow, with the enabled line colour. From 30 the plant selectors and
    // Avanzate are enabled too.
    const struct {
        int livello;
        QList<bool> abilitati;
        quint32 linee;
    } casi[] = {
        {0, {false, false, false, false, false, false, false, false, false, false, false}, Commess2::COLORE_LINEE_DISABILITATE},
        {10, {true, true, true, true, false, false, false, false, false, false, false}, Commess2::COLORE_LINEE_DISABILITATE},
        {20, {true, true, true, true, true, true, true, true, false, false, false}, Commess2::COLORE_LINEE_ABILITATE},
        {30, {true, true, true, true, true, true, true, true, true, true, true}, Commess2::COLORE_LINEE_ABILITATE},
        {50, {true, true, true, true, true, true, true, true, true, true, true}, Commess2::COLORE_LINEE_ABILITATE},
    };
    // The rows run with rising levels on the same window, so each row checks what
    // AbilitaComandiCommesse sets from the level current at the call.
    for (const auto& k : casi) {
        LivelloUtente() = static_cast<int16_t>(k.livello);
        AbilitaComandiCommesse();
        EXPECT_EQ(abilitati(), k.abilitati) << k.livello;
        EXPECT_EQ(quint32(c.Lin_ArchivioComm(4).BackColor), k.linee) << k.livello;
    }
}

// ---------------------------------------------------------------------------
// The selected entry's description.

struct CasoDescrizione {
    const char* nome;
    int lunghezza, nota1, nota2;
    const char* lista;      // the list clicked
    // The entry added to and clicked in the list; for CDF it must already be listed from the
    // open-orders file.
    QString voce;
    int contatoreB, contatoreR;  // -1: no file
    QString ordine;         // Lab_CommEvidenziata
    QString note;           // Lab_NoteComm
    // True when the order label is expected bold and red; in these cases that goes with a
    // repetition being shown.
    bool rosso;
};
std::ostream& operator<<(std::ostream& os, const CasoDescrizione& c) { return os << c.nome; }

class DescrizioneCommessa : public Commess2Test, public ::testing::WithParamInterface<CasoDescrizione> {};

// The open-orders file is rewritten and read again with the case's widths, then the entry is
// clicked and the two labels are compared.
TEST_P(DescrizioneCommessa, LabelsOfTheClickedEntry) {
    const CasoDescrizione& k = GetParam();
    // Three lines: an order with two notes at fixed columns, a five-character code, and a longer
    // code with spaces. Columns count from 1: column 10 is the "u" of "uno-uno-1" and column 19
    // the blank before "due-due-due-2".
    cartella_.scrivi("Ordini.txt", "AB1234   uno-uno-1 due-due-due-2\r\nAB123 corta\r\nABCDEFGH IJK LMN\r\n");
    Prepara();
    ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    // The widths are set after Prepara, and the open orders are then read again with
    // CaricaOrdiniAperti, so the description uses these widths.
    imp.LunghezzaCommessa = static_cast<int16_t>(k.lunghezza);
    imp.InizioNota1 = static_cast<int16_t>(k.nota1);
    imp.InizioNota2 = static_cast<int16_t>(k.nota2);
    CaricaOrdiniAperti(cartella_.percorso(), "Ordini.txt");
    // The phase files carry the repetition counter as Rw0_0 and are named after the entry with
    // "_B" or "_R".
    if (k.contatoreB >= 0) ScriviFase(k.voce + "_B.cms", "", k.contatoreB);
    if (k.contatoreR >= 0) ScriviFase(k.voce + "_R.cms", "", k.contatoreR);
    Elenco* lista = QByteArray(k.lista) == "CDF"          ? &c.Lst_CDF
                    : QByteArray(k.lista) == "Bonifica"   ? &c.Lst_Bonifica
                    : QByteArray(k.lista) == "Parcheggio" ? &c.Lst_Parcheggio
                                                          : &c.Lst_Chiuso;
    // Lst_CDF is filled from the open-orders file; the other lists get the entry added by hand.
    if (lista != &c.Lst_CDF) lista->AddItem(k.voce);
    Scegli(*lista, k.voce);
    EXPECT_EQ(c.Lab_CommEvidenziata.Caption(), k.ordine);
    EXPECT_EQ(c.Lab_NoteComm.Caption(), k.note);
    EXPECT_EQ(c.Lab_CommEvidenziata.FontBold, k.rosso);
    EXPECT_EQ(quint32(c.Lab_CommEvidenziata.ForeColor), k.rosso ? COLORE_ROSSO : Commess2::COLORE_TESTO_SCURO);
}

// Worked cases: with length 6, "AB1234_07" gives order AB1234 and box 07. A _B counter of 2 shows
// one redone bonifica in Parcheggio and Chiuso, but a counter of 1 already shows one in Bonifica.
// With notes at 10 and 19, the first runs up to the second's column; when they are swapped, each
// still ends where the other starts or at the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Voci, DescrizioneCommessa,
    ::testing::Values(
        CasoDescrizione{"parcheggio_cassone", 6, 0, 0, "Parcheggio", "AB1234_07", -1, -1, "Commessa: AB1234 - Cassone 07", "", false},
        CasoDescrizione{"trattino_finale", 6, 0, 0, "Parcheggio", "AB123_07", -1, -1, "Commessa: AB123 - Cassone 07", "", false},
        CasoDescrizione{"aperta", 6, 0, 0, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "", false},
        CasoDescrizione{"parcheggio_rifatta", 6, 0, 0, "Parcheggio", "AB1234_07", 2, -1,
                        "Commessa: AB1234 - Cassone 07 [Bonifiche rifatte = 1]", "", true},
        CasoDescrizione{"parcheggio_una", 6, 0, 0, "Parcheggio", "AB1234_07", 1, -1, "Commessa: AB1234 - Cassone 07", "", false},
        CasoDescrizione{"bonifica_una", 6, 0, 0, "Bonifica", "AB1234_07", 1, -1,
                        "Commessa: AB1234 - Cassone 07 [Bonifiche rifatte = 1]", "", true},
        CasoDescrizione{"chiusa_entrambe", 6, 0, 0, "Chiuso", "AB1234_07", 2, 3,
                        "Commessa: AB1234 - Cassone 07 [Bonifiche rifatte = 1 / Rinvenimenti rifatti = 2]", "", true},
        // No line of the open-orders file: no notes, no repetitions.
        CasoDescrizione{"senza_riga", 6, 10, 0, "Chiuso", "ZZ9999_01", 5, 5, "Commessa: ZZ9999 - Cassone 01", "", false},
        CasoDescrizione{"due_note", 6, 10, 19, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "uno-uno-1\r\ndue-due-due-2", false},
        CasoDescrizione{"note_invertite", 6, 19, 10, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "due-due-due-2\r\nuno-uno-1", false},
        CasoDescrizione{"solo_prima", 6, 9, 0, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "uno-uno-1 due-due-due-2", false},
        CasoDescrizione{"solo_seconda", 6, 0, 19, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "due-due-due-2", false},
        CasoDescrizione{"note_uguali", 6, 19, 19, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "due-due-due-2", false},
        CasoDescrizione{"nota_oltre_la_riga", 6, 60, 0, "CDF", "AB1234", -1, -1, "Commessa: AB1234", "", false},
        // Without a set length the open order is whole and a batch loses its box.
        CasoDescrizione{"lunghezza_NA_aperta", 0, 0, 0, "CDF", "ABCDEFGH IJK LMN", -1, -1, "Commessa: ABCDEFGH IJK LMN", "", false},
        CasoDescrizione{"lunghezza_NA_lotto", 0, 0, 0, "Parcheggio", "AB123 corta_05", 2, -1,
                        "Commessa: AB123 corta - Cassone 05 [Bonifiche rifatte = 1]", "", true}),
    NomiCasi());

// The five lists and filOrders share one selection: clicking any list clears the others, and a
// click in filOrders clears all five and the order label.
TEST_F(Commess2Test, OneSelectionAcrossTheFiveListsAndTheArchiveClearsThemAll) {
    // The INI written in SetUp stores ArchivioComm=0, so this file is listed in filOrders.
    cartella_.scrivi("Orders/X_00_R.cms", "x");
    // One entry per phase list, under the header that list's file uses: active for bonifica and
    // tempering, closed for parking and end.
    FileElenco("Elenco_Bon.lst", "B_00\r\n", true);
    FileElenco("Elenco_Par.lst", "P_00\r\n", false);
    FileElenco("Elenco_Rin.lst", "R_00\r\n", true);
    FileElenco("Elenco_End.lst", "E_00\r\n", false);
    Prepara();
    Elenco* liste[] = {&c.Lst_CDF, &c.Lst_Bonifica, &c.Lst_Parcheggio, &c.Lst_Rinvenimento, &c.Lst_Chiuso};
    for (Elenco* scelta : liste) {
        // Every other list is selected first, so the check after the click shows that the click
        // cleared them.
        for (Elenco* altra : liste)
            if (altra != scelta && altra->ListCount() > 0) altra->setListIndex(0);
        scelta->setListIndex(0);
        for (Elenco* altra : liste) EXPECT_EQ(altra->ListIndex(), altra == scelta ? 0 : -1);
        EXPECT_FALSE(c.Lab_CommEvidenziata.Caption().isEmpty());
    }
    c.filOrders.setListIndex(0);
    for (Elenco* l : liste) EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_TRUE(c.Lab_CommEvidenziata.Caption().isEmpty());
}

// The "*" in the batch name matches only itself. AX1_07_B.cms is left out, as are the file without
// a phase suffix and the one with another extension, while the "(1)" copy is listed.
TEST_F(Commess2Test, AClosedBatchListsItsPhaseFilesTakingTheNameLiterally) {
    for (const char* f : {"A*1_07_B.cms", "A*1_07_R.cms", "A*1_07_(1)_B.cms", "AX1_07_B.cms", "A*1_07.cms", "A*1_07_B.txt"})
        cartella_.scrivi(QString("Orders/") + f, "x");
    FileElenco("Elenco_End.lst", "A*1_07\r\n", false);
    Prepara();
    Scegli(c.Lst_Chiuso, "A*1_07");
    // The filter is two patterns joined by ";": the batch name, a "*", then each phase suffix.
    EXPECT_EQ(c.File_Esporta.Pattern(), "A*1_07*_B.cms;A*1_07*_R.cms");
    // The listing comes back in name order, so "(" sorts before "B".
    EXPECT_EQ(Righe(c.File_Esporta), QStringList({"A*1_07_(1)_B.cms", "A*1_07_B.cms", "A*1_07_R.cms"}));
}

TEST_F(Commess2Test, ResizeKeepsTheMinimumAndCentresTheFrame) {
    double l = 9000, a = 6000;
    c.WindowState = StatoFinestra::Normale;
    c.Form_Resize(l, a, 9000, 6000);
    // A restored window below the minimum is grown to 15360 by 8670.
    EXPECT_EQ(QList<double>({l, a}), QList<double>({15360, 8670}));
    c.WindowState = StatoFinestra::Massimizzata;
    l = 9000;
    // A maximised window keeps the width passed in, and the frame is centred in the 20000 by 10000
    // client: left (20000 - 15120) / 2 = 2440, top (10000 - 7935) / 2 = 1032.5.
    c.Form_Resize(l, a, 20000, 10000);
    EXPECT_EQ(l, 9000);
    EXPECT_EQ(QList<double>({c.frmActiveOrder.Left, c.frmActiveOrder.Top}), QList<double>({(20000 - 15120) / 2.0, (10000 - 7935) / 2.0}));
    // Closing sends the batch command to the page, like the classic window's exit.
    c.QueryUnload();
    EXPECT_EQ(comandi_, QStringList({NomiComandi().ComandoLotto}));
}

// ---------------------------------------------------------------------------
// The synchronisation of the open-orders file.

TEST_F(Commess2Test, TheSynchronisationCopiesOverTheLocalFileOrSaysItFailed) {
    QDir().mkpath(cartella_.percorso("server"));
    cartella_.scrivi("server/Ordini.txt", "NUOVA1 dal server\r\n");
    // Server points at the folder holding the new file, and AvvisaSinc asks for a box on success.
    Impostazione("Server", cartella_.percorso("server"));
    Impostazione("AvvisaSinc", "1");
    Prepara();
    // The refresh copies the server file over the local Ordini.txt.
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "NUOVA1 dal server\r\n");
    EXPECT_EQ(Riquadri(), QStringList({"Sincronizzazione completata."}));
    // Listed at the next refresh, not at the one that copied it.
    EXPECT_EQ(Righe(c.Lst_CDF), QStringList({"AB1234", "CD5678"}));
    Prepara();
    // The second refresh reads the copied file, so the open list now holds NUOVA1 alone.
    EXPECT_EQ(Righe(c.Lst_CDF), QStringList({"NUOVA1"}));
    // Clears the boxes shown so far, so the next check sees only the failure.
    Riquadri();
    // A missing server folder is reported even with AvvisaSinc off, and the local file keeps the
    // last copy.
    Impostazione("Server", cartella_.percorso("manca"));
    Impostazione("AvvisaSinc", "0");
    Prepara();
    EXPECT_EQ(Riquadri(), QStringList({"Collegamento con il server fallito.\rIl file delle commesse non è stato aggiornato."}));
    EXPECT_EQ(cartella_.leggi("Ordini.txt"), "NUOVA1 dal server\r\n");
}

}  // namespace

}  // namespace
}  // namespace commess2_test
