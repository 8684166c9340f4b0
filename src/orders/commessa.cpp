/*
 * Runs the single-step order window: the order archive (filOrders) and the list of active orders
 * on one side, and on the other an editor for an order's name, customer, notes, plant and start
 * and end date and time. A click in either list shows that order's file and clears the other
 * list's selection without re-entering its handler. The six order buttons create, edit, close,
 * open the history of or export an order; all but the page button at index 5 need user level 10.
 * While the editor is open the lists and order buttons are disabled; Conferma checks the fields,
 * writes the order file whole, registers the order as active and reloads the lists. The editor's
 * mode, the typed-digit flag and the export file are one per-station state reached through free
 * accessors, and CaricaComboImpianti fills this window's plant selector and both of Commess2's.
 */
#include "orders/commessa.h"

#include <QFileInfo>

#include <exception>

#include "config/cl_dialog.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "config/programma.h"
#include "orders/commess2.h"
#include "orders/commesse_attive.h"
#include "orders/dati_commessa.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/stato.h"

namespace {
// Per-station editor state: modifica is 0 while a new order is typed and -1 while an existing one
// is edited; cifraInserita is -1 from the KeyPress of an accepted date key until the KeyUp that
// moves the focus on.
struct StatoEditorCommessa {
    int16_t modifica = 0;
    int16_t cifraInserita = 0;
    QString fileEsportazione;
};
StatoEditorCommessa& StatoEditor() { return stazione().Parte<StatoEditorCommessa>(); }

// The lowest user level that may run the order and editor buttons.
constexpr int LIVELLO_COMMESSE = 10;
constexpr int TASTO_BACKSPACE_COMMESSA = 8;
constexpr const char* SEZIONE_IMPIANTI_COMMESSA = "IMPIANTI";

int MsgCommessa(const QString& testo, int stile, const QString& titolo = TitoloProgramma()) {
    return MsgBox(testo, stile, titolo);
}

// Pads to at least two digits without cutting: 7 gives "07", 123 stays "123".
QString DueCifreData(int n) { return QString::number(n).rightJustified(2, '0'); }

}  // namespace

Commessa& commessa() { return stazione().Parte<Commessa>(); }
int16_t& ModificaCommessa() { return StatoEditor().modifica; }
int16_t& CifraInserita() { return StatoEditor().cifraInserita; }
QString& FileEsportazione() { return StatoEditor().fileEsportazione; }

Commessa::Commessa(QObject* genitore) : ModelloFinestra(genitore) {
    // The arrays must be sized before the loop below indexes their elements.
    lblActiveOrder.Dimensiona(2);
    lblRComm.Dimensiona(4);
    optStartOrder.Dimensiona(3);
    optStopOrder.Dimensiona(3);
    txtStartOrder.Dimensiona(6);
    txtStopOrder.Dimensiona(6);
    cmdCommessa.Dimensiona(2);
    cmdActiveOrder.Dimensiona(6);
    // As created: the editor and its buttons disabled, option 0 of each frame
    // selected, both date fields disabled with "00" in every box.
    frmCommessa.Enabled = false;
    cmdCommessa(0).Enabled = false;
    cmdCommessa(1).Enabled = false;
    cmdActiveOrder(2).Enabled = false;
    cmdActiveOrder(3).Enabled = false;
    for (int q = Avvio; q <= Chiusura; ++q) {
        // Option 1 of both frames is hidden, so only options 0 and 2 can be chosen by hand.
        Opzioni(q)(1).Visible = false;
        Opzioni(q)(0).setValue(1);
        EtichettaData(q).setCaption("00 / 00 / 00   00 : 00 : 00");
        EtichettaData(q).Enabled = false;
        for (int i = 0; i < 6; ++i) {
            Caselle(q)(i).setText("00");
            Caselle(q)(i).Enabled = false;
        }
        for (int k = 0; k < 3; ++k)
            Opzioni(q)(k).Click = [this, q, k] {
                if (Opzioni(q)(k).Value() == 1) optOrder_Click(q, k);
            };
    }
    filOrders.Click = [this] { filOrders_Click(); };
    lstActiveOrder.Click = [this] { lstActiveOrder_Click(); };
    // Showing the window again reloads both lists and the plants through Form_Activate.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
}

void Commessa::Form_Load() {
    setCaption(Stringa(700));
    lblActiveOrder(0).setCaption(Stringa(701));
    lblActiveOrder(1).setCaption(Stringa(702));
    for (int i = 0; i < 6; ++i) cmdActiveOrder(i).Caption = Stringa(703 + i);
    for (int i = 0; i < 4; ++i) lblRComm(i).setCaption(Stringa(709 + i));
    txtCommessa.setText(Stringa(713));
    txtCliente.setText(Stringa(714));
    txtNote.setText(Stringa(715));
    frmStartOrder.Caption = Stringa(716);
    frmStopOrder.Caption = Stringa(720);
    for (int k = 0; k < 3; ++k) {
        optStartOrder(k).Caption = Stringa(717 + k);
        optStopOrder(k).Caption = Stringa(721 + k);
    }
    cmdCommessa(0).Caption = Stringa(724);
    cmdCommessa(1).Caption = Stringa(725);
    // The pattern and path are set again at every activation, so a changed order folder is picked
    // up.
    filOrders.setPattern(QString("*") + ESTENSIONE_COMMESSA);
    filOrders.setPath(PercorsiProgramma().CartellaOrdini);
    CaricaCommesseAttive();
    CaricaComboImpianti();
    PreparaNuovaCommessa();
    Refresh();
}

void Commessa::Form_Activate() {
    filOrders.setPattern(QString("*") + ESTENSIONE_COMMESSA);
    filOrders.setPath(PercorsiProgramma().CartellaOrdini);
    CaricaCommesseAttive();
    CaricaComboImpianti();
    VisualizzaDatiCommessa("*");
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
}

void Commessa::Form_Resize(double& larghezza, double& altezza, double larghezzaInterna, double altezzaInterna) {
    if (WindowState == StatoFinestra::Normale) {
        if (larghezza < LARGHEZZA_MINIMA) larghezza = LARGHEZZA_MINIMA;
        // A short restored window gets ALTEZZA_RIPRISTINO, not ALTEZZA_MINIMA.
        if (altezza < ALTEZZA_MINIMA) altezza = ALTEZZA_RIPRISTINO;
    }
    frmActiveOrder.Top = (altezzaInterna - ALTEZZA_CORNICE) / 2;
    frmActiveOrder.Left = (larghezzaInterna - LARGHEZZA_CORNICE) / 2;
}

void Commessa::QueryUnload() {
    if (ComandoPagina) ComandoPagina(NomiComandi().ComandoLotto);
}

int Commessa::cmbSavePlant_KeyPress(int) { return 0; }

// The azzeramento_ flag makes both list click handlers return at once, so clearing one list's
// selection neither redisplays an order nor clears the other list; the earlier value is restored
// so nested calls keep it set.
void Commessa::AzzeraSelezione(Elenco& lista) {
    const bool prima = azzeramento_;
    azzeramento_ = true;
    lista.setListIndex(-1);
    azzeramento_ = prima;
}

void Commessa::cmdActiveOrder_Click(int indice) {
    // The page button works at any user level and needs no selection.
    if (indice == 5) {
        if (ComandoPagina) ComandoPagina(NomiComandi().ComandoLotto);
        return;
    }
    if (LivelloUtente() < LIVELLO_COMMESSE) return;
    QString scelta;
    if (filOrders.ListIndex() >= 0) scelta = filOrders.FileName();
    // An active-list selection takes precedence over an archive selection.
    if (lstActiveOrder.ListIndex() >= 0) scelta = lstActiveOrder.List(lstActiveOrder.ListIndex());
    const auto nessuna = [] { MsgCommessa(Stringa(726), Msg::Informazione | Msg::PrimoPiano); };
    switch (indice) {
        case 0:
            AbilitaEditorCommessa(true);
            VisualizzaDatiCommessa("*");
            PreparaNuovaCommessa();
            AzzeraSelezione(filOrders);
            ControlloAttivo = &txtCommessa;
            ModificaCommessa() = 0;
            break;
        case 1:
            if (scelta.isEmpty()) return nessuna();
            AbilitaEditorCommessa(true);
            // Editing keeps the order name, which already carries the file extension and is used
            // unchanged by Conferma; the start date comes from the boxes, so options 0 and 1 are
            // disabled until cmdCommessa_Click enables them again.
            txtCommessa.Enabled = false;
            ControlloAttivo = &txtCliente;
            optStartOrder(0).Enabled = false;
            optStartOrder(1).Enabled = false;
            ModificaCommessa() = -1;
            SelezionaOpzione(Avvio, 2);
            break;
        case 2: {
            if (lstActiveOrder.ListIndex() < 0) return nessuna();
            const QString voce = lstActiveOrder.List(lstActiveOrder.ListIndex());
            if (MsgCommessa(Stringa(727) + " " + voce + "?", Msg::SiNo | Msg::Domanda | Msg::PrimoPiano) == Msg::Si)
                ChiudiCommessa(voce.trimmed());
            break;
        }
        case 3: {
            if (scelta.isEmpty()) return nessuna();
            bool caricato = false;
            try {
                // A failing or unset history loader counts as not loaded, so the history page
                // opens only after a successful load.
                caricato = StoricoOrdine && StoricoOrdine(scelta);
            } catch (...) {
                caricato = false;
            }
            StatoEsecuzione().LetturaTracceInCorso = false;
            if (caricato && ComandoPagina) ComandoPagina(NomiComandi().ComandoStorico);
            break;
        }
        case 4:
            if (scelta.isEmpty()) return nessuna();
            Esporta(scelta);
            break;
        default:
            break;
    }
}

void Commessa::Esporta(const QString& ordine) {
    QString proposto = ordine;
    // Drops a four-character extension before ".csv" is added: "A12.ord" becomes "A12.csv".
    if (proposto.size() >= 4 && proposto[proposto.size() - 4] == '.') proposto.chop(4);
    proposto += ".csv";
    Cl_Dialog dialogo;
    dialogo.InitialDir = LeggiIni("Form FRMFORMATOEXP", "LastDir", "C:\\");
    // The filter uses NUL between its parts and a double NUL at the end.
    dialogo.ExtFilter = QString("Comma separated value (*.CSV)") + QChar(0) + "*.csv" + QChar(0) + QChar(0);
    dialogo.FilterActive = 1;
    dialogo.TitleDialog = Stringa(128);
    dialogo.FileMustExist = false;
    dialogo.HideReadOnly = true;
    dialogo.MultiSelect = false;
    dialogo.OverwritePrompt = true;
    dialogo.PathMustExist = false;
    dialogo.SelectedFile = proposto;
    if (!dialogo.Save_Dlg()) return;
    ScriviIni("Form FRMFORMATOEXP", "LastDir", dialogo.SelectedPath);
    // The export callback receives only the order name, so the chosen file reaches it through
    // FileEsportazione().
    FileEsportazione() = dialogo.SelectedFile;
    {
        Clessidra clessidra;
        try {
            if (EsportazioneOrdine) EsportazioneOrdine(ordine);
        } catch (...) {
            StatoEsecuzione().LetturaTracceInCorso = false;
            MsgCommessa(Stringa(737) + " " + FileEsportazione(), Msg::Critico | Msg::PrimoPiano);
        }
        StatoEsecuzione().LetturaTracceInCorso = false;
    }
}

void Commessa::AbilitaEditorCommessa(bool modifica) {
    filOrders.Enabled = !modifica;
    lstActiveOrder.Enabled = !modifica;
    for (int i = 0; i < 6; ++i) cmdActiveOrder(i).Enabled = !modifica;
    frmCommessa.Enabled = modifica;
    frmStartOrder.Enabled = modifica;
    frmStopOrder.Enabled = modifica;
    cmdCommessa(0).Enabled = modifica;
    cmdCommessa(1).Enabled = modifica;
    if (!modifica) txtCommessa.Enabled = true;
    for (int q = Avvio; q <= Chiusura; ++q) {
        // While editing, only a frame whose option 2 is selected gets its date boxes enabled;
        // leaving the editor disables all of them.
        const bool campo = modifica && Opzioni(q)(2).Value() == 1;
        if (modifica && !campo) continue;  // editing keeps a field whose option is not 2 as it is
        EtichettaData(q).Enabled = campo;
        for (int i = 0; i < 6; ++i) Caselle(q)(i).Enabled = campo;
    }
}

void Commessa::ImpostaImpianto(const QString& testo) {
    // The first entry equal to the text is selected; with no match the selection stays as it was.
    for (int i = 0; i < cmbSavePlant.ListCount(); ++i)
        if (cmbSavePlant.List(i) == testo) return cmbSavePlant.setListIndex(i);
}

void Commessa::VisualizzaDatiCommessa(QString nome) {
    // "*" means no order: fields are emptied, every box shows "00" and the plant becomes the
    // all-tracks entry.
    if (nome == "*") {
        txtCommessa.setText(QString());
        txtCliente.setText(QString());
        txtNote.setText(QString());
        for (int q = Avvio; q <= Chiusura; ++q)
            for (int i = 0; i < 6; ++i) Caselle(q)(i).setText("00");
        ImpostaImpianto(Stringa(210));
        return;
    }
    if (!nome.endsWith(ESTENSIONE_COMMESSA)) nome += ESTENSIONE_COMMESSA;
    FileCommessaCorrente() = nome;
    // A name that could reach outside the order folder reads as a missing order.
    const DatiCommessa d = NomeFileCommessaAmmesso(nome) ? DatiCommessa::Leggi(PercorsoCommessa(nome)) : DatiCommessa{};
    txtCommessa.setText(d.Commessa);
    txtCliente.setText(d.Cliente);
    const auto dataOra = [this](int q, const QString& modo, const QString& valore) {
        // A mode outside 0..2 leaves the options as they were; a value that is empty, "Manuale" or
        // "Remoto" leaves the boxes at "00".
        const int k = ModoCommessa(modo);
        if (k >= 0 && k <= 2) SelezionaOpzione(q, k);
        for (int i = 0; i < 6; ++i) Caselle(q)(i).setText("00");
        if (valore.isEmpty() || valore == "Manuale" || valore == "Remoto") return;
        const QStringList campi = CampiDataOraCommessa(valore);
        for (int i = 0; i < campi.size(); ++i) Caselle(q)(i).setText(campi[i]);
    };
    dataOra(Avvio, d.ModoInizio, d.InizioCommessa);
    dataOra(Chiusura, d.ModoFine, d.FineCommessa);
    txtNote.setText(d.Note.join("\r\n"));
    ImpostaImpianto(Stringa(210));
    if (!d.Impianto.isEmpty()) {
        const QString file = PercorsiProgramma().FileElencoImpianti;
        QString impianto = LeggiChiaveFile(SEZIONE_IMPIANTI_COMMESSA, d.Impianto, QString(), file);
        // A plant key missing from the plant list falls back to Pl0; if that is missing too, the
        // all-tracks entry chosen above stays.
        if (impianto.isEmpty()) impianto = LeggiChiaveFile(SEZIONE_IMPIANTI_COMMESSA, "Pl0", QString(), file);
        if (!impianto.isEmpty()) ImpostaImpianto(impianto);
    }
}

void Commessa::PreparaNuovaCommessa() {
    txtCommessa.setText(Stringa(713));
    txtCliente.setText(Stringa(714));
    txtNote.setText(Stringa(715));
    SelezionaOpzione(Avvio, 0);
    SelezionaOpzione(Chiusura, 0);
    if (cmbSavePlant.ListCount() > 0) cmbSavePlant.setListIndex(0);
}

void Commessa::filOrders_Click() {
    if (azzeramento_) return;
    const QString nome = filOrders.ListIndex() >= 0 ? filOrders.FileName() : QStringLiteral("*");
    VisualizzaDatiCommessa(nome);
    bool attiva = false;
    for (int i = 0; i < lstActiveOrder.ListCount(); ++i)
        if (lstActiveOrder.List(i) == nome) attiva = true;
    // Close, history and export are offered only for an archive file that is not already in the
    // active list.
    const bool abilita = nome != "*" && !attiva;
    for (int i = 2; i <= 4; ++i) cmdActiveOrder(i).Enabled = abilita;
    AzzeraSelezione(lstActiveOrder);
}

void Commessa::lstActiveOrder_Click() {
    if (azzeramento_) return;
    const QString nome =
        lstActiveOrder.ListIndex() >= 0 ? lstActiveOrder.List(lstActiveOrder.ListIndex()) : QStringLiteral("*");
    VisualizzaDatiCommessa(nome);
    // An active order can be closed, but history and export work only from the archive.
    cmdActiveOrder(2).Enabled = nome != "*";
    cmdActiveOrder(3).Enabled = false;
    cmdActiveOrder(4).Enabled = false;
    AzzeraSelezione(filOrders);
}

int Commessa::txtCommessa_KeyPress(int tasto) { return CarattereNomeCommessa(tasto) ? tasto : 0; }

int Commessa::txtNote_KeyPress(int tasto) { return frmCommessa.Enabled ? tasto : 0; }

void Commessa::SelezionaOpzione(int quadro, int k) {
    Matrice<CasellaSpunta>& opzioni = Opzioni(quadro);
    for (int i = 0; i < 3; ++i)
        if (i != k) opzioni(i).setValue(0);
    opzioni(k).setValue(1);
}

int Commessa::OpzioneScelta(int quadro) {
    for (int i = 0; i < 3; ++i)
        if (Opzioni(quadro)(i).Value() == 1) return i;
    return -1;
}

void Commessa::optOrder_Click(int quadro, int k) {
    if (!Opzioni(quadro)(k).Enabled) return;
    const bool campo = k == 2;
    EtichettaData(quadro).Enabled = campo;
    for (int i = 0; i < 6; ++i) Caselle(quadro)(i).Enabled = campo;
    // Only a new order gets the current date and time typed in; editing keeps the loaded values.
    if (!campo || ModificaCommessa() != 0) return;
    const QDateTime adesso = Adesso();
    const QDate d = adesso.date();
    const QTime t = adesso.time();
    // Hour 7 gives "07" and minute 30 gives "30"; the year keeps only its last two digits.
    const int valori[6] = {d.day(), d.month(), d.year() % 100, t.hour(), t.minute(), t.second()};
    for (int i = 0; i < 6; ++i) Caselle(quadro)(i).setText(DueCifreData(valori[i]));
    if (frmCommessa.Enabled && (quadro == Avvio ? frmStartOrder : frmStopOrder).Enabled)
        ControlloAttivo = &Caselle(quadro)(0);
}

int Commessa::txtData_KeyPress(int, int, int tasto) {
    // A digit or backspace marks CifraInserita so the following KeyUp may move the focus on; any
    // other key is discarded.
    if (tasto == TASTO_BACKSPACE_COMMESSA || (tasto >= '0' && tasto <= '9')) {
        CifraInserita() = -1;
        return tasto;
    }
    return 0;
}

void Commessa::txtData_KeyUp(int quadro, int indice, int codiceTasto) {
    // Key codes 48..57 are the digit row and 96..105 the keypad; the check runs only once the box
    // holds two characters.
    if (!((codiceTasto >= 48 && codiceTasto <= 57) || (codiceTasto >= 96 && codiceTasto <= 105))) return;
    Etichetta& casella = Caselle(quadro)(indice);
    const QString testo = casella.Text();
    if (testo.size() < 2) return;
    const int v = testo.toInt();
    const QDate oggi = Adesso().date();
    int messaggio = 0;
    QString sostituto;
    switch (indice) {
        case 0:
            // The year box (index 2) is not checked here. Typing "75" in minutes gives "59" and
            // message 734; "00" in the day box gives today's day and message 733.
            if (v < 1 || v > 31) messaggio = 733, sostituto = DueCifreData(oggi.day());
            break;
        case 1:
            if (v < 1 || v > 12) messaggio = 733, sostituto = DueCifreData(oggi.month());
            break;
        case 3:
            if (v > 23) messaggio = 734, sostituto = "23";
            break;
        case 4:
        case 5:
            if (v > 59) messaggio = 734, sostituto = "59";
            break;
        default:
            break;
    }
    if (messaggio) {
        casella.setText(sostituto);
        MsgCommessa(Stringa(messaggio), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano);
        // The focus comes back to the box, whose text the view selects.
        ControlloAttivo = &casella;
        return;
    }
    if (CifraInserita() != -1) return;
    CifraInserita() = 0;
    // A valid second digit moves on to the next box, wrapping from seconds (5) back to the day
    // (0).
    ControlloAttivo = &Caselle(quadro)((indice + 1) % 6);
}

void Commessa::txtData_LostFocus(int quadro, int indice) {
    Etichetta& casella = Caselle(quadro)(indice);
    // A single digit is padded ("7" becomes "07") and text that is not a number becomes "00".
    casella.setText(DueCifreData(casella.Text().toInt()));
}

bool Commessa::ControllaGiorno(int quadro, int titolo) {
    Matrice<Etichetta>& c = Caselle(quadro);
    const int giorno = c(0).Text().toInt(), mese = c(1).Text().toInt();
    // Day 0 takes the focus to the day box; otherwise the fault is in the month.
    if (giorno == 0 || mese == 0 || mese > 12) {
        MsgCommessa(Stringa(733), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano);
        ControlloAttivo = &c(giorno == 0 ? 0 : 1);
        return false;
    }
    const int anno = AnnoDueCifre(c(2).Text().toInt());
    const int giorni = QDate(anno, mese, 1).daysInMonth();
    // A day beyond the month's end is clamped after a notice, and the check still passes: 31 in
    // month 04 becomes "30".
    if (giorno > giorni) {
        MsgCommessa(StringaCon(731, DataStazione(QDate(anno, mese, giorni))), Msg::OkSolo | Msg::PrimoPiano,
                    Stringa(titolo));
        c(0).setText(DueCifreData(giorni));
    }
    return true;
}

void Commessa::cmdCommessa_Click(int indice) {
    if (LivelloUtente() < LIVELLO_COMMESSE) return;
    // Start options 0 and 1, disabled by the edit button, are enabled again whichever button was
    // pressed.
    optStartOrder(0).Enabled = true;
    optStartOrder(1).Enabled = true;
    if (indice == 0) {
        Conferma();
        return;
    }
    AbilitaEditorCommessa(false);
    if (ModificaCommessa() == -1) {
        // Cancelling an edit reloads the order from its file and drops any typed changes.
        VisualizzaDatiCommessa(txtCommessa.Text());
    } else {
        VisualizzaDatiCommessa("*");
        AzzeraSelezione(filOrders);
    }
}

bool Commessa::Conferma() {
    const bool modifica = ModificaCommessa() != 0;
    if (txtCommessa.Text().isEmpty()) {
        MsgCommessa(Stringa(728), Msg::OkSolo | Msg::Informazione | Msg::PrimoPiano);
        ControlloAttivo = &txtCommessa;
        return false;
    }
    // An edited order's name already holds the extension; a new one gets it added.
    const QString nome = modifica ? txtCommessa.Text().trimmed() : txtCommessa.Text().trimmed() + ESTENSIONE_COMMESSA;
    // No name may reach outside the order folder, nor hold what the number box refuses.
    if (!NomeCommessaDigitabile(txtCommessa.Text()) || !NomeFileCommessaAmmesso(nome)) {
        MsgCommessa(Stringa(735), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano);
        ControlloAttivo = &txtCommessa;
        return false;
    }
    const QString file = PercorsoLocale(PercorsoCommessa(nome));
    // Only a new order over an existing file asks before it is overwritten.
    if (!modifica && QFileInfo::exists(file) &&
        MsgCommessa(Stringa(729), Msg::SiNo | Msg::Domanda | Msg::PrimoPiano) != Msg::Si)
        return false;

    // The date checks, before anything is written.
    const int avvio = OpzioneScelta(Avvio), chiusura = OpzioneScelta(Chiusura);
    const auto caselle = [this](int q) {
        QStringList t;
        for (int i = 0; i < 6; ++i) t << Caselle(q)(i).Text();
        return t;
    };
    // An edit always takes its start from the boxes; its end is read from them only if option 2 is
    // chosen, or if option 0 is chosen and the boxes are not all "00".
    const bool inizioDaCaselle = modifica || avvio == 2;
    const bool fineDaCaselle = chiusura == 2 || (modifica && chiusura == 0 && caselle(Chiusura).join("") != "000000000000");
    if (inizioDaCaselle && !ControllaGiorno(Avvio, 730)) return false;
    if (fineDaCaselle && !ControllaGiorno(Chiusura, 732)) return false;

    DatiCommessa d;
    d.Commessa = nome;
    d.Cliente = txtCliente.Text().trimmed();
    if (inizioDaCaselle) {
        d.ModoInizio = "2";
        d.InizioCommessa = DataOraCaselleCommessa(caselle(Avvio));
    } else if (avvio == 1) {
        d.ModoInizio = "1";
    } else {
        d.ModoInizio = "0";
        d.InizioCommessa = DataOraOrologioCommessa(Adesso());
    }
    d.ModoFine = chiusura == 2 ? "2" : chiusura == 1 ? "1" : "0";
    if (fineDaCaselle) d.FineCommessa = DataOraCaselleCommessa(caselle(Chiusura));
    std::optional<QDateTime> fine;
    if (fineDaCaselle) fine = LeggiDataOraCommessa(d.FineCommessa, Adesso().date().year());

    QString note = txtNote.Text();
    while (note.endsWith('\r') || note.endsWith('\n')) note.chop(1);
    txtNote.setText(note);
    d.Note = RigheNoteCommessa(note);

    d.Impianto = "Pl0";
    const QString impianto = TestoImpianto();
    // Plants Pl0, Pl1 and so on are read until a key is missing ("?"); the first whose text
    // matches the selector is stored, and Pl0 is kept when none does.
    for (int k = 0;; ++k) {
        const QString valore =
            LeggiChiaveFile(SEZIONE_IMPIANTI_COMMESSA, "Pl" + QString::number(k), "?", PercorsiProgramma().FileElencoImpianti);
        if (valore == "?") break;
        if (valore == impianto) {
            d.Impianto = "Pl" + QString::number(k);
            break;
        }
    }

    // One whole file, composed in memory and renamed over the old one.
    DocumentoProfilo documento;
    d.Scrivi(documento);
    // On a failed save nothing is registered and the current order file is left unchanged.
    if (!documento.Salva(file)) {
        MsgCommessa(StringaCon(2971, nome), Msg::OkSolo | Msg::Critico | Msg::PrimoPiano);
        return false;
    }
    FileCommessaCorrente() = nome;

    // A new order is always registered as active; an edit only when its end date read from the
    // boxes lies in the future.
    if (!modifica || (fine && *fine > Adesso())) {
        switch (RegistraCommessaAttiva(nome)) {
            case EsitoRegistrazione::NessunPosto:
                MsgCommessa(StringaCon(736, nome), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano);
                break;
            case EsitoRegistrazione::Errore:
                MsgCommessa(StringaCon(2971, QFileInfo(PercorsiProgramma().FileElencoCommesse).fileName()),
                            Msg::OkSolo | Msg::Critico | Msg::PrimoPiano);
                break;
            default:
                break;
        }
    }

    CaricaCommesseAttive();
    AbilitaEditorCommessa(false);
    // The display is reloaded from the saved file, so txtCommessa then holds the name with its
    // extension, which the loop below matches against the active list.
    VisualizzaDatiCommessa(txtCommessa.Text());
    filOrders.Refresh();
    for (int i = 0; i < lstActiveOrder.ListCount(); ++i)
        if (lstActiveOrder.List(i) == txtCommessa.Text()) lstActiveOrder.setListIndex(i);
    return true;
}

void CaricaComboImpianti() {
    Commessa& c = commessa();
    Commess2& c2 = commess2();
    c.cmbSavePlant.Clear();
    c2.Cmb_MacchinaB.Clear();
    c2.Cmb_MacchinaR.Clear();
    const QString file = PercorsiProgramma().FileElencoImpianti;
    for (int k = 0;; ++k) {
        const QString valore = LeggiChiaveFile(SEZIONE_IMPIANTI_COMMESSA, "Pl" + QString::number(k), QString(), file);
        // The plants end at the first missing key. When Pl0 is missing, the all-tracks entry and a
        // Pl0 section enabling every track are written, but the selectors stay empty until the
        // next call.
        if (valore.isEmpty()) {
            if (k == 0) {
                // No plant list: the entry of all tracks, as start-up writes it.
                DocumentoProfilo elenco;
                elenco.Carica(PercorsoLocale(file));
                elenco.Scrivi(SEZIONE_IMPIANTI_COMMESSA, "Pl0", Stringa(210));
                for (int i = 0; i < NumeroTracce(); ++i) elenco.Scrivi("Pl0", "Tk" + QString::number(i), "1");
                elenco.Salva(PercorsoLocale(file));
            }
            return;
        }
        c.cmbSavePlant.AddItem(valore);
        c2.Cmb_MacchinaB.AddItem(valore);
        c2.Cmb_MacchinaR.AddItem(valore);
    }
}
