/*
 * Reads, writes and checks the lines of the Windows-1252 text files that the settings code shares.
 * On reading, the bytes are decoded and split into lines; on writing, each line is encoded again
 * and ended with CR LF, either for a whole file or for one appended line. The other helpers test
 * numbers, trim blanks, pick the sequence digit, check a file name and give the program-folder
 * path of the eight sequence files.
 */
#include "settings/file_comandi.h"

#include <QFile>

#include "platform/codepage.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "platform/riscrittura.h"

bool Numerico(const QString& testo) {
    const QString t = TogliSpazi(testo);
    // Only blanks may stand around the number: a tab or a line end is no blank here.
    if (t.isEmpty() || t.front().isSpace() || t.back().isSpace()) return false;
    double v = 0;
    return NumeroStretto(t, v);
}

double Valore(const QString& testo) { return Val(testo); }

QString TogliSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}

QStringList RigheDiTesto(const QByteArray& byte) {
    const QString testo = DaCp1252(byte);
    QStringList righe;
    QString riga;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            righe << riga;
            riga.clear();
            // A CR followed by LF is one line end, so the LF is skipped: "a\r\nb\n" gives "a" and
            // "b", while "a\n\n" gives "a" and then an empty line.
            if (c == QLatin1Char('\r') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            riga += c;
        }
    }
    // Only a tail that is not empty and has no line end is added, so the empty text after a final
    // line end adds no extra line.
    if (!riga.isEmpty()) righe << riga;
    return righe;
}

bool LeggiRigheFile(const QString& percorso, QStringList& righe) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray byte = f.readAll();
    if (f.error() != QFile::NoError) return false;
    righe = RigheDiTesto(byte);
    return true;
}

bool ScriviRigheFile(const QString& percorso, const QStringList& righe) {
    QByteArray dati;
    for (QString riga : righe) {
        // A CR or LF left inside a line would split it into two lines when the file is read back.
        riga.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        dati += ACp1252(riga) + "\r\n";
    }
    return RiscriviFile(percorso, dati);
}

QString LeggiNumeroSequenza(const QString& riga) {
    QString resto = riga;
    resto.remove(QStringLiteral("//"));
    // Once every "//" is gone, "//3" and "3//" both give "3", while "/3" or "12" fall to "*".
    if (resto.size() == 1 && resto[0] >= QLatin1Char('1') && resto[0] <= QLatin1Char('4')) return resto;
    return QStringLiteral("*");
}

bool AggiungiRiga(const QString& percorso, const QString& riga) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QString testo = riga;
    testo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray dati = ACp1252(testo) + "\r\n";
    // The flush comes before close so that a failed write still shows in the result.
    const bool ok = f.write(dati) == dati.size() && f.flush();
    f.close();
    return ok && f.error() == QFile::NoError;
}

void EliminaFile(const QString& percorso) {
    if (!percorso.isEmpty()) QFile::remove(percorso);
}

bool NomeNellaCartella(const QString& nome) {
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':')) &&
           !nome.contains(QStringLiteral(".."));
}

QStringList NomiFileSequenza() {
    return {"1V.seq", "2V.seq", "3V.seq", "4V.seq", "1F.seq", "2F.seq", "3F.seq", "4F.seq"};
}

QString PercorsoFileProgramma(const QString& nome) { return PercorsoLocale(UnisciPercorso(CartellaProgramma(), nome)); }
