/*
 * Keeps a file list in step with one folder. Setting the folder or the pattern calls Refresh,
 * which drops the multi-selection and filters names with compiled patterns or FiltroNomi. It then
 * sorts the names and hands them to the list. Patterns are compiled once per reading, not once per
 * name.
 */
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

namespace {
// One pattern of a file list, ready to match many names: "*" and "*.*" match
// every name, "*" followed by a plain ending compares the ending, any other
// pattern goes through its wildcard expression.
class ModelloNome {
public:
    explicit ModelloNome(const QString& p) {
        if (p == "*.*" || p == "*") {
            tutti_ = true;
        } else if (p.startsWith('*') && !p.mid(1).contains(QRegularExpression("[*?\\[]"))) {
            finale_ = p.mid(1);
            soloFinale_ = true;
        } else {
            re_ = QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                     QRegularExpression::CaseInsensitiveOption);
        }
    }
    bool Corrisponde(const QString& nome) const {
        if (tutti_) return true;
        if (soloFinale_) return nome.endsWith(finale_, Qt::CaseInsensitive);
        return re_.match(nome).hasMatch();
    }

private:
    bool tutti_ = false;
    bool soloFinale_ = false;
    QString finale_;
    QRegularExpression re_;
};

std::vector<ModelloNome> ModelliNome(const QString& modello) {
    std::vector<ModelloNome> m;
    for (const QString& parte : modello.split(';')) {
        const QString p = parte.trimmed();
        // Blank parts are skipped, so "*.bmp; ;*.gif" gives two patterns, and an empty pattern
        // matches no name.
        if (!p.isEmpty()) m.emplace_back(p);
    }
    return m;
}

bool CorrispondeA(const std::vector<ModelloNome>& modelli, const QString& nome) {
    for (const ModelloNome& m : modelli)
        if (m.Corrisponde(nome)) return true;
    return false;
}
}  // namespace

bool ElencoFile::Corrisponde(const QString& nome, const QString& modello) {
    return CorrispondeA(ModelliNome(modello), nome);
}

void ElencoFile::Refresh() {
    selezione_.clear();
    if (cartella_.isEmpty()) return Clear();
    const QDir cartella(PercorsoLocale(cartella_));
    const std::vector<ModelloNome> modelli = ModelliNome(modello_);
    std::vector<QString> nomi;
    for (const QString& nome : cartella.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        if (FiltroNomi ? FiltroNomi(nome) : CorrispondeA(modelli, nome)) nomi.push_back(nome);
    std::sort(nomi.begin(), nomi.end(), Elenco::PrimaNellOrdine);
    // A stable sort, so names that OrdineNomi holds equal keep the order by name from the sort
    // before.
    if (OrdineNomi) std::stable_sort(nomi.begin(), nomi.end(), OrdineNomi);
    ImpostaVoci(std::move(nomi));
}

void ElencoFile::setSelected(int i, bool scelto) {
    if (i < 0 || i >= ListCount()) return;
    // The selection grows lazily up to ListCount, with new entries unselected; Modificato fires
    // only on a real change.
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
