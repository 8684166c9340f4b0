/*
 * Shows the shared Scambio model in a window with two tabs. One tab holds two read-only tables, a
 * hide button and two cursor buttons; the other holds the labels of each slot and the status
 * pictures. Each widget is tied to a model object with Lega, whose callback copies captions, list
 * contents, selection and focus into the widget. Clicks go back to the model's own handlers rather
 * than changing the widgets directly. Closing the window does not close it; it sends the page's
 * command to the dispatcher.
 */
#include "settings/finestre/finestra_scambio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "settings/scambio.h"

namespace {
// Twips to pixels.
constexpr int LARGHEZZA_MINIMA_SCAMBIO = 12900 / 15;
// At 15 twips to a pixel, the window is at least 860 by 430 pixels.
constexpr int ALTEZZA_MINIMA_SCAMBIO = 6450 / 15;

// A cell's text, touching the item only when it differs.
void ImpostaCella(QTableWidget* tabella, int riga, int colonna, const QString& testo) {
    QTableWidgetItem* cella = tabella->item(riga, colonna);
    if (!cella) {
        cella = new QTableWidgetItem(testo);
        // Cells can be selected but not edited, in step with the table's disabled edit triggers.
        cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tabella->setItem(riga, colonna, cella);
    } else if (cella->text() != testo) {
        cella->setText(testo);
    }
}
}  // namespace

FinestraScambio::FinestraScambio(QWidget* genitore) : QWidget(genitore), VistaModello(this, scambio()) {
    setMinimumSize(LARGHEZZA_MINIMA_SCAMBIO, ALTEZZA_MINIMA_SCAMBIO);
    Scambio& s = scambio();
    schede_ = new QTabWidget(this);
    schede_->addTab(PaginaRichieste(), QString());
    schede_->addTab(PaginaTracce(), QString());
    auto* l = new QVBoxLayout(this);
    l->addWidget(schede_);
    LegaTitolo();
    // The tab widget is bound only after both pages have been added to it.
    Lega(schede_, s.SSTab1);
}

QTableWidget* FinestraScambio::Tabella(Matrice<Elenco>& colonne, const int* intestazioni, int numero) {
    auto* tabella = new QTableWidget(0, numero, this);
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->verticalHeader()->setVisible(false);
    tabella->verticalHeader()->setDefaultSectionSize(tabella->fontMetrics().height() + 4);
    // Each column as wide as its header and its widest cell, so that every
    // name reads whole; a table wider than the window scrolls, one narrower
    // gives the rest to its last column.
    tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabella->horizontalHeader()->setStretchLastSection(true);
    Scambio& s = scambio();
    for (int c = 0; c < numero; ++c) {
        const Etichetta& intestazione = s.Lab_Nome(intestazioni[c]);
        Lega(intestazione, [tabella, c, &intestazione] {
            tabella->setHorizontalHeaderItem(c, new QTableWidgetItem(intestazione.Caption()));
        });
        Elenco& colonna = colonne(c);
        Lega(colonna, [tabella, c, &colonna] {
            // Any column may make the table longer, but only column 0 sets the final row count.
            // With 3 items in column 0 and 5 in column 2, column 2's refresh makes 5 rows, and the
            // next refresh of column 0 cuts them back to 3.
            if (tabella->rowCount() < colonna.ListCount()) tabella->setRowCount(colonna.ListCount());
            for (int r = 0; r < colonna.ListCount(); ++r) ImpostaCella(tabella, r, c, colonna.List(r));
            // Column 0 carries the table's selection: every column holds the same row.
            if (c != 0) return;
            tabella->setRowCount(colonna.ListCount());
            // A ListIndex below 0 leaves no row selected.
            if (colonna.ListIndex() >= 0) tabella->selectRow(colonna.ListIndex());
            else tabella->clearSelection();
        });
    }
    // A click on a cell is a click on that column's list: the list's own
    // handler brings every other column of the table to the same row.
    connect(tabella, &QTableWidget::cellClicked, this, [&colonne](int riga, int colonna) {
        colonne(colonna).setListIndex(riga);
    });
    return tabella;
}

QWidget* FinestraScambio::PaginaRichieste() {
    Scambio& s = scambio();
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    lettura_ = Tabella(s.Lst_Mbus, Scambio::NOME_COLONNA_LETTURA, COLONNE_LETTURA);
    unita_ = Tabella(s.Lst_Remoto, Scambio::NOME_COLONNA_UNITA, COLONNE_UNITA);
    // The stretch factors split the spare height 3 to 2 between the read table and the unit table.
    v->addWidget(lettura_, 3);
    v->addWidget(unita_, 2);

    auto* sotto = new QHBoxLayout;
    auto* nascondi = new QPushButton(pagina);
    Lega(s.Cmd_Scambio, [nascondi, &s] { nascondi->setText(s.Cmd_Scambio.Caption); });
    // The button only passes the click on to the model; its caption follows the Caption of
    // Cmd_Scambio.
    connect(nascondi, &QPushButton::clicked, this, [] { scambio().Cmd_Scambio_Click(); });
    sotto->addWidget(nascondi, 0, Qt::AlignBottom);
    sotto->addStretch();
    auto* cursore = new QGroupBox(pagina);
    Lega(s.FrmCursore, [cursore, &s] { cursore->setTitle(s.FrmCursore.Caption); });
    auto* hc = new QHBoxLayout(cursore);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(cursore);
        // Kept so that the model callback below can move the focus to either button.
        cursore_[i] = b;
        const Pulsante& p = s.Cmd_Cursore(i);
        Lega(p, [b, &p] { b->setText(p.Caption); });
        connect(b, &QPushButton::clicked, this, [i] { scambio().Cmd_Cursore_Click(i); });
        hc->addWidget(b);
    }
    Lega(s, [this, &s] {
        // A FocusCursore of 1 focuses the second button and any other value the first; a hidden
        // window takes no focus.
        if (isVisible()) cursore_[s.FocusCursore == 1 ? 1 : 0]->setFocus();
    });
    sotto->addWidget(cursore);
    v->addLayout(sotto);
    return pagina;
}

QWidget* FinestraScambio::PaginaTracce() {
    Scambio& s = scambio();
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    // A framed label (riquadro) is sunken and at least 80 pixels wide; the plain labels are the
    // row and column names.
    auto etichetta = [this, pagina](const Etichetta& e, bool riquadro) {
        auto* l = new QLabel(pagina);
        if (riquadro) {
            l->setFrameShape(QFrame::StyledPanel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(80);
        }
        Lega(l, e);
        return l;
    };
    // Row 0 holds three headings over columns 1 to 3; each later row k + 1 holds slot k's name,
    // value, label and instrument number.
    g->addWidget(etichetta(s.Lab_Nome(12), false), 0, 1);
    g->addWidget(etichetta(s.Lab_Nome(13), false), 0, 2);
    g->addWidget(etichetta(s.Lab_Nome(33), false), 0, 3);
    for (int k = 0; k < NUMERO_SLOT_TRACCE; ++k) {
        g->addWidget(etichetta(s.Lab_Nome(k), false), k + 1, 0);
        g->addWidget(etichetta(s.LabValore(k), true), k + 1, 1);
        g->addWidget(etichetta(s.LabEtichetta(k), true), k + 1, 2);
        g->addWidget(etichetta(s.LabNumStrumento(k), true), k + 1, 3);
    }
    // The status pictures the main window's status bar copies.
    auto* immagini = new QHBoxLayout;
    auto immagine = [this, pagina, immagini](const Immagine& im) {
        auto* l = new QLabel(pagina);
        Lega(im, [l, &im] {
            // An empty picture gives a null pixmap, which clears the label.
            l->setPixmap(im.Picture->isEmpty() ? QPixmap() : QPixmap(im.Picture));
            l->setVisible(im.Visible);
        });
        immagini->addWidget(l);
    };
    for (int i = 0; i < 4; ++i) immagine(s.Image_Com(i));
    for (int i = 0; i < 2; ++i) immagine(s.ImgAllarme(i));
    immagini->addStretch();
    // The picture row spans all four columns under the last slot row.
    g->addLayout(immagini, NUMERO_SLOT_TRACCE + 1, 0, 1, 4);
    // Column 2 takes the spare width and the empty row after the pictures takes the spare height,
    // which keeps the grid at the top.
    g->setColumnStretch(2, 1);
    g->setRowStretch(NUMERO_SLOT_TRACCE + 2, 1);
    return pagina;
}

void FinestraScambio::Mostra() {
    // The model's WindowState decides between a maximized and a normal window; raise and
    // activateWindow then bring it to the front.
    if (scambio().WindowState == StatoFinestra::Massimizzata) showMaximized();
    else show();
    raise();
    activateWindow();
}

// The window stays; the "Comms" command goes to the dispatcher.
void FinestraScambio::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(ComandoDellaPagina(scambio()));
}
