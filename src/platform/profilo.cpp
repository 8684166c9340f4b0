#include "platform/profilo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <cerrno>
#include <memory>
#include <optional>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/percorsi.h"
#include "platform/riscrittura.h"
#include "platform/stazione.h"

namespace {

QList<RigaProfilo> DividiRighe(const QByteArray& dati) {
    // The line ends are shared, not made anew for every line.
    static const QByteArray CRLF = QByteArrayLiteral("\r\n"), LF = QByteArrayLiteral("\n"),
                            CR = QByteArrayLiteral("\r");
    QList<RigaProfilo> righe;
    righe.reserve(dati.count('\n') + 1);
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        const qsizetype lf = dati.indexOf('\n', inizio);
        const qsizetype fine = lf < 0 ? dati.size() : lf;
        const bool cr = fine > inizio && dati[fine - 1] == '\r';
        RigaProfilo r;
        r.testo = dati.mid(inizio, fine - inizio - (cr ? 1 : 0));
        if (lf < 0) r.fine = cr ? CR : QByteArray();
        else r.fine = cr ? CRLF : LF;
        inizio = lf < 0 ? dati.size() : lf + 1;
        righe.append(std::move(r));
    }
    return righe;
}

// The section named by a line, when it is a section line.
bool NomeSezione(QStringView riga, QStringView& nome) {
    const QStringView t = riga.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype chiusa = t.indexOf(u']');
    nome = (chiusa < 0 ? t.mid(1) : t.mid(1, chiusa - 1)).trimmed();
    return true;
}

// The key and value of an entry line.
bool Voce(QStringView riga, QStringView& chiave, QStringView& valore) {
    const QStringView t = riga.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return false;
    const qsizetype uguale = t.indexOf(u'=');
    if (uguale < 0) return false;
    chiave = t.left(uguale).trimmed();
    valore = t.mid(uguale + 1).trimmed();
    return true;
}

QStringView TogliVirgolette(QStringView v) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}
QString TogliVirgolette(const QString& v) { return TogliVirgolette(QStringView(v)).toString(); }

// A character folded as a name is matched: ASCII letters at once, the rest
// by Unicode's case folding.
inline char16_t Piegato(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(c));
}

size_t ImprontaPiegata(QStringView nome) {
    size_t h = 0;
    for (QChar c : nome) h = h * 31 + Piegato(c.unicode());
    return h;
}

}  // namespace

// A section or key name as the index holds it: compared folded and without
// its blanks at the ends, and hashed once, folded, when it is made, so that
// a lookup folds nothing into a new string and two names that only share a
// bucket differ at once by their hash.
struct NomeProfilo {
    QString nome;  // without its blanks at the ends
    size_t impronta;
    // A name without blanks at its ends, the usual case, is shared, not copied.
    explicit NomeProfilo(const QString& n) : nome(n.trimmed()), impronta(ImprontaPiegata(nome)) {}
    explicit NomeProfilo(QStringView n) : nome(n.trimmed().toString()), impronta(ImprontaPiegata(nome)) {}
    bool operator==(const NomeProfilo& a) const;
};

bool NomeProfilo::operator==(const NomeProfilo& a) const {
    if (impronta != a.impronta) return false;
    const QStringView x = nome, y = a.nome;
    if (x.size() != y.size()) return false;
    if (x == y) return true;  // as written: the usual case
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i] && Piegato(x[i].unicode()) != Piegato(y[i].unicode())) return false;
    return true;
}
size_t qHash(const NomeProfilo& n, size_t seme = 0) noexcept { return qHash(n.impronta, seme); }

// The lines decoded, and where each section and key stands: a read looks its
// entry up instead of going through the lines.
struct IndiceProfilo {
    struct Chiave {
        qsizetype riga = -1;  // its first entry line
        // The value of that line, once read (one pair of quotes removed).
        mutable std::optional<QString> valore;
    };
    struct Sezione {
        qsizetype riga = -1;        // the section line
        qsizetype ultimaRiga = -1;  // its last non-blank line
        QHash<NomeProfilo, Chiave> chiavi;
    };
    QHash<NomeProfilo, Sezione> sezioni;  // the first section of each name

    const Sezione* TrovaSezione(const QString& nome) const {
        const auto s = sezioni.constFind(NomeProfilo(nome));
        return s == sezioni.constEnd() ? nullptr : &*s;
    }

    // A line was put in at `riga`: every line from there on moves down one. A
    // section that ends before it has every line before it.
    void Inserita(qsizetype riga) {
        for (Sezione& s : sezioni) {
            if (s.ultimaRiga < riga) continue;
            if (s.riga >= riga) ++s.riga;
            if (s.ultimaRiga >= riga) ++s.ultimaRiga;
            for (Chiave& k : s.chiavi)
                if (k.riga >= riga) ++k.riga;
        }
    }
};

namespace {

std::shared_ptr<const IndiceProfilo> Indicizza(const QList<RigaProfilo>& righe) {
    auto indice = std::make_shared<IndiceProfilo>();
    IndiceProfilo::Sezione* corrente = nullptr;
    QString riga;  // one buffer for every line decoded
    for (qsizetype i = 0; i < righe.size(); ++i) {
        DaCp1252(righe[i].testo, riga);
        QStringView nome;
        if (NomeSezione(riga, nome)) {
            // Only the first section of a name counts; a later one of the same
            // name is read as no section at all.
            IndiceProfilo::Sezione& sezione = indice->sezioni[NomeProfilo(nome)];
            if (sezione.riga >= 0) {
                corrente = nullptr;
            } else {
                corrente = &sezione;
                corrente->riga = corrente->ultimaRiga = i;
            }
            continue;
        }
        if (!corrente) continue;
        if (!QStringView(riga).trimmed().isEmpty()) corrente->ultimaRiga = i;
        QStringView c, v;
        if (Voce(riga, c, v)) {
            IndiceProfilo::Chiave& chiave = corrente->chiavi[NomeProfilo(c)];
            if (chiave.riga < 0) chiave.riga = i;
        }
    }
    return indice;
}


// The file's identity, size and times: a kept copy is good while they stay.
struct Impronta {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t dimensione = 0;
    timespec modifica{};
    timespec cambio{};
    bool operator==(const Impronta& a) const {
        return dispositivo == a.dispositivo && inode == a.inode && dimensione == a.dimensione &&
               modifica.tv_sec == a.modifica.tv_sec && modifica.tv_nsec == a.modifica.tv_nsec &&
               cambio.tv_sec == a.cambio.tv_sec && cambio.tv_nsec == a.cambio.tv_nsec;
    }
};

enum class Stato { Esiste, Manca, Illeggibile };

Stato Identifica(const QString& percorso, Impronta& impronta) {
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Stato::Manca : Stato::Illeggibile;
    if (S_ISDIR(st.st_mode)) return Stato::Illeggibile;
    impronta = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return Stato::Esiste;
}

// The files read or written lately, parsed, with the impronta they had then.
struct Copia {
    Impronta impronta;
    QList<RigaProfilo> righe;
    std::shared_ptr<const IndiceProfilo> indice;
};
struct FileProfilo {
    QHash<QString, Copia> copie;
    StatisticheProfilo statistiche;
};
FileProfilo& Profili() { return stazione().Parte<FileProfilo>(); }

void Conserva(const QString& percorso, const QList<RigaProfilo>& righe,
              const std::shared_ptr<const IndiceProfilo>& indice) {
    Impronta impronta;
    if (Identifica(percorso, impronta) == Stato::Esiste) Profili().copie.insert(percorso, Copia{impronta, righe, indice});
    else Profili().copie.remove(percorso);
}

bool ScriviTutto(const QString& percorso, const QByteArray& dati) {
    // Every rewrite flushes its file to the disk once.
    ++Profili().statistiche.fsync;
    return RiscriviFile(percorso, dati);
}

QByteArray Normalizza(QString t) {
    t.replace('\r', ' ').replace('\n', ' ');
    return ACp1252(t);
}

bool NomiValidi(const QString& s, const QString& k) {
    if (s.isEmpty() || s.contains(']') || s.contains('\r') || s.contains('\n')) return false;
    if (k.isEmpty() || k.contains('=') || k.contains('\r') || k.contains('\n') || k.startsWith('[')) return false;
    return true;
}

}  // namespace

QString ValoreVoceProfilo(QString valore, bool tieniSpazi) {
    valore.replace('\r', ' ').replace('\n', ' ');
    if (tieniSpazi) {
        if (TogliVirgolette(valore).size() != valore.size() || valore != valore.trimmed()) valore = '"' + valore + '"';
        return valore;
    }
    // A read trims the value before it unquotes it: a value in quotes once
    // trimmed is written trimmed, in one pair of quotes more.
    const QString letto = valore.trimmed();
    if (TogliVirgolette(letto).size() != letto.size()) return '"' + letto + '"';
    return valore;
}

StatisticheProfilo& StatisticheProfili() { return Profili().statistiche; }

void ImpostaGuastoProfilo(std::function<bool(const QString&)> guasto) { ImpostaGuastoRiscrittura(std::move(guasto)); }

bool DocumentoProfilo::Carica(const QString& percorsoDato) {
    righe.clear();
    indice_.reset();
    Impronta impronta;
    Stato stato = Identifica(percorsoDato, impronta);
    QString percorso = percorsoDato;
    if (stato == Stato::Manca) {
        percorso = RisolviMaiuscole(percorsoDato);
        if (percorso != percorsoDato) stato = Identifica(percorso, impronta);
    }
    switch (stato) {
    case Stato::Manca: return true;
    case Stato::Illeggibile: return false;
    case Stato::Esiste: break;
    }
    FileProfilo& profili = Profili();
    const auto copia = profili.copie.constFind(percorso);
    if (copia != profili.copie.constEnd() && copia->impronta == impronta) {
        righe = copia->righe;
        indice_ = copia->indice;
        return true;
    }
    QFile f(percorso);
    ++profili.statistiche.aperture[percorso];
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    if (f.error() != QFile::NoError) return false;
    CaricaDati(dati);
    // Kept with the impronta taken before the read: a change made meanwhile
    // shows at the next read.
    profili.copie.insert(percorso, Copia{impronta, righe, indice_});
    return true;
}

void DocumentoProfilo::CaricaDati(const QByteArray& dati) {
    righe = DividiRighe(dati);
    indice_ = Indicizza(righe);
}

QString DocumentoProfilo::Leggi(const QString& sezione, const QString& chiave, const QString& predefinito) const {
    const IndiceProfilo::Sezione* s = Indice().TrovaSezione(sezione);
    const IndiceProfilo::Chiave* k = nullptr;
    if (s) {
        const auto trovata = s->chiavi.constFind(NomeProfilo(chiave));
        if (trovata != s->chiavi.constEnd()) k = &*trovata;
    }
    if (!k) return predefinito.left(LUNGHEZZA_MASSIMA_VALORE);
    if (!k->valore) {
        QStringView c, v;
        const QString riga = DaCp1252(righe[k->riga].testo);
        Voce(riga, c, v);
        k->valore = TogliVirgolette(v).toString();
    }
    QString valore = *k->valore;
    if (valore.size() > LUNGHEZZA_MASSIMA_VALORE) {
        // The cut may leave blanks at the end, which a value read never has
        // otherwise: written back, the value would read differently.
        valore.truncate(LUNGHEZZA_MASSIMA_VALORE);
        while (!valore.isEmpty() && valore.back().isSpace()) valore.chop(1);
    }
    return valore;
}

bool DocumentoProfilo::Scrivi(const QString& sezione, const QString& chiave, const QString& valore, bool tieniSpazi) {
    const QString s = sezione.trimmed();
    const QString k = chiave.trimmed();
    if (!NomiValidi(s, k)) return false;
    const NomeProfilo nomeSezione(s), nomeChiave(k);
    (void)Indice();
    // The index follows the lines. One shared with a copy of the document or
    // with the copy kept for the file on disk stays as it is: the document
    // takes its own copy first, once.
    std::shared_ptr<IndiceProfilo> indice;
    if (indice_.use_count() == 1) {
        indice = std::const_pointer_cast<IndiceProfilo>(indice_);  // made by this engine, never const
    } else {
        indice = std::make_shared<IndiceProfilo>(*indice_);
        indice_ = indice;
    }
    const QByteArray testoValore = ACp1252(ValoreVoceProfilo(valore, tieniSpazi));
    const auto trovata = indice->sezioni.find(nomeSezione);
    if (trovata != indice->sezioni.end()) {
        const auto voce = trovata->chiavi.find(nomeChiave);
        if (voce != trovata->chiavi.end()) {
            // Keep the key as it stands in the file, and what precedes it.
            QByteArray& testo = righe[voce->riga].testo;
            const qsizetype uguale = testo.indexOf('=') + 1;
            QByteArray riga;
            riga.reserve(uguale + testoValore.size());
            riga.append(testo.constData(), uguale).append(testoValore);
            testo = std::move(riga);
            voce->valore.reset();
            return true;
        }
    }
    QByteArray voce = Normalizza(k);
    voce.reserve(voce.size() + 1 + testoValore.size());
    voce.append('=').append(testoValore);
    // Only an LF ends a line: a last line without one (or with a lone CR)
    // gets its end, or the new line would join it.
    if (!righe.isEmpty() && !righe.last().fine.endsWith('\n')) righe.last().fine = "\r\n";
    if (trovata != indice->sezioni.end()) {
        const qsizetype riga = trovata->ultimaRiga + 1;
        // A line added at the end of the file moves no other.
        const bool inFondo = riga == righe.size();
        righe.insert(riga, RigaProfilo{std::move(voce), "\r\n"});
        if (!inFondo) indice->Inserita(riga);
        trovata->ultimaRiga = riga;
        trovata->chiavi.insert(nomeChiave, IndiceProfilo::Chiave{riga, {}});
    } else {
        if (!righe.isEmpty() && !righe.last().testo.trimmed().isEmpty()) righe.append(RigaProfilo{"", "\r\n"});
        righe.append(RigaProfilo{"[" + Normalizza(s) + "]", "\r\n"});
        righe.append(RigaProfilo{std::move(voce), "\r\n"});
        IndiceProfilo::Sezione& nuova = indice->sezioni[nomeSezione];
        nuova.riga = righe.size() - 2;
        nuova.ultimaRiga = righe.size() - 1;
        nuova.chiavi.insert(nomeChiave, IndiceProfilo::Chiave{righe.size() - 1, {}});
    }
    return true;
}

const IndiceProfilo& DocumentoProfilo::Indice() const {
    if (!indice_) indice_ = Indicizza(righe);
    return *indice_;
}

bool DocumentoProfilo::Salva(const QString& percorsoDato) const {
    const QString percorso = RisolviMaiuscole(percorsoDato);
    if (!ScriviTutto(percorso, Dati())) return false;
    Conserva(percorso, righe, indice_ ? indice_ : Indicizza(righe));
    return true;
}

QByteArray DocumentoProfilo::Dati() const {
    qsizetype n = 0;
    for (const RigaProfilo& r : righe) n += r.testo.size() + r.fine.size();
    QByteArray dati;
    dati.reserve(n);
    for (const RigaProfilo& r : righe) dati.append(r.testo).append(r.fine);
    return dati;
}

QString LeggiProfilo(const QString& percorso, const QString& sezione, const QString& chiave,
                     const QString& predefinito) {
    DocumentoProfilo documento;
    if (!documento.Carica(percorso)) return predefinito.left(LUNGHEZZA_MASSIMA_VALORE);
    return documento.Leggi(sezione, chiave, predefinito);
}

bool ScriviProfilo(const QString& percorso, const QString& sezione, const QString& chiave, const QString& valore) {
    if (!NomiValidi(sezione.trimmed(), chiave.trimmed())) return false;
    DocumentoProfilo documento;
    return documento.Carica(percorso) && documento.Scrivi(sezione, chiave, valore) && documento.Salva(percorso);
}
