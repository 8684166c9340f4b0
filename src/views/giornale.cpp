#include "views/giornale.h"
#include "platform/stazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "config/impostazioni_internazionali.h"
#include "config/inizializza.h"
#include "platform/codepage.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "views/form_sinottico.h"

namespace {
struct ModuloGiornale {
    std::array<QString, NUMERO_CODICI_EVENTO> CodiciEvento{};
};
}  // namespace

std::array<QString, NUMERO_CODICI_EVENTO>& CodiciEvento() { return stazione().Parte<ModuloGiornale>().CodiciEvento; }

QString CodiceEvento(int indice) {
    if (indice < 0 || indice >= NUMERO_CODICI_EVENTO) return QString();
    return CodiciEvento()[static_cast<size_t>(indice)];
}

QString TestaSistema(int indiceClasse) { return "1000" + CodiceEvento(indiceClasse) + " - "; }

QString TestaUnita(int cifreUnita, char tipo, int indiceClasse) {
    return QString::number(cifreUnita) + QLatin1Char(tipo) + CodiceEvento(indiceClasse) + " - ";
}

QString NomeFileEventi(const QDateTime& momento) {
    const QDate d = momento.date();
    const auto dueCifre = [](int n) { return QString::number(n % 100).rightJustified(2, '0'); };
    return dueCifre(d.year()) + dueCifre(d.month()) + dueCifre(d.day()) + ".EVN";
}

QString FileEventi(const QDateTime& momento) {
    // The configured folder lies under the program folder ("\Events\"); one
    // separator joins them even when the value does not begin with one.
    QString cartella = PercorsiProgramma().CartellaEventi;
    cartella.replace('\\', '/');
    while (cartella.startsWith('/')) cartella.remove(0, 1);
    if (!cartella.isEmpty() && !cartella.endsWith('/')) cartella += '/';
    return PercorsoLocale(UnisciPercorso(CartellaProgramma(), cartella + NomeFileEventi(momento)));
}

QString DataOraFile(const QDateTime& dataOra) {
    QString sd = ImpostazioniInternazionali().SeparatoreData;
    QString so = ImpostazioniInternazionali().SeparatoreOra;
    if (sd.isEmpty()) sd = "/";
    if (so.isEmpty()) so = ":";
    const auto due = [](int n) { return QString::number(n).rightJustified(2, '0'); };
    const QDate d = dataOra.date();
    const QTime t = dataOra.time();
    return due(d.day()) + sd + due(d.month()) + sd + due(d.year() % 100) + " " + due(t.hour()) + so +
           due(t.minute()) + so + due(t.second());
}

QString DataOraSchermo(const QDateTime& dataOra) { return QLocale().toString(dataOra, FormatoDataOraStazione()); }

bool ScriviEvento(const QString& testa, const QDateTime& dataOra, const QString& testo) {
    // One event, one line: line breaks inside the text become blanks.
    QString linea = testa + DataOraFile(dataOra) + testo;
    linea.replace('\r', ' ').replace('\n', ' ');
    QByteArray riga = ACp1252(linea) + "\r\n";
    QFile f(FileEventi(Adesso()));
    // The configured events folder need not be the one start-up creates: a
    // missing one is made here rather than losing the line.
    const QString cartella = QFileInfo(f.fileName()).absolutePath();
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) return false;
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append)) return false;
    const qint64 prima = f.size();
    // A file whose last line was cut off (a crash in the middle of a write)
    // gets its line break first, so this line still begins a line of its own.
    if (prima > 0 && f.seek(prima - 1) && f.read(1) != "\n") riga.prepend("\r\n");
    const bool ok = f.write(riga) == riga.size() && f.flush();
    // A line that did not go out whole is taken back: the file only ever
    // holds whole lines.
    if (!ok) f.resize(prima);
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

void MostraUltimoEvento() {
    Elenco& lista = formSinottico().Lst_Eventi;
    lista.setListIndex(lista.ListCount() - 1);
}

bool RegistraEvento(const QString& testaSchermo, const QString& testaFile, const QString& testo,
                    bool selezionaUltima) {
    // One moment for both lines of the event.
    const QDateTime ora = Adesso();
    Elenco& lista = formSinottico().Lst_Eventi;
    lista.AddItem(testaSchermo + DataOraSchermo(ora) + testo);
    // Months of running stay within bounds on screen: the oldest lines give
    // way (the day files keep every line).
    while (lista.ListCount() > FormSinottico::RIGHE_GIORNALE) lista.RemoveItem(0);
    const bool ok = ScriviEvento(testaFile, ora, testo);
    if (selezionaUltima) MostraUltimoEvento();
    return ok;
}
