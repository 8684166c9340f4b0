/*
 * Builds the Qt widgets of the alarm-message editor and binds each one to its model control. The
 * constructor lays out two tabs: tab 0 holds the seven-column message table, four prefix rows and
 * the audio frame, and tab 1 holds the five-column bit table and two bit-word rows. Tabella makes
 * a header label and a list for each column and keeps their text, colours, visibility and width in
 * step with the model. It also scrolls all lists of one table together. Resizes reach the model in
 * twips, and closing runs the page command.
 */
#include "views/finestre/finestra_allarmi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/frm_allarmi.h"

namespace {
// Columns on screen, left to right: the list and its header label.
constexpr int COLONNE_MESSAGGI[7][2] = {{0, 0}, {6, 14}, {1, 1}, {2, 2}, {3, 3}, {5, 5}, {4, 4}};
// Tabella reads only as many rows as the columns it builds, five for this table.
constexpr int COLONNE_BIT[7][2] = {{0, 12}, {4, 15}, {1, 11}, {2, 10}, {3, 13}, {0, 0}, {0, 0}};
// How wide each column of the message table stands (stretch factors).
constexpr int LARGHEZZE_MESSAGGI[7] = {2, 1, 3, 3, 7, 1, 5};
constexpr int LARGHEZZE_BIT[5] = {2, 1, 3, 3, 7};

// A header or a prefix: centred or not, a single border, its colours.
void LegaCornice(QLabel* l) {
    l->setFrameShape(QFrame::Box);
    l->setMargin(3);
    l->setAutoFillBackground(true);
}
}  // namespace

// The view base and the layout both bind to the frmAllarmi model; the window starts at the model's
// minimum size, converted from twips.
FinestraAllarmi::FinestraAllarmi(QWidget* genitore) : QWidget(genitore), VistaModello(this, frmAllarmi()) {
    Frm_Allarmi& ed = frmAllarmi();
    setMinimumSize(DaTwip(Frm_Allarmi::LARGHEZZA_MINIMA), DaTwip(Frm_Allarmi::ALTEZZA_MINIMA));
    LegaTitolo();
    schede_ = new QTabWidget(this);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(schede_);

    // Tab 0: the message table, the four prefixes, the audio frame.
    auto* pagina0 = new QWidget(schede_);
    auto* l0 = new QVBoxLayout(pagina0);
    // Stretch 1 gives the table the height left over by the prefix and audio row.
    l0->addWidget(Tabella(ed.Lst_Allarmi, ed.LabAllarmi, COLONNE_MESSAGGI, 7, true), 1);
    auto* basso = new QHBoxLayout;
    auto* prefissi = new QGridLayout;
    // Description labels 6..9 pair with prefixes 0..3, one per grid row.
    for (int i = 0; i < 4; ++i) prefissi->addWidget(Prefisso(ed.LabAllarmi(6 + i), ed.Lab_Prefissi(i)), i, 0);
    basso->addLayout(prefissi, 2);
    auto* audio = new QGroupBox(pagina0);
    auto* la = new QVBoxLayout(audio);
    auto* suoni = new QCheckBox(audio);
    Lega(suoni, ed.Chk_Suoni);
    auto* registratore = new QPushButton(audio);
    // On each model change the callback copies the model button's caption, tip, visibility and
    // enabled state onto the Qt button; the click goes back to the model's handler.
    Lega(ed.Cmd_Registratore, [registratore, &ed] {
        registratore->setText(ed.Cmd_Registratore.Caption);
        registratore->setToolTip(ed.Cmd_Registratore.ToolTipText);
        registratore->setVisible(ed.Cmd_Registratore.Visible);
        registratore->setEnabled(ed.Cmd_Registratore.Enabled);
    });
    connect(registratore, &QPushButton::clicked, this, [&ed] { ed.Cmd_Registratore_Click(); });
    la->addWidget(suoni);
    la->addWidget(registratore, 0, Qt::AlignLeft);
    Lega(ed.Frm_Audio, [audio, &ed] {
        audio->setTitle(ed.Frm_Audio.Caption);
        audio->setVisible(ed.Frm_Audio.Visible);
        audio->setEnabled(ed.Frm_Audio.Enabled);
    });
    basso->addWidget(audio, 1);
    l0->addLayout(basso);
    schede_->addTab(pagina0, QString());

    // Tab 1: the bit table and the two bit words.
    auto* pagina1 = new QWidget(schede_);
    auto* l1 = new QVBoxLayout(pagina1);
    l1->addWidget(Tabella(ed.Lst_Bit, ed.LabAllarmi, COLONNE_BIT, 5, false), 1);
    auto* parole = new QHBoxLayout;
    parole->addWidget(Prefisso(ed.Lab_Allarmi(14), ed.Lab_Prefissi(4)));
    parole->addWidget(Prefisso(ed.Lab_Allarmi(13), ed.Lab_Prefissi(5)));
    l1->addLayout(parole);
    schede_->addTab(pagina1, QString());

    Lega(schede_, ed.SSTab);
    resize(DaTwip(Frm_Allarmi::LARGHEZZA_MINIMA), DaTwip(Frm_Allarmi::ALTEZZA_MINIMA));
}

// Each colonne pair indexes liste and testate, so the screen order can differ from the model's;
// numero, 7 or 5, sets the column count and picks the width table.
QWidget* FinestraAllarmi::Tabella(Matrice<Elenco>& liste, Matrice<Etichetta>& testate, const int (&colonne)[7][2],
                                  int numero, bool doppioClick) {
    auto* tabella = new QWidget(this);
    auto* griglia = new QGridLayout(tabella);
    griglia->setSpacing(0);
    griglia->setContentsMargins(0, 0, 0, 0);
    QList<QListWidget*> elenchi;
    for (int posto = 0; posto < numero; ++posto) {
        Elenco& lista = liste(colonne[posto][0]);
        Etichetta& testata = testate(colonne[posto][1]);
        auto* titolo = new QLabel(tabella);
        titolo->setAlignment(Qt::AlignCenter);
        LegaCornice(titolo);
        Lega(testata, [titolo, &testata] {
            titolo->setText(testata.Caption());
            titolo->setVisible(testata.Visible);
            ImpostaColori(titolo, testata.BackColor, testata.ForeColor);
        });
        auto* elenco = new QListWidget(tabella);
        // The name carries the model list index, not the screen position: message column 1 is
        // "messaggi6".
        elenco->setObjectName(QStringLiteral("%1%2").arg(doppioClick ? "messaggi" : "bit").arg(colonne[posto][0]));
        Lega(elenco, lista);
        Lega(lista, [elenco, &lista] {
            QPalette p = elenco->palette();
            p.setColor(QPalette::Base, ColoreModello(lista.BackColor));
            p.setColor(QPalette::Text, ColoreModello(lista.ForeColor));
            elenco->setPalette(p);
        });
        // Only the message table forwards double-clicks to the model list; the bit table ignores
        // them.
        if (doppioClick)
            connect(elenco, &QListWidget::itemDoubleClicked, this, [&lista] {
                if (lista.DblClick) lista.DblClick();
            });
        griglia->addWidget(titolo, 0, posto);
        griglia->addWidget(elenco, 1, posto);
        elenchi << elenco;
        // A hidden column leaves no gap.
        const int larghezza = numero == 7 ? LARGHEZZE_MESSAGGI[posto] : LARGHEZZE_BIT[posto];
        Lega(lista, [griglia, posto, larghezza, &lista] { griglia->setColumnStretch(posto, lista.Visible ? larghezza : 0); });
    }
    // Row 1, the lists, takes all spare height, and the header row keeps its natural size.
    griglia->setRowStretch(1, 1);
    // The columns of a table scroll together, row beside row.
    for (QListWidget* elenco : elenchi)
        connect(elenco->verticalScrollBar(), &QScrollBar::valueChanged, this, [elenchi](int valore) {
            // The lambdas copy the full list built by the loop. Setting a bar to the value it
            // already holds emits nothing, so the echo from the other lists stops after one round.
            for (QListWidget* altro : elenchi) altro->verticalScrollBar()->setValue(valore);
        });
    return tabella;
}

// The value label stretches, shows only when its model is visible and forwards double-clicks; the
// description keeps its width.
QWidget* FinestraAllarmi::Prefisso(Etichetta& descrizione, Etichetta& valore) {
    auto* riquadro = new QWidget(this);
    auto* l = new QHBoxLayout(riquadro);
    l->setContentsMargins(0, 2, 0, 2);
    auto* testo = new QLabel(riquadro);
    auto* prefisso = new QLabel(riquadro);
    for (QLabel* e : {testo, prefisso}) LegaCornice(e);
    Lega(descrizione, [testo, &descrizione] {
        testo->setText(descrizione.Caption());
        ImpostaColori(testo, descrizione.BackColor, descrizione.ForeColor);
    });
    Lega(valore, [prefisso, &valore] {
        prefisso->setText(valore.Caption());
        prefisso->setVisible(valore.Visible);
        ImpostaColori(prefisso, valore.BackColor, valore.ForeColor);
    });
    InoltraDoppioClick(prefisso, valore);
    l->addWidget(testo, 0);
    l->addWidget(prefisso, 1);
    return riquadro;
}

void FinestraAllarmi::Mostra() {
    showMaximized();
    raise();
}

void FinestraAllarmi::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Frm_Allarmi& ed = frmAllarmi();
    // Pixels become twips at 15 per pixel: a 1000-pixel width is stored as 15000.
    ed.Width = width() * 15.0;
    ed.Height = height() * 15.0;
    const QWidget* padre = parentWidget();
    // Form_Resize gets the parent's size in twips, or the window's own size when it has no parent.
    ed.Form_Resize(padre ? padre->width() * 15.0 : ed.Width, padre ? padre->height() * 15.0 : ed.Height);
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraAllarmi::closeEvent(QCloseEvent* evento) {
    // Ignoring the event stops Qt from closing the widget, leaving the page command to act on it.
    evento->ignore();
    EseguiComando(ComandoDellaPagina(frmAllarmi()));
}
