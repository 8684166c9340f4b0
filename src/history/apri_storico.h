#pragma once
// The dialogs that open a history: the open-history dialog frmApriStorico
// (a period of days, or chosen day files; open or export them) and the
// open-order dialog frmApriCommessa of the two-step orders.
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controlli.h"
#include "platform/elenco_file.h"
#include "platform/schede.h"

// The open-history dialog. Shown by the history toolbar; while it is shown
// the main window takes no input. Every close destroys it: the next showing
// loads it anew (texts, file list, available days, date boxes).
class frmApriStorico : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmApriStorico(QObject* genitore = nullptr);

    // Size in twips (fixed).
    static constexpr int LARGHEZZA = 6420;
    static constexpr int ALTEZZA = 4725;

    Schede t1{2};                      // 0 "Apri dal... al...", 1 "Apri i file..."
    Matrice<Etichetta> l1;             // 0..5 headings
    Etichetta lblInizio;               // "Dal:"
    Etichetta lblFine;                 // "Al:"
    Etichetta lblStartOrder;           // the field behind the start boxes
    Etichetta lblStopOrder;            // the field behind the end boxes
    Matrice<Etichetta> txtStartOrder;  // 0 day, 1 month, 2 two-digit year of the period's start
    Matrice<Etichetta> txtStopOrder;   // the same for its end
    Etichetta tNota;                   // the note on the available days
    Matrice<Pulsante> cmdTasti;        // 0 "Apri", 1 "Annulla", 2 "Apri", 3 "Annulla", 4 and 5 "Esporta dati"
    ElencoFile fFileList;              // the track day files by their days, several selectable
    QDate PrimoGiornoDisponibile;      // the first and last day with a track day file
    QDate UltimoGiornoDisponibile;

    bool SempreInPrimoPiano = false;   // topmost while loaded
    // The control the window sends the keyboard to (null: none asked for).
    BersaglioFuoco<const Controllo*> ControlloAttivo{nullptr};

    // Fills the history window with a period: Periodo -1 the days of the date
    // boxes, any other value the selected day files. False when refused (the
    // history shown before stays as it was). Holds the track-file lock from
    // its reading on: the caller clears it (RilascioLetturaTracce).
    bool ApriStorico(int16_t Periodo);
    // Exports the same choice to a CSV file (esporta_storico.h). True also
    // when refused or without data (after its box); false never, since an old
    // file is never removed first. A failure raises ErroreEsportazione.
    bool EsportaPeriodo(const QString& NomeFile, int16_t Periodo);
    // The days that the load and the export take: the checks of the period
    // or of the selection, each refusal with its box (none then).
    std::optional<std::vector<QDate>> GiorniScelti(int16_t Periodo);

    // The note passes the focus on to the period tab's "Annulla".
    void tNota_GotFocus();
    // The date boxes: quadro 0 start, 1 end; indice 0 day, 1 month, 2 year.
    // KeyPress answers the character kept (0: discarded).
    int txtData_KeyPress(int quadro, int indice, int tasto);
    void txtData_KeyUp(int quadro, int indice, int codiceTasto);
    void txtData_LostFocus(int quadro, int indice);
    void cmdTasti_Click(int indice);
    // Esc and the window's close box: as "Annulla".
    void QueryUnload();

    Matrice<Etichetta>& Caselle(int quadro) { return quadro == 0 ? txtStartOrder : txtStopOrder; }

protected:
    void Form_Load() override;

private:
    void Chiudi();
};
frmApriStorico& FrmApriStorico();

// A day file's name as the dialog lists it: six digits forming a date, then
// ".trk" in any case.
bool NomeGiornoTracce(const QString& nome);
// Day files in the order of their days (the date each name gives under the
// history's two-digit-year window), not of their names: "991231.trk" (1999)
// comes before "250312.trk".
bool PrimaPerGiorno(const QString& a, const QString& b);

// The open-order dialog of the two-step orders: hidden, never destroyed.
class frmApriCommessa : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmApriCommessa(QObject* genitore = nullptr);

    static constexpr int LARGHEZZA = 5760;
    static constexpr int ALTEZZA = 4620;

    ElencoFile filOrders;                 // the order files of the pattern
    Cornice Frm_Archivio;                 // "Archivio commesse"
    Matrice<CasellaSpunta> Opt_ArchivioComm;  // 0 all, 1 hardening, 2 tempering
    Cornice Frm_Comandi_Archivio;
    Pulsante Cmd_Apri;
    Pulsante Cmd_Annulla;
    bool SempreInPrimoPiano = false;

    // Set at start-up: shows the history page (its shown flag cleared first,
    // so that the page command shows it even when it is shown).
    std::function<void()> MostraPaginaStorico;

    void Form_Activate();
    void Opt_ArchivioComm_Click(int indice);
    void Cmd_Apri_Click();
    void Cmd_Annulla_Click();
    // Hides the box and gives the main window back its input and keyboard.
    void Chiudi();
    // Esc and the window's close box: as "Annulla".
    void QueryUnload() { Cmd_Annulla_Click(); }

protected:
    void Form_Load() override;
};
frmApriCommessa& FrmApriCommessa();
