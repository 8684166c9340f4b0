/*
 * Holds the recipe editor's box rules as stateless functions. The key filters return the key to
 * let through, or 0 to swallow it. The Lascia and Formatta functions rewrite a box's text when the
 * box is left. Time texts pass through NormalizzaTempo and then LimitaSecondi; number texts are
 * parsed with the platform's readers and written back with FormattaValore or TestoNumeroSemplice.
 */
#include "recipes/ingresso_ricetta.h"


#include <cmath>
#include <limits>

#include "platform/numeri.h"
#include "recipes/frm_programmer.h"

namespace {

// ASCII code of ':', the key the time filter treats as the field separator.
constexpr int CODICE_DUE_PUNTI = 58;

bool TastoCifra(int tasto) { return tasto >= '0' && tasto <= '9'; }

// The number in the last two characters of a text, read from their start:
// 0 when they do not start with a digit.
int UltimeDue(const QString& t) {
    // For example "12:75" reads 75, "12:5" reads 0 because its last two characters start with ':',
    // and "3a" reads 3.
    const QString due = t.right(2);
    int v = 0, letti = 0;
    for (QChar c : due) {
        if (!c.isDigit()) break;
        v = v * 10 + c.digitValue();
        ++letti;
    }
    return letti ? v : 0;
}

// The usual normalising of a time text: padded single fields, the colon
// third; `malformato` for anything else. Five characters with the colon
// third and six or more are left as they are.
QString NormalizzaTempo(const QString& t, const QString& malformato) {
    // The colon's one-based position, so 3 means it sits after two characters. Traces: "5" gives
    // "05:00", "12:" gives "12:00", "12:3" gives "12:03", and "1:5" is malformed. An empty text
    // falls to the default and stays empty.
    const int due = t.indexOf(':') + 1;  // 0: no colon
    switch (t.size()) {
    case 1: return due ? malformato : "0" + t + ":00";
    case 2: return due ? malformato : t + ":00";
    case 3: return due == 3 ? t + "00" : malformato;
    case 4: return due == 3 ? t.left(3) + "0" + t.right(1) : malformato;
    case 5: return due == 3 ? t : malformato;
    default: return t;
    }
}

// Only the last two characters are limited: a longer first field stays.
QString LimitaSecondi(const QString& t) {
    if (t.size() >= 2 && UltimeDue(t) > 59) return t.left(t.size() - 2) + "59";
    return t;
}

int DecimaliAmmessi(int d) { return d < 0 ? 0 : d > 10 ? 10 : d; }

}  // namespace

TastoTempo FiltraTastoTempo(const QString& testo, int tasto) {
    TastoTempo r;
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) {
        r.tasto = tasto;
        return r;
    }
    if (!(TastoCifra(tasto) || tasto == CODICE_DUE_PUNTI)) return r;
    QString t = testo;
    int k = tasto;
    // A colon typed first, or after one digit, rewrites the text to two digits and a colon. The
    // text is then three long, so the check below swallows the colon key itself.
    if (t.isEmpty() && k == CODICE_DUE_PUNTI) {
        t = "00:";
        r.testo = t;
        r.cursore = 3;
    }
    if (t.size() == 1 && k == CODICE_DUE_PUNTI) {
        t = "0" + t + ":";
        r.testo = t;
        r.cursore = 3;
    }
    // Once two characters stand without a colon, only the colon passes: "12" takes ':' but refuses
    // '3'.
    if (t.size() > 1 && !t.contains(':') && k != CODICE_DUE_PUNTI) k = 0;
    if (t.size() > 2 && k == CODICE_DUE_PUNTI) k = 0;
    if (t.size() >= 5) k = 0;
    r.tasto = k;
    return r;
}

bool TimerVuoto(const QString& testo) { return testo.isEmpty() || testo == "--.--"; }

QString LasciaTimer(const QString& testo) {
    // "No time" stays no time: the placeholder is never read as a zero time.
    if (TimerVuoto(testo)) return "--.--";
    return LimitaSecondi(NormalizzaTempo(testo, "00.00"));
}

QString LasciaDurata(const QString& testo) {
    QString t = testo.isEmpty() ? QString("00:01") : NormalizzaTempo(testo, "00:01");
    // A zero time of either form, "00:00" or one normalised to it such as "0", becomes the
    // shortest duration.
    if (t.left(2) == "00" && t.right(2) == "00") t = "00:01";
    return LimitaSecondi(t);
}

int TastoGradiente(const QString& testo, int tasto) {
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) return tasto;
    if (TastoCifra(tasto) && testo.size() < 5) return tasto;
    return 0;
}

QString LasciaGradiente(const QString& testo) {
    const double v = Val(testo);
    // Written as !(v >= 1) so a NaN value also becomes "1". "0" gives "1", "12000" gives "9999",
    // and a text in range is returned as typed.
    if (!(v >= 1)) return "1";
    if (v > 9999) return "9999";
    return testo;
}

int TastoSetPoint(const QString& testo, int tasto) {
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) return tasto;
    if (tasto == ',' || tasto == '-' || tasto == '.' || TastoCifra(tasto)) return testo.size() == 5 ? 0 : tasto;
    return 0;
}

int TastoPID(const QString& testo, int tasto) {
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) return tasto;
    if (tasto >= '0' && tasto <= '5') return testo.size() == 1 ? 0 : tasto;
    return 0;
}

int TastoTracking(const QString& testo, int tasto) {
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) return tasto;
    if (TastoCifra(tasto)) return testo.size() == 2 ? 0 : tasto;
    return 0;
}

QString FormattaSetPoint(const QString& testo, float inizioScala, float fondoScala, int decimali) {
    const int d = DecimaliAmmessi(decimali);
    double v = ValoreDaRicetta(testo);
    // Beyond single precision: the nearer bound.
    if (v > std::numeric_limits<float>::max()) v = fondoScala;
    if (v < -std::numeric_limits<float>::max()) v = inizioScala;
    QString t = FormattaValore(v, d);
    // Bounds are checked on the text as formatted, so a value that formatting to d decimals
    // carries past a bound is still caught. The comparison runs in float to match the float scale
    // limits.
    if (static_cast<float>(ValoreDaRicetta(t)) < inizioScala) t = FormattaValore(inizioScala, d);
    if (static_cast<float>(ValoreDaRicetta(t)) > fondoScala) t = FormattaValore(fondoScala, d);
    return t;
}

QString LasciaPID(const QString& testo) { return TestoNumeroSemplice(Val(testo)); }

QString LasciaTracking(const QString& testo) {
    const double v = Val(testo);
    if (v < 0) return "0";
    if (v > 10) return "10";
    return TestoNumeroSemplice(v);
}

int TastoParametro(const QString& testo, int tasto, int limite) {
    if (tasto == CODICE_BACKSPACE || tasto == CODICE_INVIO) return tasto;
    // One decimal mark of either kind per text, and a minus only as the first character; for
    // example "12.5" refuses ','.
    const bool marca = testo.contains(',') || testo.contains('.');
    if (tasto == ',' || tasto == '.') {
        if (marca) return 0;
    } else if (tasto == '-') {
        if (!testo.isEmpty()) return 0;
    } else if (!TastoCifra(tasto)) {
        return 0;
    }
    return testo.size() == limite ? 0 : tasto;
}

QString FormattaParametro(const QString& testo, int decimali) {
    double v = 0;
    if (!NumeroDaRicetta(testo, v) || !std::isfinite(v)) return testo;
    const int d = DecimaliAmmessi(decimali);
    // Traced with d = 1: 1.25 scales to 12.5, rounds to 13 and gives 1.3; -1.25 gives -1.3.
    const double scala = std::pow(10.0, d);
    double arrotondato = std::round(v * scala) / scala;  // half away from zero
    if (!std::isfinite(arrotondato)) arrotondato = v;
    return FormattaValore(arrotondato, d);
}

std::optional<int> NumeroRicettaRisposta(const QString& risposta) {
    double v = 0;
    if (risposta.trimmed().isEmpty() || !NumeroLocale(risposta, v) || !std::isfinite(v)) return std::nullopt;
    // With the header's half-to-even rounding, "90.5" rounds to 90 and is accepted, while "0.5"
    // rounds to 0 and is refused.
    v = ArrotondaPari(v);
    if (v < 1 || v > 90) return std::nullopt;
    return static_cast<int>(v);
}
