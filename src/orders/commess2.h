#pragma once
// The two-step job-order window, the job-order page of order mode 2. Its five
// sorted lists are the states of a batch, left to right: the open orders
// (Lst_CDF), in hardening (Lst_Bonifica), parked after hardening
// (Lst_Parcheggio), in tempering (Lst_Rinvenimento) and closed (Lst_Chiuso),
// with the order archive (filOrders) at the right edge. Between two lists a
// tall button moves the selected entry one step forward and a small one moves
// it back; after every move the four phase list files are written again.
//
// A batch is named by the order, "_" and the two-character box number ("00"
// while boxes are not used). At most one of the five lists has a selection;
// the two labels describe its entry.
#include <QString>

#include <functional>

#include "platform/controlli.h"
#include "platform/elenco_file.h"

class Commess2 : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Commess2(QObject* genitore = nullptr);

    // Sizes in twips.
    static constexpr int LARGHEZZA_CORNICE = 15120;
    static constexpr int ALTEZZA_CORNICE = 7935;
    static constexpr int LARGHEZZA_MINIMA = 15360;
    static constexpr int ALTEZZA_MINIMA = 8670;
    // The colours of the archive options' joining lines: the system's
    // application workspace (level 20 and above) and active border.
    static constexpr quint32 COLORE_LINEE_ABILITATE = 0x8000000C;
    static constexpr quint32 COLORE_LINEE_DISABILITATE = 0x8000000A;
    static constexpr quint32 COLORE_TESTO_SCURO = 0x404040;

    Cornice frmActiveOrder;                // holds everything, centred in the window
    Matrice<Etichetta> Lbl_Commesse2;      // 0 open, 1 closed, 2 archive, 3 box, 4 parked
    Elenco Lst_CDF;                        // the open orders
    Elenco Lst_Bonifica;
    Elenco Lst_Parcheggio;
    Elenco Lst_Rinvenimento;
    Elenco Lst_Chiuso;
    Elenco Lst_Mirror;                     // never visible: the open-orders file's lines whole
    Elenco Cmb_MacchinaB;                  // the hardening plant (header of Lst_Bonifica)
    Elenco Cmb_MacchinaR;                  // the tempering plant (header of Lst_Rinvenimento)
    ElencoFile filOrders;                  // the archive
    ElencoFile File_Esporta;               // never visible: the phase files of the closed batch last clicked
    Etichetta Txt_Commessa;                // the typed order
    Pulsante Cmd_Nuova;
    Etichetta txt_cassone;                 // the box number
    Pulsante Cmd_ApriBonifica, Cmd_AnnullaBonifica, Cmd_ChiudiBonifica, Cmd_AnnullaChiudiBonifica;
    Pulsante Cmd_ApriRinvenimento, Cmd_AnnullaRinvenimento, Cmd_ChiudiCommessa, Cmd_AnnullaChiudiCommessa;
    Pulsante Cmd_Aggiorna;
    Pulsante Cmd_Esporta;
    Etichetta Lab_CommEvidenziata;         // the order of the selected entry
    Etichetta Lab_NoteComm;                // its notes, two lines
    // The control panel.
    Cornice Frm_Controllo;
    CasellaSpunta Chk_AutoEnter, Chk_Elimina_CDF, Chk_AvvisaSinc, Chk_UsaCassone, Chk_Copia_CSV;
    Etichetta Lab_Filtro;
    Matrice<CasellaSpunta> Opt_ArchivioComm;  // 0 all, 1 hardening, 2 tempering, 3 CSV
    Matrice<Cornice> Lin_ArchivioComm;        // 0..4, the lines joining the options (BackColor: their colour)
    Pulsante Cmd_Avanzate;
    // The remote settings.
    Cornice Frm_Server;
    Matrice<Etichetta> Lab_Imp_Remote;        // 0..6
    Matrice<Etichetta> Txt_CartellaRemota;    // 0 server, 1 file, 2 CSV server, 3 customer
    Elenco Cmb_Lunghezza, Cmb_1Nota, Cmb_2Nota;
    Pulsante Cmd_Applica;

    // The window's own enabling (off while an export runs).
    Proprieta<bool> Enabled{this, true};
    // The control that holds the keyboard, or that the window sends it to
    // (null: none asked for).
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};

    bool SelezioneElenchiInCorso = false;
    QString PrefissoCommessa;

    // What the window asks of higher floors, set at start-up: a page command
    // run by the dispatcher; a phase file exported to FileEsportazione (true:
    // exported; false: refused; a failure raises). Unset: nothing happens and
    // every export answers false.
    std::function<void(const QString& comando)> ComandoPagina;
    std::function<bool(const QString& fileFase)> EsportazioneFase;

    void Form_Activate();
    // The window's size in twips: a restored window below the minimum is
    // widened and heightened; the frame is centred in the client area.
    void Form_Resize(double& larghezza, double& altezza, double larghezzaInterna, double altezzaInterna);
    // The close box: the window stays, the page command hides it.
    void QueryUnload();

    void filOrders_Click();
    void SincronizzaSelezioneElenchi(const QString& nomeElenco);
    // ordineIntero: the entry is an open order (Lst_CDF), which names its
    // order whole when no order-name length is set.
    void MostraDatiCommessaFase(const QString& voceElenco, int detraiBonifica, int detraiRinvenimento,
                                bool ordineIntero = false);

    // The settings' handlers.
    void Opt_ArchivioComm_Click(int indice);
    void Cmb_Macchina_Click(bool bonifica);
    // A key typed into a plant selector: discarded (0), the selections cleared.
    int Cmb_Macchina_KeyPress(int tasto);
    void Cmd_Avanzate_Click();
    void Cmd_Applica_Click();
    void Cmd_Aggiorna_Click();

    // The eight phase buttons.
    void Cmd_ApriBonifica_Click();
    void Cmd_AnnullaBonifica_Click();
    void Cmd_ChiudiBonifica_Click();
    void Cmd_AnnullaChiudiBonifica_Click();
    void Cmd_ApriRinvenimento_Click();
    void Cmd_AnnullaRinvenimento_Click();
    void Cmd_ChiudiCommessa_Click();
    void Cmd_AnnullaChiudiCommessa_Click();

    // Typed orders and box numbers (key handlers answer the key to type, 0 when discarded).
    int Txt_Commessa_KeyPress(int tasto);
    void Cmd_Nuova_Click();
    void txt_cassone_GotFocus();
    int txt_cassone_KeyPress(int tasto);
    void txt_cassone_LostFocus();
    // The selection of txt_cassone the view applies at GotFocus (start, length).
    int SelStartCassone = 0, SelLengthCassone = 0;

    void Cmd_Esporta_Click();

    // The selected entry of a list, "" when none.
    static QString Voce(const Elenco& lista) { return lista.List(lista.ListIndex()); }

protected:
    void Form_Load() override;

private:
    void Elenco_Click(Elenco& lista, const QString& nome, int detraiB, int detraiR);
    void Chk_Click(CasellaSpunta& casella, const char* chiave);
    // Takes the selected entry out of its list, leaving no selection.
    void Togli(Elenco& da);
    // Moves the batch at the list's selection to the target list (never twice there).
    void Sposta(Elenco& da, Elenco& a, const QString& lotto);
    void AnnullaChiusura(int fase, Elenco& da, Elenco& a, int domanda);
    void Chiusura(int fase, Elenco& da, Elenco& a);
    void AnnullaAvvio(int fase, Elenco& da, int avviso, int domanda);
};

// The window of the station (created at first use, never destroyed).
Commess2& commess2();
