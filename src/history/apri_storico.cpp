/*
 * Runs the two dialogs that open a history. The open-history dialog lists the .trk day files in
 * the order of their days and fills the date boxes from the first file and the note from the first
 * and last days. Its buttons then open or export either the period or the selected files. Each
 * close hides the dialog and marks it unloaded, so the next showing runs Form_Load again. The date
 * boxes accept only digits, move to the next box after two, and put back the first available day's
 * value when a day or month is impossible. The open-order dialog filters order files by one of
 * three patterns and stays loaded.
 */
#include "history/apri_storico.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include "config/cl_dialog.h"
#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "config/inizializza.h"
#include "config/programma.h"
#include "history/carica_storico.h"
#include "history/esporta_storico.h"
#include "history/storico.h"
#include "orders/commessa.h"
#include "orders/commesse.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/puntatore.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/lettura_tracce.h"
#include "shell/mdi_form.h"
#include "trend/trend.h"

namespace {
// The character code that KeyPress receives for backspace.
constexpr int TASTO_BACKSPACE = 8;
// The INI section that keeps the export's last folder.
const QString SEZIONE_ESPORTAZIONE = QStringLiteral("Form FRMFORMATOEXP");

// 7 becomes "07"; a number of three digits stays as it is.
QString DueCifre(int v) { return QString::number(v).rightJustified(2, '0'); }
}  // namespace

bool NomeGiornoTracce(const QString& nome) {
    // The pattern alone would accept any six digits, so GiornoDelNome must also give a date.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{6}\\.trk$"), QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch() && GiornoDelNome(nome).has_value();
}

// Compares the std::optional days; for names that passed the filter, both sides hold a date.
bool PrimaPerGiorno(const QString& a, const QString& b) { return GiornoDelNome(a) < GiornoDelNome(b); }

// --- the open-history dialog ----------------------------------------------------

frmApriStorico::frmApriStorico(QObject* genitore) : ModelloFinestra(genitore) {
    // The sizes match the controls: six headings, three boxes per date, six buttons.
    l1.Dimensiona(6);
    txtStartOrder.Dimensiona(3);
    txtStopOrder.Dimensiona(3);
    cmdTasti.Dimensiona(6);
    // Form_Load relies on this filter and order when it takes the list's ends as the first and
    // last day.
    fFileList.FiltroNomi = NomeGiornoTracce;
    fFileList.OrdineNomi = PrimaPerGiorno;
}

frmApriStorico& FrmApriStorico() { return stazione().Parte<frmApriStorico>(); }

void frmApriStorico::Form_Load() {
    // A fresh dialog at every load: nothing of an earlier showing survives.
    SempreInPrimoPiano = true;
    mdiForm().Abilitata = false;
    setCaption(Stringa(3940));
    t1.setTabCaption(0, Stringa(3941));
    t1.setTabCaption(1, Stringa(3942));
    t1.Tab = 0;
    l1(0).setCaption(Stringa(3943));
    l1(1).setCaption(Stringa(3915));
    l1(2).setCaption(Stringa(3944));
    l1(3).setCaption(Stringa(3916));
    l1(4).setCaption(Stringa(3944));
    l1(5).setCaption(Stringa(3953));
    lblInizio.setCaption(Stringa(3945));
    lblFine.setCaption(Stringa(3946));
    lblStartOrder.setCaption(QStringLiteral("00 / 00 / 00"));
    lblStopOrder.setCaption(QStringLiteral("00 / 00 / 00"));
    // Buttons 4 and 5 share the export caption, the other even buttons open and the odd ones
    // cancel.
    for (int i = 0; i < 6; ++i) cmdTasti(i).Caption = Stringa(i == 4 || i == 5 ? 3951 : i % 2 == 0 ? 3950 : 3952);
    tNota.setCaption(Stringa(3947));
    for (int q = 0; q < 2; ++q) {
        for (int i = 0; i < 3; ++i) {
            Caselle(q)(i).setText(QStringLiteral("00"));
            Caselle(q)(i).Enabled = false;
        }
    }
    // Until files are found, the period fields and both "Apri" buttons stay disabled.
    lblStartOrder.Enabled = false;
    lblStopOrder.Enabled = false;
    cmdTasti(0).Enabled = false;
    cmdTasti(2).Enabled = false;
    // Cleared so that a load with no files keeps no days from an earlier showing.
    PrimoGiornoDisponibile = QDate();
    UltimoGiornoDisponibile = QDate();

    fFileList.setPattern(QStringLiteral("*.trk"));
    fFileList.setPath(PercorsiProgramma().CartellaRegistrazioni);
    const int numero = fFileList.ListCount();
    // The file tab's "Apri" needs at least one file.
    if (numero >= 1) cmdTasti(2).Enabled = true;
    const QString formato = FormatoDataStazione();
    // The box opens with the keyboard in it: on "Annulla" when there is
    // nothing to open, on "Apri" for a single day, else on the start day.
    ControlloAttivo = &cmdTasti(1);
    if (numero == 0) {
        tNota.setCaption(Stringa(3948));
        // With no files, the note says so, the boxes stay disabled and the available days stay
        // null.
        return;
    }
    // The list holds the days in their order: the first and the last day are its ends.
    const QString primo = fFileList.List(0), ultimo = fFileList.List(numero - 1);
    PrimoGiornoDisponibile = GiornoDelNome(primo).value_or(QDate());
    UltimoGiornoDisponibile = GiornoDelNome(ultimo).value_or(QDate());
    if (PrimoGiornoDisponibile == UltimoGiornoDisponibile)
        tNota.setCaption(StringaCon(3949, QLocale().toString(PrimoGiornoDisponibile, formato)));
    else
        tNota.setCaption(StringaCon(3947, QLocale().toString(PrimoGiornoDisponibile, formato),
                                    QLocale().toString(UltimoGiornoDisponibile, formato)));
    cmdTasti(0).Enabled = true;
    ControlloAttivo = &cmdTasti(0);
    // The names are YYMMDD: "250312.trk" fills day 12, month 03, year 25.
    txtStartOrder(0).setText(primo.mid(4, 2));
    txtStartOrder(1).setText(primo.mid(2, 2));
    txtStartOrder(2).setText(primo.mid(0, 2));
    // The end boxes start equal to the start boxes, which makes a one-day period.
    for (int i = 0; i < 3; ++i) txtStopOrder(i).setText(txtStartOrder(i).Text());
    // With one day the period is that day: nothing to type.
    if (PrimoGiornoDisponibile != UltimoGiornoDisponibile) {
        lblStartOrder.Enabled = true;
        lblStopOrder.Enabled = true;
        for (int q = 0; q < 2; ++q)
            for (int i = 0; i < 3; ++i) Caselle(q)(i).Enabled = true;
        ControlloAttivo = &txtStartOrder(0);
    }
}

void frmApriStorico::tNota_GotFocus() { ControlloAttivo = &cmdTasti(1); }

int frmApriStorico::txtData_KeyPress(int, int, int tasto) {
    if (tasto == TASTO_BACKSPACE || (tasto >= '0' && tasto <= '9')) {
        // -1 marks a digit typed, which lets the next KeyUp move on to the next box.
        CifraInserita() = -1;
        return tasto;
    }
    return 0;
}

void frmApriStorico::txtData_KeyUp(int quadro, int indice, int codiceTasto) {
    // 48..57 are the key codes of the main-row digits and 96..105 those of the keypad digits. Any
    // other key release, such as backspace, does nothing here.
    if (!((codiceTasto >= 48 && codiceTasto <= 57) || (codiceTasto >= 96 && codiceTasto <= 105))) return;
    if (quadro < 0 || quadro > 1 || indice < 0 || indice > 2) return;
    Etichetta& casella = Caselle(quadro)(indice);
    // The check waits until the box holds two characters.
    if (casella.Text().size() != 2) return;
    const int v = casella.Text().toInt();
    // A day or a month of 00 is as wrong as one too large.
    const bool sbagliata = (indice == 0 && (v < 1 || v > 31)) || (indice == 1 && (v < 1 || v > 12));
    if (sbagliata) {
        const QDate& p = PrimoGiornoDisponibile;
        // The first available day's day or month replaces the wrong value, and the keyboard stays
        // in that box.
        casella.setText(DueCifre(indice == 0 ? p.day() : p.month()));
        MsgBox(Stringa(3921), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, TitoloProgramma());
        ControlloAttivo = &casella;
        return;
    }
    // Moves on only once per typed digit: KeyPress sets -1, and the first KeyUp of a full box sets
    // 0 and moves. After the year box (2), the keyboard wraps to the day box (0).
    if (CifraInserita() != -1) return;
    CifraInserita() = 0;
    ControlloAttivo = &Caselle(quadro)((indice + 1) % 3);
}

void frmApriStorico::txtData_LostFocus(int quadro, int indice) {
    if (quadro < 0 || quadro > 1 || indice < 0 || indice > 2) return;
    Etichetta& casella = Caselle(quadro)(indice);
    // On leaving, the box is written as two digits: "5" becomes "05", and a blank or a non-number
    // becomes "00".
    casella.setText(DueCifre(static_cast<int>(Val(casella.Text()))));
}

void frmApriStorico::cmdTasti_Click(int indice) {
    switch (indice) {
        case 0:
        case 2: {
            // Button 0 opens the period (-1) and button 2 opens the selected files (0).
            bool aperto = false;
            {
                Clessidra clessidra;
                RilascioLetturaTracce rilascio;
                // The hourglass and the lock release end with this block, before the close.
                aperto = ApriStorico(indice == 0 ? -1 : 0);
            }
            // The dialog closes only when the history opened, so a refused period leaves it open
            // for correction.
            if (aperto) Chiudi();
            return;
        }
        case 4:
        case 5: {
            Cl_Dialog dialogo;
            dialogo.HwndFrm = reinterpret_cast<quintptr>(this);
            dialogo.InitialDir = LeggiIni(SEZIONE_ESPORTAZIONE, QStringLiteral("LastDir"), QStringLiteral("C:\\"));
            // A filter of name and pattern pairs, separated by NUL characters and ended by two NUL
            // characters.
            dialogo.ExtFilter = QStringLiteral("Comma separated value (*.CSV)") + QChar(0) + "*.csv" + QChar(0) + QChar(0);
            dialogo.FilterActive = 1;
            dialogo.TitleDialog = Stringa(128);
            dialogo.SelectedFile = Stringa(3954) + ".csv";
            dialogo.DefaultExt = QStringLiteral("csv");
            dialogo.OverwritePrompt = true;
            dialogo.HideReadOnly = true;
            dialogo.FileMustExist = false;
            dialogo.PathMustExist = false;
            dialogo.MultiSelect = false;
            if (dialogo.Save_Dlg()) {
                // The folder is stored before the export runs, so it is kept even when the export
                // fails.
                ScriviIni(SEZIONE_ESPORTAZIONE, QStringLiteral("LastDir"), dialogo.SelectedPath);
                QString file = dialogo.SelectedFile;
                // A name that lacks the lowercase ".csv" has it appended.
                if (!file.endsWith(QLatin1String(".csv"))) file += ".csv";
                try {
                    Clessidra clessidra;
                    RilascioLetturaTracce rilascio;
                    // Button 4 exports the period and button 5 the selected files.
                    EsportaPeriodo(file, indice == 4 ? -1 : 0);
                } catch (const ErroreEsportazione&) {
                    MsgBox(Stringa(737) + " " + file, Msg::OkSolo | Msg::Critico | Msg::PrimoPiano, TitoloProgramma());
                }
            }
            // The dialog closes whether the file was saved, the save box was cancelled or the
            // export failed.
            Chiudi();
            return;
        }
        case 1:
        case 3:
            Chiudi();
            return;
        default:
            return;
    }
}

// Goes through button 1, which only closes.
void frmApriStorico::QueryUnload() { cmdTasti_Click(1); }

void frmApriStorico::Chiudi() {
    CopiaLegendaCursore();
    // Destroyed: hidden, and loaded anew at the next showing.
    SempreInPrimoPiano = false;
    Hide();
    // Marked unloaded, so the next showing runs Form_Load again from scratch.
    Caricata = false;
    MDI_Form& mdi = mdiForm();
    mdi.Abilitata = true;
    mdi.PortaDavanti();
}

// --- the open-order dialog ------------------------------------------------------

namespace {
// One pattern per option index: 0 all order files, 1 names ending "_B", 2 names ending "_R".
const char* const MODELLI_COMMESSE[] = {"*.cms", "*_B.cms", "*_R.cms"};
}

frmApriCommessa::frmApriCommessa(QObject* genitore) : ModelloFinestra(genitore) {
    Opt_ArchivioComm.Dimensiona(3);
    // Each option's handler carries its own index.
    for (int i = 0; i < 3; ++i) Opt_ArchivioComm(i).Click = [this, i] { Opt_ArchivioComm_Click(i); };
}

frmApriCommessa& FrmApriCommessa() { return stazione().Parte<frmApriCommessa>(); }

void frmApriCommessa::Form_Load() {
    SempreInPrimoPiano = true;
    // Every load starts on option 0, the pattern of all order files.
    Opt_ArchivioComm(0).setValue(1);
    filOrders.setPattern(QString::fromLatin1(MODELLI_COMMESSE[0]));
    filOrders.setPath(PercorsiProgramma().CartellaOrdini);
    filOrders.Refresh();
    setCaption(Stringa(3956));
    Frm_Archivio.Caption = Stringa(3957);
    for (int i = 0; i < 3; ++i) Opt_ArchivioComm(i).Caption = Stringa(3958 + i);
    Cmd_Apri.Caption = Stringa(3950);
    Cmd_Annulla.Caption = Stringa(3952);
    Refresh();
    // Loaded to be shown: the main window waits for the box.
    mdiForm().Abilitata = false;
}

// The box, shown, holds the input: the main window waits for it. An
// activation that comes after the box was closed (the window system's, late on
// a loaded machine) leaves the main window as the close left it.
void frmApriCommessa::Form_Activate() {
    if (Visible()) mdiForm().Abilitata = false;
}

void frmApriCommessa::Opt_ArchivioComm_Click(int indice) {
    // Acts only on a valid index whose option is on.
    if (indice < 0 || indice > 2 || Opt_ArchivioComm(indice).Value() != 1) return;
    // Option buttons: one on at a time.
    for (int k = 0; k < 3; ++k)
        if (k != indice) Opt_ArchivioComm(k).setValue(0);
    filOrders.setPattern(QString::fromLatin1(MODELLI_COMMESSE[indice]));
    filOrders.setPath(PercorsiProgramma().CartellaOrdini);
    filOrders.Refresh();
    AzzeraSelezioneCommesse(true);
}

void frmApriCommessa::Cmd_Apri_Click() {
    // With no file selected, an information box appears and the dialog stays open.
    if (filOrders.ListIndex() < 0) {
        MsgBox(Stringa(726), Msg::OkSolo | Msg::Informazione | Msg::PrimoPiano, TitoloProgramma());
        return;
    }
    bool aperto = false;
    {
        RilascioLetturaTracce rilascio;
        // The lock release and CopiaLegendaCursore both happen inside this block, before any
        // close.
        aperto = ApriStoricoCommessa(filOrders.FileName());
        CopiaLegendaCursore();
    }
    // A refused order leaves the dialog open.
    if (!aperto) return;
    Chiudi();
    // Left empty until start-up sets it; while empty, the history page is not shown.
    if (MostraPaginaStorico) MostraPaginaStorico();
}

void frmApriCommessa::Cmd_Annulla_Click() { Chiudi(); }

// Hidden, the box gives the main window back its input and its keyboard.
void frmApriCommessa::Chiudi() {
    Hide();
    MDI_Form& mdi = mdiForm();
    mdi.Abilitata = true;
    mdi.PortaDavanti();
}
