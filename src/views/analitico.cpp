/*
 * Keeps the analytic window's model: the constructor sizes the control arrays, sets the home
 * layout of eleven containers over pages 1 to 3 and of the seventeen unit panels, and wires each
 * value cell to the journal. Form_Load reads captions, page visibility and the "Seq" string.
 * DisponiAnalitico uses that string to move panels between containers, then DimensionaContenitori
 * sizes the containers by their Tags. SSTab_Click shows the selected page's parts, and
 * Form_Activate, run on every show, selects the first visible page.
 */
#include "views/analitico.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "views/giornale.h"
#include "platform/numeri.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"

namespace {
// A value cell whose text changes journals the new value when its row's name
// cell carries the log flag "1" and the value is a real one (neither blank nor
// "----"): ": " and string 2445 with the unit in place of |2| (first, so that a
// name holding "|2|" keeps it) and the name in place of |1|, a blank, the value.
void GiornaleValoreAnalitico(Etichetta& nome, Etichetta& valore, int unita) {
    if (nome.Tag != QLatin1String("1")) return;
    const QString mostrato = valore.Caption().trimmed();
    if (mostrato.isEmpty() || mostrato == QLatin1String("----")) return;
    QString testo = Stringa(2445);
    testo.replace("|2|", QString::number(unita));
    testo.replace("|1|", nome.Caption());
    // The journalled value is the untrimmed caption; only the blank and "----" check trims it.
    testo = ": " + testo + " " + valore.Caption();
    const QString testa = TestaUnita(unita + 100, '2', 30);
    RegistraEvento(testa, testa, testo);
}

// The handlers of a unit's cells: a value journalled as it changes; a
// double-click on its name does the same as one on the value.
void CollegaCelle(Matrice<Etichetta>& nomi, Matrice<Etichetta>& valori, int unita) {
    for (int k = 0; k < valori.Count(); ++k) {
        // The arrays are captured by reference and must outlive the handler; k is copied so each
        // cell journals its own row.
        valori(k).Change = [&nomi, &valori, unita, k] { GiornaleValoreAnalitico(nomi(k), valori(k), unita); };
        nomi(k).DblClick = [&valori, k] {
            // The value's handler is looked up at click time, so one set after this wiring still
            // runs; with none set, the double-click does nothing.
            if (valori(k).DblClick) valori(k).DblClick();
        };
    }
}
}  // namespace

Analitico::Analitico(QObject* genitore) : ModelloFinestra(genitore) {
    // Nine lamps each, so instruments 1..8 use elements 1..8 directly; the OFF-LINE and activation
    // arrays start at 0.
    AllarmeR.Dimensiona(9);
    AllarmeV.Dimensiona(9);
    AllarmeG.Dimensiona(9);
    LabStrumento.Dimensiona(8);
    LabOffLine.Dimensiona(8);
    LabOffLineP.Dimensiona(9);
    LabAttivaPrg.Dimensiona(9);
    LabAttivaStato.Dimensiona(9);
    for (int n = 1; n <= 8; ++n) {
        LabAnaliticoStrumento(n).Dimensiona(RIGHE_STRUMENTO);
        LabValAnaliticoStrumento(n).Dimensiona(RIGHE_STRUMENTO);
    }
    for (int n = 1; n <= 9; ++n) {
        LabAnaliticoZona(n).Dimensiona(RIGHE_PROGRAMMATORE);
        LabValAnaliticoZona(n).Dimensiona(RIGHE_PROGRAMMATORE);
    }
    // The designed layout: every panel in its home container.
    Frm_Cont.Dimensiona(CONTENITORI);
    for (int c = 0; c < CONTENITORI; ++c) {
        Frm_Cont(c).Top = 720;
        Frm_Cont(c).Height = 7335;
    }
    // With every Tag still empty, no container counts as an instrument: pages 1 and 2 get the
    // wide-first layout and page 3 that of ZZZ.
    DimensionaContenitori();
    for (int n = 1; n <= 8; ++n) {
        Riquadro& p = Frm_Analitico(n - 1);
        p.Contenitore = n - 1;
        p.Left = 120;
        p.Top = 240;
        p.Width = 2535;
        p.Height = 6975;
    }
    // Zones P, Q, R go into containers 8-10; zones 4-9 keep Contenitore -1 and sit on pages 4 and
    // 5, three across: n=4 or 7 at Left 240, 5 or 8 at 5160, 6 or 9 at 10080.
    for (int n = 1; n <= 9; ++n) {
        Riquadro& p = Frm_AnaliticoZona(n);
        p.Width = 4575;
        p.Height = 6975;
        if (n <= 3) {
            p.Contenitore = 7 + n;
            p.Left = 120;
            p.Top = 240;
        } else {
            p.Left = 240 + 4920 * ((n - 4) % 3);
            p.Top = 960;
        }
    }
    connect(this, &ModelloFinestra::VisibilitaCambiata, this, [this](bool visibile) {
        if (visibile) Form_Activate();
    });
    for (int n = 1; n <= 8; ++n) CollegaCelle(LabAnaliticoStrumento(n), LabValAnaliticoStrumento(n), n);
    // Programmers journal as units 90..98 (89 + n), the same numbering ColoraValore accepts.
    for (int n = 1; n <= 9; ++n) CollegaCelle(LabAnaliticoZona(n), LabValAnaliticoZona(n), 89 + n);
}

Matrice<Etichetta>& Analitico::LabAnaliticoStrumento(int n) {
    Matrice<Etichetta>* m[] = {&LabAnalitico_1, &LabAnalitico_2, &LabAnalitico_3, &LabAnalitico_4,
                               &LabAnalitico_5, &LabAnalitico_6, &LabAnalitico_7, &LabAnalitico_8};
    return *m[n - 1];
}

Matrice<Etichetta>& Analitico::LabValAnaliticoStrumento(int n) {
    Matrice<Etichetta>* m[] = {&LabValAnalitico_1, &LabValAnalitico_2, &LabValAnalitico_3, &LabValAnalitico_4,
                               &LabValAnalitico_5, &LabValAnalitico_6, &LabValAnalitico_7, &LabValAnalitico_8};
    return *m[n - 1];
}

Etichetta& Analitico::AllarmeRZona(int n) {
    Etichetta* e[] = {&AllarmeR_P, &AllarmeR_Q, &AllarmeR_R, &AllarmeR_S, &AllarmeR_T,
                      &AllarmeR_U, &AllarmeR_V, &AllarmeR_W, &AllarmeR_X};
    return *e[n - 1];
}

Etichetta& Analitico::AllarmeVZona(int n) {
    Etichetta* e[] = {&AllarmeV_P, &AllarmeV_Q, &AllarmeV_R, &AllarmeV_S, &AllarmeV_T,
                      &AllarmeV_U, &AllarmeV_V, &AllarmeV_W, &AllarmeV_X};
    return *e[n - 1];
}

Etichetta& Analitico::AllarmeGZona(int n) {
    Etichetta* e[] = {&AllarmeG_P, &AllarmeG_Q, &AllarmeG_R, &AllarmeG_S, &AllarmeG_T,
                      &AllarmeG_U, &AllarmeG_V, &AllarmeG_W, &AllarmeG_X};
    return *e[n - 1];
}

Etichetta& Analitico::LabStrumentoZona(int n) {
    Etichetta* e[] = {&LabStrumentoP, &LabStrumentoQ, &LabStrumentoR, &LabStrumentoS, &LabStrumentoT,
                      &LabStrumentoU, &LabStrumentoV, &LabStrumentoW, &LabStrumentoX};
    return *e[n - 1];
}

Matrice<Etichetta>& Analitico::LabAnaliticoZona(int n) {
    Matrice<Etichetta>* m[] = {&LabAnalitico_P, &LabAnalitico_Q, &LabAnalitico_R, &LabAnalitico_S, &LabAnalitico_T,
                               &LabAnalitico_U, &LabAnalitico_V, &LabAnalitico_W, &LabAnalitico_X};
    return *m[n - 1];
}

Matrice<Etichetta>& Analitico::LabValAnaliticoZona(int n) {
    Matrice<Etichetta>* m[] = {&LabValAnalitico_P, &LabValAnalitico_Q, &LabValAnalitico_R,
                               &LabValAnalitico_S, &LabValAnalitico_T, &LabValAnalitico_U,
                               &LabValAnalitico_V, &LabValAnalitico_W, &LabValAnalitico_X};
    return *m[n - 1];
}

Riquadro& Analitico::Frm_AnaliticoZona(int n) {
    Riquadro* r[] = {&Frm_AnaliticoP, &Frm_AnaliticoQ, &Frm_AnaliticoR, &Frm_AnaliticoS, &Frm_AnaliticoT,
                     &Frm_AnaliticoU, &Frm_AnaliticoV, &Frm_AnaliticoW, &Frm_AnaliticoX};
    return *r[n - 1];
}

void Analitico::Form_Load() {
    setCaption(Stringa(800));
    const int predefinite[PAGINE] = {801, 802, 803, 2411, 2412};
    // Only SI or YES, in any letter case, shows a page, so "no" hides it and a missing key shows
    // it; an empty caption falls back to the page's default string.
    for (int n = 1; n <= PAGINE; ++n) {
        QString didascalia = LeggiIni("Analitico", QStringLiteral("Tab_%1n").arg(n), QString()).trimmed();
        if (didascalia.isEmpty()) didascalia = Stringa(predefinite[n - 1]);
        const QString mostra = LeggiIni("Analitico", QStringLiteral("Tab_%1v").arg(n), "SI").trimmed().toUpper();
        SSTab.setTabCaption(n - 1, didascalia);
        SSTab.setTabVisible(n - 1, mostra == QLatin1String("SI") || mostra == QLatin1String("YES"));
    }
    DisponiAnalitico(LeggiIni("Analitico", "Seq", "12345678PQR").trimmed());
    Refresh();
}

namespace {
// Any single digit, 0 and 9 included, marks a container as holding an instrument.
bool Cifra(const QString& tag) { return tag.size() == 1 && tag[0] >= QLatin1Char('0') && tag[0] <= QLatin1Char('9'); }
}  // namespace

void Analitico::DisponiAnalitico(const QString& sequenza) {
    // Only the first eleven characters count; containers past a shorter string keep their Tags and
    // panels. A character naming no panel still sets its container's Tag but moves nothing.
    for (int k = 0; k < sequenza.size() && k < CONTENITORI; ++k) {
        const QChar c = sequenza[k].toUpper();
        Riquadro* pannello = nullptr;
        // 'P' gives zone 1 and '3' gives panel 2; a repeated character moves its panel again, into
        // the later container.
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8')) pannello = &Frm_Analitico(c.unicode() - '1');
        else if (c >= QLatin1Char('P') && c <= QLatin1Char('R')) pannello = &Frm_AnaliticoZona(c.unicode() - 'P' + 1);
        if (pannello) {
            pannello->Contenitore = k;
            // ordine_ is never reset, so a panel moved later, even by another call, ranks above
            // every earlier one when the view stacks panels by Ordine.
            pannello->Ordine = ++ordine_;
        }
        Frm_Cont(k).Tag = QString(c);
        Frm_Cont(k).Modificato();
    }
    // Sizing waits until every Tag is set, since page 3's layout reads three Tags at once.
    DimensionaContenitori();
    Refresh();
}

// Pages 1 and 2 open wide for a programmer and narrow for an instrument, by
// the first container's Tag; page 3 by its three Tags (Z a programmer or
// nothing, I an instrument): ZZZ, ZZI and ZII each have their layout, any
// other mix keeps that of ZZZ.
void Analitico::DimensionaContenitori() {
    auto poni = [this](int c, double sinistra, double larghezza) {
        Frm_Cont(c).Left = sinistra;
        Frm_Cont(c).Width = larghezza;
    };
    for (int primo : {0, 4}) {
        // A non-digit Tag in container 0 or 4 makes it 4815 wide with the next three at 2775; a
        // digit gives all four 2775 starting from Left 1440.
        if (!Cifra(Frm_Cont(primo).Tag)) {
            const double sinistre[] = {240, 5400, 8600, 11760};
            for (int i = 0; i < 4; ++i) poni(primo + i, sinistre[i], i == 0 ? 4815 : 2775);
        } else {
            const double sinistre[] = {1440, 4560, 7800, 10920};
            for (int i = 0; i < 4; ++i) poni(primo + i, sinistre[i], 2775);
        }
    }
    const bool i8 = Cifra(Frm_Cont(8).Tag), i9 = Cifra(Frm_Cont(9).Tag), i10 = Cifra(Frm_Cont(10).Tag);
    if (!i8 && !i9 && i10) {
        poni(8, 840, 4815), poni(9, 6120, 4815), poni(10, 11400, 2775);
    } else if (!i8 && i9 && i10) {
        poni(8, 1560, 4815), poni(9, 7080, 2775), poni(10, 10560, 2775);
    } else {
        // The home tags P, Q, R land here: Left 120, 5040, 9960, each 4815 wide.
        poni(8, 120, 4815), poni(9, 5040, 4815), poni(10, 9960, 4815);
    }
}

void Analitico::SSTab_Click() {
    const int pagina = SSTab.Tab;
    for (int c = 0; c < CONTENITORI; ++c) {
        // Containers 0-3 belong to page 0, 4-7 to page 1, 8-10 to page 2; on pages 3 and 4 every
        // container is hidden.
        const int suaPagina = c < 4 ? 0 : c < 8 ? 1 : 2;
        Frm_Cont(c).Visible = suaPagina == pagina;
    }
    // Zones 1-3 are not toggled here; they follow their containers.
    for (int n = 4; n <= 9; ++n) Frm_AnaliticoZona(n).Visible = (n <= 6 ? 3 : 4) == pagina;
    Refresh();
}

void Analitico::Form_Activate() {
    SSTab.Visible = false;
    WindowState = StatoFinestra::Massimizzata;
    Refresh();
    // With every page switched off no page is selected and nothing shows.
    SSTab.Tab = 0;
    int prima = -1;
    for (int p = 0; p < PAGINE && prima < 0; ++p)
        if (SSTab.TabVisible(p)) prima = p;
    SSTab.Tab = prima;
    SSTab_Click();
    SSTab.Visible = true;
    Refresh();
}

Analitico& analitico() { return stazione().Parte<Analitico>(); }
