#pragma once
// A file list: the files of one folder whose names match a pattern, or one of
// several patterns joined by ";", without regard to case, sorted by name
// without regard to case (or in the order OrdineNomi gives). Setting the
// folder or the pattern, and Refresh, read the folder again; the reading drops
// the selection without a Click. A selection (ListIndex) raises Click as a
// list does.
#include <functional>

#include "platform/controlli.h"

#include <vector>

class ElencoFile : public Elenco {
public:
    const QString& Path() const { return cartella_; }
    void setPath(const QString& cartella);
    const QString& Pattern() const { return modello_; }
    void setPattern(const QString& modello);
    // Reads the folder again.
    void Refresh();
    // The selected file's name, or "".
    QString FileName() const { return List(ListIndex()); }

    // Several entries selectable at once (a reading of the folder selects none).
    bool Selected(int i) const {
        return i >= 0 && i < static_cast<int>(selezione_.size()) && selezione_[static_cast<size_t>(i)];
    }
    void setSelected(int i, bool scelto);
    int SelCount() const;
    // When set, the names it accepts are listed in place of those that match
    // the pattern (a name taken literally, whatever wildcards it holds).
    std::function<bool(const QString& nome)> FiltroNomi;
    // When set, the names are listed in the order it gives (true when a comes
    // before b); names it holds equal keep their order by name.
    std::function<bool(const QString& a, const QString& b)> OrdineNomi;

    // True when the name matches the pattern.
    static bool Corrisponde(const QString& nome, const QString& modello);

private:
    QString cartella_;
    QString modello_ = QStringLiteral("*.*");
    std::vector<bool> selezione_;
};
