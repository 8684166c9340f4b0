/*
 * Builds, reads and checks recipe files, and runs the recipe menu commands on the editor form
 * reached through FrmProgrammer() and pannelliRicetta(). Saving collects the editor into a
 * DatiRicetta (RicettaDaEditor), composes it into Windows-1252 profile text with CR LF lines
 * (ComponiFileRicetta), and writes it with SalvaFileRicetta after ControllaRicetta. Loading opens
 * a FileRicetta and fills the editor directly: a number outside its range throws
 * RicettaDanneggiata, which stops the read and shows the damaged-file message. The menu handlers
 * check the user level, reset and prepare the editor for the plant, and then open, load or save.
 * Plant 4 first asks which programmer is meant.
 */
#include "recipes/file_ricetta.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <optional>

#include <sys/stat.h>

#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/dialoghi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/riscrittura.h"
#include "platform/stringhe.h"
#include "recipes/frm_programmer.h"
#include "recipes/impianti_ricette.h"
#include "recipes/parametri_ricetta.h"
#include "run/misura_iniziale.h"
#include "run/stato.h"
#include "units/caricatori_unita.h"

namespace {

// A notes line longer than this is split across several keys: a 600-character line becomes pieces
// 0, 1 and 2, of 250, 250 and 100 characters.
constexpr int PEZZO_NOTE = 250;
// A default no value can equal: a value never holds a line feed.
const QString CHIAVE_MANCANTE = QStringLiteral("\n");

// Numbers outside 0..99 keep all their digits, with at least two.
QString CifreRic(int n) {
    if (n >= 0 && n <= 99) {
        // Two digits, written without the formatting machinery: a recipe read
        // names about a thousand keys this way.
        const QChar cifre[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(cifre, 2);
    }
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

// The lines of a notes text: a CR ends a line and the character after it (the
// LF) is skipped; a lone LF ends a line too.
QStringList RigheNote(const QString& note) {
    // "ab\r\ncd" gives "ab" and "cd". A text ending in a break gets a final empty line: "ab\r\n"
    // gives "ab" and "", which Note joins back into "ab\r\n".
    QStringList righe;
    QString riga;
    for (qsizetype i = 0; i < note.size(); ++i) {
        const QChar c = note[i];
        if (c == QLatin1Char('\r')) {
            righe.append(riga);
            riga.clear();
            if (i + 1 < note.size()) ++i;
            if (i + 1 >= note.size()) {
                righe.append(QString());
                return righe;
            }
        } else if (c == QLatin1Char('\n')) {
            righe.append(riga);
            riga.clear();
            if (i + 1 >= note.size()) {
                righe.append(QString());
                return righe;
            }
        } else {
            riga.append(c);
        }
    }
    righe.append(riga);
    return righe;
}

// With no option checked this gives 0, unlike OpzioneDelGruppo in the encoder, which gives -1.
int OpzioneSceltaFile(Matrice<SpuntaRicetta>& gruppo, int numero) {
    for (int i = 0; i < numero; ++i)
        if (gruppo(i).Value() == 1) return i;
    return 0;
}

// A damaged file: the read stops here.
struct RicettaDanneggiata {};

// A missing key reads as `predefinito`, so every default passed here lies inside its range.
// Example: "Segmenti" = 50 is above 49 and ends the read as damaged.
int Posizione(const FileRicetta& f, const QString& sezione, const QString& chiave, const QString& predefinito,
              int minimo, int massimo) {
    const double v = ArrotondaPari(Val(f.Leggi(sezione, chiave, predefinito)));
    if (v < minimo || v > massimo) throw RicettaDanneggiata{};
    return static_cast<int>(v);
}

// A value that does not round into 16 bits ends the read as damaged.
int16_t Codice(const QString& testo) {
    int16_t v = 0;
    if (!ArrotondaInt16(Val(testo), v)) throw RicettaDanneggiata{};
    return v;
}

// CaricamentoEditor and CaricamentoRicetta set for a reading, cleared on every way out.
class GuardiaLettura {
public:
    // Both flags stay set for the guard's whole scope, and the destructor clears them whether the
    // scope ends by return or by exception.
    explicit GuardiaLettura(frmProgrammer& f) : f_(f) {
        f.CaricamentoEditor = true;
        f.CaricamentoRicetta = true;
    }
    ~GuardiaLettura() {
        f_.CaricamentoEditor = false;
        f_.CaricamentoRicetta = false;
    }

private:
    frmProgrammer& f_;
};

// A label shown as enabled gets a white background, a disabled one the face color. Its button and
// its caption label follow the same state.
void Abilita(Etichetta& l, Pulsante& p, Etichetta& etichetta, bool si) {
    l.Enabled = si;
    l.BackColor = si ? COLORE_BIANCO : COLORE_FACCIA;
    p.Enabled = si;
    etichetta.Enabled = si;
}

// The title used by every message box in this file.
QString TitoloFileRicetta() { return Stringa(1700); }

void TutteLeSchede() {
    frmProgrammer& f = FrmProgrammer();
    // Makes every tab of SSTab1 visible.
    for (int s = 0; s < f.SSTab1.Tabs(); ++s) f.SSTab1.setTabVisible(s, true);
}

}  // namespace

// The plant becomes the editor's plant: its tag and the first tab.
void ImpiantoEditor(int impianto) {
    frmProgrammer& f = FrmProgrammer();
    // The plant number is stored as text in the tab control's tag, which ImpiantoAperto later
    // parses back.
    f.SSTab1.Tag = QString::number(impianto);
    f.SSTab1.setTab(0);
    // Plant 0 has no programmer, so its initial measured value is reset to 0.
    if (impianto == 0) ValoreMisuratoIniziale() = 0;
}

namespace {


// The editor prepared for a plant 0..3 (after a reset).
void PreparaImpianto(int impianto) {
    frmProgrammer& f = FrmProgrammer();
    // Plants 2 and 3 load the settings of the programmer with their own number. Plant 1 loads none
    // here.
    if (impianto >= 2) f.CaricaImpostazioniProgrammatore(impianto);
    ImpiantoEditor(impianto);
    if (impianto == 0) {
        // Plant 0 hides the programmer tabs and locks the editor, leaving only the name and notes
        // editable. It loads the parameters for device 0.
        MostraSchedeSenzaProgrammatore();
        f.AbilitaEditor(false);
        f.AbilitaNomeENote(true);
        CaricaParametriRicettaProgrammatore(int16_t(0));
    } else {
        f.AbilitaEditor(true);
        CaricaParametriRicettaProgrammatore(static_cast<int16_t>(impianto));
        TutteLeSchede();
    }
}

// The editor prepared for programmer n of plant 4 (after a reset).
void PreparaProgrammatore4(int programmatore) {
    frmProgrammer& f = FrmProgrammer();
    // The programmer's settings are loaded before the editor is enabled and its parameters are
    // loaded.
    f.CaricaImpostazioniProgrammatore(programmatore);
    ImpiantoEditor(4);
    f.AbilitaEditor(true);
    CaricaParametriRicettaProgrammatore(static_cast<int16_t>(programmatore));
    TutteLeSchede();
}

RichiestaFile RichiestaRicetta(int impianto) {
    RichiestaFile r;
    r.cartellaIniziale = CartellaDialogoRicetta(impianto);
    r.estensionePredefinita = QStringLiteral("prj");
    QString filtro = Stringa(1842);
    // Each '|' in the filter text becomes a NUL, and two more NULs end the list, giving
    // NUL-separated description/pattern pairs.
    filtro.replace(QLatin1Char('|'), QChar(0));
    r.filtro = filtro + QChar(0) + QChar(0);
    r.filtroAttivo = 1;
    return r;
}

}  // namespace

void RifiutoComandoRicetta() {
    // A refusal that only informs: there is no choice, just OK.
    MsgBox(Stringa(1771), Msg::OkSolo | Msg::Critico | Msg::PrimoPiano, TitoloFileRicetta());
}

// Recipe file commands need at least LIVELLO_COMANDI_RICETTA.
bool LivelloComandiRicetta() { return LivelloUtente() >= LIVELLO_COMANDI_RICETTA; }

int ImpiantoAperto(int menu) {
    frmProgrammer& f = FrmProgrammer();
    // With the program frame disabled, the menu's plant wins. Otherwise the tab tag wins if it
    // parses to 0..4; a tag such as "x" or "7" falls back to the menu.
    if (!f.Frm_Programma.Enabled) return menu;
    bool ok = false;
    const int t = f.SSTab1.Tag.toInt(&ok);
    return ok && t >= 0 && t <= 4 ? t : menu;
}

int ProgrammatoreScelto() {
    // The OK button's tag holds a 0-based choice, so "2" means programmer 3.
    return static_cast<int>(ArrotondaPari(Val(FrmProgrammer().Cmd_OK_Sel.Tag))) + 1;
}

// ---------------------------------------------------------------------------
// The layout

int NumeroEventoRicetta(int k) { return k < 4 ? k + 1 : k + 6; }
// Events 0..3 are keyed 01..04 and events 4..13 are keyed 10..19: k = 4 gives "10".
QString CifreEventoRicetta(int k) { return CifreRic(NumeroEventoRicetta(k)); }
// Segment i is stored under its number plus one, so i = 0 is "Segmento 01".
QString SezioneSegmento(int i) { return "Segmento " + CifreRic(i + 1); }
int PosizioneRicetta(const QString& testo) {
    // A number beyond an int stays beyond every range a reader checks.
    const double v = ArrotondaPari(Val(testo));
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // A NaN fails `v >` and so also comes out as the minimum, outside every range a reader
    // accepts.
    if (!(v > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

namespace {

// The file's bytes, composed in place: keys are ASCII, values go straight to
// Windows-1252 (line breaks as blanks, a character outside the code page as
// "?", one for a surrogate pair), every line ended by CR LF.
class ComposizioneRicetta {
public:
    // The buffer is reserved once for the whole file, the fixed part plus the notes, so composing
    // rarely reallocates.
    explicit ComposizioneRicetta(qsizetype stima) { b_.reserve(stima); }

    void Vuota() { b_.append("\r\n", 2); }
    // "[" testo "]", or "[" testo and a two-digit number "]".
    void Sezione(const char* testo, int numero = -1) {
        // Section headers are always followed by CR LF, like every other line.
        b_.append('[');
        b_.append(testo);
        if (numero >= 0) Due(numero);
        b_.append("]\r\n", 3);
    }
    // A key of a name and, when given, a two-digit number and a suffix.
    void Voce(const char* chiave, const QString& valore) { Voce(chiave, -1, nullptr, valore); }
    // The key is written as name, optional two digits, optional suffix, so "Timer_", 10, "_A"
    // becomes "Timer_10_A".
    void Voce(const char* chiave, int numero, const char* suffisso, const QString& valore) {
        b_.append(chiave);
        if (numero >= 0) Due(numero);
        if (suffisso) b_.append(suffisso);
        b_.append('=');
        Valore(valore);
        b_.append("\r\n", 2);
    }
    // A value that is ASCII already.
    void VoceTesto(const char* chiave, int numero, const char* valore) {
        // The value is copied as raw bytes without quoting or code-page conversion, so it must
        // already be ASCII.
        b_.append(chiave);
        Due(numero);
        b_.append('=');
        b_.append(valore);
        b_.append("\r\n", 2);
    }
    void VoceNumero(const char* chiave, int valore) {
        b_.append(chiave);
        b_.append('=');
        b_.append(QByteArray::number(valore));
        b_.append("\r\n", 2);
    }
    // The key is the line number and the piece number, such as "3_1", and the value keeps its
    // leading and trailing blanks.
    void VoceNota(qsizetype riga, int pezzo, QStringView valore) {
        b_.append(QByteArray::number(riga));
        b_.append('_');
        b_.append(QByteArray::number(pezzo));
        b_.append('=');
        Valore(valore, true);
        b_.append("\r\n", 2);
    }
    // The buffer is moved out, so this is the last call on a composer.
    QByteArray Fine() { return std::move(b_); }

private:
    void Due(int n) {
        // Only the last two digits are written: 5 gives "05", and a number of 100 or more loses
        // its hundreds.
        b_.append(static_cast<char>('0' + n / 10 % 10));
        b_.append(static_cast<char>('0' + n % 10));
    }
    // A value a read would unquote, once trimmed (or, for a notes piece,
    // trim), is written as the profile engine writes it: in one pair of
    // quotes more, so that it reads back with its quotes (and its blanks).
    void Valore(QStringView v, bool tieniSpazi = false) {
        if (!v.isEmpty()) {
            const QStringView t = v.trimmed();
            const bool virgolette = !t.isEmpty() && (t.front() == '"' || t.front() == '\'');
            if (virgolette || (tieniSpazi && (v.front().isSpace() || v.back().isSpace()))) {
                const QString tra = ValoreVoceProfilo(v.toString(), tieniSpazi);
                // When the quoted form is the same text, nothing needs protecting, and the value
                // is written unchanged.
                if (tra != v) {
                    Codifica(tra);
                    return;
                }
            }
        }
        Codifica(v);
    }
    void Codifica(QStringView v) {
        const qsizetype n = v.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = v[i].unicode();
            if (u == '\r' || u == '\n') {
                b_.append(' ');
            } else if (u < 0x80) {
                b_.append(static_cast<char>(u));
            } else {
                if (QChar::isHighSurrogate(u) && i + 1 < n && v[i + 1].isLowSurrogate()) ++i;
                // A negative code means the character has no Windows-1252 byte.
                const int codice = CodiceCp1252(QChar(u));
                b_.append(codice < 0 ? '?' : static_cast<char>(codice));
            }
        }
    }
    QByteArray b_;
};

}  // namespace

QByteArray ComponiFileRicetta(const DatiRicetta& r) {
    // The size estimate is 24 KiB for the fixed sections plus one byte per notes character.
    ComposizioneRicetta f(24 * 1024 + r.note.size());
    f.Sezione("Impianto");
    f.Voce("Numero", r.impianto);
    f.Vuota();
    f.Sezione("Programma");
    f.Voce("Nome", r.nome);
    f.VoceNumero("Numero", r.numero);
    f.VoceNumero("Segmenti", r.segmenti);
    f.VoceNumero("Ripetizioni", r.ripetizioni);
    f.VoceNumero("SP_Init_1", r.spInit);
    f.Voce("SP_Init_2", r.spIniziale);
    f.VoceNumero("Tempo_Rampa", r.tempoRampa);
    f.VoceNumero("Tempo_Stasi", r.tempoStasi);
    // The fourteen program events use the keys from NumeroEventoRicetta, so the file has
    // Evento_01..04 and Evento_10..19.
    for (int k = 0; k < 14; ++k) f.Voce("Evento_", NumeroEventoRicetta(k), nullptr, r.eventi[static_cast<size_t>(k)]);
    f.Vuota();
    static const char* const campi[5] = {"_A", "_B", "_C", "_D", "_E"};
    for (int k = 0; k < 14; ++k)
        for (int c = 0; c < 5; ++c)
            f.Voce("Timer_", NumeroEventoRicetta(k), campi[c], r.timer[static_cast<size_t>(k)][static_cast<size_t>(c)]);
    f.Vuota();
    f.Sezione("Fine Programma");
    f.VoceNumero("Reset Eventi", r.resetEventi);
    f.VoceNumero("Tipo Controllo", r.tipoControllo);
    f.Voce("Uscita Regolante", r.uscitaRegolante);
    f.Voce("SetPoint Finale", r.setPointFinale);
    f.VoceNumero("Gruppo PID Finale", r.gruppoPidFinale);
    f.Vuota();
    f.Sezione("Note");
    const QStringList righe = RigheNote(r.note);
    // The do-while writes at least one piece per line, so an empty line still produces its "n_0"
    // key, and Note keeps the line count.
    for (qsizetype n = 0; n < righe.size(); ++n) {
        const QStringView riga(righe[n]);
        int pezzo = 0;
        qsizetype da = 0;
        do {
            f.VoceNota(n, pezzo, riga.mid(da, PEZZO_NOTE));
            da += PEZZO_NOTE;
            ++pezzo;
        } while (da < riga.size());
    }
    f.Vuota();
    const QString vuoto;
    // All 50 segment sections are always written. `segmenti` is the index of the last used row, as
    // RicettaDaEditor takes it from the list: with 2, sections 1..3 are filled and 4..50 are
    // blank.
    for (int i = 0; i < 50; ++i) {
        f.Sezione("Segmento ", i + 1);
        const bool pieno = i <= r.segmenti;
        const DatiRicetta::Segmento& s = r.segmento[static_cast<size_t>(i)];
        f.Voce("SP_Finale", pieno ? s.sp : vuoto);
        f.Voce("Durata", pieno ? s.durata : vuoto);
        f.Voce("PID", pieno ? s.pid : vuoto);
        f.Voce("Tracking", pieno ? s.tracking : vuoto);
        if (pieno) {
            f.VoceNumero("Tipo_Segmento", s.tipoSegmento);
            f.VoceNumero("Tipo_Tempo", s.tipoTempo);
        } else {
            f.Voce("Tipo_Segmento", vuoto);
            f.Voce("Tipo_Tempo", vuoto);
        }
        for (int k = 0; k < 14; ++k)
            f.VoceTesto("Evento_", NumeroEventoRicetta(k), pieno ? (s.eventi[static_cast<size_t>(k)] ? "1" : "0") : "");
        f.Vuota();
    }
    f.Sezione("Programmatore");
    for (int p = 0; p < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++p)
        f.Voce("Parametro_", p + 1, nullptr, r.parametri[static_cast<size_t>(p)]);
    f.Vuota();
    for (int n = 0; n < NUMERO_STRUMENTI_RICETTA; ++n) {
        // A blank line goes before each instrument section but the first, so the file ends right
        // after the last parameter.
        if (n > 0) f.Vuota();
        f.Sezione(QByteArray("Strumento " + QByteArray::number(n + 1)).constData());
        for (int p = 0; p < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++p)
            f.Voce("Parametro_", p + 1, nullptr, r.strumenti[static_cast<size_t>(n)][static_cast<size_t>(p)]);
    }
    return f.Fine();
}

// ---------------------------------------------------------------------------
// The reader

bool FileRicetta::Apri(const QString& percorsoDato) {
    // The given path is tried first, then the path RisolviMaiuscole gives for it.
    QString percorso = percorsoDato;
    QFileInfo info(percorso);
    if (!info.exists()) {
        percorso = RisolviMaiuscole(percorsoDato);
        info = QFileInfo(percorso);
    }
    // Anything that is not a readable regular file, or is larger than DIMENSIONE_MASSIMA_RICETTA,
    // is refused before it is loaded.
    if (!info.exists() || !info.isFile() || !info.isReadable() || info.size() > DIMENSIONE_MASSIMA_RICETTA)
        return false;
    if (!doc_.Carica(percorso)) return false;
    return true;
}

bool FileRicetta::ApriDati(const QByteArray& dati) {
    // Data in memory gets the same size limit as a file.
    if (dati.size() > DIMENSIONE_MASSIMA_RICETTA) return false;
    doc_.CaricaDati(dati);
    return true;
}

QString FileRicetta::Leggi(const QString& sezione, const QString& chiave, const QString& predefinito) const {
    return doc_.Leggi(sezione, chiave, predefinito);
}

bool FileRicetta::Presente(const QString& sezione, const QString& chiave) const {
    // A key with any value, even an empty one, counts as present, since no value can equal the
    // line-feed default.
    return doc_.Leggi(sezione, chiave, CHIAVE_MANCANTE) != CHIAVE_MANCANTE;
}

QString FileRicetta::Note() const {
    QString note;
    bool una = false;
    for (int n = 0;; ++n) {
        const QString base = QString::number(n) + "_";
        QString pezzo = doc_.Leggi("Note", base + "0", CHIAVE_MANCANTE);
        if (pezzo == CHIAVE_MANCANTE) break;
        una = true;
        note += pezzo;
        for (int p = 1;; ++p) {
            pezzo = doc_.Leggi("Note", base + QString::number(p), CHIAVE_MANCANTE);
            if (pezzo == CHIAVE_MANCANTE) break;
            note += pezzo;
        }
        note += QLatin1String("\r\n");
    }
    // Every line got a CR LF after it, so the last one is removed. A file without notes gives an
    // empty text.
    if (una) note.chop(2);
    return note;
}

DatiRicetta FileRicetta::TuttaLaRicetta() const {
    // Names made once: a recipe read looks up about a thousand keys.
    const QString programma = QStringLiteral("Programma"), fine = QStringLiteral("Fine Programma");
    const QString zero = QStringLiteral("0"), menoUno = QStringLiteral("-1");
    const QString evento = QStringLiteral("Evento_"), parametro = QStringLiteral("Parametro_");
    DatiRicetta r;
    r.impianto = Leggi(QStringLiteral("Impianto"), QStringLiteral("Numero"), QString());
    r.nome = Leggi(programma, QStringLiteral("Nome"), QString());
    // Missing program numbers read as 0, missing end-of-program choices as -1, and missing events
    // as "N/A", the defaults LeggiProgramma accepts.
    r.numero = PosizioneRicetta(Leggi(programma, QStringLiteral("Numero"), zero));
    r.segmenti = PosizioneRicetta(Leggi(programma, QStringLiteral("Segmenti"), zero));
    r.ripetizioni = PosizioneRicetta(Leggi(programma, QStringLiteral("Ripetizioni"), zero));
    r.spInit = PosizioneRicetta(Leggi(programma, QStringLiteral("SP_Init_1"), zero));
    r.spIniziale = Leggi(programma, QStringLiteral("SP_Init_2"), QString());
    r.tempoRampa = PosizioneRicetta(Leggi(programma, QStringLiteral("Tempo_Rampa"), zero));
    r.tempoStasi = PosizioneRicetta(Leggi(programma, QStringLiteral("Tempo_Stasi"), zero));
    static const char* const campi[5] = {"_A", "_B", "_C", "_D", "_E"};
    for (int k = 0; k < 14; ++k) {
        const QString cifre = CifreEventoRicetta(k);
        r.eventi[static_cast<size_t>(k)] = Leggi(programma, evento + cifre, QStringLiteral("N/A"));
        for (int c = 0; c < 5; ++c)
            r.timer[static_cast<size_t>(k)][static_cast<size_t>(c)] =
                Leggi(programma, QStringLiteral("Timer_") + cifre + QLatin1String(campi[c]), QString());
    }
    r.resetEventi = PosizioneRicetta(Leggi(fine, QStringLiteral("Reset Eventi"), menoUno));
    r.tipoControllo = PosizioneRicetta(Leggi(fine, QStringLiteral("Tipo Controllo"), menoUno));
    r.uscitaRegolante = Leggi(fine, QStringLiteral("Uscita Regolante"), QString());
    r.setPointFinale = Leggi(fine, QStringLiteral("SetPoint Finale"), QString());
    r.gruppoPidFinale = PosizioneRicetta(Leggi(fine, QStringLiteral("Gruppo PID Finale"), menoUno));
    r.note = Note();
    QString chiaviEventi[14];
    for (int k = 0; k < 14; ++k) chiaviEventi[k] = evento + CifreEventoRicetta(k);
    // All 50 segment sections are read whatever the segment count, with "0" for each missing key.
    for (int i = 0; i < 50; ++i) {
        const QString s = SezioneSegmento(i);
        DatiRicetta::Segmento& g = r.segmento[static_cast<size_t>(i)];
        g.sp = Leggi(s, QStringLiteral("SP_Finale"), zero);
        g.durata = Leggi(s, QStringLiteral("Durata"), zero);
        g.pid = Leggi(s, QStringLiteral("PID"), zero);
        g.tracking = Leggi(s, QStringLiteral("Tracking"), zero);
        g.tipoSegmento = PosizioneRicetta(Leggi(s, QStringLiteral("Tipo_Segmento"), zero));
        g.tipoTempo = PosizioneRicetta(Leggi(s, QStringLiteral("Tipo_Tempo"), zero));
        // An event counts as on only for exactly "1". Any other text, blank included, is off.
        for (int k = 0; k < 14; ++k) g.eventi[static_cast<size_t>(k)] = Leggi(s, chiaviEventi[k], zero) == u"1";
    }
    for (int p = 0; p < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++p)
        r.parametri[static_cast<size_t>(p)] =
            Leggi(QStringLiteral("Programmatore"), parametro + CifreRic(p + 1), QString());
    for (int n = 0; n < NUMERO_STRUMENTI_RICETTA; ++n) {
        const QString s = QStringLiteral("Strumento ") + QString::number(n + 1);
        for (int p = 0; p < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++p)
            r.strumenti[static_cast<size_t>(n)][static_cast<size_t>(p)] =
                Leggi(s, parametro + CifreRic(p + 1), QString());
    }
    return r;
}

// ---------------------------------------------------------------------------
// The editor

DatiRicetta RicettaDaEditor(const QString& impianto) {
    frmProgrammer& f = FrmProgrammer();
    PannelliRicetta& p = pannelliRicetta();
    DatiRicetta r;
    r.impianto = impianto;
    r.nome = f.Txt_NomeProgramma.Text();
    // The lists' indexes are stored as they are: -1 means no selection, and `segmenti` is the
    // index of the last used row.
    r.numero = f.Cmb_NumeroPrg.ListIndex();
    r.segmenti = f.Cmb_Spezzate.ListIndex();
    r.ripetizioni = f.Cmb_Ripetizioni.ListIndex();
    // Option 0 of the initial set point is stored as 0 and any other state as 1. The stasi unit is
    // stored the same way.
    r.spInit = f.Opt_SPInit(0).Value() == 1 ? 0 : 1;
    r.spIniziale = f.Lab_SP_Ini.Caption();
    r.tempoRampa = OpzioneSceltaFile(f.Opt_TipoRampa, 3);
    r.tempoStasi = f.Opt_TipoStasi(0).Value() == 1 ? 0 : 1;
    for (int k = 0; k < 14; ++k) {
        const SpuntaRicetta& c = f.Chk_EnEV(k);
        const bool spuntata = c.Value() == 1;
        // An enabled box gives "1" or "0". A disabled one gives "FIX" when checked and "N/A" when
        // not, the four texts LeggiProgramma accepts.
        r.eventi[static_cast<size_t>(k)] = c.Enabled ? (spuntata ? "1" : "0") : (spuntata ? "FIX" : "N/A");
        for (int n = 1; n <= 5; ++n)
            r.timer[static_cast<size_t>(k)][static_cast<size_t>(n - 1)] = f.Txt_EvTimer(n)(k).Text();
    }
    r.resetEventi = f.Cmb_ResetEventi.ListIndex();
    r.tipoControllo = f.Cmb_Controllo.ListIndex();
    r.uscitaRegolante = f.Lab_UscitaRegolante.Caption();
    r.setPointFinale = f.Lab_SetPointFinale.Caption();
    r.gruppoPidFinale = f.Cmb_PID_Finale.ListIndex();
    r.note = f.Txt_NotePG.Text();
    // Only rows up to the last used one are copied. With no selection (-1) no row is copied, and
    // the rest keep DatiRicetta's defaults.
    for (int i = 0; i <= r.segmenti && i < 50; ++i) {
        DatiRicetta::Segmento& s = r.segmento[static_cast<size_t>(i)];
        s.sp = f.txtSP(i).Text();
        s.durata = f.txtTime(i).Text();
        s.pid = f.txtPID(i).Text();
        s.tracking = f.txtTrkg(i).Text();
        s.tipoSegmento = f.TipoSegmento[static_cast<size_t>(i)];
        s.tipoTempo = f.TipoTempo[static_cast<size_t>(i)];
        for (int k = 0; k < 14; ++k) s.eventi[static_cast<size_t>(k)] = f.Check(k + 1)(i).Value() == 1;
    }
    for (int j = 0; j < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++j)
        r.parametri[static_cast<size_t>(j)] = p.Txt_ValAltriP(j).Text();
    for (int n = 0; n < NUMERO_STRUMENTI_RICETTA; ++n)
        for (int j = 0; j < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++j)
            r.strumenti[static_cast<size_t>(n)][static_cast<size_t>(j)] = p.Txt_ValAltriS(n + 1)(j).Text();
    return r;
}

namespace {

// The program settings, events, timers and end-of-program items (plants 1..4).
void LeggiProgramma(const FileRicetta& file, frmProgrammer& f) {
    // Each list accepts -1, its empty state, up to its last index. Any other value ends the read
    // as damaged.
    f.Cmb_NumeroPrg.setListIndex(Posizione(file, "Programma", "Numero", "0", -1, 89));
    f.Cmb_Spezzate.setListIndex(Posizione(file, "Programma", "Segmenti", "0", -1, 49));
    f.Cmb_Ripetizioni.setListIndex(Posizione(file, "Programma", "Ripetizioni", "0", -1, 101));

    const int spInit = Posizione(file, "Programma", "SP_Init_1", "0", 0, 1);
    frmProgrammer::SelezionaOpzione(f.Opt_SPInit, 2, spInit);
    // Only option 1 of the initial set point takes the file's text. Option 0 empties the label and
    // disables it.
    if (spInit == 1) {
        f.Lab_SP_Ini.setCaption(file.Leggi("Programma", "SP_Init_2", QString()));
        f.Lab_SP_Ini.BackColor = COLORE_BIANCO;
        f.Lab_SP_Ini.Enabled = true;
    } else {
        f.Lab_SP_Ini.setCaption(QString());
        f.Lab_SP_Ini.BackColor = COLORE_FACCIA;
        f.Lab_SP_Ini.Enabled = false;
    }
    frmProgrammer::SelezionaOpzione(f.Opt_TipoRampa, 3, Posizione(file, "Programma", "Tempo_Rampa", "0", 0, 2));
    frmProgrammer::SelezionaOpzione(f.Opt_TipoStasi, 2, Posizione(file, "Programma", "Tempo_Stasi", "0", 0, 1));

    // Events: a disabled box keeps the state the editor gave it.
    for (int k = 0; k < 14; ++k) {
        const QString v = file.Leggi("Programma", "Evento_" + CifreEventoRicetta(k), "N/A");
        // Any event text other than these four ends the read as damaged, even for a disabled box.
        if (v != "1" && v != "0" && v != "N/A" && v != "FIX") throw RicettaDanneggiata{};
        SpuntaRicetta& c = f.Chk_EnEV(k);
        if (c.Enabled) c.setValue(v == "1" ? 1 : 0);
    }
    static const char* const campi[5] = {"_A", "_B", "_C", "_D", "_E"};
    for (int k = 0; k < 14; ++k)
        for (int n = 1; n <= 5; ++n)
            f.Txt_EvTimer(n)(k).setText(file.Leggi("Programma", "Timer_" + CifreEventoRicetta(k) + campi[n - 1], QString()));

    const int reset = Posizione(file, "Fine Programma", "Reset Eventi", "-1", -1, 1);
    f.Cmb_ResetEventi.setListIndex(reset);
    // A reset value of -1 leaves the list disabled.
    f.Cmb_ResetEventi.Enabled = reset > -1;
    // When the end-of-program item is disabled, the list is cleared and disabled whatever the file
    // holds. The same rule applies to the control type and the PID group below.
    if (!f.LabFineProg(0).Enabled) {
        f.Cmb_ResetEventi.Enabled = false;
        f.Cmb_ResetEventi.setListIndex(-1);
    }
    const int controllo = Posizione(file, "Fine Programma", "Tipo Controllo", "-1", -1, 2);
    f.Cmb_Controllo.setListIndex(controllo);
    f.Cmb_Controllo.Enabled = f.Cmb_Controllo.ListIndex() > -1;
    if (!f.LabFineProg(1).Enabled) {
        f.Cmb_Controllo.Enabled = false;
        f.Cmb_Controllo.setListIndex(-1);
    }
    const QString uscita = file.Leggi("Fine Programma", "Uscita Regolante", QString());
    f.Lab_UscitaRegolante.setCaption(uscita);
    // The final output and final set point are enabled only when the file gives them a text.
    Abilita(f.Lab_UscitaRegolante, f.Cmd_UscitaRegolante, f.LabFineProg(2), !uscita.isEmpty());
    const QString finale = file.Leggi("Fine Programma", "SetPoint Finale", QString());
    f.Lab_SetPointFinale.setCaption(finale);
    Abilita(f.Lab_SetPointFinale, f.Cmd_SetPointFinale, f.LabFineProg(3), !finale.isEmpty());
    int pid = Posizione(file, "Fine Programma", "Gruppo PID Finale", "-1", -1, 5);
    // A list with a single entry can only show group 0, so a higher group from the file becomes 0.
    if (pid > 0 && f.Cmb_PID_Finale.ListCount() == 1) pid = 0;
    f.Cmb_PID_Finale.setListIndex(pid);
    f.Cmb_PID_Finale.Enabled = pid > -1;
    if (!f.LabFineProg(4).Enabled) {
        f.Cmb_PID_Finale.Enabled = false;
        f.Cmb_PID_Finale.setListIndex(-1);
    }
}

void LeggiSegmenti(const FileRicetta& file, frmProgrammer& f) {
    const TestiEditorRicette& t = f.TestiEditor;
    // The row count comes from Cmb_Spezzate, so this must run after LeggiProgramma has set it from
    // the file.
    for (int i = 0; i <= f.Cmb_Spezzate.ListIndex() && i < 50; ++i) {
        const QString s = SezioneSegmento(i);
        f.txtSP(i).setText(file.Leggi(s, "SP_Finale", "0"));
        f.txtTime(i).setText(file.Leggi(s, "Durata", "0"));
        // A disabled PID box is emptied instead of filled, matching CodificaRicetta, which reads
        // it only when enabled.
        f.txtPID(i).setText(f.txtPID(i).Enabled ? file.Leggi(s, "PID", "0") : QString());
        f.txtTrkg(i).setText(file.Leggi(s, "Tracking", "0"));
        const int16_t tipo = Codice(file.Leggi(s, "Tipo_Segmento", "0"));
        const int16_t tempo = Codice(file.Leggi(s, "Tipo_Tempo", "0"));
        f.TipoSegmento[static_cast<size_t>(i)] = tipo;
        f.TipoTempo[static_cast<size_t>(i)] = tempo;
        // These tooltip texts are the ones CodificaRicetta compares with the segment type before a
        // send. A type other than 1 or 2 leaves no tooltip, and that row is refused there.
        f.txtSP(i).ToolTipText = tipo == 1 ? t.TestoSegmentoRampa : tipo == 2 ? t.TestoSegmentoStasi : QString();
        QString suggerimento;
        if (tempo == 1) suggerimento = t.TestoTempoOreMinuti;
        else if (tempo == 2) suggerimento = t.TestoTempoMinutiSecondi;
        else if (tempo == 3 && tipo == 1) suggerimento = t.TestoGradiente;
        f.txtTime(i).ToolTipText = suggerimento;
        for (int k = 0; k < 14; ++k)
            f.Check(k + 1)(i).setValue(file.Leggi(s, "Evento_" + CifreEventoRicetta(k), "0") == "1" ? 1 : 0);
    }
}

}  // namespace

bool CaricaFileRicetta(const QString& impianto, const QString& percorso) {
    frmProgrammer& f = FrmProgrammer();
    const QString danneggiato = StringaCon(1918, percorso);
    auto fallita = [&] {
        MsgBox(danneggiato, Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, TitoloFileRicetta());
        return false;
    };
    FileRicetta file;
    // A file that cannot be opened gets the same message as a damaged one.
    if (!file.Apri(percorso)) return fallita();
    bool danneggiata = false;
    {
        GuardiaLettura guardia(f);
        // When the file names another plant, the operator is asked. Answering No ends the load
        // with false, without the damaged-file message.
        if (file.Leggi("Impianto", "Numero", QString()) != impianto &&
            MsgBox(Stringa(1916), Msg::SiNo | Msg::Critico | Msg::PrimoPiano, TitoloFileRicetta()) != Msg::Si)
            return false;
        try {
            f.Txt_NomeProgramma.setText(file.Leggi("Programma", "Nome", QString()));
            // Plant text "0" (or one that rounds to 0) means no programmer, so only the name,
            // notes and instrument parameters are read.
            const bool programmatore = PosizioneRicetta(impianto) != 0;
            // LeggiProgramma runs before LeggiSegmenti, which takes its row count from the segment
            // list set here.
            if (programmatore) LeggiProgramma(file, f);
            f.Txt_NotePG.setText(file.Note());
            if (programmatore) {
                LeggiSegmenti(file, f);
                TutteLeSchede();
                PannelliRicetta& p = pannelliRicetta();
                for (int j = 0; j < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++j)
                    p.Txt_ValAltriP(j).setText(file.Leggi("Programmatore", "Parametro_" + CifreRic(j + 1), QString()));
            }
            PannelliRicetta& p = pannelliRicetta();
            for (int n = 1; n <= NUMERO_STRUMENTI_RICETTA; ++n)
                for (int j = 0; j < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++j)
                    p.Txt_ValAltriS(n)(j).setText(
                        file.Leggi("Strumento " + QString::number(n), "Parametro_" + CifreRic(j + 1), QString()));
        } catch (const RicettaDanneggiata&) {
            // Fields filled before the throw keep their values, and the callers reset the editor
            // when this returns false.
            danneggiata = true;
        }
    }
    // The guards are cleared before any message box.
    if (danneggiata) return fallita();
    // Success is announced only after every field has been read.
    MsgBox(Stringa(1917), Msg::OkSolo | Msg::Informazione | Msg::PrimoPiano, TitoloFileRicetta());
    return true;
}

bool SalvaFileRicetta(const QString& impianto, const QString& file) {
    // The file is composed before the target is touched, so the editor's content is fixed at this
    // point.
    const QByteArray dati = ComponiFileRicetta(RicettaDaEditor(impianto));
    // One look at the target: found under its name, or in any case.
    QString percorso = file;
    struct stat st {};
    bool esiste = ::stat(QFile::encodeName(percorso).constData(), &st) == 0;
    if (!esiste) {
        percorso = RisolviMaiuscole(file);
        // The second look is made only when the resolved name differs; otherwise the first look
        // stands.
        esiste = percorso != file && ::stat(QFile::encodeName(percorso).constData(), &st) == 0;
    }
    // A read-only file is not replaced, even where the folder would allow it
    // (and whoever runs the station).
    const bool solaLettura = esiste && !(st.st_mode & S_IWUSR);
    // The file is written only when the target is absent, or is a regular file writable by its
    // owner. A folder or a read-only file is reported as a failed save.
    bool scritto = !(esiste && (!S_ISREG(st.st_mode) || solaLettura));
    if (scritto) scritto = RiscriviFile(percorso, dati);
    if (scritto) {
        MsgBox(Stringa(1919), Msg::OkSolo | Msg::Informazione | Msg::PrimoPiano, TitoloFileRicetta());
    } else {
        // The failure message names the path as the operator chose it, not the resolved one.
        MsgBox(StringaCon(1920, file), Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, TitoloFileRicetta());
    }
    return scritto;
}

// ---------------------------------------------------------------------------
// The check before saving

bool ControllaRicetta(int impianto) {
    frmProgrammer& f = FrmProgrammer();
    PannelliRicetta& p = pannelliRicetta();
    bool fallito = false;
    // A failing check: its question; false when the operator stops checking.
    auto continua = [&](const QString& testo) {
        fallito = true;
        return MsgBox(testo + "\r" + Stringa(1850), Msg::SiNo | Msg::Esclamazione | Msg::PrimoPiano, TitoloFileRicetta()) ==
               Msg::Si;
    };
    // For each programmer check, the first failure asks a question. Yes skips the rest of that
    // check and moves on, and No ends all checks. An empty instrument parameter only shows OK and
    // ends the checks.
    auto controlli = [&]() {
        if (impianto != 0) {
            for (int k = 0; k < 14; ++k) {
                if (f.Chk_EnEV(k).Value() != 1 || f.TipoEvento[static_cast<size_t>(k)] != 2) continue;
                // Only the first timer box of each enabled timer event is checked.
                const QString t = f.Txt_EvTimer1(k).Text();
                if (t.isEmpty() || t == "--.--") {
                    if (!continua(Stringa(1849))) return;
                    break;
                }
            }
            // Control choice 0 needs a final output and choice 1 a final set point. Other choices
            // need neither.
            if (f.Cmb_Controllo.ListIndex() == 0 && f.Lab_UscitaRegolante.Caption().isEmpty() &&
                !continua(Stringa(1851)))
                return;
            if (f.Cmb_Controllo.ListIndex() == 1 && f.Lab_SetPointFinale.Caption().isEmpty() &&
                !continua(Stringa(1852)))
                return;
            // Each used row needs set point, duration and tracking, and the PID too while its box
            // is enabled. Only the first incomplete row is reported.
            for (int i = 0; i <= f.Cmb_Spezzate.ListIndex() && i < 50; ++i) {
                bool vuoto = f.txtSP(i).Text().isEmpty() || f.txtTime(i).Text().isEmpty() ||
                             f.txtTrkg(i).Text().isEmpty();
                if (f.txtPID(i).Enabled && f.txtPID(i).Text().isEmpty()) vuoto = true;
                if (vuoto) {
                    if (!continua(StringaCon(1853, QString::number(i + 1)))) return;
                    break;
                }
            }
            // The programmer parameters are checked only when the programmer frame's tag rounds to
            // this plant. Only visible boxes count.
            if (ArrotondaPari(Val(f.Frm_AltroProgrammatore.Tag)) == impianto) {
                for (int j = 0; j < NUMERO_PARAMETRI_PROGRAMMATORE_RICETTA; ++j) {
                    if (p.Txt_ValAltriP(j).Visible && p.Txt_ValAltriP(j).Text().isEmpty()) {
                        if (!continua(Stringa(1854))) return;
                        break;
                    }
                }
            }
        }
        for (int n = 0; n < NUMERO_STRUMENTI_RICETTA; ++n) {
            // The instrument frame tag is compared as trimmed text with the plant number.
            if (f.Frm_AltroStrumento(n).Tag.trimmed() != QString::number(impianto)) continue;
            for (int j = 0; j < NUMERO_PARAMETRI_STRUMENTO_RICETTA; ++j) {
                const Etichetta& c = p.Txt_ValAltriS(n + 1)(j);
                if (c.Visible && c.Text().isEmpty()) {
                    fallito = true;
                    MsgBox(StringaCon(1855, QString::number(n + 1), f.Frm_AltroStrumento(n).Caption),
                           Msg::OkSolo | Msg::Esclamazione | Msg::PrimoPiano, TitoloFileRicetta());
                    return;
                }
            }
        }
    };
    controlli();
    // Without a failed check the save goes on. After any failed check, a last Yes/No question
    // decides, even when each earlier question was answered Yes.
    if (!fallito) return true;
    return MsgBox(Stringa(1856) + "\r" + Stringa(1857), Msg::SiNo | Msg::Critico | Msg::PrimoPiano, TitoloFileRicetta()) ==
           Msg::Si;
}

// ---------------------------------------------------------------------------
// Dialogs and commands

QString CartellaDialogoRicetta(int impianto) {
    QString configurata;
    // Only plants 1..3 read a configured folder. Other plants, or an empty setting, use "Ricette".
    if (impianto >= 1 && impianto <= 3)
        configurata = LeggiIni("Impianti", "PERCORSO_" + QString::number(impianto), QString()).trimmed();
    if (configurata.isEmpty()) configurata = QStringLiteral("Ricette");
    return CartellaRicette(configurata);
}

QString NomeFileProposto(const QString& nome) {
    QString n = nome;
    // Slashes and NUL characters are removed from the proposed name. Other characters pass
    // unchanged.
    n.remove(QLatin1Char('/'));
    n.remove(QChar(0));
    return n;
}

QString DialogoApriRicetta(int impianto) {
    RichiestaFile r = RichiestaRicetta(impianto);
    r.salva = false;
    // The open dialog hides read-only files, and an empty result means it was cancelled.
    r.nascondiSolaLettura = true;
    r.titolo = Stringa(1841);
    const RispostaFile risposta = dialoghi().File(r);
    return risposta.confermato ? risposta.file : QString();
}

QString DialogoSalvaRicetta(int impianto) {
    RichiestaFile r = RichiestaRicetta(impianto);
    r.salva = true;
    // The save dialog asks before overwriting and proposes the program's name as the file name.
    r.chiediSovrascrittura = true;
    r.titolo = Stringa(1843);
    r.fileProposto = NomeFileProposto(FrmProgrammer().Txt_NomeProgramma.Text());
    const RispostaFile risposta = dialoghi().File(r);
    return risposta.confermato ? risposta.file : QString();
}

void MostraSchedeSenzaProgrammatore() {
    frmProgrammer& f = FrmProgrammer();
    // Tabs 1..4 are hidden, and tabs 0 and 5 are shown, with tab 0 selected.
    for (int s = 1; s <= 4; ++s) f.SSTab1.setTabVisible(s, false);
    f.SSTab1.setTabVisible(0, true);
    f.SSTab1.setTabVisible(5, true);
    f.SSTab1.setTab(0);
    f.Refresh();
}

// The guards New and Open share: a plant of the menus and the user's level;
// plant 4 first asks which programmer, and the box's OK carries on.
static bool ComandoFileRicettaQui(int impianto, int16_t azioneImpianto4) {
    // Plants outside 0..4 are ignored silently.
    if (impianto < 0 || impianto > 4) return false;
    if (!LivelloComandiRicetta()) {
        RifiutoComandoRicetta();
        return false;
    }
    // For plant 4, the action (1 new, 2 open) is stored and the programmer choice is shown. False
    // stops the caller, and the box's OK carries on.
    if (impianto == 4) {
        frmProgrammer& f = FrmProgrammer();
        f.AzioneImpianto4 = azioneImpianto4;
        f.MostraSelezioneProgrammatore();
        return false;
    }
    return true;
}

void MenuNuovaR_Click(int impianto) {
    if (!ComandoFileRicettaQui(impianto, 1)) return;
    // The editor is reset, then prepared for the plant, and only then shown.
    PreparaEditorRicette();
    PreparaImpianto(impianto);
    MostraImpiantoRicetta(static_cast<int16_t>(impianto));
}

void MenuApri_Click(int impianto) {
    if (!ComandoFileRicettaQui(impianto, 2)) return;
    // The dialog comes before any reset, so cancelling leaves the open recipe untouched.
    const QString file = DialogoApriRicetta(impianto);
    if (file.isEmpty()) return;
    PreparaEditorRicette();
    PreparaImpianto(impianto);
    const bool letta = CaricaFileRicetta(QString::number(impianto), file);
    // Plant 0 is shown even after a failed load, and the editor is then reset again.
    if (impianto == 0) {
        MostraImpiantoRicetta(0);
        if (!letta) PreparaEditorRicette();
        return;
    }
    if (letta) {
        // The graph is drawn only from a fully read recipe. A failed read resets the editor
        // instead.
        DisegnaGraficoRicetta();
        MostraImpiantoRicetta(static_cast<int16_t>(impianto));
    } else {
        PreparaEditorRicette();
    }
}

void MenuSalva_Click(int menu) {
    if (menu < 0 || menu > 4) return;
    if (!LivelloComandiRicetta()) {
        RifiutoComandoRicetta();
        return;
    }
    // With the program frame disabled, ImpiantoAperto gives the menu's plant, and the next line
    // lets only plant 0 through.
    const int impianto = ImpiantoAperto(menu);
    if (impianto != 0 && !FrmProgrammer().Frm_Programma.Enabled) return;
    if (!ControllaRicetta(impianto)) return;
    const QString file = DialogoSalvaRicetta(impianto);
    if (file.isEmpty()) return;
    // Plant 4 stores the chosen programmer's number as its plant, which is the text
    // ApriRicettaProgrammatore4 compares when loading.
    SalvaFileRicetta(QString::number(impianto == 4 ? ProgrammatoreScelto() : impianto), file);
}

void NuovaRicettaProgrammatore4(int programmatore) {
    frmProgrammer& f = FrmProgrammer();
    // The programmer's settings are loaded before the reset, and PreparaProgrammatore4 loads them
    // again after it.
    f.CaricaImpostazioniProgrammatore(programmatore);
    PreparaEditorRicette();
    PreparaProgrammatore4(programmatore);
    MostraImpiantoRicetta(4);
}

void ApriRicettaProgrammatore4(int programmatore) {
    frmProgrammer& f = FrmProgrammer();
    // The settings are loaded before the dialog. The plant text then passed to CaricaFileRicetta
    // is the programmer's number, as MenuSalva_Click writes it.
    f.CaricaImpostazioniProgrammatore(programmatore);
    const QString file = DialogoApriRicetta(4);
    if (file.isEmpty()) return;
    PreparaEditorRicette();
    PreparaProgrammatore4(programmatore);
    if (CaricaFileRicetta(QString::number(programmatore), file)) {
        DisegnaGraficoRicetta();
        MostraImpiantoRicetta(4);
    } else {
        PreparaEditorRicette();
    }
}
