/*
 * Drives the alarms window: a two-tab page with a seven-column table of alarm and event messages,
 * a five-column table of bit words, prefix labels and sound controls. The columns of each table
 * are linked, so a row chosen in one column is chosen in all of them. At user level 30 or more,
 * double-clicks edit a message's text, a message's sound or a prefix, and each edit is written to
 * the configuration file at once. The sounds check box and the recorder button act on the [SUONI]
 * section.
 */
#include "views/frm_allarmi.h"
#include "platform/stazione.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "config/inizializza.h"
#include "config/ini.h"
#include "run/stato.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/stringhe.h"
#include "platform/suoni.h"
#include "settings/scambio.h"
#include "views/suoni.h"

namespace {
// Colours of the window (0x00BBGGRR).
constexpr quint32 COLORE_LISTE = 0xC0FFFF;
constexpr quint32 COLORE_TESTATE = 0x80FFFF;
constexpr quint32 COLORE_PREFISSI_ALLARMI = 0xC0FFC0;
constexpr quint32 COLORE_PREFISSI_EVENTI = 0x80FF80;
constexpr quint32 COLORE_PAROLE_BIT = 0xC0E0FF;

// Below this user level, double-clicks on the table and on the prefixes do nothing.
constexpr int LIVELLO_MODIFICHE = 30;

// The keys of the prefix labels, in their order.
struct ChiavePrefisso {
    const char* sezione;
    const char* chiave;
};
// Indexed like Lab_Prefissi. For example, double-clicking prefix 3 writes EVENTI/Disattivazione,
// and prefix 4 writes BIT/1.
constexpr ChiavePrefisso CHIAVI_PREFISSI[] = {{"ALLARMI", "Attivazione"}, {"ALLARMI", "Disattivazione"},
                                              {"EVENTI", "Attivazione"},  {"EVENTI", "Disattivazione"},
                                              {"BIT", "1"},               {"BIT", "0"}};

// What a user types never breaks a line of the configuration file: the list
// shows the text as the file will hold it.
QString SenzaACapo(QString testo) { return testo.replace('\r', ' ').replace('\n', ' '); }

// An input box of the window: the answer, or nothing for an empty answer or Cancel.
std::optional<QString> ChiediTesto(const QString& titolo, const QString& proposto) {
    // An empty answer is treated like Cancel, so these boxes can change a text but never clear it.
    // Line breaks become spaces before the caller sees the answer.
    const std::optional<QString> risposta = dialoghi().Input(Stringa(1002), titolo, proposto, false);
    if (!risposta || risposta->isEmpty()) return std::nullopt;
    return SenzaACapo(*risposta);
}

// Every column of a table back to its first row (the row link moves the others).
void PrimaRiga(Elenco& lista) {
    // An empty table gets no selection. Otherwise row 0 of this column is selected, and the link
    // moves every other column to row 0 too.
    if (lista.ListCount() > 0) lista.setListIndex(0);
}
}  // namespace

Frm_Allarmi::Frm_Allarmi(QObject* genitore) : ModelloFinestra(genitore) {
    // Every array is sized before the caption, colour and handler loops below index into it.
    Lst_Allarmi.Dimensiona(7);
    LabAllarmi.Dimensiona(16);
    Lab_Allarmi.Dimensiona(15);
    Lst_Bit.Dimensiona(5);
    Lab_Prefissi.Dimensiona(6);

    // The fixed captions.
    SSTab.setTabCaption(0, QStringLiteral("Allarmi ed eventi"));
    SSTab.setTabCaption(1, QStringLiteral("Bit"));
    LabAllarmi(10).setCaption(QStringLiteral("Zona"));
    LabAllarmi(11).setCaption(QStringLiteral("Strumento"));
    LabAllarmi(12).setCaption(QStringLiteral("Tipo"));
    LabAllarmi(13).setCaption(QStringLiteral("Nome Parametro"));
    Lab_Allarmi(14).setCaption(QStringLiteral("Messaggio in caso di attivazione di un bit:"));
    Lab_Allarmi(13).setCaption(QStringLiteral("Messaggio in caso di disattivazione di un bit:"));
    Cmd_Registratore.ToolTipText = QStringLiteral("Per registrare un suono è necessario utilizzare un microfono");

    // Colours.
    for (int c = 0; c < 7; ++c) Lst_Allarmi(c).BackColor = COLORE_LISTE;
    for (int c = 0; c < 5; ++c) Lst_Bit(c).BackColor = COLORE_LISTE;
    // LabAllarmi 6 to 9 are the only labels left out of the heading colour; pairs 6, 7 and 8, 9
    // take the alarm and event prefix colours instead.
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) LabAllarmi(i).BackColor = COLORE_TESTATE;
    for (int i : {6, 7}) LabAllarmi(i).BackColor = COLORE_PREFISSI_ALLARMI;
    for (int i : {8, 9}) LabAllarmi(i).BackColor = COLORE_PREFISSI_EVENTI;
    for (int i : {13, 14}) Lab_Allarmi(i).BackColor = COLORE_PAROLE_BIT;
    // One colour per prefix label, in CHIAVI_PREFISSI order: the alarm pair, the event pair, then
    // the bit pair.
    const quint32 coloriPrefissi[] = {COLORE_PREFISSI_ALLARMI, COLORE_PREFISSI_ALLARMI, COLORE_PREFISSI_EVENTI,
                                      COLORE_PREFISSI_EVENTI,  COLORE_PAROLE_BIT,       COLORE_PAROLE_BIT};
    for (int i = 0; i < 6; ++i) Lab_Prefissi(i).BackColor = coloriPrefissi[i];

    // Every column of a table stays on the clicked row.
    AllineaColonne(Lst_Allarmi);
    AllineaColonne(Lst_Bit);
    for (int c = 0; c < 7; ++c) Lst_Allarmi(c).DblClick = [this, c] { Lst_Allarmi_DblClick(c); };
    for (int i = 0; i < 6; ++i) Lab_Prefissi(i).DblClick = [this, i] { Lab_Prefissi_DblClick(i); };
    Chk_Suoni.Click = [this] {
        // A change made while settings are loading is ignored, so loading the stored value does
        // not write it back. A user's click stores SI or NO.
        if (StatoEsecuzione().CaricamentoImpostazioni) return;
        SuoniAbilitati() = Chk_Suoni.Value() == 1;
        ScriviIni("SUONI", "UsaSuoni", SuoniAbilitati() ? "SI" : "NO");
    };
    // Shown (by its page command) is activated.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
}

void Frm_Allarmi::Form_Load() {
    setCaption(Stringa(1000));
    TitoloMessaggi = Stringa(1001);
    // Headings 0 to 9 take ten consecutive table strings, and headings 14 and 15 share one string.
    for (int i = 0; i <= 9; ++i) LabAllarmi(i).setCaption(Stringa(1011 + i));
    LabAllarmi(14).setCaption(Stringa(2308));
    LabAllarmi(15).setCaption(Stringa(2308));
    Frm_Audio.Caption = Stringa(1021);
    Chk_Suoni.Caption = Stringa(1022);
    Cmd_Registratore.Caption = Stringa(1023);
}

void Frm_Allarmi::Form_Activate() {
    // The tab control is hidden while the window maximises and switches to the first tab. It is
    // shown again, and both tables are put back on row 0, before the final redraw.
    SSTab.Visible = false;
    TopMost = true;
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
    SSTab.Tab = 0;
    SSTab.Visible = true;
    PrimaRiga(Lst_Allarmi(0));
    PrimaRiga(Lst_Bit(0));
    Refresh();
}

void Frm_Allarmi::Form_Resize(double larghezzaPrincipale, double altezzaPrincipale) {
    // Unlike the synoptic page, the minimum size is enforced in every state; only the centring is
    // limited to the normal state. The tabs are centred on the outer Width and Height.
    if (Width < LARGHEZZA_MINIMA) Width = LARGHEZZA_MINIMA;
    if (Height < ALTEZZA_MINIMA) Height = ALTEZZA_MINIMA;
    if (WindowState == StatoFinestra::Normale) {
        Top = (altezzaPrincipale - Height) / 2;
        Left = (larghezzaPrincipale - Width) / 2;
    }
    SSTabTop = (Height - ALTEZZA_SCHEDE) / 2;
    SSTabLeft = (Width - LARGHEZZA_SCHEDE) / 2;
}

void Frm_Allarmi::Lst_Allarmi_DblClick(int colonna) {
    if (LivelloUtente() < LIVELLO_MODIFICHE) return;
    Elenco& lista = Lst_Allarmi(colonna);
    // The row comes from the clicked column, and the link keeps the row the same in every column.
    // If nothing is selected, or the index is past the end, the handler stops here.
    const int riga = lista.ListIndex();
    if (riga < 0 || riga >= lista.ListCount()) return;
    // Column 3 edits the message text and column 4 edits its sound. Any other column only returns
    // the table to row 0.
    if (colonna == 3) ModificaTesto(riga);
    if (colonna == 4 && !ModificaSuono(riga)) {
        Refresh();  // a cancelled question keeps the selection
        return;
    }
    // After an edit, or after a cancelled text box, the table goes back to row 0.
    lista.setListIndex(0);
    Refresh();
}

void Frm_Allarmi::ModificaTesto(int riga) {
    Elenco& testi = Lst_Allarmi(3);
    const std::optional<QString> testo = ChiediTesto(TitoloMessaggi, testi.List(riga));
    if (!testo) return;
    // The key comes from column 5 of the same row. Its integer value picks the section: above zero
    // means an event, and zero or a non-number means an alarm.
    const QString chiave = ChiaveMessaggio(Lst_Allarmi(5).List(riga));
    testi.RemoveItem(riga);
    // Replacing the item in place keeps the row aligned with the other columns. The list shows the
    // trimmed text, while the file receives the text as typed.
    testi.AddItem(testo->trimmed(), riga);
    ScriviIni(chiave.toInt() > 0 ? "EVENTI" : "ALLARMI", chiave, *testo);
}

bool Frm_Allarmi::ModificaSuono(int riga) {
    const int stile = Msg::SiNoAnnulla | Msg::Informazione;
    // First question: Yes changes the sound, No plays it, and any other answer cancels and keeps
    // the selection.
    const int scelta = MsgBox(Stringa(1003) + "\r" + Stringa(1004) + "\r" + Stringa(1005), stile, TitoloMessaggi);
    if (scelta != Msg::Si && scelta != Msg::No) return false;
    Elenco& suoni = Lst_Allarmi(4);
    const QString nessunSuono = Stringa(410);
    if (scelta == Msg::No) {
        // Listening does not depend on the sounds switch.
        const QString voce = suoni.List(riga);
        // The entry is read as a path under the program folder, and the no-sound entry plays
        // nothing. In both cases the table then returns to row 0.
        if (voce != nessunSuono) RiproduciSuono(PercorsoLocale(UnisciPercorso(CartellaProgramma(), voce)));
        return true;
    }
    // Second question: Yes picks a file, No removes the sound (the key is written empty and the
    // no-sound entry is shown), and any other answer cancels.
    const int associa = MsgBox(Stringa(1006) + "\r" + Stringa(1007) + "\r" + Stringa(1005), stile, TitoloMessaggi);
    if (associa != Msg::Si && associa != Msg::No) return false;
    QString nuovo;
    if (associa == Msg::Si) {
        // The main window's file dialog opens where its last use left it.
        UltimoDialogoFile& ultimo = stazione().Parte<UltimoDialogoFile>();
        RichiestaFile richiesta;
        richiesta.titolo = Stringa(1008);
        // The filter uses the common file-dialog form: name and pattern separated by NUL
        // characters, ended by two NULs. Here a single pair matches *.wav.
        richiesta.filtro = Stringa(1009) + " (*.wav)" + QChar(0) + "*.wav" + QChar(0) + QChar(0);
        richiesta.filtroAttivo = 1;
        richiesta.estensionePredefinita = QStringLiteral("wav");
        richiesta.nascondiSolaLettura = true;
        richiesta.cartellaIniziale = ultimo.cartella;
        richiesta.fileProposto = ultimo.file;
        const RispostaFile risposta = dialoghi().File(richiesta);
        // A cancelled dialog or an empty name changes nothing. A confirmed file and its folder are
        // remembered as the next starting place.
        if (!risposta.confermato || risposta.file.isEmpty()) return false;
        ultimo.file = risposta.file;
        ultimo.cartella = QFileInfo(risposta.file).absolutePath();
        nuovo = SuonoNellaCartella(risposta.file, CartellaProgramma());
        // A file inside the program folder is stored relative to it. A file outside it is kept
        // with its full path, after a warning.
        if (nuovo.isEmpty()) {
            MsgBox(StringaCon(1010, CartellaProgramma()), Msg::OkSolo | Msg::Esclamazione, TitoloMessaggi);
            nuovo = risposta.file;
        }
        nuovo = SenzaACapo(nuovo);
    }
    // For no sound, the file receives an empty value while the list shows the no-sound entry in
    // its place.
    ScriviIni("SUONI", ChiaveMessaggio(Lst_Allarmi(5).List(riga)), nuovo);
    suoni.RemoveItem(riga);
    suoni.AddItem(nuovo.isEmpty() ? nessunSuono : nuovo, riga);
    return true;
}

void Frm_Allarmi::Lab_Prefissi_DblClick(int indice) {
    // The level and the index are checked together, so an index outside the six keys never reads
    // CHIAVI_PREFISSI.
    if (LivelloUtente() < LIVELLO_MODIFICHE || indice < 0 || indice >= 6) return;
    Etichetta& etichetta = Lab_Prefissi(indice);
    const std::optional<QString> testo = ChiediTesto(TitoloMessaggi, etichetta.Caption());
    if (!testo) return;
    etichetta.setCaption(*testo);
    ScriviIni(CHIAVI_PREFISSI[indice].sezione, CHIAVI_PREFISSI[indice].chiave, *testo);
}

void Frm_Allarmi::Cmd_Registratore_Click() {
    // A command line of its own, split into program and arguments: no shell.
    QStringList parti = QProcess::splitCommand(LeggiIni("SUONI", "Registratore", QString()).trimmed());
    if (parti.isEmpty() || parti.first().isEmpty()) return;
    QString programma = parti.takeFirst();
    // Only a program given with a folder is resolved through PercorsoLocale; a bare name is passed
    // on unchanged.
    if (programma.contains('\\') || programma.contains('/')) programma = PercorsoLocale(programma);
    AvviaProgramma(programma, parti);
}

Frm_Allarmi& frmAllarmi() { return stazione().Parte<Frm_Allarmi>(); }

// Gives the file's path relative to the folder, with backslashes, or empty when the file is not
// inside the folder. Example: folder /opt/prog and file /opt/prog/suoni/a.wav give suoni\a.wav.
// The added trailing slash stops /opt/prog2/a.wav from matching. A file equal to the folder gives
// empty, and the comparison is case-sensitive.
QString SuonoNellaCartella(const QString& file, const QString& cartella) {
    if (cartella.isEmpty()) return QString();
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(file));
    QString base = QDir::cleanPath(QDir::fromNativeSeparators(cartella));
    if (!base.endsWith('/')) base += '/';
    if (!f.startsWith(base) || f.size() == base.size()) return QString();
    return f.mid(base.size()).replace('/', '\\');
}
