#include "shell/finestre/finestra_attesa.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "shell/pulsanti.h"

FinestraAttesa::FinestraAttesa(QWidget* genitore)
    : QWidget(genitore, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      VistaModello(this, frmAttesaProg()) {
    testo_ = new QLabel(this);
    QFont f = testo_->font();
    f.setPointSize(14);
    f.setBold(true);
    testo_->setFont(f);
    testo_->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    l->addWidget(testo_);
    setFixedSize(360, 90);
    LegaTitolo();
    Lega(testo_, frmAttesaProg().Label1);
}

void FinestraAttesa::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    ChiusuraAttesaProg();
}
