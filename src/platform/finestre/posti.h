#pragma once
// What stood where in the station's windows at a moment: the controls a
// pointer's event at each point reaches, as Qt hands it on, and the rows of
// each list, table or tree shown. A pointer's event given while a command
// worked acts only where what it reached when given still stands there once
// the station takes it (the application's rule, platform/finestre/applicazione.h).
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractItemView;
class QWindow;

namespace posti {
// A box open in front blocks the windows behind it: they take no click, no
// key and no drop.
bool Bloccata(const QWindow* finestra);
// The station's widget whose window this is.
QWidget* Radice(const QWindow* finestra);

// A row of a list, a table or a tree: the item of the view's model (its
// first column), the text it shows there, and the column of the cell. A
// point of the view where no row stands has none.
struct Cella {
    QPersistentModelIndex indice;
    QString testo;
    int colonna = -1;
};

// The same row: the same item of the model (its values may have changed),
// or, where the view was filled anew and that item is gone, a row showing
// the same text in its first column; in the same column.
bool StessaCella(const std::optional<Cella>& allora, const std::optional<Cella>& ora);

// One window's plan (see posti.cpp).
struct Pianta;

// What a pointer's event reaches: the control, and in a view's viewport the
// row there.
struct Bersaglio {
    QPointer<QWidget> controllo;
    std::optional<Cella> cella;
};

// The plans of the station's windows shown at a moment (a tooltip takes no
// clicks): the windows first, then the popups open, in the order they
// opened; and the widget that held the pointer then.
class Istantanea {
public:
    // What stands where now; `popup`, the popups open, in the order they
    // opened.
    static std::shared_ptr<const Istantanea> Di(const std::vector<QPointer<QWidget>>& popup);
    ~Istantanea();
    Istantanea(const Istantanea&) = delete;
    Istantanea& operator=(const Istantanea&) = delete;

    // What a pointer's event at a point of a window reached, as Qt hands it
    // on: while a popup is open, the popup under the point (a submenu) or,
    // outside every popup, the popup in front, which it closes; where a
    // widget holds the pointer, that widget; else the control at the point.
    // Nothing where the window was not shown. `ora`: the rows of a view as
    // they stand now, else as noted.
    Bersaglio BersaglioDi(const QWindow* finestra, const QPointF& punto, bool ora) const;
    // Where a window stood on the screen; none where it was not shown.
    std::optional<QRect> Dove(const QWidget* finestra) const;
    // Whether the rows of a view noted here still stand where they stood.
    bool RigheAlPosto(const QAbstractItemView& vista) const;
    // The widget that held the pointer then.
    const QWidget* Presa() const { return presa_; }

private:
    Istantanea();
    const Pianta* DellaFinestra(const QWidget* finestra) const;
    std::vector<Pianta> piante_;
    QPointer<QWidget> presa_;
};
}  // namespace posti
