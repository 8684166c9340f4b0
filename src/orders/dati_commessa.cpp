/*
 * Converts an order file's record between a DocumentoProfilo and the DatiCommessa fields, and
 * holds the small helpers that the order screens share. Reading takes each key with an empty
 * default. Writing cleans the name and customer, stores each notes line as 250-character pieces
 * under Rw<line>_<piece> keys, and writes the plant last. LeggiNoteCommessa rebuilds each line by
 * joining its pieces. The date helpers take fields by fixed character positions, never by
 * separators.
 */
#include "orders/dati_commessa.h"

#include "config/ini.h"
#include "config/inizializza.h"
#include "platform/fine_riga.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/profilo.h"
#include "views/giornale.h"

#include <cmath>

namespace {
// A value as the order file stores it, on one line and without control
// characters: each line end a blank, the other control characters (a TAB
// among them) left out.
QString ValoreCommessa(const QString& testo) {
    QString fuori;
    for (qsizetype i = 0; i < testo.size();) {
        // FineRiga gives the length of the line end at i, or 0. A line end of any length becomes
        // one blank and is skipped whole.
        if (const qsizetype fine = FineRiga(testo, i)) {
            fuori += u' ';
            i += fine;
            continue;
        }
        if (testo.at(i).category() != QChar::Other_Control) fuori += testo.at(i);
        ++i;
    }
    return fuori;
}

QString ChiaveNote(int riga, int pezzo) { return "Rw" + QString::number(riga) + "_" + QString::number(pezzo); }

// Two digits at a position of a text, or -1.
int DueCifreCommessa(const QString& testo, int posizione) {
    if (posizione < 0 || posizione + 2 > testo.size()) return -1;
    const QChar a = testo[posizione], b = testo[posizione + 1];
    // QChar::isDigit also accepts digits of other scripts. The bound at '9' keeps only 0-9, so the
    // result is 0-99.
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9') return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}
}  // namespace

DatiCommessa DatiCommessa::Leggi(const QString& file) {
    // A file that cannot be read gives every key's default, as a missing one.
    DocumentoProfilo documento;
    (void)documento.Carica(PercorsoLocale(file));
    return Leggi(documento);
}

DatiCommessa DatiCommessa::Leggi(const DocumentoProfilo& documento) {
    DatiCommessa d;
    const auto leggi = [&documento](const char* sezione, const char* chiave) {
        return documento.Leggi(sezione, chiave, QString());
    };
    d.Commessa = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_COMMESSA);
    d.Cliente = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_CLIENTE);
    d.ModoInizio = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_MODO_INIZIO);
    d.InizioCommessa = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_INIZIO);
    d.ModoFine = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_MODO_FINE);
    d.FineCommessa = leggi(SEZIONE_DATI_COMMESSA, CHIAVE_FINE);
    d.Note = LeggiNoteCommessa(documento);
    d.Impianto = leggi(SEZIONE_TRACCE_COMMESSA, CHIAVE_IMPIANTO);
    return d;
}

void DatiCommessa::Scrivi(DocumentoProfilo& documento) const {
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_COMMESSA, ValoreCommessa(Commessa));
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_CLIENTE, ValoreCommessa(Cliente));
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_MODO_INIZIO, ModoInizio);
    documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_INIZIO, InizioCommessa);
    if (!ModoFine.isEmpty()) {
        documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_MODO_FINE, ModoFine);
        documento.Scrivi(SEZIONE_DATI_COMMESSA, CHIAVE_FINE, FineCommessa);
    }
    ScriviNoteCommessa(documento, Note);
    documento.Scrivi(SEZIONE_TRACCE_COMMESSA, CHIAVE_IMPIANTO, Impianto);
}

QStringList LeggiNoteCommessa(const QString& file) {
    DocumentoProfilo documento;
    (void)documento.Carica(PercorsoLocale(file));
    return LeggiNoteCommessa(documento);
}

QStringList LeggiNoteCommessa(const DocumentoProfilo& documento) {
    const QString marcatore = QString::fromLatin1(MARCATORE_NOTE);
    QStringList righe;
    // The loop stops at the first line whose piece 0 returns the marker, so a gap in the line
    // numbers hides every later line. Lines and pieces are both capped at index 32767.
    for (int i = 0; i <= 32767; ++i) {
        QString pezzo = documento.Leggi(SEZIONE_NOTE_COMMESSA, ChiaveNote(i, 0), marcatore);
        if (pezzo == marcatore) break;
        QString riga = pezzo;
        // The later pieces are appended until one is missing. A line stored as Rw0_0 and Rw0_1
        // comes back as their concatenation.
        for (int j = 1; j <= 32767; ++j) {
            pezzo = documento.Leggi(SEZIONE_NOTE_COMMESSA, ChiaveNote(i, j), marcatore);
            if (pezzo == marcatore) break;
            riga += pezzo;
        }
        righe << riga;
    }
    return righe;
}

QStringList RigheNoteCommessa(const QString& testo) {
    // Only trailing empty lines are dropped, and never the last one left. A list of only empty
    // lines becomes one empty line.
    QStringList righe = Righe(testo);
    while (righe.size() > 1 && righe.back().isEmpty()) righe.removeLast();
    return righe;
}

void ScriviNoteCommessa(DocumentoProfilo& documento, const QStringList& righe) {
    for (int i = 0; i < righe.size(); ++i) {
        const QString riga = ValoreCommessa(righe[i]);
        int j = 0;
        qsizetype da = 0;
        // The do-while writes piece 0 even for an empty line, so that line reads back as empty
        // instead of ending the notes. A 600-character line gives pieces of 250, 250 and 100
        // characters; a line of exactly 500 gives two pieces.
        do {
            // A blank at a piece's end is a blank of the line: it is kept.
            documento.Scrivi(SEZIONE_NOTE_COMMESSA, ChiaveNote(i, j++), riga.mid(da, LUNGHEZZA_PEZZO_NOTE), true);
            da += LUNGHEZZA_PEZZO_NOTE;
        } while (da < riga.size());
    }
}

QString DataOraOrologioCommessa(const QDateTime& momento) { return DataOraFile(momento); }

QString DataOraCaselleCommessa(const QStringList& c) {
    const auto campo = [&c](int i) { return i < c.size() ? c[i] : QString(); };
    // Missing fields are empty between the separators. With three fields the result is "dd/mm/yy
    // ..".
    return campo(0) + "/" + campo(1) + "/" + campo(2) + " " + campo(3) + "." + campo(4) + "." + campo(5);
}

QStringList CampiDataOraCommessa(const QString& valore) {
    QStringList campi;
    for (int i = 0; i < 6; ++i) {
        // Fields start every third character, so "05/03/24 14:07:09" gives 05, 03, 24, 14, 07 and
        // 09. A 10-character value gives four fields, the last one character long.
        const int posizione = 3 * i;
        if (posizione >= valore.size()) break;
        campi << valore.mid(posizione, 2);
    }
    return campi;
}

std::optional<QDateTime> LeggiDataOraCommessa(const QString& valore, int annoCorrente) {
    // In a 16-character value the last eight characters start right after the year, with no
    // separator in between.
    if (valore.size() < 16) return std::nullopt;
    const QString ora = valore.right(8);
    const int g = DueCifreCommessa(valore, 0), m = DueCifreCommessa(valore, 3), a = DueCifreCommessa(valore, 6);
    const int h = DueCifreCommessa(ora, 0), mi = DueCifreCommessa(ora, 3), s = DueCifreCommessa(ora, 6);
    if (g < 0 || m < 0 || a < 0 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    // AnnoDueCifre widens the two-digit year using the current year. QDate and QTime reject values
    // such as day 31 of month 04 or hour 25, so those give nothing.
    const QDate data(AnnoDueCifre(a, annoCorrente), m, g);
    const QTime tempo(h, mi, s);
    if (!data.isValid() || !tempo.isValid()) return std::nullopt;
    return QDateTime(data, tempo);
}

int ModoCommessa(const QString& valore) {
    int32_t modo = 0;
    // The number is truncated first, so a leading 2.9 selects mode 2. When ArrotondaInt32 fails,
    // the mode is 0.
    if (!ArrotondaInt32(std::trunc(Val(valore)), modo)) return 0;
    return modo;
}

bool ModoFineAutomatico(const QString& valore) {
    double modo = 0;
    // A readable number counts as automatic only when it equals 2, so "0" and "1" do not.
    if (!NumeroLocale(valore, modo)) return true;
    return modo == 2;
}

bool CarattereNomeCommessa(int c) {
    return c == 8 || c == 32 || (c >= 35 && c <= 41) || (c >= 43 && c <= 46) || (c >= 48 && c <= 57) ||
           (c >= 64 && c <= 91) || (c >= 93 && c <= 123) || c == 125 || c == 126;
}

bool NomeCommessaDigitabile(const QString& nome) {
    // Backspace passes CarattereNomeCommessa but is refused inside a name.
    for (const QChar c : nome)
        if (c.unicode() == 8 || !CarattereNomeCommessa(c.unicode())) return false;
    return true;
}

bool NomeFileCommessaAmmesso(const QString& nome) {
    if (nome.isEmpty()) return false;
    bool soloPunti = true;
    for (const QChar c : nome) {
        // A name of only dots, such as "." or "..", is also refused, so the name cannot point
        // outside the folder.
        if (c == '/' || c == '\\' || c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control)
            return false;
        if (c != '.') soloPunti = false;
    }
    return !soloPunti;
}

QString PercorsoCommessa(const QString& nome) { return PercorsiProgramma().CartellaOrdini + nome; }
