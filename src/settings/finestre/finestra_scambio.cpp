#include "settings/finestre/finestra_scambio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "platform/stringhe.h"
#include "settings/scambio.h"

namespace {
// A table: its columns side by side under their headers (elements of Lab_Nome).
QWidget* Tabella(QWidget* genitore, Matrice<Elenco>& colonne, std::initializer_list<int> intestazioni,
                 const std::function<void(QLabel*, Etichetta&)>& lega, const std::function<void(QListWidget*, Elenco&)>& legaLista) {
    Scambio& s = scambio();
    auto* t = new QWidget(genitore);
    auto* griglia = new QGridLayout(t);
    griglia->setSpacing(1);
    int c = 0;
    for (int intestazione : intestazioni) {
        auto* titolo = new QLabel(t);
        titolo->setFrameShape(QFrame::Panel);
        titolo->setFrameShadow(QFrame::Raised);
        lega(titolo, s.Lab_Nome(intestazione));
        auto* lista = new QListWidget(t);
        legaLista(lista, colonne(c));
        griglia->addWidget(titolo, 0, c);
        griglia->addWidget(lista, 1, c);
        griglia->setColumnStretch(c, c == LET_NOME && colonne.Count() == COLONNE_LETTURA ? 3 : 1);
        ++c;
    }
    return t;
}
}  // namespace

FinestraScambio::FinestraScambio(QWidget* genitore) : QMdiSubWindow(genitore), VistaModello(this, scambio()) {
    Q_INIT_RESOURCE(scambio);
    Scambio& s = scambio();
    LegaTitolo();
    auto* corpo = new QWidget(this);
    setWidget(corpo);
    auto* esterno = new QVBoxLayout(corpo);
    schede_ = new QTabWidget(corpo);
    esterno->addWidget(schede_);

    auto lega = [this](QLabel* l, Etichetta& e) { Lega(l, e); };
    auto legaLista = [this](QListWidget* l, Elenco& e) { Lega(l, e); };
    auto* richieste = new QWidget(schede_);
    auto* colonna = new QVBoxLayout(richieste);
    colonna->addWidget(Tabella(richieste, s.Lst_Mbus, {14, 15, 16, 17, 18, 19, 25, 26, 27, 28, 34}, lega, legaLista), 3);
    colonna->addWidget(Tabella(richieste, s.Lst_Remoto, {20, 21, 22, 23, 24, 29, 30, 31, 32}, lega, legaLista), 2);
    auto* nascondi = new QPushButton(richieste);
    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(nascondi);
    colonna->addLayout(piede);
    Lega(s.Cmd_Scambio, [nascondi, &s] { nascondi->setText(s.Cmd_Scambio.Caption); });
    connect(nascondi, &QPushButton::clicked, this, [] { scambio().Hide(); });
    schede_->addTab(richieste, Stringa(2001));

    auto* tracce = new QWidget(schede_);
    auto* griglia = new QGridLayout(tracce);
    griglia->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    griglia->setHorizontalSpacing(12);
    const int intestazioni[] = {12, 13, 33};
    for (int c = 0; c < 3; ++c) {
        auto* titolo = new QLabel(tracce);
        QFont f = titolo->font();
        f.setBold(true);
        titolo->setFont(f);
        Lega(titolo, s.Lab_Nome(intestazioni[c]));
        griglia->addWidget(titolo, 0, c + 1);
    }
    for (int k = 0; k < NUMERO_SLOT_TRACCE; ++k) {
        auto* nome = new QLabel(tracce);
        Lega(nome, s.Lab_Nome(k));
        griglia->addWidget(nome, k + 1, 0);
        Matrice<Etichetta>* celle[] = {&s.LabValore, &s.LabEtichetta, &s.LabNumStrumento};
        for (int c = 0; c < 3; ++c) {
            auto* cella = new QLabel(tracce);
            cella->setFrameShape(QFrame::Panel);
            cella->setFrameShadow(QFrame::Sunken);
            cella->setMinimumWidth(c == 1 ? 220 : 90);
            ImpostaColori(cella, 0xFFFFFF, 0);
            if (c == 0) cella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Lega(cella, (*celle[c])(k));
            griglia->addWidget(cella, k + 1, c + 1);
        }
    }
    schede_->addTab(tracce, Stringa(2002));
    resize(860, 430);  // 12900 x 6450 twips
}

void FinestraScambio::Mostra() {
    schede_->setCurrentIndex(0);
    showMaximized();
    raise();
}

// Closing the window is the settings page's command: it is hidden, never destroyed.
void FinestraScambio::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(NomiComandi().ComandoComms);
}
