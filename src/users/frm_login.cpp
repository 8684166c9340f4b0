/*
 * Holds the login window's model: captions, handlers, the in-memory user lists read from the user
 * file, and the login, add and delete actions. ListaFile holds "name,password,level" for each file
 * user, with the service account appended last. RigheLista and RigheElimina run parallel to
 * ListaFile and Cmb_Elimina and hold each entry's file line, so a deletion removes the right line
 * even when Cmb_Elimina skips some lines. Showing the window runs Form_Activate and hiding it
 * empties the password boxes; OK, cancel and close all leave through ComandoPagina. Key handlers
 * return 0 for a key that acts and move ControlloAttivo to the next box.
 */
#include "users/frm_login.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "users/livello.h"
#include "run/stato.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "settings/impostazioni_seriale.h"
#include "shell/mdi_form.h"
#include "users/file_utenti.h"

namespace {
// Enter as the view's filter passes it.
constexpr int TASTO_INVIO_LOGIN = 13;
// The key that confirms a box of the login frame without being typed.
constexpr int TASTO_DOLLARO_LOGIN = '$';
// The class of the login line in the journal's table of system events.
constexpr int CLASSE_LOGIN = 25;

// The entry of ListaFile of a user.
QString VoceListaFile(const QString& nome, const QString& password, int livello) {
    // Example: ("op", "pw", 20) gives "op,pw,20". Names and passwords with commas are refused in
    // AggiungiUtente, so cmdOK_Click can split the entry at its first two commas.
    return nome + ',' + password + ',' + QString::number(livello);
}

// Why a name or a password cannot stand in the user file, or 0: a character
// the login box cannot type ("$"), or one the file cannot hold (a control
// character, or one the code page lacks).
int CarattereNonAmmesso(const QString& testo) {
    // The results are string-table message numbers shown by ErroreUtenti. The "$" test comes
    // first, so a text with both faults reports the "$".
    if (testo.contains(QLatin1Char('$'))) return 1228;
    for (const QChar c : testo) {
        const int codice = CodiceCp1252(c);
        if (codice < 0 || c.category() == QChar::Other_Control) return 1229;
    }
    return 0;
}

void ErroreUtenti(int messaggio) { MsgBox(Stringa(messaggio), Msg::Critico, TestiFissi().TitoloModificaUtenti); }
}  // namespace

frmLogin& FrmLogin() { return stazione().Parte<frmLogin>(); }

frmLogin::frmLogin(QObject* genitore) : ModelloFinestra(genitore) {
    // Two elements each: the password and its confirmation.
    Lab_NewPassWord.Dimensiona(2);
    Txt_NewPassWord.Dimensiona(2);
    // Creation: every caption from the string table.
    setCaption(Stringa(1200));
    Frm_PassW.Caption = Stringa(1200);
    Lab_UserName.setCaption(Stringa(1207));
    Lab_Password.setCaption(Stringa(1208));
    Chk_Gestisci.Caption = Stringa(1213);
    cmdOK.Caption = Stringa(1212);
    Cmd_AnnullaUtente.Caption = Stringa(1205);
    Frm_Gestione.Caption = Stringa(1213);
    Cmd_Modifica.Caption = Stringa(1214);
    Cmd_EliminaUtente.Caption = Stringa(1215);
    cmd_TastoLocRem.Caption = Stringa(2563);
    Cmd_AnnullaGest.Caption = Stringa(1205);
    Frm_ModificaPass.Caption = Stringa(1206);
    Lab_NewUser.setCaption(Stringa(1207));
    Lab_NewPassWord(0).setCaption(Stringa(1208));
    Lab_NewPassWord(1).setCaption(Stringa(1209));
    Lab_Livello.setCaption(Stringa(1210));
    Cmd_Conferma.Caption = Stringa(1212);
    Cmd_Annulla.Caption = Stringa(1205);
    Frm_CancellaPW.Caption = Stringa(1201);
    Lab_Elimina.setCaption(Stringa(1202));
    Chk_ListaPassword.Caption = Stringa(1203);
    Cmd_Elimina.Caption = Stringa(1204);
    Cmd_AnnullaCanc.Caption = Stringa(1205);
    ListaFile.Visible = false;
    ListaProvvisoria.Visible = false;

    Chk_Gestisci.Click = [this] {
        // Ticked shows the management frame, unticked returns to the login frame.
        MostraCornice(Chk_Gestisci.Value() == 1 ? Frm_Gestione : Frm_PassW);
        Refresh();
    };
    // The check box itself is visible only at level 50, through the rights table in livello.cpp.
    Chk_ListaPassword.Click = [this] { ListaFile.Visible = Chk_ListaPassword.Value() == 1; };
    Cmb_Livello.Click = [this] {
        if (Cmb_Livello.ListIndex() < 0) return;
        // The four entries map to levels 0, 10, 20 and 30; for example index 2 gives 20. With no
        // selection (index below 0) the level stays as it was and the focus does not move.
        LivelloNuovoUtente = static_cast<int16_t>(10 * Cmb_Livello.ListIndex());
        ControlloAttivo = &Cmd_Conferma;
    };
    // Shown (by the users command) is activated; hidden keeps no typed password.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
        else SvuotaPassword();
    });
}

void frmLogin::MostraCornice(Cornice& mostrata) {
    // Compared by address, so exactly the given frame stays visible.
    for (Cornice* c : {&Frm_PassW, &Frm_Gestione, &Frm_ModificaPass, &Frm_CancellaPW}) c->Visible = c == &mostrata;
}

void frmLogin::SvuotaPassword() {
    txtPassword.setText(QString());
    Txt_NewPassWord(0).setText(QString());
    Txt_NewPassWord(1).setText(QString());
}

void frmLogin::Form_Activate() {
    MostraCornice(Frm_PassW);
    ListaFile.Visible = false;
    // User management is offered only from level 30 up.
    Chk_Gestisci.Visible = LivelloUtente() >= 30;
    Chk_Gestisci.setValue(0);
    Chk_ListaPassword.setValue(0);
    CaricaLivelli();
    // PulisciCampi runs after MostraCornice, so the login frame is visible and the focus can go to
    // txtUserName.
    PulisciCampi(true);
    // The level 50 user gets no warning about a missing or damaged file.
    if (!CaricaUtenti() && LivelloUtente() != 50)
        MsgBox(Stringa(1211), Msg::Esclamazione, TestiFissi().TitoloModificaUtenti);
    Refresh();
}

void frmLogin::QueryUnload() {
    // Without a page command nothing happens, and the window stays shown.
    if (ComandoPagina) ComandoPagina();
}

void frmLogin::PulisciCampi(bool svuotaProvvisoria) {
    Txt_NewUser.setText(QString());
    SvuotaPassword();
    txtUserName.setText(QString());
    if (Frm_PassW.Visible && txtUserName.Visible && txtUserName.Enabled) ControlloAttivo = &txtUserName;
    if (svuotaProvvisoria) ListaProvvisoria.Clear();
}

void frmLogin::CaricaLivelli() {
    Cmb_Livello.Clear();
    // The four entries come from TestiFissi' level names, in the order assumed by
    // Cmb_Livello.Click.
    for (int i = 0; i < 4; ++i) Cmb_Livello.AddItem(TestiFissi().NomiLivelli[static_cast<size_t>(i)]);
    Cmb_Livello.setListIndex(0);
    LivelloNuovoUtente = 0;
}

bool frmLogin::CaricaUtenti() {
    // All four lists are cleared together, which keeps each list aligned with its row vector.
    ListaFile.Clear();
    Cmb_Elimina.Clear();
    RigheElimina.clear();
    RigheLista.clear();
    const ContenutoFileUtenti file = LeggiFileUtenti();
    for (const UtenteFile& u : file.utenti) {
        ListaFile.AddItem(VoceListaFile(u.nome, u.password, u.livello));
        RigheLista.push_back(u.riga);
        // A line whose level LivelloDelFile refuses stays in ListaFile, and so can still log in
        // only if cmdOK_Click accepts it, but cannot be picked for deletion.
        if (!LivelloDelFile(u.livello)) continue;
        Cmb_Elimina.AddItem(u.nome + " (" + NomeLivello(u.livello) + ")");
        RigheElimina.push_back(u.riga);
    }
    ListaFile.AddItem(VoceListaFile(NOME_SERVIZIO, PASSWORD_SERVIZIO, LIVELLO_SERVIZIO));
    // -1 marks the appended service entry, which has no file line.
    RigheLista.push_back(-1);
    ListaFile.setListIndex(0);
    if (Cmb_Elimina.ListCount() > 0) Cmb_Elimina.setListIndex(0);
    // Any other file state still fills the lists with the lines that read.
    return file.stato == StatoFileUtenti::Letto;
}

void frmLogin::AggiungiUtente() {
    const QString nome = Txt_NewUser.Text();
    const QString password = Txt_NewPassWord(0).Text();
    // Checks run in order and the first failure shows its message and adds nothing. A confirmation
    // mismatch is reported before any length check.
    if (Txt_NewPassWord(1).Text() != password) return ErroreUtenti(1223);
    if (password.isEmpty() || password.size() > LUNGHEZZA_MASSIMA_UTENTE) return ErroreUtenti(1224);
    if (nome.isEmpty() || nome.size() > LUNGHEZZA_MASSIMA_UTENTE) return ErroreUtenti(1225);
    if (nome.contains(QLatin1Char(',')) || password.contains(QLatin1Char(','))) return ErroreUtenti(1226);
    if (const int m = CarattereNonAmmesso(nome + password)) return ErroreUtenti(m);
    // The lists are reloaded whether or not the append worked, so they show what the file holds.
    const bool scritto = AccodaUtente(nome, password, LivelloNuovoUtente);
    CaricaUtenti();
    if (!scritto) ErroreUtenti(1227);
}

bool frmLogin::EliminaRigaUtenti(int indice) {
    ListaProvvisoria.Clear();
    std::vector<QByteArray> righe;
    bool ok = LeggiRigheUtenti(righe);
    if (ok) {
        for (int i = 0; i < static_cast<int>(righe.size()); ++i)
            if (i != indice) ListaProvvisoria.AddItem(DaCp1252(righe[static_cast<size_t>(i)]));
        std::vector<QByteArray> tenute;
        for (const QString& r : ListaProvvisoria.Voci()) tenute.push_back(ACp1252(r));
        ok = ScriviRigheUtenti(tenute);
    }
    ListaProvvisoria.Clear();
    // The lists show what the file holds, also after a failure.
    CaricaUtenti();
    return ok;
}

void frmLogin::cmdOK_Click() {
    const QString nomeDigitato = txtUserName.Text();
    const QString passwordDigitata = txtPassword.Text();
    int livello = 0;
    bool trovato = false;
    QString nome, password;
    // The last entry is the service account, as appended by CaricaUtenti.
    const int servizio = ListaFile.ListCount() - 1;
    for (int i = 0; i < ListaFile.ListCount(); ++i) {
        const QString voce = ListaFile.List(i);
        const qsizetype prima = voce.indexOf(QLatin1Char(','));
        const qsizetype seconda = voce.indexOf(QLatin1Char(','), prima + 1);
        // An entry with fewer than two commas cannot be split and is skipped.
        if (prima < 0 || seconda < 0) continue;
        if (voce.left(prima) != nomeDigitato || voce.mid(prima + 1, seconda - prima - 1) != passwordDigitata) continue;
        // The first match decides; a file line of a level the file cannot give
        // (only a damaged file holds one) logs nobody in: level 50 is the
        // service account's alone.
        livello = voce.mid(seconda + 1).toInt();
        // The service entry counts as such only in last place with row -1. A file line with the
        // same name and password comes earlier and is judged by LivelloDelFile instead.
        const bool delServizio = i == servizio && static_cast<size_t>(i) < RigheLista.size() && RigheLista[static_cast<size_t>(i)] < 0;
        trovato = delServizio ? livello == LIVELLO_SERVIZIO : LivelloDelFile(livello);
        if (trovato) {
            nome = voce.left(prima);
            password = voce.mid(prima + 1, seconda - prima - 1);
        }
        break;
    }
    // Both boxes are emptied whether or not the login matched.
    txtUserName.setText(QString());
    txtPassword.setText(QString());

    bool& autorizzato = TastoRemotoAutorizzato();
    QString etichetta, testo;
    if (trovato) {
        LivelloUtente() = static_cast<int16_t>(livello);
        const QString& sequenza = SequenzaTastoRemoto();
        // Levels 10 and 20 get the Local/Remote right only when their password contains the
        // configured sequence. For example, sequence "77" with password "ab77" grants it, and an
        // empty sequence never does. Level 30 and above always get it.
        if (livello == 10 || livello == 20) autorizzato = !sequenza.isEmpty() && password.contains(sequenza);
        else autorizzato = livello >= 30;
        etichetta = Stringa(1218) + ' ';
        testo = Stringa(1219) + ' ';
    } else {
        // An unmatched login still writes the status bar and the journal, with an empty name at
        // level 0.
        LivelloUtente() = 0;
        autorizzato = false;
        livello = 0;
        nome.clear();
        etichetta = Stringa(1216);
        testo = Stringa(1217) + ' ';
    }
    const QString utente = nome + " (" + NomeLivello(livello) + ")";
    mdiForm().StatusBar.Panels(1).Text = etichetta + utente;
    RegistraEvento(TestaSistema(CLASSE_LOGIN), TestaSistema(CLASSE_LOGIN), testo + utente);
    // Rights of the new level are applied before the page command hides the window.
    ApplicaLivelloUtente();
    if (ComandoPagina) ComandoPagina();
}

void frmLogin::Cmd_AnnullaUtente_Click() {
    if (ComandoPagina) ComandoPagina();
}

void frmLogin::Cmd_AnnullaGest_Click() { Chk_Gestisci.setValue(0); }

void frmLogin::Cmd_Modifica_Click() {
    // false keeps ListaProvvisoria. With the login frame not yet hidden the focus may go to
    // txtUserName here, but it is moved to Txt_NewUser at the end.
    PulisciCampi(false);
    Cmb_Livello.setListIndex(0);
    MostraCornice(Frm_ModificaPass);
    ControlloAttivo = &Txt_NewUser;
}

void frmLogin::Cmd_EliminaUtente_Click() {
    // With no deletable user, a message is shown instead of the deletion frame.
    if (Cmb_Elimina.ListCount() == 0) {
        MsgBox(Stringa(1220), Msg::Informazione, TestiFissi().TitoloModificaUtenti);
        return;
    }
    MostraCornice(Frm_CancellaPW);
}

void frmLogin::Cmd_Conferma_Click() {
    AggiungiUtente();
    // The boxes are emptied after every attempt, and the new-user frame stays shown for the next
    // one.
    PulisciCampi(false);
}

void frmLogin::Cmd_Annulla_Click() {
    MostraCornice(Frm_Gestione);
    SvuotaPassword();
}

void frmLogin::Cmd_Elimina_Click() {
    const QString& titolo = TestiFissi().TitoloModificaUtenti;
    if (Cmb_Elimina.ListCount() == 0) {
        MsgBox(Stringa(1220), Msg::Informazione, titolo);
        return;
    }
    const int p = Cmb_Elimina.ListIndex();
    // An index outside the parallel vector is ignored.
    if (p < 0 || p >= static_cast<int>(RigheElimina.size())) return;
    if (MsgBox(StringaCon(1221, Cmb_Elimina.List(p)), Msg::SiNo | Msg::Domanda, titolo) != Msg::Si) return;
    // The entry keeps the file line it came from: lines the deletion list
    // leaves out do not shift it.
    const int riga = RigheElimina[static_cast<size_t>(p)];
    Cmb_Elimina.RemoveItem(p);
    RigheElimina.erase(RigheElimina.begin() + p);
    // The ListaFile entry holding the same file line goes too, keeping ListaFile and RigheLista
    // aligned until the reload.
    for (size_t i = 0; i < RigheLista.size(); ++i) {
        if (RigheLista[i] != riga) continue;
        ListaFile.RemoveItem(static_cast<int>(i));
        RigheLista.erase(RigheLista.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    const bool ok = EliminaRigaUtenti(riga);
    // Back to the management frame before the outcome is reported.
    Cmd_AnnullaCanc_Click();
    if (ok) MsgBox(Stringa(1222), Msg::Informazione, titolo);
    else MsgBox(StringaCon(2971, PercorsoFileUtenti()), Msg::Esclamazione, titolo);
}

void frmLogin::Cmd_AnnullaCanc_Click() {
    MostraCornice(Frm_Gestione);
    Chk_ListaPassword.setValue(0);
}

void frmLogin::cmd_TastoLocRem_Click() {
    const QString titolo = Stringa(2564);
    // One value: asked with the current one proposed; an empty answer (also a
    // cancelled box) empties a value that is set only after a Yes.
    auto chiedi = [&titolo](int richiesta, int domanda, QString& valore, const char* chiave) {
        const QString risposta = dialoghi().Input(Stringa(richiesta), titolo, valore, false).value_or(QString());
        if (risposta.isEmpty() && !valore.isEmpty() &&
            MsgBox(Stringa(domanda), Msg::SiNo | Msg::Domanda, titolo) != Msg::Si)
            return;
        valore = risposta;
        // A value the configuration file did not take would be lost at the next start.
        if (ScriviIni(QStringLiteral("Seriale 1"), QString::fromLatin1(chiave), risposta) == 0)
            MsgBox(StringaCon(2971, PercorsoConfigurazione()), Msg::Esclamazione, titolo);
    };
    // The sequence is the one cmdOK_Click looks for in level 10 and 20 passwords.
    chiedi(2565, 2566, SequenzaTastoRemoto(), "Tasto Remoto 2");
    chiedi(2567, 2568, PasswordTastoRemoto(), "Tasto Remoto 3");
    Refresh();
}

int frmLogin::CarattereDigitato(const Etichetta& casella, int tasto) const {
    // Enter acts in every box; "$" acts only in the login frame's two boxes and is typed
    // elsewhere.
    if (tasto == TASTO_INVIO_LOGIN) return 0;
    if (tasto == TASTO_DOLLARO_LOGIN && (&casella == &txtUserName || &casella == &txtPassword)) return 0;
    return tasto;
}

int frmLogin::txtUserName_KeyPress(int tasto) {
    if (CarattereDigitato(txtUserName, tasto) != 0) return tasto;
    // Enter, or "$", in the name moves the focus to the password.
    ControlloAttivo = &txtPassword;
    return 0;
}

int frmLogin::txtPassword_KeyPress(int tasto) {
    if (CarattereDigitato(txtPassword, tasto) != 0) return tasto;
    // Enter, or "$", in the password logs in.
    cmdOK_Click();
    return 0;
}

int frmLogin::Txt_NewUser_KeyPress(int tasto) {
    if (CarattereDigitato(Txt_NewUser, tasto) != 0) return tasto;
    ControlloAttivo = &Txt_NewPassWord(0);
    return 0;
}

int frmLogin::Txt_NewPassWord_KeyPress(int indice, int tasto) {
    if (CarattereDigitato(Txt_NewPassWord(indice), tasto) != 0) return tasto;
    // The chain runs from the first password to the confirmation, then to the level list.
    if (indice == 0) ControlloAttivo = &Txt_NewPassWord(1);
    else ControlloAttivo = &Cmb_Livello;
    return 0;
}
