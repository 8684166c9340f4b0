/*
 * Prints the history report on a Printer. It produces a page header (the order form or the period
 * form, chosen by the caption of lblStorico(0)), the chart with a centred legend, the notes for an
 * order report, the journal title and the filtered journal lines, and optionally the trend window
 * on a page of its own. Positions are in the printer's scale units, and each step reads CurrentY
 * after its last Print. A shared StatoReportStorico links the steps: the header sets
 * InizioContenuto and LimitePagina, and each section moves InizioSezione further down.
 * StampaStorico is the entry point: it asks for a printer, sets it up, starts it, prints, and
 * warns if the printer did not start.
 */
#include "history/finestre/stampa_storico.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "history/impaginazione_storico.h"
#include "history/storico.h"
#include "platform/controlli.h"
#include "platform/dialoghi.h"
#include "platform/orologio.h"
#include "platform/stringhe.h"
#include "trend/finestre/stampa_trend.h"
#include "trend/opzioni_trend.h"

namespace {
constexpr float MARGINE_RIGA = 5;        // room under a title, and the indent of a content line
constexpr float SCARTO_ETICHETTA = 1.3f; // a 12-point label sits that much under the 16-point value
constexpr float ALTEZZA_GRAFICO = 108;   // from the content's top to the legend title
// The size of the print frame handed to RiquadroStampa, which works out the margins and the frame
// used on the page.
constexpr float LARGHEZZA_RIQUADRO = 189.8853f, ALTEZZA_RIQUADRO = 277.00390625f;
const QString ESEMPIO = QStringLiteral("Esempio");
const QString TRE_SPAZI = QStringLiteral("   ");

// The caption of the first pressed group button 7 to 13; empty when none is.
QString ImpiantoStampa() {
    Storico& s = storico();
    for (int i = Storico::TUTTO; i <= Storico::ULTIMO_IMPIANTO; ++i)
        if (s.tbStorico(i).Value != 0) return s.tbStorico(i).Caption;
    return QString();
}

// Today's date, in the format DataStazione gives it.
QString DataStampa() { return DataStazione(Adesso().date()); }

// A legend entry is printed only when it is visible and not struck through.
bool MostrataInLegenda(int i) {
    const EtichettaGrafico& e = storico().lblLeg(i);
    return e.Visible && !e.FontStrikethru;
}
}  // namespace

// The order form is chosen when the first caption equals string 3906, the same string the order
// header prints as its first label.
bool ReportStoricoCommessa() { return storico().lblStorico(0).Caption() == Stringa(3906); }

ReportStorico::ReportStorico(Printer& stampante) : p_(stampante) {}

void ReportStorico::TestoA(float x, float y, const QString& testo) {
    p_.CurrentX = x;
    p_.CurrentY = y;
    p_.Print(testo);
}

// --- page frame -----------------------------------------------------------

void ReportStorico::StampaIntestazionePagina() {
    // The counter is raised first, so the first call stays on the page the printer started with
    // and each later call opens a new page.
    ++Stato.ContatorePagine;
    if (Stato.ContatorePagine != 1) p_.NewPage();
    if (ReportStoricoCommessa())
        StampaIntestazioneCommessa();
    else
        StampaIntestazionePeriodo();
    StampaNumeroPagina();
}

void ReportStorico::StampaIntestazioneCommessa() {
    Storico& s = storico();
    StampaRigheIntestazione({{Stringa(3906) + TRE_SPAZI, s.lblDati(0).Caption()},
                             {Stringa(3907) + TRE_SPAZI, s.lblDati(1).Caption()},
                             {Stringa(3936) + TRE_SPAZI, ImpiantoStampa()}});
}

void ReportStorico::StampaIntestazionePeriodo() {
    Storico& s = storico();
    StampaRigheIntestazione({{Stringa(3908), s.lblDati(0).Caption()}, {Stringa(3936) + TRE_SPAZI, ImpiantoStampa()}});
}

// All labels are measured in 12 points, and the widest sets the column where every value starts.
// After the first line, each line's y is read from CurrentY after the previous 16-point value, so
// lines stack under the taller value font.
void ReportStorico::StampaRigheIntestazione(const std::vector<std::pair<QString, QString>>& righe) {
    const float L = Stato.MargineSinistro, T = Stato.MargineSuperiore, W = Stato.LarghezzaRiquadro;
    const QString etichettaData = Stringa(3974) + TRE_SPAZI, data = DataStampa();

    // Labels in 12 points, values in 16 bold, all values in one column; the
    // print date on the right of the first line.
    p_.FontSize = 12;
    p_.FontBold = false;
    float colonna = 0;
    for (const auto& riga : righe) colonna = std::max(colonna, static_cast<float>(p_.TextWidth(riga.first)));
    const float larghezzaEtichettaData = p_.TextWidth(etichettaData);
    p_.FontSize = 16;
    p_.FontBold = true;
    const float larghezzaData = p_.TextWidth(data);
    const float valori = L + colonna;

    const auto etichetta = [&](float x, float y, const QString& testo) {
        p_.FontSize = 12;
        p_.FontBold = false;
        TestoA(x, y + SCARTO_ETICHETTA, testo);
    };
    const auto valore = [&](float x, float y, const QString& testo) {
        p_.FontSize = 16;
        p_.FontBold = true;
        TestoA(x, y, testo);
    };
    float y = T;
    for (size_t i = 0; i < righe.size(); ++i) {
        if (i > 0) y = p_.CurrentY;
        etichetta(L, y, righe[i].first);
        valore(valori, y, righe[i].second);
        if (i == 0) {
            // The date is right-aligned to the frame, with its label just before it. Example: W
            // 190, date 30 wide, label 20 wide: the label goes at L + 140 and the date at L + 160.
            etichetta(L + W - larghezzaData - larghezzaEtichettaData, T, etichettaData);
            valore(L + W - larghezzaData, T, data);
        }
    }
    Stato.InizioContenuto = static_cast<float>(p_.CurrentY) + MARGINE_RIGA;
}

// The page number is printed bottom right. LimitePagina is set 3 units above it, and content must
// end before that.
void ReportStorico::StampaNumeroPagina() {
    p_.FontSize = 12;
    p_.FontBold = false;
    const QString testo = Stringa(3975) + ' ' + QString::number(Stato.ContatorePagine);
    const float w = p_.TextWidth(testo), h = p_.TextHeight(testo);
    const float basso = Stato.MargineSuperiore + Stato.AltezzaRiquadro - h;
    Stato.LimitePagina = basso - 3;
    TestoA(Stato.MargineSinistro + Stato.LarghezzaRiquadro - w, basso, testo);
}

// When another line of AltezzaRigaNote would pass LimitePagina, a new page and header are printed
// and output resumes at InizioContenuto. X is always reset to the indent. AltezzaRigaNote must be
// set before this is called.
void ReportStorico::VerificaSpazioPagina() {
    if (static_cast<float>(p_.CurrentY) + Stato.AltezzaRigaNote > Stato.LimitePagina) {
        StampaIntestazionePagina();
        p_.CurrentY = Stato.InizioContenuto;
    }
    p_.CurrentX = Stato.MargineSinistro + MARGINE_RIGA;
}

void ReportStorico::StampaRigheEventi() {
    p_.CurrentY = Stato.InizioSezione;
    p_.FontSize = 12;
    p_.FontBold = false;
    // The height is measured in 12 points although the lines print in 10, so the page check allows
    // for the larger height.
    Stato.AltezzaRigaNote = p_.TextHeight(ESEMPIO);
    const ElencoStorico& eventi = storico().lstEventi(1);
    for (int i = 0; i < eventi.ListCount(); ++i) {
        VerificaSpazioPagina();
        // The 10-point size is set again for every line because a page break in between prints the
        // header in other sizes.
        p_.FontSize = 10;
        p_.Print(eventi.List(i));
    }
}

// --- notes and journal title -----------------------------------------------

void ReportStorico::StampaTitoloNote() {
    p_.FontSize = 12;
    p_.FontBold = true;
    TestoA(Stato.MargineSinistro, Stato.InizioSezione, Stringa(3972) + QStringLiteral("  "));
    Stato.InizioSezione = static_cast<float>(p_.CurrentY) + MARGINE_RIGA;
}

void ReportStorico::StampaTestoNote() {
    p_.FontSize = 12;
    p_.FontBold = false;
    p_.CurrentY = Stato.InizioSezione;
    Stato.AltezzaRigaNote = p_.TextHeight(ESEMPIO);
    const float utile = Stato.LarghezzaRiquadro - 2 * MARGINE_RIGA;
    // The notes are prepared by TestoNoteDaStampare, cut into lines, and each line is wrapped to
    // the frame's width less both indents, measured in the current font.
    const QString note = TestoNoteDaStampare(storico().txtNote.Text(), Stringa(3925) + ' ');
    const auto larghezza = [this](const QString& t) { return static_cast<float>(p_.TextWidth(t)); };
    for (const QString& riga : RigheNoteDaStampare(note))
        for (const QString& pezzo : SpezzaRigaNote(riga, utile, larghezza)) {
            VerificaSpazioPagina();
            p_.Print(pezzo);
        }
    Stato.InizioSezione = static_cast<float>(p_.CurrentY) + MARGINE_RIGA;
}

void ReportStorico::StampaTitoloEventi() {
    const QString titolo = Stringa(3973) + QStringLiteral("  ");
    p_.FontSize = 12;
    p_.FontBold = false;
    const float riga = p_.TextHeight(ESEMPIO);
    p_.FontBold = true;
    const float alto = p_.TextHeight(titolo);
    float y = Stato.InizioSezione;
    // If the title, one 12-point line and the margin do not fit, the title moves to a new page, so
    // it is never left alone at the bottom of a page.
    if (riga + alto + Stato.InizioSezione + MARGINE_RIGA > Stato.LimitePagina) {
        StampaIntestazionePagina();
        y = Stato.InizioContenuto;
    }
    p_.FontSize = 12;
    p_.FontBold = true;
    TestoA(Stato.MargineSinistro, y, titolo);
    Stato.InizioSezione = static_cast<float>(p_.CurrentY) + MARGINE_RIGA;
}

// --- chart and legend ------------------------------------------------------

void ReportStorico::StampaGraficoELegenda() {
    Storico& s = storico();
        const float L = Stato.MargineSinistro, W = Stato.LarghezzaRiquadro;

    p_.FontSize = 12;
    p_.FontBold = true;
    const QString titoloLegenda = Stringa(3971) + QStringLiteral("  ");
    const float altezzaTitoloLegenda = p_.TextHeight(titoloLegenda);
    TestoA(L, Stato.InizioContenuto, Stringa(3970) + QStringLiteral("  "));
    // The chart box runs from just under its title (altoGrafico_) to MARGINE_RIGA above the legend
    // title. Stampa later draws the chart into that box.
    altoGrafico_ = static_cast<float>(p_.CurrentY) + MARGINE_RIGA;
    TestoA(L, Stato.InizioContenuto + ALTEZZA_GRAFICO, titoloLegenda);
    bassoGrafico_ = Stato.InizioContenuto + ALTEZZA_GRAFICO - MARGINE_RIGA;
    const float bassoTitoloLegenda = Stato.InizioContenuto + ALTEZZA_GRAFICO + altezzaTitoloLegenda;

    // The legend: the entries shown and not struck through, in a centred grid.
    p_.FontSize = 12;
    p_.FontBold = false;
    const int linee = s.grfGrafico.VarNum();
    const int ultima = Storico::NUMERO_TRACCE - 1;
    int contate = 0;
    float piuLarga = 0, altezzaRiga = 0;
    // The counting pass covers at most VarNum entries and never goes past the last trace.
    for (int i = 0; i < linee && i <= ultima; ++i) {
        if (!MostrataInLegenda(i)) continue;
        ++contate;
        piuLarga = std::max(piuLarga, static_cast<float>(p_.TextWidth(s.lblLeg(i).Caption())));
        altezzaRiga = std::max(altezzaRiga, static_cast<float>(p_.TextHeight(s.lblLeg(i).Caption())));
    }
    const GrigliaLegenda griglia = CalcolaGrigliaLegenda(contate, piuLarga, W);
    // The block is centred: its left edge is L + (W - block width) / 2.
    const float sinistraLegenda = (W - LarghezzaBloccoLegenda(griglia, piuLarga)) / 2 + L;
    int i = 0;
    float scartoRiga = 0;
    // Each row takes up to griglia.colonne shown entries; hidden entries are skipped without
    // taking a column. Past the last trace, each index counts as taken, so the inner loop always
    // ends.
    while (i <= linee - 1) {
        float scartoColonna = 0;
        int prese = 0;
        while (prese < griglia.colonne) {
            if (i > ultima) {
                ++prese;
            } else if (MostrataInLegenda(i)) {
                TestoA(sinistraLegenda + scartoColonna, bassoTitoloLegenda + MARGINE_RIGA + scartoRiga,
                       s.lblLeg(i).Caption());
                scartoColonna += PassoColonnaLegenda(piuLarga);
                ++prese;
            }
            ++i;
        }
        scartoRiga += altezzaRiga;
    }
    // The next section starts 10 units below the legend's rows.
    Stato.InizioSezione = bassoTitoloLegenda + static_cast<float>(griglia.righe) * altezzaRiga + 10;
}

// The frame and panel are white. Under print option 1 the track background is also white, and any
// trace coloured white is drawn with colour 0 instead, so it does not vanish.
AspettoGrafico AspettoStampaStorico(float altezza, float larghezza) {
    AspettoGrafico a;
    a.FrameStyle = 0;
    a.OuterColor = COLORE_BIANCO;
    a.PanelColor = COLORE_BIANCO;
    if (OpzioneStampaStorico() == 1) {
        a.TrackBackColor = COLORE_BIANCO;
        const auto& colori = ColoreTracciaStorico();
        for (size_t i = 0; i < colori.size(); ++i)
            if (static_cast<quint32>(colori[i]) == COLORE_BIANCO) a.VarLineColor[i] = 0;
    }
    const BordiTracciato b = BordiTracciatoStampa(altezza, larghezza);
    a.AreaTop = b.alto;
    a.AreaBottom = b.basso;
    a.AreaLeft = b.sinistro;
    a.AreaRight = b.destro;
    return a;
}

void ReportStorico::Stampa() {
    // The state is reset so that each report starts at page 0 with fresh margins.
    Stato = StatoReportStorico{};
    const RiquadroPagina r = RiquadroStampa(p_.ScaleWidth(), p_.ScaleHeight(), static_cast<double>(LARGHEZZA_RIQUADRO),
                                            static_cast<double>(ALTEZZA_RIQUADRO));
    Stato.MargineSinistro = static_cast<float>(r.margineSinistro);
    Stato.MargineSuperiore = static_cast<float>(r.margineSuperiore);
    Stato.LarghezzaRiquadro = static_cast<float>(r.larghezza);
    Stato.AltezzaRiquadro = static_cast<float>(r.altezza);
    StampaIntestazionePagina();
    StampaGraficoELegenda();
    if (ReportStoricoCommessa())
        StampaTitoloNote();
    else
        StampaTitoloEventi();

    // The chart into its box, on page 1, in the print look of a copy.
    const float altezza = bassoGrafico_ - altoGrafico_;
    const AspettoGrafico aspetto = AspettoStampaStorico(altezza, Stato.LarghezzaRiquadro);
    const GraficoTrend& grafico = storico().grfGrafico;
    p_.Disegno(Stato.MargineSinistro, altoGrafico_, Stato.LarghezzaRiquadro, altezza,
               [&grafico, &aspetto](QPainter& pittore, const QRectF& area) {
                   // The area, in the device's units, is divided by its logical DPI before being
                   // passed to PrintChart.
                   const double dpiX = pittore.device()->logicalDpiX(), dpiY = pittore.device()->logicalDpiY();
                   PrintChart(pittore, grafico, area.left() / dpiX, area.top() / dpiY, area.width() / dpiX,
                              area.height() / dpiY, &aspetto);
               });

    // The order report prints its notes before the journal title. The period report printed that
    // title right after the legend.
    if (ReportStoricoCommessa()) {
        StampaTestoNote();
        StampaTitoloEventi();
    }
    StampaRigheEventi();
    // The real-time chart window's picture on a page of its own, without
    // header or number.
    if (StampaForm()) {
        p_.NewPage();
        p_.Disegno(Stato.MargineSinistro, Stato.MargineSuperiore, Stato.LarghezzaRiquadro, Stato.AltezzaRiquadro,
                   [](QPainter& pittore, const QRectF& area) { DisegnaFinestraTrend(pittore, area); });
    }
    p_.EndDoc();
}

// --- printer ---------------------------------------------------------------

void ImpostaStampanteStorico(Printer& p) {
    p.Copies = 1;
    p.ColorMode = 2;
    p.FontName = QString::fromLatin1(FONT_STAMPA);
    p.FontBold = true;
    p.FontItalic = false;
    p.FontStrikethru = false;
    p.FontUnderline = false;
    p.FontTransparent = true;
    p.ForeColor = 0;
    p.Orientation = 1;
    p.PaperSize = 9;
    p.ScaleMode = 6;
}

// Returns false only when the printer does not start; in that case nothing is printed.
bool StampaStoricoSu(Printer& stampante) {
    ImpostaStampanteStorico(stampante);
    if (!stampante.Avvia()) return false;
    ReportStorico(stampante).Stampa();
    return true;
}

void StampaStorico() {
    // Cancelling the printer dialog, or failing to create a printer, ends silently. Only a start
    // failure shows a warning naming the printer.
    const std::optional<SceltaStampante> scelta = dialoghi().Stampante(QString());
    if (!scelta) return;
    const std::unique_ptr<Printer> stampante = CreaStampante(*scelta);
    if (!stampante) return;
    if (!StampaStoricoSu(*stampante)) AvvisoStampanteNonAvviata(stampante->Nome(), Stringa(3900));
}

// From here on, the history's print service runs StampaStorico.
void InstallaStampaStorico() { ServiziStorico().Stampa = StampaStorico; }
