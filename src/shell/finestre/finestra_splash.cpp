/*
 * Builds the splash view as a boxed frame with the product name in large bold italic and the
 * version in bold, centred between stretches and bound to the splash model's labels. Showing it
 * centres it on the primary screen, and any key is passed to the model.
 */
#include "shell/finestre/finestra_splash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/pulsanti.h"

FinestraSplash::FinestraSplash(QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      VistaModello(this, FrmSplash()) {
    auto* cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    auto* l = new QVBoxLayout(cornice);
    prodotto_ = new QLabel(cornice);
    versione_ = new QLabel(cornice);
    QFont f = prodotto_->font();
    f.setPointSize(24);
    f.setBold(true);
    f.setItalic(true);
    prodotto_->setFont(f);
    QFont v = versione_->font();
    v.setBold(true);
    versione_->setFont(v);
    prodotto_->setAlignment(Qt::AlignCenter);
    versione_->setAlignment(Qt::AlignCenter);
    l->addStretch();
    l->addWidget(prodotto_);
    l->addWidget(versione_);
    l->addStretch();
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(cornice);
    setFixedSize(460, 240);

    Lega(prodotto_, FrmSplash().lblProductName);
    Lega(versione_, FrmSplash().lblVersion);
}

void FinestraSplash::Mostra() {
    // Aligns the window's centre with the screen's. On a 1920×1080 screen the centre is (960,540)
    // and the 460×240 rect's centre is (229,119), so the window moves to (731,421). With no
    // primary screen it stays where it was.
    if (QScreen* schermo = QGuiApplication::primaryScreen()) move(schermo->geometry().center() - rect().center());
    show();
    raise();
}

void FinestraSplash::keyPressEvent(QKeyEvent*) { FrmSplash().TastoPremuto(); }
