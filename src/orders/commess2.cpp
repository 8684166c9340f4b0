/*
 * Moves two-step orders through five sorted lists: open orders (Lst_CDF), running FASE_BONIFICA
 * batches (Lst_Bonifica), parked batches (Lst_Parcheggio), running FASE_RINVENIMENTO batches
 * (Lst_Rinvenimento) and closed batches (Lst_Chiuso). Each phase move first acts on the batch's
 * phase file (create, close, reopen or delete). Only when that succeeds does it move the selected
 * entry and save the lists with SalvaElenchiFasi; nearly every path ends in
 * AzzeraSelezioneCommesse. SelezioneElenchiInCorso is shared state: while it is set, list clicks
 * are ignored, so selections changed in code do not re-enter Elenco_Click. Settings are written to
 * [COMMESSA 2], and the export turns each phase file of a closed batch into a CSV before the batch
 * leaves its list.
 */
#include "orders/commess2.h"

#include <QFileInfo>

#include <stdexcept>

#include "config/ini.h"
#include "config/inizializza.h"
#include "config/programma.h"
#include "orders/commessa.h"
#include "orders/commesse.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "orders/elenchi_fasi.h"
#include "orders/file_fase.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/stato.h"

namespace {
// The configuration section for every setting this window writes.
constexpr const char* SEZIONE_IMPOSTAZIONI_COMMESSA2 = "COMMESSA 2";
// Key codes as KeyPress handlers receive them: 13 is Enter (carriage return) and 8 is Backspace.
constexpr int TASTO_INVIO_COMMESSA2 = 13;
constexpr int TASTO_INDIETRO_COMMESSA2 = 8;

// Every message of this window is brought to the front and titled with string 700, the same text
// Form_Load gives the window caption.
int MsgCommessa2(const QString& testo, int stile) { return MsgBox(testo, stile | Msg::PrimoPiano, Stringa(700)); }

// A text as the order box and the new-order command compare it.
QString Confrontabile(const QString& testo) { return testo.toUpper().trimmed(); }

// The index of the first entry equal, compared that way, to a text; -1 none.
int TrovaVoce(const Elenco& lista, const QString& cercato) {
    // Only the entries are converted to compared form, so the caller must pass cercato already in
    // that form: " ab12 " matches a search for "AB12".
    for (int i = 0; i < lista.ListCount(); ++i)
        if (Confrontabile(lista.List(i)) == cercato) return i;
    return -1;
}

// Unlike TrovaVoce, the comparison is exact (case and spaces count). It is used before AddItem so
// a batch never appears twice in one list.
bool ContieneEsatta(const Elenco& lista, const QString& voce) {
    for (const QString& v : lista.Voci())
        if (v == voce) return true;
    return false;
}

// The repetitions of one phase shown for an entry: the counter less the
// passes that the entry's list already implies, "" below 1.
QString Ripetizioni(int fase, const QString& voce, int detrai, int testo) {
    // Example: counter 3 with detrai 1 gives n = 2 and the text "<string> = 2". Counter 1 with
    // detrai 1 gives 0, which returns "".
    const int n = ContatoreFase(fase, voce) - detrai;
    return n < 1 ? QString() : Stringa(testo) + " = " + QString::number(n);
}

// A failure of the export run at its stage.
struct GuastoEsportazione : std::runtime_error {
    // Carries no detail: the catch in Cmd_Esporta_Click picks its message from the stage variable
    // instead.
    GuastoEsportazione() : std::runtime_error("esportazione") {}
};
}  // namespace

// The station's single instance of the window.
Commess2& commess2() { return stazione().Parte<Commess2>(); }

Commess2::Commess2(QObject* genitore) : ModelloFinestra(genitore) {
    Lbl_Commesse2.Dimensiona(5);
    Opt_ArchivioComm.Dimensiona(4);
    Lin_ArchivioComm.Dimensiona(5);
    Lab_Imp_Remote.Dimensiona(7);
    Txt_CartellaRemota.Dimensiona(4);
    // All five phase lists and the mirror list keep their entries sorted, so an entry's index can
    // change after any AddItem.
    for (Elenco* l : {&Lst_CDF, &Lst_Bonifica, &Lst_Parcheggio, &Lst_Rinvenimento, &Lst_Chiuso, &Lst_Mirror}) l->Sorted = true;
    // Lst_Mirror stays hidden; MostraDatiCommessaFase only searches its lines for an order's
    // notes.
    Lst_Mirror.Visible = false;
    File_Esporta.Visible = false;
    // The last two numbers are the passes subtracted from each phase counter. Lst_CDF and
    // Lst_Chiuso subtract 1 from both, Lst_Parcheggio and Lst_Rinvenimento subtract 1 from the
    // first phase only, and Lst_Bonifica subtracts none.
    Lst_CDF.Click = [this] { Elenco_Click(Lst_CDF, "Lst_CDF", 1, 1); };
    Lst_Bonifica.Click = [this] { Elenco_Click(Lst_Bonifica, "Lst_Bonifica", 0, 0); };
    Lst_Parcheggio.Click = [this] { Elenco_Click(Lst_Parcheggio, "Lst_Parcheggio", 1, 0); };
    Lst_Rinvenimento.Click = [this] { Elenco_Click(Lst_Rinvenimento, "Lst_Rinvenimento", 1, 0); };
    Lst_Chiuso.Click = [this] { Elenco_Click(Lst_Chiuso, "Lst_Chiuso", 1, 1); };
    filOrders.Click = [this] { filOrders_Click(); };
    Chk_AutoEnter.Click = [this] { Chk_Click(Chk_AutoEnter, "AutoEnter"); };
    Chk_AvvisaSinc.Click = [this] { Chk_Click(Chk_AvvisaSinc, "AvvisaSinc"); };
    Chk_Copia_CSV.Click = [this] { Chk_Click(Chk_Copia_CSV, "InviaCSV"); };
    Chk_Elimina_CDF.Click = [this] { Chk_Click(Chk_Elimina_CDF, "EliminaCDF"); };
    Chk_UsaCassone.Click = [this] { Chk_Click(Chk_UsaCassone, "UsaCassone"); };
    // The click handler runs only for the button being switched on, so the button being cleared
    // writes nothing.
    for (int i = 0; i < 4; ++i)
        Opt_ArchivioComm(i).Click = [this, i] {
            if (Opt_ArchivioComm(i).Value() == 1) Opt_ArchivioComm_Click(i);
        };
    Cmb_MacchinaB.Click = [this] { Cmb_Macchina_Click(true); };
    Cmb_MacchinaR.Click = [this] { Cmb_Macchina_Click(false); };
    // Each time the window is shown it is maximized again.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
}

void Commess2::Form_Load() {
    // Clears the guard so the first user clicks on the lists are handled.
    SelezioneElenchiInCorso = false;
    for (int fase = 1; fase <= 4; ++fase) CreaElencoFase(fase);
    CaricaComboImpianti();
    setCaption(Stringa(700));
    // Labels 1 and 4 start with the same text; Cmb_Macchina_Click later appends the chosen plant,
    // label 4 for Cmb_MacchinaB and label 1 for Cmb_MacchinaR.
    const int etichette[] = {2322, 2325, 2326, 2387, 2325};
    for (int i = 0; i < 5; ++i) Lbl_Commesse2(i).setCaption(Stringa(etichette[i]));
    Cmd_Nuova.Caption = Stringa(2328);
    Cmd_Nuova.ToolTipText = Stringa(2343);
    Cmd_ApriBonifica.ToolTipText = Stringa(2337);
    Cmd_AnnullaBonifica.ToolTipText = Stringa(2338);
    Cmd_ChiudiBonifica.ToolTipText = Stringa(2400);
    Cmd_AnnullaChiudiBonifica.ToolTipText = Stringa(2338);
    Cmd_ApriRinvenimento.ToolTipText = Stringa(2339);
    Cmd_AnnullaRinvenimento.ToolTipText = Stringa(2338);
    Cmd_ChiudiCommessa.ToolTipText = Stringa(2340);
    Cmd_AnnullaChiudiCommessa.ToolTipText = Stringa(2338);
    Cmd_Esporta.ToolTipText = Stringa(2341);
    Cmd_Aggiorna.ToolTipText = Stringa(2342);
    Frm_Controllo.Caption = Stringa(2336);
    Chk_AutoEnter.Caption = Stringa(2329);
    Chk_AvvisaSinc.Caption = Stringa(2372);
    Chk_Copia_CSV.Caption = Stringa(2379);
    Chk_Elimina_CDF.Caption = Stringa(2388);
    Chk_UsaCassone.Caption = Stringa(2395);
    Lab_Filtro.setCaption(Stringa(2331));
    for (int i = 0; i < 4; ++i) Opt_ArchivioComm(i).Caption = Stringa(2332 + i);
    Cmd_Avanzate.Caption = Stringa(2373);
    Frm_Server.Caption = Stringa(2374);
    const int remote[] = {2375, 2376, 2377, 2380, 2323, 2401, 2402};
    for (int i = 0; i < 7; ++i) Lab_Imp_Remote(i).setCaption(Stringa(remote[i]));
    Cmd_Applica.Caption = Stringa(2378);
    Frm_Server.Visible = false;
    Frm_Controllo.Visible = true;
    Lab_NoteComm.setCaption(QString());
    Lab_CommEvidenziata.setCaption(QString());
    Lab_CommEvidenziata.ForeColor = COLORE_TESTO_SCURO;
    Lab_NoteComm.ForeColor = COLORE_TESTO_SCURO;
    for (int i = 0; i < 5; ++i) Lbl_Commesse2(i).ForeColor = COLORE_TESTO_SCURO;
    // PrefissoCommessa leads the highlighted-order caption built in MostraDatiCommessaFase.
    PrefissoCommessa = Stringa(2407);
    Refresh();
}

void Commess2::Form_Activate() {
    // The window is always maximized on activation, whatever state it was in.
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
}

void Commess2::Form_Resize(double& larghezza, double& altezza, double larghezzaInterna, double altezzaInterna) {
    // The minimum applies only in the normal state and is enforced through the reference
    // arguments, so the caller's requested size is changed.
    if (WindowState == StatoFinestra::Normale) {
        if (larghezza < LARGHEZZA_MINIMA) larghezza = LARGHEZZA_MINIMA;
        if (altezza < ALTEZZA_MINIMA) altezza = ALTEZZA_MINIMA;
    }
    // The active-order frame is re-centred in the inner area on every resize. For example, an
    // inner width 200 pixels wider than LARGHEZZA_CORNICE gives Left = 100.
    frmActiveOrder.Top = (altezzaInterna - ALTEZZA_CORNICE) / 2;
    frmActiveOrder.Left = (larghezzaInterna - LARGHEZZA_CORNICE) / 2;
}

void Commess2::QueryUnload() {
    // Closing hands control back to the main window's lot page; with ComandoPagina unset nothing
    // happens.
    if (ComandoPagina) ComandoPagina(NomiComandi().ComandoLotto);
}

// ---------------------------------------------------------------------------
// Lists and the selected entry.

void Commess2::Elenco_Click(Elenco& lista, const QString& nome, int detraiB, int detraiR) {
    // Ignores clicks caused by code clearing a selection (Togli, SincronizzaSelezioneElenchi).
    if (SelezioneElenchiInCorso) return;
    // Clears the other four lists and the two labels, so only one entry is selected in the window
    // at a time before the labels are refilled.
    SincronizzaSelezioneElenchi(nome);
    const QString voce = Voce(lista);
    // Only Lst_CDF entries are whole orders; entries of the other lists are batches carrying a box
    // suffix.
    MostraDatiCommessaFase(voce, detraiB, detraiR, &lista == &Lst_CDF);
    // Only a closed batch prepares File_Esporta's list of files for Cmd_Esporta_Click.
    if (&lista != &Lst_Chiuso) return;
    // The batch's phase files and the copies of its redone runs: names that
    // begin with the batch name as it stands, wildcards or not.
    File_Esporta.FiltroNomi = [voce](const QString& file) {
        // A name must be at least six characters longer than the batch ("_B.cms" has six). For
        // batch "A1_01", "a1_01_B.cms" passes but "A1_01.cms" does not.
        return file.size() >= voce.size() + 6 && file.startsWith(voce, Qt::CaseInsensitive) &&
               (file.endsWith("_B.cms", Qt::CaseInsensitive) || file.endsWith("_R.cms", Qt::CaseInsensitive));
    };
    File_Esporta.setPattern(voce + "*_B.cms;" + voce + "*_R.cms");
    File_Esporta.setPath(PercorsiProgramma().CartellaOrdini);
}

// An empty name matches no list, so every list loses its selection.
void Commess2::filOrders_Click() { SincronizzaSelezioneElenchi(QString()); }

void Commess2::SincronizzaSelezioneElenchi(const QString& nomeElenco) {
    // Set so that each setListIndex(-1) below does not run Elenco_Click again.
    SelezioneElenchiInCorso = true;
    const std::pair<const char*, Elenco*> elenchi[] = {{"Lst_CDF", &Lst_CDF},
                                                       {"Lst_Bonifica", &Lst_Bonifica},
                                                       {"Lst_Parcheggio", &Lst_Parcheggio},
                                                       {"Lst_Rinvenimento", &Lst_Rinvenimento},
                                                       {"Lst_Chiuso", &Lst_Chiuso}};
    for (const auto& [nome, lista] : elenchi)
        if (nomeElenco != QLatin1String(nome)) lista->setListIndex(-1);
    Lab_CommEvidenziata.setCaption(QString());
    Lab_NoteComm.setCaption(QString());
    SelezioneElenchiInCorso = false;
}

void Commess2::MostraDatiCommessaFase(const QString& voceElenco, int detraiBonifica, int detraiRinvenimento,
                                      bool ordineIntero) {
    const ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
    const int lunghezza = imp.LunghezzaCommessa;
    QString ordine, cassone, nota1, nota2, ripetizioni;
    if (!voceElenco.isEmpty()) {
        if (lunghezza > 0) {
            // Padding and trimming leave short entries unchanged. Example: length 5 and entry
            // "AB123_01" give "AB123"; only one trailing underscore is ever dropped.
            ordine = (voceElenco + QString(30, ' ')).left(lunghezza).trimmed();
            if (ordine.endsWith('_')) ordine.chop(1);
        } else {
            // Without a set length the order is the whole open order, or a
            // batch less its box suffix.
            ordine = ordineIntero ? voceElenco : voceElenco.left(voceElenco.size() - 3);
        }
        QString resto = voceElenco;
        // QString::remove takes out every occurrence of the order. The underscores are then
        // stripped, so "AB123_01" leaves "01" as the box shown.
        if (!ordine.isEmpty()) resto.remove(ordine);
        resto.remove('_');
        if (!resto.isEmpty()) cassone = " - " + Lbl_Commesse2(3).Caption() + " " + resto;
        QString riga;
        bool trovata = false;
        // The first mirror line whose leading part (its first LunghezzaCommessa characters
        // trimmed, or the whole line) equals the order supplies the notes; without a match there
        // are no notes and no repetitions.
        for (const QString& r : Lst_Mirror.Voci()) {
            const QString testa = lunghezza > 0 ? r.left(lunghezza).trimmed() : r;
            if (testa == ordine) {
                riga = r;
                trovata = true;
                break;
            }
        }
        // InizioNota1 and InizioNota2 are positions in the mirror line, and the case chosen
        // depends on which is set and which comes first. Both 0, or a 0 paired with a negative
        // value, gives no notes.
        if (trovata) {
            const int n1 = imp.InizioNota1, n2 = imp.InizioNota2;
            if (n1 > 0 && n2 == 0) {
                nota1 = riga.mid(n1).trimmed();
            } else if (n1 == 0 && n2 > 0) {
                nota2 = riga.mid(n2).trimmed();
            } else if (n1 > 0 && n1 < n2) {
                // Example: n1 = 10, n2 = 30 takes 20 characters from index 9 as the first note,
                // then a line break, then everything from index 30.
                nota1 = riga.mid(n1 - 1, n2 - n1).trimmed() + "\r\n";
                nota2 = riga.mid(n2).trimmed();
            } else if (n2 > 0 && n2 < n1) {
                // When note 2 starts earlier, the text from n1 is still shown first, followed by
                // the slice between the two positions.
                nota1 = riga.mid(n1).trimmed() + "\r\n";
                nota2 = riga.mid(n2 - 1, n1 - n2).trimmed();
            } else if (n1 > 0 && n1 == n2) {
                nota1 = riga.mid(n1).trimmed();
            }
            // Each phase's repetitions are reduced by the passes the clicked list already implies
            // (see the constructor's click handlers).
            const QString b = Ripetizioni(FASE_BONIFICA, voceElenco, detraiBonifica, 2408);
            const QString r = Ripetizioni(FASE_RINVENIMENTO, voceElenco, detraiRinvenimento, 2409);
            // Both present gives " [b / r]"; one present gives " [b]" or " [r]".
            if (!b.isEmpty() && !r.isEmpty()) ripetizioni = " [" + b + " / " + r + "]";
            else if (!b.isEmpty() || !r.isEmpty()) ripetizioni = " [" + b + r + "]";
        }
    }
    Lab_NoteComm.setCaption(nota1 + nota2);
    // The order is shown in red and bold only when a repetition was counted.
    const bool evidenziata = !ordine.isEmpty() && !ripetizioni.isEmpty();
    Lab_CommEvidenziata.setCaption(ordine.isEmpty() ? QString() : PrefissoCommessa + " " + ordine + cassone + ripetizioni);
    Lab_CommEvidenziata.ForeColor = evidenziata ? COLORE_ROSSO : COLORE_TESTO_SCURO;
    Lab_CommEvidenziata.FontBold = evidenziata;
    Refresh();
}

// ---------------------------------------------------------------------------
// Settings.

void Commess2::Chk_Click(CasellaSpunta& casella, const char* chiave) {
    // A checked box is stored as "1", anything else as "0".
    ScriviIni(SEZIONE_IMPOSTAZIONI_COMMESSA2, chiave, casella.Value() == 1 ? "1" : "0");
    AzzeraSelezioneCommesse(true);
}

void Commess2::Opt_ArchivioComm_Click(int indice) {
    static const char* const MODELLI[] = {"*.cms", "*_B.cms", "*_R.cms", "*.CSV"};
    // Indices outside 0..3 are ignored, and nothing is written.
    if (indice < 0 || indice > 3) return;
    filOrders.setPattern(QString::fromLatin1(MODELLI[indice]));
    // Only the CSV view (index 3) lists the CSV folder; the three .cms views list the orders
    // folder.
    filOrders.setPath(indice == 3 ? PercorsiProgramma().CartellaCSV : PercorsiProgramma().CartellaOrdini);
    ScriviIni(SEZIONE_IMPOSTAZIONI_COMMESSA2, "ArchivioComm", QString::number(indice));
    filOrders.Refresh();
    AzzeraSelezioneCommesse(true);
}

void Commess2::Cmb_Macchina_Click(bool bonifica) {
    Elenco& selettore = bonifica ? Cmb_MacchinaB : Cmb_MacchinaR;
    // Stores the selector's index (-1 when nothing is chosen) under MacchinaB or MacchinaR.
    ScriviIni(SEZIONE_IMPOSTAZIONI_COMMESSA2, bonifica ? "MacchinaB" : "MacchinaR", QString::number(selettore.ListIndex()));
    const QString impianto = Voce(selettore);
    // Without a plant the caption is just string 2325, as Form_Load set it.
    Lbl_Commesse2(bonifica ? 4 : 1).setCaption(impianto.isEmpty() ? Stringa(2325) : Stringa(2325) + " " + impianto);
    // Without a plant, option 1 or 2 returns to its Form_Load caption (2332 + index).
    Opt_ArchivioComm(bonifica ? 1 : 2).Caption = impianto.isEmpty() ? Stringa(bonifica ? 2333 : 2334) : impianto;
    AzzeraSelezioneCommesse(true);
}

int Commess2::Cmb_Macchina_KeyPress(int) {
    // Returning 0 discards the key, so typing cannot change the plant, though it still resets the
    // selection.
    AzzeraSelezioneCommesse(true);
    return 0;
}

void Commess2::Cmd_Avanzate_Click() {
    Frm_Controllo.Visible = false;
    Frm_Server.Visible = true;
    Refresh();
    // Switches to the server settings frame with the focus on Apply.
    ControlloAttivo = &Cmd_Applica;
}

void Commess2::Cmd_Applica_Click() {
    const QString file = Txt_CartellaRemota(1).Text().trimmed();
    // An unacceptable file name stops before any key is written, leaving the server frame open
    // with the focus on that box.
    if (!NomeFileOrdiniAmmesso(file)) {
        MsgCommessa2(StringaCon(739, file), Msg::OkSolo | Msg::Esclamazione);
        ControlloAttivo = &Txt_CartellaRemota(1);
        return;
    }
    const char* s = SEZIONE_IMPOSTAZIONI_COMMESSA2;
    // The three selectors are stored by index, not text; the folder and file texts are stored
    // trimmed.
    ScriviIni(s, "Lunghezza", QString::number(Cmb_Lunghezza.ListIndex()));
    ScriviIni(s, "Server", Txt_CartellaRemota(0).Text().trimmed());
    ScriviIni(s, "File", file);
    ScriviIni(s, "ServerCSV", Txt_CartellaRemota(2).Text().trimmed());
    ScriviIni(s, "Cliente", Txt_CartellaRemota(3).Text().trimmed());
    ScriviIni(s, "Nota1", QString::number(Cmb_1Nota.ListIndex()));
    ScriviIni(s, "Nota2", QString::number(Cmb_2Nota.ListIndex()));
    Frm_Controllo.Visible = true;
    Frm_Server.Visible = false;
    Refresh();
    // Runs the full reload only after every key is written, so it reads the new values.
    Cmd_Aggiorna_Click();
}

void Commess2::Cmd_Aggiorna_Click() {
    {
        // The inner block ends the Clessidra before Refresh, so the wait cursor covers only the
        // reload.
        Clessidra clessidra;
        AbilitaComandiCommesse();
        CaricaImpostazioniCommesse();
        AggiornaElenchiCommesse();
        SincronizzaOrdiniAperti();
        AzzeraSelezioneCommesse(true);
    }
    Refresh();
}

// ---------------------------------------------------------------------------
// Phase moves.

void Commess2::Togli(Elenco& da) {
    const int indice = da.ListIndex();
    // The entry leaves its list with no entry selected in its place.
    SelezioneElenchiInCorso = true;
    da.setListIndex(-1);
    SelezioneElenchiInCorso = false;
    // The index was read before the selection was cleared, since ListIndex is -1 by now.
    da.RemoveItem(indice);
}

void Commess2::Sposta(Elenco& da, Elenco& a, const QString& lotto) {
    // Removes da's selected entry, which the callers read as lotto, then adds lotto to the target
    // list unless an identical entry is already there.
    Togli(da);
    if (!ContieneEsatta(a, lotto)) a.AddItem(lotto);
}

void Commess2::Cmd_ApriBonifica_Click() {
    // With boxes in use, a box number is required before anything else is checked.
    const bool cassoni = Chk_UsaCassone.Value() == 1;
    if (cassoni && txt_cassone.Text().isEmpty()) {
        MsgCommessa2(Stringa(2386) + " " + Voce(Lst_CDF), Msg::OkSolo | Msg::Esclamazione);
        ControlloAttivo = &txt_cassone;
        return AzzeraSelezioneCommesse(true);
    }
    // ElenchiFasiSalvabili failing returns without resetting the selection, unlike the other
    // refusals.
    if (Lst_CDF.ListIndex() < 0) return AzzeraSelezioneCommesse(true);
    if (!ElenchiFasiSalvabili()) return;
    const QString ordine = Voce(Lst_CDF);
    // Example: order "AB123" with box "01" gives batch "AB123_01"; an empty box gives "AB123_".
    const QString lotto = ordine + "_" + txt_cassone.Text();
    if (!NomeFileSemplice(ordine) || !NomeFileSemplice(lotto.trimmed())) {
        MsgCommessa2(StringaCon(738, ordine), Msg::OkSolo | Msg::Esclamazione);
        return AzzeraSelezioneCommesse(true);
    }
    // With boxes in use, a batch whose file for either phase already exists locally cannot be
    // started again.
    if (cassoni && (QFileInfo::exists(PercorsoLocale(PercorsoCommessa(NomeFileFase(FASE_BONIFICA, lotto)))) ||
                    QFileInfo::exists(PercorsoLocale(PercorsoCommessa(NomeFileFase(FASE_RINVENIMENTO, lotto)))))) {
        MsgCommessa2(Stringa(2389) + " " + ordine + Stringa(2390) + " " + txt_cassone.Text() + Stringa(2391),
                     Msg::OkSolo | Msg::Esclamazione);
        return AzzeraSelezioneCommesse(true);
    }
    // The phase file is created first; if that fails the lists stay as they are.
    if (!CreaFileFase(FASE_BONIFICA, lotto)) return AzzeraSelezioneCommesse(true);
    // Only with Chk_Elimina_CDF set does the order leave Lst_CDF; otherwise the same order can be
    // started again with another box.
    if (Chk_Elimina_CDF.Value() == 1) Togli(Lst_CDF);
    if (!ContieneEsatta(Lst_Bonifica, lotto)) Lst_Bonifica.AddItem(lotto);
    SalvaElenchiFasi();
    AzzeraSelezioneCommesse(true);
}

void Commess2::AnnullaAvvio(int fase, Elenco& da, int avviso, int domanda) {
    if (da.ListIndex() < 0) return;
    if (!ElenchiFasiSalvabili()) return;
    const QString lotto = Voce(da);
    // A start can be undone only while the phase counter is still 0.
    if (ContatoreFase(fase, lotto) != 0) {
        MsgCommessa2(Stringa(avviso), Msg::OkSolo | Msg::Esclamazione);
        return AzzeraSelezioneCommesse(true);
    }
    if (MsgCommessa2(Stringa(domanda) + " " + lotto + " ?", Msg::SiNo | Msg::Domanda) != Msg::Si) return;
    // The phase file goes first: while it still exists the batch stays.
    CancellaFileFase(fase, lotto);
    const QString file = NomeFileFase(fase, lotto);
    // If the phase file is still there after the delete, the batch stays in its list.
    if (NomeFileSemplice(lotto.trimmed()) && QFileInfo::exists(PercorsoLocale(PercorsoCommessa(file))))
        return AzzeraSelezioneCommesse(true);
    if (fase == FASE_BONIFICA) {
        Togli(da);
        // Example: "AB123_01" gives back order "AB123"; it is re-added to Lst_CDF only if no entry
        // equals it once trimmed.
        const QString ordine = lotto.left(lotto.size() - 3).trimmed();
        bool presente = false;
        for (const QString& v : Lst_CDF.Voci())
            if (v.trimmed() == ordine) presente = true;
        if (!presente) Lst_CDF.AddItem(ordine);
    } else {
        // Undoing the second phase's start returns the batch to the parked list.
        Sposta(da, Lst_Parcheggio, lotto);
    }
    SalvaElenchiFasi();
    AzzeraSelezioneCommesse(true);
}

void Commess2::Cmd_AnnullaBonifica_Click() { AnnullaAvvio(FASE_BONIFICA, Lst_Bonifica, 2403, 2344); }

void Commess2::Chiusura(int fase, Elenco& da, Elenco& a) {
    // With no selection only the selection reset runs.
    if (da.ListIndex() < 0) return AzzeraSelezioneCommesse(true);
    if (!ElenchiFasiSalvabili()) return;
    const QString lotto = Voce(da);
    // The batch moves and the lists are saved only when the phase file was closed.
    if (ChiudiFileFase(fase, lotto)) {
        Sposta(da, a, lotto);
        SalvaElenchiFasi();
    }
    AzzeraSelezioneCommesse(true);
}

void Commess2::Cmd_ChiudiBonifica_Click() { Chiusura(FASE_BONIFICA, Lst_Bonifica, Lst_Parcheggio); }

void Commess2::AnnullaChiusura(int fase, Elenco& da, Elenco& a, int domanda) {
    if (da.ListIndex() < 0) return AzzeraSelezioneCommesse(true);
    if (!ElenchiFasiSalvabili()) return;
    const QString lotto = Voce(da);
    // Yes redoes the run, keeping a numbered copy and reopening with -1; No reopens with 0 and no
    // copy; Cancel only clears the selections.
    const int risposta = MsgCommessa2(Stringa(domanda) + " " + lotto + " ?", Msg::SiNoAnnulla | Msg::Domanda);
    if (risposta == Msg::Si || risposta == Msg::No) {
        // The phase file goes first: while it still holds its end the batch stays.
        // A redo keeps the ended run under its numbered copy first: without
        // that copy nothing is reopened. When the phase file cannot be
        // reopened the run goes on as ended, and its copy goes.
        const std::optional<CopiaFase> copia = risposta == Msg::Si ? CopiaFileFase(fase, lotto) : CopiaFase{};
        // For No, copia holds a default CopiaFase, so this branch can only follow a Yes whose copy
        // failed.
        if (!copia) {
            // Box 2971 was shown; the batch stays where it is.
        } else if (RiapriFileFase(fase, lotto, risposta == Msg::Si ? -1 : 0)) {
            Sposta(da, a, lotto);
            SalvaElenchiFasi();
        } else {
            RitiraCopiaFase(*copia);
        }
    } else {
        // Cancel clears the selections and the labels.
        SincronizzaSelezioneElenchi(QString());
    }
    AzzeraSelezioneCommesse(true);
}

void Commess2::Cmd_AnnullaChiudiBonifica_Click() { AnnullaChiusura(FASE_BONIFICA, Lst_Parcheggio, Lst_Bonifica, 2344); }

void Commess2::Cmd_ApriRinvenimento_Click() {
    if (Lst_Parcheggio.ListIndex() >= 0) {
        if (!ElenchiFasiSalvabili()) return;
        const QString lotto = Voce(Lst_Parcheggio);
        // Yes starts the second phase and moves the batch; No only shows string 2405; Cancel does
        // neither.
        const int risposta = MsgCommessa2(Stringa(2404), Msg::SiNoAnnulla | Msg::Domanda);
        if (risposta == Msg::Si) {
            if (CreaFileFase(FASE_RINVENIMENTO, lotto)) {
                Sposta(Lst_Parcheggio, Lst_Rinvenimento, lotto);
                SalvaElenchiFasi();
            }
        } else if (risposta == Msg::No) {
            MsgCommessa2(Stringa(2405), Msg::OkSolo | Msg::Esclamazione);
        }
    }
    // Every outcome, including no selection, ends with all lists cleared.
    SincronizzaSelezioneElenchi(QString());
    AzzeraSelezioneCommesse(true);
}

void Commess2::Cmd_AnnullaRinvenimento_Click() { AnnullaAvvio(FASE_RINVENIMENTO, Lst_Rinvenimento, 2406, 2345); }

void Commess2::Cmd_ChiudiCommessa_Click() { Chiusura(FASE_RINVENIMENTO, Lst_Rinvenimento, Lst_Chiuso); }

void Commess2::Cmd_AnnullaChiudiCommessa_Click() {
    AnnullaChiusura(FASE_RINVENIMENTO, Lst_Chiuso, Lst_Rinvenimento, 2346);
}

// ---------------------------------------------------------------------------
// Typed orders and box numbers.

int Commess2::Txt_Commessa_KeyPress(int tasto) {
    // Other keys reach the box unchanged; Enter is consumed (0 is returned).
    if (tasto != TASTO_INVIO_COMMESSA2) return tasto;
    // Selects the Lst_CDF entry equal to the typed text in compared form, or clears the selection
    // when there is none.
    Lst_CDF.setListIndex(TrovaVoce(Lst_CDF, Confrontabile(Txt_Commessa.Text())));
    Txt_Commessa.setText(QString());
    Refresh();
    // With AutoEnter the first phase starts at once on the order just selected.
    if (Chk_AutoEnter.Value() == 1) Cmd_ApriBonifica_Click();
    else AzzeraSelezioneCommesse(false);
    return 0;
}

void Commess2::Cmd_Nuova_Click() {
    const std::optional<QString> risposta = dialoghi().Input(Stringa(2352), Stringa(2353), QString(), false);
    // A cancelled input becomes "" and ends the command.
    QString nome = risposta ? Confrontabile(*risposta) : QString();
    if (nome.isEmpty()) return;
    // The order becomes part of a file name: refused at once when it cannot.
    if (!NomeFileSemplice(nome)) {
        MsgCommessa2(StringaCon(738, nome), Msg::OkSolo | Msg::Esclamazione);
        return;
    }
    const int lunghezza = ImpostazioniCommessa2().LunghezzaCommessa;
    // Without a set length ("N/A") any name stands as typed.
    if (lunghezza > 0) {
        if (nome.size() < lunghezza &&
            MsgBox(Stringa(2324), Msg::SiNo | Msg::Domanda | Msg::PrimoPiano, Stringa(2352)) == Msg::Si)
            nome = (nome + QString(16, '_')).left(lunghezza);
        // Example: length 6 and "AB12345" become "AB1234" after OK; Cancel ends the command.
        if (nome.size() > lunghezza) {
            if (MsgBox(Stringa(2384) + " " + nome.left(lunghezza), Msg::OkAnnulla | Msg::Domanda | Msg::PrimoPiano,
                       Stringa(2352)) != Msg::Ok)
                return;
            nome = nome.left(lunghezza);
        }
    }
    // Lst_Parcheggio is not searched; the first list holding the name wins, and the message names
    // that list's title.
    const std::pair<Elenco*, QString> elenchi[] = {{&Lst_CDF, Lbl_Commesse2(0).Caption()},
                                                   {&Lst_Bonifica, Voce(Cmb_MacchinaB)},
                                                   {&Lst_Rinvenimento, Voce(Cmb_MacchinaR)},
                                                   {&Lst_Chiuso, Lbl_Commesse2(1).Caption()}};
    bool trovato = false;
    for (const auto& [lista, titolo] : elenchi) {
        const int i = TrovaVoce(*lista, nome);
        if (i < 0) continue;
        // A duplicate in Lst_CDF is also selected; in the other lists nothing is selected.
        if (lista == &Lst_CDF) Lst_CDF.setListIndex(i);
        MsgCommessa2(Stringa(2354) + " " + nome + " " + Stringa(2355) + " " + titolo, Msg::OkSolo | Msg::Critico);
        trovato = true;
        break;
    }
    if (!trovato) {
        // The order is added to the list only after it has been written as an open order; on
        // failure the message shows the full path of that file.
        if (!AggiungiOrdineAperto(nome)) {
            const ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
            MsgCommessa2(StringaCon(740, nome, UnisciPercorso(imp.CartellaOrdiniLocale, imp.FileOrdiniAperti)),
                         Msg::OkSolo | Msg::Critico);
            return;
        }
        Lst_CDF.setListIndex(-1);
        Lst_CDF.AddItem(nome);
    }
    // Either way the name is then handled as if typed and confirmed with Enter, which selects it
    // in Lst_CDF and, with AutoEnter, starts the first phase.
    Txt_Commessa.setText(nome);
    Refresh();
    Txt_Commessa_KeyPress(TASTO_INVIO_COMMESSA2);
}

void Commess2::txt_cassone_GotFocus() {
    SelStartCassone = 0;
    SelLengthCassone = static_cast<int>(txt_cassone.Text().size());
    // Tag tells the view how many characters to select: the whole box.
    txt_cassone.Tag = QString::number(SelLengthCassone);  // the view selects as many characters
}

int Commess2::txt_cassone_KeyPress(int tasto) {
    // Backspace always passes, even when the box is full.
    if (tasto == TASTO_INDIETRO_COMMESSA2) return tasto;
    // Enter ends box entry: the key is dropped and the focus moves to an emptied order box.
    if (tasto == TASTO_INVIO_COMMESSA2) {
        Txt_Commessa.setText(QString());
        ControlloAttivo = &Txt_Commessa;
        return 0;
    }
    // ASCII lower case to upper case: 'a' (97) becomes 'A' (65).
    if (tasto >= 'a' && tasto <= 'z') tasto -= 32;
    if (!((tasto >= '0' && tasto <= '9') || (tasto >= 'A' && tasto <= 'Z'))) return 0;
    // Keeps the box to at most two characters.
    return txt_cassone.Text().size() >= 2 ? 0 : tasto;
}

void Commess2::txt_cassone_LostFocus() {
    QString testo = txt_cassone.Text();
    // A single character becomes two, so every batch ends in a three-character suffix that
    // MostraDatiCommessaFase and AnnullaAvvio strip: "5" gives "05", and a character whose Val is
    // 0, such as "0", gives "_0".
    if (testo.size() == 1 && Val(testo) == 0) testo = "_" + testo;
    if (testo.size() == 1 && Val(testo) > 0) testo = "0" + testo;
    txt_cassone.setText(testo);
}

// ---------------------------------------------------------------------------
// Export of a closed batch.

void Commess2::Cmd_Esporta_Click() {
    // Without a closed batch selected there is nothing to archive.
    const int indice = Lst_Chiuso.ListIndex();
    if (indice < 0) return AzzeraSelezioneCommesse(true);
    if (!ElenchiFasiSalvabili()) return;
    const QString lotto = Lst_Chiuso.List(indice);
    // The question is titled with its own second part.
    if (MsgBox(Stringa(2347) + " " + lotto + " " + Stringa(2348), Msg::SiNo | Msg::Domanda | Msg::PrimoPiano,
               Stringa(2348)) != Msg::Si)
        return;
    // ripristina undoes the run's state (the reading flag, the disabled window) on both the
    // success and failure paths.
    auto& stato = StatoEsecuzione();
    int fase = 0, errori = 0;
    QString dettaglio;
    const auto ripristina = [this, &stato] {
        stato.LetturaTracceInCorso = false;
        Enabled = true;
        Refresh();
        AzzeraSelezioneCommesse(true);
    };
    try {
        // The flag stays set for the whole run except while the server path box waits.
        stato.LetturaTracceInCorso = true;
        Enabled = false;
        Clessidra clessidra;
        const std::vector<QString> fileFase = File_Esporta.Voci();
        const ImpostazioniCommessa2Dati& imp = ImpostazioniCommessa2();
        for (const QString& nome : fileFase) {
            fase = 1;
            dettaglio = nome;
            // Example: "AB123_01_B.cms" gives "AB123_01_B.CSV"; the replacement is case-sensitive.
            const QString csv = QString(nome).replace(".cms", ".CSV");
            FileEsportazione() = PercorsiProgramma().CartellaCSV + csv;
            stato.LetturaTracceInCorso = true;
            // An unset or failing exporter only counts an error and goes on to the next file; only
            // the copy and the save end the run.
            if (!(EsportazioneFase && EsportazioneFase(nome))) {
                ++errori;
                continue;
            }
            // The copy runs only when asked for and a server CSV folder is set; its failure is
            // reported as stage 2.
            if (Chk_Copia_CSV.Value() == 1 && !imp.CartellaServerCSV.isEmpty()) {
                fase = 2;
                const QString server = imp.CartellaServerCSV + csv;
                // Supervision reads on while the path box waits for OK.
                stato.LetturaTracceInCorso = false;
                MsgBox(server, Msg::OkSolo, TitoloProgramma());
                stato.LetturaTracceInCorso = true;
                if (!CopiaFileSostituendo(PercorsoLocale(FileEsportazione()), PercorsoLocale(server)))
                    throw GuastoEsportazione();
            }
        }
        // Even with errors counted, the batch leaves Lst_Chiuso after the loop.
        fase = 3;
        Togli(Lst_Chiuso);
        // If the lists cannot be saved the batch is put back, so the list matches the saved file.
        if (!SalvaElenchiFasi()) {
            Lst_Chiuso.AddItem(lotto);
            throw GuastoEsportazione();
        }
    } catch (...) {
        ripristina();
        // Indexed by stage: 0 before any file, 1 the export (with the file name), 2 the server
        // copy, 3 the saving of the lists.
        static const int TESTI[] = {2349, 2350, 2381, 2351};
        const QString testo = Stringa(TESTI[fase]) + " " + (fase == 1 ? dettaglio : QString());
        MsgCommessa2(testo.trimmed(), Msg::OkSolo | Msg::Critico);
        return;
    }
    ripristina();
    // Failed exports are reported together after the batch has already been removed.
    if (errori > 0)
        MsgCommessa2((Stringa(2327) + " " + QString::number(errori) + " " + Stringa(2330)).trimmed(),
                     Msg::OkSolo | Msg::Critico);
}
