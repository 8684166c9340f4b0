/*
 * Builds the parts that the order windows' views share. The constructor makes one frame widget of
 * a fixed size in twips and, through Lega, keeps it at the place the model's Cornice holds. Testo
 * and Bottone make widgets, tie them to model controls through Lega and record them in widget_,
 * where Widget finds them again. Ridimensiona passes the window's size to the model's resize
 * function and then moves the frame. Mostra shows the window and hands the focus to the subclass's
 * Fuoco.
 */
#include "orders/finestre/vista_ordine.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/finestre/colori.h"

VistaOrdine::VistaOrdine(QWidget* finestra, ModelloFinestra& modello, const Cornice& frmActiveOrder,
                         QSize corniceTwip, Ridimensionamento ridimensiona)
    : VistaModello(finestra, modello), finestra_(finestra), frmActiveOrder_(frmActiveOrder),
      ridimensiona_(std::move(ridimensiona)) {
    cornice_ = new QWidget(finestra);
    cornice_->resize(DaTwip(corniceTwip.width()), DaTwip(corniceTwip.height()));
    // A negative Left or Top from the model is clamped to 0, so the frame never starts outside the
    // window.
    Lega(frmActiveOrder, [this] {
        cornice_->move(std::max(0, DaTwip(frmActiveOrder_.Left)), std::max(0, DaTwip(frmActiveOrder_.Top)));
    });
}

// Backspace and Return/Enter become their ASCII codes 8 and 13. Any other key gives the first
// UTF-16 unit of its text, so 'a' gives 97. A key with no text, such as an arrow, gives 0.
int VistaOrdine::CodiceTasto(const QKeyEvent* k) {
    if (k->key() == Qt::Key_Backspace) return 8;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return 13;
    const QString t = k->text();
    return t.isEmpty() ? 0 : t[0].unicode();
}

void VistaOrdine::Posiziona(QWidget* w, int x, int y, int l, int a) {
    w->setGeometry(DaTwip(x), DaTwip(y), DaTwip(l), DaTwip(a));
}

QLineEdit* VistaOrdine::Testo(Etichetta& controllo, QWidget* genitore, int x, int y, int l, int a) {
    auto* e = new QLineEdit(genitore);
    Posiziona(e, x, y, l, a);
    Lega(controllo, [e, &controllo] {
        // The text is set only when it differs, so a refresh made while the user types leaves the
        // edit and its cursor alone.
        if (e->text() != controllo.Text()) e->setText(controllo.Text());
        e->setEnabled(controllo.Enabled);
    });
    QObject::connect(e, &QLineEdit::textEdited, finestra_, [&controllo](const QString& t) { controllo.setText(t); });
    e->installEventFilter(finestra_);
    widget_[&controllo] = e;
    return e;
}

QPushButton* VistaOrdine::Bottone(const Pulsante& controllo, QWidget* genitore, std::function<void()> click) {
    auto* b = new QPushButton(genitore);
    // Without auto-default, Enter in a text box does not press this button.
    b->setAutoDefault(false);
    Lega(controllo, [b, &controllo] {
        b->setText(controllo.Caption);
        b->setToolTip(controllo.ToolTipText);
        b->setVisible(controllo.Visible);
        b->setEnabled(controllo.Enabled);
    });
    QObject::connect(b, &QPushButton::clicked, finestra_, [click] { click(); });
    widget_[&controllo] = b;
    return b;
}

QWidget* VistaOrdine::Widget(const Controllo& controllo) const {
    const auto i = widget_.find(&controllo);
    return i == widget_.end() ? nullptr : i->second;
}

void VistaOrdine::Ridimensiona() {
    // Pixels times TWIP_PER_PIXEL give twips; for example, 800 pixels at 15 twips a pixel are
    // 12000 twips.
    double larghezza = finestra_->width() * TWIP_PER_PIXEL, altezza = finestra_->height() * TWIP_PER_PIXEL;
    ridimensiona_(larghezza, altezza, finestra_->width() * TWIP_PER_PIXEL, finestra_->height() * TWIP_PER_PIXEL);
    cornice_->move(std::max(0, DaTwip(frmActiveOrder_.Left)), std::max(0, DaTwip(frmActiveOrder_.Top)));
}

void VistaOrdine::Mostra() {
    finestra_->show();
    finestra_->raise();
    Fuoco();
}
