#pragma once
// The text-fit walk of the desktop tests: every control of a window measured
// with its own font, as the user reads it. A finding is
//   - a text wider or taller than the room its control gives it (a label's
//     frame and indent, a check box's and an option's indicator, a button's
//     frame, a list's arrow, a table's cell margins and header margins left
//     out);
//   - a control past its parent's visible area (a frame's title row and border
//     excluded, a scrolled sheet's width past its viewport), a table wider
//     than its viewport with no scroll bar to reach the rest;
//   - two visible sibling texts that overlap (a control wholly under an opaque
//     sibling above it is not seen, and not counted);
//   - a check box without a caption.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <vector>

// The text a button or a frame draws: "&&" is one "&", a single "&" marks the shortcut.
inline QString Disegnato(const QString& testo) {
    QString d;
    for (int i = 0; i < testo.size(); ++i) {
        if (testo[i] == u'&' && i + 1 < testo.size()) ++i;
        d += testo[i];
    }
    return d;
}

inline QString Nome(const QWidget* w) {
    QString testo;
    if (auto* l = qobject_cast<const QLabel*>(w)) testo = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) testo = Disegnato(b->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) testo = Disegnato(g->title());
    else if (auto* c = qobject_cast<const QComboBox*>(w)) testo = c->currentText();
    return QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), testo);
}

inline QString Rettangolo(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline bool Contenitore(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

// The part of a group box where its controls may lie: below its title, within its border.
inline QRect AreaCornice(const QGroupBox* g) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | (g->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    o.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxContents, g);
}

inline QRect TitoloCornice(const QGroupBox* g) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
}

inline QRect Contenuto(const QAbstractButton* b, QStyle::SubElement parte) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    return b->style()->subElementRect(parte, &o, b);
}

// The room a control gives its text (in its own coordinates) and the text's
// size in its font; a text that wraps is measured wrapped at that width.
struct Spazio {
    QString testo;
    QRect posto;
    QSize serve;
    QString parte = {};  // the part of the control that shows it, where it has many
};

// A table's header texts, each within its section's margins, and in each
// column the widest cell's text within the cell's margins (a grid line takes
// the last pixel of a cell).
inline std::vector<Spazio> SpaziTabella(const QTableView* t) {
    std::vector<Spazio> m;
    const QAbstractItemModel* modello = t->model();
    const QHeaderView* testata = t->horizontalHeader();
    const QFontMetrics fm(t->font()), ft(testata->font());
    const int margine = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const int griglia = t->showGrid() ? 1 : 0;
    for (int c = 0; c < modello->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        const QString nome = modello->headerData(c, Qt::Horizontal).toString();
        if (testata->isVisible() && !nome.isEmpty()) {
            QStyleOptionHeader o;
            o.initFrom(testata);
            o.rect = QRect(0, 0, testata->sectionSize(c), testata->height());
            o.section = c;
            o.text = nome;
            const QRect posto = testata->style()->subElementRect(QStyle::SE_HeaderLabel, &o, testata);
            m.push_back({nome, posto, ft.size(0, nome), QStringLiteral("header %1").arg(c)});
        }
        QString larga;
        int riga = -1;
        for (int r = 0; r < modello->rowCount(); ++r) {
            const QString testo = modello->data(modello->index(r, c)).toString();
            if (t->isRowHidden(r) || fm.horizontalAdvance(testo) <= fm.horizontalAdvance(larga)) continue;
            larga = testo;
            riga = r;
        }
        if (riga < 0) continue;
        const QRect cella(0, 0, t->columnWidth(c) - griglia, t->rowHeight(riga) - griglia);
        m.push_back({larga, cella.adjusted(margine, 0, -margine, 0), QSize(fm.horizontalAdvance(larga), fm.height()),
                     QStringLiteral("row %1 column %2").arg(riga).arg(c)});
    }
    return m;
}

inline std::vector<Spazio> Spazi(const QWidget* w) {
    const QFontMetrics fm(w->font());
    // A caption of a button or a frame may hold line breaks and a shortcut's "&".
    const auto riga = [&fm](const QString& t) { return fm.size(Qt::TextShowMnemonic, t); };
    std::vector<Spazio> m;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) return m;
        QRect posto = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A framed label with no indent of its own draws its text half an "x"
        // in from the side it is aligned to.
        const int rientro = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 - l->margin() : 0;
        if (rientro > 0) {
            if (l->alignment() & Qt::AlignLeft) posto.setLeft(posto.left() + rientro);
            if (l->alignment() & Qt::AlignRight) posto.setRight(posto.right() - rientro);
            if (l->alignment() & Qt::AlignTop) posto.setTop(posto.top() + rientro);
            if (l->alignment() & Qt::AlignBottom) posto.setBottom(posto.bottom() - rientro);
        }
        const QSize serve = l->wordWrap()
                                ? fm.boundingRect(QRect(0, 0, posto.width(), 100000), Qt::TextWordWrap, l->text()).size()
                                : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, l->text()).size();
        m.push_back({l->text(), posto, serve});
    } else if (auto* c = qobject_cast<const QCheckBox*>(w)) {
        if (!c->text().isEmpty()) m.push_back({Disegnato(c->text()), Contenuto(c, QStyle::SE_CheckBoxContents), riga(c->text())});
    } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        if (!r->text().isEmpty())
            m.push_back({Disegnato(r->text()), Contenuto(r, QStyle::SE_RadioButtonContents), riga(r->text())});
    } else if (auto* p = qobject_cast<const QPushButton*>(w)) {
        if (!p->text().isEmpty()) m.push_back({Disegnato(p->text()), Contenuto(p, QStyle::SE_PushButtonContents), riga(p->text())});
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        // The title within the frame's border, a few pixels in from each side.
        if (!g->title().isEmpty()) {
            const QRect t = TitoloCornice(g);
            m.push_back({Disegnato(g->title()), QRect(t.left(), t.top(), g->width() - 2 * t.left(), t.height()),
                         riga(g->title())});
        }
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // The widest entry the user may choose, in the list's own field, whose
        // height is the list's own.
        QString larga;
        for (int i = 0; i < c->count(); ++i)
            if (fm.horizontalAdvance(c->itemText(i)) > fm.horizontalAdvance(larga)) larga = c->itemText(i);
        if (!larga.isEmpty()) m.push_back({larga, campo, QSize(fm.horizontalAdvance(larga), campo.height())});
    } else if (auto* t = qobject_cast<const QTableView*>(w); t && t->model()) {
        for (const Spazio& s : SpaziTabella(t)) m.push_back(s);
    }
    // A box or a list no lower than its own text needs.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QPushButton*>(w))
        if (w->height() < w->minimumSizeHint().height())
            m.push_back({QStringLiteral("its line"), w->rect(), QSize(0, w->minimumSizeHint().height())});
    return m;
}

// Where a control's text lies in its parent: a plain label's text as aligned
// in it, a check box's or option's indicator and text, the whole of any other control.
inline QRect Ingombro(const QWidget* w) {
    const QRect g = w->geometry();
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() == QFrame::NoFrame) {
        if (l->text().isEmpty()) return {};
        const QFontMetrics fm(l->font());
        const QRect cr = l->contentsRect();
        const QRect t = fm.boundingRect(cr, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        return t.translated(g.topLeft()) & g;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))) {
        const QFontMetrics fm(b->font());
        const QStyle::SubElement parte =
            qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const QRect testo = Contenuto(b, parte);
        const int fine = b->text().isEmpty() ? testo.left() : testo.left() + fm.size(Qt::TextShowMnemonic, b->text()).width();
        return QRect(g.left(), g.top(), std::min(fine, g.width()), g.height());
    }
    return g;
}

inline bool Opaco(const QWidget* w) { return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent); }

// The findings among the children of a container whose controls may lie within `area`.
inline void Cammina(const QWidget* contenitore, const QRect& area, const QString& dove, QStringList& reperti) {
    std::vector<const QWidget*> figli;
    for (QObject* o : contenitore->children())
        if (auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(contenitore)) figli.push_back(w);
    // Children are stacked in the order of the list, the last one on top: a
    // control wholly under an opaque sibling above it is not seen.
    std::vector<const QWidget*> visti;
    for (size_t i = 0; i < figli.size(); ++i) {
        bool coperto = false;
        for (size_t j = i + 1; j < figli.size(); ++j)
            if (Opaco(figli[j]) && figli[j]->geometry().contains(figli[i]->geometry())) coperto = true;
        if (!coperto) visti.push_back(figli[i]);
    }
    for (const QWidget* w : visti) {
        if (!area.contains(w->geometry()))
            reperti << QStringLiteral("%1: %2 %3 past its parent's visible area %4")
                           .arg(dove, Nome(w), Rettangolo(w->geometry()), Rettangolo(area));
        for (const Spazio& m : Spazi(w))
            if (m.serve.width() > m.posto.width() || m.serve.height() > m.posto.height())
                reperti << QStringLiteral("%1: %2 %3text \"%4\" needs %5x%6, has %7x%8")
                               .arg(dove, Nome(w), m.parte.isEmpty() ? QString() : m.parte + " ", m.testo)
                               .arg(m.serve.width())
                               .arg(m.serve.height())
                               .arg(m.posto.width())
                               .arg(m.posto.height());
        if (auto* t = qobject_cast<const QTableView*>(w)) {
            // What of a table passes its viewport is reached by its scroll bar.
            const QSize dentro(t->horizontalHeader()->length(), t->verticalHeader()->length());
            if ((dentro.width() > t->viewport()->width() && t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                (dentro.height() > t->viewport()->height() && t->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
                reperti << QStringLiteral("%1: %2 %3x%4 past its viewport %5 with no scroll bar")
                               .arg(dove, Nome(w))
                               .arg(dentro.width())
                               .arg(dentro.height())
                               .arg(Rettangolo(t->viewport()->rect()));
        }
        if (auto* c = qobject_cast<const QCheckBox*>(w); c && c->text().isEmpty())
            reperti << QStringLiteral("%1: a check box without a caption at %2").arg(dove, Rettangolo(w->geometry()));
    }
    for (size_t i = 0; i < visti.size(); ++i)
        for (size_t j = i + 1; j < visti.size(); ++j) {
            const QRect a = Ingombro(visti[i]), b = Ingombro(visti[j]);
            if (!a.isEmpty() && !b.isEmpty() && a.intersects(b))
                reperti << QStringLiteral("%1: %2 %3 overlaps %4 %5")
                               .arg(dove, Nome(visti[i]), Rettangolo(a), Nome(visti[j]), Rettangolo(b));
        }
    for (const QWidget* w : visti) {
        if (auto* g = qobject_cast<const QGroupBox*>(w)) Cammina(g, AreaCornice(g), dove + " > " + Nome(g), reperti);
        else if (Contenitore(w)) Cammina(w, w->rect(), dove, reperti);
        else if (auto* s = qobject_cast<const QScrollArea*>(w); s && s->widget()) {
            // A sheet scrolls up and down only: its width stays within the viewport.
            const QWidget* foglio = s->widget();
            if (foglio->x() < 0 || foglio->geometry().right() > s->viewport()->width() - 1)
                reperti << QStringLiteral("%1: a scrolled sheet %2 wider than its viewport %3")
                               .arg(dove, Rettangolo(foglio->geometry()), Rettangolo(s->viewport()->rect()));
            Cammina(foglio, foglio->rect(), dove, reperti);
        }
    }
}

// Every text shown on the page, drawn as the user reads it.
inline QStringList TestiMostrati(const QWidget* pagina) {
    QStringList testi;
    for (const QWidget* w : pagina->findChildren<const QWidget*>()) {
        if (!w->isVisibleTo(pagina)) continue;
        if (auto* l = qobject_cast<const QLabel*>(w)) testi << l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) testi << Disegnato(b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) testi << Disegnato(g->title());
    }
    return testi;
}
