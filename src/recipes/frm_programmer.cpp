/*
 * Holds the recipe editor's controls and their behaviour. The frmProgrammer constructor sizes and
 * places the control arrays and wires their handlers, and PreparaEditorRicette fills the captions
 * from the string table and resets the editor. The handlers then keep the settings, event, segment
 * and end-of-program controls consistent with one another. CaricaImpostazioniProgrammatore reads a
 * programmer's INI section into the scale, decimals, event types and configured outputs, which
 * AbilitaEditor, AbilitaSpezzate and the set-point boxes then consult. SSTab1.Tag holds the plant
 * of the open recipe, Frm_Programma.Enabled marks a recipe as open, and instrument frame positions
 * are written back to the INI file.
 */
#include "recipes/frm_programmer.h"

#include <algorithm>
#include <vector>

#include "bus/programmatore.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "run/misura_iniziale.h"
#include "run/stato.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/form_sinottico.h"

namespace {

// User level from which the check menus, the instrument-frame drag, the layout menu and the
// initial-measure edit are offered.
constexpr int LIVELLO_CONFIGURAZIONE_RICETTE = 30;

// The event number of event column k: 1..4, then 10..19.
int NumeroEvento(int k) { return k < 4 ? k + 1 : k + 6; }
// Pads to two digits: 4 gives "04" and 19 gives "19". Used for INI keys, legend captions and
// segment numbers.
QString DueCifreEvento(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }

// The legend's entries: label left, line from x to x, per column.
constexpr double LEGENDA_PRIMA_RIGA = 360, LEGENDA_PASSO = 360;
// A legend line sits half a label's height below its row's top.
constexpr double LEGENDA_LARGHEZZA_ETICHETTA = 975, LEGENDA_ALTEZZA_ETICHETTA = 255;
// Column 0 and column 1 each have a label left edge and a line start and end.
constexpr double LEGENDA_SINISTRA[2] = {480, 2760};
constexpr double LEGENDA_LINEA[2][2] = {{1560, 2280}, {3840, 4560}};

// The default places of the instrument frames: two rows of four.
constexpr double STRUMENTI_SINISTRA = 240, STRUMENTI_PASSO_X = 2640;
// Frame i goes to row i / 4 and column i % 4; see MenuDefaultPos_Click.
constexpr double STRUMENTI_ALTO = 480, STRUMENTI_PASSO_Y = 4200;

// The units of the time bases: ramp option 0..2, soak option 0..1.
QString UnitaRampa(int opzione) { return Stringa(opzione == 1 ? 1903 : opzione == 2 ? 1906 : 1902); }
// Options other than 1 (or 2 for ramps) fall back to the first unit.
QString UnitaStasi(int opzione) { return Stringa(opzione == 1 ? 1903 : 1902); }

// Index of the first option whose value is 1, or 0 when none is on.
int OpzioneSceltaRicetta(Matrice<SpuntaRicetta>& gruppo, int numero) {
    for (int k = 0; k < numero; ++k)
        if (gruppo(k).Value() == 1) return k;
    return 0;
}

// A scale end as the captions write it.
QString TestoScala(float valore) { return TestoNumeroSemplice(static_cast<double>(valore)); }

// The panels of the programmer's and the units' other parameters show in the
// editor: a change of their captions and boxes asks its redraw (none once it goes).
void PannelliNellaFinestra(ModelloFinestra* finestra) {
    // The programmer's panel plus eight unit panels, LabAltriS(1..8) and Txt_ValAltriS(1..8);
    // passing nullptr detaches every box.
    PannelliRicetta& p = pannelliRicetta();
    std::vector<Matrice<Etichetta>*> pannelli{&p.LabAltriP, &p.Txt_ValAltriP};
    for (int n = 1; n <= 8; ++n) {
        pannelli.push_back(&p.LabAltriS(n));
        pannelli.push_back(&p.Txt_ValAltriS(n));
    }
    for (Matrice<Etichetta>* m : pannelli)
        for (int i = 0; i < m->Count(); ++i) (*m)(i).ImpostaFinestra(finestra);
}

}  // namespace

// ---------------------------------------------------------------------------
// Controls

// ---------------------------------------------------------------------------
// The window

frmProgrammer::frmProgrammer(QObject* genitore) : ModelloFinestra(genitore) {
    // Array sizes come first, because the captions, positions and handlers below index into these
    // arrays.
    setCaption(QStringLiteral("Definizione Ricette"));
    Lab_Impostazioni.Dimensiona(5);
    Opt_TipoRampa.Dimensiona(3);
    Opt_TipoStasi.Dimensiona(2);
    Frm_SelProg.Dimensiona(2);
    Opt_QualeProg.Dimensiona(9);
    Chk_EnEV.Dimensiona(NUMERO_EVENTI);
    LabNomeEvento.Dimensiona(NUMERO_EVENTI);
    // Five timer columns, each with one box per event.
    for (int n = 1; n <= 5; ++n) Txt_EvTimer(n).Dimensiona(NUMERO_EVENTI);
    Lab_EventoTempo.Dimensiona(19);
    Opt_SPInit.Dimensiona(2);
    LabFineProg.Dimensiona(5);
    for (auto* m : {&txtSegment, &txtSP, &txtTime, &txtPID, &txtTrkg}) m->Dimensiona(NUMERO_SEGMENTI);
    for (int n = 1; n <= NUMERO_EVENTI; ++n) Check(n).Dimensiona(NUMERO_SEGMENTI);
    Lab_Spez.Dimensiona(20);
    Lin_Eventi.Dimensiona(2);
    lbX.Dimensiona(2);
    lbY.Dimensiona(2);
    Lab_Ev_tabella.Dimensiona(NUMERO_EVENTI);
    Lin_Ev_tabella.Dimensiona(NUMERO_EVENTI);
    Lin_Separa.Dimensiona(2);
    Frm_AltroStrumento.Dimensiona(8);
    Lst_VerificaProgrammi.Dimensiona(2);
    Lab_VerificaProgrammi.Dimensiona(4);
    Lab_PRSegDisp.Dimensiona(2);
    MenuImpianto_.Dimensiona(NUMERO_MENU_IMPIANTO);
    // Each plant menu gets seven state-change items, captioned later from string 1719 upward.
    for (MenuPiantaRicette& m : MenuPianta) m.menuModificaStato1_.Dimensiona(7);

    // Design captions; the preparation replaces them from the string table.
    for (int n = 0; n < NUMERO_MENU_IMPIANTO; ++n) MenuImpianto_(n).Caption = "Impianto " + QString::number(n);
    for (int n = 0; n < 8; ++n) Frm_AltroStrumento(n).Caption = "Strumento " + QString::number(n + 1);
    // Plant 0 has instruments only: no delete, checks, state commands or activation.
    {
        MenuPiantaRicette& m = MenuPianta[0];
        for (VoceMenu* v : {&m.MenuCancellaRicetta_, &m.MenuVerificaImpianto, &m.MenuSegmentiLiberi_,
                            &m.MenuVerificaProgrammi_, &m.MenuVerificaStato, &m.MenuNullVI, &m.MenuVerificaEventi,
                            &m.MenuVerificaUscite, &m.menuModificaStato0_, &m.MenuAttivaRicetta_})
            v->Visible = false;
    }
    // Row i sits ALTEZZA_RIGA × i below INIZIO_RIGHE; row 0's segment box shows "01".
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
        txtSegment(i).setText(DueCifreEvento(i + 1));
        for (auto* m : {&txtSegment, &txtSP, &txtTime, &txtPID, &txtTrkg}) (*m)(i).Top = INIZIO_RIGHE + ALTEZZA_RIGA * i;
    }
    // Headers 0..4 are the fixed columns, 5..18 the event columns in NumeroEvento order, and 19
    // the break events.
    const char* const intestazioni[20] = {"Seg#", "SP Fin.", "Durata", "PID #", "Trk #", "1",  "2",
                                          "3",    "4",       "10",     "11",    "12",    "13", "14",
                                          "15",   "16",      "17",     "18",    "19",    "Eventi Break"};
    for (int i = 0; i < 20; ++i) Lab_Spez(i).setCaption(QString::fromLatin1(intestazioni[i]));
    // Labels 14..18 head the five timer columns; labels 0..13 belong to the events.
    for (int c = 0; c < 5; ++c) Lab_EventoTempo(14 + c).setCaption(QString::number(c + 1));
    Lab_MonitorPL.setCaption("0%");
    Cmd_Colori.Caption = "...";
    Cmd_UscitaRegolante.Caption = "...";
    Cmd_SetPointFinale.Caption = "...";
    Cmd_AnnullaLettura.Caption = "Annulla";
    Frm_VerificaProgrammi.Caption = "Risultato della verifica programmi";
    const char* const verifica[4] = {"Programma", "Numero Spezzate", "Programmi disponibili:", "Segmenti disponibili:"};
    for (int i = 0; i < 4; ++i) Lab_VerificaProgrammi(i).setCaption(QString::fromLatin1(verifica[i]));
    Cmd_OK_VerificaProgrammi.Caption = "Ok";
    Frm_Ev_tabella.Caption = "Legenda";
    Frm_Ev_tabella.Visible = false;
    MenuAltriStrumenti.Caption = "Altri Strumenti";
    MenuDefaultPos.Caption = "Posizione Predefinita";
    Frm_MonitorLettura.Visible = false;
    Frm_VerificaProgrammi.Visible = false;
    Frm_Programma.Enabled = false;

    // The graph's axes (twips in Frm_Diag) and the event-column headers.
    Lin_AsseX.X1 = 840, Lin_AsseX.Y1 = 3720, Lin_AsseX.X2 = 10320, Lin_AsseX.Y2 = 3720;
    Lin_AsseY.X1 = 1185, Lin_AsseY.Y1 = 360, Lin_AsseY.X2 = 1185, Lin_AsseY.Y2 = 3960;
    Lin_AsseY.BorderColor = 0x80000008;  // the system's window text
    // Event column headers start at Lab_Spez(5).
    for (int k = 0; k < NUMERO_EVENTI; ++k) Lab_Spez(k + 5).BackColor = 0x80C0FF;
    // The legend: two columns of seven, each a label and a 3-pixel line.
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        // Example: k = 9 is column 1, row 2. Its top is 360 + 2 × 360 = 1080, and its line runs at
        // 1080 + 127.5 = 1207.5 from 3840 to 4560, captioned EV_15.
        const int colonna = k / 7, riga = k % 7;
        const double alto = LEGENDA_PRIMA_RIGA + LEGENDA_PASSO * riga;
        Lab_Ev_tabella(k).setCaption("EV_" + DueCifreEvento(NumeroEvento(k)));
        LineaRicetta& l = Lin_Ev_tabella(k);
        l.BorderWidth = 3;
        l.X1 = LEGENDA_LINEA[colonna][0];
        l.X2 = LEGENDA_LINEA[colonna][1];
        l.Y1 = alto + LEGENDA_ALTEZZA_ETICHETTA / 2;
        l.Y2 = alto + LEGENDA_ALTEZZA_ETICHETTA / 2;
    }
    Lin_Separa(0).BorderColor = COLORE_OMBRA;
    Lin_Separa(1).BorderColor = COLORE_BIANCO;
    for (int i = 0; i < 2; ++i) {
        Lin_Separa(i).X1 = Lin_Separa(i).X2 = 2625 + 15 * i;
        Lin_Separa(i).Y1 = 240;
        Lin_Separa(i).Y2 = 2880;
    }
    // The grid scrolls by rows; the bar lets the whole grid pass the viewport.
    scrlProgrammer.Max = static_cast<int>(ALTEZZA_RIGA * (NUMERO_SEGMENTI - 10));
    scrlProgrammer.SmallChange = static_cast<int>(ALTEZZA_RIGA);
    scrlProgrammer.LargeChange = static_cast<int>(ALTEZZA_RIGA * 5);

    // Handlers.
    SSTab1.Click = [this] { SSTab1_Click(); };
    Cmb_Spezzate.Click = [this] { Cmb_Spezzate_Click(); };
    Cmb_Controllo.Click = [this] { Cmb_Controllo_Click(); };
    scrlProgrammer.Change = [this] { scrlProgrammer_Change(); };
    Lab_SP_Ini.DblClick = [this] { Lab_SP_Ini_DblClick(); };
    // Each event box passes its column k; every grid check only redraws the parameters and the
    // graph.
    for (int k = 0; k < NUMERO_EVENTI; ++k) Chk_EnEV(k).Click = [this, k] { Chk_EnEV_Click(k); };
    for (int n = 1; n <= NUMERO_EVENTI; ++n)
        for (int i = 0; i < NUMERO_SEGMENTI; ++i) Check(n)(i).Click = [this] { MenuAggiorna_Click(); };
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) txtSP(i).Change = [this, i] { txtSP_Change(i); };
    for (int i = 0; i < 2; ++i) Lst_VerificaProgrammi(i).Click = [this, i] { Lst_VerificaProgrammi_Click(i); };
    // An option group: the option turned on turns the others off and runs its handler.
    auto gruppo = [](Matrice<SpuntaRicetta>& g, int numero, std::function<void(int)> gestore) {
        for (int k = 0; k < numero; ++k)
            g(k).Click = [&g, numero, k, gestore] {
                if (g(k).Value() != 1) return;
                for (int j = 0; j < numero; ++j)
                    if (j != k) g(j).setValue(0);
                gestore(k);
            };
    };
    gruppo(Opt_TipoRampa, 3, [this](int k) { Opt_TipoRampa_Click(k); });
    gruppo(Opt_TipoStasi, 2, [this](int k) { Opt_TipoStasi_Click(k); });
    gruppo(Opt_SPInit, 2, [this](int k) { Opt_SPInit_Click(k); });
    gruppo(Opt_QualeProg, 9, [this](int k) { Opt_QualeProg_Click(k); });

    // Shown is activated; going from shown to hidden drops the recipe on screen
    // (the page command asked question 651 first where one was open).
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
        else PreparaEditorRicette();
    });
    // The programmer commands title their boxes with this window's caption and
    // redraw it afterwards.
    ImpostaFinestraRicette([this] { return Caption(); }, [this] { Refresh(); });
    // Attaches the parameter panels to this window; the destructor detaches them so they stop
    // referring to it.
    PannelliNellaFinestra(this);
}

frmProgrammer::~frmProgrammer() { PannelliNellaFinestra(nullptr); }

Matrice<Etichetta>& frmProgrammer::Txt_EvTimer(int n) {
    // n runs from 1: Txt_EvTimer(1) is Txt_EvTimer1.
    Matrice<Etichetta>* m[] = {&Txt_EvTimer1, &Txt_EvTimer2, &Txt_EvTimer3, &Txt_EvTimer4, &Txt_EvTimer5};
    return *m[n - 1];
}

Matrice<SpuntaGriglia>& frmProgrammer::Check(int n) {
    // n runs from 1 and matches the enable box Chk_EnEV(n - 1).
    Matrice<SpuntaGriglia>* m[] = {&Check1, &Check2, &Check3,  &Check4,  &Check5,  &Check6,  &Check7,
                                   &Check8, &Check9, &Check10, &Check11, &Check12, &Check13, &Check14};
    return *m[n - 1];
}

MatriceLinee& frmProgrammer::LineeEvento(int k) {
    // Unlike Check, k runs from 0 and follows NumeroEvento: k = 4 is ln_Ev10.
    MatriceLinee* m[] = {&ln_Ev01, &ln_Ev02, &ln_Ev03, &ln_Ev04, &ln_Ev10, &ln_Ev11, &ln_Ev12,
                         &ln_Ev13, &ln_Ev14, &ln_Ev15, &ln_Ev16, &ln_Ev17, &ln_Ev18, &ln_Ev19};
    return *m[k];
}

MatriceLinee& frmProgrammer::LineeEventoV(int k) {
    // The companion set to LineeEvento, with the same index k.
    MatriceLinee* m[] = {&ln_Ev01v, &ln_Ev02v, &ln_Ev03v, &ln_Ev04v, &ln_Ev10v, &ln_Ev11v, &ln_Ev12v,
                         &ln_Ev13v, &ln_Ev14v, &ln_Ev15v, &ln_Ev16v, &ln_Ev17v, &ln_Ev18v, &ln_Ev19v};
    return *m[k];
}

// Turns option k of a group on. When it is already on, its siblings are cleared and its Click is
// run here directly; otherwise only its value is set to 1.
void frmProgrammer::SelezionaOpzione(Matrice<SpuntaRicetta>& gruppo, int numero, int k) {
    if (gruppo(k).Value() == 1) {
        for (int j = 0; j < numero; ++j)
            if (j != k) gruppo(j).setValue(0);
        if (gruppo(k).Click) gruppo(k).Click();
        return;
    }
    gruppo(k).setValue(1);
}

// Loading the window performs the same reset as preparing the editor.
void frmProgrammer::Form_Load() { PreparaEditorRicette(); }

// ---------------------------------------------------------------------------
// Preparation and life cycle

void PreparaEditorRicette() {
    frmProgrammer& f = FrmProgrammer();
    // The guard lives until the function returns, so it covers every step below.
    GuardiaCaricamentoEditor guardia(f);

    // Texts the editor uses later, refreshed at each preparation.
    TestiEditorRicette& t = f.TestiEditor;
    t.TestoSegmentoRampa = Stringa(1766);
    t.TestoSegmentoStasi = Stringa(1767);
    t.TestoTempoOreMinuti = Stringa(1768);
    t.TestoTempoMinutiSecondi = Stringa(1769);
    t.TestoGradiente = Stringa(1770);
    t.TestoUtenteNonAbilitato = Stringa(1771);
    t.TitoloEliminazioneRicetta = Stringa(1772);
    t.DomandaEliminazioneRicetta = Stringa(1773);
    t.AvvisoEliminazioneInizio = Stringa(1774);
    t.AvvisoEliminazioneStrumenti = Stringa(1775);
    t.AvvisoEliminazioneFine = Stringa(1776);
    t.AvvisoEliminazioneSoloStrumenti = Stringa(1777);

    f.setCaption(Stringa(1700));
    for (int p = 0; p < NUMERO_MENU_IMPIANTO; ++p) {
        MenuPiantaRicette& m = f.MenuPianta[static_cast<size_t>(p)];
        m.MenuRicetta.Caption = Stringa(1702);
        m.MenuNuovaR.Caption = Stringa(1703);
        m.MenuApri.Caption = Stringa(1704);
        m.MenuLeggi_.Caption = Stringa(1705);
        m.MenuChiudi.Caption = Stringa(1706);
        m.MenuSalva.Caption = Stringa(1707);
        m.MenuInvia_.Caption = Stringa(1708);
        m.MenuStampa.Caption = Stringa(1709);
        // Plant 0 keeps only the common recipe items; the rest stay hidden, as the constructor
        // left them.
        if (p == 0) continue;
        m.MenuCancellaRicetta_.Caption = Stringa(1711);
        m.MenuVerificaImpianto.Caption = Stringa(1712);
        m.MenuSegmentiLiberi_.Caption = Stringa(1713);
        m.MenuVerificaProgrammi_.Caption = Stringa(1714);
        m.MenuVerificaStato.Caption = Stringa(1715);
        m.MenuVerificaEventi.Caption = Stringa(1716);
        m.MenuVerificaUscite.Caption = Stringa(1717);
        m.menuModificaStato0_.Caption = Stringa(1718);
        for (int c = 0; c < 7; ++c) m.menuModificaStato1_(c).Caption = Stringa(1719 + c);
        m.MenuAttivaRicetta_.Caption = Stringa(1726);
    }

    // The plant-4 programmer choice: only present programmers of plant 4.
    for (int n = 1; n <= 9; ++n) {
        // Example: section "Programmatore 3" with IMPIANTO=4, PRESENTE affirmative and no ZONA
        // gets the default caption plus " 3" and is enabled.
        const QString sezione = "Programmatore " + QString::number(n);
        const QString impianto = LeggiIni(sezione, "IMPIANTO", "0").trimmed();
        const bool presente = FlagSi(LeggiIni(sezione, "PRESENTE", "NO"));
        const QString zona = LeggiIni(sezione, "ZONA", QString()).trimmed();
        CasellaSpunta& o = f.Opt_QualeProg(n - 1);
        o.Caption = zona.isEmpty() ? Stringa(2420) + " " + QString::number(n) : zona;
        o.Enabled = impianto == "4" && presente;
    }

    f.Frm_SelProg(1).Caption = Stringa(2417);
    f.Cmd_OK_Sel.Caption = Stringa(2418);
    f.Cmd_Annulla_Sel.Caption = Stringa(2419);
    f.MenuGrafico.Caption = Stringa(1728);
    f.MenuAggiorna.Caption = Stringa(1729);
    for (int s = 0; s < 6; ++s) f.SSTab1.setTabCaption(s, Stringa(1730 + s));

    f.Frm_Programma.Caption = Stringa(1736);
    f.Lab_Impostazioni(4).setCaption(Stringa(1737));
    f.Lab_Impostazioni(0).setCaption(Stringa(1738));
    f.Lab_Impostazioni(1).setCaption(Stringa(1739));
    f.Lab_Impostazioni(2).setCaption(Stringa(1740));
    f.Frm_NoteProg.Caption = Stringa(1741);
    f.Frm_TipoRampa.Caption = Stringa(1742);
    for (int i = 0; i < 3; ++i) f.Opt_TipoRampa(i).Caption = Stringa(1743 + i);
    f.Frm_TipoStasi.Caption = Stringa(1746);
    for (int i = 0; i < 2; ++i) f.Opt_TipoStasi(i).Caption = Stringa(1743 + i);
    f.Frm_Abilitaz_Eventi.Caption = Stringa(1747);
    f.Frm_Ev_Timer.Caption = Stringa(1748);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const QString evento = Stringa(1749) + " " + QString::number(NumeroEvento(k));
        f.Chk_EnEV(k).Caption = evento;
        f.Lab_EventoTempo(k).setCaption(evento);
    }

    f.Frm_SP_Init.Caption = Stringa(1750);
    f.Opt_SPInit(0).Caption = Stringa(1751);
    f.Frm_RE.Caption = Stringa(1752);
    for (int i = 0; i < 5; ++i) f.LabFineProg(i).setCaption(Stringa(1753 + i));
    for (int i = 0; i < 5; ++i) f.Lab_Spez(i).setCaption(Stringa(1758 + i));
    f.Lab_Spez(19).setCaption(Stringa(1763));
    f.Frm_AltroProgrammatore.Caption = Stringa(1764);
    for (int i = 0; i < 8; ++i) f.Frm_AltroStrumento(i).Caption = Stringa(1765) + " " + QString::number(i + 1);

    f.Frm_SelProg(0).Visible = false;
    // Each event's offset is four above the previous one: event column 3 gets 12.
    for (int k = 0; k < NUMERO_EVENTI; ++k) f.OffsetEventi[static_cast<size_t>(k)] = 4.0f * static_cast<float>(k);
    // Order matters here. The legend copies the event captions just set, and programmer 1's
    // settings must load before InizializzaRicetta writes the scale captions and unit.
    f.AggiornaLegendaEventi();
    f.CaricaImpostazioniProgrammatore(1);
    f.InizializzaRicetta();
    CreaLineeGraficoRicetta();
    MostraImpianti();
    // -1 clears the plant text in the status bar.
    MostraImpiantoRicetta(-1);
    CaricaParametriRicettaProgrammatore(-1);
    f.LetturaAnnullata = false;
    f.Cmd_AnnullaLettura.Visible = false;
    // The editor stays locked until a recipe is created or opened.
    f.AbilitaEditor(false);
    // (The tab control stands in front of every frame of the window.)
    for (int s = f.SSTab1.Tabs() - 1; s >= 0; --s)
        if (f.SSTab1.TabVisible(s) && f.SSTab1.TabEnabled(s)) f.SSTab1.setTab(s);
    f.MenuAltriStrumenti.Visible = false;
    f.Refresh();
}

void MostraImpiantoRicetta(int16_t impianto) {
    frmProgrammer& f = FrmProgrammer();
    QString testo;
    // Plants 0..3 are named by their menu caption and plant 4 by Frm_SelProg(1).Tag; any other
    // value leaves the panel empty.
    if (impianto >= 0 && impianto <= 3) testo = Stringa(1778) + " " + f.MenuImpianto_(impianto).Caption;
    else if (impianto == 4) testo = Stringa(1778) + " " + f.Frm_SelProg(1).Tag;
    mdiForm().StatusBar.Panels(4).Text = testo;
    mdiForm().Refresh();
}

void ChiudiRicetta() {
    frmProgrammer& f = FrmProgrammer();
    // Only an open recipe, flagged by Frm_Programma.Enabled, is asked about; answering yes
    // discards it by preparing the editor anew.
    if (f.Frm_Programma.Enabled &&
        MsgBox(Stringa(651), Msg::SiNo | Msg::Domanda | Msg::PrimoPiano, Stringa(652)) == Msg::Si)
        PreparaEditorRicette();
    f.Refresh();
}

void frmProgrammer::Form_Activate() { MenuAltriStrumenti.Visible = false; }

void frmProgrammer::Form_Resize(double larghezzaPrincipale, double altezzaPrincipale) {
    // Skipped while CaricamentoEditor is set.
    if (CaricamentoEditor) return;
    if (Width < LARGHEZZA_MINIMA) Width = LARGHEZZA_MINIMA;
    if (Height < ALTEZZA_MINIMA) Height = ALTEZZA_MINIMA;
    // Only a normal window is centred in the main area. Example: main width 12000 and window width
    // 9000 give Left 1500.
    if (WindowState == StatoFinestra::Normale) {
        Top = (altezzaPrincipale - Height) / 2;
        Left = (larghezzaPrincipale - Width) / 2;
    }
    // The tab control, the read monitor and the check result stay centred on the client area.
    SSTab1Left = (ScaleWidth() - LARGHEZZA_SCHEDE) / 2;
    SSTab1Top = (ScaleHeight() - ALTEZZA_SCHEDE) / 2;
    Frm_MonitorLettura.Left = (ScaleWidth() - LARGHEZZA_MONITOR) / 2;
    Frm_MonitorLettura.Top = (ScaleHeight() - ALTEZZA_MONITOR) / 2;
    Frm_VerificaProgrammi.Left = (ScaleWidth() - LARGHEZZA_VERIFICA) / 2;
    Frm_VerificaProgrammi.Top = (ScaleHeight() - ALTEZZA_VERIFICA) / 2;
    Refresh();
}

void frmProgrammer::QueryUnload() {
    // The page command, when one is set, runs before the window unloads.
    if (ComandoPagina) ComandoPagina();
}

void frmProgrammer::MenuChiudi_Click(int) { ChiudiRicetta(); }

// ---------------------------------------------------------------------------
// Legend

void frmProgrammer::AggiornaLegendaEventi() {
    // The legend mirrors the enable boxes' captions and the colour of each event's first graph
    // line.
    for (int k = 0; k < NUMERO_EVENTI; ++k) Lab_Ev_tabella(k).setCaption(Chk_EnEV(k).Caption);
    for (int k = 0; k < NUMERO_EVENTI; ++k) Lin_Ev_tabella(k).BorderColor = LineeEvento(k)(0).BorderColor;
    Refresh();
}

void frmProgrammer::Cmd_Colori_Click() { Frm_Ev_tabella.Visible = !Frm_Ev_tabella.Visible; }

// ---------------------------------------------------------------------------
// Programmer settings and enabling

void frmProgrammer::CaricaImpostazioniProgrammatore(int numeroProgrammatore) {
    // For n in 1..9 the remote registers come from that programmer's configuration; otherwise they
    // keep their values, but the section name is still built and read.
    const int n = numeroProgrammatore;
    // Index 0 stays empty and 1..4 name the event types, indexed by TipoEvento.
    NomiTipoEvento[0].clear();
    for (int i = 1; i <= 4; ++i) NomiTipoEvento[static_cast<size_t>(i)] = Stringa(1908 + i);
    const QString sezione = "Programmatore " + QString::number(n);
    if (n >= 1 && n <= 9) {
        const ConfigurazioneProgrammatoreDati& c = ConfigurazioneProgrammatore()[static_cast<size_t>(n)];
        RemotoCorrente().RegRemoto = c.RegRemotoProgrammatore;
        RemotoCorrente().FcScritturaRemoto = c.FcScritturaRemotoProgrammatore;
        RemotoCorrente().FcLetturaRemoto = c.FcLetturaRemotoProgrammatore;
    }
    std::array<QString, NUMERO_EVENTI> tipi;
    for (int k = 0; k < NUMERO_EVENTI; ++k)
        tipi[static_cast<size_t>(k)] = LeggiIni(sezione, "EVENT_" + DueCifreEvento(NumeroEvento(k)), "0");
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const QString& testo = tipi[static_cast<size_t>(k)];
        // The type is the rounded number, or 0 when it does not fit an int16. Only values above 0
        // and up to 4 get a tooltip naming the type.
        const double v = Val(testo);
        int16_t tipo = 0;
        if (!ArrotondaInt16(v, tipo)) tipo = 0;
        TipoEvento[static_cast<size_t>(k)] = tipo;
        Chk_EnEV(k).ToolTipText = v > 0 && v <= 4 ? StringaCon(1913, testo, NomiTipoEvento[static_cast<size_t>(tipo)])
                                                  : QString();
    }

    double numero = 0;
    // A value that does not parse keeps the previous scale end.
    if (NumeroLocale(LeggiIni(sezione, "InitScale", "0"), numero)) InizioScala = static_cast<float>(numero);
    if (NumeroLocale(LeggiIni(sezione, "FullScale", "0"), numero)) FondoScala = static_cast<float>(numero);
    // Equal ends would give an empty range, so the top is raised by one. Example: both 0 give
    // 0..1.
    if (InizioScala == FondoScala) FondoScala = FondoScala + 1;

    const QString unita = LeggiIni(sezione, "MeasUnit", QString());
    lbY(0).setCaption(TestoScala(InizioScala) + " " + unita);
    lbY(1).setCaption(TestoScala(FondoScala) + " " + unita);
    Lab_Impostazioni(3).setCaption(unita);
    Refresh();

    if (NumeroLocale(LeggiIni(sezione, "InitValMis", "0"), numero)) ValoreMisuratoIniziale() = static_cast<float>(numero);
    if (NumeroLocale(LeggiIni(sezione, "Decimals", "0"), numero)) {
        int16_t d = 0;
        // A decimals value that does not fit an int16 becomes -1, which the range check below
        // turns into 0.
        DecimaliProgrammatore = ArrotondaInt16(numero, d) ? d : int16_t(-1);
    }
    if (DecimaliProgrammatore < 0 || DecimaliProgrammatore > 3) DecimaliProgrammatore = 0;
    // Example: 2 decimals give "###0.00" and 0 decimals give "###0".
    FormatoValore = DecimaliProgrammatore == 0 ? QString("###0") : "###0." + QString(DecimaliProgrammatore, '0');
    UnitaMisura = LeggiIni(sezione, "MeasUnit", "?");

    int16_t somma = 0;
    for (int u = 1; u <= 6; ++u) {
        // Any value other than NO, after trimming and upper-casing, counts as configured; a
        // missing key reads as NO.
        const QString v = LeggiIni(sezione, "OUT" + QString::number(u) + "_REG", "NO").trimmed().toUpper();
        UsciteConfigurate[static_cast<size_t>(u)] = v == "NO" ? 0 : 1;
        somma = static_cast<int16_t>(somma + UsciteConfigurate[static_cast<size_t>(u)]);
    }
    // Slot 0 holds how many of outputs 1..6 are configured; the PID column, the control choice and
    // the output range read it.
    UsciteConfigurate[0] = somma;

    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const QString& testo = tipi[static_cast<size_t>(k)];
        double t = 0;
        // A type that is not a number still counts as present here.
        const bool assente = NumeroStretto(testo.trimmed(), t) && t == 0;
        if (assente) {
            // An absent event shows dashes in brackets and has no header tooltip.
            LabNomeEvento(k).setCaption("[----------]");
            Lab_Spez(k + 5).ToolTipText.clear();
        } else {
            const QString nome =
                LeggiIni(sezione, "EVENT_NAME_" + DueCifreEvento(NumeroEvento(k)), "----------");
            LabNomeEvento(k).setCaption("[" + nome + "]");
            Lab_Spez(k + 5).ToolTipText = nome;
        }
    }
}

void frmProgrammer::AbilitaEditor(bool abilita) {
    // Disabling resets every box; enabling gives each control back its own rule.
    for (Cornice* c : {&Frm_Programma}) c->Enabled = abilita;
    Cmb_NumeroPrg.Enabled = abilita;
    Cmb_Spezzate.Enabled = abilita;
    Cmb_Ripetizioni.Enabled = abilita;
    Txt_NomeProgramma.Enabled = abilita;
    for (int i = 0; i < 5; ++i) Lab_Impostazioni(i).Enabled = abilita;
    for (int i = 0; i < 2; ++i) Opt_SPInit(i).Enabled = abilita;
    for (int i = 0; i < 3; ++i) Opt_TipoRampa(i).Enabled = abilita;
    for (int i = 0; i < 2; ++i) Opt_TipoStasi(i).Enabled = abilita;

    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        CasellaSpunta& box = Chk_EnEV(k);
        const int tipo = TipoEvento[static_cast<size_t>(k)];
        // Per event: a disabled editor clears and locks the box. Types 1..4 are free and start
        // unchecked. Any other type is locked, and checked only from type 5 up.
        if (!abilita) {
            box.Enabled = false;
            box.setValue(0);
            Lab_Spez(k + 5).ToolTipText.clear();
        } else if (tipo >= 1 && tipo <= 4) {
            box.Enabled = true;
            box.setValue(0);
            LabNomeEvento(k).Enabled = true;
            // Type 1 keeps the event name as its header tooltip; types 2..4 lose it.
            if (tipo >= 2) Lab_Spez(k + 5).ToolTipText.clear();
        } else {
            box.Enabled = false;
            box.setValue(tipo >= 5 ? 1 : 0);
            LabNomeEvento(k).Enabled = false;
            Lab_Spez(k + 5).ToolTipText.clear();
        }
    }

    // Every timer box starts empty and locked; Chk_EnEV_Click opens them for type-2 events.
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        for (int n = 1; n <= 5; ++n) {
            Etichetta& t = Txt_EvTimer(n)(k);
            t.setText(QString());
            t.Enabled = false;
            t.BackColor = COLORE_FACCIA;
        }
        Lab_EventoTempo(k).Enabled = false;
    }
    for (int c = 14; c <= 18; ++c) {
        Lab_EventoTempo(c).Enabled = abilita;
        Lab_EventoTempo(c).BackColor = abilita ? COLORE_BIANCO : COLORE_FACCIA;
    }

    LabFineProg(0).Enabled = false;
    Cmb_ResetEventi.setListIndex(-1);
    Cmb_ResetEventi.Enabled = false;
    Cmb_Controllo.Enabled = abilita;
    LabFineProg(1).Enabled = abilita;
    // Enabling picks item 2, the choice Cmb_Controllo_Click accepts without a configured output.
    Cmb_Controllo.setListIndex(abilita ? 2 : -1);
    LabFineProg(2).Enabled = false;
    Lab_UscitaRegolante.Enabled = false;
    Cmd_UscitaRegolante.Enabled = false;
    LabFineProg(3).Enabled = false;
    Lab_SetPointFinale.Enabled = false;
    Cmd_SetPointFinale.Enabled = false;
    LabFineProg(4).Enabled = false;
    Cmb_PID_Finale.Enabled = false;
    Cmb_PID_Finale.setListIndex(-1);

    for (Cornice* c : {&Frm_Ev_Timer, &Frm_TipoRampa, &Frm_TipoStasi, &Frm_Abilitaz_Eventi, &Frm_SP_Init,
                       &Frm_NoteProg, &Frm_RE})
        c->Enabled = abilita;
    Txt_NotePG.Enabled = abilita;
    // The grid is then opened for the chosen segment count.
    if (abilita) Cmb_Spezzate_Click();
}

void frmProgrammer::AbilitaNomeENote(bool abilita) {
    // Switches only the name and notes, with their frame and label.
    Frm_Programma.Enabled = abilita;
    Lab_Impostazioni(4).Enabled = abilita;
    Txt_NomeProgramma.Enabled = abilita;
    Frm_NoteProg.Enabled = abilita;
    Txt_NotePG.Enabled = abilita;
}

// The grid picture moves up by the bar's value, so the rows above scroll out of view.
void frmProgrammer::scrlProgrammer_Change() { pctScroll.Top = -scrlProgrammer.Value(); }

// ---------------------------------------------------------------------------
// New recipe and the grid

void frmProgrammer::InizializzaRicetta() {
    // Resets to an empty recipe: the first tab, refilled lists, cleared options and texts, a blank
    // grid and the other tabs hidden.
    SSTab1.setTab(0);
    SSTab1.Visible = true;
    MenuGrafico.Visible = false;
    Frm_MonitorLettura.Visible = false;
    Frm_VerificaProgrammi.Visible = false;
    AbilitaEditor(false);
    Lab_Impostazioni(3).setCaption(UnitaMisura);

    Cmb_NumeroPrg.Clear();
    // Programme numbers 1..90, segments 1..NUMERO_SEGMENTI, and repeats 0..100 plus one text item
    // last.
    for (int i = 1; i <= 90; ++i) Cmb_NumeroPrg.AddItem(QString::number(i));
    Cmb_NumeroPrg.setListIndex(0);
    Cmb_Spezzate.Clear();
    for (int i = 1; i <= NUMERO_SEGMENTI; ++i) Cmb_Spezzate.AddItem(QString::number(i));
    Cmb_Spezzate.setListIndex(0);
    Cmb_Ripetizioni.Clear();
    for (int i = 0; i <= 100; ++i) Cmb_Ripetizioni.AddItem(QString::number(i));
    Cmb_Ripetizioni.AddItem(Stringa(1792));
    Cmb_Ripetizioni.setListIndex(0);
    Cmb_ResetEventi.Clear();
    Cmb_ResetEventi.AddItem(Stringa(1779));
    Cmb_ResetEventi.AddItem(Stringa(1780));
    Cmb_Controllo.Clear();
    for (int i = 0; i < 3; ++i) Cmb_Controllo.AddItem(Stringa(1781 + i));
    Cmb_PID_Finale.Clear();
    for (int i = 0; i <= 5; ++i) Cmb_PID_Finale.AddItem(QString::number(i));

    // Each group returns to its first option, so the handlers run as they would for a click.
    SelezionaOpzione(Opt_TipoRampa, 3, 0);
    SelezionaOpzione(Opt_TipoStasi, 2, 0);
    SelezionaOpzione(Opt_SPInit, 2, 0);
    Txt_NomeProgramma.setText(QString());
    Txt_NotePG.setText(QString());

    lbY(0).setCaption(TestoScala(InizioScala) + " " + UnitaMisura);
    lbY(1).setCaption(TestoScala(FondoScala) + " " + UnitaMisura);
    lbY(0).ToolTipText = Stringa(1784);
    lbY(1).ToolTipText = Stringa(1785);
    for (int i = 0; i < 2; ++i) {
        lbX(i).setCaption("00:00:00");
        lbX(i).ToolTipText = Stringa(1786 + i);
    }
    Lab_Spez(1).ToolTipText = StringaCon(1788, TestoScala(InizioScala), TestoScala(FondoScala)) + " " + UnitaMisura;

    PulisciDurate();
    TipoSegmento.fill(0);

    for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
        // Each row takes 19 tab stops from 300 + 19 × i: row 1 has its five boxes at 319..323 and
        // its event checks from 324.
        const int base = 300 + 19 * i;
        CasellaGriglia* colonne[] = {&txtSegment(i), &txtSP(i), &txtTime(i), &txtPID(i), &txtTrkg(i)};
        for (int c = 0; c < 5; ++c) {
            CasellaGriglia& g = *colonne[c];
            g.TabIndex = base + c;
            g.FontName = QString("Arial");
            g.FontSize = 8;
            g.FontBold = c == 0;
        }
        txtSP(i).setText(QString());
        txtSP(i).ToolTipText.clear();
        txtTime(i).setText(QString());
        txtPID(i).setText(QString());
        txtTrkg(i).setText(QString());
        for (int n = 1; n <= NUMERO_EVENTI; ++n) {
            SpuntaGriglia& s = Check(n)(i);
            s.TabIndex = base + 4 + n;
            s.Caption.clear();
            s.setValue(0);
            // Checks sit 2 units below their row's text boxes.
            s.Top = txtSegment(i).Top + 2;
        }
    }

    // With 0 segments, every row is locked and cleared until a count is chosen.
    AbilitaSpezzate(0);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        Chk_EnEV(k).setValue(0);
        for (int n = 1; n <= 5; ++n) {
            Txt_EvTimer(n)(k).setText(QString());
            Txt_EvTimer(n)(k).Enabled = false;
        }
    }
    for (int i = 0; i < 19; ++i) Lab_EventoTempo(i).Enabled = false;
    for (int i = 0; i < 8; ++i) Frm_AltroStrumento(i).Visible = false;
    // Only the first tab stays visible for a new recipe.
    for (int s = 1; s < 6; ++s) SSTab1.setTabVisible(s, false);
    Refresh();
}

void frmProgrammer::AbilitaSpezzate(int n) {
    // n is the number of segments in use, clamped to 0..NUMERO_SEGMENTI.
    n = std::clamp(n, 0, NUMERO_SEGMENTI);
    for (int i = 0; i < n; ++i) {
        for (CasellaGriglia* c : {&txtSP(i), &txtTime(i), &txtTrkg(i)}) {
            c->BackColor = COLORE_BIANCO;
            c->Enabled = true;
        }
        // The PID box is editable only when at least one output is configured.
        const bool pid = UsciteConfigurate[0] > 0;
        txtPID(i).BackColor = pid ? COLORE_BIANCO : COLORE_FACCIA;
        txtPID(i).Enabled = pid;
        // A row's event check is open only when that event is enabled and of type 1.
        for (int k = 1; k <= NUMERO_EVENTI; ++k)
            Check(k)(i).Enabled = Chk_EnEV(k - 1).Value() == 1 && TipoEvento[static_cast<size_t>(k - 1)] == 1;
    }
    // Rows from n on lose their values and checks.
    for (int i = n; i < NUMERO_SEGMENTI; ++i) {
        for (CasellaGriglia* c : {&txtSP(i), &txtTime(i), &txtPID(i), &txtTrkg(i)}) {
            c->BackColor = COLORE_FACCIA;
            c->Enabled = false;
            c->setText(QString());
        }
        for (int k = 1; k <= NUMERO_EVENTI; ++k) {
            Check(k)(i).Enabled = false;
            Check(k)(i).setValue(0);
        }
    }
    Refresh();
}

void frmProgrammer::PulisciDurate() {
    // Clears every duration with its tooltip, and every time type.
    GuardiaCaricamentoEditor guardia(*this);
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
        txtTime(i).setText(QString());
        txtTime(i).ToolTipText.clear();
    }
    TipoTempo.fill(0);
}

// List index 0 means one segment.
void frmProgrammer::Cmb_Spezzate_Click() { AbilitaSpezzate(Cmb_Spezzate.ListIndex() + 1); }

void frmProgrammer::Cmb_Controllo_Click() {
    int voce = Cmb_Controllo.ListIndex();
    // Choices 0 and 1 need a configured output; without one, the list falls back to choice 2.
    if ((voce == 0 || voce == 1) && UsciteConfigurate[0] == 0) {
        Cmb_Controllo.setListIndex(2);
        voce = Cmb_Controllo.ListIndex();
    }
    // Choice 0 opens the regulating-output value, and choice 1 opens the final set point and its
    // PID; a closed choice loses its value.
    const bool uscita = voce == 0;
    Cmd_UscitaRegolante.Enabled = uscita;
    LabFineProg(2).Enabled = uscita;
    Lab_UscitaRegolante.Enabled = uscita;
    if (uscita) {
        Lab_UscitaRegolante.BackColor = COLORE_BIANCO;
    } else {
        Lab_UscitaRegolante.setCaption(QString());
        Lab_UscitaRegolante.BackColor = COLORE_FACCIA;
    }
    const bool finale = voce == 1;
    Cmd_SetPointFinale.Enabled = finale;
    Cmb_PID_Finale.Enabled = finale;
    LabFineProg(3).Enabled = finale;
    LabFineProg(4).Enabled = finale;
    Lab_SetPointFinale.Enabled = finale;
    if (finale) {
        Lab_SetPointFinale.BackColor = COLORE_BIANCO;
    } else {
        Lab_SetPointFinale.setCaption(QString());
        Lab_SetPointFinale.BackColor = COLORE_FACCIA;
        Cmb_PID_Finale.setListIndex(-1);
    }
}

// ---------------------------------------------------------------------------
// Plant menus, tabs and refresh

void frmProgrammer::MenuImpianto_Click(int impianto) {
    // Indices outside the plant menus are ignored.
    if (impianto < 0 || impianto >= NUMERO_MENU_IMPIANTO) return;
    Frm_SelProg(0).Visible = false;
    Refresh();
    if (impianto >= 1) {
        MenuPiantaRicette& m = MenuPianta[static_cast<size_t>(impianto)];
        // Three check menus follow the user level and are refreshed at each plant choice.
        const bool configurazione = LivelloUtente() >= LIVELLO_CONFIGURAZIONE_RICETTE;
        m.MenuNullVI.Visible = configurazione;
        m.MenuVerificaEventi.Visible = configurazione;
        m.MenuVerificaUscite.Visible = configurazione;
    }
    FormattaAltriParametri();
    // A recipe open for another plant stays bound to its plant and programmer.
    const QString tag = QString::number(impianto);
    // While a recipe is open, choosing another plant changes nothing more.
    if (Frm_Programma.Enabled && SSTab1.Tag != tag) {
        Refresh();
        return;
    }
    // Plants 1..3 use the programmer of the same number.
    if (impianto >= 1 && impianto <= 3) CaricaImpostazioniProgrammatore(impianto);
    SSTab1.Tag = tag;
    SSTab1.setTab(0);
    Refresh();
    // Plant 0 resets the measured initial value to 0.
    if (impianto == 0) ValoreMisuratoIniziale() = 0;
}

void frmProgrammer::SSTab1_Click() {
    const int scheda = SSTab1.Tab;
    // Tab 3 shows the graph menu and redraws at once. Tab 5 shows only the frames tagged with the
    // current plant, plus the layout menu for configuring users.
    if (scheda == 3) {
        MenuGrafico.Visible = true;
        MenuAggiorna_Click();
    } else {
        MenuGrafico.Visible = false;
    }
    if (scheda == 5) {
        for (int i = 0; i < 8; ++i) Frm_AltroStrumento(i).Visible = Frm_AltroStrumento(i).Tag == SSTab1.Tag;
        if (LivelloUtente() >= LIVELLO_CONFIGURAZIONE_RICETTE) MenuAltriStrumenti.Visible = true;
    } else {
        for (int i = 0; i < 8; ++i) Frm_AltroStrumento(i).Visible = false;
        MenuAltriStrumenti.Visible = false;
    }
}

void frmProgrammer::Lab_Spez_Click(int i) {
    // Only headers 5..18 respond, and only while their event is enabled; header i is event i − 5.
    if (i < 5 || i > 18) return;
    if (Chk_EnEV(i - 5).Value() == 0) return;
    Lab_Spez(i).FontUnderline = !Lab_Spez(i).FontUnderline;
    MenuAggiorna_Click();
}

void frmProgrammer::MenuAggiorna_Click() {
    FormattaAltriParametri();
    DisegnaGraficoRicetta();
}

void frmProgrammer::Lst_VerificaProgrammi_Click(int i) {
    // The two lists move together: a selection in one selects the same index in the other.
    Elenco& altra = Lst_VerificaProgrammi(i == 0 ? 1 : 0);
    altra.setListIndex(Lst_VerificaProgrammi(i).ListIndex());
    Refresh();
}

// ---------------------------------------------------------------------------
// Event enable boxes

void frmProgrammer::Chk_EnEV_Click(int k) {
    // Counts the enabled type-1 events; any such event opens the event-reset list at its first
    // item.
    int rotture = 0;
    for (int j = 0; j < NUMERO_EVENTI; ++j)
        if (Chk_EnEV(j).Value() == 1 && TipoEvento[static_cast<size_t>(j)] == 1) ++rotture;
    if (rotture >= 1) {
        LabFineProg(0).Enabled = true;
        Cmb_ResetEventi.Enabled = true;
        Cmb_ResetEventi.setListIndex(0);
    } else {
        LabFineProg(0).Enabled = false;
        Cmb_ResetEventi.setListIndex(-1);
        Cmb_ResetEventi.Enabled = false;
    }
    // The clicked header loses its underline, and the grid rows are re-enabled to follow the new
    // event state.
    Lab_Spez(5 + k).FontUnderline = false;
    AbilitaSpezzate(Cmb_Spezzate.ListIndex() + 1);
    // Type-2 events own five timer boxes and a label, opened on check and cleared on uncheck.
    if (TipoEvento[static_cast<size_t>(k)] == 2) {
        const bool spuntata = Chk_EnEV(k).Value() == 1;
        for (int n = 1; n <= 5; ++n) {
            Etichetta& t = Txt_EvTimer(n)(k);
            t.Enabled = spuntata;
            t.BackColor = spuntata ? COLORE_BIANCO : COLORE_FACCIA;
            if (!spuntata) t.setText(QString());
        }
        Lab_EventoTempo(k).Enabled = spuntata;
        Lab_EventoTempo(k).BackColor = spuntata ? COLORE_BIANCO : COLORE_FACCIA;
    }
    MenuAggiorna_Click();
}

// ---------------------------------------------------------------------------
// Instrument frames

void frmProgrammer::Frm_AltroStrumento_MouseDown(int i, int pulsante, int tasti, const Trascinatore& trascina) {
    if (LivelloUtente() < LIVELLO_CONFIGURAZIONE_RICETTE) return;
    // A drag needs the right button with exactly Shift. Each move shifts the frame by the
    // pointer's delta, and the drop saves its place.
    if (pulsante != Mouse::Destro || tasti != Mouse::Shift) return;
    if (i < 0 || i >= 8) return;
    Cornice& cornice = Frm_AltroStrumento(i);
    Trascina(
        trascina,
        [&cornice](double dx, double dy) {
            cornice.Left = cornice.Left + dx;
            cornice.Top = cornice.Top + dy;
        },
        [this, i] {
            // INI keys count frames from 1.
            SalvaPosizioneStrumento(i + 1);
            Refresh();
        });
}

void frmProgrammer::MenuDefaultPos_Click() {
    for (int i = 0; i < 8; ++i) {
        // Example: frame 5 is row 1, column 1, giving Top 480 + 4200 = 4680 and Left 240 + 2640 =
        // 2880.
        Frm_AltroStrumento(i).Top = STRUMENTI_ALTO + STRUMENTI_PASSO_Y * (i / 4);
        Frm_AltroStrumento(i).Left = STRUMENTI_SINISTRA + STRUMENTI_PASSO_X * (i % 4);
    }
    for (int n = 1; n <= 8; ++n) SalvaPosizioneStrumento(n);
    Refresh();
}

void SalvaPosizioneStrumento(int n) {
    if (n < 1 || n > 8) return;
    const Cornice& cornice = FrmProgrammer().Frm_AltroStrumento(n - 1);
    const QString chiave = "Frame_" + QString::number(n);
    // Stored under "Form Programmer" as Frame_n.Top and Frame_n.Left, written with no decimals.
    ScriviIni("Form Programmer", chiave + ".Top", QString::number(ArrotondaPari(cornice.Top), 'f', 0));
    ScriviIni("Form Programmer", chiave + ".Left", QString::number(ArrotondaPari(cornice.Left), 'f', 0));
}

// ---------------------------------------------------------------------------
// The set-point input boxes

std::optional<QString> frmProgrammer::ChiediValore(const QString& richiesta, const QString& titolo, int decimali,
                                                   double minimo, double massimo, bool singola) {
    // Three outcomes: nullopt when the box is cancelled; an empty string for blank, unreadable or
    // out-of-range input; otherwise the value formatted with the given decimals.
    const std::optional<QString> risposta = dialoghi().Input(richiesta, titolo, QString(), false);
    if (!risposta) return std::nullopt;
    double valore = 0;
    if (risposta->trimmed().isEmpty() || !NumeroDaRicetta(*risposta, valore)) return QString();
    const QString scritto = FormattaValore(valore, decimali);
    // The test is made on the value as written, in the locale it was written in.
    double letto = 0;
    if (!NumeroDaRicetta(scritto, letto)) return QString();
    // With singola, value and limits are compared as float, so a typed value equal to a float
    // limit, such as 0.1, is accepted.
    const bool dentro = singola ? static_cast<float>(letto) >= static_cast<float>(minimo) &&
                                      static_cast<float>(letto) <= static_cast<float>(massimo)
                                : letto >= minimo && letto <= massimo;
    return dentro ? scritto : QString();
}

std::optional<QString> frmProgrammer::ChiediSetPoint(int prompt, int titolo) {
    // The prompt names the unit and the scale range in the programmer's decimals; the limits are
    // InizioScala..FondoScala.
    const QString richiesta = StringaCon(prompt, UnitaMisura) + "\r" +
                              StringaCon(1789, FormattaValore(InizioScala, DecimaliProgrammatore),
                                         FormattaValore(FondoScala, DecimaliProgrammatore));
    return ChiediValore(richiesta, Stringa(titolo), DecimaliProgrammatore, InizioScala, FondoScala, true);
}

// Cancel and invalid input both come back as an empty string.
QString frmProgrammer::ChiediSetPointIniziale() { return ChiediSetPoint(1790, 1791).value_or(QString()); }
QString frmProgrammer::ChiediSetPointFinale() { return ChiediSetPoint(1797, 1798).value_or(QString()); }


QString frmProgrammer::ChiediUscitaRegolante() {
    // With a single output the range is 0..100, otherwise −100..100, with one decimal either way.
    const bool unica = UsciteConfigurate[0] == 1;
    const QString richiesta = Stringa(1795) + "\r" + Stringa(unica ? 1793 : 1794);
    return ChiediValore(richiesta, Stringa(1796), 1, unica ? 0.0 : -100.0, 100.0, false).value_or(QString());
}

void frmProgrammer::Cmd_UscitaRegolante_Click() {
    const bool unica = UsciteConfigurate[0] == 1;
    const QString richiesta = Stringa(1795) + "\r" + Stringa(unica ? 1793 : 1794);
    const auto r = ChiediValore(richiesta, Stringa(1796), 1, unica ? 0.0 : -100.0, 100.0, false);
    if (r) Lab_UscitaRegolante.setCaption(*r);  // a cancelled box keeps the value held
    Refresh();
}

void frmProgrammer::Cmd_SetPointFinale_Click() {
    const auto r = ChiediSetPoint(1797, 1798);
    if (r) Lab_SetPointFinale.setCaption(*r);
    Refresh();
}

void frmProgrammer::AspettoSPIniziale(bool conValore) {
    if (!conValore) Lab_SP_Ini.setCaption(QString());
    Lab_SP_Ini.BackColor = conValore ? COLORE_BIANCO : COLORE_FACCIA;
    Lab_SP_Ini.Enabled = conValore;
}

void frmProgrammer::Lab_SP_Ini_DblClick() {
    const auto r = ChiediSetPoint(1790, 1791);
    if (!r) {  // cancelled: the value held stays
        Refresh();
        return;
    }
    // Invalid input clears the initial set point and returns the group to option 0.
    if (!r->isEmpty()) {
        Lab_SP_Ini.setCaption(*r);
        AspettoSPIniziale(true);
    } else {
        AspettoSPIniziale(false);
        SelezionaOpzione(Opt_SPInit, 2, 0);
    }
    Refresh();
}

// ---------------------------------------------------------------------------
// Initial set point and time options

void frmProgrammer::Opt_SPInit_Click(int i) {
    // No box is asked while CaricamentoRicetta is set.
    if (CaricamentoRicetta) return;
    if (i == 0) {
        AspettoSPIniziale(false);
        return;
    }
    const QString r = ChiediSetPointIniziale();
    if (!r.isEmpty()) {
        Lab_SP_Ini.setCaption(r);
        AspettoSPIniziale(true);
    } else {
        AspettoSPIniziale(false);
        SelezionaOpzione(Opt_SPInit, 2, 0);
    }
}

// Clamps a typed value to the numbers that lead the two axis captions. Example: captions "0 °C"
// and "1200 °C" with an answer of 1500 give the top caption's value, 1200.
double ValoreInizioGrafico(const QString& risposta, const QString& etichettaInizio, const QString& etichettaFine) {
    const double inizio = Val(etichettaInizio.section(' ', 0, 0));
    const double fine = Val(etichettaFine.section(' ', 0, 0));
    double v = Val(risposta);
    if (v < inizio) v = Val(etichettaInizio);
    if (v > fine) v = Val(etichettaFine);
    return v;
}

void frmProgrammer::Opt_SPInit_MouseDown(int pulsante, int tasti) {
    if (pulsante != Mouse::Destro || tasti != Mouse::Shift) return;
    if (LivelloUtente() < LIVELLO_CONFIGURAZIONE_RICETTE) return;
    QString sezione;
    const QString impianto = SSTab1.Tag;
    if (impianto == "1" || impianto == "2" || impianto == "3") {
        sezione = "Programmatore " + impianto;
    } else if (impianto == "4") {
        // No programmer chosen for plant 4 yet: no section to write.
        if (Cmd_OK_Sel.Tag.trimmed().isEmpty()) return;
        // Example: Cmd_OK_Sel.Tag "2" writes section "Programmatore 3".
        sezione = "Programmatore " + QString::number(ArrotondaPari(Val(Cmd_OK_Sel.Tag)) + 1);
    } else {
        return;
    }
    // The box opens on the stored value; a cancelled or empty answer writes nothing.
    const QString attuale = LeggiIni(sezione, "InitValMis", "0");
    const QString inizio = lbY(0).Caption().section(' ', 0, 0);
    const QString fine = lbY(1).Caption().section(' ', 0, 0);
    const QString richiesta = StringaCon(2576, Lab_Impostazioni(3).Caption()) + "\r" +
                              StringaCon(2577, TestoNumeroSemplice(Val(inizio)), TestoNumeroSemplice(Val(fine)));
    const std::optional<QString> risposta = dialoghi().Input(richiesta, Stringa(2578), attuale, false);
    if (!risposta || risposta->isEmpty()) return;
    const double v = ValoreInizioGrafico(*risposta, lbY(0).Caption(), lbY(1).Caption());
    // Stored and applied at once as the measured initial value.
    ScriviIni(sezione, "InitValMis", TestoNumeroSemplice(static_cast<float>(v)));
    ValoreMisuratoIniziale() = static_cast<float>(v);
}

void frmProgrammer::Opt_TipoRampa_Click(int i) {
    const QString stasi = UnitaStasi(Opt_TipoStasi(0).Value() == 1 ? 0 : 1);
    // Ramp option 2 clears every duration already typed.
    if (i == 2) PulisciDurate();
    Lab_Spez(2).ToolTipText = Stringa(1904) + " " + UnitaRampa(i) + ", " + Stringa(1905) + " " + stasi;
}

void frmProgrammer::Opt_TipoStasi_Click(int i) {
    const QString rampa = UnitaRampa(OpzioneSceltaRicetta(Opt_TipoRampa, 3));
    const QString stasi = UnitaStasi(i);
    Lab_Spez(2).ToolTipText = Stringa(1904) + " " + rampa + ", " + Stringa(1905) + " " + stasi;
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        // Odd timer columns take string 1907 and even ones 1908, each with the soak unit.
        for (int n = 1; n <= 5; ++n) Txt_EvTimer(n)(k).ToolTipText = StringaCon(n % 2 == 1 ? 1907 : 1908, stasi);
    }
}

// Sets the flag that PreparaEditorRicette clears.
void frmProgrammer::Cmd_AnnullaLettura_Click() { LetturaAnnullata = true; }

// ---------------------------------------------------------------------------
// The recipe graph and the parameter boxes

// The graph's routines are in recipes/grafico_ricetta.cpp.

QString TestoNumeroSemplice(double valore) {
    // Keeps up to seven significant digits, rewrites exponent forms in fixed notation and drops a
    // leading zero. Examples: 0.5 gives ".5", −0.25 gives "-.25" and 1e9 gives "1000000000".
    QString t = QString::number(valore, 'g', 7);
    if (t.contains('e')) t = QString::number(valore, 'f', 0);
    if (t.startsWith("0.")) t = t.mid(1);
    else if (t.startsWith("-0.")) t = "-" + t.mid(2);
    return t;
}

// Every free function here reaches the window through the station's frmProgrammer part.
frmProgrammer& FrmProgrammer() { return stazione().Parte<frmProgrammer>(); }
