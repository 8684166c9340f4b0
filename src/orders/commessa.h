#pragma once
// The classic job-order window, the job-order page of order mode 1. It lists
// the order files of the order folder (filOrders) and the orders in production
// (lstActiveOrder), shows one order in its editor and offers six buttons: new,
// modify, close, history, export, exit. The editor stores an order through its
// OK button as one whole order file, composed in memory and renamed over the
// old one, and registers it in the active-order list.
//
// Browsing: lists and buttons enabled, the editor frame and its buttons
// disabled. Editing: the reverse. The window is created hidden at start-up in
// either order mode and never destroyed.
#include <QString>

#include <cstdint>
#include <functional>

#include "platform/controlli.h"
#include "platform/elenco_file.h"

class Commessa : public ModelloFinestra {
    Q_OBJECT
public:
    explicit Commessa(QObject* genitore = nullptr);

    // Sizes in twips.
    static constexpr int LARGHEZZA_CORNICE = 12615;
    static constexpr int ALTEZZA_CORNICE = 6615;
    static constexpr int LARGHEZZA_MINIMA = 12975;
    static constexpr int ALTEZZA_MINIMA = 7380;
    static constexpr int ALTEZZA_RIPRISTINO = 7350;
    // The two date-time frames.
    enum Quadro { Avvio = 0, Chiusura = 1 };

    Cornice frmActiveOrder;               // holds everything, centred in the window
    ElencoFile filOrders;                 // the order files ("*.cms")
    Matrice<Etichetta> lblActiveOrder;    // 0 "Commesse", 1 "Commesse in produzione"
    Elenco lstActiveOrder;                // the orders in production
    Cornice frmCommessa;                  // the editor
    Etichetta txtCommessa;                // order number
    Etichetta txtCliente;                 // customer
    Elenco cmbSavePlant;                  // plant (a list without typing)
    Matrice<Etichetta> lblRComm;          // 0..3 "Commessa:", "Cliente:", "Note:", "Impianto:"
    Cornice frmStartOrder;                // "Avvio commessa:"
    Cornice frmStopOrder;                 // "Chiusura commessa:"
    Matrice<CasellaSpunta> optStartOrder; // 0..2 (1 never visible)
    Matrice<CasellaSpunta> optStopOrder;  // 0..2 (1 never visible)
    Etichetta lblStartOrder;              // "00 / 00 / 00   00 : 00 : 00" under the boxes
    Etichetta lblStopOrder;
    Matrice<Etichetta> txtStartOrder;     // 0 day, 1 month, 2 year, 3 hours, 4 minutes, 5 seconds
    Matrice<Etichetta> txtStopOrder;
    Matrice<Pulsante> cmdCommessa;        // 0 "OK", 1 "Annulla"
    Etichetta txtNote;                    // the notes: lines separated by CR LF
    Matrice<Pulsante> cmdActiveOrder;     // 0..5

    // The control that holds the keyboard, or that the window sends it to
    // (null: none asked for).
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};

    // What the window asks of higher floors, set at start-up: a page command
    // run by the dispatcher; an order's history loaded into the history
    // window (true when loaded); an order exported to FileEsportazione (its
    // refusals are its own boxes; a failure raises). Unset: nothing happens,
    // no history is loaded and nothing is exported.
    std::function<void(const QString& comando)> ComandoPagina;
    std::function<bool(const QString& ordine)> StoricoOrdine;
    std::function<bool(const QString& ordine)> EsportazioneOrdine;

    // Each time the window becomes the active one.
    void Form_Activate();
    // The window's size in twips, client area included: a restored window
    // below the minimum is widened and heightened; the frame is centred.
    void Form_Resize(double& larghezza, double& altezza, double larghezzaInterna, double altezzaInterna);
    // The close box: the window stays, the page command hides it.
    void QueryUnload();
    // A key typed into the plant list: always discarded.
    int cmbSavePlant_KeyPress(int tasto);
    void cmdActiveOrder_Click(int indice);
    void cmdCommessa_Click(int indice);

    // True: editing; false: browsing.
    void AbilitaEditorCommessa(bool modifica);
    // Shows an order file ("ABC" or "ABC.cms"), or with "*" empties the fields.
    void VisualizzaDatiCommessa(QString nome);
    // Placeholders, first options and first plant for a new order.
    void PreparaNuovaCommessa();

    void filOrders_Click();
    void lstActiveOrder_Click();
    // Key filters (the key to type, 0 when discarded).
    int txtCommessa_KeyPress(int tasto);
    int txtNote_KeyPress(int tasto);

    // The date-time frames.
    Matrice<CasellaSpunta>& Opzioni(int quadro) { return quadro == Avvio ? optStartOrder : optStopOrder; }
    Matrice<Etichetta>& Caselle(int quadro) { return quadro == Avvio ? txtStartOrder : txtStopOrder; }
    Etichetta& EtichettaData(int quadro) { return quadro == Avvio ? lblStartOrder : lblStopOrder; }
    // Selects option k of a frame as a click does: the others are cleared and
    // the option handler runs (also when the option is disabled: the handler
    // then does nothing).
    void SelezionaOpzione(int quadro, int k);
    // The selected option of a frame, or -1.
    int OpzioneScelta(int quadro);
    int txtData_KeyPress(int quadro, int indice, int tasto);
    void txtData_KeyUp(int quadro, int indice, int codiceTasto);
    void txtData_LostFocus(int quadro, int indice);

    // The plant list's text: its selected entry.
    QString TestoImpianto() const { return cmbSavePlant.List(cmbSavePlant.ListIndex()); }

protected:
    void Form_Load() override;

private:
    void optOrder_Click(int quadro, int k);
    void Esporta(const QString& ordine);
    // OK: false when it ended before writing.
    bool Conferma();
    // The day check of a frame at OK; false (after "Data sbagliata") for a day
    // or month of 00.
    bool ControllaGiorno(int quadro, int titolo);
    // Sets the plant list's text: the entry equal to it, when there is one.
    void ImpostaImpianto(const QString& testo);
    // Clears the other list's selection without its handler acting.
    void AzzeraSelezione(Elenco& lista);

    bool azzeramento_ = false;
};

// The window of the station (created at first use, never destroyed).
Commessa& commessa();

// Fills the plant lists of both order windows from the plant list file; with
// no plant list it writes "Pl0" and its track section as start-up does.
void CaricaComboImpianti();

// -1 while the editor modifies an existing order, 0 for a new one.
int16_t& ModificaCommessa();
// -1 once a date box of the order editor (or of the history's period dialog)
// has taken a digit or Backspace; 0 when a key release passed the focus on.
int16_t& CifraInserita();
// The CSV file that the next order export writes.
QString& FileEsportazione();
