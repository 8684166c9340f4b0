#pragma once
// The recipe editor window. One recipe at a time lives in its controls: the
// recipe files, the transfer to and from the plants, the printout and the
// profile graph all read and write these members. The window also holds the
// settings of the programmer the recipe is edited for.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controlli.h"
#include "platform/schede.h"
#include "platform/trascina_controllo.h"
#include "recipes/grafico_ricetta.h"

constexpr int NUMERO_MENU_IMPIANTO = 5;
constexpr int NUMERO_SEGMENTI = 50;
constexpr int NUMERO_EVENTI = 14;

// System colours of the editor's inputs: an input that takes typing is white,
// a closed one takes the button face.
constexpr quint32 COLORE_FACCIA = 0x8000000F;
constexpr quint32 COLORE_OMBRA = 0x80000010;

// The tab control: Tag is the plant of the open recipe; selecting a tab from
// code raises Click as the operator's choice does.
struct SchedeRicetta : Schede {
    SchedeRicetta() : Schede(6) {}
    QString Tag;
    std::function<void()> Click;
    void setTab(int t) {
        if (Tab == t) return;
        Tab = t;
        if (Click) Click();
    }
};

// A check box or option button with a tool tip.
struct SpuntaRicetta : CasellaSpunta {
    Proprieta<QString> ToolTipText{this};
};

// A command button whose Tag holds a value.
struct PulsanteRicetta : Pulsante {
    QString Tag;
};

// A text box of the segment grid: its keyboard position, font and top (twips
// on the grid's picture).
struct CasellaGriglia : Etichetta {
    Proprieta<int> TabIndex{this, 0};
    Proprieta<QString> FontName{this};
    Proprieta<int> FontSize{this, 8};
    Proprieta<double> Top{this, 0};
};

// An event box of the segment grid.
struct SpuntaGriglia : SpuntaRicetta {
    Proprieta<int> TabIndex{this, 0};
    Proprieta<double> Top{this, 0};
};

// A line (the legend's colour samples, the graph's traces, separators): its
// ends in twips of its container, colour (0x00BBGGRR) and width in pixels.
struct LineaRicetta : Controllo {
    Proprieta<bool> Visible{this, true};
    Proprieta<quint32> BorderColor{this, 0};
    Proprieta<int> BorderWidth{this, 1};
    Proprieta<double> X1{this, 0};
    Proprieta<double> Y1{this, 0};
    Proprieta<double> X2{this, 0};
    Proprieta<double> Y2{this, 0};
};

// The recipe graph's line arrays are those of the graph's data.
using MatriceLinee = MatriceGrafico;

// A progress bar.
struct BarraAvanzamento : Controllo {
    Proprieta<int> Value{this, 0};
    Proprieta<bool> Visible{this, true};
};

// The texts the editor's routines and the recipe subsystems share, loaded at
// every preparation.
struct TestiEditorRicette {
    QString TestoSegmentoRampa;               // 1766
    QString TestoSegmentoStasi;               // 1767
    QString TestoTempoOreMinuti;              // 1768
    QString TestoTempoMinutiSecondi;          // 1769
    QString TestoGradiente;                   // 1770
    QString TestoUtenteNonAbilitato;          // 1771
    QString TitoloEliminazioneRicetta;        // 1772
    QString DomandaEliminazioneRicetta;       // 1773
    QString AvvisoEliminazioneInizio;         // 1774
    QString AvvisoEliminazioneStrumenti;      // 1775
    QString AvvisoEliminazioneFine;           // 1776
    QString AvvisoEliminazioneSoloStrumenti;  // 1777
};

// The items of one plant's menu (plant 0 has only the "Ricetta" submenu with
// new, open, import, close, save, send and print).
struct MenuPiantaRicette {
    VoceMenu MenuRicetta, MenuNuovaR, MenuApri, MenuLeggi_, MenuChiudi, MenuSalva, MenuInvia_, MenuStampa;
    VoceMenu MenuCancellaRicetta_, MenuVerificaImpianto, MenuSegmentiLiberi_, MenuVerificaProgrammi_,
        MenuVerificaStato, MenuNullVI, MenuVerificaEventi, MenuVerificaUscite, menuModificaStato0_,
        MenuAttivaRicetta_;
    Matrice<VoceMenu> menuModificaStato1_;  // 0..6: the state commands
};

class frmProgrammer : public ModelloFinestra {
    Q_OBJECT
public:
    explicit frmProgrammer(QObject* genitore = nullptr);
    ~frmProgrammer() override;

    // --- Sizes (twips) ---
    static constexpr double LARGHEZZA_MINIMA = 11295, ALTEZZA_MINIMA = 9915;
    // The window's border and title, menu bar: outer size less inner size.
    static constexpr double BORDO_LARGHEZZA = 11295 - 11190, BORDO_ALTEZZA = 9915 - 9120;
    static constexpr double LARGHEZZA_SCHEDE = 10935, ALTEZZA_SCHEDE = 8895;
    static constexpr double LARGHEZZA_MONITOR = 9255, ALTEZZA_MONITOR = 1815;
    static constexpr double LARGHEZZA_VERIFICA = 4455, ALTEZZA_VERIFICA = 6735;
    // The grid: the height of a row and the first row's top on pctScroll.
    static constexpr double ALTEZZA_RIGA = 285, INIZIO_RIGHE = 30;

    // The window's size and place (twips, in the main window's client area).
    Proprieta<double> Width{this, LARGHEZZA_MINIMA};
    Proprieta<double> Height{this, ALTEZZA_MINIMA};
    Proprieta<double> Left{this, 0};
    Proprieta<double> Top{this, 0};
    double ScaleWidth() const { return Width - BORDO_LARGHEZZA; }
    double ScaleHeight() const { return Height - BORDO_ALTEZZA; }

    // --- The tab control: tabs 0 "Impostazioni", 1 "Eventi", 2 "Inizio/Fine
    // Progr.", 3 "Spezzate", 4 "Altri Parametri", 5 "Altri Strumenti". Its Tag
    // is the plant of the open recipe, "0".."4" (empty before any plant menu).
    SchedeRicetta SSTab1;
    Proprieta<double> SSTab1Left{this, 120};
    Proprieta<double> SSTab1Top{this, 120};

    // --- Tab 0 ---
    Cornice Frm_Programma;  // "Selezioni generali": enabled while a recipe is open for editing
    Elenco Cmb_NumeroPrg;   // program number 1..90
    Etichetta Txt_NomeProgramma;
    Elenco Cmb_Spezzate;    // segments in use "1".."50"
    Elenco Cmb_Ripetizioni; // "0".."100", "INF"
    Matrice<Etichetta> Lab_Impostazioni;  // 0 "Numero:", 1 "Spezzate:", 2 "Ripetizioni...", 3 unit, 4 "Nome:"
    Cornice Frm_NoteProg;
    Etichetta Txt_NotePG;
    Cornice Frm_TipoRampa;
    Matrice<SpuntaRicetta> Opt_TipoRampa;  // 0 hh:mm, 1 mm:ss, 2 gradient
    Cornice Frm_TipoStasi;
    Matrice<SpuntaRicetta> Opt_TipoStasi;  // 0 hh:mm, 1 mm:ss
    // The plant-4 programmer choice: 0 the box, 1 the frame inside it (its Tag
    // is the caption of the chosen programmer).
    Matrice<Cornice> Frm_SelProg;
    Matrice<SpuntaRicetta> Opt_QualeProg;  // 0..8: programmers 1 to 9
    PulsanteRicetta Cmd_OK_Sel;                   // its Tag: the index of the chosen option
    Pulsante Cmd_Annulla_Sel;
    LineaRicetta Lin_SelStrum;

    // --- Tab 1 ---
    Cornice Frm_Abilitaz_Eventi;
    Matrice<SpuntaRicetta> Chk_EnEV;     // 0..13
    Matrice<Etichetta> LabNomeEvento;    // 0..13, "[name]"
    Cornice Frm_Ev_Timer;
    Matrice<Etichetta> Txt_EvTimer1, Txt_EvTimer2, Txt_EvTimer3, Txt_EvTimer4, Txt_EvTimer5;  // 0..13 each
    Matrice<Etichetta>& Txt_EvTimer(int n);  // 1..5
    Matrice<Etichetta> Lab_EventoTempo;  // 0..13 rows, 14..18 columns "1".."5"

    // --- Tab 2 ---
    Cornice Frm_SP_Init;
    Matrice<SpuntaRicetta> Opt_SPInit;  // 0 "Valore Misurato", 1 the typed value
    Etichetta Lab_SP_Ini;
    Cornice Frm_RE;
    Elenco Cmb_ResetEventi;  // "SI", "NO"
    Elenco Cmb_Controllo;    // "Manuale", "Set Point", "Output Power Off"
    Etichetta Lab_UscitaRegolante;
    Pulsante Cmd_UscitaRegolante;
    Etichetta Lab_SetPointFinale;
    Pulsante Cmd_SetPointFinale;
    Elenco Cmb_PID_Finale;   // "0".."5"
    Matrice<Etichetta> LabFineProg;  // 0..4

    // --- Tab 3: the segment grid, the graph, the legend ---
    Cornice Frm_Spezzate;
    Cornice Picture1;   // the grid's viewport
    Cornice pctScroll;  // the grid's rows, slid by the scroll bar
    BarraScorrimento scrlProgrammer;
    Matrice<CasellaGriglia> txtSegment, txtSP, txtTime, txtPID, txtTrkg;  // 0..49
    Matrice<SpuntaGriglia> Check1, Check2, Check3, Check4, Check5, Check6, Check7, Check8, Check9, Check10,
        Check11, Check12, Check13, Check14;  // 0..49 each
    Matrice<SpuntaGriglia>& Check(int n);    // 1..14
    Matrice<Etichetta> Lab_Spez;             // 0..19: the headers
    Matrice<LineaRicetta> Lin_Eventi;        // 0..1
    Cornice Frm_Diag;
    Cornice pctPrgGraf;
    // The graph in pctPrgGraf: its line arrays, scale and durations.
    GraficoRicetta Grafico;
    MatriceLinee& lnProgr = Grafico.lnProgr;
    MatriceLinee &ln_Ev01 = Grafico.ln_Ev01, &ln_Ev02 = Grafico.ln_Ev02, &ln_Ev03 = Grafico.ln_Ev03, &ln_Ev04 = Grafico.ln_Ev04, &ln_Ev10 = Grafico.ln_Ev10, &ln_Ev11 = Grafico.ln_Ev11, &ln_Ev12 = Grafico.ln_Ev12, &ln_Ev13 = Grafico.ln_Ev13, &ln_Ev14 = Grafico.ln_Ev14, &ln_Ev15 = Grafico.ln_Ev15, &ln_Ev16 = Grafico.ln_Ev16, &ln_Ev17 = Grafico.ln_Ev17, &ln_Ev18 = Grafico.ln_Ev18, &ln_Ev19 = Grafico.ln_Ev19;
    MatriceLinee &ln_Ev01v = Grafico.ln_Ev01v, &ln_Ev02v = Grafico.ln_Ev02v, &ln_Ev03v = Grafico.ln_Ev03v, &ln_Ev04v = Grafico.ln_Ev04v, &ln_Ev10v = Grafico.ln_Ev10v, &ln_Ev11v = Grafico.ln_Ev11v, &ln_Ev12v = Grafico.ln_Ev12v, &ln_Ev13v = Grafico.ln_Ev13v, &ln_Ev14v = Grafico.ln_Ev14v, &ln_Ev15v = Grafico.ln_Ev15v, &ln_Ev16v = Grafico.ln_Ev16v, &ln_Ev17v = Grafico.ln_Ev17v, &ln_Ev18v = Grafico.ln_Ev18v, &ln_Ev19v = Grafico.ln_Ev19v;
    // The line arrays of event k (0..13); the second is the companion array.
    MatriceLinee& LineeEvento(int k);
    MatriceLinee& LineeEventoV(int k);
    LineaRicetta Lin_AsseX, Lin_AsseY;
    Matrice<Etichetta> lbX, lbY;  // 0..1: the time and scale ends
    Cornice Frm_Ev_tabella;                 // the legend, hidden until Cmd_Colori shows it
    Pulsante Cmd_Colori;
    Matrice<Etichetta> Lab_Ev_tabella;      // 0..13
    Matrice<LineaRicetta> Lin_Ev_tabella;   // 0..13
    Matrice<LineaRicetta> Lin_Separa;       // 0..1

    // --- Tabs 4 and 5: the parameter frames (their boxes are pannelliRicetta()) ---
    Cornice Frm_AltroProgrammatore;
    Matrice<Cornice> Frm_AltroStrumento;  // 0..7: instrument n at n-1; Tag its plant

    // --- On the window itself ---
    Cornice Frm_MonitorLettura;
    BarraAvanzamento PBar_MonitorLettura;
    Etichetta Lab_MonitorPL;
    Pulsante Cmd_AnnullaLettura;
    Cornice Frm_VerificaProgrammi;
    Matrice<Elenco> Lst_VerificaProgrammi;  // 0 programs, 1 their state
    Matrice<Etichetta> Lab_VerificaProgrammi;  // 0..3
    Matrice<Etichetta> Lab_PRSegDisp;          // 0..1
    LineaRicetta LinProgDisponibile;
    Pulsante Cmd_OK_VerificaProgrammi;

    // --- Menus ---
    Matrice<VoceMenu> MenuImpianto_;  // 0..4: the plant menus ("Impianto 0" ...)
    std::array<MenuPiantaRicette, NUMERO_MENU_IMPIANTO> MenuPianta;  // the items of plant n's menu
    VoceMenu MenuGrafico, MenuAggiorna;
    VoceMenu MenuAltriStrumenti, MenuDefaultPos;

    // --- Window-level state ---
    bool CaricamentoEditor = false;   // the controls are being filled: text-box handlers stay quiet
    bool CaricamentoRicetta = false;  // a recipe is being read in: Opt_SPInit's Click stays quiet
    bool LetturaAnnullata = false;
    std::array<float, NUMERO_EVENTI> OffsetEventi{};
    TestiEditorRicette TestiEditor;
    // The pending plant-4 command (1..11) and, for command 10, the state entry 0..6.
    int16_t AzioneImpianto4 = 0;
    int16_t ComandoStatoRichiesto = 0;
    // The option chosen in the open plant-4 box (-1 none); OK commits it.
    int SceltaProgrammatoreInAttesa = -1;
    std::array<int16_t, NUMERO_SEGMENTI + 1> TipoSegmento{};  // 0 none, 1 ramp, 2 soak
    std::array<int16_t, NUMERO_SEGMENTI + 1> TipoTempo{};     // 0 none, 1 hh:mm, 2 mm:ss, 3 gradient

    // --- The settings of the current programmer ---
    std::array<int16_t, NUMERO_EVENTI> TipoEvento{};
    float InizioScala = 0;
    float FondoScala = 1;
    int16_t DecimaliProgrammatore = 0;
    QString FormatoValore = "###0";
    QString UnitaMisura;
    std::array<int16_t, 7> UsciteConfigurate{};  // 1..6 configured outputs, 0 their count
    std::array<QString, 5> NomiTipoEvento;

    // The page command that closing the window runs (set at start-up).
    std::function<void()> ComandoPagina;

    // --- Life cycle (window events) ---
    void Form_Activate();
    // The main window's client size (twips).
    void Form_Resize(double larghezzaPrincipale, double altezzaPrincipale);
    // Closing: always cancelled; the page command hides the window.
    void QueryUnload();

    // --- Handlers ---
    void MenuImpianto_Click(int impianto);
    void MenuChiudi_Click(int impianto);
    void SSTab1_Click();
    void Lab_Spez_Click(int i);
    void MenuAggiorna_Click();
    void Lst_VerificaProgrammi_Click(int i);
    void Chk_EnEV_Click(int k);
    void Frm_AltroStrumento_MouseDown(int i, int pulsante, int tasti, const Trascinatore& trascina = {});
    void MenuDefaultPos_Click();
    void Opt_QualeProg_Click(int i);
    void scrlProgrammer_Change();
    void Opt_SPInit_Click(int i);
    void Opt_SPInit_MouseDown(int pulsante, int tasti);
    void Opt_TipoRampa_Click(int i);
    void Opt_TipoStasi_Click(int i);
    void Cmb_Spezzate_Click();
    void Cmb_Controllo_Click();
    void Cmd_UscitaRegolante_Click();
    void Cmd_SetPointFinale_Click();
    void Lab_SP_Ini_DblClick();
    void Cmd_Colori_Click();
    void Cmd_OK_Sel_Click();
    void Cmd_Annulla_Sel_Click();
    void Cmd_AnnullaLettura_Click();
    void Cmd_OK_VerificaProgrammi_Click();
    // The plant commands of the plant menus (plant 0..4; the state change
    // takes its item 0..6). Each ends silently in simulation, refuses a level
    // below 20 and, for plant 4, runs through the programmer selection box.
    void MenuInvia_Click(int impianto);
    void MenuLeggi_Click(int impianto);
    void MenuCancellaRicetta_Click(int impianto);
    void MenuAttivaRicetta_Click(int impianto);
    void menuModificaStato1_Click(int impianto, int comando);
    void MenuVerificaStato_Click(int impianto);
    void MenuSegmentiLiberi_Click(int impianto);
    void MenuVerificaProgrammi_Click(int impianto);
    void MenuVerificaEventi_Click(int impianto);
    void MenuVerificaUscite_Click(int impianto);
    // --- The input boxes: the focus and the caret of the box that holds it ---
    // The box holding the focus (nullptr: none of the editor's input boxes),
    // and its caret and selection.
    Etichetta* Fuoco = nullptr;
    int SelStart = 0;
    int SelLength = 0;
    // Moves the focus to a box: the box left runs its leaving handler, the box
    // entered its entering handler. A disabled or hidden box takes no focus.
    void SpostaFuoco(Etichetta* casella);
    // A character typed into the box holding the focus: its key handler
    // judges it, then the box takes it at the caret (Backspace deletes the
    // selection or the character before the caret).
    void Digita(int tasto);
    // A text pasted into the box holding the focus: typed character by
    // character, a line end (any line break, platform/fine_riga.h) as Enter,
    // so that the text goes on into the box Enter moves the focus to; where
    // Enter leaves the focus in its box, the text ends there. Its other
    // control characters are keys that act and are left out. Typing stops at
    // the text's first TAB: what follows the TAB is returned, for the view to
    // carry on into the box a typed Tab reaches; nothing when the text has no
    // TAB or ended before it.
    std::optional<QString> Incolla(const QString& testo);

    // The timer grid, column n (1..5), row k.
    void Txt_EvTimer_GotFocus(int n, int k);
    void Txt_EvTimer_KeyPress(int n, int k, int& KeyAscii);
    void Txt_EvTimer_LostFocus(int n, int k);
#define EDITOR_TIMER(n)                                                                          \
    void Txt_EvTimer##n##_GotFocus(int k) { Txt_EvTimer_GotFocus(n, k); }                      \
    void Txt_EvTimer##n##_KeyPress(int k, int& KeyAscii) { Txt_EvTimer_KeyPress(n, k, KeyAscii); } \
    void Txt_EvTimer##n##_LostFocus(int k) { Txt_EvTimer_LostFocus(n, k); }
    EDITOR_TIMER(1)
    EDITOR_TIMER(2)
    EDITOR_TIMER(3)
    EDITOR_TIMER(4)
    EDITOR_TIMER(5)
#undef EDITOR_TIMER

    // The parameter lists, device d (0 the programmer, 1..8 the instruments), box i.
    void Txt_ValAltri_GotFocus(int d, int i);
    void Txt_ValAltri_KeyPress(int d, int i, int& KeyAscii);
    void Txt_ValAltri_LostFocus(int d, int i);
    void Txt_ValAltriP_GotFocus(int i) { Txt_ValAltri_GotFocus(0, i); }
    void Txt_ValAltriP_KeyPress(int i, int& KeyAscii) { Txt_ValAltri_KeyPress(0, i, KeyAscii); }
    void Txt_ValAltriP_LostFocus(int i) { Txt_ValAltri_LostFocus(0, i); }
#define EDITOR_PARAMETRI(n)                                                                       \
    void Txt_ValAltriS##n##_GotFocus(int i) { Txt_ValAltri_GotFocus(n, i); }                    \
    void Txt_ValAltriS##n##_KeyPress(int i, int& KeyAscii) { Txt_ValAltri_KeyPress(n, i, KeyAscii); } \
    void Txt_ValAltriS##n##_LostFocus(int i) { Txt_ValAltri_LostFocus(n, i); }
    EDITOR_PARAMETRI(1)
    EDITOR_PARAMETRI(2)
    EDITOR_PARAMETRI(3)
    EDITOR_PARAMETRI(4)
    EDITOR_PARAMETRI(5)
    EDITOR_PARAMETRI(6)
    EDITOR_PARAMETRI(7)
    EDITOR_PARAMETRI(8)
#undef EDITOR_PARAMETRI

    // The segment grid, row i.
    void txtSP_GotFocus(int i);
    void txtSP_KeyPress(int i, int& KeyAscii);
    void txtSP_LostFocus(int i);
    void txtSP_Change(int i);
    void txtTime_GotFocus(int i);
    void txtTime_KeyPress(int i, int& KeyAscii);
    void txtTime_LostFocus(int i);
    void txtPID_GotFocus(int i);
    void txtPID_KeyPress(int i, int& KeyAscii);
    void txtPID_LostFocus(int i);
    void txtTrkg_GotFocus(int i);
    void txtTrkg_KeyPress(int i, int& KeyAscii);
    void txtTrkg_LostFocus(int i);

    // --- Routines ---
    void InizializzaRicetta();
    void AbilitaSpezzate(int n);
    void PulisciDurate();
    void AbilitaEditor(bool abilita);
    void AbilitaNomeENote(bool abilita);
    void CaricaImpostazioniProgrammatore(int numeroProgrammatore);
    // Makes programmer n current for a command: its settings, or only its
    // remote register while a recipe of another plant (`impianto`) is open.
    void ProgrammatoreDelComando(int impianto, int numeroProgrammatore);
    // The import of a stored recipe of programmer n into the editor for the
    // plant (0: instruments only); a failed one leaves a new, empty recipe.
    bool ImportaRicetta(int impianto, int numeroProgrammatore);
    void AggiornaLegendaEventi();
    void MostraSelezioneProgrammatore();
    // The input boxes: the accepted value written with its pattern, or "".
    QString ChiediSetPointIniziale();
    QString ChiediUscitaRegolante();
    QString ChiediSetPointFinale();
    // Selects option k of a group as a click does: the others go off and
    // option k's Click runs (also when it was already on).
    static void SelezionaOpzione(Matrice<SpuntaRicetta>& gruppo, int numero, int k);

protected:
    void Form_Load() override;

private:
    // The handlers of each input box, for the focus moves and typing.
    struct GestoriCasella {
        std::function<void()> GotFocus, LostFocus;
        std::function<void(int&)> KeyPress;
    };
    const GestoriCasella* Gestori(const Etichetta* casella);
    std::vector<std::pair<const Etichetta*, GestoriCasella>> gestori_;
    // Enter's move: the focus goes to the box when it can take it; false when not.
    bool FuocoA(Etichetta& casella);
    void SelezionaTutto(Etichetta& casella);
    void ClassificaSegmento(int r);
    // An input box's answer: nothing when cancelled, "" when refused.
    std::optional<QString> ChiediValore(const QString& richiesta, const QString& titolo, int decimali,
                                        double minimo, double massimo, bool singola);
    std::optional<QString> ChiediSetPoint(int prompt, int titolo);
    void AspettoSPIniziale(bool conValore);
};

// Sets CaricamentoEditor for its lifetime and then gives it back the value
// it found, so that fillings nested in one another keep the outer one's guard.
class GuardiaCaricamentoEditor {
public:
    explicit GuardiaCaricamentoEditor(frmProgrammer& f) : f_(f), prima_(f.CaricamentoEditor) {
        f.CaricamentoEditor = true;
    }
    ~GuardiaCaricamentoEditor() { f_.CaricamentoEditor = prima_; }
    GuardiaCaricamentoEditor(const GuardiaCaricamentoEditor&) = delete;
    GuardiaCaricamentoEditor& operator=(const GuardiaCaricamentoEditor&) = delete;

private:
    frmProgrammer& f_;
    bool prima_;
};

// The editor's load handler, also run to reset the editor to no recipe open.
void PreparaEditorRicette();
// Names the plant of the open recipe (0..4) in the status bar; any other value empties it.
void MostraImpiantoRicetta(int16_t impianto);
// Closes the open recipe after question 651; with none open, nothing.
void ChiudiRicetta();
// Stores the place of instrument n's frame (1..8) in [Form Programmer].
void SalvaPosizioneStrumento(int n);
// The recipe graph (the profile drawing and its line arrays).
void CreaLineeGraficoRicetta();
void DisegnaGraficoRicetta();
// Re-formats every parameter box of the programmer and the instruments.
void FormattaAltriParametri();

// A number as plain text: point as decimal separator, no leading blank, no
// zero before the point (0.5 is ".5"), at most 7 significant digits.
QString TestoNumeroSemplice(double valore);
// The graph-start value of the gesture on the start options: the answer's
// leading number held within the scale labels' numbers.
double ValoreInizioGrafico(const QString& risposta, const QString& etichettaInizio, const QString& etichettaFine);

// The window of the station (created at first use, never destroyed).
frmProgrammer& FrmProgrammer();

