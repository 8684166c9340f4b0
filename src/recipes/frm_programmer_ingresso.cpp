// The recipe editor's input boxes: the timer grid, the parameter lists and
// the segment grid, with the focus and caret they share; and the plant-4
// programmer choice with the command it runs.
#include "recipes/frm_programmer.h"

#include <algorithm>

#include "bus/comunicazione.h"
#include "bus/programmatore.h"
#include "platform/dialoghi.h"
#include "platform/fine_riga.h"
#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/ingresso_ricetta.h"
#include "recipes/cancellazione_ricetta.h"
#include "recipes/linea_ricetta.h"
#include "recipes/menu_impianti.h"
#include "recipes/uscite_eventi.h"
#include "recipes/verifica_programmi.h"
#include "recipes/parametri_ricetta.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"

namespace {

// Routes keyboard input through a focus model of its own: Gestori maps each input box to its
// focus-gained, focus-lost and key handlers, SpostaFuoco fires them as the focus moves, and Digita
// and Incolla pass keys to the focused box's key handler before editing its text at
// SelStart/SelLength. The per-box handlers filter keys, normalise text on leaving and often move
// the focus on Enter, so a leaving handler can decide where the focus ends. Leaving a set point
// reclassifies the following segments as ramp or dwell and sets the time kind of their boxes, and
// that kind picks which key filter the time box uses. The plant-4 programmer box records a pending
// choice; on OK it checks level and simulation mode, then runs the command held in AzioneImpianto4
// against the chosen programmer. Every box handler returns at once while CaricamentoEditor is set
// or its indices are out of range.
constexpr int LIVELLO_COMANDI_IMPIANTO = 20;

// Box i of list d: list 0 is the programmer's own list, lists 1 to 8 the instrument lists; callers
// check the range with ParametroValido first.
Etichetta& CasellaParametro(int d, int i) {
    PannelliRicetta& p = pannelliRicetta();
    return d == 0 ? p.Txt_ValAltriP(i) : p.Txt_ValAltriS(d)(i);
}
int CaselleParametri(int d) { return d == 0 ? MAX_PARAMETRI_PROGRAMMATORE : MAX_PARAMETRI_STRUMENTO; }
// Nine lists, 0 to 8; list 0 has MAX_PARAMETRI_PROGRAMMATORE boxes and each other list
// MAX_PARAMETRI_STRUMENTO.
bool ParametroValido(int d, int i) { return d >= 0 && d <= 8 && i >= 0 && i < CaselleParametri(d); }
bool RigaValida(int i) { return i >= 0 && i < NUMERO_SEGMENTI; }
// Timer columns are numbered 1 to 5 and rows from 0.
bool TimerValido(int n, int k) { return n >= 1 && n <= 5 && k >= 0 && k < NUMERO_EVENTI; }

}  // namespace

// ---------------------------------------------------------------------------
// Focus, caret and typing

const frmProgrammer::GestoriCasella* frmProgrammer::Gestori(const Etichetta* casella) {
    // The table is built once, on the first call: every timer box, every parameter box and four
    // boxes per segment row. The lambdas capture this, so the table is valid only while this form
    // exists. A box not in the table gets nullptr; callers then skip the handler but still move
    // the focus or type.
    if (gestori_.empty()) {
        for (int n = 1; n <= 5; ++n)
            for (int k = 0; k < NUMERO_EVENTI; ++k)
                gestori_.push_back({&Txt_EvTimer(n)(k),
                                    {[this, n, k] { Txt_EvTimer_GotFocus(n, k); },
                                     [this, n, k] { Txt_EvTimer_LostFocus(n, k); },
                                     [this, n, k](int& t) { Txt_EvTimer_KeyPress(n, k, t); }}});
        for (int d = 0; d <= 8; ++d)
            for (int i = 0; i < CaselleParametri(d); ++i)
                gestori_.push_back({&CasellaParametro(d, i),
                                    {[this, d, i] { Txt_ValAltri_GotFocus(d, i); },
                                     [this, d, i] { Txt_ValAltri_LostFocus(d, i); },
                                     [this, d, i](int& t) { Txt_ValAltri_KeyPress(d, i, t); }}});
        for (int i = 0; i < NUMERO_SEGMENTI; ++i) {
            gestori_.push_back({&txtSP(i),
                                {[this, i] { txtSP_GotFocus(i); }, [this, i] { txtSP_LostFocus(i); },
                                 [this, i](int& t) { txtSP_KeyPress(i, t); }}});
            gestori_.push_back({&txtTime(i),
                                {[this, i] { txtTime_GotFocus(i); }, [this, i] { txtTime_LostFocus(i); },
                                 [this, i](int& t) { txtTime_KeyPress(i, t); }}});
            gestori_.push_back({&txtPID(i),
                                {[this, i] { txtPID_GotFocus(i); }, [this, i] { txtPID_LostFocus(i); },
                                 [this, i](int& t) { txtPID_KeyPress(i, t); }}});
            gestori_.push_back({&txtTrkg(i),
                                {[this, i] { txtTrkg_GotFocus(i); }, [this, i] { txtTrkg_LostFocus(i); },
                                 [this, i](int& t) { txtTrkg_KeyPress(i, t); }}});
        }
    }
    for (const auto& [c, g] : gestori_)
        if (c == casella) return &g;
    return nullptr;
}

void frmProgrammer::SpostaFuoco(Etichetta* casella) {
    // Re-focusing the focused box fires no handler and keeps the caret and selection.
    if (casella == Fuoco) return;
    // A hidden or disabled target is refused, and the old box keeps the focus with no handler run;
    // a null target just clears the focus.
    if (casella && (!casella->Enabled || !casella->Visible)) return;
    Etichetta* lasciata = Fuoco;
    // Fuoco is cleared before the leaving handler runs, so a FuocoA inside that handler starts
    // from no focus, does not run this leaving handler a second time, and can be detected just
    // below.
    Fuoco = nullptr;
    if (lasciata) {
        if (const GestoriCasella* g = Gestori(lasciata)) g->LostFocus();
        // The leaving handler moved the focus itself: that move stands.
        if (Fuoco) return;
    }
    Fuoco = casella;
    // The caret goes to the end of the text; the gained handler usually turns this into a full
    // selection through SelezionaTutto, which works only because Fuoco is already set.
    SelStart = casella ? static_cast<int>(casella->Text().size()) : 0;
    SelLength = 0;
    if (casella)
        if (const GestoriCasella* g = Gestori(casella)) g->GotFocus();
    RichiediRidisegno();
}

bool frmProgrammer::FuocoA(Etichetta& casella) {
    SpostaFuoco(&casella);
    // True only if the box really got the focus: false when it is hidden or disabled, or when the
    // leaving box's handler sent the focus elsewhere.
    return Fuoco == &casella;
}

void frmProgrammer::SelezionaTutto(Etichetta& casella) {
    // SelStart/SelLength belong to the focused box only, so an unfocused box is left alone.
    if (Fuoco != &casella) return;
    SelStart = 0;
    SelLength = static_cast<int>(casella.Text().size());
    RichiediRidisegno();
}

void frmProgrammer::Digita(int tasto) {
    Etichetta* casella = Fuoco;
    if (!casella) return;
    // The key handler may rewrite tasto, with 0 meaning the key is dropped, and may already set
    // the box text and caret itself.
    if (const GestoriCasella* g = Gestori(casella)) g->KeyPress(tasto);
    // Enter types nothing into a single-line box; a box that lost the focus
    // in the handler takes nothing either.
    if (tasto == 0 || tasto == CODICE_INVIO || Fuoco != casella) return;
    QString t = casella->Text();
    const int n = static_cast<int>(t.size());
    // Clamping covers a handler that shortened the text. Example: text "12.5", SelStart 4,
    // SelLength 0, key '0' gives "12.50" with caret 5; the same text with all four characters
    // selected and Backspace gives "" with caret 0.
    int inizio = std::clamp(SelStart, 0, n);
    int lunghezza = std::clamp(SelLength, 0, n - inizio);
    if (tasto == CODICE_BACKSPACE) {
        if (lunghezza > 0) {
            t.remove(inizio, lunghezza);
        } else if (inizio > 0) {
            t.remove(inizio - 1, 1);
            --inizio;
        }
    } else {
        t.replace(inizio, lunghezza, QString(QChar(tasto)));
        ++inizio;
    }
    SelStart = inizio;
    SelLength = 0;
    casella->setText(t);
    RichiediRidisegno();
}

std::optional<QString> frmProgrammer::Incolla(const QString& testo) {
    // Each character goes through Digita, so pasted text meets the same key filters and Enter
    // moves as typed text; the loop stops once no box has the focus.
    for (qsizetype k = 0; k < testo.size() && Fuoco; ++k) {
        const QChar c = testo.at(k);
        // A tab ends the paste here and the text after it goes back to the caller; nullopt means
        // nothing is left over.
        if (c == u'\t') return testo.mid(k + 1);
        // FineRiga gives the length of a line end starting at k, or 0; advancing k by that length
        // minus one, plus the loop's ++k, skips the whole line end, so a two-character line end
        // counts as one Enter.
        if (const qsizetype fine = FineRiga(testo, k)) {
            k += fine - 1;
            // Where Enter keeps the keyboard in its box, the text ends: what
            // follows the line end never joins what came before it.
            const Etichetta* casella = Fuoco;
            Digita(CODICE_INVIO);
            if (Fuoco == casella) break;
        } else if (c.category() != QChar::Other_Control) {
            Digita(c.unicode());
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The timer grid

void frmProgrammer::Txt_EvTimer_GotFocus(int n, int k) {
    if (CaricamentoEditor || !TimerValido(n, k)) return;
    // Selecting the whole text makes the first typed key replace it.
    SelezionaTutto(Txt_EvTimer(n)(k));
    Refresh();
}

void frmProgrammer::Txt_EvTimer_KeyPress(int n, int k, int& KeyAscii) {
    if (CaricamentoEditor || !TimerValido(n, k)) return;
    Etichetta& casella = Txt_EvTimer(n)(k);
    // FiltraTastoTempo may return a rewritten text with its caret; the key it returns is what
    // Digita then types into that new text.
    const TastoTempo r = FiltraTastoTempo(casella.Text(), KeyAscii);
    if (r.testo) {
        casella.setText(*r.testo);
        if (Fuoco == &casella) {
            SelStart = r.cursore;
            SelLength = 0;
        }
    }
    KeyAscii = r.tasto;
    if (KeyAscii != CODICE_INVIO) return;
    // Enter walks across the row's five columns; column 5 has no next box, so its leaving rule
    // runs in place and the focus stays.
    if (n < 5) FuocoA(Txt_EvTimer(n + 1)(k));
    else Txt_EvTimer_LostFocus(5, k);
}

void frmProgrammer::Txt_EvTimer_LostFocus(int n, int k) {
    if (CaricamentoEditor || !TimerValido(n, k)) return;
    Etichetta& casella = Txt_EvTimer(n)(k);
    // The text is normalised by LasciaTimer first, so the checks below see the normalised form.
    casella.setText(LasciaTimer(casella.Text()));
    // CASCATA_TIMER has one entry per column: when column primaLetta of this row is empty, columns
    // primaSvuota to 5 are cleared; a leaving text of "--.--" clears from secondaSvuota when that
    // is not 0.
    const CascataTimer& c = CASCATA_TIMER[static_cast<size_t>(n - 1)];
    auto svuota = [this, k](int da) {
        for (int col = da; col <= 5; ++col) Txt_EvTimer(col)(k).setText(QString());
    };
    if (TimerVuoto(Txt_EvTimer(c.primaLetta)(k).Text())) {
        svuota(c.primaSvuota);
        // The row's run of times is gone: the row is switched off as the
        // operator's untick does.
        if (n == 1) Chk_EnEV(k).setValue(0);
    }
    if (c.secondaSvuota != 0 && casella.Text() == "--.--") svuota(c.secondaSvuota);
}

// ---------------------------------------------------------------------------
// The parameter lists

void frmProgrammer::Txt_ValAltri_GotFocus(int d, int i) {
    if (CaricamentoEditor || !ParametroValido(d, i)) return;
    SelezionaTutto(CasellaParametro(d, i));
    Refresh();
}

void frmProgrammer::Txt_ValAltri_KeyPress(int d, int i, int& KeyAscii) {
    if (CaricamentoEditor || !ParametroValido(d, i)) return;
    Etichetta& casella = CasellaParametro(d, i);
    // Backspace empties the whole box rather than one character; Digita then finds nothing before
    // the caret and deletes nothing more.
    if (KeyAscii == CODICE_BACKSPACE) {
        casella.setText(QString());
        if (Fuoco == &casella) SelStart = SelLength = 0;
        return;
    }
    if (KeyAscii == CODICE_INVIO) {
        // Enter runs the leaving rule now, which formats the box and may hand the focus to the
        // next one; Digita then types no Enter.
        Txt_ValAltri_LostFocus(d, i);
        return;
    }
    // TastoParametro filters the key against the current text; list 5 passes 5 as the last
    // argument and every other list 6.
    KeyAscii = TastoParametro(casella.Text(), KeyAscii, d == 5 ? 5 : 6);
}

void frmProgrammer::Txt_ValAltri_LostFocus(int d, int i) {
    if (CaricamentoEditor || !ParametroValido(d, i)) return;
    Etichetta& casella = CasellaParametro(d, i);
    // A hidden box is neither formatted nor used to pass the focus on.
    if (!casella.Visible) return;
    // The decimals table is indexed one past the box: box i of list d uses entry [d][i + 1].
    casella.setText(FormattaParametro(casella.Text(), ParRicettaDecimali()[static_cast<size_t>(d)][static_cast<size_t>(i + 1)]));
    // Only boxes 0 to 7 pass the focus on; box 8 and above keep it.
    if (i >= 8) return;
    // The next box takes the focus only where it can be seen: its list's tab
    // is the one shown and its frame is on it.
    const bool inVista = d == 0 ? SSTab1.Tab == 4 && Frm_AltroProgrammatore.Visible
                                : SSTab1.Tab == 5 && Frm_AltroStrumento(d - 1).Visible;
    Etichetta& prossima = CasellaParametro(d, i + 1);
    // This runs inside SpostaFuoco's leaving step, so a move made here also stands over a click on
    // another box.
    if (inVista && Visible() && prossima.Visible) FuocoA(prossima);
}

void FormattaAltriParametri() {
    frmProgrammer& f = FrmProgrammer();
    // Runs the leaving rule on every box of every list to reformat them all; each call can also
    // move the focus as leaving does.
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) f.Txt_ValAltri_LostFocus(0, i);
    for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i)
        for (int d = 1; d <= 8; ++d) f.Txt_ValAltri_LostFocus(d, i);
}

// ---------------------------------------------------------------------------
// The segment grid

void frmProgrammer::txtSP_GotFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    SelezionaTutto(txtSP(i));
    Refresh();
}

void frmProgrammer::txtSP_KeyPress(int i, int& KeyAscii) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    // Backspace in the set point also empties the row's time box; Enter moves to the row's time
    // box.
    KeyAscii = TastoSetPoint(txtSP(i).Text(), KeyAscii);
    if (KeyAscii == CODICE_BACKSPACE) txtTime(i).setText(QString());
    else if (KeyAscii == CODICE_INVIO) FuocoA(txtTime(i));
}

void frmProgrammer::ClassificaSegmento(int r) {
    const double valore = ValoreDaRicetta(txtSP(r).Text());
    // Type 1 is a ramp, 2 a dwell: a set point equal to the one before it is a dwell. Row 0
    // compares with the Lab_SP_Ini caption and stays a ramp when that caption is empty. Example:
    // rows 100.0 then 100.0 make row 1 a dwell; 100.0 then 120.0 a ramp.
    int16_t tipo = 1;
    if (r == 0) {
        const QString iniziale = Lab_SP_Ini.Caption();
        if (!iniziale.isEmpty() && ValoreDaRicetta(iniziale) == valore) tipo = 2;
    } else if (ValoreDaRicetta(txtSP(r - 1).Text()) == valore) {
        tipo = 2;
    }
    TipoSegmento[static_cast<size_t>(r)] = tipo;
    txtSP(r).ToolTipText = tipo == 1 ? TestiEditor.TestoSegmentoRampa : TestiEditor.TestoSegmentoStasi;
}

void frmProgrammer::txtSP_LostFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    txtSP(i).setText(FormattaSetPoint(txtSP(i).Text(), InizioScala, FondoScala, DecimaliProgrammatore));
    ClassificaSegmento(i);
    // The segment count chosen in Cmb_Spezzate: ListIndex 2 gives 3.
    const int conteggio = Cmb_Spezzate.ListIndex() + 1;
    // Later rows are reclassified because each one's type depends on the row before it; rows past
    // the count or with an empty set point get type 0 and lose their tooltip. Slot NUMERO_SEGMENTI
    // has no box and is always zeroed here.
    for (int r = i + 1; r <= NUMERO_SEGMENTI; ++r) {
        if (r <= conteggio && r < NUMERO_SEGMENTI && !txtSP(r).Text().isEmpty()) {
            ClassificaSegmento(r);
            continue;
        }
        TipoSegmento[static_cast<size_t>(r)] = 0;
        if (r < NUMERO_SEGMENTI) txtSP(r).ToolTipText.clear();
    }
    // Index of the ticked option in a group, or -1 when none is ticked.
    auto scelta = [](Matrice<SpuntaRicetta>& g, int numero) {
        for (int k = 0; k < numero; ++k)
            if (g(k).Value() == 1) return k;
        return -1;
    };
    const int rampa = scelta(Opt_TipoRampa, 3);
    const int stasi = scelta(Opt_TipoStasi, 2);
    const QString suggerimenti[3] = {TestiEditor.TestoTempoOreMinuti, TestiEditor.TestoTempoMinutiSecondi,
                                     TestiEditor.TestoGradiente};
    // Each row's time kind is the chosen option of its segment type plus one: 1 hours:minutes, 2
    // minutes:seconds, 3 gradient, as the tooltip texts show; dwell rows reach only 1 or 2, and a
    // type-0 row gets kind 0 and no tooltip. Example: ramp option 2 ticked gives ramp rows kind 3
    // and the gradient tooltip.
    for (int r = 0; r <= NUMERO_SEGMENTI; ++r) {
        const int opzione = TipoSegmento[static_cast<size_t>(r)] == 1   ? rampa
                            : TipoSegmento[static_cast<size_t>(r)] == 2 ? stasi
                                                                        : -2;
        if (opzione == -1) continue;  // no option of the group chosen: as it was
        TipoTempo[static_cast<size_t>(r)] = static_cast<int16_t>(opzione + 1 < 0 ? 0 : opzione + 1);
        if (r < NUMERO_SEGMENTI) txtTime(r).ToolTipText = opzione < 0 ? QString() : suggerimenti[opzione];
    }
    DisegnaGraficoRicetta();
}

void frmProgrammer::txtSP_Change(int i) {
    // Acts only when the set point has become empty: the row loses its segment type, time kind and
    // time text.
    if (CaricamentoEditor || !RigaValida(i) || !txtSP(i).Text().isEmpty()) return;
    TipoSegmento[static_cast<size_t>(i)] = 0;
    TipoTempo[static_cast<size_t>(i)] = 0;
    txtTime(i).setText(QString());
    DisegnaGraficoRicetta();
}

void frmProgrammer::txtTime_GotFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    SelezionaTutto(txtTime(i));
    Refresh();
    DisegnaGraficoRicetta();
}

void frmProgrammer::txtTime_KeyPress(int i, int& KeyAscii) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    CasellaGriglia& casella = txtTime(i);
    // The row's time kind picks the filter; kind 0 drops every key, so a time box takes no input
    // until its set point is classified and an option of its group is ticked.
    switch (TipoTempo[static_cast<size_t>(i)]) {
    case 1:
    case 2: {
        const TastoTempo r = FiltraTastoTempo(casella.Text(), KeyAscii);
        if (r.testo) {
            casella.setText(*r.testo);
            if (Fuoco == &casella) {
                SelStart = r.cursore;
                SelLength = 0;
            }
        }
        KeyAscii = r.tasto;
        break;
    }
    case 3: KeyAscii = TastoGradiente(casella.Text(), KeyAscii); break;
    default: KeyAscii = 0; return;
    }
    // Enter: on to the PID group, or to the tracking group where the PID group is closed.
    if (KeyAscii == CODICE_INVIO && !FuocoA(txtPID(i))) FuocoA(txtTrkg(i));
}

void frmProgrammer::txtTime_LostFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    const int tipo = TipoTempo[static_cast<size_t>(i)];
    // Kind 0 leaves the text as it is and skips the refresh and redraw.
    if (tipo == 1 || tipo == 2) txtTime(i).setText(LasciaDurata(txtTime(i).Text()));
    else if (tipo == 3) txtTime(i).setText(LasciaGradiente(txtTime(i).Text()));
    else return;
    Refresh();
    DisegnaGraficoRicetta();
}

void frmProgrammer::txtPID_GotFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    SelezionaTutto(txtPID(i));
}

void frmProgrammer::txtPID_KeyPress(int i, int& KeyAscii) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    KeyAscii = TastoPID(txtPID(i).Text(), KeyAscii);
    if (KeyAscii == CODICE_INVIO) FuocoA(txtTrkg(i));
}

void frmProgrammer::txtPID_LostFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    txtPID(i).setText(LasciaPID(txtPID(i).Text()));
    // The tooltip shows string 1914 followed by the normalised value.
    txtPID(i).ToolTipText = Stringa(1914) + " " + txtPID(i).Text();
}

void frmProgrammer::txtTrkg_GotFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    SelezionaTutto(txtTrkg(i));
    Refresh();
}

void frmProgrammer::txtTrkg_KeyPress(int i, int& KeyAscii) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    KeyAscii = TastoTracking(txtTrkg(i).Text(), KeyAscii);
    if (KeyAscii != CODICE_INVIO) return;
    // Enter moves on to the next row's set point; on the last row, or where that box refuses the
    // focus, the leaving rule runs in place and the focus stays.
    if (i + 1 < NUMERO_SEGMENTI && FuocoA(txtSP(i + 1))) return;
    txtTrkg_LostFocus(i);
}

void frmProgrammer::txtTrkg_LostFocus(int i) {
    if (CaricamentoEditor || !RigaValida(i)) return;
    txtTrkg(i).setText(LasciaTracking(txtTrkg(i).Text()));
    txtTrkg(i).ToolTipText = Stringa(1915) + " " + txtTrkg(i).Text();
}

// ---------------------------------------------------------------------------
// The plant-4 programmer choice

void frmProgrammer::Opt_QualeProg_Click(int i) { SceltaProgrammatoreInAttesa = i; }

void frmProgrammer::MostraSelezioneProgrammatore() {
    // The pending choice is reset to -1; the first enabled option is then ticked without being
    // recorded in SceltaProgrammatoreInAttesa.
    SceltaProgrammatoreInAttesa = -1;
    for (int k = 0; k < 9; ++k) Opt_QualeProg(k).setValue(0);
    for (int k = 0; k < 9; ++k) {
        if (!Opt_QualeProg(k).Enabled) continue;
        Opt_QualeProg(k).setValue(1);
        break;
    }
    // All tabs are shown and tab 0 selected before the choice frame appears.
    for (int s = 0; s < SSTab1.Tabs(); ++s) SSTab1.setTabVisible(s, true);
    SSTab1.setTab(0);
    Frm_SelProg(0).Visible = true;
    Refresh();
}

void frmProgrammer::Cmd_Annulla_Sel_Click() {
    Frm_SelProg(0).Visible = false;
    Refresh();
}

void frmProgrammer::Cmd_OK_Sel_Click() {
    // Nothing runs while the recipe line is taken, and the box stays open.
    if (LineaPresaRicetta::Occupata()) return;
    const int scelta = SceltaProgrammatoreInAttesa;
    // The pending choice must name an option 0 to 8 that is both enabled and still ticked.
    if (scelta < 0 || scelta > 8 || !Opt_QualeProg(scelta).Enabled || Opt_QualeProg(scelta).Value() != 1) return;
    const int codice = AzioneImpianto4;
    // The box is not modal: the level may have fallen, or simulation begun, while it was open.
    if (LivelloUtente() < LIVELLO_COMANDI_IMPIANTO) {
        Cmd_Annulla_Sel_Click();
        dialoghi().Messaggio(Stringa(1771), Msg::Critico | Msg::PrimoPiano, Caption());
        return;
    }
    Cmd_Annulla_Sel_Click();
    // Commands 3 to 11 are dropped in simulation mode after the box is closed; commands 1 and 2
    // still run.
    if (codice >= 3 && codice <= 11 && ModoSimulazione()) return;
    // The chosen index and its caption are kept in the tags; n turns index 0 to 8 into programmer
    // number 1 to 9.
    Cmd_OK_Sel.Tag = QString::number(scelta);
    Frm_SelProg(1).Tag = Opt_QualeProg(scelta).Caption;
    const int n = scelta + 1;

    // A recipe of another plant stays with its own programmer: the commands
    // that act on the programmer alone take only its remote register.
    if (codice >= 4 && codice <= 11) ProgrammatoreDelComando(4, n);
    else CaricaImpostazioniProgrammatore(n);
    auto ricettaImpianto4 = [this] {
        SSTab1.Tag = "4";
        SSTab1.setTab(0);
    };
    // Asks for a recipe number with "1" proposed; a cancelled dialog gives nullopt, and the
    // command then sends nothing.
    auto numeroRicetta = [](int prompt, int titolo) -> std::optional<int> {
        const std::optional<QString> r =
            dialoghi().Input(Stringa(prompt) + "\r" + Stringa(1835), Stringa(titolo), "1", false);
        if (!r) return std::nullopt;
        return NumeroRicettaRisposta(*r);
    };

    switch (codice) {
    case 1:
        // New recipe: the editor is cleared, loaded with programmer n's settings and parameters,
        // and marked as a plant-4 recipe.
        PreparaEditorRicette();
        CaricaImpostazioniProgrammatore(n);
        AbilitaEditor(true);
        CaricaParametriRicettaProgrammatore(static_cast<int16_t>(n));
        ricettaImpianto4();
        MostraImpiantoRicetta(4);
        for (int s = 0; s < SSTab1.Tabs(); ++s) SSTab1.setTabVisible(s, true);
        break;
    case 2: {
        const QString file = DialogoApriRicetta(4);
        // A cancelled file dialog leaves the editor untouched; a file that fails to load leaves
        // the editor cleared again.
        if (file.isEmpty()) break;
        PreparaEditorRicette();
        CaricaImpostazioniProgrammatore(n);
        AbilitaEditor(true);
        CaricaParametriRicettaProgrammatore(static_cast<int16_t>(n));
        ricettaImpianto4();
        if (CaricaFileRicetta(QString::number(n), file)) {
            DisegnaGraficoRicetta();
            MostraImpiantoRicetta(4);
        } else {
            PreparaEditorRicette();
        }
        break;
    }
    case 3: ImportaRicetta(4, n); break;
    case 4: {
        // The warning wording depends on the plant-4 parameter count: above 1000, exactly 1000, or
        // below; a count of 0 skips the question. Declining stops before the number is asked.
        const int c = ContaParametriRicettaImpianto(4);
        if (c > 0) {
            QString testo;
            if (c > 1000) testo = Stringa(1774) + Stringa(1775) + Stringa(1776);
            else if (c == 1000) testo = Stringa(1774) + Stringa(1776);
            else testo = Stringa(1777) + Stringa(1776);
            testo += "\r" + Stringa(1773);
            if (dialoghi().Messaggio(testo, Msg::SiNo | Msg::Domanda | Msg::PrimoPiano, Stringa(1772)) != Msg::Si)
                break;
        }
        const std::optional<int> numero = numeroRicetta(1847, 1772);
        if (numero) CancellaRicettaImpianto(IndirizzoProgrammatore(n), *numero);
        break;
    }
    case 5: LeggiSegmentiLiberi(IndirizzoProgrammatore(n)); break;
    case 6: VerificaProgrammi(IndirizzoProgrammatore(n)); break;
    case 7: {
        // A LineaPresaRicetta is held across the read, the same type whose Occupata() check opens
        // this handler; a negative result shows the message of string 1848.
        LineaPresaRicetta linea;
        if (LeggiStatoProgrammatore(n, IndirizzoProgrammatore(n), true) < 0)
            dialoghi().Messaggio(Stringa(1848), Msg::Critico | Msg::PrimoPiano, Caption());
        break;
    }
    // Commands 8 and 9 differ only in the -1 or 0 passed as second argument.
    case 8: VerificaImpostazioniUsciteEventi(QString::number(n), -1, IndirizzoProgrammatore(n)); break;
    case 9: VerificaImpostazioniUsciteEventi(QString::number(n), 0, IndirizzoProgrammatore(n)); break;
    case 10: {
        LineaPresaRicetta linea;
        // Sends ComandoStatoRichiesto to programmer n with a LineaPresaRicetta held across the
        // call.
        CambiaStatoProgrammatore(IndirizzoProgrammatore(n), ComandoStatoRichiesto, false);
        break;
    }
    case 11: {
        // The number is asked first, so cancelling sends nothing and takes no LineaPresaRicetta.
        const std::optional<int> numero = numeroRicetta(1844, 1845);
        if (!numero) break;
        LineaPresaRicetta linea;
        AttivaRicettaProgrammatore(n, IndirizzoProgrammatore(n), *numero);
        break;
    }
    // Any other command code does nothing beyond the closing refresh.
    default: break;
    }
    Refresh();
}
