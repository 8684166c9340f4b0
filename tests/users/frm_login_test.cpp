// The login window: activation, the login, user management and the
// Local/Remote key passwords.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "banco_utenti.h"
#include "comune/nomi_casi.h"
#include "config/ini.h"
#include "users/livello.h"
#include "platform/riscrittura.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"

namespace frm_login_test {
namespace {
namespace {

class FrmLoginTest : public BancoUtenti {
protected:
    void SetUp() override {
        BancoUtenti::SetUp();
        // Records are written in this order, and the list check further down finds them in the
        // same order in ListaFile.
        Utente("Anna", "Segreta#1", 10);
        Utente("Carlo", "uno", 20);
        // Two records share the name "Carlo" with different passwords; the login takes the record
        // where name and password both match, so the password alone picks level 20 or 30.
        Utente("Carlo", "due", 30);
        // A level-0 record still logs in as a named user: the Dino case keeps his name on the
        // panel instead of "Utente non inserito".
        Utente("Dino", "dd", 0);
        // The Logins case for this record expects level 20, so a file line matching the service
        // account wins over the built-in level-50 account, which is listed after all file users.
        Utente("Service", "Tr4ck9x", 20);  // a file user before the service account
    }
    // A login at the login frame of a freshly shown window.
    void Login(const QString& nome, const QString& password) {
        // The window is shown at the level already held, so its frames carry the rights of the
        // previous login.
        Attiva(LivelloUtente());
        // Read only to drain the boxes shown so far, so the checks after the login see only its
        // own boxes.
        Riquadri();
        frmLogin& f = FrmLogin();
        f.txtUserName.setText(nome);
        f.txtPassword.setText(password);
        f.cmdOK_Click();
    }
    // Each call returns the on-screen journal lines added since the previous call as "code|text";
    // a first call at the start of a test sets the mark.
    RigheNuoveGiornale schermo_;
};

struct CasoLogin {
    const char* nome;
    const char* password;
    int livello;           // -1: no user matched
    // Joined to "Utente: " on a match and to "Utente non inserito" on a miss; a miss has an empty
    // name, so only the level-0 label follows.
    const char* utente;    // what panel 1 and the journal show after the label
    // Prints the case as name_password, which NomiCasi turns into the case name.
    friend std::ostream& operator<<(std::ostream& os, const CasoLogin& c) {
        return os << c.nome << "_" << c.password;
    }
};
class Logins : public FrmLoginTest, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(Logins, LevelStatusBarAndBothJournalLines) {
    const CasoLogin& c = GetParam();
    schermo_();
    // A success sets the case's level and a miss drops to 0; neither keeps this 30.
    LivelloUtente() = 30;  // a user logged in before: every login replaces him
    Login(QString::fromUtf8(c.nome), QString::fromUtf8(c.password));
    const bool riuscito = c.livello >= 0;
    EXPECT_EQ(LivelloUtente(), riuscito ? c.livello : 0);
    const QString utente = QString::fromUtf8(c.utente);
    // For example, "Carlo"/"due" gives "Utente: Carlo (Amministratore)" and a miss gives "Utente
    // non inserito (Solo visualizzazione)".
    EXPECT_EQ(mdiForm().StatusBar.Panels(1).Text, (riuscito ? "Utente: " : "Utente non inserito") + utente);
    const QString testo = (riuscito ? ": Login utente " : ": Login utente non inserito ") + utente;
    EXPECT_EQ(schermo_(), QStringList{"100009|" + testo});
    // The file line has the same code and text, with " - ", the fixed clock time and CRLF in
    // between.
    EXPECT_EQ(FileGiornale(), ("100009 - 09/03/26 07:05:30" + testo + "\r\n").toUtf8());
    EXPECT_EQ(comandiPagina_, 1);  // the users command hides the window
    EXPECT_TRUE(FrmLogin().txtPassword.Text().isEmpty());
    EXPECT_TRUE(Riquadri().isEmpty());  // no box, also when nothing matched
}

// Matching is exact: a different letter case in the name or password, a trailing space in either,
// or both fields empty all match nobody.
INSTANTIATE_TEST_SUITE_P(
    Utenti, Logins,
    ::testing::Values(CasoLogin{"Anna", "Segreta#1", 10, "Anna (Operatore)"},
                      CasoLogin{"anna", "Segreta#1", -1, " (Solo visualizzazione)"},
                      CasoLogin{"Anna", "segreta#1", -1, " (Solo visualizzazione)"},
                      CasoLogin{"Anna ", "Segreta#1", -1, " (Solo visualizzazione)"},
                      CasoLogin{"Anna", "Segreta#1 ", -1, " (Solo visualizzazione)"},
                      CasoLogin{"Carlo", "uno", 20, "Carlo (Tecnico)"},
                      CasoLogin{"Carlo", "due", 30, "Carlo (Amministratore)"},
                      CasoLogin{"Dino", "dd", 0, "Dino (Solo visualizzazione)"},
                      CasoLogin{"Service", "Tr4ck9x", 20, "Service (Tecnico)"},
                      CasoLogin{"", "", -1, " (Solo visualizzazione)"}),
    NomiCasi());

TEST_F(FrmLoginTest, TheServiceAccountIsTheOnlyWayToLevel50) {
    // Without the file user of the same name and password, the account logs in.
    cartella_.scrivi(NOME_FILE_UTENTI, RecordUtente("Mallory", "x", 50) + RecordUtente("Eva", "y", 40));
    Login("Service", "Tr4ck9x");
    EXPECT_EQ(LivelloUtente(), 50);
    // Level 50 also gets the Local/Remote key, as every level from 30 up does in DirittoTasto.
    EXPECT_TRUE(TastoRemotoAutorizzato());
    // A file line of level 50 or of a level the file cannot give logs nobody in.
    for (const char* nome : {"Mallory", "Eva"}) {
        Login(nome, nome == QLatin1String("Mallory") ? "x" : "y");
        // A record of level 50, or of 40, which is not one of the four levels the file can give,
        // is refused like a wrong password.
        EXPECT_EQ(LivelloUtente(), 0) << nome;
        EXPECT_EQ(mdiForm().StatusBar.Panels(1).Text, "Utente non inserito (Solo visualizzazione)");
    }
    // The refused records stay in the file byte for byte; the login neither drops nor rewrites
    // them.
    EXPECT_EQ(cartella_.leggi(NOME_FILE_UTENTI), RecordUtente("Mallory", "x", 50) + RecordUtente("Eva", "y", 40));
}

TEST_F(FrmLoginTest, AFailedLoginAfterAGoodOneDropsLevelAndKey) {
    Login("Carlo", "due");
    EXPECT_EQ(LivelloUtente(), 30);
    EXPECT_TRUE(TastoRemotoAutorizzato());
    // Level 30 enables the edit command; the failed login below must take it away again.
    EXPECT_TRUE(FrmLogin().Cmd_Modifica.Enabled);  // the rights of the level are applied
    // A wrong password for an existing name logs out the previous user: level 0, key right
    // withdrawn, rights of level 0 applied.
    Login("Carlo", "tre");
    EXPECT_EQ(LivelloUtente(), 0);
    EXPECT_FALSE(TastoRemotoAutorizzato());
    EXPECT_FALSE(FrmLogin().Cmd_Modifica.Enabled);
    EXPECT_EQ(mdiForm().StatusBar.Panels(1).Text, "Utente non inserito (Solo visualizzazione)");
    // No typed text reaches the journal.
    EXPECT_EQ(FileGiornale(), "100009 - 09/03/26 07:05:30: Login utente Carlo (Amministratore)\r\n"
                              "100009 - 09/03/26 07:05:30: Login utente non inserito  (Solo visualizzazione)\r\n");
    // The failed line has two spaces because the empty name comes before " (Solo
    // visualizzazione)".
    EXPECT_EQ(schermo_(), QStringList({"100009|: Login utente Carlo (Amministratore)",
                                       "100009|: Login utente non inserito  (Solo visualizzazione)"}));
}

// The key handlers return the key to let it through, or 0 to swallow it.
TEST_F(FrmLoginTest, EnterOrDollarMovesOnAndLogsInWithoutBeingTyped) {
    Attiva(0);
    frmLogin& f = FrmLogin();
    EXPECT_EQ(f.ControlloAttivo, &f.txtUserName);
    EXPECT_EQ(f.txtUserName_KeyPress('a'), 'a');
    // '$' is swallowed and moves focus to the password, just as Enter (13) does below.
    EXPECT_EQ(f.txtUserName_KeyPress('$'), 0);
    EXPECT_EQ(f.ControlloAttivo, &f.txtPassword);
    f.ControlloAttivo = &f.txtUserName;
    EXPECT_EQ(f.txtUserName_KeyPress(13), 0);
    EXPECT_EQ(f.ControlloAttivo, &f.txtPassword);
    f.txtUserName.setText("Anna");
    f.txtPassword.setText("Segreta#1");
    // In the password box '$' is swallowed and logs in as cmdOK would, then sends the page
    // command.
    EXPECT_EQ(f.txtPassword_KeyPress('$'), 0);
    EXPECT_EQ(LivelloUtente(), 10);
    EXPECT_EQ(comandiPagina_, 1);
    // A second showing at level 10 checks that Enter in the password box also logs in.
    Attiva(10);
    f.txtUserName.setText("Carlo");
    f.txtPassword.setText("uno");
    EXPECT_EQ(f.txtPassword_KeyPress(13), 0);
    EXPECT_EQ(LivelloUtente(), 20);
}

TEST_F(FrmLoginTest, AnnullaAndTheCloseBoxOnlySendTheCommand) {
    Login("Anna", "Segreta#1");
    const QString pannello = mdiForm().StatusBar.Panels(1).Text;
    const QByteArray giornale = FileGiornale();
    schermo_();
    Attiva(10);
    FrmLogin().txtUserName.setText("Carlo");
    FrmLogin().txtPassword.setText("due");
    FrmLogin().Cmd_AnnullaUtente_Click();
    FrmLogin().QueryUnload();
    // One command from the login plus one each from Annulla and the close box makes 3.
    EXPECT_EQ(comandiPagina_, 3);
    // The typed "Carlo"/"due" is never checked: level, panel, journal and screen all stay as the
    // first login left them.
    EXPECT_EQ(LivelloUtente(), 10);
    EXPECT_EQ(mdiForm().StatusBar.Panels(1).Text, pannello);
    EXPECT_EQ(FileGiornale(), giornale);
    EXPECT_TRUE(schermo_().isEmpty());
    FrmLogin().Hide();  // hidden, it keeps no typed password
    EXPECT_TRUE(FrmLogin().txtPassword.Text().isEmpty());
}

// One case: the user's level, his password, the remote-key sequence set before the login, and the
// expected key right.
struct CasoTasto {
    int livello;
    const char* password;
    const char* sequenza;
    bool autorizzato;
    friend std::ostream& operator<<(std::ostream& os, const CasoTasto& c) {
        return os << "livello_" << c.livello << "_" << c.password << "_sequenza_" << c.sequenza;
    }
};
// Built directly on BancoUtenti, so the only user this test adds is "Ugo".
class DirittoTasto : public BancoUtenti, public ::testing::WithParamInterface<CasoTasto> {};

TEST_P(DirittoTasto, DecidedAtLoginByLevelAndSequence) {
    const CasoTasto& c = GetParam();
    Utente("Ugo", c.password, c.livello);
    SequenzaTastoRemoto() = c.sequenza;
    // Preset to the opposite of the expected value, so the login must set the flag in both
    // directions.
    TastoRemotoAutorizzato() = !c.autorizzato;
    Attiva(0);
    FrmLogin().txtUserName.setText("Ugo");
    FrmLogin().txtPassword.setText(c.password);
    FrmLogin().cmdOK_Click();
    ASSERT_EQ(LivelloUtente(), c.livello);
    EXPECT_EQ(TastoRemotoAutorizzato(), c.autorizzato);
}

// Level 0 never gets the key and level 30 always does. Levels 10 and 20 get it only when the
// sequence is non-empty and ends their password, case-sensitively: "xab" fails against "AB".
INSTANTIATE_TEST_SUITE_P(Livelli, DirittoTasto,
                         ::testing::Values(CasoTasto{0, "ab#1", "#1", false}, CasoTasto{10, "ab#1", "#1", true},
                                           CasoTasto{10, "ab#1", "", false}, CasoTasto{10, "ab#1", "#2", false},
                                           CasoTasto{20, "xAB", "AB", true}, CasoTasto{20, "xab", "AB", false},
                                           CasoTasto{30, "x", "", true}, CasoTasto{30, "x", "zz", true}),
                         NomiCasi());

TEST_F(FrmLoginTest, ASequenceChangedAfterTheLoginCountsFromTheNextLogin) {
    SequenzaTastoRemoto().clear();
    Login("Anna", "Segreta#1");
    EXPECT_FALSE(TastoRemotoAutorizzato());
    // The first answer sets the sequence and the second cancels the second box.
    dialoghi_->risposte = {"#1", "<ANNULLA>"};
    Attiva(30);
    FrmLogin().cmd_TastoLocRem_Click();
    EXPECT_EQ(SequenzaTastoRemoto(), "#1");
    // The right was decided at the earlier login and is not recomputed when the sequence changes.
    EXPECT_FALSE(TastoRemotoAutorizzato());
    // Puts the level back to Anna's, so the next window is shown at her rights.
    LivelloUtente() = 10;
    Login("Anna", "Segreta#1");
    // "Segreta#1" now ends with "#1", so the next login grants the key.
    EXPECT_TRUE(TastoRemotoAutorizzato());
}

// After a level is applied and the window shown.
TEST_F(FrmLoginTest, TheRightsOfTheFramesAtEachLevel) {
    // The management box shows and edit/delete are enabled from level 30; the password list shows
    // only at 50.
    const struct {
        int livello;
        bool gestisci, modifica, lista;
    } casi[] = {{0, false, false, false}, {10, false, false, false}, {20, false, false, false},
                {30, true, true, false}, {50, true, true, true}};
    for (const auto& c : casi) {
        LivelloUtente() = static_cast<int16_t>(c.livello);
        ApplicaLivelloUtente();
        Attiva(c.livello);
        const frmLogin& f = FrmLogin();
        EXPECT_EQ(f.Chk_Gestisci.Visible, c.gestisci) << c.livello;
        EXPECT_EQ(f.Cmd_Modifica.Enabled, c.modifica) << c.livello;
        EXPECT_EQ(f.Cmd_EliminaUtente.Enabled, c.modifica) << c.livello;
        EXPECT_EQ(f.Chk_ListaPassword.Visible, c.lista) << c.livello;
        // Each showing resets the frames: only the password frame is visible, whatever the level.
        EXPECT_TRUE(f.Frm_PassW.Visible);
        EXPECT_FALSE(f.Frm_Gestione.Visible || f.Frm_ModificaPass.Visible || f.Frm_CancellaPW.Visible);
        EXPECT_FALSE(f.ListaFile.Visible);
    }
}

TEST_F(FrmLoginTest, ActivationListsTheValidUsersAndTheServiceAccountLast) {
    Attiva(0);
    const frmLogin& f = FrmLogin();
    // ListaFile holds the raw name,password,level of each valid file record, then the built-in
    // level-50 account last.
    EXPECT_EQ(f.ListaFile.Voci(), std::vector<QString>({"Anna,Segreta#1,10", "Carlo,uno,20", "Carlo,due,30", "Dino,dd,0",
                                                        "Service,Tr4ck9x,20", "Service,Tr4ck9x,50"}));
    // The deletion list holds only file users, as "name (label)", so the built-in account cannot
    // be picked for deletion.
    EXPECT_EQ(f.Cmb_Elimina.Voci(), std::vector<QString>({"Anna (Operatore)", "Carlo (Tecnico)", "Carlo (Amministratore)",
                                                          "Dino (Solo visualizzazione)", "Service (Tecnico)"}));
    EXPECT_EQ(f.Cmb_Elimina.ListIndex(), 0);
    // Index i stands for level 10*i: the adding test picks index 2 and reads level 20.
    EXPECT_EQ(f.Cmb_Livello.Voci(),
              std::vector<QString>({"Solo visualizzazione", "Operatore", "Tecnico", "Amministratore"}));
    EXPECT_TRUE(Riquadri().isEmpty());
}

// A missing, damaged or foreign file: a warning below level 50, the valid
// users and "Service" always, the file as it was.
TEST_F(FrmLoginTest, AMissingOrDamagedFileIsReportedAndNobodyIsLockedOut) {
    // One valid record; the cases below mix it with broken lines.
    const QByteArray buona = RecordUtente("Ugo", "u", 10);
    const struct {
        const char* nome;
        QByteArray contenuto;  // empty: no file
        int utenti;
    } casi[] = {{"mancante", QByteArray(), 0},
                {"danneggiato", buona + "1,2,3\r\n" + buona.left(40) + "\r\n", 1},
                {"altra chiave", QByteArray("3000,") + buona.mid(5), 0}};
    for (const auto& c : casi) {
        QFile::remove(cartella_.percorso(NOME_FILE_UTENTI));
        if (!c.contenuto.isEmpty()) cartella_.scrivi(NOME_FILE_UTENTI, c.contenuto);
        for (int livello : {0, 30, 50}) {
            Attiva(livello);
            // Below level 50 the warning Stringa(1211) is shown; at level 50 no box appears.
            const QStringList attesi = livello == 50 ? QStringList() : QStringList{Stringa(1211)};
            ASSERT_EQ(dialoghi_->mostrati.size(), attesi.size()) << c.nome;
            if (!attesi.isEmpty()) {
                EXPECT_EQ(dialoghi_->mostrati[0].stile, Msg::Esclamazione) << c.nome;
                EXPECT_EQ(dialoghi_->mostrati[0].titolo, "Modifica utenti");
            }
            EXPECT_EQ(Riquadri(), attesi) << c.nome;
            const frmLogin& f = FrmLogin();
            // The valid users come first and the built-in account last, at index c.utenti.
            ASSERT_EQ(f.ListaFile.ListCount(), c.utenti + 1) << c.nome;
            EXPECT_EQ(f.ListaFile.List(c.utenti), "Service,Tr4ck9x,50");
            if (c.contenuto.isEmpty()) break;  // the next load finds the file made empty
            // Loading a bad file never rewrites it.
            EXPECT_EQ(FileUtenti(), c.contenuto) << c.nome;
        }
    }
    EXPECT_EQ(FileUtenti(), QByteArray("3000,") + buona.mid(5));
    // The service account logs in whatever the file holds.
    LivelloUtente() = 0;
    // Even with no valid user in the file, the service account still reaches level 50.
    Login("Service", "Tr4ck9x");
    EXPECT_EQ(LivelloUtente(), 50);
}

struct CasoAggiunta {
    std::string nome;
    std::string password;
    std::string conferma;
    // The text id of the expected critical box.
    int messaggio;  // 0: added
    friend std::ostream& operator<<(std::ostream& os, const CasoAggiunta& c) {
        return os << c.messaggio << "_" << c.nome << "_" << c.password << "_" << c.conferma;
    }
};
class Aggiunte : public BancoUtenti, public ::testing::WithParamInterface<CasoAggiunta> {};

// The checks run in their order; the first that fails shows its box, writes
// nothing and keeps the frame.
TEST_P(Aggiunte, ChecksInTheirOrder) {
    const CasoAggiunta& c = GetParam();
    Utente("Ugo", "u", 10);
    const QByteArray prima = FileUtenti();
    Attiva(30);
    frmLogin& f = FrmLogin();
    // Opens the management frame before the edit command, as a user would.
    f.Chk_Gestisci.setValue(1);
    f.Cmd_Modifica_Click();
    EXPECT_EQ(f.ControlloAttivo, &f.Txt_NewUser);
    f.Cmb_Livello.setListIndex(2);
    EXPECT_EQ(f.LivelloNuovoUtente, 20);
    f.Txt_NewUser.setText(QString::fromStdString(c.nome));
    f.Txt_NewPassWord(0).setText(QString::fromStdString(c.password));
    f.Txt_NewPassWord(1).setText(QString::fromStdString(c.conferma));
    f.Cmd_Conferma_Click();
    if (c.messaggio) {
        ASSERT_EQ(dialoghi_->mostrati.size(), 1);
        EXPECT_EQ(dialoghi_->mostrati[0].stile, Msg::Critico);
        EXPECT_EQ(dialoghi_->mostrati[0].titolo, "Modifica utenti");
        EXPECT_EQ(dialoghi_->mostrati[0].testo, Stringa(c.messaggio));
        EXPECT_EQ(FileUtenti(), prima);
    } else {
        EXPECT_TRUE(dialoghi_->mostrati.isEmpty());
        // The new record is appended at the end of the file with level 20.
        EXPECT_EQ(FileUtenti(), prima + RecordUtente(QString::fromStdString(c.nome), QString::fromStdString(c.password), 20));
        // The deletion list gains the new user as its last entry.
        EXPECT_EQ(f.Cmb_Elimina.List(f.Cmb_Elimina.ListCount() - 1), QString::fromStdString(c.nome) + " (Tecnico)");
    }
    // Either way: the boxes emptied, the frame and the level kept.
    EXPECT_TRUE(f.Frm_ModificaPass.Visible);
    EXPECT_EQ(f.Cmb_Livello.ListIndex(), 2);
    EXPECT_TRUE(f.Txt_NewUser.Text().isEmpty() && f.Txt_NewPassWord(0).Text().isEmpty() &&
                f.Txt_NewPassWord(1).Text().isEmpty());
}

// Twenty characters: exactly 20 are accepted, 21 are refused for the name and for the password.
const std::string VENTI = "abcdefghijklmnopqrst";
// The order of the checks follows from the cases. A mismatched confirmation (1223, case-sensitive)
// wins even over an empty name. Next come a password that is empty or too long (1224), a name that
// is empty or too long (1225), a comma (1226, ahead of '$'), then '$' (1228), then tab, DEL or Ω
// (1229). Spaces, é and a duplicate of "Ugo" pass.
INSTANTIATE_TEST_SUITE_P(
    Controlli, Aggiunte,
    ::testing::Values(CasoAggiunta{"", "a", "b", 1223}, CasoAggiunta{"x", "Pw", "pw", 1223},
                      CasoAggiunta{"x", "", "", 1224}, CasoAggiunta{"x", VENTI + "u", VENTI + "u", 1224},
                      CasoAggiunta{"", "pw", "pw", 1225}, CasoAggiunta{VENTI + "u", "pw", "pw", 1225},
                      CasoAggiunta{"a,b", "pw", "pw", 1226}, CasoAggiunta{"ab", "p,w", "p,w", 1226},
                      CasoAggiunta{"a,$", "pw", "pw", 1226}, CasoAggiunta{"a$", "pw", "pw", 1228},
                      CasoAggiunta{"ab", "p$", "p$", 1228}, CasoAggiunta{"a\tb", "pw", "pw", 1229},
                      CasoAggiunta{"ab", "pΩ", "pΩ", 1229}, CasoAggiunta{"a\x7f", "pw", "pw", 1229},
                      CasoAggiunta{"Ugo", "u", "u", 0}, CasoAggiunta{" é Ugo", " pw ", " pw ", 0},
                      CasoAggiunta{VENTI, VENTI, VENTI, 0}),
    NomiCasi());

TEST_F(FrmLoginTest, AnAddThatCannotBeWrittenSays1227AndListsTheFile) {
    QFile::remove(cartella_.percorso(NOME_FILE_UTENTI));
    // A directory at the file's path, so writing the file cannot succeed.
    ASSERT_TRUE(QDir().mkdir(cartella_.percorso(NOME_FILE_UTENTI)));  // no file can be opened there
    Attiva(30);
    Riquadri();
    frmLogin& f = FrmLogin();
    f.Cmd_Modifica_Click();
    f.Txt_NewUser.setText("Ugo");
    f.Txt_NewPassWord(0).setText("pw");
    f.Txt_NewPassWord(1).setText("pw");
    f.Cmd_Conferma_Click();
    EXPECT_EQ(Riquadri(), QStringList{Stringa(1227)});
    // After the failed write the lists reload from a path that holds no records: only the built-in
    // account, and no deletion entry.
    EXPECT_EQ(f.ListaFile.Voci(), std::vector<QString>{"Service,Tr4ck9x,50"});
    EXPECT_EQ(f.Cmb_Elimina.ListCount(), 0);
}

class Eliminazione : public BancoUtenti {
protected:
    void SetUp() override {
        BancoUtenti::SetUp();
        // A damaged line and a line of a level the file cannot give stand
        // between the users: the deletion list leaves them out.
        dati_ = RecordUtente("Anna", "a", 10) + "guasta\r\n" + RecordUtente("Eva", "e", 40) +
                RecordUtente("Bruno", "b", 20) + RecordUtente("Carlo", "c", 30);
        cartella_.scrivi(NOME_FILE_UTENTI, dati_);
        Attiva(30);
        Riquadri();
        FrmLogin().Chk_Gestisci.setValue(1);
        // Entries are Anna, Bruno and Carlo, so index 1 selects Bruno although two skipped lines
        // come before him in the file.
        FrmLogin().Cmd_EliminaUtente_Click();
        ASSERT_TRUE(FrmLogin().Frm_CancellaPW.Visible);
        FrmLogin().Cmb_Elimina.setListIndex(1);
    }
    QByteArray dati_;
};

TEST_F(Eliminazione, EachEntryDeletesTheLineItCameFrom) {
    frmLogin& f = FrmLogin();
    ASSERT_EQ(f.Cmb_Elimina.List(1), "Bruno (Tecnico)");
    // "No" writes nothing and leaves the deletion frame open.
    dialoghi_->risposte = {"No"};
    f.Cmd_Elimina_Click();
    EXPECT_EQ(Riquadri(), QStringList{"Eliminare l'utente Bruno (Tecnico) dalla lista?"});
    EXPECT_EQ(FileUtenti(), dati_);
    EXPECT_TRUE(f.Frm_CancellaPW.Visible);

    dialoghi_->risposte = {"Si"};
    f.Cmd_Elimina_Click();
    EXPECT_EQ(dialoghi_->mostrati.at(0).stile, Msg::SiNo | Msg::Domanda);
    EXPECT_EQ(Riquadri(), QStringList({"Eliminare l'utente Bruno (Tecnico) dalla lista?", Stringa(1222)}));
    // Every other line written back as it was, the damaged ones too.
    EXPECT_EQ(FileUtenti(), RecordUtente("Anna", "a", 10) + "guasta\r\n" + RecordUtente("Eva", "e", 40) +
                                RecordUtente("Carlo", "c", 30));
    // Both lists are reloaded from the rewritten file; ListaFile again skips the damaged line.
    EXPECT_EQ(f.Cmb_Elimina.Voci(), std::vector<QString>({"Anna (Operatore)", "Carlo (Amministratore)"}));
    EXPECT_EQ(f.ListaFile.Voci(),
              std::vector<QString>({"Anna,a,10", "Eva,e,40", "Carlo,c,30", "Service,Tr4ck9x,50"}));
    // A completed deletion returns to the management frame.
    EXPECT_TRUE(f.Frm_Gestione.Visible);
    EXPECT_FALSE(f.Frm_CancellaPW.Visible);
}

TEST_F(Eliminazione, AFailedRewriteLeavesTheFileAndListsTheUserAgain) {
    // Makes the rewrite fail at its "rinomina" phase.
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "rinomina"; });
    dialoghi_->risposte = {"Si"};
    FrmLogin().Cmd_Elimina_Click();
    ImpostaGuastoRiscrittura(nullptr);
    EXPECT_EQ(Riquadri(), QStringList({"Eliminare l'utente Bruno (Tecnico) dalla lista?",
                                       StringaCon(2971, PercorsoFileUtenti())}));
    EXPECT_EQ(FileUtenti(), dati_);
    // No temporary file is left in the folder, hidden files included.
    EXPECT_EQ(QDir(cartella_.percorso()).entryList(QDir::Files | QDir::Hidden),
              QStringList{NOME_FILE_UTENTI});
    // Its bytes all kept; the passwords already kept to the owner alone.
    EXPECT_EQ(ModoFile(cartella_.percorso(NOME_FILE_UTENTI)), 0600);
    // The user is listed again at the same index.
    EXPECT_EQ(FrmLogin().Cmb_Elimina.List(1), "Bruno (Tecnico)");
    // Failing at the "scritto" phase instead: the call reports false and the file stays unchanged.
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "scritto"; });
    EXPECT_FALSE(FrmLogin().EliminaRigaUtenti(0));
    ImpostaGuastoRiscrittura(nullptr);
    EXPECT_EQ(FileUtenti(), dati_);
}

// The file holds passwords: a rewrite leaves it to its owner alone, whatever
// others could do with it before.
TEST_F(Eliminazione, ARewriteLeavesTheFileToItsOwnerAlone) {
    // Group read is granted beforehand, so the check shows the rewrite narrowing the mode.
    ASSERT_TRUE(QFile::setPermissions(cartella_.percorso(NOME_FILE_UTENTI), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                             QFileDevice::ReadGroup));
    ASSERT_TRUE(FrmLogin().EliminaRigaUtenti(0));
    EXPECT_EQ(ModoFile(cartella_.percorso(NOME_FILE_UTENTI)), 0600);
}

TEST_F(Eliminazione, AnEmptyListOpensNoDeletionFrame) {
    // Only a level-40 record, which the deletion list leaves out.
    cartella_.scrivi(NOME_FILE_UTENTI, RecordUtente("Eva", "e", 40));
    Attiva(50);
    frmLogin& f = FrmLogin();
    f.Chk_Gestisci.setValue(1);
    f.Cmd_EliminaUtente_Click();
    // With no entry, box 1220 is shown and the deletion frame stays closed.
    EXPECT_EQ(Riquadri(), QStringList{Stringa(1220)});
    EXPECT_TRUE(f.Frm_Gestione.Visible);
    EXPECT_FALSE(f.Frm_CancellaPW.Visible);
}

// The special passwords: each box proposes its value in plain text; an empty
// answer empties a set value only after a Yes.
class PasswordSpeciali : public BancoUtenti {
protected:
    // Scripted dialogs that also keep what each input box proposed.
    struct Dialoghi : DialoghiScriptati {
        // Keeps the proposed value and whether any box masked its input, then answers from the
        // script.
        std::optional<QString> Input(const QString& r, const QString& t, const QString& p, bool m) override {
            proposti << p;
            mascherati = mascherati || m;
            return DialoghiScriptati::Input(r, t, p, m);
        }
        QStringList proposti;
        bool mascherati = false;
    };
    // The recording dialogs replace the base ones; dialoghi_ points at them too, so the shared
    // checks see the same boxes.
    void SetUp() override {
        BancoUtenti::SetUp();
        auto d = std::make_unique<Dialoghi>();
        d_ = d.get();
        d_->fileRegistro = cartella_.percorso("dialoghi.log");
        dialoghi_ = d_;
        ImpostaDialoghi(std::move(d));
        // The ini and the values in memory start equal.
        ScriviIni("Seriale 1", "Tasto Remoto 2", "seq#");
        ScriviIni("Seriale 1", "Tasto Remoto 3", "Gx7q!");
        SequenzaTastoRemoto() = "seq#";
        PasswordTastoRemoto() = "Gx7q!";
        Attiva(30);
        Riquadri();
    }
    // The default "<nessuna>" tells a missing key from an empty value.
    static QString Ini(const char* chiave) { return LeggiIni("Seriale 1", chiave, "<nessuna>"); }
    Dialoghi* d_ = nullptr;
};

TEST_F(PasswordSpeciali, CancelWithACurrentValueAsksAndNoKeepsIt) {
    // Cancel on the first box, "No" to the question that follows, then a new value for the second
    // box.
    d_->risposte = {"<ANNULLA>", "No", "nu0va"};
    FrmLogin().cmd_TastoLocRem_Click();
    EXPECT_EQ(Riquadri(), QStringList({Stringa(2565), Stringa(2566), Stringa(2567)}));
    // Each box proposes the current value; none is masked.
    EXPECT_EQ(d_->proposti, QStringList({"seq#", "Gx7q!"}));
    EXPECT_FALSE(d_->mascherati);
    EXPECT_EQ(SequenzaTastoRemoto(), "seq#");
    EXPECT_EQ(Ini("Tasto Remoto 2"), "seq#");
    EXPECT_EQ(PasswordTastoRemoto(), "nu0va");
    EXPECT_EQ(Ini("Tasto Remoto 3"), "nu0va");
    // The log keeps the prompts, never what was proposed or answered.
    const QByteArray registro = cartella_.leggi("dialoghi.log");
    EXPECT_TRUE(registro.contains("Gestione password speciali"));
    for (const char* segreto : {"seq#", "Gx7q!", "nu0va"}) EXPECT_FALSE(registro.contains(segreto)) << segreto;
}

TEST_F(PasswordSpeciali, YesEmptiesAndAnEmptyValueIsNotAskedAbout) {
    // The empty answer and the cancel each lead to a question; each "Si" empties its value both in
    // memory and in the ini.
    d_->risposte = {"", "Si", "<ANNULLA>", "Si"};
    FrmLogin().cmd_TastoLocRem_Click();
    EXPECT_EQ(Riquadri(), QStringList({Stringa(2565), Stringa(2566), Stringa(2567), Stringa(2568)}));
    EXPECT_EQ(SequenzaTastoRemoto(), "");
    EXPECT_EQ(PasswordTastoRemoto(), "");
    EXPECT_EQ(Ini("Tasto Remoto 2"), "");
    EXPECT_EQ(Ini("Tasto Remoto 3"), "");
    // Both empty now: cancelling asks nothing and leaves them empty.
    d_->risposte = {"<ANNULLA>", "<ANNULLA>"};
    // With both values empty, cancelling asks nothing.
    FrmLogin().cmd_TastoLocRem_Click();
    EXPECT_EQ(Riquadri(), QStringList({Stringa(2565), Stringa(2567)}));
    EXPECT_EQ(SequenzaTastoRemoto(), "");
    EXPECT_EQ(PasswordTastoRemoto(), "");
}

TEST_F(PasswordSpeciali, AValueTheFileDidNotTakeIsReported) {
    ImpostaGuastoRiscrittura([](const QString& fase) { return fase == "scritto"; });
    // "Ok" closes the warning after the first value.
    d_->risposte = {"altra", "Ok", "<ANNULLA>", "Si"};  // the second value emptied
    FrmLogin().cmd_TastoLocRem_Click();
    ImpostaGuastoRiscrittura(nullptr);
    const QString avviso = StringaCon(2971, PercorsoConfigurazione());
    // The warning follows each value whose write failed: the first after its box, the second after
    // its question.
    EXPECT_EQ(Riquadri(), QStringList({Stringa(2565), avviso, Stringa(2567), Stringa(2568), avviso}));
    EXPECT_EQ(SequenzaTastoRemoto(), "altra");  // held for the rest of the run
    // The ini still holds the old value.
    EXPECT_EQ(Ini("Tasto Remoto 2"), "seq#");
}

}  // namespace

}  // namespace
}  // namespace frm_login_test
