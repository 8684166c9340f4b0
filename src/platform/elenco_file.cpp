#include "platform/elenco_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "platform/percorsi.h"

void ElencoFile::setPath(const QString& cartella) {
    cartella_ = cartella;
    Refresh();
}

void ElencoFile::setPattern(const QString& modello) {
    modello_ = modello;
    Refresh();
}

bool ElencoFile::Corrisponde(const QString& nome, const QString& modello) {
    for (const QString& parte : modello.split(';')) {
        const QString p = parte.trimmed();
        if (p.isEmpty()) continue;
        // "*.*" matches every name, with or without a dot.
        if (p == "*.*" || p == "*") return true;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(nome).hasMatch()) return true;
    }
    return false;
}

void ElencoFile::Refresh() {
    Clear();
    selezione_.clear();
    if (cartella_.isEmpty()) return;
    const QDir cartella(PercorsoLocale(cartella_));
    QStringList nomi;
    for (const QFileInfo& f : cartella.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (Corrisponde(f.fileName(), modello_)) nomi << f.fileName();
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& n : nomi) AddItem(n);
}

void ElencoFile::setSelected(int i, bool scelto) {
    if (i < 0 || i >= ListCount()) return;
    if (static_cast<int>(selezione_.size()) < ListCount()) selezione_.resize(static_cast<size_t>(ListCount()), false);
    if (selezione_[static_cast<size_t>(i)] == scelto) return;
    selezione_[static_cast<size_t>(i)] = scelto;
    Modificato();
}

int ElencoFile::SelCount() const {
    int n = 0;
    for (int i = 0; i < ListCount(); ++i) n += Selected(i);
    return n;
}
