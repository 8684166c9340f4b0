#include "recipes/grafico_ricetta.h"

#include <algorithm>
#include <cmath>

#include "platform/numeri.h"
#include "recipes/durate_segmenti.h"
#include "recipes/frm_programmer.h"
#include "run/misura_iniziale.h"

namespace {

// The event colours, by column (red, green, blue).
constexpr int COLORI_COLONNE[NUMERO_EVENTI][3] = {
    {255, 128, 255}, {192, 0, 192}, {64, 0, 64},   {0, 0, 128},    {0, 255, 0},  {0, 128, 0},   {255, 128, 0},
    {255, 128, 128}, {128, 128, 128}, {64, 64, 0}, {192, 64, 0}, {192, 192, 0}, {128, 64, 64}, {192, 0, 0}};

quint32 Colore(int r, int g, int b) {
    return static_cast<quint32>(r) | (static_cast<quint32>(g) << 8) | (static_cast<quint32>(b) << 16);
}

void Posa(ElementoGrafico& e, float x1, float y1, float x2, float y2) {
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
}

// A set-point text as a height: a comma or a point its decimal mark; a text
// that is no number (or no finite one) gives nothing.
bool QuotaSetPoint(const QString& testo, float& quota) {
    double v = 0;
    if (!NumeroDaRicetta(testo, v)) return false;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return false;
    quota = f;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The data

ElementoGrafico& MatriceGrafico::operator()(int i) {
    if (Esiste(i)) return el_[static_cast<size_t>(i)];
    scarto_ = ElementoGrafico();
    return scarto_;
}

const ElementoGrafico& MatriceGrafico::operator()(int i) const {
    if (Esiste(i)) return el_[static_cast<size_t>(i)];
    scarto_ = ElementoGrafico();
    return scarto_;
}

bool MatriceGrafico::Load(int i) {
    if (i != Count()) return false;
    ElementoGrafico e = el_[0];
    e.Visible = false;
    el_.push_back(e);
    return true;
}

bool MatriceGrafico::Unload(int i) {
    if (i < 1 || i != Count() - 1) return false;
    el_.pop_back();
    return true;
}

GraficoRicetta::GraficoRicetta() {
    // The design elements, in twips of the picture: the profile line, the bars
    // in four groups of up to four, the connectors in a row.
    ElementoGrafico& p = lnProgr(0);
    p.BorderColor = Colore(64, 0, 0);
    p.BorderWidth = 2;
    Posa(p, 240, 480, 240, 1200);
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        const quint32 colore = Colore(COLORI_COLONNE[k][0], COLORI_COLONNE[k][1], COLORI_COLONNE[k][2]);
        // Columns 0..3 form the first group, then groups of four from column 4.
        const int gruppo = k < 4 ? 0 : 1 + (k - 4) / 4, membro = k < 4 ? k : (k - 4) % 4;
        ElementoGrafico& b = Barre(k)(0);
        b.BorderColor = colore;
        b.BorderStyle = StileLinea::Punteggiata;
        const float x = 240.0f + 840.0f * static_cast<float>(gruppo), y = 2880.0f - 240.0f * static_cast<float>(membro);
        Posa(b, x, y, x + 480, y);
        ElementoGrafico& c = Connettori(k)(0);
        c.BorderColor = colore;
        c.BorderStyle = StileLinea::Punteggiata;
        const float xc = 4080.0f + 240.0f * static_cast<float>(k) + 240.0f * static_cast<float>(gruppo);
        Posa(c, xc, 2520, xc, 3000);
    }
    for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) Matrice(m)(0).Ordine = m;
}

MatriceGrafico& GraficoRicetta::Matrice(int ordine) {
    MatriceGrafico* m[NUMERO_MATRICI_GRAFICO] = {
        &lnProgr,  &ln_Ev01,  &ln_Ev02,  &ln_Ev03,  &ln_Ev04,  &ln_Ev10,  &ln_Ev11,  &ln_Ev12,  &ln_Ev13,  &ln_Ev14,
        &ln_Ev15,  &ln_Ev16,  &ln_Ev17,  &ln_Ev18,  &ln_Ev19,  &ln_Ev01v, &ln_Ev02v, &ln_Ev03v, &ln_Ev04v, &ln_Ev10v,
        &ln_Ev11v, &ln_Ev12v, &ln_Ev13v, &ln_Ev14v, &ln_Ev15v, &ln_Ev16v, &ln_Ev17v, &ln_Ev18v, &ln_Ev19v};
    return *m[ordine];
}

const MatriceGrafico& GraficoRicetta::Matrice(int ordine) const {
    return const_cast<GraficoRicetta*>(this)->Matrice(ordine);
}

// ---------------------------------------------------------------------------
// The editor's routines

void CreaLineeGraficoRicetta() {
    frmProgrammer& f = FrmProgrammer();
    GraficoRicetta& g = f.Grafico;
    // Clearing, decided on the profile array alone: highest index first.
    if (g.lnProgr.Count() > 1)
        for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
            MatriceGrafico& a = g.Matrice(m);
            for (int i = a.Count() - 1; i >= 1; --i) a.Unload(i);
        }
    int fronte = 0;
    for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
        MatriceGrafico& a = g.Matrice(m);
        a(0).Y1 = QUOTA_NASCOSTA;
        a(0).Y2 = QUOTA_NASCOSTA;
        for (int i = 0; i < a.Count(); ++i) fronte = std::max(fronte, a(i).Ordine);
    }
    // Creation: every new element (or one that was there already) takes the
    // look and place of element 0 and comes to the front.
    for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
        MatriceGrafico& a = g.Matrice(m);
        const int elementi = f.Cmb_Spezzate.ListCount();
        for (int i = 1; i < elementi; ++i) {
            a.Load(i);
            if (!a.Esiste(i)) continue;
            ElementoGrafico& e = a(i);
            const ElementoGrafico& zero = a(0);
            e.BorderColor = zero.BorderColor;
            e.BorderWidth = zero.BorderWidth;
            e.X1 = zero.X1;
            e.X2 = zero.X2;
            e.Y1 = zero.Y1;
            e.Y2 = zero.Y2;
            e.Visible = true;
            e.Ordine = ++fronte;
        }
    }
    g.Modificato();
}

void DisegnaGraficoRicetta() {
    frmProgrammer& f = FrmProgrammer();
    GraficoRicetta& g = f.Grafico;
    // 1. Durations cleared.
    for (int i = 0; i < NUMERO_SEGMENTI; ++i) g.DurataSegmentoGrafico[static_cast<size_t>(i)] = 0;
    g.DurataTotaleGrafico = 0;
    // 2. The initial set point.
    double iniziale = 0;
    if (f.Opt_SPInit(0).Value() == 1) iniziale = static_cast<double>(ValoreMisuratoIniziale());
    else iniziale = ValoreDaRicetta(f.Lab_SP_Ini.Caption());
    // 3. Everything to the hidden height, keeping its X.
    for (int i = 0; i < NUMERO_SEGMENTI; ++i)
        for (int m = 0; m < NUMERO_MATRICI_GRAFICO; ++m) {
            MatriceGrafico& a = g.Matrice(m);
            if (!a.Esiste(i)) continue;
            a(i).Y1 = QUOTA_NASCOSTA;
            a(i).Y2 = QUOTA_NASCOSTA;
        }
    g.Modificato();
    // 4. The drawn count: the leading rows with a set point, less a last row
    // without a time.
    int n = 0;
    while (n < NUMERO_SEGMENTI && !f.txtSP(n).Text().isEmpty()) ++n;
    if (n == 0) return;
    if (f.txtSP(n - 1).Text().isEmpty() || f.txtTime(n - 1).Text().isEmpty()) --n;
    if (n < 1) return;
    // 5. Durations by time type, in 64 bits.
    const int decimali = f.DecimaliProgrammatore;
    int64_t precedente = 0;
    for (int i = 0; i < n; ++i) {
        const double prima = i == 0 ? iniziale : ValoreDaRicetta(f.txtSP(i - 1).Text());
        const double salita = std::fabs(ValoreDaRicetta(f.txtSP(i).Text()) - prima);
        const int64_t d = DurataSegmentoSecondi(f.TipoTempo[static_cast<size_t>(i)], f.txtTime(i).Text(), salita,
                                                decimali, precedente);
        precedente = d;
        g.DurataSegmentoGrafico[static_cast<size_t>(i)] = static_cast<double>(d);
        g.DurataTotaleGrafico += static_cast<double>(d);
    }
    // 6. The total time label.
    f.lbX(1).setCaption(TestoDurataTotale(g.DurataTotaleGrafico));
    // 7. The scale: a total of 0 leaves the width as it was.
    g.ScaleLeft = 0;
    if (g.DurataTotaleGrafico != 0) g.ScaleWidth = g.DurataTotaleGrafico;
    g.ScaleTop = f.FondoScala;
    g.ScaleHeight = static_cast<double>(-(std::fabs(f.FondoScala) + std::fabs(f.InizioScala)));
    // 8. The profile and, segment by segment, the event bars.
    double x = 0;
    for (int i = 0; i < n; ++i) {
        const double d = g.DurataSegmentoGrafico[static_cast<size_t>(i)];
        ElementoGrafico& p = g.lnProgr(i);
        p.X1 = static_cast<float>(x);
        p.X2 = static_cast<float>(x + d);
        float quota = 0;
        if (i == 0) {
            if (std::isfinite(static_cast<float>(iniziale))) p.Y1 = static_cast<float>(iniziale);
        }
        else if (QuotaSetPoint(f.txtSP(i - 1).Text(), quota)) p.Y1 = quota;
        if (QuotaSetPoint(f.txtSP(i).Text(), quota)) p.Y2 = quota;
        x += d;
        for (int k = 0; k < NUMERO_EVENTI; ++k) {
            if (!f.Lab_Spez(k + 5).FontUnderline) continue;
            MatriceGrafico& barre = g.Barre(k);
            if (!barre.Esiste(i)) continue;
            ElementoGrafico& b = barre(i);
            b.X1 = p.X1;
            b.X2 = p.X2;
            const double offset = f.Check(k + 1)(i).Value() == 1 ? OFFSET_EVENTO_ACCESO : OFFSET_EVENTO_SPENTO;
            const float livello = static_cast<float>(static_cast<double>(f.OffsetEventi[static_cast<size_t>(k)]) + offset);
            b.Y1 = livello;
            b.Y2 = livello;
        }
    }
    // 9. The connectors of the shown columns, and the end-of-program reset.
    for (int k = 0; k < NUMERO_EVENTI; ++k) {
        if (!f.Lab_Spez(k + 5).FontUnderline) continue;
        MatriceGrafico& barre = g.Barre(k);
        MatriceGrafico& connettori = g.Connettori(k);
        const int scelti = f.Cmb_Spezzate.ListIndex() + 1;
        int i = 0;
        for (; i < scelti; ++i) {
            if (!connettori.Esiste(i) || !barre.Esiste(i)) continue;
            ElementoGrafico& c = connettori(i);
            c.X1 = barre(i).X2;
            c.X2 = barre(i).X2;
            c.Y1 = barre(i).Y1;
            if (barre.Esiste(i + 1)) c.Y2 = barre(i + 1).Y1;
        }
        if (f.Cmb_ResetEventi.ListIndex() != 0) continue;
        if (!connettori.Esiste(i) || !barre.Esiste(i - 1)) continue;
        ElementoGrafico& r = connettori(i);
        r.X1 = barre(i - 1).X2 - ANTICIPO_RESET;
        r.X2 = barre(i - 1).X2 - ANTICIPO_RESET;
        r.Y1 = barre(i - 1).Y1;
        r.Y2 = static_cast<float>(static_cast<double>(f.OffsetEventi[static_cast<size_t>(k)]) + OFFSET_EVENTO_SPENTO);
    }
}
