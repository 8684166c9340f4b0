#include "history/finestre/finestra_storico.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "history/storico.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"

FinestraStorico::FinestraStorico(QWidget* genitore) : QWidget(genitore), VistaModello(this, storico()) {
    Storico& s = storico();
    grafico_ = new VistaGraficoTrend(s.grfGrafico, this);
    grafico_->setMinimumSize(400, 250);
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
    alto->addWidget(grafico_, 1);
    alto->addWidget(legenda);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(opzioni);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto, 1);
    l->addLayout(barra);
    LegaTitolo();
}
