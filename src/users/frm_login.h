#pragma once
// The login window: the users page of the main window. Four frames lie in one
// place, one shown at a time: the login (name, password, OK), the user
// management (add, delete, the Local/Remote key passwords), a new user and the
// deletion of a user. Two lists lie outside them: ListaFile, every user of the
// file in plain text with the service account last (shown only to the service
// user, in the deletion frame), and ListaProvvisoria, the scratch buffer of a
// rewrite (never shown).
//
// A login sets the user level and the Local/Remote key right, writes the user
// into panel 1 of the main window's status bar and a journal line, applies the
// rights of the new level and hides the window; a login that matches no user
// sets level 0 in the same way. The window is never destroyed.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controlli.h"

class frmLogin : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmLogin(QObject* genitore = nullptr);

    // Size in twips (fixed).
    static constexpr int LARGHEZZA = 4830;
    static constexpr int ALTEZZA = 3225;

    // --- Login frame ---
    Cornice Frm_PassW;               // "Login"
    Etichetta Lab_UserName;          // "Nome utente:"
    Etichetta txtUserName;
    Etichetta Lab_Password;          // "Password:"
    Etichetta txtPassword;           // masked
    CasellaSpunta Chk_Gestisci;      // "Gestione Utenti"
    Pulsante cmdOK;                  // "OK"
    Pulsante Cmd_AnnullaUtente;      // "Annulla"

    // --- Management frame ---
    Cornice Frm_Gestione;            // "Gestione Utenti"
    Pulsante Cmd_Modifica;           // "Aggiungi Utente"
    Pulsante Cmd_EliminaUtente;      // "Elimina Utente"
    Pulsante cmd_TastoLocRem;        // "Locale/Remoto"
    Pulsante Cmd_AnnullaGest;        // "Annulla"

    // --- New-user frame ---
    Cornice Frm_ModificaPass;        // "Inserimento nuovo utente"
    Etichetta Lab_NewUser;           // "Nome utente:"
    Etichetta Txt_NewUser;
    Matrice<Etichetta> Lab_NewPassWord;  // 0 "Password:", 1 "Conferma Password:"
    Matrice<Etichetta> Txt_NewPassWord;  // 0 the password, 1 its confirmation; masked
    Etichetta Lab_Livello;           // "Livello utente:"
    Elenco Cmb_Livello;              // names of levels 0, 10, 20, 30
    Pulsante Cmd_Conferma;           // "OK"
    Pulsante Cmd_Annulla;            // "Annulla"

    // --- Deletion frame ---
    Cornice Frm_CancellaPW;          // "Eliminazione utente"
    Etichetta Lab_Elimina;           // "Nome utente (Livello):"
    Elenco Cmb_Elimina;              // "name (level name)", one per deletable line of the file
    CasellaSpunta Chk_ListaPassword; // "Vedi elenco delle password"
    Pulsante Cmd_Elimina;            // "Elimina"
    Pulsante Cmd_AnnullaCanc;        // "Annulla"

    // --- Outside the frames ---
    Elenco ListaFile;                // "name,password,level" per user, the service account last
    Elenco ListaProvvisoria;         // scratch buffer of a rewrite

    // The control that holds the keyboard, or that the window sends it to
    // (null: none asked for).
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};

    // The level given to the next user added: 0, 10, 20 or 30.
    int16_t LivelloNuovoUtente = 0;
    // The file line of each entry of Cmb_Elimina and of ListaFile (the service
    // account's entry has none: -1).
    std::vector<int> RigheElimina;
    std::vector<int> RigheLista;

    // Sends the users page command to the dispatcher, which hides the window
    // (set at start-up by the floor that owns the dispatcher).
    std::function<void()> ComandoPagina;

    // Each time the window is shown: back to the login frame with empty fields
    // and freshly loaded lists; below level 50 a missing or damaged user file
    // is reported.
    void Form_Activate();
    // The close box: the window stays, and the users command hides it.
    void QueryUnload();

    // Empties the five text boxes, puts the focus in txtUserName while the
    // login frame is shown, and with svuotaProvvisoria empties ListaProvvisoria.
    void PulisciCampi(bool svuotaProvvisoria);
    // The level list: the four level names, the first selected, level 0.
    void CaricaLivelli();
    // ListaFile and Cmb_Elimina filled from the file: every line that reads,
    // the service account last in ListaFile. False when the file was missing
    // (it is then created empty) or held a line that does not read.
    bool CaricaUtenti();
    // The new user of the frame, checked and appended; a box tells why not.
    void AggiungiUtente();
    // Rewrites the file without its line `indice` (counted from 0), the other
    // lines as they were, and reloads the lists; false on any error (the file
    // is then unchanged).
    bool EliminaRigaUtenti(int indice);

    // Handlers.
    void cmdOK_Click();
    void Cmd_AnnullaUtente_Click();
    void Cmd_AnnullaGest_Click();
    void Cmd_Modifica_Click();
    void Cmd_EliminaUtente_Click();
    void Cmd_Conferma_Click();
    void Cmd_Annulla_Click();
    void Cmd_Elimina_Click();
    void Cmd_AnnullaCanc_Click();
    void cmd_TastoLocRem_Click();
    // A key typed into a box (13 Enter): the key to type, 0 when it is not typed.
    int txtUserName_KeyPress(int tasto);
    int txtPassword_KeyPress(int tasto);
    int Txt_NewUser_KeyPress(int tasto);
    int Txt_NewPassWord_KeyPress(int indice, int tasto);
    // The character a key typed into one of the boxes above leaves there: 0
    // for a key that acts rather than types (Enter, and "$" in the login's
    // name and password). What a text pasted into the box keeps.
    int CarattereDigitato(const Etichetta& casella, int tasto) const;

private:
    // Shows one frame and hides the other three.
    void MostraCornice(Cornice& mostrata);
    void SvuotaPassword();
};

// The window of the station (created at first use, never destroyed).
frmLogin& FrmLogin();
