/*
 * Administration window over the station's INI profile, with five tabs for general settings,
 * programmer units, instruments, trend channels and recipe parameters. Each Carica… routine reads
 * keys with Leggi into controls and records with Ricorda the raw text, whether the key existed and
 * what the control then showed. Each Salva… routine writes the values back through Scrivi, and
 * Conserva lets a value the user left untouched keep its exact original spelling. Writes happen
 * only inside Applica: it loads a fresh copy of the file, runs the save, lets a verifier re-parse
 * the result with the start-up loaders, and stores the file only if that passes.
 * CaricamentoInCorso is nonzero while a load runs, so handlers that check it ignore the clicks
 * that loading fires.
 */
#include "admin/frm_amministrazione.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/profilo.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "units/riga_parametro.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 COLORE_FONDO_DISATTIVATO = 0x8000000F;  // the palette's button face
// One letter per programmer, indexed by programmer number minus one, builds the synoptic column
// key: programmer 1's second column is read from key "P-2".
constexpr char LETTERE_ZONA_PROGRAMMATORI[] = "PQRSTUVWX";
// A default that no file holds: tells an absent key from a present one.
const QString CHIAVE_ASSENTE = QStringLiteral("\x01\x02");

QString Num(int n) { return QString::number(n); }
// Both helpers take the 1-based unit number, so SezioneProg(3) gives the section "Programmatore
// 3".
QString SezioneProg(int n) { return "Programmatore " + Num(n); }
QString SezioneStrum(int n) { return "Strumento " + Num(n); }
// The whole number nearest to a value's leading number (halves to even).
int InteroDi(const QString& testo) {
    const double v = ArrotondaPari(Val(testo));
    // Values beyond a million are pinned to ±1000000, which keeps the int cast in range; for
    // example "2.5" gives 2 and "3.5" gives 4.
    return v > 1e6 ? 1000000 : v < -1e6 ? -1000000 : static_cast<int>(v);
}
// The normalised flag that saves write when Conserva cannot keep the file's own text: any nonzero
// check value becomes "SI".
QString FlagDi(const CasellaSpunta& c) { return c.Value() != 0 ? QStringLiteral("SI") : QStringLiteral("NO"); }
QString TestoDi(const Etichetta& e) { return TestoCasella(e.Text()); }
QString ChiaveEventoN(const char* testa, int riga) {
    // Two-digit, zero-padded suffix: rows 0..3 map to 01..04 and rows 4..13 to 10..19, so row 0
    // gives "EVENT_01" and row 4 gives "EVENT_10".
    return QString("%1%2").arg(testa).arg(riga < 4 ? riga + 1 : riga + 6, 2, 10, QChar('0'));
}

// An option group: selecting one option clears the others.
void GruppoOpzioni(Matrice<CasellaSpunta>& g, int numero) {
    // Sized first so that every element the handlers index exists; the lambdas hold the matrix by
    // reference and the index and count by value.
    g.Dimensiona(numero);
    for (int i = 0; i < numero; ++i)
        g(i).Click = [&g, i, numero] {
            // Unticking an option clears nothing, so a group can end with no option set.
            if (g(i).Value() == 0) return;
            for (int j = 0; j < numero; ++j)
                if (j != i) g(j).setValue(0);
        };
}

// The item at `indice` when it exists; otherwise the list keeps no selection.
void SelezionaVoce(Elenco& e, int indice) {
    // An out-of-range index leaves the current selection as it is. The loaders clear the list with
    // setListIndex(-1) beforehand, so a stored value outside the list ends with no selection.
    if (indice >= 0 && indice < e.ListCount()) e.setListIndex(indice);
}

}  // namespace

// Every control array is sized before any caption or handler touches an element, then the option
// groups are built and the handlers are wired by index.
Frm_Amministrazione::Frm_Amministrazione(QObject* genitore) : ModelloFinestra(genitore) {
    // The mail switch and its button start hidden.
    Chk_InvioMail.Visible = false;
    Cmd_InvioMail.Visible = false;
    Lab_Prog.Dimensiona(70);
    Frm_DefinizioneImpianti.Dimensiona(4);
    Chk_DefinizioneImpianti.Dimensiona(5);
    Txt_DefinizioneImpianti.Dimensiona(5);
    Cmd_PercorsoRicette.Dimensiona(5);
    Lab_Prefissi.Dimensiona(8);
    Txt_Prefissi.Dimensiona(8);
    Lab_File.Dimensiona(8);
    Txt_File.Dimensiona(8);
    Cmd_File.Dimensiona(8);
    Cmd_DefinizioneImpianti.Dimensiona(4);
    Chk_Gestione.Dimensiona(11);
    Txt_NomePannelloAnalitico.Dimensiona(5);
    Chk_TabVisibile.Dimensiona(5);
    LabTab.Dimensiona(5);
    Lab_ProgSpieg.Dimensiona(2);
    Lab_Pannello.Dimensiona(5);
    Frm_Gen_Prog.Dimensiona(6);
    Txt_Prog.Dimensiona(8);
    Chk_Uscita.Dimensiona(6);
    Lab_Evento.Dimensiona(14);
    Cmb_Evento.Dimensiona(14);
    Txt_Evento.Dimensiona(14);
    Cmd_PRG.Dimensiona(2);
    Lab_ParSV_PRG.Dimensiona(RIGHE_PROGRAMMATORE);
    Txt_ParSup_PRG.Dimensiona(RIGHE_PROGRAMMATORE);
    Txt_Mess_PRG.Dimensiona(RIGHE_PROGRAMMATORE);
    Frm_PanPRG.Dimensiona(6);
    Cmd_Parametri_PRG.Dimensiona(2);
    scrlProgrammer.Dimensiona(3);
    Pic_Interno.Dimensiona(3);
    Frm_Gen_Strum.Dimensiona(4);
    Txt_Strum.Dimensiona(3);
    Lab_ParSV_Strum.Dimensiona(RIGHE_STRUMENTO);
    Txt_ParSup_Strum.Dimensiona(RIGHE_STRUMENTO);
    Txt_Mess_Strum.Dimensiona(RIGHE_STRUMENTO);
    Cmd_Strum.Dimensiona(2);
    Frm_Trend.Dimensiona(3);
    Lab_Traccia.Dimensiona(16);
    Cmb_Trend.Dimensiona(12);
    Txt_Trend.Dimensiona(12);
    Cmd_Trend.Dimensiona(2);
    Frm_Ricette.Dimensiona(3);
    Lab_Ric.Dimensiona(RIGHE_RICETTA);
    Txt_Par_Ric.Dimensiona(RIGHE_RICETTA);
    Cmd_Ricetta.Dimensiona(2);

    GruppoOpzioni(Opt_Commesse, 2);
    // Panel groups have one option more than there are rows. Option 0 stands for no row, and
    // options 1..RIGHE_PROGRAMMATORE match rows 0..RIGHE_PROGRAMMATORE-1, as ApplicaConteggio and
    // the synoptic keys expect.
    GruppoOpzioni(Opt_PrimoPan_PRG, RIGHE_PROGRAMMATORE + 1);
    GruppoOpzioni(Opt_SecondoPan_PRG, RIGHE_PROGRAMMATORE + 1);
    GruppoOpzioni(Opt_TerzoPan_PRG, RIGHE_PROGRAMMATORE + 1);
    GruppoOpzioni(Opt_PrimoPan_Strum, RIGHE_STRUMENTO + 1);
    GruppoOpzioni(Opt_SecondoPan_Strum, RIGHE_STRUMENTO + 1);

    // Design texts: row numbers, event numbers, the analytic tabs' switches and
    // fixed labels, the progress view's codes, the panel columns' marks.
    for (int r = 0; r < RIGHE_PROGRAMMATORE; ++r) Lab_ParSV_PRG(r).setCaption(Num(r + 1));
    for (int r = 0; r < RIGHE_STRUMENTO; ++r) Lab_ParSV_Strum(r).setCaption(Num(r + 1));
    for (int r = 0; r < RIGHE_RICETTA; ++r) Lab_Ric(r).setCaption(Num(r + 1));
    // Event labels read 1..4 then 10..19, the same numbering ChiaveEventoN uses for the event
    // keys.
    for (int r = 0; r < 14; ++r) Lab_Evento(r).setCaption(Num(r < 4 ? r + 1 : r + 6));
    LabTab(3).setCaption("[STU]");
    LabTab(4).setCaption("[VWX]");
    for (int k = 0; k < 5; ++k) Chk_TabVisibile(k).Caption = QString("Tab %1:").arg(k + 1);
    Lab_ProgSpieg(0).setCaption("T =");
    Lab_ProgSpieg(1).setCaption("R =");
    // Columns 0..2 read 1°, 2°, 3°, and columns 3 and 4 start again at 1° and 2°.
    for (int c = 0; c < 5; ++c) Lab_Pannello(c).setCaption(QString::fromUtf8("%1°").arg(c < 3 ? c + 1 : c - 2));
    // Per scroll bar: its Max and its LargeChange; moving a bar shifts the matching inner sheet
    // through scrlProgrammer_Change.
    const int barre[3][2] = {{8600, 2835}, {3300, 2835}, {4750, 2595}};
    for (int k = 0; k < 3; ++k) {
        scrlProgrammer(k).Max = barre[k][0];
        scrlProgrammer(k).LargeChange = barre[k][1];
        scrlProgrammer(k).Change = [this, k] { scrlProgrammer_Change(k); };
    }

    for (int i = 0; i < 11; ++i) Chk_Gestione(i).Click = [this, i] { Chk_Gestione_Click(i); };
    Chk_InvioMail.Click = [this] { Cmd_InvioMail.Enabled = Chk_InvioMail.Value() != 0; };
    LabProgessivo.DblClick = [this] { LabProgessivo_DblClick(); };
    LabProgessivo2.DblClick = [this] { LabProgessivo2_DblClick(); };
    for (int i = 0; i < 5; ++i) LabTab(i).DblClick = [this, i] { LabTab_DblClick(i); };
    Cmd_Numero_Prog.Click = [this] { Cmd_Numero_Prog_Click(); };
    Chk_Pgr_Remoto.Click = [this] { Chk_Pgr_Remoto_Click(); };
    Chk_Pgr_Status.Click = [this] { Chk_Pgr_Status_Click(); };
    Cmb_PSV_PRG.Click = [this] { Cmb_PSV_PRG_Click(); };
    Cmd_Numero_Strum.Click = [this] { Cmd_Numero_Strum_Click(); };
    Chk_Strum_Remoto.Click = [this] { Chk_Strum_Remoto_Click(); };
    Cmb_PSV_Strum.Click = [this] { Cmb_PSV_Strum_Click(); };
    for (int k = 0; k < 12; ++k) Cmb_Trend(k).Click = [this, k] { Cmb_Trend_Click(k); };
    Cmb_Impianto.Click = [this] { Cmb_Impianto_Click(); };
    Cmb_Strumento_Ricetta.Click = [this] { Cmb_Strumento_Ricetta_Click(); };
    Cmb_Parametri.Click = [this] { Cmb_Parametri_Click(); };
    // Every opening by the command activates the window.
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        // Form_Activate re-reads the profile into every page, so each show discards edits that
        // were not applied.
        if (visibile) Form_Activate();
    });
}

// Reaches the window as a part held by stazione().
Frm_Amministrazione& frmAmministrazione() { return stazione().Parte<Frm_Amministrazione>(); }

// ---------------------------------------------------------------------------
// The frame

void Frm_Amministrazione::Form_Load() {
    // The tab control stays hidden until Form_Activate has filled every page.
    SSTab1.Visible = false;
    // The controls on the supervision panes' sheets take the sheet's colour.
    for (int k = 0; k < 2; ++k) Pic_Interno(k).BackColor = 0xE0E0E0;
    // Frames 0..2 take sheet 0's colour and frames 4..5 take sheet 1's; frame 3 keeps its own
    // colour.
    for (int i : {0, 1, 2}) Frm_PanPRG(i).BackColor = Pic_Interno(0).BackColor;
    for (int i : {4, 5}) Frm_PanPRG(i).BackColor = Pic_Interno(1).BackColor;
    for (int r = 0; r < RIGHE_PROGRAMMATORE; ++r) Lab_ParSV_PRG(r).BackColor = Pic_Interno(0).BackColor;
    for (int r = 0; r < RIGHE_STRUMENTO; ++r) Lab_ParSV_Strum(r).BackColor = Pic_Interno(1).BackColor;
    Lab_Prog(16).BackColor = Pic_Interno(0).BackColor;
    Lab_Prog(33).BackColor = Pic_Interno(1).BackColor;

    // All visible texts come from the string table by number.
    setCaption(Stringa(2154));
    for (int t = 0; t < 5; ++t) SSTab1.setTabCaption(t, Stringa(2155 + t));

    // Tab 0.
    Frm_DefinizioneImpianti(0).Caption = Stringa(2176);
    const int impianti[5] = {2179, 2177, 2178, 2313, 2413};
    for (int n = 0; n < 5; ++n) {
        Chk_DefinizioneImpianti(n).Caption = Stringa(impianti[n]);
        Cmd_PercorsoRicette(n).Caption = "...";
    }
    Frm_DefinizioneImpianti(1).Caption = Stringa(2160);
    for (int i = 0; i < 8; ++i) Lab_Prefissi(i).setCaption(Stringa(2161 + i));
    Chk_Prefissi.Caption = Stringa(2169);
    Chk_EsportaXML.Caption = Stringa(2535);
    Lab_EsportaXML.setCaption(Stringa(2536));
    Frm_DefinizioneImpianti(2).Caption = Stringa(2170);
    const int file[8] = {2171, 2172, 2173, 2175, 2174, 2312, 2533, 2534};
    for (int i = 0; i < 8; ++i) {
        Lab_File(i).setCaption(Stringa(file[i]));
        Cmd_File(i).Caption = "...";
    }
    Chk_InvioMail.Caption = Stringa(2553);
    Cmd_InvioMail.Caption = "...";
    const int comandi[4] = {2183, 2182, 2180, 2181};
    for (int i = 0; i < 4; ++i) Cmd_DefinizioneImpianti(i).Caption = Stringa(comandi[i]);
    Frm_GestionePagine.Caption = Stringa(2297);
    for (int i = 0; i <= 8; ++i) Chk_Gestione(i).Caption = Stringa(2298 + i);
    Chk_Gestione(9).Caption = Stringa(2410);
    Chk_Gestione(10).Caption = Stringa(2501);
    Opt_Commesse(0).Caption = Stringa(2320);
    Opt_Commesse(1).Caption = Stringa(2321);

    // Tab 1.
    Frm_Gen_Prog(0).Caption = Stringa(2184);
    Chk_ProgrammatorePresente.Caption = Stringa(2185);
    const int etichetteProg[5] = {2186, 2187, 2188, 2189, 2190};
    for (int i = 0; i < 5; ++i) Lab_Prog(i).setCaption(Stringa(etichetteProg[i]));
    Chk_Pgr_Remoto.Caption = Stringa(2191);
    Chk_Pgr_Status.Caption = Stringa(2192);
    Lab_Prog(5).setCaption(Stringa(2193));
    Frm_Gen_Prog(3).Caption = Stringa(2194);
    for (int i = 0; i < 4; ++i) Lab_Prog(6 + i).setCaption(Stringa(2195 + i));
    Frm_Gen_Prog(1).Caption = Stringa(2199);
    for (int i = 0; i < 6; ++i) Chk_Uscita(i).Caption = Stringa(2200 + i);
    Frm_Gen_Prog(2).Caption = Stringa(2206);
    Frm_Gen_Prog(4).Caption = Stringa(2207);
    Lab_Prog(10).setCaption(Stringa(2208));
    cmd_VediListaPRG.Caption = "...";
    Cmd_CambiaModello.Caption = "...";
    Cmd_CambiaImpianto.Caption = "...";
    Cmd_PRG(1).Caption = Stringa(2209);
    Cmd_PRG(0).Caption = Stringa(2210);
    Frm_Sup_PRG.Caption = Stringa(2211);
    Lab_Prog(11).setCaption(Stringa(2212));
    for (int i = 0; i < 4; ++i) Lab_Prog(12 + i).setCaption(Stringa(2213 + i));
    Lab_Prog(16).setCaption(Stringa(2217));
    Cmd_Applica_Deb.Caption = Stringa(2209);
    Cmd_Parametri_PRG(0).Caption = Stringa(2228);
    Cmd_Parametri_PRG(1).Caption = Stringa(2229);
    // Syntax note of the programmer lines: labels 17..27.
    const int notaPrg[] = {2218, 2219, 2220, 2149, 2222, 2223, 2224, 2225, 2226};
    for (int i = 0; i < 9; ++i) Lab_Prog(17 + i).setCaption(Stringa(notaPrg[i]));
    Lab_Prog(26).setCaption(Stringa(2227) + " " + Stringa(2294));
    Lab_Prog(27).setCaption(Stringa(2309));

    // Tab 2.
    Frm_Gen_Strum(0).Caption = Stringa(2184);
    Frm_Gen_Strum(1).Caption = Stringa(2207);
    Chk_StrumentoPresente.Caption = Stringa(2185);
    const int etichetteStrum[5] = {2187, 2188, 2186, 2189, 2190};
    for (int i = 0; i < 5; ++i) Lab_Prog(28 + i).setCaption(Stringa(etichetteStrum[i]));
    Chk_Strum_Remoto.Caption = Stringa(2191);
    Lab_Prog(33).setCaption(Stringa(2217));
    Lab_Prog(34).setCaption(Stringa(2193));
    Lab_Prog(35).setCaption(Stringa(2212));
    for (int i = 0; i < 4; ++i) Lab_Prog(36 + i).setCaption(Stringa(2213 + i));
    const int notaStrum[] = {2218, 2219, 2220, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 2309};
    for (int i = 0; i < 11; ++i) Lab_Prog(40 + i).setCaption(Stringa(notaStrum[i]));
    Cmd_Strum(1).Caption = Stringa(2209);
    Cmd_Strum(0).Caption = Stringa(2228);

    // Tab 3.
    Frm_Trend(0).Caption = Stringa(2230);
    for (int k = 0; k < 12; ++k) Lab_Traccia(k).setCaption(Stringa(2233 + k));
    Lab_Traccia(12).setCaption(Stringa(2231));
    Lab_Traccia(13).setCaption(Stringa(2231));
    Lab_Traccia(14).setCaption(Stringa(2232));
    Lab_Traccia(15).setCaption(Stringa(2232));
    Cmd_Trend(0).Caption = Stringa(2209);
    Cmd_Trend(1).Caption = Stringa(2228);
    Chk_Stampa_Form.Caption = Stringa(2316);

    // Tab 4.
    Lab_Prog(52).setCaption(Stringa(2245));
    Lab_Prog(53).setCaption(Stringa(2246));
    Lab_Prog(54).setCaption(Stringa(2247));
    Frm_Ricette(0).Caption = Stringa(2248);
    Lab_Prog(55).setCaption(Stringa(2249));
    Lab_Prog(56).setCaption(Stringa(2249));
    // Each pair is a label index followed by the string number shown in it.
    const std::pair<int, int> notaRic[] = {{65, 2250}, {61, 2251}, {64, 2252}, {63, 2253},
                                           {62, 2254}, {60, 2255}, {57, 2256}};
    for (const auto& [l, s] : notaRic) Lab_Prog(l).setCaption(Stringa(s));
    Cmd_Ricetta(0).Caption = Stringa(2209);
    Cmd_Ricetta(1).Caption = Stringa(2228);
    Refresh();
}

void Frm_Amministrazione::RiempiElenchi() {
    Cmd_Numero_Prog.Clear();
    // Item 0 is the "none" entry, so the selected index equals the programmer number 1..9, and
    // every handler treats index 0 as no unit.
    Cmd_Numero_Prog.AddItem(Stringa(2258));
    for (int n = 1; n <= 9; ++n) Cmd_Numero_Prog.AddItem(Stringa(2267) + " " + Num(n));
    Cmd_Numero_Prog.setListIndex(0);
    Cmd_Numero_Strum.Clear();
    Cmd_Numero_Strum.AddItem(Stringa(2258));
    // Same layout for instruments: index n selects instrument n, 1..8.
    for (int n = 1; n <= 8; ++n) Cmd_Numero_Strum.AddItem(Stringa(2268) + " " + Num(n));
    Cmd_Numero_Strum.setListIndex(0);
    for (Elenco* e : {&Cmb_LineaSeriale, &Cmb_LineaSerialeS}) {
        e->Clear();
        // The serial-line lists hold the single line "1", so a stored line other than 1 loads with
        // no selection.
        e->AddItem("1");
    }
    for (Elenco* e : {&Cmb_IndirizzoSeriale, &Cmb_IndirizzoSerialeS}) {
        e->Clear();
        // Address a sits at index a-1; for example, address 17 is item 16.
        for (int a = 1; a <= 255; ++a) e->AddItem(Num(a));
    }
    for (int r = 0; r < 14; ++r) {
        Cmb_Evento(r).Clear();
        // Every event row offers the same 14 types, and the index is the type code written to
        // EVENT_nn.
        for (int t = 0; t < 14; ++t) Cmb_Evento(r).AddItem(Stringa(1871 + t));
    }
    Cmb_PSV_PRG.Clear();
    // Item c sits at index c-1, so the selected index plus one is the number of supervision lines.
    for (int c = 1; c <= RIGHE_PROGRAMMATORE; ++c) Cmb_PSV_PRG.AddItem(Num(c));
    Frm_Sup_PRG.Visible = false;
    Cmb_PSV_Strum.Clear();
    for (int c = 1; c <= RIGHE_STRUMENTO; ++c) Cmb_PSV_Strum.AddItem(Num(c));
    Cmb_ImpiantoStrum.Clear();
    // Plant p sits at index p, which is why the instrument loader applies no offset to IMPIANTO.
    for (int p = 0; p <= 3; ++p) Cmb_ImpiantoStrum.AddItem(Num(p));
    for (int k = 0; k < 12; ++k) {
        Cmb_Trend(k).Clear();
        Txt_Trend(k).setText("");
    }
    Cmb_Impianto.Clear();
    // Entry 0 is "none"; Cmb_Impianto_Click opens the recipe frames only for indices above 0.
    for (int s : {2258, 2269, 2270, 2315, 2414, 2271}) Cmb_Impianto.AddItem(Stringa(s));
    Cmb_Impianto.setListIndex(0);
    Cmb_Strumento_Ricetta.Clear();
    Cmb_Parametri.Clear();
    Cmb_tempo_xml.Clear();
    // Six intervals, 10 to 60 in steps of 10.
    for (int s = 10; s <= 60; s += 10) Cmb_tempo_xml.AddItem(Num(s));
}

void Frm_Amministrazione::Form_Activate() {
    WindowState = StatoFinestra::Massimizzata;
    LeggiProgrammiEsterni();
    // The lists must be filled before the loads, because the loaders select items in them.
    RiempiElenchi();
    CaricaImpostazioniGenerali();
    // ImpostaScheda ignores the tab already shown, so walking from 4 down to 0 makes each later
    // step a real change. Its SSTab1_Click fires, the channel page reloads on the way through tab
    // 3, and the window lands on tab 0 even when it was already there.
    for (int t = 4; t >= 0; --t) ImpostaScheda(t);
    SSTab1.Visible = true;
    Refresh();
}

void Frm_Amministrazione::ImpostaScheda(int scheda) {
    // Out-of-range tabs and the current tab are ignored, so SSTab1_Click runs only on a real
    // change.
    if (scheda < 0 || scheda >= SSTab1.Tabs() || SSTab1.Tab == scheda) return;
    SSTab1.Tab = scheda;
    SSTab1_Click();
}

void Frm_Amministrazione::SSTab1_Click() {
    // The channel page is rebuilt each time tab 3 is entered, which discards channel choices that
    // were not applied.
    if (SSTab1.Tab == 3) CaricaCanali();
    Frm_Sup_PRG.Visible = false;
    // Changing tab drops the chosen programmer and instrument back to the "none" entry.
    Cmd_Numero_Prog.setListIndex(0);
    Cmd_Numero_Strum.setListIndex(0);
}

// Pure layout computation: it reads only WindowState and returns positions without touching any
// control.
Frm_Amministrazione::Disposizione Frm_Amministrazione::Form_Resize(double larghezza, double altezza,
                                                                  double areaLarghezza, double areaAltezza,
                                                                  double clientLarghezza,
                                                                  double clientAltezza) const {
    Disposizione d{0, 0, larghezza, altezza, 0, 0};
    if (WindowState == StatoFinestra::Normale) {
        // In the normal state a window smaller than the minimum grows, and the client area grows
        // with it. For example, a width 500 below LARGHEZZA_MINIMA adds 500 to both, and the
        // window is then centred in the area; a maximised window keeps its origin and size.
        const double cresceX = std::max(0.0, LARGHEZZA_MINIMA - larghezza);
        const double cresceY = std::max(0.0, ALTEZZA_MINIMA - altezza);
        d.width = larghezza + cresceX;
        d.height = altezza + cresceY;
        clientLarghezza += cresceX;
        clientAltezza += cresceY;
        d.top = (areaAltezza - d.height) / 2;
        d.left = (areaLarghezza - d.width) / 2;
    }
    // The tabs are centred in the client area, and the result is negative when the client area is
    // smaller than the tabs.
    d.schedeTop = (clientAltezza - ALTEZZA_SCHEDE) / 2;
    d.schedeLeft = (clientLarghezza - LARGHEZZA_SCHEDE) / 2;
    return d;
}

void Frm_Amministrazione::QueryUnload() {
    // Closing the window applies and reloads the channel page as Cmd_Trend_Click(0) does;
    // ComandoPagina runs afterwards even if that save failed.
    Cmd_Trend_Click(0);
    if (ComandoPagina) ComandoPagina();
}

// ---------------------------------------------------------------------------
// Reading, remembering, writing

QString Frm_Amministrazione::Leggi(const QString& sezione, const QString& chiave, const QString& predefinito,
                                   bool* presente) const {
    // The sentinel default makes an absent key distinguishable from a key present with an empty
    // value.
    const QString valore = LeggiIni(sezione, chiave, CHIAVE_ASSENTE);
    const bool trovato = valore != CHIAVE_ASSENTE;
    if (presente) *presente = trovato;
    // Presence is decided before trimming, and both the value read and the default come back
    // trimmed.
    return trovato ? valore.trimmed() : predefinito.trimmed();
}

void Frm_Amministrazione::Ricorda(const Controllo& c, const QString& testo, bool presente, const QString& mostrato) {
    // Keyed by the control's address, so each load overwrites the entry. On the unit pages the
    // memory therefore describes the last unit loaded, which is the one the matching save writes.
    memoria_[&c] = {testo, presente, mostrato};
}

QString Frm_Amministrazione::Conserva(const Controllo& c, const QString& mostrato, const QString& regola) const {
    const auto it = memoria_.find(&c);
    // For example, if the file holds IMPIANTO_0=YES, the box loads ticked with shown state "1".
    // While it stays ticked the save writes "YES" back; unticked, or with the key absent, it
    // writes the rule's "NO" or "SI".
    if (it != memoria_.end() && it->second.presente && it->second.mostrato == mostrato) return it->second.testo;
    return regola;
}

void Frm_Amministrazione::Scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
    // documento_ is set only while Applica runs a save, so Scrivi calls made at any other time do
    // nothing.
    if (documento_) documento_->Scrivi(sezione, chiave, valore);
}

bool Frm_Amministrazione::Applica(const std::function<void()>& salva,
                                  const std::function<bool(const DocumentoProfilo&)>& verifica) {
    // The file is reloaded from disk on each apply, so keys the save does not write keep the
    // values on disk.
    const QString percorso = PercorsoConfigurazione();
    DocumentoProfilo doc;
    if (!doc.Carica(percorso)) {
        MsgBox(StringaCon(2971, percorso), Msg::Esclamazione, Caption());
        return false;
    }
    documento_ = &doc;
    // Every Scrivi inside salva lands in this local copy.
    salva();
    documento_ = nullptr;
    // The verifier sees the copy with the edits already applied; a refusal returns before anything
    // is stored, leaving the file as it was.
    if (verifica && !verifica(doc)) return false;
    if (!doc.Salva(percorso)) {
        MsgBox(StringaCon(2971, percorso), Msg::Esclamazione, Caption());
        return false;
    }
    return true;
}

void Frm_Amministrazione::Rifiuta(const QString& unita, const QString& sezione, const QString& chiave,
                                  const QString& messaggio) {
    // The refusal names the unit, then the offending "[section] key", then the reason on a new
    // line.
    MsgBox(StringaCon(2980, unita, "[" + sezione + "] " + chiave) + "\r" + messaggio, Msg::Critico, Caption());
}

namespace {
// A reader of the page's copy that remembers the last key read: a loader's
// check fails on the value it has just read, so that key is the one refused.
struct LettoreCopia {
    const DocumentoProfilo& doc;
    QString sezione, chiave;
    LettoreIni Lettore() {
        // The returned reader holds this struct's address, so it must be used while the struct
        // lives. Recording the section and key before each read leaves them naming the read that
        // was under way when a loader throws.
        return [this](const QString& s, const QString& k, const QString& predefinito) {
            sezione = s;
            chiave = k;
            return doc.Leggi(s, k, predefinito);
        };
    }
};
}  // namespace

bool Frm_Amministrazione::VerificaUnita(const DocumentoProfilo& doc, bool programmatore, int n) {
    const QString sezione = programmatore ? SezioneProg(n) : SezioneStrum(n);
    // An absent unit, or one whose PRESENTE is NO, passes without being parsed.
    if (!FlagSi(doc.Leggi(sezione, "PRESENTE", "NO"))) return true;
    LettoreCopia lettore{doc, {}, {}};
    try {
        // Runs the same section parser as start-up over the edited copy, so a unit that would fail
        // to load is refused before the file is saved.
        AnalizzaSezioneUnita(lettore.Lettore(), programmatore, n);
    } catch (const ErroreCaricamento&) {
        // The reason string differs for programmers and instruments.
        Rifiuta(sezione, lettore.sezione, lettore.chiave, Stringa(programmatore ? 632 : 622));
        return false;
    }
    // Start-up also loads a present instrument's recipe-parameter list.
    return programmatore || VerificaRicetta(doc, DispositivoDa("INSTR " + Num(n)));
}

bool Frm_Amministrazione::VerificaRicetta(const DocumentoProfilo& doc, const DispositivoRicetta& d) {
    // A code of 0 means no recipe device, and such a device, like one that is not present, passes.
    if (d.codice == 0 || !FlagSi(doc.Leggi(d.sezione, "PRESENTE", "NO"))) return true;
    LettoreCopia lettore{doc, {}, {}};
    try {
        ScorriParametriRicetta(lettore.Lettore(), d.sezione, d.massimo, {}, {});
    } catch (const ErroreRigaRicetta& e) {
        Rifiuta(d.sezione, lettore.sezione, lettore.chiave,
                Stringa(d.codice < 0 ? 635 : 637) + (e.soloLettura ? "\r" + Stringa(636) : QString()));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// General page

void Frm_Amministrazione::LeggiProgrammiEsterni() {
    // Read straight from the live file with LeggiIni, so these paths are not trimmed.
    ProgrammaCalcolatrice = LeggiIni("External Programs", "Calcolatrice", "");
    ProgrammaNote = LeggiIni("External Programs", "Note", "");
}

void Frm_Amministrazione::CaricaImpostazioniGenerali() {
    // Setting values below fires switch handlers, and CaricamentoInCorso keeps those that check it
    // from acting.
    CaricamentoInCorso = -1;
    bool p = false;
    for (int n = 0; n < 5; ++n) {
        const QString v = Leggi("Impianti", "IMPIANTO_" + Num(n), "NO", &p);
        // Any text other than exactly "NO" ticks the box, lowercase "no" included, and Conserva
        // writes that text back while the box is left ticked.
        Chk_DefinizioneImpianti(n).setValue(v != "NO");
        Ricorda(Chk_DefinizioneImpianti(n), v, p, Num(Chk_DefinizioneImpianti(n).Value()));
        Txt_DefinizioneImpianti(n).setText(Leggi("Impianti", "NOME_IMPIANTO_" + Num(n), ""));
        // Recipe paths have no control of their own; they live in PercorsiRicettePagina until
        // saved.
        PercorsiRicettePagina[static_cast<size_t>(n)] = Leggi("Impianti", "PERCORSO_" + Num(n), "");
    }
    const char* prefissi[3] = {"EVENTI", "ALLARMI", "BIT GENERICI"};
    for (int s = 0; s < 3; ++s) {
        // Prefix texts come in pairs: index 2s holds the activation text and 2s+1 the deactivation
        // text of section s.
        Txt_Prefissi(2 * s).setText(Leggi(prefissi[s], "Attivazione", ""));
        Txt_Prefissi(2 * s + 1).setText(Leggi(prefissi[s], "Disattivazione", ""));
    }
    {
        const QString v = Leggi("BIT GENERICI", "Mostra", "NO", &p);
        Chk_Prefissi.setValue(FlagSi(v));
        Ricorda(Chk_Prefissi, v, p, Num(Chk_Prefissi.Value()));
    }
    Txt_Prefissi(6).setText(Leggi("Bit", "1", ""));
    Txt_Prefissi(7).setText(Leggi("Bit", "0", ""));
    const std::pair<const char*, const char*> file[6] = {{"SUONI", "Registratore"}, {"Sinottico", "IMG.Immagine"},
                                                         {"Sinottico", "IMG.Allarme"}, {"LISTA EVENTI", "Cartella"},
                                                         {"Shell", "Picture"}, {"External Programs", "PostIt"}};
    for (int i = 0; i < 6; ++i) Txt_File(i).setText(Leggi(file[i].first, file[i].second, ""));
    // The mail file's path is kept in the button's Tag rather than in a text field.
    Cmd_InvioMail.Tag = Leggi("External Programs", "Email", "");
    Txt_File(6).setText(Leggi("Progressivo", "Recipe OK", ""));
    Txt_File(7).setText(Leggi("Progressivo", "Recipe FAIL", ""));

    const int nomiTab[5] = {801, 802, 803, 2411, 2412};
    for (int k = 1; k <= 5; ++k) {
        QString nome = Leggi("Analitico", QString("Tab_%1n").arg(k), "");
        // A blank tab name falls back to the string table's default name for that tab.
        if (nome.isEmpty()) nome = Stringa(nomiTab[k - 1]);
        const QString v = Leggi("Analitico", QString("Tab_%1v").arg(k), "SI", &p);
        Txt_NomePannelloAnalitico(k - 1).setText(nome);
        CasellaSpunta& visibile = Chk_TabVisibile(k - 1);
        visibile.setValue(FlagSi(v));
        Ricorda(visibile, v, p, Num(visibile.Value()));
    }
    {
        const QString seq = Leggi("Analitico", "Seq", "12345678PQR", &p);
        // The sequence is split into three pieces shown on LabTab(0..2). The shown text remembered
        // with LabTab(0) is the three pieces joined, which the save rebuilds from the captions.
        const auto pezzi = PezziSequenza(seq);
        for (int i = 0; i < 3; ++i) LabTab(i).setCaption(pezzi[static_cast<size_t>(i)]);
        Ricorda(LabTab(0), seq, p, pezzi[0] + pezzi[1] + pezzi[2]);
        const QString tasti = Leggi("Progressivo", "Keys", "1111", &p);
        // Only the first four characters are shown, bracketed, and the caption is what Conserva
        // later compares.
        LabProgessivo.setCaption(TraParentesi(tasti.left(4)));
        Ricorda(LabProgessivo, tasti, p, LabProgessivo.Caption());
        const QString strumenti = Leggi("Progressivo", "Strumenti", "00000000", &p);
        LabProgessivo2.setCaption(TraParentesi(strumenti.left(8)));
        Ricorda(LabProgessivo2, strumenti, p, LabProgessivo2.Caption());
    }
    {
        const QString v = Leggi("NetSend", "XML", "NO", &p);
        Chk_EsportaXML.setValue(FlagSi(v));
        Ricorda(Chk_EsportaXML, v, p, Num(Chk_EsportaXML.Value()));
        const QString t = Leggi("NetSend", "XML-Tempo", "0", &p);
        // The selection is cleared first, so a stored interval that IndiceTipoCommessa-style
        // lookup cannot place ends with none selected.
        Cmb_tempo_xml.setListIndex(-1);
        SelezionaVoce(Cmb_tempo_xml, IndiceTempoXml(t));
        Ricorda(Cmb_tempo_xml, t, p, Num(Cmb_tempo_xml.ListIndex()));
    }
    std::array<std::pair<QString, bool>, 11> pagine;
    for (int i = 0; i < 11; ++i) {
        // The switches are only set here; their values and presence are kept in pagine for the
        // pass below.
        pagine[static_cast<size_t>(i)].first = Leggi("Pages", Num(i), "NO", &pagine[static_cast<size_t>(i)].second);
        Chk_Gestione(i).setValue(pagine[static_cast<size_t>(i)].first != "NO");
    }
    // Remembered once every switch is set: the switch rules run during the load.
    for (int i = 0; i < 11; ++i)
        Ricorda(Chk_Gestione(i), pagine[static_cast<size_t>(i)].first, pagine[static_cast<size_t>(i)].second,
                Num(Chk_Gestione(i).Value()));
    {
        const QString t = Leggi("Pages", "TipoCommessa", "0", &p);
        Opt_Commesse(0).setValue(0);
        Opt_Commesse(1).setValue(0);
        // -1 means neither option matches the stored text, leaving both cleared.
        const int o = IndiceTipoCommessa(t);
        if (o >= 0) Opt_Commesse(o).setValue(1);
        Ricorda(Opt_Commesse(0), t, p, Num(o));
        // The job mode takes effect for the station as soon as the page loads, not only when it is
        // saved.
        ModoCommesse() = ModoCommesseDa(t);
    }
    {
        const QString v = Leggi("Pages", "95", "NO", &p);
        // Unlike the other switches, mail sending is on only for exactly "SI", and its button
        // follows the switch.
        Chk_InvioMail.setValue(v == "SI");
        Cmd_InvioMail.Enabled = v == "SI";
        Ricorda(Chk_InvioMail, v, p, Num(Chk_InvioMail.Value()));
    }
    // Applies switch 10's rule to the recipe-path buttons once the loaded value is in place.
    Chk_Gestione_Click(10);
    CaricamentoInCorso = 0;
}

void Frm_Amministrazione::SalvaImpostazioniGenerali() {
    for (int n = 0; n < 5; ++n) {
        const CasellaSpunta& c = Chk_DefinizioneImpianti(n);
        Scrivi("Impianti", "IMPIANTO_" + Num(n), Conserva(c, Num(c.Value()), FlagDi(c)));
        // Free texts are written with a trailing space; Leggi trims it on the next load, so it
        // never reaches the controls.
        Scrivi("Impianti", "NOME_IMPIANTO_" + Num(n), TestoDi(Txt_DefinizioneImpianti(n)) + " ");
        Scrivi("Impianti", "PERCORSO_" + Num(n), PercorsiRicettePagina[static_cast<size_t>(n)]);
    }
    const char* prefissi[3] = {"EVENTI", "ALLARMI", "BIT GENERICI"};
    for (int s = 0; s < 3; ++s) {
        Scrivi(prefissi[s], "Attivazione", TestoDi(Txt_Prefissi(2 * s)) + " ");
        Scrivi(prefissi[s], "Disattivazione", TestoDi(Txt_Prefissi(2 * s + 1)) + " ");
    }
    Scrivi("BIT GENERICI", "Mostra", Conserva(Chk_Prefissi, Num(Chk_Prefissi.Value()), FlagDi(Chk_Prefissi)));
    Scrivi("Bit", "1", TestoDi(Txt_Prefissi(6)) + " ");
    Scrivi("Bit", "0", TestoDi(Txt_Prefissi(7)) + " ");
    const std::pair<const char*, const char*> file[5] = {{"SUONI", "Registratore"}, {"Sinottico", "IMG.Immagine"},
                                                         {"Sinottico", "IMG.Allarme"}, {"LISTA EVENTI", "Cartella"},
                                                         {"Shell", "Picture"}};
    for (int i = 0; i < 5; ++i) Scrivi(file[i].first, file[i].second, TestoDi(Txt_File(i)) + " ");
    // The notes file, the mail file and the two recipe sounds are written without the trailing
    // space.
    Scrivi("External Programs", "PostIt", TestoDi(Txt_File(5)));
    Scrivi("External Programs", "Email", TestoCasella(Cmd_InvioMail.Tag));
    Scrivi("Progressivo", "Recipe OK", TestoDi(Txt_File(6)));
    Scrivi("Progressivo", "Recipe FAIL", TestoDi(Txt_File(7)));
    Scrivi("NetSend", "XML", Conserva(Chk_EsportaXML, Num(Chk_EsportaXML.Value()), FlagDi(Chk_EsportaXML)));
    Scrivi("NetSend", "XML-Tempo", Conserva(Cmb_tempo_xml, Num(Cmb_tempo_xml.ListIndex()), Num(Cmb_tempo_xml.ListIndex())));
    for (int k = 1; k <= 5; ++k) {
        const CasellaSpunta& v = Chk_TabVisibile(k - 1);
        Scrivi("Analitico", QString("Tab_%1n").arg(k), TestoDi(Txt_NomePannelloAnalitico(k - 1)));
        Scrivi("Analitico", QString("Tab_%1v").arg(k), Conserva(v, Num(v.Value()), FlagDi(v)));
    }
    const QString seq = LabTab(0).Caption() + LabTab(1).Caption() + LabTab(2).Caption();
    // The unchanged rule writes the captions with their brackets removed.
    Scrivi("Analitico", "Seq", Conserva(LabTab(0), seq, SenzaParentesi(seq)));
    Scrivi("Progressivo", "Keys",
           Conserva(LabProgessivo, LabProgessivo.Caption(), SenzaParentesi(LabProgessivo.Caption())));
    Scrivi("Progressivo", "Strumenti",
           Conserva(LabProgessivo2, LabProgessivo2.Caption(), SenzaParentesi(LabProgessivo2.Caption())));
    for (int i = 0; i < 11; ++i) {
        const CasellaSpunta& c = Chk_Gestione(i);
        Scrivi("Pages", Num(i), Conserva(c, Num(c.Value()), FlagDi(c)));
    }
    // With neither option set, o is -1 and the rule writes "0", the same as option 0.
    const int o = Opt_Commesse(1).Value() != 0 ? 1 : Opt_Commesse(0).Value() != 0 ? 0 : -1;
    Scrivi("Pages", "TipoCommessa", Conserva(Opt_Commesse(0), Num(o), o == 1 ? "1" : "0"));
    Scrivi("Pages", "95", Conserva(Chk_InvioMail, Num(Chk_InvioMail.Value()), FlagDi(Chk_InvioMail)));
}

void Frm_Amministrazione::Cmd_DefinizioneImpianti_Click(int indice) {
    // Ignored while a load is setting controls.
    if (CaricamentoInCorso) return;
    switch (indice) {
    case 0: {
        const bool fatto = Applica([this] { SalvaImpostazioniGenerali(); },
                                   [this](const DocumentoProfilo& doc) {
                                       // Applies only if the event-list folder in the edited copy
                                       // is not blank; otherwise the save is refused and the file
                                       // stays as it was.
                                       if (!doc.Leggi("LISTA EVENTI", "Cartella", "").trimmed().isEmpty()) return true;
                                       Rifiuta(Stringa(2155), "LISTA EVENTI", "Cartella", Stringa(2982));
                                       return false;
                                   });
        // After a successful save the page is reloaded, so Ricorda records the new file contents.
        if (fatto) CaricaImpostazioniGenerali();
        break;
    }
    case 1:
        // Reloading discards every edit on the page.
        CaricaImpostazioniGenerali();
        break;
    case 2:
        // Opens the notes program on the configuration file itself.
        AvviaRigaComando(ProgrammaNote, {PercorsoConfigurazione()});
        break;
    case 3:
        AvviaRigaComando(ProgrammaCalcolatrice);
        break;
    default:
        break;
    }
}

void Frm_Amministrazione::Cmd_PercorsoRicette_Click(int indice) {
    if (indice < 0 || indice > 4) return;
    const QString caption = Chk_DefinizioneImpianti(indice).Caption;
    // The title uses the checkbox caption up to its first '-'; a caption with no '-' is used
    // whole.
    const QString titolo = caption.left(caption.indexOf('-')).trimmed() + " - " + Stringa(2507);
    QString predefinito = PercorsiRicettePagina[static_cast<size_t>(indice)];
    // With no stored path, the dialog proposes the "ricette" folder beside the program.
    if (predefinito.isEmpty()) predefinito = CartellaProgramma() + "\\ricette";
    const QString risposta = dialoghi().Input(Stringa(2507), titolo, predefinito, false).value_or(QString()).trimmed();
    // A blank answer or a cancel keeps the old path.
    if (risposta.isEmpty()) return;
    const QString cartella = TestoCasella(risposta);
    PercorsiRicettePagina[static_cast<size_t>(indice)] = cartella;
    // The station's live recipe path changes at once, before any save; the page copy is written
    // later by SalvaImpostazioniGenerali.
    PercorsoRicette()[static_cast<size_t>(indice)] = cartella;
}

void Frm_Amministrazione::Cmd_File_Click(int indice) {
    // Maps a button index to title and filter string numbers: index 3 asks with neither, index
    // 1000 chooses the mail file, and an index not listed does nothing.
    static const struct { int indice, titolo, filtro; } SCELTE[] = {
        {0, 2259, 2263}, {1, 2260, 2264}, {2, 2261, 2265}, {3, 0, 0},      {4, 2262, 2266},
        {5, 2310, 2311}, {6, 2530, 2531}, {7, 2532, 2531}, {1000, 2554, 2263}};
    for (const auto& s : SCELTE) {
        if (s.indice != indice) continue;
        RichiestaFile r;
        r.titolo = s.titolo ? Stringa(s.titolo) : QString();
        r.cartellaIniziale = CartellaProgramma();
        if (s.filtro) {
            // The dialog filter is the string with each '|' turned into a NUL and one more NUL
            // appended at the end.
            r.filtro = Stringa(s.filtro).replace('|', QChar(0)) + QChar(0);
            r.filtroAttivo = 1;
        }
        const RispostaFile risposta = dialoghi().File(r);
        if (!risposta.confermato) return;
        const QString nome = TestoCasella(risposta.file);
        // The mail choice goes to the button's Tag; every other choice goes into the matching file
        // field.
        if (indice == 1000) Cmd_InvioMail.Tag = nome;
        else Txt_File(indice).setText(nome);
        return;
    }
}

void Frm_Amministrazione::Cmd_InvioMail_Click() {
    // Replacing an existing mail file asks first, with the current path shown on its own line in
    // place of "|1|".
    if (!Cmd_InvioMail.Tag.isEmpty()) {
        QString testo = Stringa(2555);
        testo.replace("|1|", "\r" + Cmd_InvioMail.Tag + "\r");
        if (MsgBox(testo, Msg::SiNo | Msg::Domanda, Stringa(2554)) != Msg::Si) return;
    }
    Cmd_File_Click(1000);
}

void Frm_Amministrazione::Chk_Gestione_Click(int indice) {
    if (indice == 7 || indice == 8) {
        // Switch 8 depends on switch 7: clearing 7, or touching 8 while 7 is off, leaves 8
        // cleared.
        if (Chk_Gestione(7).Value() == 0) Chk_Gestione(8).setValue(0);
    } else if (indice == 10) {
        // Switch 10 enables or disables all five recipe-path buttons.
        for (int n = 0; n < 5; ++n) Cmd_PercorsoRicette(n).Enabled = Chk_Gestione(10).Value() != 0;
    }
}

void Frm_Amministrazione::LabProgessivo_DblClick() {
    // The proposal comes from the file, not from the caption, padded with '1's to four characters:
    // a stored "10" proposes "1011". An edit not yet applied is therefore not proposed again.
    const QString predefinito = (LeggiIni("Progressivo", "Keys", "1111").trimmed() + "1111").left(4);
    const QString r = dialoghi()
                          .Input(Stringa(2518) + "\r" + Stringa(2519), Stringa(2520), predefinito, false)
                          .value_or(QString());
    // Answers shorter than four characters, or a cancel, change nothing; longer answers are cut to
    // four.
    if (r.size() < 4) return;
    LabProgessivo.setCaption(TraParentesi(TestoCasella(r.left(4))));
}

void Frm_Amministrazione::LabProgessivo2_DblClick() {
    // Same scheme with eight characters padded with '0's.
    const QString predefinito = (LeggiIni("Progressivo", "Strumenti", "00000000").trimmed() + "00000000").left(8);
    const QString r = dialoghi()
                          .Input(Stringa(2571) + "\r\r" + Stringa(2572), Stringa(2520), predefinito, false)
                          .value_or(QString());
    if (r.size() < 8) return;
    LabProgessivo2.setCaption(TraParentesi(TestoCasella(r.left(8))));
}

void Frm_Amministrazione::LabTab_DblClick(int indice) {
    // Tabs 4 and 5 keep their fixed captions.
    if (indice == 3 || indice == 4) return;
    const QString predefinito = (LeggiIni("Analitico", "Seq", "12345678PQR").trimmed() + "12345678PQR").left(11);
    const QString r = dialoghi()
                          .Input(Stringa(2442) + "\r" + Stringa(2443), Stringa(2444), predefinito, false)
                          .value_or(QString());
    // Only an answer of exactly 11 characters is split into the three captions.
    if (r.size() != 11) return;
    const auto pezzi = PezziSequenza(TestoCasella(r));
    for (int i = 0; i < 3; ++i) LabTab(i).setCaption(pezzi[static_cast<size_t>(i)]);
}

// ---------------------------------------------------------------------------
// Supervision lines, shared by the programmer and instrument pages

void Frm_Amministrazione::ApplicaConteggio(int n, Matrice<Etichetta>& righe, Matrice<Etichetta>& messaggi,
                                           std::initializer_list<Matrice<CasellaSpunta>*> pannelli, int totale) {
    // Rows below n are enabled on white; the others are greyed and emptied, so a later save cannot
    // write their old text back.
    for (int r = 0; r < totale; ++r) {
        const bool attiva = r < n;
        for (Etichetta* e : {&righe(r), &messaggi(r)}) {
            e->Enabled = attiva;
            e->BackColor = attiva ? COLORE_BIANCO : COLORE_FONDO_DISATTIVATO;
            if (!attiva) e->setText("");
        }
    }
    for (Matrice<CasellaSpunta>* g : pannelli) {
        for (int k = 1; k <= totale; ++k) {
            CasellaSpunta& o = (*g)(k);
            o.Enabled = k <= n;
            // Options 1..totale belong to rows 1..totale. Options past n are disabled, and a
            // selection on one moves to option 0; for example, with n = 3 a chosen option 5
            // becomes option 0.
            if (k > n && o.Value() != 0) (*g)(0).setValue(1);
        }
    }
}

void Frm_Amministrazione::CaricaMessaggio(const QString& riga, Etichetta& messaggio) {
    const MessaggioRiga m = MessaggioDellaRiga(riga);
    // MessaggioDellaRiga decides from the line: Intatto leaves the message field alone, Vuoto
    // empties it, and anything else reads it from the section and key the line names.
    if (m.tipo == MessaggioRiga::Intatto) return;
    messaggio.setText(m.tipo == MessaggioRiga::Vuoto ? QString() : Leggi(m.Sezione(), m.chiave, ""));
}

void Frm_Amministrazione::SalvaMessaggio(const QString& riga, Etichetta& messaggio) {
    const MessaggioRiga m = MessaggioDellaRiga(riga);
    if (m.tipo == MessaggioRiga::Intatto) return;
    // A line that carries no message clears the field and writes nothing.
    if (m.tipo == MessaggioRiga::Vuoto) {
        messaggio.setText("");
        return;
    }
    // The message goes to the key the line itself names, with the usual trailing space.
    Scrivi(m.Sezione(), m.chiave, TestoDi(messaggio) + " ");
}

int Frm_Amministrazione::OpzioneScelta(Matrice<CasellaSpunta>& gruppo, int numero) const {
    // Returns the first option set, or -1 when none is.
    for (int i = 0; i < numero; ++i)
        if (gruppo(i).Value() != 0) return i;
    return -1;
}

void Frm_Amministrazione::ScegliOpzione(Matrice<CasellaSpunta>& gruppo, int numero, int indice) {
    for (int i = 0; i < numero; ++i) gruppo(i).setValue(0);
    // An index outside the group leaves every option cleared.
    if (indice >= 0 && indice < numero) gruppo(indice).setValue(1);
}

void Frm_Amministrazione::scrlProgrammer_Change(int indice) {
    // A bar value of 1000 moves the inner sheet up to Top -1000.
    Pic_Interno(indice).Top = -scrlProgrammer(indice).Value();
}

// ---------------------------------------------------------------------------
// Programmer page

void Frm_Amministrazione::MostraFrameProgrammatore(bool visibili) {
    for (int i = 0; i < 6; ++i) Frm_Gen_Prog(i).Visible = visibili;
}

void Frm_Amministrazione::Cmd_Numero_Prog_Click() {
    // The list index is the programmer number; index 0 hides the frames and loads nothing.
    const int n = Cmd_Numero_Prog.ListIndex();
    MostraFrameProgrammatore(n > 0);
    if (n <= 0) return;
    CaricaDatiProgrammatore(n);
    CaricaParametriProgrammatore(n);
}

void Frm_Amministrazione::CaricaDatiProgrammatore(int n) {
    // Clearing the lists before the reads lets a stored value that SelezionaVoce rejects end as no
    // selection, instead of keeping the previous unit's choice.
    CaricamentoInCorso = -1;
    const QString sezione = SezioneProg(n);
    Cmb_LineaSeriale.setListIndex(-1);
    Cmb_IndirizzoSeriale.setListIndex(-1);
    for (int r = 0; r < 14; ++r) Cmb_Evento(r).setListIndex(-1);
    Cmb_PSV_PRG.setListIndex(-1);
    bool p = false;
    QString v = Leggi(sezione, "PRESENTE", "NO", &p);
    Chk_ProgrammatorePresente.setValue(v != "NO");
    Ricorda(Chk_ProgrammatorePresente, v, p, Num(Chk_ProgrammatorePresente.Value()));
    Txt_Prog(0).setText(Leggi(sezione, "ZONA", ""));
    Txt_Prog(1).setText(Leggi(sezione, "DEVICE", ""));
    const std::pair<Elenco*, const char*> elenchi[2] = {{&Cmb_LineaSeriale, "SERIALE"},
                                                        {&Cmb_IndirizzoSeriale, "ADDRESS"}};
    for (const auto& [e, chiave] : elenchi) {
        v = Leggi(sezione, chiave, "1", &p);
        // Stored line and address numbers are 1-based; for example ADDRESS=17 selects index 16,
        // the item "17".
        SelezionaVoce(*e, InteroDi(v) - 1);
        Ricorda(*e, v, p, Num(e->ListIndex()));
    }
    v = Leggi(sezione, "REMOTE", "");
    // CaricamentoInCorso keeps Chk_Pgr_Remoto_Click from overwriting the stored text with its
    // preset.
    Chk_Pgr_Remoto.setValue(!v.isEmpty());
    Txt_Prog(2).setText(v);
    v = Leggi(sezione, "STATUS", "");
    Chk_Pgr_Status.setValue(!v.isEmpty());
    Txt_Prog(3).setText(v);
    Lab_Impianto.setCaption(Leggi(sezione, "IMPIANTO", ""));
    for (int u = 0; u < 6; ++u) {
        v = Leggi(sezione, QString("OUT%1_REG").arg(u + 1), "NO", &p);
        Chk_Uscita(u).setValue(v != "NO");
        Ricorda(Chk_Uscita(u), v, p, Num(Chk_Uscita(u).Value()));
    }
    for (int r = 0; r < 14; ++r) {
        v = Leggi(sezione, ChiaveEventoN("EVENT_", r), "0", &p);
        // The stored event value is used directly as the list index.
        SelezionaVoce(Cmb_Evento(r), InteroDi(v));
        Ricorda(Cmb_Evento(r), v, p, Num(Cmb_Evento(r).ListIndex()));
        Txt_Evento(r).setText(Leggi(sezione, ChiaveEventoN("EVENT_NAME_", r), ""));
    }
    Txt_Prog(4).setText(Leggi(sezione, "InitScale", "0"));
    Txt_Prog(5).setText(Leggi(sezione, "FullScale", "1200"));
    Txt_Prog(6).setText(Leggi(sezione, "Decimals", "0"));
    Txt_Prog(7).setText(Leggi(sezione, "MeasUnit", ""));
    v = Leggi(sezione, "PARAMETERS", "1");
    // The label keeps the raw PARAMETERS text, and CaricaParametriProgrammatore and the save take
    // the line count from it.
    SelezionaVoce(Cmb_PSV_PRG, InteroDi(v) - 1);
    Lab_PSV_PRG.setCaption(v);
    CaricamentoInCorso = 0;
}

void Frm_Amministrazione::SalvaDatiProgrammatore(int n) {
    const QString sezione = SezioneProg(n);
    const CasellaSpunta& presente = Chk_ProgrammatorePresente;
    Scrivi(sezione, "PRESENTE", Conserva(presente, Num(presente.Value()), FlagDi(presente)));
    Scrivi(sezione, "ZONA", TestoDi(Txt_Prog(0)) + " ");
    Scrivi(sezione, "DEVICE", TestoDi(Txt_Prog(1)) + " ");
    for (const auto& [e, chiave] : {std::pair<Elenco*, const char*>{&Cmb_LineaSeriale, "SERIALE"},
                                    std::pair<Elenco*, const char*>{&Cmb_IndirizzoSeriale, "ADDRESS"}}) {
        const int i = e->ListIndex();
        // A changed selection writes the item's own text, for example "17"; no selection writes
        // "1".
        Scrivi(sezione, chiave, Conserva(*e, Num(i), i >= 0 ? e->List(i) : QStringLiteral("1")));
    }
    Scrivi(sezione, "REMOTE", TestoDi(Txt_Prog(2)) + " ");
    Scrivi(sezione, "STATUS", TestoDi(Txt_Prog(3)) + " ");
    Scrivi(sezione, "IMPIANTO", TestoCasella(Lab_Impianto.Caption()) + " ");
    for (int u = 0; u < 6; ++u)
        Scrivi(sezione, QString("OUT%1_REG").arg(u + 1), Conserva(Chk_Uscita(u), Num(Chk_Uscita(u).Value()), FlagDi(Chk_Uscita(u))));
    for (int r = 0; r < 14; ++r) {
        const Elenco& tipo = Cmb_Evento(r);
        const int i = tipo.ListIndex();
        // A changed event type writes its index, and no selection writes 0.
        Scrivi(sezione, ChiaveEventoN("EVENT_", r), Conserva(tipo, Num(i), Num(std::max(i, 0))));
        Scrivi(sezione, ChiaveEventoN("EVENT_NAME_", r), NomeEvento(TestoDi(Txt_Evento(r)), i, tipo.List(i)) + " ");
    }
    Scrivi(sezione, "InitScale", TestoDi(Txt_Prog(4)) + " ");
    Scrivi(sezione, "FullScale", TestoDi(Txt_Prog(5)) + " ");
    Scrivi(sezione, "Decimals", TestoDi(Txt_Prog(6)) + " ");
    Scrivi(sezione, "MeasUnit", TestoDi(Txt_Prog(7)) + " ");
    // The line count saved is the label's text, which only Cmb_PSV_PRG_Click and the loader
    // change.
    Scrivi(sezione, "PARAMETERS", TestoCasella(Lab_PSV_PRG.Caption()));
}

void Frm_Amministrazione::Cmb_PSV_PRG_Click() {
    const int i = Cmb_PSV_PRG.ListIndex();
    // The count comes from the chosen item's text; with no selection it is 0 and every line is
    // disabled.
    const int n = i >= 0 ? InteroDi(Cmb_PSV_PRG.List(i)) : 0;
    ApplicaConteggio(n, Txt_ParSup_PRG, Txt_Mess_PRG, {&Opt_PrimoPan_PRG, &Opt_SecondoPan_PRG, &Opt_TerzoPan_PRG},
                     RIGHE_PROGRAMMATORE);
    Lab_PSV_PRG.setCaption(Cmb_PSV_PRG.List(i));
}

void Frm_Amministrazione::CaricaParametriProgrammatore(int n) {
    CaricamentoInCorso = -1;
    const QString sezione = SezioneProg(n);
    // The label's count is clamped to 0..RIGHE_PROGRAMMATORE, so a damaged value cannot index past
    // the line controls.
    const int righe = std::clamp(InteroDi(Lab_PSV_PRG.Caption()), 0, RIGHE_PROGRAMMATORE);
    for (int i = 1; i <= righe; ++i) {
        const QString riga = Leggi(sezione, Num(i), "");
        Txt_ParSup_PRG(i - 1).setText(riga);
        CaricaMessaggio(riga, Txt_Mess_PRG(i - 1));
    }
    Matrice<CasellaSpunta>* colonne[3] = {&Opt_PrimoPan_PRG, &Opt_SecondoPan_PRG, &Opt_TerzoPan_PRG};
    for (int k = 1; k <= 3; ++k) {
        bool p = false;
        // The programmer number must be 1..9 here, since it indexes the nine-letter table.
        const QString v = Leggi("Sinottico", QString(QChar(LETTERE_ZONA_PROGRAMMATORI[n - 1])) + "-" + Num(k), "0", &p);
        // The stored column value selects the option directly; 0 picks the "no row" option.
        ScegliOpzione(*colonne[k - 1], RIGHE_PROGRAMMATORE + 1, InteroDi(v));
        Ricorda((*colonne[k - 1])(0), v, p, Num(OpzioneScelta(*colonne[k - 1], RIGHE_PROGRAMMATORE + 1)));
    }
    CaricamentoInCorso = 0;
}

void Frm_Amministrazione::SalvaParametriProgrammatore(int n) {
    const QString sezione = SezioneProg(n);
    const int righe = std::clamp(InteroDi(Lab_PSV_PRG.Caption()), 0, RIGHE_PROGRAMMATORE);
    for (int i = 1; i <= righe; ++i) {
        const QString riga = TestoDi(Txt_ParSup_PRG(i - 1));
        Scrivi(sezione, Num(i), riga + " ");
        SalvaMessaggio(riga, Txt_Mess_PRG(i - 1));
    }
    Matrice<CasellaSpunta>* colonne[3] = {&Opt_PrimoPan_PRG, &Opt_SecondoPan_PRG, &Opt_TerzoPan_PRG};
    for (int k = 1; k <= 3; ++k) {
        const int o = OpzioneScelta(*colonne[k - 1], RIGHE_PROGRAMMATORE + 1);
        Scrivi("Sinottico", QString(QChar(LETTERE_ZONA_PROGRAMMATORI[n - 1])) + "-" + Num(k),
               Conserva((*colonne[k - 1])(0), Num(o), Num(std::max(o, 0))));
    }
}

void Frm_Amministrazione::Cmd_PRG_Click(int indice) {
    const int n = Cmd_Numero_Prog.ListIndex();
    if (n <= 0) return;
    // Button 1 applies the unit's data and lines, then checks them with the start-up parser; a
    // refusal leaves the edits on screen. Button 0 only reloads.
    if (indice == 1) {
        const bool fatto = Applica(
            [this, n] {
                SalvaDatiProgrammatore(n);
                SalvaParametriProgrammatore(n);
            },
            [this, n](const DocumentoProfilo& doc) { return VerificaUnita(doc, true, n); });
        if (!fatto) return;
    }
    // Reloading after a save refreshes what Ricorda remembers for this unit.
    CaricaDatiProgrammatore(n);
    CaricaParametriProgrammatore(n);
}

void Frm_Amministrazione::cmd_VediListaPRG_Click() {
    MostraFrameProgrammatore(false);
    Frm_Sup_PRG.Visible = true;
}

void Frm_Amministrazione::Cmd_Parametri_PRG_Click(int indice) {
    // Button 0 reloads the supervision lines from the file; the other button returns from the list
    // view to the frames.
    if (indice == 0) {
        const int n = Cmd_Numero_Prog.ListIndex();
        if (n > 0) CaricaParametriProgrammatore(n);
    } else {
        MostraFrameProgrammatore(true);
        Frm_Sup_PRG.Visible = false;
    }
    RichiediRidisegno();
}

void Frm_Amministrazione::Cmd_CambiaModello_Click() { Txt_Prog(1).setText(ModelloSuccessivo(Txt_Prog(1).Text())); }

void Frm_Amministrazione::Cmd_CambiaImpianto_Click() {
    Lab_Impianto.setCaption(ImpiantoSuccessivo(Cmd_Numero_Prog.ListIndex(), Lab_Impianto.Caption()));
}

void Frm_Amministrazione::Chk_Pgr_Remoto_Click() {
    if (CaricamentoInCorso) return;
    const bool spuntata = Chk_Pgr_Remoto.Value() != 0;
    // Ticking fills the field with a preset command text and gives it focus; unticking empties it.
    Txt_Prog(2).setText(spuntata ? "brw,218" : "");
    if (spuntata) ControlloAttivo = &Txt_Prog(2);
}

void Frm_Amministrazione::Chk_Pgr_Status_Click() {
    if (CaricamentoInCorso) return;
    const bool spuntata = Chk_Pgr_Status.Value() != 0;
    Txt_Prog(3).setText(spuntata ? "wrw,89,2,4" : "");
    if (spuntata) ControlloAttivo = &Txt_Prog(3);
}

// ---------------------------------------------------------------------------
// Instrument page

void Frm_Amministrazione::Cmd_Numero_Strum_Click() {
    const int n = Cmd_Numero_Strum.ListIndex();
    // Index 0 hides all four instrument frames and loads nothing.
    for (int i = 0; i < 4; ++i) Frm_Gen_Strum(i).Visible = n > 0;
    if (n > 0) CaricaDatiStrumento(n);
}

void Frm_Amministrazione::Cmb_PSV_Strum_Click() {
    const int i = Cmb_PSV_Strum.ListIndex();
    const int n = i >= 0 ? InteroDi(Cmb_PSV_Strum.List(i)) : 0;
    ApplicaConteggio(n, Txt_ParSup_Strum, Txt_Mess_Strum, {&Opt_PrimoPan_Strum, &Opt_SecondoPan_Strum},
                     RIGHE_STRUMENTO);
}

void Frm_Amministrazione::CaricaDatiStrumento(int n) {
    CaricamentoInCorso = -1;
    const QString sezione = SezioneStrum(n);
    for (Elenco* e : {&Cmb_LineaSerialeS, &Cmb_IndirizzoSerialeS, &Cmb_ImpiantoStrum, &Cmb_PSV_Strum})
        e->setListIndex(-1);
    bool p = false;
    QString v = Leggi(sezione, "PRESENTE", "NO", &p);
    Chk_StrumentoPresente.setValue(v != "NO");
    Ricorda(Chk_StrumentoPresente, v, p, Num(Chk_StrumentoPresente.Value()));
    Txt_Strum(0).setText(Leggi(sezione, "ZONA", ""));
    Txt_Strum(1).setText(Leggi(sezione, "DEVICE", ""));
    // Each entry gives the list, its key, the default and the offset from the stored value to the
    // list index. Line and address are 1-based, while the plant number is the index itself, so
    // IMPIANTO=2 selects item "2".
    const std::tuple<Elenco*, const char*, const char*, int> elenchi[3] = {
        {&Cmb_LineaSerialeS, "SERIALE", "1", -1}, {&Cmb_IndirizzoSerialeS, "ADDRESS", "1", -1},
        {&Cmb_ImpiantoStrum, "IMPIANTO", "", 0}};
    for (int k = 0; k < 3; ++k) {
        const auto& [e, chiave, predefinito, scarto] = elenchi[k];
        v = Leggi(sezione, chiave, predefinito, &p);
        SelezionaVoce(*e, InteroDi(v) + scarto);
        Ricorda(*e, v, p, Num(e->ListIndex()));
        if (k == 1) {
            // REMOTE stands between the address and the plant.
            const QString remoto = Leggi(sezione, "REMOTE", "");
            Chk_Strum_Remoto.setValue(!remoto.isEmpty());
            Txt_Strum(2).setText(remoto);
        }
    }
    v = Leggi(sezione, "PARAMETERS", "", &p);
    SelezionaVoce(Cmb_PSV_Strum, InteroDi(v) - 1);
    Ricorda(Cmb_PSV_Strum, v, p, Num(Cmb_PSV_Strum.ListIndex()));
    // With no count selected this is 0 and no line is read.
    const int righe = Cmb_PSV_Strum.ListIndex() + 1;
    for (int k = 1; k <= righe; ++k) {
        const QString riga = Leggi(sezione, Num(k), "");
        Txt_ParSup_Strum(k - 1).setText(riga);
        CaricaMessaggio(riga, Txt_Mess_Strum(k - 1));
    }
    Matrice<CasellaSpunta>* pannelli[2] = {&Opt_PrimoPan_Strum, &Opt_SecondoPan_Strum};
    for (int k = 0; k < 2; ++k) {
        // Instrument column keys use the number, so instrument 2's first column is "2-1".
        v = Leggi("Sinottico", Num(n) + "-" + Num(k + 1), "0", &p);
        ScegliOpzione(*pannelli[k], RIGHE_STRUMENTO + 1, InteroDi(v));
        Ricorda((*pannelli[k])(0), v, p, Num(OpzioneScelta(*pannelli[k], RIGHE_STRUMENTO + 1)));
    }
    CaricamentoInCorso = 0;
}

void Frm_Amministrazione::SalvaDatiStrumento(int n) {
    const QString sezione = SezioneStrum(n);
    const CasellaSpunta& presente = Chk_StrumentoPresente;
    Scrivi(sezione, "PRESENTE", Conserva(presente, Num(presente.Value()), FlagDi(presente)));
    Scrivi(sezione, "ZONA", TestoDi(Txt_Strum(0)) + " ");
    Scrivi(sezione, "DEVICE", TestoDi(Txt_Strum(1)) + " ");
    // A changed selection writes the index plus the offset, and no selection writes the given
    // fallback; for example line index 0 writes "1".
    const auto posizione = [this](const Elenco& e, int scarto, const QString& nessuna) {
        const int i = e.ListIndex();
        return Conserva(e, Num(i), i >= 0 ? Num(i + scarto) : nessuna);
    };
    Scrivi(sezione, "SERIALE", posizione(Cmb_LineaSerialeS, 1, "0"));
    Scrivi(sezione, "ADDRESS", posizione(Cmb_IndirizzoSerialeS, 1, "0"));
    // REMOTE keeps its text only while the box is ticked.
    Scrivi(sezione, "REMOTE", Chk_Strum_Remoto.Value() != 0 ? TestoDi(Txt_Strum(2)) + " " : QStringLiteral(" "));
    // Plant index p is written as p, and no selection writes "-1".
    Scrivi(sezione, "IMPIANTO", posizione(Cmb_ImpiantoStrum, 0, "-1"));
    Scrivi(sezione, "PARAMETERS", posizione(Cmb_PSV_Strum, 1, "0"));
    // Only lines up to the selected count are written; keys past it are left as they are on disk.
    const int righe = Cmb_PSV_Strum.ListIndex() + 1;
    for (int k = 1; k <= righe; ++k) {
        const QString riga = TestoDi(Txt_ParSup_Strum(k - 1));
        Scrivi(sezione, Num(k), riga + " ");
        SalvaMessaggio(riga, Txt_Mess_Strum(k - 1));
    }
    Matrice<CasellaSpunta>* pannelli[2] = {&Opt_PrimoPan_Strum, &Opt_SecondoPan_Strum};
    for (int k = 0; k < 2; ++k) {
        const int o = OpzioneScelta(*pannelli[k], RIGHE_STRUMENTO + 1);
        Scrivi("Sinottico", Num(n) + "-" + Num(k + 1), Conserva((*pannelli[k])(0), Num(o), Num(std::max(o, 0))));
    }
}

void Frm_Amministrazione::Cmd_Strum_Click(int indice) {
    const int n = Cmd_Numero_Strum.ListIndex();
    if (n <= 0) return;
    // Save, verify and reload follow the programmer page's scheme, with data and lines written
    // together.
    if (indice == 1 &&
        !Applica([this, n] { SalvaDatiStrumento(n); },
                 [this, n](const DocumentoProfilo& doc) { return VerificaUnita(doc, false, n); }))
        return;
    CaricaDatiStrumento(n);
}

void Frm_Amministrazione::Chk_Strum_Remoto_Click() {
    if (CaricamentoInCorso) return;
    const bool spuntata = Chk_Strum_Remoto.Value() != 0;
    Txt_Strum(2).setText(spuntata ? "brw,218" : "");
    if (spuntata) ControlloAttivo = &Txt_Strum(2);
}

// ---------------------------------------------------------------------------
// Channel page

void Frm_Amministrazione::CaricaCanali() {
    // CaricamentoInCorso keeps Cmb_Trend_Click from clearing the hidden values and proposing
    // labels while the lists are rebuilt.
    CaricamentoInCorso = -1;
    for (int k = 0; k < 12; ++k) {
        Cmb_Trend(k).Clear();
        // Item 0 of every channel list is the "none" entry; the channels found follow it.
        Cmb_Trend(k).AddItem(Stringa(2272));
        Txt_Trend(k).setText("");
    }
    QStringList voci;
    for (int n = 1; n <= 9; ++n) {
        const QString sezione = SezioneProg(n);
        if (Leggi(sezione, "PRESENTE", "NO") == "NO") continue;
        // Line counts are clamped to 0..99.
        const int righe = std::clamp(InteroDi(Leggi(sezione, "PARAMETERS", "")), 0, 99);
        for (int m = 1; m <= righe; ++m) {
            const QString riga = Leggi(sezione, Num(m), "");
            const qsizetype duePunti = riga.indexOf(':');
            const qsizetype virgola = riga.indexOf(',', duePunti + 1);
            if (duePunti < 0 || virgola < 0) continue;
            // A programmer line becomes a channel only when the code between its ':' and the next
            // ',' is a channel code once trimmed and uppercased; the text before ':' names the
            // entry.
            if (!CodiceCanaleProgrammatore(riga.mid(duePunti + 1, virgola - duePunti - 1).trimmed().toUpper()))
                continue;
            voci << VoceCanale(true, n, m, riga.left(duePunti));
        }
    }
    for (int n = 1; n <= 8; ++n) {
        const QString sezione = SezioneStrum(n);
        if (Leggi(sezione, "PRESENTE", "NO") == "NO") continue;
        const int righe = std::clamp(InteroDi(Leggi(sezione, "PARAMETERS", "")), 0, 99);
        for (int m = 1; m <= righe; ++m) {
            const QString riga = Leggi(sezione, Num(m), "");
            const qsizetype duePunti = riga.indexOf(':');
            // Any instrument line with a ':' becomes a channel.
            if (duePunti >= 0) voci << VoceCanale(false, n, m, riga.left(duePunti));
        }
    }
    // The key list runs parallel to the combo items, with an empty key at index 0 for the "none"
    // entry, so a key's position is the item's index.
    QStringList chiavi{QString()};
    for (const QString& voce : voci) chiavi << ChiaveVoceCanale(voce);
    for (int k = 0; k < 12; ++k) {
        for (const QString& voce : voci) Cmb_Trend(k).AddItem(voce);
        const QString valore = Leggi("Canali", "CHN" + Num(k + 1), "");
        QString assegnazione, etichetta;
        DividiCanale(valore, assegnazione, etichetta);
        // Only an empty value or one holding a comma is matched against the keys; anything else,
        // or an unmatched assignment, gives -1.
        const int indice = valore.contains(',') || valore.isEmpty() ? static_cast<int>(chiavi.indexOf(assegnazione)) : -1;
        // An unmatched value is kept here so that SalvaCanali can write it back unchanged while
        // the user leaves the list with no selection.
        canaliNascosti_[static_cast<size_t>(k)] = indice < 0 ? valore : QString();
        Cmb_Trend(k).setListIndex(indice);
        // The label appears only when a real channel is matched.
        Txt_Trend(k).setText(indice > 0 ? etichetta : QString());
    }
    bool p = false;
    const QString v = Leggi("Print", "Form", "SI", &p);
    Chk_Stampa_Form.setValue(v == "SI");
    // The print option takes effect for the station when the page loads.
    StampaForm() = v == "SI";
    Ricorda(Chk_Stampa_Form, v, p, Num(Chk_Stampa_Form.Value()));
    CaricamentoInCorso = 0;
}

void Frm_Amministrazione::SalvaCanali() {
    for (int k = 0; k < 12; ++k) {
        const Elenco& e = Cmb_Trend(k);
        const QString& nascosto = canaliNascosti_[static_cast<size_t>(k)];
        QString valore;
        // A hidden value is written only while the list still has no selection. The "none" entry,
        // or no selection without a hidden value, writes a blank; a channel writes its item
        // combined with the label.
        if (e.ListIndex() < 0 && !nascosto.isEmpty()) valore = nascosto;
        else if (e.ListIndex() < 1) valore = " ";
        else valore = ValoreCanale(e.List(e.ListIndex()), TestoDi(Txt_Trend(k)));
        Scrivi("Canali", "CHN" + Num(k + 1), valore);
    }
    Scrivi("Print", "Form", Conserva(Chk_Stampa_Form, Num(Chk_Stampa_Form.Value()), FlagDi(Chk_Stampa_Form)));
}

void Frm_Amministrazione::Cmb_Trend_Click(int indice) {
    if (CaricamentoInCorso) return;
    // Any user choice drops the hidden value, and a channel proposes a label built from its item.
    canaliNascosti_[static_cast<size_t>(indice)].clear();
    const Elenco& e = Cmb_Trend(indice);
    Txt_Trend(indice).setText(e.ListIndex() <= 0 ? QString() : PropostaEtichetta(e.List(e.ListIndex())));
}

void Frm_Amministrazione::Cmd_Trend_Click(int indice) {
    // Button 0 applies the channels without a verifier and reloads; any other button only reloads.
    if (indice == 0 && !Applica([this] { SalvaCanali(); }, {})) return;
    CaricaCanali();
}

// ---------------------------------------------------------------------------
// Recipe page

void Frm_Amministrazione::AttivaRicette(int conteggio) {
    // Recipe rows below conteggio are enabled on white; the rest are greyed and emptied.
    for (int r = 0; r < RIGHE_RICETTA; ++r) {
        Etichetta& e = Txt_Par_Ric(r);
        const bool attiva = r < conteggio;
        e.Enabled = attiva;
        e.BackColor = attiva ? COLORE_BIANCO : COLORE_FONDO_DISATTIVATO;
        if (!attiva) e.setText("");
    }
}

void Frm_Amministrazione::Cmb_Impianto_Click() {
    Cmb_Strumento_Ricetta.Clear();
    Cmb_Parametri.Clear();
    const int indice = Cmb_Impianto.ListIndex();
    // The recipe frames open only once a plant is chosen.
    if (indice > 0) {
        const QString impianto = NumeroImpiantoRicette(indice);
        Cmb_Strumento_Ricetta.AddItem(Stringa(2258));
        const auto elenca = [&](const QString& testa, const QString& sezione, int n) {
            // This check uppercases PRESENTE, unlike the other pages, which compare it exactly.
            if (Leggi(sezione, "PRESENTE", "NO").toUpper() == "NO") return;
            // A unit is listed only when its IMPIANTO text equals the plant number exactly;
            // entries read "PROGR n" or "INSTR n", the form DispositivoDa parses.
            if (Leggi(sezione, "IMPIANTO", "0") == impianto) Cmb_Strumento_Ricetta.AddItem(testa + " " + Num(n));
        };
        for (int n = 1; n <= 9; ++n) elenca("PROGR", SezioneProg(n), n);
        for (int n = 1; n <= 8; ++n) elenca("INSTR", SezioneStrum(n), n);
        Cmb_Strumento_Ricetta.setListIndex(0);
    }
    // Every row starts disabled until a parameter count is chosen.
    for (int i = 0; i < 3; ++i) Frm_Ricette(i).Visible = indice > 0;
    AttivaRicette(0);
}

void Frm_Amministrazione::Cmb_Strumento_Ricetta_Click() {
    const int indice = Cmb_Strumento_Ricetta.ListIndex();
    // The selected entry becomes a device with a section, a code and a maximum; the "none" entry
    // and a cleared list are ruled out below by the index and the code.
    const DispositivoRicetta d = DispositivoDa(Cmb_Strumento_Ricetta.List(indice));
    AttivaRicette(0);
    Cmb_Parametri.Clear();
    if (indice > 0 && d.codice != 0) {
        // Counts 0..massimo are offered, so index c means c parameters, and the stored RICETTA
        // count is preselected.
        for (int c = 0; c <= d.massimo; ++c) Cmb_Parametri.AddItem(Num(c));
        SelezionaVoce(Cmb_Parametri, InteroDi(Leggi(d.sezione, "RICETTA", "0")));
    }
    // Codes 1..8 are instruments and -1..-9 programmers; any other code loads nothing.
    CaricaParametriRicetta(d.codice);
}

void Frm_Amministrazione::Cmb_Parametri_Click() { AttivaRicette(std::max(Cmb_Parametri.ListIndex(), 0)); }

void Frm_Amministrazione::CaricaParametriRicetta(int dispositivo) {
    for (int r = 0; r < RIGHE_RICETTA; ++r) Txt_Par_Ric(r).setText("");
    DispositivoRicetta d;
    if (dispositivo >= 1 && dispositivo <= 8) d = DispositivoDa("INSTR " + Num(dispositivo));
    else if (dispositivo <= -1 && dispositivo >= -9) d = DispositivoDa("PROGR " + Num(-dispositivo));
    if (d.codice == 0) return;
    // The stored count is capped at the device maximum; a negative count reads nothing.
    const int numero = std::min(InteroDi(Leggi(d.sezione, "RICETTA", "0")), d.massimo);
    for (int i = 1; i <= numero; ++i) Txt_Par_Ric(i - 1).setText(Leggi(d.sezione, ChiaveParametroRicetta(i), ""));
}

void Frm_Amministrazione::SalvaParametriRicetta() {
    const DispositivoRicetta d = DispositivoDa(Cmb_Strumento_Ricetta.List(Cmb_Strumento_Ricetta.ListIndex()));
    const int c = Cmb_Parametri.ListIndex();
    if (d.codice == 0 || c < 0) return;
    Scrivi(d.sezione, "RICETTA", Num(c));
    // Every key up to the maximum is written, and those past the chosen count get a blank, so
    // lowered counts leave no old values behind.
    for (int i = 1; i <= d.massimo; ++i) Scrivi(d.sezione, ChiaveParametroRicetta(i), i <= c ? TestoDi(Txt_Par_Ric(i - 1)) + " " : " ");
}

void Frm_Amministrazione::Cmd_Ricetta_Click(int indice) {
    if (indice == 0) {
        const QString voce = Cmb_Strumento_Ricetta.List(Cmb_Strumento_Ricetta.ListIndex());
        const DispositivoRicetta d = DispositivoDa(voce);
        if (d.codice == 0) return;
        // Without a chosen count there is nothing to write, and the user is told which device it
        // concerns.
        if (Cmb_Parametri.ListIndex() < 0) {
            MsgBox(StringaCon(2981, voce), Msg::Esclamazione, Caption());
            return;
        }
        // Applies the recipe, then re-parses it with the start-up recipe loader; a refusal leaves
        // the edits on screen.
        if (!Applica([this] { SalvaParametriRicetta(); },
                     [this, d](const DocumentoProfilo& doc) { return VerificaRicetta(doc, d); }))
            return;
    }
    // Both buttons end by reloading the chosen device's recipe from the file.
    Cmb_Strumento_Ricetta_Click();
}
