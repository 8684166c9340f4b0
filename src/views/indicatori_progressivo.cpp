/*
 * Drives the plant frames of the progress window from values the callers pass in: the state and
 * segment-type pictures, the progress cursor with its percentage, and the rebuilt line array of a
 * diagram. The public functions either pick one frame or, for a number outside the range, loop
 * over every frame, and the helpers in the anonymous namespace change one frame. MostraAvanzamento
 * reads the line array that CreaLineeDiagramma rebuilds and the durations in DurateDiagramma.
 */
#include "views/indicatori_progressivo.h"

#include <cmath>
#include <stdexcept>

#include "platform/numeri.h"
#include "views/form_progressivo.h"

namespace {
// Coordinates outside the drawing: the cursor and the template line are hidden by moving them
// here, not by unloading them.
constexpr double CURSORE_PARCHEGGIATO = -100;
constexpr double LINEA_PARCHEGGIATA = -5000;

void StatoCorniceImpianto(int k, const QString& l, int32_t stato) {
    FormProgressivo& f = formProgressivo();
    const bool v = l == "V", g = l == "G", r = l == "R", c = l == "C";
    f.Img_Run(k).Visible = v;
    f.Img_Att(k).Visible = g || c;
    f.Img_Stop(k).Visible = r;
    f.Cmd_InviaProgramma(k).Enabled = (g || r) && f.SelezioneDaChiavi;
    // HOLD and HOLD-off pictures are complementary except for "C", where both are hidden.
    f.Img_Hold(k).Visible = v && stato == 3;
    f.Img_Ctrl(k).Visible = c;
    f.Img_Hold_Off(k).Visible = !c && !(v && stato == 3);
    if (!v) f.LabPrgAttivo(k).setCaption(QStringLiteral("---"));
}

void TipoCorniceImpianto(int k, int32_t tipo) {
    Matrice<Immagine>& immagini = formProgressivo().ImgTipoSegmento(k);
    // A negative type lights picture 3; a type above 3 matches no index, so all four pictures are
    // hidden.
    const int32_t acceso = tipo < 0 ? 3 : tipo;
    for (int i = 0; i < 4; ++i) immagini(i).Visible = i == acceso;
}

void ParcheggiaCursore(Linea& cursore) {
    cursore.X1 = CURSORE_PARCHEGGIATO;
    cursore.X2 = CURSORE_PARCHEGGIATO;
}
}  // namespace

void MostraStatoProgrammatore(int numeroProgrammatore, const QString& lettera, int32_t stato) {
    // Only the first character counts, so " v" and "Vx" both count as "V".
    const QString l = lettera.trimmed().left(1).toUpper();
    if (numeroProgrammatore < 0) {
        for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) StatoCorniceImpianto(k, l, stato);
    } else if (numeroProgrammatore >= 1 && numeroProgrammatore <= FormProgressivo::NUMERO_DIAGRAMMI) {
        StatoCorniceImpianto(numeroProgrammatore - 1, l, stato);
    }
}

void MostraTipoSegmento(int diagramma, int32_t tipoSegmento) {
    if (diagramma >= 0 && diagramma < FormProgressivo::NUMERO_DIAGRAMMI) {
        TipoCorniceImpianto(diagramma, tipoSegmento);
        return;
    }
    for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) TipoCorniceImpianto(k, tipoSegmento);
}

double PosizioneCursore(double x1, double x2, double durata, int32_t residuo) {
    // Elapsed seconds, rounded and clamped to 0..durata. With a durata of 0, e is 0 and x1 is
    // returned, so the division below never sees zero. Example: x1 100, x2 500, durata 40, residuo
    // 10 gives e 30 and x = 100 + 10 × 30 = 400.
    double e = std::nearbyint(durata - static_cast<double>(residuo));
    if (e < 0) e = 0;
    if (e > durata) e = durata;
    if (e == 0) return static_cast<float>(x1);
    if (e >= durata) return static_cast<float>(x2);
    double x = x1 + std::fabs((x2 - x1) / durata) * e;
    if (x > x2) x = x2;
    return static_cast<float>(x);
}

QString TestoPercentuale(double posizione, double larghezzaScala) {
    double p = larghezzaScala != 0 ? static_cast<float>(100.0 * posizione / larghezzaScala) : 0.0;
    // The negated test also turns a NaN into 0.
    if (!(p > 0)) p = 0;
    return FormattaValore(p, 1) + QStringLiteral("%");
}

void MostraAvanzamento(int diagramma, int16_t segmento, int32_t tempoResiduo) {
    if (diagramma < 0 || diagramma >= FormProgressivo::NUMERO_DIAGRAMMI) return;
    FormProgressivo& f = formProgressivo();
    Linea& cursore = f.Lin_Prog(diagramma);
    double x = CURSORE_PARCHEGGIATO;
    if (segmento == -1) {
        f.Lab_Percent(diagramma).Visible = false;
    } else {
        f.Lab_Percent(diagramma).Visible = true;
        // The running segment's duration in this frame's own drawing; a
        // segment the drawing has no line for sets the cursor at 0.
        const auto& durate = f.DurateDiagramma[static_cast<size_t>(diagramma)];
        // Durations and lines are checked separately because each array has its own size. A
        // segment with no line gives x1 = x2 = 0, so the cursor sits at 0.
        const double d = segmento >= 0 && segmento < FormProgressivo::DURATE_DIAGRAMMA
                             ? durate[static_cast<size_t>(segmento)]
                             : 0;
        MatriceDinamica<Linea>& linee = f.LineeDiagramma(diagramma);
        double x1 = 0, x2 = 0;
        if (segmento >= 0 && segmento < linee.Count()) {
            x1 = linee(segmento).X1;
            x2 = linee(segmento).X2;
        }
        x = PosizioneCursore(x1, x2, d, tempoResiduo);
    }
    cursore.X1 = x;
    cursore.X2 = x;
    f.Lab_Percent(diagramma).setCaption(TestoPercentuale(x, f.Pic_Diagramma(diagramma).ScaleWidth));
}

void CreaLineeDiagramma(int numeroProgrammatore, int ultimoSegmento) {
    FormProgressivo& f = formProgressivo();
    if (numeroProgrammatore >= 1 && numeroProgrammatore <= FormProgressivo::NUMERO_DIAGRAMMI) {
        MatriceDinamica<Linea>& linee = f.LineeDiagramma(numeroProgrammatore - 1);
        while (linee.Count() > 1) linee.Unload(linee.Count() - 1);
        Linea& zero = linee(0);
        zero.Y1 = LINEA_PARCHEGGIATA;
        zero.Y2 = LINEA_PARCHEGGIATA;
        zero.Tag.clear();
        // An ultimoSegmento of 0 or less leaves only the parked template; 3 makes elements 1, 2
        // and 3.
        for (int i = 1; i <= ultimoSegmento; ++i) {
            linee.Load(i);
            Linea& l = linee(i);
            l.BorderColor = zero.BorderColor;
            l.BorderWidth = zero.BorderWidth;
            l.X1 = zero.X1;
            l.X2 = zero.X2;
            l.Y1 = zero.Y1;
            l.Y2 = zero.Y2;
            l.Visible = true;
            l.Tag.clear();
        }
    }
    if (numeroProgrammatore >= 1 && numeroProgrammatore <= FormProgressivo::NUMERO_DIAGRAMMI)
        ParcheggiaCursore(f.Lin_Prog(numeroProgrammatore - 1));
}
