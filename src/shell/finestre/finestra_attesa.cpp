/*
 * Builds the waiting box's view over the frmAttesaProg model: a fixed-size yellow box with one
 * centred, wrapped bold label bound to the model's Label1. Each showing centres it on the first
 * visible main window among the top-level widgets. A close request goes to ChiusuraAttesaProg
 * instead of closing the widget.
 */
#include "shell/finestre/finestra_attesa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "shell/pulsanti.h"

FinestraAttesa::FinestraAttesa(QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      VistaModello(this, frmAttesaProg()) {
    // Yellow, 4680 x 2310 twips; the text Arial 27.75 points bold, wrapped.
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, QColor(255, 255, 0));
    setPalette(tavolozza);
    testo_ = new QLabel(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(27.75);
    f.setBold(true);
    testo_->setFont(f);
    testo_->setAlignment(Qt::AlignCenter);
    testo_->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(testo_);
    // Twips to pixels at 15 per pixel: 4680 / 15 = 312 by 2310 / 15 = 154.
    setFixedSize(4680 / 15, 2310 / 15);
    LegaTitolo();
    Lega(testo_, frmAttesaProg().Label1);
}

void FinestraAttesa::Mostra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principale = qobject_cast<QMainWindow*>(w);
        // Skips widgets that are not a QMainWindow or are hidden; if none is left, the box shows
        // where it already was.
        if (!principale || !principale->isVisible()) continue;
        const QRect area = principale->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        break;
    }
    show();
    raise();
}

void FinestraAttesa::closeEvent(QCloseEvent* evento) {
    // Ignored, so the box stays; ChiusuraAttesaProg handles the wait.
    evento->ignore();
    ChiusuraAttesaProg();
}
