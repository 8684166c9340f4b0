#include "platform/percorsi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/stazione.h"

namespace {
// The program folder as set, and as last worked out (for that setting and
// that value of the variable): start-up asks for it thousands of times.
struct CartellaProgrammaImposta {
    QString c;
    bool calcolata = false;
    QByteArray variabile;
    QString cartella;
};
CartellaProgrammaImposta& Cartella() { return stazione().Parte<CartellaProgrammaImposta>(); }

QString SenzaSeparatoreFinale(QString p) {
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    return p;
}
}  // namespace

void ImpostaCartellaProgramma(const QString& cartella) {
    Cartella().c = cartella;
    Cartella().calcolata = false;
}

QString CartellaProgrammaImpostata() { return Cartella().c; }

namespace {
QString Calcola(const QString& imposta, const QByteArray& env) {
    if (!imposta.isEmpty()) return SenzaSeparatoreFinale(PercorsoLocale(imposta));
    if (!env.isEmpty()) {
        QString p = QString::fromLocal8Bit(env);
        p.replace('\\', '/');
        return SenzaSeparatoreFinale(QDir(p).absolutePath());
    }
    if (QCoreApplication::instance()) return SenzaSeparatoreFinale(QCoreApplication::applicationDirPath());
    return SenzaSeparatoreFinale(QDir::currentPath());
}
}  // namespace

QString CartellaProgramma() {
    CartellaProgrammaImposta& c = Cartella();
    const QByteArray env = qgetenv("SUPERVISORE_HOME");
    if (c.calcolata && env == c.variabile) return c.cartella;
    // Worked out before it is kept: a relative setting asks for the folder itself.
    const QString cartella = Calcola(c.c, env);
    c.variabile = env;
    c.cartella = cartella;
    c.calcolata = true;
    return cartella;
}

QString PercorsoLocale(const QString& configurato) {
    QString p = configurato;
    p.replace('\\', '/');
    bool assoluto = false;
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        p = p.mid(2);
        assoluto = true;  // "C:" alone, or "C:/x", reads from the root
        if (!p.startsWith('/')) p.prepend('/');
    } else if (p.startsWith('/')) {
        assoluto = true;
    }
    // Collapse runs of separators, but keep a leading "//" (a network path).
    const bool rete = p.startsWith("//");
    while (p.contains("//")) p.replace("//", "/");
    if (rete) p.prepend('/');
    if (assoluto) return RisolviMaiuscole(p);
    if (p.isEmpty()) return CartellaProgramma();
    return RisolviMaiuscole(UnisciPercorso(CartellaProgramma(), p));
}

namespace {
bool Esiste(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() || info.isSymLink();
}
}  // namespace

QString RisolviMaiuscole(const QString& percorso) {
    if (percorso.isEmpty() || Esiste(percorso)) return percorso;
    const QStringList parti = percorso.split('/');
    // parti[0] is empty for an absolute path; empty parts keep the separators as written.
    QString trovato = parti[0];
    for (qsizetype i = 1; i <= parti.size(); ++i) {
        if (i == parti.size()) return trovato;
        const QString& parte = parti[i];
        const QString esatto = trovato + '/' + parte;
        if (parte.isEmpty() || parte == "." || parte == ".." || Esiste(esatto)) {
            trovato = esatto;
            continue;
        }
        const QDir cartella(trovato.isEmpty() ? QStringLiteral("/") : trovato);
        QStringList voci = cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        std::sort(voci.begin(), voci.end());  // name order, byte by byte
        const auto uguale = std::find_if(voci.cbegin(), voci.cend(), [&parte](const QString& voce) {
            return voce.compare(parte, Qt::CaseInsensitive) == 0;
        });
        if (uguale == voci.cend()) return (QStringList{trovato} + parti.mid(i)).join('/');
        trovato += '/' + *uguale;
    }
    return trovato;
}

QString UnisciPercorso(const QString& cartella, const QString& nome) {
    if (cartella.isEmpty()) return nome;
    if (cartella.endsWith('/') || cartella.endsWith('\\')) return cartella + nome;
    return cartella + '/' + nome;
}
