/*
 * Implements the chart options dialog's input rules on the boxes' texts: key filtering, clamping
 * of the count boxes, and the axis-limit checks. The limit checks read each box through
 * LimiteOppureZeroOpz and take the format's bounds and step from PassiDiOpz. They write results
 * back through FormattaValore in the format's decimals. VerificaScala and VerificaZoom fix one box
 * at a time. LasciaZoom, CambiaFormatoLimiti and VerificaLimitiDaSalvare chain them, scale boxes
 * before zoom boxes so the zoom checks see the corrected scale, and ContieniZoomOpz pulls the zoom
 * range inside the scale.
 */
#include "trend/verifiche_opzioni.h"

#include "platform/numeri.h"
#include "platform/stringhe.h"
#include "trend/opzioni_trend.h"

#include <cmath>

namespace {
// A limit box's number, single precision; false when the text does not convert.
bool NumeroLimiteOpz(const QString& testo, float& valore) {
    double v = 0;
    if (!LimiteAsse(testo, v)) return false;
    valore = static_cast<float>(v);
    return true;
}

// A limit box's number as the checks read it: a text that does not convert is 0.
float LimiteOppureZeroOpz(const QString& testo) {
    float v = 0;
    return NumeroLimiteOpz(testo, v) ? v : 0.0f;
}

// Bounds and step of a label format with decimali decimals: alto and basso are the largest and
// smallest values the format allows, and passo is one unit of its last decimal.
struct PassiFormatoOpz {
    int decimali;
    float alto, basso, passo;
};

PassiFormatoOpz PassiDiOpz(const QString& formato) {
    const int d = DecimaliFormato(formato);
    const float scala = static_cast<float>(std::pow(10.0, d));
    return {d, 9999.0f / scala, -1999.0f / scala, 1.0f / scala};
}

QString ScriviLimiteOpz(float valore, int decimali) { return FormattaValore(static_cast<double>(valore), decimali); }

// Only the exact text "MIN" selects the minimum; any other kind, an empty one too, is treated as
// the maximum.
bool MinimoOpz(const QString& tipo) { return tipo == QLatin1String("MIN"); }

// Keeps the zoom range inside the scale range, the minimum not above the
// maximum: each zoom box out of the scale takes the scale box's text, then a
// zoom minimum above the zoom maximum takes the maximum's text.
void ContieniZoomOpz(LimitiOpzioni& l) {
    const float m = LimiteOppureZeroOpz(l.Min), mm = LimiteOppureZeroOpz(l.Max);
    float z = 0, zz = 0;
    // A zoom minimum that does not convert or lies below the scale minimum copies the scale
    // minimum's text, and one above the scale maximum copies that. Example: Min "0", Max "100" and
    // MinZoom "150" give MinZoom "100".
    if (!NumeroLimiteOpz(l.MinZoom, z) || z < m) l.MinZoom = l.Min;
    else if (z > mm) l.MinZoom = l.Max;
    if (!NumeroLimiteOpz(l.MaxZoom, zz) || zz > mm) l.MaxZoom = l.Max;
    else if (zz < m) l.MaxZoom = l.Min;
    // Runs after both zoom boxes are inside the scale, so copying the maximum's text keeps the
    // minimum inside it too.
    if (LimiteOppureZeroOpz(l.MinZoom) > LimiteOppureZeroOpz(l.MaxZoom)) l.MinZoom = l.MaxZoom;
}
}  // namespace

// Only the interval and limit boxes act on Enter.
bool PrendeInvio(CasellaOpzioni casella) {
    return casella != CasellaOpzioni::Divisioni && casella != CasellaOpzioni::Spessore;
}

bool PrendeCancella(CasellaOpzioni casella) { return casella != CasellaOpzioni::Spessore; }

// Works character by character and keeps their order. Where "-" or the separator stand, and how
// many there are, is left to the limit checks, which read a text that does not convert as 0.
// Example with separator ',' in a limit box: "1.5a" becomes "1,5".
QString FiltraCaratteri(CasellaOpzioni casella, const QString& testo, QChar separatore) {
    QString uscita;
    for (QChar c : testo) {
        switch (casella) {
            case CasellaOpzioni::Divisioni:
                if (c >= '0' && c <= '5') uscita += c;
                break;
            case CasellaOpzioni::Spessore:
                if (c >= '1' && c <= '3') uscita += c;
                break;
            case CasellaOpzioni::Intervallo:
                if (c >= '0' && c <= '9') uscita += c;
                break;
            case CasellaOpzioni::Limite:
                if (c == separatore || c == '-' || (c >= '0' && c <= '9')) uscita += c;
                else if (c == '.') uscita += separatore;
                break;
        }
    }
    return uscita;
}

int ValoreConteggio(const QString& testo) {
    int32_t n = 0;
    // A value that ArrotondaInt32 cannot turn into a 32-bit integer gives 0.
    return ArrotondaInt32(Val(testo), n) ? n : 0;
}

QString CorreggiDivisioni(const QString& testo) {
    const double v = Val(testo);
    if (v < 0) return QStringLiteral("0");
    if (v > 5) return QStringLiteral("5");
    // An in-range text is returned as typed, not rewritten.
    return testo;
}

QString CorreggiSpessore(const QString& testo) {
    const double v = Val(testo);
    if (v < 1) return QStringLiteral("1");
    if (v > 3) return QStringLiteral("3");
    return testo;
}

QString CorreggiIntervallo(const QString& testo, bool secondi) {
    QString t = testo;
    // The seconds floor comes first so that the 1 to 60 bounds still apply afterwards. Example:
    // seconds "5" gives "10", minutes "0" gives "1", and "75" in either unit gives "60".
    if (secondi && Val(t) < 10) t = QStringLiteral("10");
    if (Val(t) < 1) t = QStringLiteral("1");
    if (Val(t) > 60) t = QStringLiteral("60");
    return t;
}

QString IntervalloPerSecondi(const QString& testo) { return Val(testo) < 20 ? QStringLiteral("20") : testo; }

void VerificaScala(LimitiOpzioni& l, const QString& tipo) {
    // Example with a one-decimal format: the bounds are -199.9 and 999.9 and the step is 0.1. Min
    // "-500" with Max "20" becomes -199.9, and Min "30" with Max "20" becomes 19.9, one step below
    // the maximum.
    float mm = LimiteOppureZeroOpz(l.Max), m = LimiteOppureZeroOpz(l.Min);
    const PassiFormatoOpz p = PassiDiOpz(l.Formato);
    if (MinimoOpz(tipo)) {
        if (p.basso > m) m = p.basso;
        if (m > mm) m = mm - p.passo;
        l.Min = ScriviLimiteOpz(m, p.decimali);
    } else {
        if (p.alto < mm) mm = p.alto;
        if (mm < m) mm = m + p.passo;
        l.Max = ScriviLimiteOpz(mm, p.decimali);
    }
}

void VerificaZoom(LimitiOpzioni& l, const QString& tipo) {
    float zz = LimiteOppureZeroOpz(l.MaxZoom), z = LimiteOppureZeroOpz(l.MinZoom);
    const PassiFormatoOpz p = PassiDiOpz(l.Formato);
    if (MinimoOpz(tipo)) {
        if (p.basso > z) z = p.basso;
        if (z > zz) z = zz - p.passo;
        l.MinZoom = ScriviLimiteOpz(z, p.decimali);
        // The zoom minimum is then pulled into the scale: outside it on either side, it takes the
        // scale minimum's text.
        if (LimiteOppureZeroOpz(l.Min) > LimiteOppureZeroOpz(l.MinZoom)) l.MinZoom = l.Min;
        if (LimiteOppureZeroOpz(l.Max) < LimiteOppureZeroOpz(l.MinZoom)) l.MinZoom = l.Min;
    } else {
        if (p.alto < zz) zz = p.alto;
        if (zz < z) zz = z + p.passo;
        l.MaxZoom = ScriviLimiteOpz(zz, p.decimali);
        // Above the scale maximum the zoom maximum takes its text; a zoom maximum below the scale
        // minimum is left to ContieniZoomOpz.
        if (LimiteOppureZeroOpz(l.Max) < LimiteOppureZeroOpz(l.MaxZoom)) l.MaxZoom = l.Max;
        // The scale minimum may have been raised above both zoom limits since
        // the zoom minimum was last checked: the whole zoom range comes back
        // into the scale.
        ContieniZoomOpz(l);
    }
}

void LasciaZoom(LimitiOpzioni& l, const QString& tipo) {
    // The scale box is checked first so that the zoom box is compared against the corrected scale
    // limit.
    VerificaScala(l, tipo);
    float z = 0;
    if (MinimoOpz(tipo)) {
        if (!NumeroLimiteOpz(l.MinZoom, z) || LimiteOppureZeroOpz(l.Min) > z) l.MinZoom = l.Min;
    } else {
        if (!NumeroLimiteOpz(l.MaxZoom, z) || LimiteOppureZeroOpz(l.Max) < z) l.MaxZoom = l.Max;
    }
}

void CambiaFormatoLimiti(LimitiOpzioni& l, const QString& formato) {
    l.Formato = formato;
    const int d = PassiDiOpz(formato).decimali;
    // Each box is rewritten with the new decimals before any check, so a text that does not
    // convert becomes 0 written in the new format.
    for (QString* casella : {&l.Max, &l.MaxZoom, &l.Min, &l.MinZoom})
        *casella = ScriviLimiteOpz(LimiteOppureZeroOpz(*casella), d);
    // Scale boxes come before zoom boxes, and the zoom maximum comes last, so that its
    // ContieniZoomOpz pass leaves the final zoom range inside the final scale.
    VerificaScala(l, QStringLiteral("MIN"));
    VerificaScala(l, QStringLiteral("MAX"));
    VerificaZoom(l, QStringLiteral("MIN"));
    VerificaZoom(l, QStringLiteral("MAX"));
}

void VerificaLimitiDaSalvare(LimitiOpzioni& l) {
    VerificaScala(l, QStringLiteral("MIN"));
    VerificaScala(l, QStringLiteral("MAX"));
    LasciaZoom(l, QStringLiteral("MIN"));
    LasciaZoom(l, QStringLiteral("MAX"));
    // LasciaZoom holds each zoom box only against its own scale limit. This last pass catches a
    // zoom minimum above the scale maximum and a crossed zoom range.
    ContieniZoomOpz(l);
}

QString SpiegazioneFiltroEventi(int casella) {
    // A box outside 0 to 6 gives an empty text; boxes 0 to 6 map onto seven consecutive string
    // entries starting at 1438.
    if (casella < 0 || casella > 6) return QString();
    return Stringa(1438 + casella);
}
