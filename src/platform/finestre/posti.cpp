#include "platform/finestre/posti.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWindow>

#include <algorithm>

namespace posti {
bool Bloccata(const QWindow* finestra) {
    const QWindow* modale = QGuiApplication::modalWindow();
    for (const QWindow* f = finestra; f; f = f->transientParent())
        if (f == modale) return false;
    return modale != nullptr;
}

QWidget* Radice(const QWindow* finestra) {
    if (!finestra) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == finestra) return w;
    return nullptr;
}

// The row a pointer's event given at `punto` of a view's viewport reaches now.
std::optional<Cella> CellaOra(const QAbstractItemView& vista, QPoint punto) {
    const QModelIndex i = vista.indexAt(punto);
    if (!i.isValid()) return std::nullopt;
    const QModelIndex prima = i.siblingAtColumn(0);
    return Cella{prima, prima.data(Qt::DisplayRole).toString(), i.column()};
}

bool StessaCella(const std::optional<Cella>& allora, const std::optional<Cella>& ora) {
    if (!allora || !ora) return !allora && !ora;
    if (allora->colonna != ora->colonna) return false;
    if (allora->indice.isValid()) return allora->indice == ora->indice;
    return allora->testo == ora->testo;
}

// The rows of a view shown, as they stood: each with the band of the
// viewport it takes (top to bottom), and the columns' bands (left to right);
// the viewport's place in the window.
struct Righe {
    QPointer<QAbstractItemView> vista;
    QPoint origine;
    struct Riga {
        int alto = 0, basso = 0;
        QPersistentModelIndex indice;
        QString testo;
    };
    std::vector<Riga> righe;
    struct Colonna {
        int sinistra = 0, destra = 0, colonna = 0;
    };
    std::vector<Colonna> colonne;

    static Righe Di(QAbstractItemView& v, QPoint origine) {
        Righe r{&v, origine, {}, {}};
        const QWidget* vp = v.viewport();
        if (const QHeaderView* intestazione = Intestazione(v)) {
            for (int visiva = 0; visiva < intestazione->count(); ++visiva) {
                const int logica = intestazione->logicalIndex(visiva);
                if (intestazione->isSectionHidden(logica)) continue;
                const int x = intestazione->sectionViewportPosition(logica);
                const int w = intestazione->sectionSize(logica);
                if (x + w <= 0 || x >= vp->width()) continue;
                r.colonne.push_back({x, x + w, logica});
            }
        }
        // Row after row down the viewport, each found at the left of its
        // first column shown.
        const int x = r.colonne.empty() ? 1 : std::max(0, r.colonne.front().sinistra) + 1;
        for (int y = 0; y < vp->height();) {
            const QModelIndex i = v.indexAt(QPoint(x, y));
            if (!i.isValid()) break;
            const QRect dove = v.visualRect(i);
            const int basso = std::max(dove.bottom() + 1, y + 1);
            const QModelIndex prima = i.siblingAtColumn(0);
            r.righe.push_back({y, basso, prima, prima.data(Qt::DisplayRole).toString()});
            y = basso;
        }
        return r;
    }

    // The rows stand where they stood: the same items in the same bands.
    bool Stanno() const {
        if (!vista) return false;
        const QHeaderView* intestazione = Intestazione(*vista);
        for (const Colonna& c : colonne)
            if (!intestazione || intestazione->sectionViewportPosition(c.colonna) != c.sinistra ||
                intestazione->sectionSize(c.colonna) != c.destra - c.sinistra)
                return false;
        const int x = colonne.empty() ? 1 : std::max(0, colonne.front().sinistra) + 1;
        for (const Riga& riga : righe) {
            const QModelIndex i = vista->indexAt(QPoint(x, riga.alto));
            if (!i.isValid() || riga.indice != i.siblingAtColumn(0)) return false;
        }
        // No row come into the band below the last.
        const int sotto = righe.empty() ? 0 : righe.back().basso;
        return sotto >= vista->viewport()->height() || !vista->indexAt(QPoint(x, sotto)).isValid();
    }

    static const QHeaderView* Intestazione(const QAbstractItemView& v) {
        if (auto* t = qobject_cast<const QTableView*>(&v)) return t->horizontalHeader();
        if (auto* t = qobject_cast<const QTreeView*>(&v)) return t->header();
        return nullptr;
    }

    // The row at a point of the viewport, as it stood.
    std::optional<Cella> Allora(QPoint punto) const {
        int colonna = 0;
        if (!colonne.empty()) {
            const auto c = std::find_if(colonne.begin(), colonne.end(), [&](const Colonna& c) {
                return punto.x() >= c.sinistra && punto.x() < c.destra;
            });
            if (c == colonne.end()) return std::nullopt;
            colonna = c->colonna;
        }
        for (const Riga& riga : righe)
            if (punto.y() >= riga.alto && punto.y() < riga.basso) return Cella{riga.indice, riga.testo, colonna};
        return std::nullopt;
    }
};

// The controls a window of widgets hands a pointer's event to, as it hands
// it: the innermost shown child of each widget inside it at the point, on
// top of the children before it, but those the pointer passes through (and
// what is inside them); listed parents first, each with the part of it
// inside all its parents, in the window. The last that holds a point is the
// control there; the window's own where none does. A view's rows are noted
// with it.
struct Voce {
    QPointer<QWidget> controllo;
    QRect dove;
};
struct Pianta {
    QPointer<QWidget> finestra;
    // Where the window stood on the screen.
    QRect schermo;
    bool popup = false;
    std::vector<Voce> voci;
    std::vector<Righe> viste;
};

void Raccogli(const QWidget* w, QPoint origine, const QRect& dentro, Pianta& p) {
    for (QObject* o : w->children()) {
        if (!o->isWidgetType()) continue;
        auto* c = static_cast<QWidget*>(o);
        if (c->isWindow() || c->isHidden() || c->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        const QRect qui = c->geometry().translated(origine);
        const QRect visto = qui & dentro;
        if (visto.isEmpty()) continue;
        p.voci.push_back({c, visto});
        if (auto* vista = qobject_cast<QAbstractItemView*>(c))
            p.viste.push_back(Righe::Di(*vista, vista->viewport()->geometry().translated(qui.topLeft()).topLeft()));
        Raccogli(c, qui.topLeft(), visto, p);
    }
}

Pianta PiantaDi(QWidget* finestra, bool popup) {
    Pianta p{finestra, finestra->geometry(), popup, {}, {}};
    Raccogli(finestra, QPoint(), finestra->rect(), p);
    return p;
}

// The control at a point of the window, as the plan has it; null where the
// point is outside the window, or the control there has gone since.
QWidget* Al(const Pianta& p, QPoint punto) {
    for (auto v = p.voci.rbegin(); v != p.voci.rend(); ++v)
        if (v->dove.contains(punto)) return v->controllo;
    return p.finestra && p.finestra->rect().contains(punto) ? p.finestra.data() : nullptr;
}

Istantanea::Istantanea() = default;
Istantanea::~Istantanea() = default;

std::shared_ptr<const Istantanea> Istantanea::Di(const std::vector<QPointer<QWidget>>& popup) {
    std::shared_ptr<Istantanea> i(new Istantanea);
    std::vector<QWidget*> aperti;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        if (w->windowType() == Qt::Popup) aperti.push_back(w);
        else i->piante_.push_back(PiantaDi(w, false));
    }
    // The popup in front last: the one open last, the active one.
    const auto ordine = [&popup](const QWidget* w) {
        if (w == QApplication::activePopupWidget()) return static_cast<long>(popup.size()) + 1;
        const auto p = std::find(popup.begin(), popup.end(), w);
        return p == popup.end() ? -1L : static_cast<long>(p - popup.begin());
    };
    std::stable_sort(aperti.begin(), aperti.end(),
                     [&](const QWidget* a, const QWidget* b) { return ordine(a) < ordine(b); });
    for (QWidget* w : aperti) i->piante_.push_back(PiantaDi(w, true));
    i->presa_ = QWidget::mouseGrabber();
    return i;
}

const Pianta* Istantanea::DellaFinestra(const QWidget* finestra) const {
    for (const Pianta& p : piante_)
        if (p.finestra && p.finestra == finestra) return &p;
    return nullptr;
}

bool Istantanea::RigheAlPosto(const QAbstractItemView& vista) const {
    for (const Pianta& p : piante_)
        for (const Righe& r : p.viste)
            if (r.vista == &vista) return r.Stanno();
    return false;
}

std::optional<QRect> Istantanea::Dove(const QWidget* finestra) const {
    const Pianta* p = DellaFinestra(finestra);
    return p ? std::optional<QRect>(p->schermo) : std::nullopt;
}

Bersaglio Istantanea::BersaglioDi(const QWindow* finestra, const QPointF& punto, bool ora) const {
    const Pianta* p = DellaFinestra(Radice(finestra));
    if (!p) return {};
    const QPoint schermo = p->schermo.topLeft() + punto.toPoint();
    // The popup in front, and the one under the point.
    const Pianta* davanti = nullptr;
    const Pianta* sotto = nullptr;
    for (const Pianta& q : piante_) {
        if (!q.popup) continue;
        davanti = &q;
        if (q.schermo.contains(schermo)) sotto = &q;
    }
    if (davanti && !sotto) return {davanti->finestra, std::nullopt};
    if (!davanti && presa_) return {presa_, std::nullopt};
    if (sotto) p = sotto;
    const QPoint qui = schermo - p->schermo.topLeft();
    Bersaglio b{Al(*p, qui), std::nullopt};
    for (const Righe& r : p->viste) {
        if (!r.vista || !b.controllo || b.controllo != r.vista->viewport()) continue;
        b.cella = ora ? CellaOra(*r.vista, qui - r.origine) : r.Allora(qui - r.origine);
    }
    return b;
}
}  // namespace posti
