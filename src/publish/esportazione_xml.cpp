/*
 * Builds the three XML snapshot files and drives the export cycle with its busy flag. EsportaXml
 * runs the cycle: the Aggiorna functions fill the shared DatiXmlDati snapshot from the runtime and
 * the settings, SegnalaAggiornamentoXml writes the flag, and each Scrivi function lays out its
 * file through DocumentoXml and hands the text to ScriviFileXml. The flag is then removed and
 * AvviaSendto runs. The writers read presence, plant names and alarms from the snapshot, so the
 * Aggiorna calls must come first; ScriviGeneraleXml fills the event list itself. Each unit block
 * is opened by TestaBloccoXml and must be closed by FineBloccoXml.
 */
#include "publish/esportazione_xml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <cmath>

#include "config/impostazioni_internazionali.h"
#include "config/ini.h"
#include "platform/codepage.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/processi.h"
#include "platform/riscrittura.h"
#include "platform/stazione.h"
#include "platform/stringhe.h"
#include "run/memoria_bit.h"
#include "run/stato.h"
#include "settings/strumenti.h"
#include "shell/mdi_form.h"
#include "units/caricatori_unita.h"
#include "units/configurazione_programmatore.h"
#include "views/analitico.h"
#include "views/form_sinottico.h"

namespace {

const QString NON_DISPONIBILE = QStringLiteral("N/D");
const QString FILE_GENERALE_XML = QStringLiteral("generale.xml");
const QString FILE_SINOTTICO_XML = QStringLiteral("sinottico.xml");
const QString FILE_ANALITICO_XML = QStringLiteral("analitico.xml");
const QString FILE_FLAG_XML = QStringLiteral("xml_agg.txt");
const QString FILE_SENDTO_XML = QStringLiteral("sendto.bat");
constexpr int RIENTRO_BLOCCO_XML = 4;
constexpr int RIENTRO_ELEMENTO_XML = 8;

// The characters XML 1.0 can carry in a text: TAB, and from the blank on,
// but for U+FFFE and U+FFFF. Line ends never belong in a value.
QString SoloCaratteriXml(const QString& testo) {
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        // CR and LF fall below 0x20 and are dropped, which is why FineRiga's line ends go straight
        // to the writer instead of through this filter. Surrogate halves pass the test, so a
        // character outside the basic plane keeps both of its halves.
        if (u == u'\t' || (u >= 0x20 && u != 0xFFFE && u != 0xFFFF)) r += c;
    }
    return r;
}

// The file's lines through QXmlStreamWriter: no formatting of its own, every
// blank and line end written as characters. The writer escapes '"' and '>'
// everywhere; where XML does not need it (no attribute is written, and '>'
// needs escaping only after "]]") they are put back, so that a text that needs
// no escaping reads exactly as it was.
class DocumentoXml {
public:
    // The writer is built on the address of testo_, which is declared before w_ and so already
    // exists.
    explicit DocumentoXml(const QString& intestazione) : w_(&testo_) {
        w_.setAutoFormatting(false);
        const QString d = intestazione.trimmed();
        if (d.startsWith(QLatin1String("<?")) && d.endsWith(QLatin1String("?>")) && d.size() > 4) {
            const QString dentro = d.mid(2, d.size() - 4);
            const qsizetype spazio = dentro.indexOf(QLatin1Char(' '));
            if (spazio < 0) w_.writeProcessingInstruction(dentro);
            else w_.writeProcessingInstruction(dentro.left(spazio), dentro.mid(spazio + 1));
        } else {
            // Any other heading goes in as escaped text, not as markup.
            w_.writeCharacters(SoloCaratteriXml(intestazione));
        }
        FineRiga();
    }
    void RigaVuota() { FineRiga(); }
    // Apri and Chiudi must pair up like the tags: Chiudi closes the element opened last, whatever
    // its name. The caller passes the indentation again for the closing line.
    void Apri(int rientro, const QString& nome) {
        Rientro(rientro);
        w_.writeStartElement(nome);
        FineRiga();
    }
    void Chiudi(int rientro) {
        Rientro(rientro);
        w_.writeEndElement();
        FineRiga();
    }
    // An element on a line of its own; an empty text gives the opening tag
    // followed by the closing tag.
    void Elemento(const QString& nome, const QString& valore) {
        // Every element sits at the fixed element indentation, whatever block holds it.
        Rientro(RIENTRO_ELEMENTO_XML);
        w_.writeTextElement(nome, SoloCaratteriXml(valore));
        FineRiga();
    }
    // The finished text; false when the writer met something it could not write.
    bool Testo(QString& risultato) {
        // A writer error means ScriviFileXml returns false before anything reaches the disk.
        if (w_.hasError()) return false;
        QString t = testo_;
        t.replace(QLatin1String("&quot;"), QLatin1String("\""));
        // Each "&gt;" is restored unless the two characters before it are "]]", because "]]>" may
        // not appear in text. The search resumes at i + 1, past the single '>' now at i. For
        // example, the writer's "a&gt;b]]&gt;c" comes back as "a>b]]&gt;c".
        for (qsizetype i = t.indexOf(QLatin1String("&gt;")); i >= 0; i = t.indexOf(QLatin1String("&gt;"), i + 1)) {
            if (i >= 2 && t[i - 1] == QLatin1Char(']') && t[i - 2] == QLatin1Char(']')) continue;
            t.replace(i, 4, QLatin1String(">"));
        }
        risultato = t;
        return true;
    }

private:
    // CR LF goes straight to the writer; SoloCaratteriXml would drop both characters.
    void FineRiga() { w_.writeCharacters(QStringLiteral("\r\n")); }
    void Rientro(int spazi) {
        if (spazi > 0) w_.writeCharacters(QString(spazi, QLatin1Char(' ')));
    }
    // Declared before w_, so it exists when w_ is built on its address.
    QString testo_;
    QXmlStreamWriter w_;
};

// Writes the file of the XML folder through its temporary "<name>.tmp".
bool ScriviFileXml(const QString& nome, DocumentoXml& documento) {
    QString testo;
    if (!documento.Testo(testo)) return false;
    // The target name is matched without regard to case through RisolviMaiuscole, while the
    // temporary name is used as given. The text becomes Windows-1252 bytes only here.
    const QString cartella = CartellaXml();
    return RiscriviFile(RisolviMaiuscole(UnisciPercorso(cartella, nome)), ACp1252(testo), QFileDevice::Permissions(),
                        UnisciPercorso(cartella, nome + QStringLiteral(".tmp")));
}

QString DataOraXml(const QDateTime& momento) {
    // Separators come from the international settings, and an empty one falls back to "/" or ":".
    // Day, month and time fields are padded to two digits and the year to four, so day 5 at 9 h 7
    // min 3 s reads "05" and "09:07:03".
    QString sd = ImpostazioniInternazionali().SeparatoreData;
    QString so = ImpostazioniInternazionali().SeparatoreOra;
    if (sd.isEmpty()) sd = QStringLiteral("/");
    if (so.isEmpty()) so = QStringLiteral(":");
    const auto due = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    const QDate d = momento.date();
    const QTime t = momento.time();
    return due(d.day()) + sd + due(d.month()) + sd + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) +
           QLatin1Char(' ') + due(t.hour()) + so + due(t.minute()) + so + due(t.second());
}

QString StatoLinea(const CasellaSpunta& casella) {
    // With supervision off the result is "N/D" whatever the box holds. Otherwise one text is given
    // for a box whose value is 1 and another for any other value.
    if (!StatoEsecuzione().SupervisioneAttiva) return NON_DISPONIBILE;
    return Stringa(casella.Value() == 1 ? 2542 : 2543);
}
QString StatoAllarme(bool allarme) {
    if (!StatoEsecuzione().SupervisioneAttiva) return NON_DISPONIBILE;
    return Stringa(allarme ? 2540 : 2541);
}

// Lines b1 to b9 of a unit's block in both unit files.
void TestaBloccoXml(DocumentoXml& doc, const QString& blocco, const QString& impianto, const QString& zona,
                    const QString& linea, const QString& allarme) {
    // The block stays open: the caller adds its values, then closes it with FineBloccoXml.
    doc.Apri(RIENTRO_BLOCCO_XML, blocco);
    doc.Elemento(QStringLiteral("t_impianto"), Stringa(2548));
    doc.Elemento(QStringLiteral("impianto"), impianto);
    doc.Elemento(QStringLiteral("t_zona"), Stringa(2549));
    doc.Elemento(QStringLiteral("zona"), zona);
    doc.Elemento(QStringLiteral("t_linea"), Stringa(2550));
    doc.Elemento(QStringLiteral("linea"), linea);
    doc.Elemento(QStringLiteral("t_allarme"), Stringa(2551));
    doc.Elemento(QStringLiteral("allarme"), allarme);
}
void FineBloccoXml(DocumentoXml& doc) {
    doc.Chiudi(RIENTRO_BLOCCO_XML);
    doc.RigaVuota();
}

// The status-bar text of panel 3 during a cycle; its own text again after it,
// whichever way the cycle ends.
class PannelloEsportazione {
public:
    // The previous text is saved before panel 3 is overwritten, and the window is refreshed so the
    // new text shows at once.
    PannelloEsportazione() : salvato_(mdiForm().StatusBar.Panels(3).Text) {
        mdiForm().StatusBar.Panels(3).Text = Stringa(2537);
        mdiForm().Refresh();
    }
    // Restoring in the destructor covers every early return of EsportaXml.
    ~PannelloEsportazione() {
        mdiForm().StatusBar.Panels(3).Text = salvato_;
        mdiForm().Refresh();
    }
    // A copy would restore the saved text a second time, so copying is ruled out.
    PannelloEsportazione(const PannelloEsportazione&) = delete;
    PannelloEsportazione& operator=(const PannelloEsportazione&) = delete;

private:
    QString salvato_;
};

// Starts the site's "sendto.bat" when the XML folder holds one under exactly
// that name: a regular file that others cannot write, read by the system's
// shell in the XML folder, never waited for. False when it is there and could
// not be started.
bool AvviaSendto() {
    const QString cartella = CartellaXml();
    const QFileInfo bat(UnisciPercorso(cartella, FILE_SENDTO_XML));
    // Nothing there, not even a dangling link, means there is nothing to run: true.
    if (!bat.exists() && !bat.isSymLink()) return true;
    // The following are refused with false, and nothing is started: any link (even one to a
    // regular file), anything but a regular file, and a file others may write.
    if (bat.isSymLink() || !bat.isFile() || bat.permissions().testFlag(QFileDevice::WriteOther)) return false;
    // The script is the shell's only argument, and the XML folder is the working folder.
    return AvviaProgramma(QStringLiteral("/bin/sh"), {bat.absoluteFilePath()}, cartella);
}

}  // namespace

DatiXmlDati& DatiXml() { return stazione().Parte<DatiXmlDati>(); }

QString CartellaXml() { return PercorsoLocale(QStringLiteral("Xml")); }

QString PulisciValoreXml(QString valore) {
    // The arrows go first, then only ' ' is trimmed, not tabs. For example, " -> 12.5 <- " becomes
    // "  12.5  " and then "12.5".
    valore.remove(QLatin1String("->"));
    valore.remove(QLatin1String("<-"));
    qsizetype inizio = 0, fine = valore.size();
    while (inizio < fine && valore[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && valore[fine - 1] == QLatin1Char(' ')) --fine;
    return valore.mid(inizio, fine - inizio);
}

void ConfiguraEsportazioneXml() {
    MDI_Form& mdi = mdiForm();
    // Val takes the leading number of the setting. A result outside 0 to 5, or one that is not a
    // number (NaN fails the test as written), becomes 0.
    double periodo = Val(LeggiIni("NetSend", "XML-Tempo", "0").trimmed());
    if (!(periodo >= 0 && periodo <= 5)) periodo = 0;
    if (FlagSi(LeggiIni("NetSend", "XML", "NO"))) {
        // p = 0 gives 10000 ms, p = 5 gives 60000 ms and p = 0.25 gives 12500 ms. One cycle then
        // runs at once, without waiting for the first tick.
        mdi.TimerXML.setInterval(static_cast<int>(ArrotondaPari((periodo + 1) * 10000)));
        mdi.TimerXML.setEnabled(true);
        EsportaXml();
    } else {
        mdi.TimerXML.setInterval(0);
        mdi.TimerXML.setEnabled(false);
    }
}

bool EsportaXml() {
    // Held for the whole call, so panel 3 gets its own text back at every return.
    const PannelloEsportazione pannello;
    // The snapshot is taken before the flag and the files, because the writers read presence,
    // plant names and alarms from it.
    AggiornaAllarmiXml();
    AggiornaPresenzeXml();
    AggiornaImpiantiXml();
    // The flag goes up before any file is written and comes down only after all three are written.
    // A failure in between returns with the flag still there.
    if (!SegnalaAggiornamentoXml(QStringLiteral("rosso"))) return false;
    if (!ScriviGeneraleXml(DICHIARAZIONE_XML)) return false;
    if (!ScriviSinotticoXml(DICHIARAZIONE_XML)) return false;
    if (!ScriviAnaliticoXml(DICHIARAZIONE_XML)) return false;
    if (!SegnalaAggiornamentoXml(QStringLiteral("verde"))) return false;
    // sendto.bat runs only after a full cycle, with the flag already gone.
    return AvviaSendto();
}

void AggiornaPresenzeXml() {
    DatiXmlDati& d = DatiXml();
    // The sources count units from 1 and the snapshot from 0, so entry i holds unit i + 1.
    for (int i = 0; i < 8; ++i) d.StrumentiPresentiXml[i] = StrumentoPresente()[i + 1];
    for (int i = 0; i < 9; ++i) d.ProgrammatoriPresentiXml[i] = ConfigurazioneProgrammatore()[i + 1].ProgrammatorePresente != 0;
}

void AggiornaAllarmiXml() {
    DatiXmlDati& d = DatiXml();
    // Only the first element of each programmer's alarm row is read.
    for (int i = 0; i < 9; ++i) d.AllarmiProgrammatoriXml[i] = MemoriaBitUnita().StatoAllarmiProgrammatore[i + 1][0] != 0;
}

void AggiornaImpiantiXml() {
    const auto impianto = [](const QString& sezione) {
        // A missing or blank IMPIANTO setting counts as plant 0.
        QString p = LeggiIni(sezione, "IMPIANTO", QString()).trimmed();
        if (p.isEmpty()) p = QStringLiteral("0");
        // A plant that is not switched on in [Impianti] gives "N/D". One that is switched on but
        // has no name gives an empty text.
        if (!FlagSi(LeggiIni("Impianti", "IMPIANTO_" + p, QString()))) return NON_DISPONIBILE;
        return LeggiIni("Impianti", "NOME_IMPIANTO_" + p, QString()).trimmed();
    };
    DatiXmlDati& d = DatiXml();
    for (int n = 1; n <= 8; ++n) d.ImpiantoStrumentiXml[n - 1] = impianto("Strumento " + QString::number(n));
    for (int n = 1; n <= 9; ++n) d.ImpiantoProgrammatoriXml[n - 1] = impianto("Programmatore " + QString::number(n));
}

void UltimiEventiXml() {
    DatiXmlDati& d = DatiXml();
    // The fill comes first so that entries past the journal's end read "N/D".
    d.EventiRecentiXml.fill(NON_DISPONIBILE);
    const Elenco& giornale = formSinottico().Lst_Eventi;
    const int righe = giornale.ListCount();
    // The journal's last row is the newest. With 3 rows, entries 0 to 2 take rows 2, 1 and 0, and
    // entries 3 and 4 stay "N/D".
    for (int i = 0; i < 5 && i < righe; ++i) d.EventiRecentiXml[i] = giornale.List(righe - 1 - i);
}

bool SegnalaAggiornamentoXml(const QString& stato) {
    const QString parola = stato.trimmed().toLower();
    const QString flag = RisolviMaiuscole(UnisciPercorso(CartellaXml(), FILE_FLAG_XML));
    // The flag holds the word exactly as passed, blanks and case kept, followed by CR LF.
    if (parola == QLatin1String("rosso")) return RiscriviFile(flag, ACp1252(stato) + "\r\n");
    if (parola == QLatin1String("verde")) {
        const QFileInfo info(flag);
        // No flag and no dangling link means it is already removed: true.
        if (!info.exists() && !info.isSymLink()) return true;
        return QFile::remove(flag);
    }
    return false;
}

bool ScriviGeneraleXml(const QString& intestazione) {
    // The event list is refreshed here, not in EsportaXml, so it is current whenever this file is
    // written.
    UltimiEventiXml();
    const bool attiva = StatoEsecuzione().SupervisioneAttiva;
    const QString acquisizione = Stringa(attiva ? 2538 : 2539);
    // With supervision off the alarm reads "N/D", while acquisition still gets one of its two
    // texts.
    const QString allarme = attiva ? Stringa(AllarmeGenerale() != 0 ? 2540 : 2541) : NON_DISPONIBILE;
    DocumentoXml doc(intestazione);
    doc.RigaVuota();
    doc.Apri(0, QStringLiteral("generali"));
    doc.RigaVuota();
    doc.Apri(RIENTRO_BLOCCO_XML, QStringLiteral("generale"));
    doc.Elemento(QStringLiteral("t_acquisizione"), Stringa(2544));
    doc.Elemento(QStringLiteral("acquisizione"), acquisizione);
    doc.Elemento(QStringLiteral("t_allarme"), Stringa(2545));
    doc.Elemento(QStringLiteral("allarme"), allarme);
    doc.Elemento(QStringLiteral("t_aggiornamento"), Stringa(2546));
    doc.Elemento(QStringLiteral("aggiornamento"), DataOraXml(Adesso()));
    for (int n = 1; n <= 5; ++n) {
        const QString k = QString::number(n);
        // Five label and value pairs follow in the snapshot's order, so evento_1 holds the newest
        // line.
        doc.Elemento("t_evento_" + k, Stringa(2547) + " " + k);
        doc.Elemento("evento_" + k, DatiXml().EventiRecentiXml[n - 1]);
    }
    doc.Chiudi(RIENTRO_BLOCCO_XML);
    doc.RigaVuota();
    doc.Chiudi(0);
    return ScriviFileXml(FILE_GENERALE_XML, doc);
}

bool ScriviSinotticoXml(const QString& intestazione) {
    const DatiXmlDati& d = DatiXml();
    FormSinottico& fs = formSinottico();
    Strumenti& st = strumenti();
    DocumentoXml doc(intestazione);
    doc.RigaVuota();
    doc.Apri(0, QStringLiteral("sinottici"));
    doc.RigaVuota();
    // Each unit block gets three label and value pairs, and only the values are cleaned.
    // Instruments pass empty texts for the third pair, so every block carries the same six
    // elements. The lambda also closes the block.
    const auto valori = [&doc](const QString& t1, const QString& v1, const QString& t2, const QString& v2,
                               const QString& t3, const QString& v3) {
        doc.Elemento(QStringLiteral("p1t"), t1);
        doc.Elemento(QStringLiteral("p1v"), PulisciValoreXml(v1));
        doc.Elemento(QStringLiteral("p2t"), t2);
        doc.Elemento(QStringLiteral("p2v"), PulisciValoreXml(v2));
        doc.Elemento(QStringLiteral("p3t"), t3);
        doc.Elemento(QStringLiteral("p3v"), PulisciValoreXml(v3));
        FineBloccoXml(doc);
    };
    for (int i = 0; i < 8; ++i) {
        if (!d.StrumentiPresentiXml[i]) continue;
        // Instrument alarms are read live from MemoriaBitUnita, while programmer alarms come from
        // the snapshot taken at the cycle's start.
        TestaBloccoXml(doc, QStringLiteral("sinottico"), d.ImpiantoStrumentiXml[i], fs.Lab_Funzione(i).Caption(),
                       StatoLinea(st.Chk_Strumenti(i)), StatoAllarme(MemoriaBitUnita().StatoAllarmiStrumenti[i + 1][0] != 0));
        valori(fs.Lab_PV(i).Caption(), fs.PV(i).Caption(), fs.Lab_SP(i).Caption(), fs.SP(i).Caption(), QString(),
               QString());
    }
    for (int i = 0; i < 9; ++i) {
        if (!d.ProgrammatoriPresentiXml[i]) continue;
        TestaBloccoXml(doc, QStringLiteral("sinottico"), d.ImpiantoProgrammatoriXml[i], fs.Lab_Funzione_P(i).Caption(),
                       StatoLinea(st.Chk_Programmatore(i)), StatoAllarme(d.AllarmiProgrammatoriXml[i]));
        valori(fs.Lab_PV_P(i).Caption(), fs.PV_P(i).Caption(), fs.Lab_SP_P(i).Caption(), fs.SP_P(i).Caption(),
               fs.Lab_Seg_P(i).Caption(), fs.Seg_P(i).Caption());
    }
    doc.Chiudi(0);
    return ScriviFileXml(FILE_SINOTTICO_XML, doc);
}

bool ScriviAnaliticoXml(const QString& intestazione) {
    const DatiXmlDati& d = DatiXml();
    Analitico& an = analitico();
    Strumenti& st = strumenti();
    DocumentoXml doc(intestazione);
    doc.RigaVuota();
    doc.Apri(0, QStringLiteral("analitici"));
    doc.RigaVuota();
    // Every block, instrument or programmer, gets as many rows as LabAnalitico_P holds, so all
    // blocks carry the same element names.
    const int righe = an.LabAnalitico_P.Count();
    const auto riga = [&doc](int j, const QString& nome, const QString& valore) {
        // Row numbers count from 1 and have two digits: j = 0 gives p01n and p01v, and j = 11
        // gives p12n and p12v.
        const QString nn = QString::number(j + 1).rightJustified(2, QLatin1Char('0'));
        doc.Elemento("p" + nn + "n", nome);
        doc.Elemento("p" + nn + "v", PulisciValoreXml(valore));
    };
    for (int i = 0; i < 8; ++i) {
        if (!d.StrumentiPresentiXml[i]) continue;
        TestaBloccoXml(doc, QStringLiteral("analitico"), d.ImpiantoStrumentiXml[i], an.LabStrumento(i).Caption(),
                       StatoLinea(st.Chk_Strumenti(i)), StatoAllarme(MemoriaBitUnita().StatoAllarmiStrumenti[i + 1][0] != 0));
        Matrice<Etichetta>& nomi = an.LabAnaliticoStrumento(i + 1);
        Matrice<Etichetta>& valori = an.LabValAnaliticoStrumento(i + 1);
        const int righeStrumento = an.LabAnalitico_1.Count();
        for (int j = 0; j < righe; ++j) {
            // Instruments have as many rows as LabAnalitico_1 holds; rows past that are padded
            // with an empty name and value. With 12 rows and 8 for instruments, p09n to p12v are
            // empty.
            if (j < righeStrumento) riga(j, nomi(j).Caption(), valori(j).Caption());
            else riga(j, QString(), QString());
        }
        FineBloccoXml(doc);
    }
    for (int i = 0; i < 9; ++i) {
        if (!d.ProgrammatoriPresentiXml[i]) continue;
        TestaBloccoXml(doc, QStringLiteral("analitico"), d.ImpiantoProgrammatoriXml[i],
                       an.LabStrumentoZona(i + 1).Caption(), StatoLinea(st.Chk_Programmatore(i)),
                       StatoAllarme(d.AllarmiProgrammatoriXml[i]));
        Matrice<Etichetta>& nomi = an.LabAnaliticoZona(i + 1);
        Matrice<Etichetta>& valori = an.LabValAnaliticoZona(i + 1);
        // Programmer blocks read every one of the rows from their zone labels, with no padding.
        for (int j = 0; j < righe; ++j) riga(j, nomi(j).Caption(), valori(j).Caption());
        FineBloccoXml(doc);
    }
    doc.Chiudi(0);
    return ScriviFileXml(FILE_ANALITICO_XML, doc);
}
