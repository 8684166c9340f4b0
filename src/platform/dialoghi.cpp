/*
 * Routes every dialog through one replaceable Dialoghi held by the station, and implements the
 * scripted kind. Each scripted call records what it showed through Registra, then takes its answer
 * from one shared queue with Prossima. Answers are consumed in order whatever kind of call asks,
 * so a script must list them in the order the dialogs appear.
 */
#include "platform/dialoghi.h"

#include <QFile>
#include <QFileInfo>

#include "platform/codepage.h"
#include "platform/stazione.h"

namespace {
struct DialoghiInUso {
    std::unique_ptr<Dialoghi> d;
};
std::unique_ptr<Dialoghi>& Attuali() { return stazione().Parte<DialoghiInUso>().d; }

QString NomeIcona(int stile) {
    // Bits 4 to 6 hold the icon: stile 36 (SiNo plus Domanda) gives 36 & 0x70 = 32, "Domanda".
    switch (stile & 0x70) {
        case Msg::Critico: return "Critico";
        case Msg::Domanda: return "Domanda";
        case Msg::Esclamazione: return "Esclamazione";
        case Msg::Informazione: return "Informazione";
        default: return "Nessuna";
    }
}

QString NomePulsanti(int stile) {
    switch (stile & 0x7) {
        case Msg::OkAnnulla: return "OkAnnulla";
        case Msg::InterrompiRiprovaIgnora: return "InterrompiRiprovaIgnora";
        case Msg::SiNoAnnulla: return "SiNoAnnulla";
        case Msg::SiNo: return "SiNo";
        case Msg::RiprovaAnnulla: return "RiprovaAnnulla";
        default: return "Ok";
    }
}

QString UnaRiga(QString t) {
    // CR LF is replaced first so it becomes one escaped "\n", not two, and a logged record never
    // spans lines.
    t.replace("\r\n", "\\n").replace('\r', "\\n").replace('\n', "\\n");
    return t;
}
}  // namespace

int RispostaChiusura(int stile) {
    // Only the low three bits, the buttons, decide: SiNo | Domanda = 36 gives 36 & 7 = 4, so No.
    switch (stile & 0x7) {
        case Msg::OkSolo: return Msg::Ok;
        case Msg::SiNo: return Msg::No;
        case Msg::InterrompiRiprovaIgnora: return Msg::Interrompi;
        default: return Msg::Annulla;
    }
}

Dialoghi& dialoghi() {
    // Created on first use, or after ImpostaDialoghi was given null, so callers never get an empty
    // reference.
    if (!Attuali()) Attuali() = std::make_unique<DialoghiScriptati>();
    return *Attuali();
}

void ImpostaDialoghi(std::unique_ptr<Dialoghi> d) { Attuali() = std::move(d); }

int MsgBox(const QString& testo, int stile, const QString& titolo) {
    return dialoghi().Messaggio(testo, stile | Msg::PrimoPiano, titolo);
}

std::optional<QString> DialoghiScriptati::Prossima() {
    // Every kind of call shares this queue, so an answer is taken by whichever dialog asks next.
    if (risposte.isEmpty()) return std::nullopt;
    return risposte.takeFirst();
}

void DialoghiScriptati::Registra(const Mostrato& m) {
    mostrati.append(m);
    if (fileRegistro.isEmpty()) return;
    QFile f(fileRegistro);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString riga = m.tipo + "|" + UnaRiga(m.titolo) + "|";
    if (m.tipo == "MsgBox") riga += NomeIcona(m.stile) + "|" + NomePulsanti(m.stile) + "|";
    riga += UnaRiga(m.testo) + "\n";
    f.write(riga.toUtf8());
}

int DialoghiScriptati::Messaggio(const QString& testo, int stile, const QString& titolo) {
    // PrimoPiano is stripped before recording, so the flag MsgBox adds does not show in the logged
    // style.
    Registra({"MsgBox", titolo, testo, stile & ~Msg::PrimoPiano});
    const auto r = Prossima();
    if (!r) return RispostaChiusura(stile);
    static const QList<QPair<QString, int>> nomi = {
        {"ok", Msg::Ok}, {"annulla", Msg::Annulla}, {"cancel", Msg::Annulla}, {"interrompi", Msg::Interrompi},
        {"abort", Msg::Interrompi}, {"riprova", Msg::Riprova}, {"retry", Msg::Riprova}, {"ignora", Msg::Ignora},
        {"ignore", Msg::Ignora}, {"si", Msg::Si}, {"sì", Msg::Si}, {"yes", Msg::Si}, {"no", Msg::No}};
    // Names match after trimming and lowering case, so " Yes " gives Si (6). Text that is neither
    // a name nor an integer falls back to the closing answer, and an integer is returned as given.
    const QString t = r->trimmed().toLower();
    for (const auto& [nome, valore] : nomi)
        if (t == nome) return valore;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : RispostaChiusura(stile);
}

std::optional<QString> DialoghiScriptati::Input(const QString& richiesta, const QString& titolo,
                                                const QString& predefinito, bool mascherato) {
    Registra({mascherato ? "Password" : "InputBox", titolo, richiesta, 0});
    const auto r = Prossima();
    // Only the exact text "<ANNULLA>" cancels; an empty answer is an empty text, not a cancel.
    if (!r || *r == "<ANNULLA>") return std::nullopt;
    return *r;
}

RispostaFile DialoghiScriptati::File(const RichiestaFile& richiesta) {
    Registra({"File", richiesta.titolo, richiesta.fileProposto, 0});
    richiesteFile.append(richiesta);
    RispostaFile risposta;
    const auto r = Prossima();
    if (r && !r->isEmpty()) {
        risposta.confermato = true;
        // With estensionePredefinita "txt", the answer "report" becomes "report.txt" and
        // "report.csv" stays as it is; a multi-selection answer is never changed.
        risposta.file = *r;
        // As the real dialog does: a name without an extension takes the default one.
        if (!richiesta.estensionePredefinita.isEmpty() && !richiesta.selezioneMultipla &&
            QFileInfo(risposta.file).suffix().isEmpty())
            risposta.file += "." + richiesta.estensionePredefinita;
    }
    return risposta;
}

std::optional<quint32> DialoghiScriptati::Colore(quint32 iniziale, const QString& titolo) {
    Registra({"Colore", titolo, QString::number(iniziale), 0});
    const auto r = Prossima();
    bool ok = false;
    // The answer is consumed even when it is not an unsigned number, and the call then counts as
    // cancelled.
    const quint32 c = r ? r->trimmed().toUInt(&ok) : 0;
    if (!ok) return std::nullopt;
    return c;
}

QString DialoghiScriptati::Cartella(const QString& istruzione) {
    Registra({"Cartella", QString(), istruzione, 0});
    return Prossima().value_or(QString());
}

void DialoghiScriptati::About(const QString& titolo, const QString& testo) { Registra({"About", titolo, testo, 0}); }

std::optional<SceltaStampante> DialoghiScriptati::Stampante(const QString& titolo) {
    Registra({"Stampante", titolo, QString(), 0});
    const auto r = Prossima();
    if (!r || r->trimmed().isEmpty() || *r == "<ANNULLA>") return std::nullopt;
    SceltaStampante scelta;
    scelta.filePdf = r->trimmed();
    return scelta;
}

bool DialoghiScriptati::CaricaRisposte(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    QString testo = QString::fromUtf8(dati);
    // Text that is not valid UTF-8 decodes with replacement characters; the whole file is then
    // read again as Windows-1252.
    if (testo.contains(QChar::ReplacementCharacter)) testo = DaCp1252(dati);
    for (QString riga : testo.split('\n')) {
        if (riga.endsWith('\r')) riga.chop(1);
        risposte.append(riga);
    }
    // A final line break leaves one empty element, which is dropped here: "Si\r\nNo\r\n" yields
    // two answers. Empty lines in the middle stay, since an empty path cancels a file dialog.
    if (!risposte.isEmpty() && risposte.last().isEmpty()) risposte.removeLast();
    return true;
}
