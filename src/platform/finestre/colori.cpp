#include "platform/finestre/colori.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <iterator>

namespace {
// The palette role that shows a system colour, by the colour's index (the
// low byte of a value with the top bit set): scroll bar, desktop, active and
// inactive caption, menu, window, window frame, menu text, window text,
// caption text, active and inactive border, workspace, highlight and its
// text, button face, shadow, grey text, button text, inactive caption text,
// button highlight, dark shadow, 3-D light, tool-tip text and background.
QPalette::ColorRole RuoloSistema(quint32 indice) {
    static const QPalette::ColorRole ruoli[] = {
        QPalette::Button,     QPalette::Dark,        QPalette::Highlight,  QPalette::Mid,
        QPalette::Window,     QPalette::Base,        QPalette::Shadow,     QPalette::WindowText,
        QPalette::Text,       QPalette::HighlightedText, QPalette::Button, QPalette::Button,
        QPalette::Dark,       QPalette::Highlight,   QPalette::HighlightedText, QPalette::Button,
        QPalette::Dark,       QPalette::PlaceholderText, QPalette::ButtonText, QPalette::Text,
        QPalette::Light,      QPalette::Shadow,      QPalette::Midlight,   QPalette::ToolTipText,
        QPalette::ToolTipBase};
    return indice < std::size(ruoli) ? ruoli[indice] : QPalette::Window;
}
}  // namespace

QColor ColoreModello(quint32 colore) {
    if (colore & 0x80000000u) return QApplication::palette().color(RuoloSistema(colore & 0xFFu));
    return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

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
