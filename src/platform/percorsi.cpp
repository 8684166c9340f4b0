#include "platform/percorsi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/stazione.h"

namespace {
struct CartellaProgrammaImposta {
    QString c;
};
QString& CartellaImposta() { return stazione().Parte<CartellaProgrammaImposta>().c; }

QString SenzaSeparatoreFinale(QString p) {
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    return p;
}
}  // namespace

void ImpostaCartellaProgramma(const QString& cartella) { CartellaImposta() = cartella; }

QString CartellaProgramma() {
    if (!CartellaImposta().isEmpty()) return SenzaSeparatoreFinale(PercorsoLocale(CartellaImposta()));
    const QByteArray env = qgetenv("SUPERVISORE_HOME");
    if (!env.isEmpty()) {
        QString p = QString::fromLocal8Bit(env);
        p.replace('\\', '/');
        return SenzaSeparatoreFinale(QDir(p).absolutePath());
    }
    if (QCoreApplication::instance()) return SenzaSeparatoreFinale(QCoreApplication::applicationDirPath());
    return SenzaSeparatoreFinale(QDir::currentPath());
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
    if (assoluto) return p;
    if (p.isEmpty()) return CartellaProgramma();
    return UnisciPercorso(CartellaProgramma(), p);
}

QString UnisciPercorso(const QString& cartella, const QString& nome) {
    if (cartella.isEmpty()) return nome;
    if (cartella.endsWith('/') || cartella.endsWith('\\')) return cartella + nome;
    return cartella + '/' + nome;
}
