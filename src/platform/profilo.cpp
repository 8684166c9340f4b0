#include "platform/profilo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/stazione.h"

namespace {

struct GuastoProfilo {
    std::function<bool(const QString&)> g;
};
std::function<bool(const QString&)>& Guasto() { return stazione().Parte<GuastoProfilo>().g; }
bool Fallisce(const QString& fase) { return Guasto() && Guasto()(fase); }

// One line of the file: its bytes as read (without the line end) and its end.
struct Riga {
    QByteArray testo;
    QByteArray fine;  // "\r\n", "\n" or empty for a last line without end
};

QList<Riga> DividiRighe(const QByteArray& dati) {
    QList<Riga> righe;
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        qsizetype lf = dati.indexOf('\n', inizio);
        Riga r;
        if (lf < 0) {
            r.testo = dati.mid(inizio);
            inizio = dati.size();
        } else {
            r.testo = dati.mid(inizio, lf - inizio);
            r.fine = "\n";
            inizio = lf + 1;
        }
        if (r.testo.endsWith('\r')) {
            r.testo.chop(1);
            r.fine.prepend('\r');
        }
        righe.append(r);
    }
    return righe;
}

// The section named by a line, when it is a section line.
bool NomeSezione(const QString& riga, QString& nome) {
    const QString t = riga.trimmed();
    if (!t.startsWith('[')) return false;
    const qsizetype chiusa = t.indexOf(']');
    nome = (chiusa < 0 ? t.mid(1) : t.mid(1, chiusa - 1)).trimmed();
    return true;
}

// The key and value of an entry line.
bool Voce(const QString& riga, QString& chiave, QString& valore) {
    const QString t = riga.trimmed();
    if (t.isEmpty() || t.startsWith(';')) return false;
    const qsizetype uguale = t.indexOf('=');
    if (uguale < 0) return false;
    chiave = t.left(uguale).trimmed();
    valore = t.mid(uguale + 1).trimmed();
    return true;
}

QString TogliVirgolette(QString v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

bool StessoNome(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where the section and the key stand in the lines.
struct Posizione {
    qsizetype sezione = -1;      // the section line
    qsizetype ultimaRiga = -1;   // the last non-blank line of the section
    qsizetype chiave = -1;       // the entry line
};

Posizione Trova(const QList<Riga>& righe, const QString& sezione, const QString& chiave) {
    Posizione p;
    const QString s = sezione.trimmed();
    const QString k = chiave.trimmed();
    bool dentro = false;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString riga = DaCp1252(righe[i].testo);
        QString nome;
        if (NomeSezione(riga, nome)) {
            if (dentro) break;  // only the first matching section counts
            if (StessoNome(nome, s)) {
                dentro = true;
                p.sezione = p.ultimaRiga = i;
            }
            continue;
        }
        if (!dentro) continue;
        if (!riga.trimmed().isEmpty()) p.ultimaRiga = i;
        QString c, v;
        if (p.chiave < 0 && Voce(riga, c, v) && StessoNome(c, k)) p.chiave = i;
    }
    return p;
}

bool LeggiTutto(const QString& percorso, QByteArray& dati, bool& esiste) {
    QFile f(percorso);
    esiste = f.exists();
    if (!esiste) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    dati = f.readAll();
    return f.error() == QFile::NoError;
}

bool ScriviTutto(const QString& percorsoDato, const QByteArray& dati) {
    // A link is followed: the file it names is rewritten, the link stays.
    const QString reale = QFileInfo(percorsoDato).canonicalFilePath();
    const QString percorso = reale.isEmpty() ? percorsoDato : reale;
    const QFileInfo info(percorso);
    const QString temporaneo =
        info.absolutePath() + "/." + info.fileName() + "." + QString::number(::getpid()) + ".tmp";
    QFile f(temporaneo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The new file keeps the permissions of the old one.
    if (info.exists()) f.setPermissions(info.permissions());
    bool ok = f.write(dati) == dati.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (ok && f.error() != QFile::NoError) ok = false;
    if (ok && Fallisce("scritto")) ok = false;
    if (ok && Fallisce("rinomina")) ok = false;
    if (ok) ok = ::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(percorso).constData()) == 0;
    if (!ok) QFile::remove(temporaneo);
    return ok;
}

QByteArray Normalizza(QString t) {
    t.replace('\r', ' ').replace('\n', ' ');
    return ACp1252(t);
}

}  // namespace

void ImpostaGuastoProfilo(std::function<bool(const QString&)> guasto) { Guasto() = std::move(guasto); }

QString LeggiProfilo(const QString& percorso, const QString& sezione, const QString& chiave,
                     const QString& predefinito) {
    QString risultato = predefinito;
    QByteArray dati;
    bool esiste = false;
    if (LeggiTutto(percorso, dati, esiste) && esiste) {
        const QList<Riga> righe = DividiRighe(dati);
        const Posizione p = Trova(righe, sezione, chiave);
        QString c, v;
        if (p.chiave >= 0 && Voce(DaCp1252(righe[p.chiave].testo), c, v)) risultato = TogliVirgolette(v);
    }
    return risultato.left(LUNGHEZZA_MASSIMA_VALORE);
}

bool ScriviProfilo(const QString& percorso, const QString& sezione, const QString& chiave, const QString& valore) {
    const QString s = sezione.trimmed();
    const QString k = chiave.trimmed();
    if (s.isEmpty() || s.contains(']') || s.contains('\r') || s.contains('\n')) return false;
    if (k.isEmpty() || k.contains('=') || k.contains('\r') || k.contains('\n') || k.startsWith('[')) return false;

    QByteArray dati;
    bool esiste = false;
    if (!LeggiTutto(percorso, dati, esiste)) return false;
    QList<Riga> righe = DividiRighe(dati);
    const Posizione p = Trova(righe, s, k);
    const QByteArray voce = Normalizza(k) + "=" + Normalizza(valore);
    if (p.chiave >= 0) {
        // Keep the key as it stands in the file, and what precedes it.
        const QByteArray& vecchia = righe[p.chiave].testo;
        righe[p.chiave].testo = vecchia.left(vecchia.indexOf('=') + 1) + Normalizza(valore);
    } else {
        if (!righe.isEmpty() && righe.last().fine.isEmpty()) righe.last().fine = "\r\n";
        if (p.sezione >= 0) {
            righe.insert(p.ultimaRiga + 1, Riga{voce, "\r\n"});
        } else {
            if (!righe.isEmpty() && !righe.last().testo.trimmed().isEmpty()) righe.append(Riga{"", "\r\n"});
            righe.append(Riga{"[" + Normalizza(s) + "]", "\r\n"});
            righe.append(Riga{voce, "\r\n"});
        }
    }
    QByteArray nuovi;
    nuovi.reserve(dati.size() + voce.size() + s.size() + 8);
    for (const Riga& r : righe) nuovi += r.testo + r.fine;
    return ScriviTutto(percorso, nuovi);
}
