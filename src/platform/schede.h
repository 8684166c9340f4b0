#pragma once
// A tab control of a window model: the tab shown, each tab's caption, and
// whether the control itself is shown.
#include <QString>

#include <vector>

#include "platform/controlli.h"

class Schede : public Controllo {
public:
    explicit Schede(int numero)
        : didascalie_(static_cast<size_t>(numero)), visibili_(static_cast<size_t>(numero), true),
          abilitate_(static_cast<size_t>(numero), true) {}

    Proprieta<int> Tab{this, 0};  // the tab shown, from 0
    Proprieta<bool> Visible{this, true};

    int Tabs() const { return static_cast<int>(didascalie_.size()); }
    QString TabCaption(int i) const { return i >= 0 && i < Tabs() ? didascalie_[static_cast<size_t>(i)] : QString(); }
    void setTabCaption(int i, const QString& testo) {
        if (i < 0 || i >= Tabs() || didascalie_[static_cast<size_t>(i)] == testo) return;
        didascalie_[static_cast<size_t>(i)] = testo;
        Modificato();
    }

    // Whether a tab is offered (a hidden tab cannot be selected by the operator).
    bool TabVisible(int i) const { return i >= 0 && i < Tabs() && visibili_[static_cast<size_t>(i)]; }
    void setTabVisible(int i, bool visibile) {
        if (i < 0 || i >= Tabs() || visibili_[static_cast<size_t>(i)] == visibile) return;
        visibili_[static_cast<size_t>(i)] = visibile;
        Modificato();
    }

    // Whether a tab can be selected: a disabled tab stays in sight, greyed.
    bool TabEnabled(int i) const { return i >= 0 && i < Tabs() && abilitate_[static_cast<size_t>(i)]; }
    void setTabEnabled(int i, bool abilitata) {
        if (i < 0 || i >= Tabs() || abilitate_[static_cast<size_t>(i)] == abilitata) return;
        abilitate_[static_cast<size_t>(i)] = abilitata;
        Modificato();
    }

private:
    std::vector<QString> didascalie_;
    std::vector<bool> visibili_;
    std::vector<bool> abilitate_;
};
