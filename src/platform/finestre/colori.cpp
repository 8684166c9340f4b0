#include "platform/finestre/colori.h"

#include <QPainter>
#include <QWidget>

QColor ColoreModello(quint32 colore) { return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF); }

void ImpostaColori(QWidget* widget, quint32 sfondo, quint32 testo) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ColoreModello(sfondo));
    p.setColor(QPalette::WindowText, ColoreModello(testo));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QPixmap Spia(const QColor& colore, int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    d.setPen(QPen(colore.darker(170), 1));
    QRadialGradient luce(lato * 0.35, lato * 0.35, lato * 0.7);
    luce.setColorAt(0, colore.lighter(160));
    luce.setColorAt(1, colore);
    d.setBrush(luce);
    d.drawEllipse(QRectF(1, 1, lato - 2, lato - 2));
    return p;
}
