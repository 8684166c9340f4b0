/*
 * Prints the recipe open in the recipe editor to a Printer, reading the editor form, the parameter
 * panels and the unit's configuration section. StampaRicettaSu builds one LavoroStampaRicetta per
 * job, runs Prepara to set up the printer and measure the usable page box, then StampaLayout lays
 * out each block in a fixed order and closes the document. All methods share the job state `s`,
 * whose position slots Y_AREA, Y_CORRENTE and Y_REGOLA act as vertical cursors that each block
 * reads and moves on. The Conta* methods fill BloccoPresente and RigheRichieste just before each
 * heading, so a heading can check whether its first lines still fit on the page. The profile curve
 * is drawn by a paint routine installed beforehand through ImpostaDipintoProfiloStampa.
 */
#include "recipes/stampa_ricetta.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/stampante.h"
#include "platform/stringhe.h"
#include "recipes/file_ricetta.h"
#include "recipes/frm_programmer.h"
#include "recipes/parametri_ricetta.h"

namespace {

// Label text is printed at 12 points in normal weight; the page header's values are printed at 16
// points in bold.
constexpr float DIMENSIONE_TESTO = 12;
constexpr float DIMENSIONE_VALORI = 16;
// Colour passed to every Line call.
constexpr quint32 NERO = 0;
// Sample text whose height measures one line of normal text in the fit checks and in the notes.
const QString ESEMPIO = QStringLiteral("Esempio");

// Holds the profile paint routine. It stays empty until ImpostaDipintoProfiloStampa sets it, and
// while it is empty the graph box gets its axes but no curve.
DipintoProfiloStampa& DipintoProfilo() {
    static DipintoProfiloStampa dipinto;
    return dipinto;
}

// The text shown by a list: its selected item, empty with none.
QString TestoElenco(const Elenco& e) { return e.List(e.ListIndex()); }

// Items counted by four a line: a quarter each, plus one when not whole.
float RigheDaVoci(float voci) {
    // Adds 1 to any fractional quarter instead of rounding it up: 8 items give 2 lines, 6 give 1.5
    // + 1 = 2.5, and 0 gives 0.
    float righe = voci / 4;
    if (righe != std::floor(righe)) righe += 1;
    return righe;
}

// A type code of the configuration: a whole number, else 0 (not configured).
int CodiceTipoEvento(const QString& sezione, int k) {
    bool ok = false;
    // Reads key "EVENT_" plus the event's digits, with "0" as the default. Text that is not a
    // whole number becomes 0, and callers treat only codes 1..4 as a configured event.
    const int codice = LeggiIni(sezione, "EVENT_" + CifreEventoRicetta(k), "0").trimmed().toInt(&ok);
    return ok ? codice : 0;
}

}  // namespace

// Replaces the stored routine. Each later print takes its own copy of it in StampaGrafico.
void ImpostaDipintoProfiloStampa(DipintoProfiloStampa dipinto) { DipintoProfilo() = std::move(dipinto); }

// Binds the job to the editor form and panel singletons. The printer is held by reference, so it
// must outlive the job.
LavoroStampaRicetta::LavoroStampaRicetta(Printer& stampante, int impianto, int programmatore)
    : p_(stampante), f_(FrmProgrammer()), pan_(pannelliRicetta()) {
    s.impianto = impianto;
    s.programmatore = programmatore;
}

// TextWidth and TextHeight measure in the current font, so every measurement below is preceded by
// the Carattere call for the font it will be printed in.
void LavoroStampaRicetta::Carattere(double punti, bool grassetto) {
    p_.FontSize = punti;
    p_.FontBold = grassetto;
}

// After this call the layout code reads p_.CurrentY as the top of the next line.
void LavoroStampaRicetta::StampaA(float x, float y, const QString& testo) {
    p_.CurrentX = x;
    p_.CurrentY = y;
    p_.Print(testo);
}

// Compares in float against the whole-number limit that NumeroDiPagina computes for the current
// page.
bool LavoroStampaRicetta::OltreLimite(double y) const {
    return static_cast<float>(y) > static_cast<float>(s.LimitePagina);
}

// Each offset is taken from the left margin, in order. Slots past the list keep the values of an
// earlier layout, so with a left margin of 20, {5, 40} gives columns at 25 and 60.
void LavoroStampaRicetta::ColonneDa(std::initializer_list<float> scarti) {
    int i = 0;
    for (float d : scarti) s.ColonneX[static_cast<size_t>(i++)] = s.MargineSinistro + d;
}

// The rule runs from the end of a heading's text to the right edge of the usable width.
void LavoroStampaRicetta::RegolaTitolo(float xFineTesto, float y) {
    p_.DrawWidth = 2;
    p_.Line(xFineTesto, y, s.MargineSinistro + s.LarghezzaUtile, y, NERO);
}

// The printer properties must be set before Avvia starts the document. When Avvia fails, nothing
// is measured and no layout runs.
bool LavoroStampaRicetta::Prepara() {
    p_.Copies = 1;
    p_.ColorMode = 2;
    p_.DrawMode = 13;
    p_.DrawWidth = 2;
    p_.FontName = QString::fromLatin1(FONT_STAMPA);
    p_.FontBold = true;
    p_.FontItalic = false;
    p_.FontStrikethru = false;
    p_.FontTransparent = true;
    p_.FontUnderline = false;
    p_.ForeColor = 0;
    p_.Orientation = 1;
    p_.PaperSize = 9;
    p_.ScaleMode = 6;
    if (!p_.Avvia()) return false;
    // Everything printed afterwards is positioned from this box: the margins and the usable width
    // and height.
    const RiquadroPagina r =
        RiquadroStampa(p_.ScaleWidth(), p_.ScaleHeight(), LARGHEZZA_RIQUADRO_RICETTA, ALTEZZA_RIQUADRO_RICETTA);
    s.LarghezzaUtile = static_cast<float>(r.larghezza);
    s.AltezzaUtile = static_cast<float>(r.altezza);
    s.MargineSinistro = static_cast<float>(r.margineSinistro);
    s.MargineSuperiore = static_cast<float>(r.margineSuperiore);
    return true;
}

// --- Counts ---

void LavoroStampaRicetta::ContaEventiTimer() {
    // Counts the enabled timer-event labels 0..18. The count is used directly as the number of
    // lines the heading must fit.
    s.BloccoPresente = false;
    s.RigheRichieste = 0;
    for (int i = 0; i <= 18; ++i) {
        if (!f_.Lab_EventoTempo(i).Enabled) continue;
        s.BloccoPresente = true;
        s.RigheRichieste += 1;
    }
}

// Counts the visible programmer-parameter labels. StampaTitoloParametri later turns the count into
// lines at four per line.
void LavoroStampaRicetta::ContaParametriProgrammatore() {
    s.BloccoPresente = false;
    s.RigheRichieste = 0;
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) {
        if (!pan_.LabAltriP(i).Visible) continue;
        s.BloccoPresente = true;
        s.RigheRichieste += 1;
    }
}

// Selects the instruments whose frame Tag equals the plant number as text. Counts the visible
// parameters of all of them together, and marks the block present even when a matching instrument
// shows none.
void LavoroStampaRicetta::ContaStrumenti() {
    s.BloccoPresente = false;
    s.RigheRichieste = 0;
    const QString impianto = QString::number(s.impianto);
    for (int k = 0; k < NUMERO_STRUMENTI_RICETTA; ++k) {
        if (f_.Frm_AltroStrumento(k).Tag != impianto) continue;
        s.BloccoPresente = true;
        for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i)
            if (pan_.LabAltriS(k + 1)(i).Visible) s.RigheRichieste += 1;
    }
}

// --- The driver's layouts ---

void LavoroStampaRicetta::StampaLayout() {
    // Page numbering restarts for every job.
    s.NumeroPagina = 0;
    // Plant 0 prints only the page header, the instrument parameters and the notes.
    if (s.impianto == 0) {
        s.TestoImpianto = f_.MenuImpianto_(0).Caption;
        NuovaPagina();
    } else {
        ColonneDa({5, 40, 90, 130, 170});
        s.TestoImpianto = f_.MenuImpianto_(s.impianto).Caption;
        // For plant 4 the header also names the programmer selected in the editor.
        if (s.impianto == 4) s.TestoImpianto += " / " + f_.Frm_SelProg(1).Tag;
        // This section is where StampaEventi looks up the event type and name keys.
        s.SezioneProgrammatore = "Programmatore " + QString::number(s.programmatore);
        // Page 1 holds the graph, the settings and the events table; page 2 starts with the
        // segments.
        NuovaPagina();
        StampaTitoloGrafico();
        StampaGrafico();
        StampaImpostazioni();
        StampaEventi();
        NuovaPagina();
        StampaTitoloSpezzate();
        ColonneDa({5, 35, 75, 115, 155});
        StampaSpezzate();

        // Each block is counted before its heading so the heading's fit check knows how many lines
        // follow. The columns are set whether or not the block is printed.
        ContaEventiTimer();
        if (s.BloccoPresente) StampaTitoloEventiTimer();
        ColonneDa({5, 30, 60, 90, 120, 150});
        if (s.BloccoPresente) StampaEventiTimer();

        ContaParametriProgrammatore();
        if (s.BloccoPresente) StampaTitoloParametriProgrammatore();
        ColonneDa({5, 45, 85, 125, 165});
        if (s.BloccoPresente) StampaParametriProgrammatore();
    }

    ContaStrumenti();
    // With plant 0 no earlier block has set the current line, so instruments start just below the
    // page header.
    if (s.impianto == 0) s.PosizioniY[StatoStampa::Y_CORRENTE] = s.PosizioniY[StatoStampa::Y_AREA];
    if (s.BloccoPresente) StampaTitoloParametriStrumenti();
    ColonneDa({5, 45, 85, 125, 165});
    if (s.BloccoPresente) StampaParametriStrumenti();

    // The notes block is printed only when the notes box has text.
    s.BloccoPresente = !f_.Txt_NotePG.Text().isEmpty();
    if (s.BloccoPresente) {
        StampaTitoloNote();
        StampaNote();
    }
    p_.EndDoc();
}

// --- Page frame ---

void LavoroStampaRicetta::NuovaPagina() {
    // Capped at the 16-bit maximum so the increment never overflows.
    if (s.NumeroPagina < std::numeric_limits<int16_t>::max()) ++s.NumeroPagina;
    // Page 1 is the page the document starts on; only later pages call NewPage.
    if (s.NumeroPagina != 1) p_.NewPage();
    IntestazionePagina();
    NumeroDiPagina();
}

// Prints three label/value pairs: the program name, the date and the plant text. Labels sit at
// even slots in normal 12 points, values at odd slots in bold 16 points.
void LavoroStampaRicetta::IntestazionePagina() {
    auto& t = s.TestiStampa;
    auto& w = s.LarghezzeTesti;
    auto& h = s.AltezzeTesti;
    auto& x = s.PosizioniX;
    auto& y = s.PosizioniY;
    t[0] = Stringa(1922) + "   ";
    t[1] = f_.Txt_NomeProgramma.Text();
    t[2] = Stringa(1923) + "   ";
    t[3] = DataStazione(Adesso().date());
    t[4] = Stringa(1940) + "   ";
    t[5] = s.TestoImpianto;
    for (int i = 0; i < 6; ++i) {
        const bool valore = i % 2 == 1;
        Carattere(valore ? DIMENSIONE_VALORI : DIMENSIONE_TESTO, valore);
        w[static_cast<size_t>(i)] = static_cast<float>(p_.TextWidth(t[static_cast<size_t>(i)]));
        h[static_cast<size_t>(i)] = static_cast<float>(p_.TextHeight(t[static_cast<size_t>(i)]));
    }
    // The left label column is as wide as the wider of the first and third labels, so the program
    // name and the plant text start at the same x.
    if (w[0] < w[4]) w[0] = w[4];
    const float destro = s.MargineSinistro + s.LarghezzaUtile;

    x[0] = s.MargineSinistro;
    // Labels sit 1.3 units below the top of the larger value beside them.
    y[0] = s.MargineSuperiore + 1.3f;
    x[1] = s.MargineSinistro + w[0];
    y[1] = s.MargineSuperiore;
    Carattere(DIMENSIONE_TESTO, false);
    StampaA(x[0], y[0], t[0]);
    Carattere(DIMENSIONE_VALORI, true);
    StampaA(x[1], y[1], t[1]);

    // The date pair is right-aligned, with the value ending at the usable width's right edge.
    x[2] = destro - w[2] - w[3];
    y[2] = y[0];
    x[3] = destro - w[3];
    y[3] = y[1];
    Carattere(DIMENSIONE_TESTO, false);
    StampaA(x[2], y[2], t[2]);
    Carattere(DIMENSIONE_VALORI, true);
    StampaA(x[3], y[3], t[3]);

    const float sotto = static_cast<float>(p_.CurrentY);
    x[4] = s.MargineSinistro;
    y[4] = sotto + 1.3f;
    x[5] = x[1];
    y[5] = y[4] - 1.3f;
    Carattere(DIMENSIONE_TESTO, false);
    StampaA(x[4], y[4], t[4]);
    Carattere(DIMENSIONE_VALORI, true);
    StampaA(x[5], y[5], t[5]);
    // Page content starts 5 units below the header's last line.
    y[StatoStampa::Y_AREA] = static_cast<float>(p_.CurrentY) + 5;
}

void LavoroStampaRicetta::NumeroDiPagina() {
    Carattere(DIMENSIONE_TESTO, false);
    // The page-number text is kept in slot 0, overwriting the header's first text.
    s.TestiStampa[0] = Stringa(1926) + " " + QString::number(s.NumeroPagina);
    s.LarghezzeTesti[0] = static_cast<float>(p_.TextWidth(s.TestiStampa[0]));
    s.AltezzeTesti[0] = static_cast<float>(p_.TextHeight(s.TestiStampa[0]));
    s.PosizioniX[0] = s.MargineSinistro + s.LarghezzaUtile - s.LarghezzeTesti[0];
    s.PosizioniY[0] = s.MargineSuperiore + s.AltezzaUtile - s.AltezzeTesti[0];
    // Content may not pass 3 units above the page number's top. For example, a top margin of 10, a
    // height of 270 and a text height of 5 give a limit of 272.
    const float limite = s.MargineSuperiore + s.AltezzaUtile - s.AltezzeTesti[0] - 3;
    // Rounded in the current rounding mode and clamped to the 16-bit range before storing.
    s.LimitePagina = static_cast<int16_t>(std::clamp(std::nearbyint(static_cast<double>(limite)), -32768.0, 32767.0));
    StampaA(s.PosizioniX[0], s.PosizioniY[0], s.TestiStampa[0]);
}

// --- Graph ---

void LavoroStampaRicetta::StampaTitoloGrafico() {
    // Prints the two graph headings 108 units apart, each followed by a rule. The first rule's y
    // goes to Y_REGOLA and the second's to Y_AREA, and StampaGrafico uses them as the top and
    // bottom of the graph area.
    auto& t = s.TestiStampa;
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, true);
    t[0] = Stringa(1924) + "  ";
    t[1] = Stringa(1925) + "  ";
    for (size_t i = 0; i < 2; ++i) {
        s.LarghezzeTesti[i] = static_cast<float>(p_.TextWidth(t[i]));
        s.AltezzeTesti[i] = static_cast<float>(p_.TextHeight(t[i]));
    }
    s.PosizioniX[0] = s.MargineSinistro;
    y[0] = y[StatoStampa::Y_AREA];
    s.PosizioniX[1] = s.MargineSinistro;
    y[1] = y[StatoStampa::Y_AREA] + 108;
    StampaA(s.PosizioniX[0], y[0], t[0]);
    StampaA(s.PosizioniX[1], y[1], t[1]);
    // The settings start below the second heading, not below the graph.
    y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY) + 5;
    s.PosizioniX[3] = s.MargineSinistro + s.LarghezzeTesti[0];
    y[3] = y[0] + s.AltezzeTesti[0] / 2;
    s.PosizioniX[4] = s.MargineSinistro + s.LarghezzeTesti[1];
    y[4] = y[1] + s.AltezzeTesti[1] / 2;
    RegolaTitolo(s.PosizioniX[3], y[3]);
    RegolaTitolo(s.PosizioniX[4], y[4]);
    y[StatoStampa::Y_REGOLA] = y[3];
    y[StatoStampa::Y_AREA] = y[4];
}

void LavoroStampaRicetta::StampaGrafico() {
    auto& t = s.TestiStampa;
    auto& w = s.LarghezzeTesti;
    auto& h = s.AltezzeTesti;
    auto& x = s.PosizioniX;
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, true);
    // lbY(1) goes at the top, lbY(0) near the bottom, lbX(0) at the left under the axis and lbX(1)
    // at the right.
    t[0] = f_.lbY(1).Caption();
    t[1] = f_.lbY(0).Caption();
    t[2] = f_.lbX(0).Caption();
    t[3] = f_.lbX(1).Caption();
    for (size_t i = 0; i < 4; ++i) {
        w[i] = static_cast<float>(p_.TextWidth(t[i]));
        h[i] = static_cast<float>(p_.TextHeight(t[i]));
    }
    const float destro = s.MargineSinistro + s.LarghezzaUtile;
    // The wider of the two y labels starts 5 units in from the margin and the narrower is shifted
    // so their right edges align. The vertical axis goes 1 unit past that edge.
    if (w[0] > w[1]) {
        x[0] = s.MargineSinistro + 5;
        x[1] = x[0] + w[0] - w[1];
        x[2] = x[0] + w[0] + 1;
    } else {
        x[1] = s.MargineSinistro + 5;
        x[0] = x[1] + w[1] - w[0];
        x[2] = x[1] + w[1] + 1;
    }
    x[3] = destro - w[3] - 5;
    // The top label is 10 units under the first rule. The x labels end 10 units above the second
    // rule, and the bottom y label sits just above them.
    y[0] = y[StatoStampa::Y_REGOLA] + 10;
    y[2] = y[StatoStampa::Y_AREA] - 10 - h[2];
    y[3] = y[2];
    y[1] = y[2] - h[1];
    for (size_t i = 0; i < 4; ++i) StampaA(x[i], y[i], t[i]);

    x[4] = x[2];
    x[5] = destro - 5;
    y[4] = y[0];
    // The horizontal axis is drawn 1 unit above the x labels, and the vertical axis runs from the
    // top label's y down to it.
    y[5] = y[2] - 1;
    p_.DrawWidth = 2;
    p_.Line(x[4], y[5], x[5], y[5], NERO);
    p_.Line(x[4], y[4], x[4], y[5], NERO);

    // The profile as the editor last drew it, in the printed look, through the
    // graph's own paint routine: the segments in use only, clipped to the box.
    p_.DrawWidth = 3;
    // The segment count comes from the segment combo's text, rounded half to even, with a negative
    // count taken as 0.
    const int segmenti = std::max(0, static_cast<int>(ArrotondaPari(Val(TestoElenco(f_.Cmb_Spezzate)))));
    const GraficoRicetta& grafico = f_.Grafico;
    // The routine is copied when this graph is printed, so a later ImpostaDipintoProfiloStampa
    // call does not change this job.
    const DipintoProfiloStampa dipinto = DipintoProfilo();
    // The paint area is the rectangle between the two axes: (x[4], y[4]) with width x[5] - x[4]
    // and height y[5] - y[4].
    p_.Disegno(x[4], y[4], x[5] - x[4], y[5] - y[4],
               [&grafico, &dipinto, segmenti](QPainter& pittore, const QRectF& area) {
                   if (dipinto) dipinto(pittore, area, grafico, segmenti);
               });
}

// --- Settings and events ---

void LavoroStampaRicetta::StampaImpostazioni() {
    auto& t = s.TestiStampa;
    auto& x = s.PosizioniX;
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, false);
    // Section headings go in column 0. Rows put their label in column 1 and their value in column
    // 2, and the first row of a section shares its heading's line.
    auto titolo = [&](int id, float quota) {
        t[0] = Stringa(id);
        x[0] = s.ColonneX[0];
        y[0] = quota;
        StampaA(x[0], y[0], t[0]);
    };
    auto riga = [&](int id, const QString& valore, bool sullaRigaDelTitolo) {
        t[0] = Stringa(id);
        t[1] = valore;
        x[0] = s.ColonneX[1];
        x[1] = s.ColonneX[2];
        // Any row after the first starts where the previous print left the cursor.
        if (!sullaRigaDelTitolo) y[0] = static_cast<float>(p_.CurrentY);
        y[1] = y[0];
        StampaA(x[0], y[0], t[0]);
        StampaA(x[1], y[1], t[1]);
    };
    // Gives the text of the last option in the group whose Value is 1, pairing option k with the
    // k-th text id. With none checked it gives an empty text.
    auto opzione = [](Matrice<SpuntaRicetta>& gruppo, std::initializer_list<int> testi) {
        QString scelta;
        int k = 0;
        for (int id : testi) {
            if (gruppo(k).Value() == 1) scelta = Stringa(id);
            ++k;
        }
        return scelta;
    };

    titolo(1927, y[StatoStampa::Y_CORRENTE]);
    riga(1928, opzione(f_.Opt_TipoStasi, {1743, 1744}), true);
    riga(1929, opzione(f_.Opt_TipoRampa, {1743, 1744, 1745}), false);
    QString spIniziale;
    // When both options read 1, the second one wins; with neither, the value is empty.
    if (f_.Opt_SPInit(0).Value() == 1) spIniziale = Stringa(1751);
    if (f_.Opt_SPInit(1).Value() == 1) spIniziale = f_.Lab_SP_Ini.Caption() + " " + f_.Lab_Impostazioni(3).Caption();
    riga(1930, spIniziale, false);
    riga(1931, TestoElenco(f_.Cmb_Ripetizioni), false);
    titolo(1932, static_cast<float>(p_.CurrentY) + 5);
    // A disabled control still prints its label, next to an empty value.
    riga(1933, f_.Cmb_ResetEventi.Enabled ? TestoElenco(f_.Cmb_ResetEventi) : QString(), true);
    riga(1934, TestoElenco(f_.Cmb_Controllo), false);
    riga(1935, f_.Lab_UscitaRegolante.Enabled ? f_.Lab_UscitaRegolante.Caption() : QString(), false);
    riga(1936, f_.Lab_SetPointFinale.Enabled ? f_.Lab_SetPointFinale.Caption() : QString(), false);
    riga(1937, f_.Lab_SetPointFinale.Enabled ? TestoElenco(f_.Cmb_PID_Finale) : QString(), false);
    // The events table starts 5 units below the last settings row.
    y[StatoStampa::Y_AREA] = static_cast<float>(p_.CurrentY) + 5;
}

void LavoroStampaRicetta::StampaEventi() {
    auto& t = s.TestiStampa;
    auto& x = s.PosizioniX;
    auto& y = s.PosizioniY;
    // The five headings go across columns 0..4. Only columns 1..4 receive cells.
    const int intestazioni[5] = {1938, 1941, 1942, 1943, 1944};
    for (size_t i = 0; i < 5; ++i) {
        t[i] = Stringa(intestazioni[i]);
        x[i] = s.ColonneX[i];
        y[i] = y[StatoStampa::Y_AREA];
    }
    for (size_t i = 0; i < 5; ++i) StampaA(x[i], y[i], t[i]);
    // The first cell row starts right under the headings.
    y[StatoStampa::Y_AREA] = static_cast<float>(p_.CurrentY);
    const QString& sezione = s.SezioneProgrammatore;

    // Column by column, each cell one line below the one before.
    auto colonna = [&](int c, const std::function<QString(int)>& cella) {
        // Every column restarts from the same y, so row k lines up across the columns.
        x[0] = s.ColonneX[static_cast<size_t>(c)];
        p_.CurrentY = y[StatoStampa::Y_AREA];
        for (int k = 0; k < NUMERO_EVENTI; ++k) {
            t[0] = cella(k);
            p_.CurrentX = x[0];
            p_.Print(t[0]);
        }
    };
    t[1] = Stringa(1939);
    // The template is copied before replace because replace changes the string in place; t[1] must
    // stay unchanged for the next event.
    colonna(1, [&](int k) { return QString(t[1]).replace("|1|", QString::number(NumeroEventoRicetta(k))); });
    colonna(2, [&](int k) {
        const int codice = CodiceTipoEvento(sezione, k);
        t[2] = "EVENT_NAME_" + CifreEventoRicetta(k);
        // A name is printed only for events whose type code is 1..4. Other codes leave the cell
        // empty.
        return codice >= 1 && codice <= 4 ? LeggiIni(sezione, t[2], QString()) : QString();
    });
    colonna(3, [&](int k) {
        const int codice = CodiceTipoEvento(sezione, k);
        // The type text id is 1908 plus the code, so code 2 prints text 1910.
        return codice >= 1 && codice <= 4 ? Stringa(1908 + codice) : QString();
    });
    colonna(4, [&](int k) {
        const int codice = CodiceTipoEvento(sezione, k);
        if (codice < 1 || codice > 4) return QString();
        // Text 1945 when the event's enable check is 1, otherwise 1946.
        return Stringa(f_.Chk_EnEV(k).Value() == 1 ? 1945 : 1946);
    });
}

// --- Segments ---

void LavoroStampaRicetta::MisuraTitolo(const QString& titolo) {
    // The heading is bold with two trailing spaces. Its width sets where the rule starts, and its
    // height places the rule at mid-height.
    Carattere(DIMENSIONE_TESTO, true);
    s.TestiStampa[0] = titolo + "  ";
    s.LarghezzeTesti[0] = static_cast<float>(p_.TextWidth(s.TestiStampa[0]));
    s.AltezzeTesti[0] = static_cast<float>(p_.TextHeight(s.TestiStampa[0]));
}

void LavoroStampaRicetta::ScriviTitolo() {
    auto& y = s.PosizioniY;
    s.PosizioniX[0] = s.MargineSinistro;
    // Headings print at Y_AREA. The block's first line goes 5 units below the heading, and
    // Y_REGOLA records the rule's y.
    y[0] = y[StatoStampa::Y_AREA];
    StampaA(s.PosizioniX[0], y[0], s.TestiStampa[0]);
    y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY) + 5;
    s.PosizioniX[3] = s.MargineSinistro + s.LarghezzeTesti[0];
    y[3] = y[0] + s.AltezzeTesti[0] / 2;
    RegolaTitolo(s.PosizioniX[3], y[3]);
    y[StatoStampa::Y_REGOLA] = y[3];
}

void LavoroStampaRicetta::TitoloSezione(const QString& titolo, const QString& rigaCampione, float righe) {
    auto& y = s.PosizioniY;
    // The heading starts where the previous block ended.
    y[StatoStampa::Y_AREA] = y[StatoStampa::Y_CORRENTE];
    Carattere(DIMENSIONE_TESTO, false);
    s.TestiStampa[1] = rigaCampione;
    s.AltezzeTesti[1] = static_cast<float>(p_.TextHeight(s.TestiStampa[1]));
    // This first measurement feeds the fit check. For example, 3 lines of height 5, a heading of 6
    // and a current y of 250 give 276, which passes a limit of 272 and forces a new page.
    MisuraTitolo(titolo);
    // The heading moves to a new page with the first lines of its block.
    if (OltreLimite(static_cast<double>(righe * s.AltezzeTesti[1] + s.AltezzeTesti[0] + y[StatoStampa::Y_CORRENTE] + 5)))
        NuovaPagina();
    // Measured again because NuovaPagina changes the font and overwrites slot 0 with header and
    // page-number texts.
    MisuraTitolo(titolo);
    ScriviTitolo();
}

void LavoroStampaRicetta::StampaTitoloSpezzate() {
    // Segments follow a fresh page, so this heading has no fit check.
    MisuraTitolo(Stringa(1947));
    ScriviTitolo();
}

// For segment i, each event with an enabled grid check gets the numbered template 1956. Text 1957
// is added for value 1 and 1958 for value 0. Disabled checks and other values leave the slot
// empty.
std::array<QString, 14> LavoroStampaRicetta::TestiEventiSegmento(int i) {
    std::array<QString, 14> testi;
    const QString modello = Stringa(1956);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        SpuntaGriglia& c = f_.Check(k + 1)(i);
        if (!c.Enabled) continue;
        const QString evento = QString(modello).replace("|1|", QString::number(NumeroEventoRicetta(k))) + " ";
        if (c.Value() == 1) testi[static_cast<size_t>(k)] = evento + Stringa(1957);
        else if (c.Value() == 0) testi[static_cast<size_t>(k)] = evento + Stringa(1958);
    }
    return testi;
}

void LavoroStampaRicetta::StampaSpezzate() {
    auto& t = s.TestiStampa;
    auto& y = s.PosizioniY;
    s.RigheRichieste = 0;
    // The last entry index is the combo's count minus 1, capped at NUMERO_SEGMENTI - 1. A count of
    // 0 gives -1, and no entries print.
    const int ultima = std::min(NUMERO_SEGMENTI - 1,
                                static_cast<int>(ArrotondaPari(Val(TestoElenco(f_.Cmb_Spezzate)) - 1)));
    const QString unita = f_.Lab_Impostazioni(3).Caption();
    for (int i = 0; i <= ultima; ++i) {
        // The entry's own lines: the two of its values and its event lines.
        const std::array<QString, 14> eventi = TestiEventiSegmento(i);
        const auto stampati = std::count_if(eventi.begin(), eventi.end(), [](const QString& e) { return !e.isEmpty(); });
        // For example, 5 events take 1.25 + 1 = 2.25 lines, plus 2 for the values, giving 4.25
        // lines.
        s.RigheRichieste = RigheDaVoci(static_cast<float>(stampati)) + 2;
        t[0] = Stringa(1948);
        s.AltezzeTesti[0] = static_cast<float>(p_.TextHeight(t[0]));
        // Text 1948 is measured in whatever font is current at this point, then multiplied by the
        // lines needed. When the entry would pass the limit, it moves to a new page starting just
        // under the header.
        if (OltreLimite(static_cast<double>(s.RigheRichieste * s.AltezzeTesti[0] + y[StatoStampa::Y_CORRENTE]))) {
            NuovaPagina();
            y[StatoStampa::Y_CORRENTE] = y[StatoStampa::Y_AREA];
        }
        Carattere(DIMENSIONE_TESTO, false);
        const float riga1 = y[StatoStampa::Y_CORRENTE];
        t[0] = QString(Stringa(1948)).replace("|1|", QString::number(i + 1));
        StampaA(s.ColonneX[0], riga1, t[0]);
        t[0] = Stringa(1949) + " " + f_.txtSP(i).Text() + " " + unita;
        StampaA(s.ColonneX[1], riga1, t[0]);
        const int tipo = f_.TipoTempo[static_cast<size_t>(i)];
        // TipoTempo 1, 2 or 3 selects texts 1953, 1954 or 1955; any other value substitutes an
        // empty text for "|1|".
        t[1] = tipo == 1 ? Stringa(1953) : tipo == 2 ? Stringa(1954) : tipo == 3 ? Stringa(1955) : QString();
        t[0] = QString(Stringa(1950) + " " + f_.txtTime(i).Text()).replace("|1|", t[1]);
        StampaA(s.ColonneX[3], riga1, t[0]);

        // The second line holds the PID value, or " ---" when the PID box is disabled, and the
        // tracking value.
        const float riga2 = static_cast<float>(p_.CurrentY);
        t[0] = Stringa(1951) + (f_.txtPID(i).Enabled ? " " + f_.txtPID(i).Text() : QStringLiteral(" ---"));
        StampaA(s.ColonneX[1], riga2, t[0]);
        t[0] = Stringa(1952) + " " + f_.txtTrkg(i).Text();
        StampaA(s.ColonneX[3], riga2, t[0]);

        t[14] = Stringa(1956);
        for (size_t k = 0; k < 14; ++k) t[k] = eventi[k];
        int colonna = 4;
        float quota = riga2;
        for (size_t k = 0; k < 14; ++k) {
            if (t[k].isEmpty()) continue;
            if (++colonna == 5) {
                colonna = 1;
                quota = static_cast<float>(p_.CurrentY);
            }
            StampaA(s.ColonneX[static_cast<size_t>(colonna)], quota, t[k]);
        }
        // The next entry starts 5 units below this one.
        y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY) + 5;
    }
}

// --- Timer events ---

void LavoroStampaRicetta::StampaTitoloEventiTimer() {
    // Passes the enabled-label count unchanged as the lines to fit, one line per timer event.
    TitoloSezione(Stringa(1959), Stringa(1960), s.RigheRichieste);
}

void LavoroStampaRicetta::StampaEventiTimer() {
    auto& t = s.TestiStampa;
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, false);
    // Five column headings alternating texts 1961 and 1962, in columns 1..5; column 0 holds the
    // event labels.
    const int colonne[5] = {1961, 1962, 1961, 1962, 1961};
    for (size_t i = 0; i < 5; ++i) {
        t[i] = Stringa(colonne[i]);
        s.PosizioniX[i] = s.ColonneX[i + 1];
        y[i] = y[StatoStampa::Y_CORRENTE];
    }
    for (size_t i = 0; i < 5; ++i) StampaA(s.PosizioniX[i], y[i], t[i]);
    y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY);
    // This bracketed suffix is added to every timer value: text 1953 when the first stasis option
    // is checked, otherwise 1954.
    t[5] = " [" + Stringa(f_.Opt_TipoStasi(0).Value() == 1 ? 1953 : 1954) + "]";
    int evento = 0;
    for (int r = 0; r < NUMERO_EVENTI; ++r) {
        // Event numbers run 1, 2, 3, 4, then jump to 10, 11 and onward. The count advances before
        // the enabled check, so a disabled row still uses up its number.
        if (++evento == 5) evento = 10;
        if (!f_.Txt_EvTimer1(r).Enabled) continue;
        t[0] = QString(Stringa(1960)).replace("|1|", QString::number(evento));
        StampaA(s.ColonneX[0], y[StatoStampa::Y_CORRENTE], t[0]);
        for (size_t i = 0; i < 5; ++i) {
            // Row r prints boxes Txt_EvTimer(1..5) in columns 1..5.
            t[i] = f_.Txt_EvTimer(static_cast<int>(i) + 1)(r).Text() + t[5];
            s.PosizioniX[i] = s.ColonneX[i + 1];
            y[i] = y[StatoStampa::Y_CORRENTE];
        }
        for (size_t i = 0; i < 5; ++i) StampaA(s.PosizioniX[i], y[i], t[i]);
        y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY);
    }
    y[StatoStampa::Y_CORRENTE] += 5;
}

// --- Parameters ---

void LavoroStampaRicetta::StampaTitoloParametri(const QString& titolo) {
    // Turns the visible-item count into lines at four per line: for example, 9 parameters give
    // 2.25 + 1 = 3.25 lines.
    s.RigheRichieste = RigheDaVoci(s.RigheRichieste);
    TitoloSezione(titolo, ESEMPIO, s.RigheRichieste);
}

void LavoroStampaRicetta::StampaTitoloParametriProgrammatore() { StampaTitoloParametri(Stringa(1963)); }

void LavoroStampaRicetta::StampaTitoloParametriStrumenti() { StampaTitoloParametri(Stringa(1966)); }

// Label 1964 goes in column 0. Parameters follow on the same line in columns 1..4, printed as
// "caption = value", and wrap to a new line after every fourth.
void LavoroStampaRicetta::StampaParametriProgrammatore() {
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, false);
    s.TestiStampa[0] = Stringa(1964);
    s.PosizioniX[0] = s.ColonneX[0];
    y[0] = y[StatoStampa::Y_CORRENTE];
    StampaA(s.PosizioniX[0], y[0], s.TestiStampa[0]);
    int colonna = 0;
    for (int i = 0; i < MAX_PARAMETRI_PROGRAMMATORE; ++i) {
        if (!pan_.LabAltriP(i).Visible) continue;
        if (++colonna == 5) {
            colonna = 1;
            y[0] = static_cast<float>(p_.CurrentY);
        }
        s.PosizioniX[0] = s.ColonneX[static_cast<size_t>(colonna)];
        s.TestiStampa[0] = pan_.LabAltriP(i).Caption() + " = " + pan_.Txt_ValAltriP(i).Text();
        StampaA(s.PosizioniX[0], y[0], s.TestiStampa[0]);
    }
    y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY) + 5;
}

// Each matching instrument gets its own fit check and moves whole to a new page when its lines
// would pass the limit.
void LavoroStampaRicetta::StampaParametriStrumenti() {
    auto& y = s.PosizioniY;
    Carattere(DIMENSIONE_TESTO, false);
    const QString impianto = QString::number(s.impianto);
    for (int k = 0; k < NUMERO_STRUMENTI_RICETTA; ++k) {
        if (f_.Frm_AltroStrumento(k).Tag != impianto) continue;
        Matrice<Etichetta>& etichette = pan_.LabAltriS(k + 1);
        Matrice<Etichetta>& valori = pan_.Txt_ValAltriS(k + 1);
        s.RigheRichieste = 0;
        for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i)
            if (etichette(i).Visible) s.RigheRichieste += 1;
        s.TestiStampa[0] = ESEMPIO;
        s.AltezzeTesti[0] = static_cast<float>(p_.TextHeight(s.TestiStampa[0]));
        // At least the instrument line itself.
        s.RigheRichieste = std::max(1.0f, RigheDaVoci(s.RigheRichieste));
        if (OltreLimite(static_cast<double>(s.RigheRichieste * s.AltezzeTesti[0] + y[StatoStampa::Y_CORRENTE]))) {
            NuovaPagina();
            y[StatoStampa::Y_CORRENTE] = y[StatoStampa::Y_AREA];
        }
        Carattere(DIMENSIONE_TESTO, false);
        // The instrument line names instrument k + 1, and its parameters fill columns 1..4 as in
        // the programmer block.
        s.TestiStampa[0] = QString(Stringa(1967)).replace("|1|", QString::number(k + 1));
        s.PosizioniX[0] = s.ColonneX[0];
        y[0] = y[StatoStampa::Y_CORRENTE];
        StampaA(s.PosizioniX[0], y[0], s.TestiStampa[0]);
        int colonna = 0;
        for (int i = 0; i < MAX_PARAMETRI_STRUMENTO; ++i) {
            if (!etichette(i).Visible) continue;
            if (++colonna == 5) {
                colonna = 1;
                y[0] = static_cast<float>(p_.CurrentY);
            }
            s.PosizioniX[0] = s.ColonneX[static_cast<size_t>(colonna)];
            s.TestiStampa[0] = etichette(i).Caption() + " = " + valori(i).Text();
            StampaA(s.PosizioniX[0], y[0], s.TestiStampa[0]);
        }
        y[StatoStampa::Y_CORRENTE] = static_cast<float>(p_.CurrentY) + 5;
    }
}

// --- Notes ---

void LavoroStampaRicetta::StampaTitoloNote() { TitoloSezione(Stringa(1968), ESEMPIO, 1); }

void LavoroStampaRicetta::StampaRigaNote() {
    // NuovaPagina overwrites the text slots with header and page-number texts, so slots 0..2,
    // which hold the notes' working text, are saved in 10..12 and restored afterwards. The line
    // height in slot 10 is not touched by the header.
    if (OltreLimite(p_.CurrentY + static_cast<double>(s.AltezzeTesti[10]))) {
        for (size_t i = 0; i < 3; ++i) s.TestiStampa[10 + i] = s.TestiStampa[i];
        NuovaPagina();
        p_.CurrentY = s.PosizioniY[StatoStampa::Y_AREA];
        for (size_t i = 0; i < 3; ++i) s.TestiStampa[i] = s.TestiStampa[10 + i];
    }
    // Every notes line is indented 5 units from the margin.
    p_.CurrentX = s.MargineSinistro + 5;
}

// A text fits when its width is at most the usable width minus 10. A non-empty text that measures
// 0 is counted as full width, so it never fits.
bool LavoroStampaRicetta::StaInRiga(const QString& testo) {
    float larghezza = static_cast<float>(p_.TextWidth(testo));
    if (!testo.isEmpty() && larghezza == 0) larghezza = s.LarghezzaUtile;
    return larghezza <= s.LarghezzaUtile - 10;
}

// Checks the page first, then prints one notes line at the cursor.
void LavoroStampaRicetta::RigaNote(const QString& testo) {
    StampaRigaNote();
    p_.Print(testo);
}

// Wraps one notes line. k marks just past the last blank whose preceding text fits. For example,
// when "aa bb" fits and "aa bb cc" does not, blanks at 2 and 5 both fit (k = 6), the tail fails,
// "aa bb" is printed and "cc" carries on.
void LavoroStampaRicetta::SpezzaRigaNote(QString riga) {
    auto& t = s.TestiStampa;
    // The longest start of `parola` that fits with a hyphen, printed with it;
    // where not even one character and the hyphen fit, one character alone.
    // Gives the characters taken.
    auto pezzoConTrattino = [&](const QString& parola) -> qsizetype {
        // c stops at the first prefix length that does not fit with a hyphen. If "abc-" fits and
        // "abcd-" does not, c is 4, "abc-" is printed and 3 characters are taken.
        qsizetype c = 1;
        while (c <= parola.size() && StaInRiga(parola.left(c) + "-")) ++c;
        if (c <= 1) {
            t[2] = parola.left(1);
            RigaNote(t[2]);
            return 1;
        }
        t[2] = parola.left(c - 1) + "-";
        RigaNote(t[2]);
        return c - 1;
    };
    t[0] = riga;
    // inizio is kept past the fitting blanks so the search goes on to the next blank.
    qsizetype k = 0;      // the last fitting blank, 1-based (0: none yet)
    qsizetype inizio = 0; // where the next blank is looked for, 0-based
    while (!t[0].isEmpty()) {
        const qsizetype spazio = t[0].indexOf(QLatin1Char(' '), inizio);
        if (spazio >= 0) {
            t[1] = t[0].left(spazio);
            if (StaInRiga(t[1])) {
                k = spazio + 1;
                inizio = spazio + 1;
            } else if (k > 0) {
                // The break blank itself is left out of the printed line and dropped from what
                // remains.
                RigaNote(t[0].left(k - 1));
                t[0] = t[0].mid(k);
                k = 0;
                inizio = 0;
            } else {
                // The first word alone is wider than a line: cut it once and
                // let its rest go on with the words after it.
                const qsizetype presi = pezzoConTrattino(t[1]);
                // The rest of the long word is joined back with the text from the blank onwards.
                t[0] = t[1].mid(presi) + t[0].mid(spazio);
                k = 0;
                inizio = 0;
            }
            continue;
        }
        // With no blank left, a tail that does not fit breaks at the last fitting blank.
        if (!StaInRiga(t[0]) && k > 0) {
            RigaNote(t[0].left(k - 1));
            t[0] = t[0].mid(k);
            k = 0;
            inizio = 0;
            continue;
        }
        if (StaInRiga(t[0])) {
            RigaNote(t[0]);
            return;
        }
        // No blank to break at: hyphenated pieces, the last one without hyphen.
        while (!t[0].isEmpty()) {
            qsizetype c = 1;
            while (c < t[0].size() && StaInRiga(t[0].left(c) + "-")) ++c;
            // The last piece is printed without its hyphen, but it must still fit with one.
            if (c == t[0].size() && StaInRiga(t[0] + "-")) {
                RigaNote(t[0]);
                return;
            }
            // Takes the longest prefix that fits with a hyphen and keeps the rest for the next
            // pass. A final single character is printed alone.
            const qsizetype presi = pezzoConTrattino(t[0].left(c));
            t[0] = t[0].mid(presi);
        }
        return;
    }
}

void LavoroStampaRicetta::StampaNote() {
    auto& t = s.TestiStampa;
    Carattere(DIMENSIONE_TESTO, false);
    // The notes are split at each "\r", and the character after it is skipped too, as in a CR LF
    // pair. A trailing pair leaves nothing, so no empty last line is printed.
    QString resto = f_.Txt_NotePG.Text();
    p_.CurrentY = s.PosizioniY[StatoStampa::Y_CORRENTE];
    // The page check in StampaRigaNote uses this line height.
    s.AltezzeTesti[10] = static_cast<float>(p_.TextHeight(ESEMPIO));
    do {
        const qsizetype cr = resto.indexOf(QLatin1Char('\r'));
        QString riga;
        if (cr < 0) {
            riga = resto;
            resto.clear();
        } else {
            riga = resto.left(cr);
            resto = resto.mid(cr + 2);
        }
        t[0] = riga;
        // Lines too wide for the page go to SpezzaRigaNote.
        if (StaInRiga(riga)) RigaNote(riga);
        else SpezzaRigaNote(riga);
    } while (!resto.isEmpty());
}

// --- Commands ---

bool StampaRicettaSu(Printer& stampante, int impianto, int programmatore) {
    LavoroStampaRicetta lavoro(stampante, impianto, programmatore);
    // Gives false only when the printer does not start; otherwise the whole layout is printed.
    if (!lavoro.Prepara()) return false;
    lavoro.StampaLayout();
    return true;
}

void StampaRicetta(int impianto, int programmatore) {
    // Asks for a printer. A cancelled choice or a printer that cannot be created ends the command
    // without a message.
    const std::optional<SceltaStampante> scelta = dialoghi().Stampante(QString());
    if (!scelta) return;
    // The printer is owned here for the whole job.
    const std::unique_ptr<Printer> stampante = CreaStampante(*scelta);
    if (!stampante) return;
    // A printer that fails to start gets a warning that names it, with text 1700.
    if (!StampaRicettaSu(*stampante, impianto, programmatore))
        AvvisoStampanteNonAvviata(stampante->Nome(), Stringa(1700));
}

void MenuStampa_Click(int menu) {
    // Menu items 0..4 are handled; any other is ignored, as is a click while the program frame is
    // disabled.
    if (menu < 0 || menu > 4) return;
    frmProgrammer& f = FrmProgrammer();
    if (!f.Frm_Programma.Enabled) return;
    // Without the needed command level the command is refused with a notice.
    if (!LivelloComandiRicetta()) {
        RifiutoComandoRicetta();
        return;
    }
    const int impianto = ImpiantoAperto(menu);
    // Plant 4 prints the programmer selected for it; any other plant uses its own number as the
    // programmer number.
    StampaRicetta(impianto, impianto == 4 ? ProgrammatoreScelto() : impianto);
}
