#include "history/finestre/finestra_storico.h"

#include <QEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "history/storico.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"

FinestraStorico::FinestraStorico(QWidget* genitore) : QWidget(genitore), VistaModello(this, storico()) {
    Storico& s = storico();
    // The chart fills its holder: the holder's size becomes the chart's place.
    supporto_ = new QWidget(this);
    supporto_->setMinimumSize(400, 250);
    supporto_->installEventFilter(this);
    grafico_ = new VistaGraficoTrend(s.grfGrafico, supporto_);
    // The chart takes no input while the options dialog is open.
    Lega(s.grfGrafico, [this, &s] { grafico_->setEnabled(s.grfGrafico.Enabled); });

    auto* legenda = new QWidget(this);
    legenda->setFixedWidth(145);
    auto* ll = new QVBoxLayout(legenda);
    ll->setSpacing(4);
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        auto* voce = new QLabel(legenda);
        voce->setAlignment(Qt::AlignCenter);
        const Etichetta& e = s.lblLeg(i);
        Lega(voce, e);
        Lega(e, [voce, &e] {
            QPalette p = voce->palette();
            p.setColor(QPalette::WindowText, ColoreModello(e.ForeColor));
            voce->setPalette(p);
        });
        ll->addWidget(voce);
    }
    ll->addStretch(1);
    Lega(s.pctLegenda, [legenda, &s] { ImpostaColori(legenda, s.pctLegenda.BackColor, 0xFFFFFF); });

    auto* opzioni = new QToolButton(this);
    const Pulsante& p = s.tbStorico(15);
    Lega(p, [opzioni, &p] {
        opzioni->setText(p.Caption);
        opzioni->setEnabled(p.Enabled);
        opzioni->setVisible(p.Visible);
    });
    connect(opzioni, &QToolButton::clicked, this, [&p] { EseguiComandoStorico(p.Caption); });

    auto* alto = new QHBoxLayout;
    alto->addWidget(supporto_, 1);
    alto->addWidget(legenda);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(opzioni);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto, 1);
    l->addLayout(barra);
    LegaTitolo();
}

bool FinestraStorico::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == supporto_ && evento->type() == QEvent::Resize) {
        GraficoTrend& g = storico().grfGrafico;
        g.Left = 0;
        g.Top = 0;
        g.Width = supporto_->width();
        g.Height = supporto_->height();
    }
    return QWidget::eventFilter(oggetto, evento);
}
