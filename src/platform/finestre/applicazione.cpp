#include "platform/finestre/applicazione.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QThread>
#include <QTreeView>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/finestre/ordine_x.h"
#include "platform/pompa.h"

// Qt's own look-up of a key among the shortcuts, as the window system's keys
// go through it (exported by Qt's GUI library for input made by a program):
// true where a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {
// What the user gives the station by hand: what the window system queues as
// the user's input, the shortcuts and menus those keys reach, a drag and its
// drop, a window's close box.
bool DellUtente(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

bool DiTrascinamento(QEvent::Type tipo) {
    return tipo == QEvent::DragEnter || tipo == QEvent::DragMove || tipo == QEvent::DragLeave || tipo == QEvent::Drop;
}

// A drop is taken while the input waits only as a copy of what the station's
// boxes take (text, and the files' addresses): the program it came from keeps
// its own, whatever the station does with the drop once the command is over.
bool Trattenibile(const QDropEvent& e) {
    const QMimeData* dati = e.mimeData();
    return (e.possibleActions() & Qt::CopyAction) && dati && (dati->hasText() || dati->hasUrls());
}

// Where and how a drop comes: the window and the point in it, the buttons
// and keys held.
struct Punto {
    QPointer<QWindow> finestra;
    QPointF punto;
    Qt::MouseButtons pulsanti;
    Qt::KeyboardModifiers tasti;
};

// A box open in front blocks the windows behind it, and they take no drop.
bool Bloccata(const QWindow* finestra) {
    const QWindow* modale = QGuiApplication::modalWindow();
    for (const QWindow* f = finestra; f; f = f->transientParent())
        if (f == modale) return false;
    return modale != nullptr;
}

// True while the station gives a held drop: every drag event made meanwhile
// (the window's and those its widgets get) allows and proposes a copy only.
bool inCopia = false;

// A drag's event turned into one that allows and proposes a copy only, so
// that a widget that takes what is proposed takes a copy. The window system
// proposes the dragging program's own first action (a move from a file
// manager) in every drag event made while that program's drag lasts, even
// where the event allows a copy only.
struct Proposta : QDropEvent {
    static void Copia(QDropEvent& e) {
        e.*(&Proposta::m_actions) = Qt::CopyAction;
        e.*(&Proposta::m_defaultAction) = Qt::CopyAction;
        e.*(&Proposta::m_dropAction) = Qt::CopyAction;
    }
};

// The drop given to the window as a copy, as the window system gives a drag
// that enters, moves and drops there, the widget under the point at this
// moment taking it. Whether it was taken.
bool Rilascia(const Punto& p, const QMimeData* dati) {
    if (!p.finestra || !p.finestra->isVisible() || Bloccata(p.finestra)) return false;
    const bool prima = std::exchange(inCopia, true);
    const auto fine = qScopeGuard([prima] { inCopia = prima; });
    const QPoint punto = p.punto.toPoint();
    QDragEnterEvent entra(punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &entra);
    QDragMoveEvent muove(punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    if (entra.isAccepted() && entra.dropAction() != Qt::IgnoreAction) muove.accept();
    if (p.finestra) QCoreApplication::sendEvent(p.finestra, &muove);
    if (!p.finestra) return false;
    if (!muove.isAccepted()) {
        QDragLeaveEvent esce;
        QCoreApplication::sendEvent(p.finestra, &esce);
        return false;
    }
    QDropEvent rilascio(p.punto, Qt::CopyAction, dati, p.pulsanti, p.tasti);
    QCoreApplication::sendEvent(p.finestra, &rilascio);
    return rilascio.isAccepted();
}

// `poi` posted once the box that blocks `finestra` now has closed (hidden or
// gone), so that it runs where the command that opened the box goes on;
// never when `finestra` goes first.
void AllaChiusuraDelBox(QWindow* finestra, std::function<void()> poi) {
    QWindow* box = QGuiApplication::modalWindow();
    if (!box) return;
    auto* attesa = new QObject(finestra);
    auto chiuso = [attesa, poi = std::make_shared<std::function<void()>>(std::move(poi))] {
        if (!*poi) return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(*poi, {}), Qt::QueuedConnection);
        attesa->deleteLater();
    };
    QObject::connect(box, &QWindow::visibleChanged, attesa, [chiuso](bool visibile) {
        if (!visibile) chiuso();
    });
    QObject::connect(box, &QObject::destroyed, attesa, chiuso);
}

// Where a key kept goes: to the window that has the keyboard; while a box
// shows that the window system has not given the keyboard yet, to the box.
QWindow* Tastiera(QWindow* originale) {
    QWindow* fuoco = QGuiApplication::focusWindow();
    QWindow* modale = QGuiApplication::modalWindow();
    if (modale && (!fuoco || Bloccata(fuoco))) return modale;
    return fuoco ? fuoco : originale;
}

// A drop kept until the user's input is taken again, with a copy of what was
// dropped (the dragging program forgets its data once told the drop is done),
// given then as a copy. A window that a box blocks by then gets it once the
// box has closed, after the command that opened the box, as the user's
// other input; a window closed or hidden meanwhile gets nothing.
void Consegna(const Punto& p, const std::shared_ptr<const QMimeData>& dati) {
    if (InputInAttesa()) {
        AllaRipresaDellInput([p, dati] { Consegna(p, dati); });
        return;
    }
    if (p.finestra && p.finestra->isVisible() && Bloccata(p.finestra)) {
        AllaChiusuraDelBox(p.finestra, [p, dati] { Consegna(p, dati); });
        return;
    }
    Rilascia(p, dati.get());
}

std::shared_ptr<const QMimeData> Copia(const QMimeData& dati) {
    auto copia = std::make_shared<QMimeData>();
    if (dati.hasText()) copia->setText(dati.text());
    if (dati.hasUrls()) copia->setUrls(dati.urls());
    return copia;
}

// A pointer's event's points put in the place of another's.
struct Punti : QPointerEvent {
    static void Copia(QPointerEvent& e, const QPointerEvent& da) { e.*(&Punti::m_points) = da.*(&Punti::m_points); }
};

// A pointer's event kept, made anew where it points. A click's is a copy of
// it with the new event's place: the press that makes a double click keeps
// the mark by which a window of widgets passes it over for the double click
// after it, a mark no new event carries.
std::unique_ptr<QEvent> Rifatto(const QEvent& evento, const QPointF& punto, const QPointF& scena,
                                const QPointF& schermo) {
    if (evento.type() == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(evento);
        auto e = std::make_unique<QWheelEvent>(punto, schermo, r.pixelDelta(), r.angleDelta(), r.buttons(),
                                               r.modifiers(), r.phase(), r.inverted(), r.source(),
                                               r.pointingDevice());
        e->setTimestamp(r.timestamp());
        return e;
    }
    const auto& m = static_cast<const QMouseEvent&>(evento);
    const QMouseEvent nuovo(m.type(), punto, scena, schermo, m.button(), m.buttons(), m.modifiers(),
                            m.pointingDevice());
    std::unique_ptr<QMouseEvent> e(m.clone());
    Punti::Copia(*e, nuovo);
    return e;
}

// The first is a box (or a window) over the second: one of the windows it
// stands on, by the window it was opened for.
bool Sopra(const QWindow* finestra, const QWindow* altra) {
    for (const QWindow* f = finestra->transientParent(); f; f = f->transientParent())
        if (f == altra) return true;
    return false;
}

// The station's window at a point of the screen now: the one the X server
// has there, on top of the windows stacked at the point. Where the server has
// none of the station's there (the frame of a box that has closed, which the
// window manager takes away a moment later), the station's window shown
// there, a box over the window it stands on.
QWindow* AlPunto(const QPointF& schermo) {
    const QPoint punto = schermo.toPoint();
    if (QWindow* f = QGuiApplication::topLevelAt(punto)) return f;
    QWindow* trovata = nullptr;
    for (QWindow* f : QGuiApplication::topLevelWindows())
        if (f->isVisible() && f->geometry().contains(punto) && (!trovata || Sopra(f, trovata))) trovata = f;
    return trovata;
}

// The station's widget whose window this is.
QWidget* Radice(const QWindow* finestra) {
    if (!finestra) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == finestra) return w;
    return nullptr;
}

}  // namespace

namespace posti {
// A row of a list, a table or a tree: the item of the view's model (its
// first column), the text it shows there, and the column of the cell. A
// point of the view where no row stands has none.
struct Cella {
    QPersistentModelIndex indice;
    QString testo;
    int colonna = -1;
};

// The row a pointer's event given at `punto` of a view's viewport reaches now.
std::optional<Cella> CellaOra(const QAbstractItemView& vista, QPoint punto) {
    const QModelIndex i = vista.indexAt(punto);
    if (!i.isValid()) return std::nullopt;
    const QModelIndex prima = i.siblingAtColumn(0);
    return Cella{prima, prima.data(Qt::DisplayRole).toString(), i.column()};
}

// The same row: the same item of the model (its values may have changed),
// or, where the view was filled anew and that item is gone, a row showing
// the same text in its first column; in the same column.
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

// What a pointer's event reaches: the control, and in a view's viewport the
// row there.
struct Mira {
    QPointer<QWidget> controllo;
    std::optional<Cella> cella;
};

}  // namespace posti

namespace {
using posti::Al;
using posti::Mira;
using posti::Pianta;
using posti::PiantaDi;

}  // namespace

// The plans of the station's windows shown at a moment (a tooltip takes no
// clicks): the windows first, then the popups open, in the order they
// opened; and the widget that held the pointer then.
struct ApplicazioneStazione::Istantanea {
    std::vector<Pianta> piante;
    QPointer<QWidget> presa;

    static std::shared_ptr<const Istantanea> Di(const std::vector<QPointer<QWidget>>& popup) {
        auto i = std::make_shared<Istantanea>();
        std::vector<QWidget*> aperti;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::ToolTip) continue;
            if (w->windowType() == Qt::Popup) aperti.push_back(w);
            else i->piante.push_back(PiantaDi(w, false));
        }
        // The popup in front last: the one open last, the active one.
        const auto ordine = [&popup](const QWidget* w) {
            if (w == QApplication::activePopupWidget()) return static_cast<long>(popup.size()) + 1;
            const auto p = std::find(popup.begin(), popup.end(), w);
            return p == popup.end() ? -1L : static_cast<long>(p - popup.begin());
        };
        std::stable_sort(aperti.begin(), aperti.end(),
                         [&](const QWidget* a, const QWidget* b) { return ordine(a) < ordine(b); });
        for (QWidget* w : aperti) i->piante.push_back(PiantaDi(w, true));
        i->presa = QWidget::mouseGrabber();
        return i;
    }

    const Pianta* DellaFinestra(const QWidget* finestra) const {
        for (const Pianta& p : piante)
            if (p.finestra && p.finestra == finestra) return &p;
        return nullptr;
    }

    // Whether the rows of a view noted here still stand where they stood.
    bool Righe(const QAbstractItemView& vista) const {
        for (const Pianta& p : piante)
            for (const posti::Righe& r : p.viste)
                if (r.vista == &vista) return r.Stanno();
        return false;
    }

    // Where a window stood; none where it was not shown.
    std::optional<QRect> Dove(const QWidget* finestra) const {
        const Pianta* p = DellaFinestra(finestra);
        return p ? std::optional<QRect>(p->schermo) : std::nullopt;
    }

    // What a pointer's event at a point of a window reached, as Qt hands it
    // on: while a popup is open, the popup under the point (a submenu) or,
    // outside every popup, the popup in front, which it closes; where a
    // widget holds the pointer, that widget; else the control at the point.
    // Nothing where the window was not shown. `ora`: the rows of a view as
    // they stand now, else as noted.
    Mira A(const QWindow* finestra, const QPointF& punto, bool ora) const {
        const Pianta* p = DellaFinestra(Radice(finestra));
        if (!p) return {};
        const QPoint schermo = p->schermo.topLeft() + punto.toPoint();
        const Pianta* davanti = nullptr;
        const Pianta* sotto = nullptr;
        for (const Pianta& q : piante) {
            if (!q.popup) continue;
            davanti = &q;
            if (q.schermo.contains(schermo)) sotto = &q;
        }
        if (davanti && !sotto) return {davanti->finestra, std::nullopt};
        if (!davanti && presa) return {presa, std::nullopt};
        if (sotto) p = sotto;
        const QPoint qui = schermo - p->schermo.topLeft();
        Mira m{Al(*p, qui), std::nullopt};
        for (const posti::Righe& r : p->viste) {
            if (!r.vista || !m.controllo || m.controllo != r.vista->viewport()) continue;
            m.cella = ora ? posti::CellaOra(*r.vista, qui - r.origine) : r.Allora(qui - r.origine);
        }
        return m;
    }
};

ApplicazioneStazione::ApplicazioneStazione(int& argc, char** argv) : QApplication(argc, argv) {
    OsservaLAttesa([this](MomentoDellAttesa m) { Segui(m); });
}

ApplicazioneStazione::~ApplicazioneStazione() {
    OsservaLAttesa({});
    FineXChiusa();
}

bool ApplicazioneStazione::notify(QObject* destinatario, QEvent* evento) {
    SeguiInputX();
    const QEvent::Type tipo = evento->type();
    // Shown or hidden by the program (the window manager's own show and hide,
    // of a window made an icon and back, are spontaneous).
    if ((tipo == QEvent::Show || tipo == QEvent::Hide) && !evento->spontaneous()) Finestra(destinatario, tipo);
    switch (tipo) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::ChildRemoved:
            if (destinatario->isWidgetType()) cambiato_ = true;
            break;
        case QEvent::Paint:
            // A view repaints its rows where they changed (sorted, scrolled,
            // filled anew), its widgets staying where they are: what the
            // input waiting meets is noted anew.
            if (inAttesa_ && !cambiato_ && destinatario->isWidgetType() && ultima_) {
                if (auto* v = qobject_cast<QAbstractItemView*>(static_cast<QWidget*>(destinatario)->parentWidget()))
                    cambiato_ = !ultima_->Righe(*v);
            }
            [[fallthrough]];
        case QEvent::UpdateRequest:
            // What a window's update (its paints, and the widgets it moves
            // by copying what they show) puts on the screen, noted before it
            // reaches it, layouts settled: the input given once it has is
            // judged on it.
            if (inAttesa_ && cambiato_ && destinatario->isWidgetType() && InputInAttesa()) Segna(true);
            break;
        default: break;
    }
    if (std::optional<uint32_t> fine; FineTornata(destinatario, *evento, fine)) {
        if (fine) Tornata(*fine);
        evento->ignore();
        return true;
    }
    // A key's look-up of the shortcuts is judged once, as it comes: the
    // window hands it on to its focus widget, and a key kept is looked up as
    // it is given back; neither hand-over is the user's input again.
    const bool cercata = tipo == QEvent::ShortcutOverride && evento->spontaneous() && !ricercaInCorso_;
    if (cercata && Scorciatoia(*evento)) return true;
    const QScopedValueRollback ricerca(ricercaInCorso_, ricercaInCorso_ || cercata);
    if (!DellUtente(tipo)) return QApplication::notify(destinatario, evento);
    // The drop, or the drag leaving, ends a drag held while a command worked.
    bool finito = false;
    const auto fine = qScopeGuard([this, &finito] {
        if (finito) trascinoInCopia_ = false;
    });
    if (DiTrascinamento(tipo)) {
        if ((inCopia || trascinoInCopia_) && tipo != QEvent::DragLeave)
            Proposta::Copia(*static_cast<QDropEvent*>(evento));
        // A drag reaches a window before its widgets: there it is held.
        if (destinatario->isWindowType()) {
            finito = !inCopia && (tipo == QEvent::Drop || tipo == QEvent::DragLeave);
            if (Trascinamento(static_cast<QWindow*>(destinatario), evento)) return true;
        }
    }
    if (destinatario->isWindowType() && Trattieni(static_cast<QWindow*>(destinatario), evento)) return true;
    const LavoroEsclusivo comando;
    return QApplication::notify(destinatario, evento);
}

// A box, dialog or menu runs its own loop once shown (exec), one deeper than
// the loop turning as it shows; it closes in that loop. A window that is
// none of these (a tool window, the About box) is passed over. A combo box's
// list is a popup too: as it opens it takes the user's input as a menu does
// (BoxAperto), but it runs no loop of its own, so it closes in a shallower
// loop than the one counted for it, and its close is no box's (BoxChiuso).
void ApplicazioneStazione::Finestra(QObject* destinatario, QEvent::Type tipo) {
    if (!destinatario->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(destinatario);
    if (w->isWindow() && w->windowType() == Qt::Popup) {
        std::erase_if(popup_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
        if (tipo == QEvent::Show) popup_.emplace_back(w);
    }
    if (!w->isWindow() || (!w->isModal() && w->windowType() != Qt::Popup)) return;
    const int ciclo = QThread::currentThread()->loopLevel();
    if (tipo == QEvent::Show) {
        cicliBox_[w] = ciclo + 1;
        BoxAperto();
        return;
    }
    const auto b = cicliBox_.find(w);
    if (b == cicliBox_.end()) return;
    if (b->second == ciclo) BoxChiuso();
    cicliBox_.erase(b);
}

// The window system's input (keys, clicks, the wheel) that
// comes while the user's input waits, as it does after a box has closed and
// before its command goes on: kept, with the input after it, until the input
// is taken again. Input a command sends itself is not the window system's.
// The rest of a click goes where it is from its press (see Dove), kept or not;
// a pointer's event that comes to a window hidden meanwhile (a box closed by
// the answer it came with; not a menu or a list), kept or not, goes to the
// window at its place now (see Destinatario). A press, the wheel or a move
// given while a command worked acts only on what stood under the pointer
// then (Regge), whichever road brings it.
bool ApplicazioneStazione::Trattieni(QWindow* finestra, QEvent* evento) {
    // A window closing goes through the window system too (a box that
    // closes itself): a close is never kept. A key's look-up of the
    // shortcuts has been dealt with before (Scorciatoia).
    const QEvent::Type tipo = evento->type();
    if (!evento->spontaneous() || DiTrascinamento(tipo) || tipo == QEvent::Close || tipo == QEvent::ShortcutOverride ||
        tipo == QEvent::Shortcut)
        return false;
    // A box that has shown takes the input from here on; a command that
    // has ended lets it in.
    Segui(MomentoDellAttesa::Cambio);
    const std::optional<uint32_t> numero = NumeroX(*evento);
    const std::optional<Posizione> dove = Dove(finestra, *evento);
    if (tipo == QEvent::MouseButtonPress) {
        const auto* m = static_cast<const QMouseEvent*>(evento);
        pressione_ = {finestra, m->position(), m->globalPosition(), pressione_.numero + 1};
    }
    Trattenuto t{finestra, nullptr, dove, pressione_.numero, numero, nullptr};
    const bool tenuto = !trattenuti_.empty() || InputInAttesa();
    // What it was given on: for the server's input, what stood where when it
    // was given, if it was given while a command worked (or held by one);
    // for a program's input kept, what stands where as it comes.
    if (dove && !DelClick(*evento)) {
        if (numero) t.allora = Allora(*numero);
        if (!t.allora && tenuto) t.allora = Ora();
    }
    if (numero) Sfoltisci(*numero);
    if (tenuto) {
        t.evento.reset(evento->clone());
        trattenuti_.push_back(std::move(t));
        if (trattenuti_.size() == 1) AllaRipresaDellInput([this] { Riconsegna(); });
        return true;
    }
    // Given at once, or held by the window system while a command worked:
    // judged now.
    t.evento.reset(evento);
    const bool preso = Dai(t, false);
    (void)t.evento.release();
    return preso;
}

// One event of the user's, kept or handed by the window system, given where
// it goes (see Trattieni): true where it has been dealt with here (given, or
// gone to nothing); false where the window system's event goes on as it
// came (`kept` false only).
bool ApplicazioneStazione::Dai(Trattenuto& t, bool tenuto) {
    const QEvent& evento = *t.evento;
    const QEvent::Type tipo = evento.type();
    const bool tasto = tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::InputMethod;
    const bool puntatore = !tasto && t.posizione;
    // The rest of the burst of a press refused.
    if (t.numero && raffica_.Ferma(evento)) return true;
    // The rest of a click whose press went to nothing.
    if (puntatore && DelClick(evento) && Scartata(t.pressione)) return true;
    if (tasto) {
        if (!tenuto) return false;
        QWindow* destinatario = Tastiera(t.finestra);
        if (!destinatario || !destinatario->isVisible()) return true;
        // A key kept is looked up among the shortcuts as it is given, as the
        // window system's key is (its look-up was put off with it).
        if (tipo == QEvent::KeyPress) {
            const auto& k = static_cast<const QKeyEvent&>(evento);
            QObject* fuoco = destinatario->focusObject() ? destinatario->focusObject() : destinatario;
            const QScopedValueRollback ricerca(ricercaInCorso_, true);
            if (qt_sendShortcutOverrideEvent(fuoco, static_cast<ulong>(k.timestamp()), k.key(), k.modifiers(), k.text(),
                                             k.isAutoRepeat(), static_cast<ushort>(k.count())))
                return true;
        }
        QCoreApplication::sendEvent(destinatario, t.evento.get());
        return true;
    }
    if (!t.posizione) {
        if (!tenuto) return false;
        if (t.finestra && t.finestra->isVisible()) QCoreApplication::sendEvent(t.finestra, t.evento.get());
        return true;
    }
    std::optional<Posizione> qui = t.posizione;
    // A pointer's event that comes to a window hidden meanwhile (a box
    // that the answer given with it closed, as the X server had the box at
    // the pointer then) goes to the window at its place. A menu or a list
    // is Qt's to close and follow.
    const bool nascosta = t.finestra && !t.finestra->isVisible() && t.finestra->type() != Qt::Popup;
    QWindow* destinatario = t.finestra;
    if (tenuto || nascosta) destinatario = Destinatario(t.finestra, evento, qui, t.pressione);
    if (!destinatario || (!destinatario->isVisible() && destinatario->type() != Qt::Popup)) {
        if (tipo == QEvent::MouseButtonPress) scartata_ = t.pressione;
        return true;
    }
    // Given while a command worked, where what it was given on no longer
    // stands: it goes to nothing, and so do the rest of its click and of
    // its burst.
    if (!DelClick(evento) && t.allora && !Regge(*t.allora, destinatario, qui->punto)) {
        if (tipo == QEvent::MouseButtonPress) Rifiuta(evento, t.numero, t.pressione);
        return true;
    }
    // Given at once: the rest of a click goes where it is from the press
    // too, where the window has moved since the press (its press may have
    // waited, and come with the window where it was then); the rest goes
    // as it came.
    if (!tenuto && !nascosta &&
        (!DopoLaPressione(evento) || qui->punto == static_cast<const QMouseEvent&>(evento).position()))
        return false;
    // Made as it is given, as the window system makes it.
    const auto rifatto = Rifatto(evento, qui->punto, qui->scena, qui->schermo);
    QCoreApplication::sendEvent(destinatario, rifatto.get());
    if (!tenuto) t.evento->setAccepted(rifatto->isAccepted());
    return true;
}

void ApplicazioneStazione::Rifiuta(const QEvent& pressione, const std::optional<uint32_t>& numero, int quale) {
    scartata_ = quale;
    if (numero) raffica_.Inizia(static_cast<uint32_t>(static_cast<const QInputEvent&>(pressione).timestamp()));
}

bool ApplicazioneStazione::Raffica::Ferma(const QEvent& evento) {
    if (!attiva || !evento.isInputEvent()) return false;
    constexpr int32_t PAUSA_MS = 500;
    const auto tempo = static_cast<uint32_t>(static_cast<const QInputEvent&>(evento).timestamp());
    // The server's clock turns over after 49 days: compared as a difference.
    if (static_cast<int32_t>(tempo - ultimo) > PAUSA_MS) {
        attiva = false;
        return false;
    }
    if (!Fermato(evento)) return false;
    if (static_cast<int32_t>(tempo - ultimo) > 0) ultimo = tempo;
    return true;
}

// A key's look-up of the shortcuts, which goes before the key: while the
// input waits, the key is kept, and its look-up goes with it, made as the
// key is given back; in the rest of a refused press's burst, the key and
// its shortcut reach nothing. Either way the look-up ends here, and the key
// comes on its own (to be kept, or stopped).
bool ApplicazioneStazione::Scorciatoia(QEvent& evento) {
    const std::optional<uint32_t> numero = NumeroX(evento);
    Segui(MomentoDellAttesa::Cambio);
    const bool tenuto = !trattenuti_.empty() || InputInAttesa();
    if (!tenuto && !(numero && raffica_.Ferma(evento))) return false;
    evento.accept();
    return true;
}

// A click, a move or a turn of the wheel is kept as where it points, and
// given as a new event made from that: a copy of the pointer's event shares
// the pointer's record with it (Qt's), and the next event of the pointer made
// (a move, the pointer entering a window the window manager puts back in
// front after a box) writes its own place on the screen and in the window
// there; a release given so goes where that event was, off the control the
// press went to. The release of a click, and a move with the button held, go
// where they are from the press, in the window the press went to: its place
// in the window, moved by what the pointer moved on the screen since. A window
// the window manager moves or frames again between the press and the release
// moves the release no more than the press. The press that makes a double
// click is kept so too, and made anew with its mark (see Rifatto).
std::optional<ApplicazioneStazione::Posizione> ApplicazioneStazione::Dove(const QWindow* finestra,
                                                                           const QEvent& evento) const {
    const QEvent::Type tipo = evento.type();
    if (tipo == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(evento);
        return Posizione{r.position(), r.scenePosition(), r.globalPosition()};
    }
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonDblClick &&
        tipo != QEvent::MouseMove)
        return std::nullopt;
    const auto& m = static_cast<const QMouseEvent&>(evento);
    Posizione p{m.position(), m.scenePosition(), m.globalPosition()};
    if (DopoLaPressione(evento) && pressione_.finestra == finestra) {
        const QPointF spostamento = pressione_.punto + (p.schermo - pressione_.schermo) - p.punto;
        p.punto += spostamento;
        p.scena += spostamento;
    }
    return p;
}

bool ApplicazioneStazione::DopoLaPressione(const QEvent& evento) {
    return evento.type() == QEvent::MouseButtonRelease ||
           (evento.type() == QEvent::MouseMove && static_cast<const QMouseEvent&>(evento).buttons() != Qt::NoButton);
}

bool ApplicazioneStazione::DelClick(const QEvent& evento) {
    return DopoLaPressione(evento) || evento.type() == QEvent::MouseButtonDblClick;
}

// The input starts or stops waiting: noted (see Segno).
void ApplicazioneStazione::Segui(MomentoDellAttesa momento) {
    const bool attesa = momento != MomentoDellAttesa::BoxAperto && InputInAttesa();
    if (attesa == inAttesa_) return;
    inAttesa_ = attesa;
    Segna(attesa);
}

void ApplicazioneStazione::Segna(bool inizio) {
    // A wait's end is sharp: the input given once the command is over bears
    // its number or a later one. What a start or a paint shows, the user
    // sees once it is painted, after the mark.
    // The input handed on after a wait clears its notes away (Sfoltisci);
    // where none comes, every so many waits the end's mark comes back as
    // well, and clears away the notes before it (Tornata): the notes stay
    // few whatever the station does, however long no input comes, and
    // nothing comes back from the server at every wait's end.
    constexpr int FINI_PER_RITORNO = 16;
    const bool ritorno = !inizio && ++finiSenzaRitorno_ >= FINI_PER_RITORNO;
    if (ritorno) finiSenzaRitorno_ = 0;
    const std::optional<uint32_t> numero = inizio ? SegnoX() : ritorno ? FineX() : SegnoX(true);
    if (!numero) return;
    segni_.push_back({*numero, inizio ? Ora() : nullptr});
}

std::shared_ptr<const ApplicazioneStazione::Istantanea> ApplicazioneStazione::Allora(uint32_t numero) const {
    // The last note given before the event.
    auto dopo = std::find_if(segni_.begin(), segni_.end(), [numero](const Segno& s) { return Dopo(s.numero, numero); });
    if (dopo != segni_.begin() && (dopo - 1)->vista) return (dopo - 1)->vista;
    // Given before the notes kept (those of the waits before it have gone
    // once their end came back), or after a wait's end: held by the next
    // wait, if one has started; else given at once.
    return dopo == segni_.end() ? nullptr : dopo->vista;
}

void ApplicazioneStazione::Sfoltisci(uint32_t numero) {
    auto dopo = std::find_if(segni_.begin(), segni_.end(), [numero](const Segno& s) { return Dopo(s.numero, numero); });
    if (dopo == segni_.begin()) return;
    // The events still to come were given after this one.
    if (dopo == segni_.end() && !segni_.back().vista) {
        segni_.clear();
        return;
    }
    segni_.erase(segni_.begin(), dopo - 1);
}

void ApplicazioneStazione::Tornata(uint32_t fine) {
    // Every input event given before that end has been handed on: the
    // notes up to it are needed by nothing still to come.
    auto dopo = std::find_if(segni_.begin(), segni_.end(), [fine](const Segno& s) { return Dopo(s.numero, fine); });
    segni_.erase(segni_.begin(), dopo);
}

std::shared_ptr<const ApplicazioneStazione::Istantanea> ApplicazioneStazione::Ora() {
    if (cambiato_ || !ultima_ || ultima_->presa != QWidget::mouseGrabber()) {
        ultima_ = Istantanea::Di(popup_);
        cambiato_ = false;
    }
    return ultima_;
}

bool ApplicazioneStazione::Fermato(const QEvent& evento) {
    switch (evento.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::MouseMove: return static_cast<const QMouseEvent&>(evento).buttons() != Qt::NoButton;
        default: return false;
    }
}

bool ApplicazioneStazione::Regge(const Istantanea& allora, QWindow* finestra, const QPointF& punto) {
    const Mira prima = allora.A(finestra, punto, false);
    if (!prima.controllo || Bloccata(finestra)) return false;
    const Mira ora = Ora()->A(finestra, punto, true);
    if (ora.controllo != prima.controllo || !posti::StessaCella(prima.cella, ora.cella)) return false;
    // Another of the station's windows over the point now that did not
    // stand there then (a box, the About box) is what the pointer reaches
    // there: one shown since stands in front. One that stood there then
    // stood behind, since the X server gave the event to this one. A tooltip
    // takes no clicks.
    const QPoint schermo = finestra->mapToGlobal(punto).toPoint();
    const QWidget* radice = Radice(finestra);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == radice || !w->isVisible() || w->windowType() == Qt::ToolTip || !w->geometry().contains(schermo))
            continue;
        if (!allora.Dove(w) || *allora.Dove(w) != w->geometry()) return false;
    }
    return true;
}

// Gives the input kept, oldest first, as the window system gives it: keys to
// the window that has the keyboard now, the pointer's events to the window
// they came to, or where that one has closed meanwhile (the box whose answer
// they came with) to the window at their place now (see Destinatario). One of
// them may start a command that opens a box: the rest then go to the box,
// taken up again in its loop. Each is judged as the window system's input is
// (Dai).
void ApplicazioneStazione::Riconsegna() {
    Segui(MomentoDellAttesa::Cambio);
    while (!trattenuti_.empty()) {
        if (InputInAttesa()) {
            AllaRipresaDellInput([this] { Riconsegna(); });
            return;
        }
        Trattenuto t = std::move(trattenuti_.front());
        trattenuti_.pop_front();
        if (!trattenuti_.empty()) AllaRipresaDellInput([this] { Riconsegna(); });
        Dai(t, true);
    }
}

// A pointer's event that came to a window closed or hidden since (a box
// closed by the answer it came with) goes to the window that stands at its
// place on the screen now, where the X server gives the same click given a
// moment later: the press, the wheel, a move with no button held, at the
// window's point under theirs. The rest of a click whose press went so (its
// release, a move with the button held, the double click) follows the press
// there, moved as far as the press was. A window that a box blocks there
// takes nothing, as any click given there while the box stands.
QWindow* ApplicazioneStazione::Destinatario(QWindow* finestra, const QEvent& evento,
                                            std::optional<Posizione>& posizione, int pressione) {
    if (!posizione || (finestra && finestra->isVisible())) return finestra;
    Posizione& p = *posizione;
    const QEvent::Type tipo = evento.type();
    const bool delClick = DopoLaPressione(evento) || tipo == QEvent::MouseButtonDblClick;
    QPointF spostamento;
    if (delClick && pressione == altrove_.pressione && altrove_.finestra) {
        finestra = altrove_.finestra;
        spostamento = altrove_.spostamento;
    } else {
        finestra = AlPunto(p.schermo);
        if (!finestra) return nullptr;
        spostamento = finestra->mapFromGlobal(p.schermo) - p.punto;
        if (tipo == QEvent::MouseButtonPress) {
            altrove_ = {pressione, finestra, spostamento};
            if (pressione_.numero == pressione) pressione_ = {finestra, p.punto + spostamento, p.schermo, pressione};
        }
    }
    p.punto += spostamento;
    p.scena += spostamento;
    return finestra;
}

// The window system hands a drag on at a yield even while it holds the
// user's other input back: a drag that comes while a command works is held
// here. It moves over the window unseen by its widgets, answered as a copy
// taken; its drop is copied and given to the window, at the same point, once
// the user's input is taken again, where a drop given then lands. A drop
// that comes after the command, of a drag held while it worked, is given so
// at once, as a copy too (refused when it carries neither text nor files'
// addresses); moved on after the command, the drag reaches the widgets as a
// copy to its end. True where the event has been dealt with here.
bool ApplicazioneStazione::Trascinamento(QWindow* finestra, QEvent* evento) {
    if (evento->type() == QEvent::DragLeave) {
        if (trascinoNonVisto_ == finestra) trascinoNonVisto_.clear();
        return false;
    }
    auto* e = static_cast<QDropEvent*>(evento);
    if (InputInAttesa()) {
        e->ignore();
        if (!Trattenibile(*e)) return true;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (evento->type() != QEvent::Drop) {
            trascinoNonVisto_ = finestra;
            trascinoInCopia_ = true;
            return true;
        }
        trascinoNonVisto_.clear();
        const Punto p{finestra, e->position(), e->buttons(), e->modifiers()};
        AllaRipresaDellInput([p, dati = Copia(*e->mimeData())] { Consegna(p, dati); });
        return true;
    }
    if (trascinoNonVisto_ != finestra) return false;
    trascinoNonVisto_.clear();
    // A move the widgets see enters the widget under it on the way.
    if (evento->type() != QEvent::Drop) return false;
    if (!Trattenibile(*e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return true;
    }
    const bool preso = Rilascia({finestra, e->position(), e->buttons(), e->modifiers()}, e->mimeData());
    e->setDropAction(preso ? Qt::CopyAction : Qt::IgnoreAction);
    e->setAccepted(preso);
    return true;
}
