/*
 * Holds the rules behind the limit boxes and the legend as functions of their arguments: clamping
 * new Y and date limits, filtering typed and pasted characters, reading dates, finding the box a
 * click hits, rotating the legend and reading a track mask. Only the Grafico wrappers at the end
 * look up the station's separators and time format. They do so on each call and hand them to
 * TastoLimite and TestoIncollatoLimite.
 */
#include "trend/limiti_grafico.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

#include "config/impostazioni_internazionali.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "settings/file_tracce.h"
#include "trend/opzioni_trend.h"

namespace {
double PotenzaDecimali(const QString& formato) { return std::pow(10.0, DecimaliFormato(formato)); }
// A value as the chart's single-precision limits hold it.
double Singola(double v) { return static_cast<double>(static_cast<float>(v)); }

constexpr int TASTO_INDIETRO = 8, TASTO_INVIO = 13, TASTO_ESC = 27, TASTO_SPAZIO = 32, TASTO_MENO = 45,
              TASTO_PUNTO = 46;

bool Cifra(int tasto) { return tasto >= '0' && tasto <= '9'; }
bool Separatore(int tasto, const QString& separatore) {
    return separatore.size() == 1 && tasto == separatore.at(0).unicode();
}
}  // namespace

// With a format of 2 decimals the power is 100, giving a step of 0.1, a ceiling of 99.99 and a
// floor of -19.99.
double PassoY(const QString& formato) { return 10.0 / PotenzaDecimali(formato); }
double TettoY(const QString& formato) { return 9999.0 / PotenzaDecimali(formato); }
double PavimentoY(const QString& formato) { return -1999.0 / PotenzaDecimali(formato); }

LimitiY ApplicaMassimoY(LimitiY l, double v, const QString& formato) {
    v = Singola(v);
    if (Singola(l.mostratoMin) > v) v = Singola(l.mostratoMin + PassoY(formato));
    if (v > Singola(TettoY(formato))) v = Singola(TettoY(formato));
    if (Singola(l.scalaMax) < v) l.scalaMax = v;
    l.mostratoMax = v;
    return l;
}

// A minimum above the shown maximum drops one step below it and is then raised to the floor; the
// scale's minimum only widens.
LimitiY ApplicaMinimoY(LimitiY l, double v, const QString& formato) {
    v = Singola(v);
    if (Singola(l.mostratoMax) < v) v = Singola(l.mostratoMax - PassoY(formato));
    if (v < Singola(PavimentoY(formato))) v = Singola(PavimentoY(formato));
    if (Singola(l.scalaMin) > v) l.scalaMin = v;
    l.mostratoMin = v;
    return l;
}

// An end before the shown start moves to the start plus PASSO_X, and no end passes `adesso`; the
// full range's end only widens.
LimitiX ApplicaFineX(LimitiX l, double t, double adesso) {
    if (l.mostratoMin > t) t = l.mostratoMin + PASSO_X;
    if (t > adesso) t = adesso;
    if (l.max < t) l.max = t;
    l.mostratoMax = t;
    return l;
}

// A start after the shown end moves to the end minus PASSO_X; the full range's start only widens,
// with no bound toward the past.
LimitiX ApplicaInizioX(LimitiX l, double t) {
    if (l.mostratoMax < t) t = l.mostratoMax - PASSO_X;
    if (l.min > t) l.min = t;
    l.mostratoMin = t;
    return l;
}

// Single quotes toggle literal text; an unquoted a or A marks an AM/PM format. The result holds
// both marker texts in upper and lower case, such as "AMPMampm", so any of their letters can be
// typed; with no marker it is empty.
QString CaratteriMarcatoreOra(const QString& formatoOra, const QLocale& locale) {
    bool virgolette = false, marcatore = false;
    for (const QChar c : formatoOra) {
        if (c == '\'') virgolette = !virgolette;
        else if (!virgolette && (c == 'a' || c == 'A')) marcatore = true;
    }
    if (!marcatore) return QString();
    const QString testi = locale.amText() + locale.pmText();
    return testi.toUpper() + testi.toLower();
}

// Returns the key for box `casella`, possibly changed, or 0 to reject it. Enter and Escape pass
// for any box. Boxes 0 and 1 take numbers, and with a comma separator a typed point returns as a
// comma. Boxes 2 and 3 take dates and times, accepting letters only from `marcatore`.
int TastoLimite(int casella, int tasto, const QString& separatoreDecimale, const QString& separatoreData,
                const QString& separatoreOra, const QString& marcatore) {
    if (tasto == TASTO_INVIO || tasto == TASTO_ESC) return tasto;
    if (casella == 0 || casella == 1) {
        if (Cifra(tasto) || tasto == TASTO_INDIETRO || tasto == TASTO_MENO || Separatore(tasto, separatoreDecimale))
            return tasto;
        if (tasto == TASTO_PUNTO && separatoreDecimale.size() == 1) return separatoreDecimale.at(0).unicode();
        return 0;
    }
    if (casella == 2 || casella == 3) {
        if (Cifra(tasto) || tasto == TASTO_INDIETRO || tasto == TASTO_SPAZIO || Separatore(tasto, separatoreData) ||
            Separatore(tasto, separatoreOra))
            return tasto;
        if (tasto > TASTO_SPAZIO && tasto <= 0xFFFF && marcatore.contains(QChar(tasto))) return tasto;
    }
    return 0;
}

// Each character goes through TastoLimite as if typed, so pasting "1.5" with a comma separator
// gives "1,5". Rejected characters, and any that would act as Enter, Escape or backspace, are
// dropped.
QString TestoIncollatoLimite(int casella, const QString& testo, const QString& separatoreDecimale,
                             const QString& separatoreData, const QString& separatoreOra, const QString& marcatore) {
    QString fuori;
    for (const QChar c : testo) {
        const int tasto =
            TastoLimite(casella, c.unicode(), separatoreDecimale, separatoreData, separatoreOra, marcatore);
        if (tasto == 0 || tasto == TASTO_INVIO || tasto == TASTO_ESC || tasto == TASTO_INDIETRO) continue;
        fuori += QChar(tasto);
    }
    return fuori;
}

// Whitespace is collapsed first. The date with full time, then with hours and minutes, then alone
// are tried, each in the system locale and then the C locale. The first that reads sets `data`, as
// an OLE date.
bool DataLimite(const QString& testo, const QString& formatoData, const QString& formatoOra, double& data) {
    const QString t = testo.simplified();
    if (t.isEmpty()) return false;
    const QString oraCorta = FormatoOreMinuti(formatoOra);
    const QLocale locale;
    for (const QString& formato : {formatoData + ' ' + formatoOra, formatoData + ' ' + oraCorta, formatoData}) {
        if (formato.trimmed().isEmpty()) continue;
        // A two-digit year is read in the station's window, as every two-digit year is.
        QDateTime d = LeggiDataOra(t, formato, locale);
        if (!d.isValid()) d = LeggiDataOra(t, formato, QLocale::c());
        if (!d.isValid()) continue;
        data = DataOle(d);
        return true;
    }
    return false;
}

// Zones 1 and 2 lie near the top-left and bottom-left corners, and zones 3 and 4 in the bottom
// band at left and right; 0 means none. With w 800 and h 400, the point (30, 385) misses zone 2's
// band (359 to 374) and falls in zone 3.
int ZonaGrafico(double x, double y, double w, double h) {
    int zona = 0;
    if (12 < x && x < 51) {
        if (12 < y && y < 27) zona = 1;
        else if (h - 41 < y && y < h - 26) zona = 2;
    }
    if (h - 23 < y && y < h - 8) {
        if (19 < x && x < 111) zona = 3;
        else if (w - 103 < x && x < w - 11) zona = 4;
    }
    return zona;
}

// With [true, false, true, false] and current 2, label 3 is checked, then label 0, which is
// returned. An out-of-range current counts as 0, and an empty list gives -1.
int ProssimaEtichettaLegenda(int corrente, const std::vector<bool>& idonee) {
    const int n = static_cast<int>(idonee.size());
    if (n == 0) return -1;
    if (corrente < 0 || corrente >= n) corrente = 0;
    // From the label after the current one to the last, then from label 0
    // up to the current one (label 0 itself when it is the current one).
    for (int k = corrente + 1; k < n; ++k)
        if (idonee[static_cast<size_t>(k)]) return k;
    for (int k = 0; k < corrente; ++k)
        if (idonee[static_cast<size_t>(k)]) return k;
    if (corrente == 0 && idonee[0]) return 0;
    return -1;
}

// A track past the mask's end or at a non-digit is in the group; a digit counts only if it is 1,
// so "1021" leaves out tracks 1 and 2.
bool TracciaNelGruppo(const QString& maschera, int traccia) {
    if (traccia < 0 || traccia >= maschera.size()) return true;
    const QChar c = maschera.at(traccia);
    if (!c.isDigit()) return true;
    return c.digitValue() == 1;
}

namespace {
// An empty system setting falls back to the given default.
QString SeparatoreSistema(const QString& valore, const QString& predefinito) {
    return valore.isEmpty() ? predefinito : valore;
}

// What the limit boxes take besides digits and signs, on this station.
struct CaratteriCaselle {
    QString decimale, data, ora, marcatore;
};
// Read again on every key or paste, so a change to the station's settings applies at once.
CaratteriCaselle CaratteriDelSistema() {
    const auto& ii = ImpostazioniInternazionali();
    return {SeparatoreSistema(ii.SeparatoreDecimale, SeparatoreDecimale()),
            SeparatoreSistema(ii.SeparatoreData, QStringLiteral("/")),
            SeparatoreSistema(ii.SeparatoreOra, QStringLiteral(":")),
            CaratteriMarcatoreOra(FormatoOraStazione(), QLocale())};
}
}  // namespace

int TastoLimiteGrafico(int casella, int tasto) {
    const CaratteriCaselle s = CaratteriDelSistema();
    return TastoLimite(casella, tasto, s.decimale, s.data, s.ora, s.marcatore);
}

QString TestoIncollatoLimiteGrafico(int casella, const QString& testo) {
    const CaratteriCaselle s = CaratteriDelSistema();
    return TestoIncollatoLimite(casella, testo, s.decimale, s.data, s.ora, s.marcatore);
}
