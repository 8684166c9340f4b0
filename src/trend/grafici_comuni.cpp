/*
 * Holds what both chart windows' models share: toolbar pictures drawn through the button-drawing
 * form, the four limit boxes' places, and the chart handlers of GestoreGrafico. A click on the
 * chart opens the limit box of the zone hit. In that box, keys are filtered, Enter applies the
 * text to the Y range or the dates, and Escape or a lost focus hides it unapplied. A mouse release
 * hides the cursor or toggles the zoom. The handlers reach the window's chart, boxes and flags
 * through Parti().
 */
#include "trend/grafici_comuni.h"

#include "config/impostazioni_internazionali.h"
#include "shell/pulsanti.h"
#include "trend/opzioni_trend.h"

// The form stays shown while DisegnaPulsantiGrafico draws into its picture boxes. The result is
// the first missing picture's index, negative when none is missing: with quante 10 and a result of
// 7, pictures 0 to 6 are copied and 7 to 9 stay empty.
void DisegniBarraGrafico(std::vector<Bitmap>& immagini, const QString& serie, int quante) {
    try {
        frmDisegnaPulsanti& disegno = FrmDisegnaPulsanti();
        disegno.Show();
        const int mancante = DisegnaPulsantiGrafico(serie);
        immagini.clear();
        for (int k = 0; k < quante; ++k)
            immagini.push_back(mancante >= 0 && k >= mancante ? Bitmap() : Bitmap(disegno.pb(k).Disegno));
        disegno.Hide();
    } catch (...) {
    }
}

// Resizing to 4 first makes every index below valid; row i of `posti` goes to box i.
void PostiCaselleLimite(Matrice<CasellaLimite>& caselle, const double (&posti)[4][4]) {
    caselle.Dimensiona(4);
    for (int i = 0; i < 4; ++i) {
        CasellaLimite& c = caselle(i);
        c.Left = posti[i][0];
        c.Top = posti[i][1];
        c.Width = posti[i][2];
        c.Height = posti[i][3];
    }
}

// Zones 1 to 4 map to boxes 0 to 3, and any other zone does nothing. Other open boxes close
// unapplied first, so afterwards only the chosen box is open.
void GestoreGrafico::grfGrafico_Click() {
    const int zona = ZonaLimiteGrafico();
    if (zona < 1 || zona > 4) return;
    const int indice = zona - 1;
    const QString testo = TestoCasella(indice);
    Matrice<CasellaLimite>& caselle = Parti().caselle;
    for (int i = 0; i < 4; ++i)
        if (i != indice && caselle(i).Visible) txtXYlimits_LostFocus(i);
    CasellaLimite& c = caselle(indice);
    c.setText(testo);
    c.Visible = true;
    c.Focus = true;
    CasellaAperta();
}

// Returns the key the box should receive, or 0 to swallow it; TastoLimiteGrafico may change a key,
// as a point into the decimal separator.
int GestoreGrafico::txtXYlimits_KeyPress(int indice, int tasto) {
    if (indice < 0 || indice > 3) return 0;
    const int t = TastoLimiteGrafico(indice, tasto);
    if (t == 13) {
        ApplicaLimite(indice);
        return 0;
    }
    const PartiGrafico p = Parti();
    if (t == 27) {
        p.caselle(indice).Visible = false;
        p.caselle(indice).Focus = false;
        return 0;
    }
    p.grafico.Refresh();
    return t;
}

QString GestoreGrafico::txtXYlimits_Incolla(int indice, const QString& testo) {
    return TestoIncollatoLimiteGrafico(indice, testo);
}

void GestoreGrafico::txtXYlimits_LostFocus(int indice) {
    if (indice < 0 || indice > 3) return;
    const PartiGrafico p = Parti();
    p.caselle(indice).Visible = false;
    p.caselle(indice).Focus = false;
    p.finestra.Refresh();
}

// The box is hidden before its text is parsed, so text that does not parse just closes it, leaving
// the chart unchanged and unrefreshed. Boxes 0 and 1 set the shown Y maximum and minimum; boxes 2
// and 3 pass the parsed date to RegolaDate.
void GestoreGrafico::ApplicaLimite(int indice) {
    const PartiGrafico p = Parti();
    CasellaLimite& c = p.caselle(indice);
    c.Visible = false;
    c.Focus = false;
    GraficoTrend& g = p.grafico;
    if (indice <= 1) {
        double v = 0;
        if (!LimiteAsse(c.Text(), v)) return;  // nothing changes
        const LimitiY prima{g.TrackYDisplayMin, g.TrackYDisplayMax, g.TrackYMin, g.TrackYMax};
        const QString formato = FormatoEtichetteY(g.TrackYLabelFormat);
        const LimitiY dopo = indice == 0 ? ApplicaMassimoY(prima, v, formato) : ApplicaMinimoY(prima, v, formato);
        g.TrackYMin = dopo.scalaMin;
        g.TrackYMax = dopo.scalaMax;
        g.TrackYDisplayMin = dopo.mostratoMin;
        g.TrackYDisplayMax = dopo.mostratoMax;
    } else {
        double t = 0;
        if (!DataLimite(c.Text(), FormatoDataStazione(), FormatoOraStazione(), t)) return;
        const LimitiX dopo = RegolaDate(indice, LimitiX{g.XDisplayMin, g.XDisplayMax, g.XMin, g.XMax}, t);
        // A rule that moves only the dates shown leaves the range as it was.
        g.XMin = dopo.min;
        g.XMax = dopo.max;
        g.XDisplayMin = dopo.mostratoMin;
        g.XDisplayMax = dopo.mostratoMax;
    }
    g.Refresh();
}

// Button 1 hides the cursor. Button 2 flips the zoom flag and takes the shown Y range that
// LimitiZoomGrafico gives for the section. Other buttons do nothing.
void GestoreGrafico::grfGrafico_MouseUp(int pulsante) {
    const PartiGrafico p = Parti();
    if (pulsante == 1) {
        p.cursore.Visible = false;
        return;
    }
    if (pulsante != 2) return;
    p.zoom = !p.zoom;
    const LimitiVista vista = LimitiZoomGrafico(p.sezione, p.zoom);
    GraficoTrend& g = p.grafico;
    g.TrackYDisplayMin = vista.minimo;
    g.TrackYDisplayMax = vista.massimo;
    g.Refresh();
}
