#include "views/finestre/finestra_analitico.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/analitico.h"

namespace {
constexpr int LATO_SPIA = 18;

// The lamp of a unit: the one of its three lamps that is visible (red over
// green over grey when more are); none, no lamp.
void MostraSpia(QLabel* spia, const Etichetta& rossa, const Etichetta& verde, const Etichetta& grigia) {
    static const QPixmap ROSSA = Spia(QColor(220, 30, 30), LATO_SPIA), VERDE = Spia(QColor(40, 180, 60), LATO_SPIA),
                         GRIGIA = Spia(QColor(150, 150, 150), LATO_SPIA);
    const QPixmap* p = rossa.Visible ? &ROSSA : verde.Visible ? &VERDE : grigia.Visible ? &GRIGIA : nullptr;
    spia->setVisible(p != nullptr);
    if (p) spia->setPixmap(*p);
}
}  // namespace

FinestraAnalitico::FinestraAnalitico(QWidget* genitore) : QWidget(genitore), VistaModello(this, analitico()) {
    Analitico& an = analitico();
    LegaTitolo();
    auto* esterno = new QVBoxLayout(this);
    auto* scorrimento = new QScrollArea(this);
    scorrimento->setWidgetResizable(true);
    esterno->addWidget(scorrimento);
    auto* contenuto = new QWidget(scorrimento);
    auto* griglia = new QGridLayout(contenuto);
    griglia->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scorrimento->setWidget(contenuto);

    // One panel: title, lamp and OFF-LINE above the parameter rows.
    auto pannello = [&](int posto, Etichetta& titolo, Etichetta& rossa, Etichetta& verde, Etichetta& grigia,
                        Etichetta& fuoriLinea, Matrice<Etichetta>& nomi, Matrice<Etichetta>& valori) {
        auto* box = new QGroupBox(contenuto);
        auto* colonna = new QVBoxLayout(box);
        auto* testa = new QHBoxLayout;
        auto* spia = new QLabel(box);
        spia->setFixedSize(LATO_SPIA, LATO_SPIA);
        auto* nome = new QLabel(box);
        QFont grassetto = nome->font();
        grassetto.setBold(true);
        nome->setFont(grassetto);
        auto* offLine = new QLabel(QStringLiteral("OFF-LINE"), box);
        offLine->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        testa->addWidget(spia);
        testa->addWidget(nome, 1);
        testa->addWidget(offLine);
        colonna->addLayout(testa);
        auto* righe = new QGridLayout;
        righe->setColumnStretch(0, 1);
        righe->setColumnMinimumWidth(1, 90);
        for (int k = 0; k < valori.Count() && k < nomi.Count(); ++k) {
            auto* cellaNome = new QLabel(box);
            auto* cellaValore = new QLabel(box);
            cellaValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cellaValore->setFrameShape(QFrame::Panel);
            cellaValore->setFrameShadow(QFrame::Sunken);
            cellaValore->setMargin(2);
            righe->addWidget(cellaNome, k, 0);
            righe->addWidget(cellaValore, k, 1);
            Lega(cellaNome, nomi(k));
            InoltraDoppioClick(cellaNome, nomi(k));
            InoltraDoppioClick(cellaValore, valori(k));
            const Etichetta& v = valori(k);
            Lega(v, [cellaValore, &v] {
                cellaValore->setText(v.Caption());
                cellaValore->setVisible(v.Visible);
                ImpostaColori(cellaValore, v.BackColor, v.ForeColor);
            });
        }
        colonna->addLayout(righe);
        colonna->addStretch(1);
        griglia->addWidget(box, posto / 4, posto % 4);
        Lega(titolo, [box, nome, &titolo] {
            nome->setText(titolo.Caption());
            nome->setToolTip(titolo.ToolTipText);
            box->setVisible(titolo.Visible);  // a unit not configured has no panel
        });
        for (const Etichetta* lampada : {&rossa, &verde, &grigia})
            Lega(*lampada, [spia, &rossa, &verde, &grigia] { MostraSpia(spia, rossa, verde, grigia); });
        Lega(fuoriLinea, [offLine, &fuoriLinea] { offLine->setVisible(fuoriLinea.Visible); });
    };
    int posto = 0;
    for (int n = 1; n <= 8; ++n)
        pannello(posto++, an.LabStrumento(n - 1), an.AllarmeR(n), an.AllarmeV(n), an.AllarmeG(n), an.LabOffLine(n - 1),
                 an.LabAnaliticoStrumento(n), an.LabValAnaliticoStrumento(n));
    posto = 2 * 4;  // the programmer zones below the instruments
    for (int k = 1; k <= 9; ++k)
        pannello(posto++, an.LabStrumentoZona(k), an.AllarmeRZona(k), an.AllarmeVZona(k), an.AllarmeGZona(k),
                 an.LabOffLineP(k - 1), an.LabAnaliticoZona(k), an.LabValAnaliticoZona(k));
    resize(1000, 700);
}

void FinestraAnalitico::Mostra() {
    showMaximized();
    raise();
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraAnalitico::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(NomiComandi().ComandoAnalitico);
}
