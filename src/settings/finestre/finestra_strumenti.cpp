/*
 * Builds the settings window as six tabs of Qt widgets, each tied with Lega to a control of the
 * Strumenti model returned by strumenti(). The helpers Riquadro, Bottone, Opzione, Testo and
 * ListaSequenza each create a widget and bind it to a callback that copies the model control's
 * caption, value, visibility and enablement onto it. Where the widget accepts input, they also
 * connect its user signal back to the model's handler. The page builders only arrange these
 * widgets in layouts, and the recipe page stacks the external-set editor over the recipe frames.
 * Double-clicks on two network widgets reach the model through eventFilter, and a close request is
 * turned into the page's command instead of closing.
 */
#include "settings/finestre/finestra_strumenti.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "publish/email.h"
#include "publish/messaggi_rete.h"
#include "settings/strumenti.h"

namespace {
// Twips to pixels.
constexpr int LARGHEZZA_MINIMA = 10215 / 15;
// Integer division truncates: 7260 / 15 gives 484, and the width above gives 681.
constexpr int ALTEZZA_MINIMA = 7260 / 15;

// Word wrap lets a long caption from the model grow the label's height instead of widening its
// grid column.
QLabel* EtichettaStrumenti(QWidget* genitore) {
    auto* l = new QLabel(genitore);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// The tabs are added with empty titles and in a fixed order, and the binding to SSTab is made only
// after all six pages exist.
FinestraStrumenti::FinestraStrumenti(QWidget* genitore) : QWidget(genitore), VistaModello(this, strumenti()) {
    setMinimumSize(LARGHEZZA_MINIMA, ALTEZZA_MINIMA);
    schede_ = new QTabWidget(this);
    schede_->addTab(PaginaUnita(), QString());
    schede_->addTab(PaginaLinea(), QString());
    schede_->addTab(PaginaSupervisione(), QString());
    schede_->addTab(PaginaRicette(), QString());
    schede_->addTab(PaginaAcquisizione(), QString());
    schede_->addTab(PaginaRete(), QString());
    auto* l = new QVBoxLayout(this);
    l->addWidget(schede_);
    LegaTitolo();
    Lega(schede_, strumenti().SSTab);
}

// The callback captures the model's frame by reference, so that frame must outlive the group box.
// The box starts with the window as parent; the page layout it is added to reparents it.
QGroupBox* FinestraStrumenti::Riquadro(Cornice& c) {
    auto* g = new QGroupBox(this);
    Lega(c, [g, &c] {
        g->setTitle(c.Caption);
        g->setVisible(c.Visible);
        g->setEnabled(c.Enabled);
    });
    return g;
}

// The click handler is optional: an empty std::function connects nothing, which leaves a button
// that only mirrors the model.
QPushButton* FinestraStrumenti::Bottone(Pulsante& p, std::function<void()> click) {
    auto* b = new QPushButton(this);
    Lega(p, [b, &p] {
        b->setText(p.Caption);
        b->setVisible(p.Visible);
        b->setEnabled(p.Enabled);
    });
    if (click) connect(b, &QPushButton::clicked, this, std::move(click));
    return b;
}

// An option of an array: the model keeps one element chosen (or none, when a
// loader stage failed), so the buttons are not exclusive among themselves.
QRadioButton* FinestraStrumenti::Opzione(Matrice<CasellaSpunta>& opzioni, int i) {
    auto* r = new QRadioButton(this);
    r->setAutoExclusive(false);
    CasellaSpunta& c = opzioni(i);
    Lega(c, [r, &c] {
        r->setText(c.Caption);
        r->setChecked(c.Value() != 0);
        r->setVisible(c.Visible);
        r->setEnabled(c.Enabled);
    });
    // In Qt, clicking a checked radio button that is not auto-exclusive unchecks it. Reading the
    // model's value back after SelezionaOpzione restores the mark, so the button always shows what
    // the model chose rather than Qt's toggle.
    connect(r, &QRadioButton::clicked, this, [r, &opzioni, i] {
        Strumenti::SelezionaOpzione(opzioni, i, opzioni.Count());
        r->setChecked(opzioni(i).Value() != 0);
    });
    return r;
}

QLineEdit* FinestraStrumenti::Testo(Etichetta& t, bool modificabile) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(!modificabile);
    Lega(t, [e, &t] {
        // The text is compared before it is set, so a refresh that arrives while the user types
        // does not reset the text and move the cursor.
        if (e->text() != t.Text()) e->setText(t.Text());
        e->setVisible(t.Visible);
        e->setEnabled(t.Enabled);
    });
    // textEdited fires only on user edits and not on setText, so the refresh callback above does
    // not echo back into the model.
    if (modificabile) connect(e, &QLineEdit::textEdited, this, [&t](const QString& testo) { t.setText(testo); });
    return e;
}

QWidget* FinestraStrumenti::PaginaUnita() {
    Strumenti& st = strumenti();
    auto* pagina = new QWidget(this);
    auto* g = new QGridLayout(pagina);
    // The boxes of units that are not configured are hidden in their places.
    auto casella = [pagina] {
        auto* c = new QCheckBox(pagina);
        QSizePolicy p = c->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        c->setSizePolicy(p);
        return c;
    };
    for (int i = 0; i < NUMERO_STRUMENTI; ++i) {
        auto* c = casella();
        Lega(c, st.Chk_Strumenti(i), Didascalia::Letterale);  // the unit's configured zone
        g->addWidget(c, i, 0);
    }
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) {
        auto* c = casella();
        Lega(c, st.Chk_Programmatore(i), Didascalia::Letterale);
        g->addWidget(c, i, 1);
    }
    auto* recupero = new QHBoxLayout;
    auto* chk = new QCheckBox(pagina);
    Lega(chk, st.Chk_RecuperaStrumenti);
    auto* cicli = new QComboBox(pagina);
    Lega(cicli, st.Cmb_Cicli);
    auto* lab = new QLabel(pagina);
    Lega(lab, st.Lab_Cicli);
    recupero->addWidget(chk);
    recupero->addWidget(cicli);
    recupero->addWidget(lab);
    recupero->addStretch();
    // The recovery row is placed below the programmer rows and spans both columns; the separator
    // and the buttons follow in the next two rows.
    g->addLayout(recupero, NUMERO_PROGRAMMATORI, 0, 1, 2);
    auto* linea = new QFrame(pagina);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    g->addWidget(linea, NUMERO_PROGRAMMATORI + 1, 0, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Bottone(st.Cmd_Scambio, [] { strumenti().Cmd_Scambio_Click(); }));
    pulsanti->addWidget(Bottone(st.Cmd_GestisciParziali, [] { strumenti().Cmd_GestisciParziali_Click(); }));
    pulsanti->addWidget(Bottone(st.Cmd_Test_Email, EmailDiProva));
    pulsanti->addStretch();
    g->addLayout(pulsanti, NUMERO_PROGRAMMATORI + 2, 0, 1, 2);
    // Stretch on the row below the buttons and on the empty third column keeps all controls packed
    // at the top left.
    g->setRowStretch(NUMERO_PROGRAMMATORI + 3, 1);
    g->setColumnStretch(2, 1);
    return pagina;
}

QWidget* FinestraStrumenti::PaginaLinea() {
    Strumenti& st = strumenti();
    auto* pagina = new QWidget(this);
    auto* h = new QHBoxLayout(pagina);

    QGroupBox* porte = Riquadro(st.Frm_NumCom);
    auto* gp = new QGridLayout(porte);
    // The ports are laid out in columns of five: option i goes to row i % 5 and column i / 5. For
    // example, option 7 lands in row 2 of column 1.
    for (int i = 0; i < st.Opt_Com1.Count(); ++i) gp->addWidget(Opzione(st.Opt_Com1, i), i % 5, i / 5);
    h->addWidget(porte, 0, Qt::AlignTop);

    auto* formato = new QVBoxLayout;
    // Each frame is paired with its option array, and each pair becomes one horizontal row of
    // buttons inside its group box.
    const std::pair<Cornice*, Matrice<CasellaSpunta>*> gruppi[] = {{&st.Frm_BaudRate, &st.Opt_Baud1},
                                                                   {&st.Frm_Parita, &st.Opt_Parita1},
                                                                   {&st.Frm_BitDati, &st.Opt_Bit1},
                                                                   {&st.FrmStop, &st.Opt_Stop1}};
    for (const auto& [cornice, opzioni] : gruppi) {
        QGroupBox* r = Riquadro(*cornice);
        auto* l = new QHBoxLayout(r);
        for (int i = 0; i < opzioni->Count(); ++i) l->addWidget(Opzione(*opzioni, i));
        l->addStretch();
        formato->addWidget(r);
    }
    formato->addStretch();
    h->addLayout(formato, 1);

    QGroupBox* linea = Riquadro(st.Frm_Option1);
    auto* gl = new QGridLayout(linea);
    // The first member of each pair is the index of the LabSeriale label: label 0 heads
    // Cmb_Tentativi1 and label 1 heads Cmb_TimeOut1.
    const std::pair<int, Elenco*> liste[] = {{0, &st.Cmb_Tentativi1}, {1, &st.Cmb_TimeOut1}};
    for (int r = 0; r < 2; ++r) {
        auto* e = EtichettaStrumenti(linea);
        Lega(e, st.LabSeriale(liste[r].first));
        auto* c = new QComboBox(linea);
        Lega(c, *liste[r].second);
        gl->addWidget(e, r, 0);
        gl->addWidget(c, r, 1);
    }
    auto* inUso = new QCheckBox(linea);
    Lega(inUso, st.Chk_InUso1);
    gl->addWidget(inUso, 2, 0, 1, 2);
    h->addWidget(linea, 0, Qt::AlignTop);
    return pagina;
}

QWidget* FinestraStrumenti::PaginaSupervisione() {
    Strumenti& st = strumenti();
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    // The label and the list are parented to the layout's group box (g->parentWidget()), because
    // each layout here is installed on a group box.
    auto riga = [this](QGridLayout* g, int r, Etichetta& etichetta, Elenco& elenco) {
        auto* e = EtichettaStrumenti(g->parentWidget());
        Lega(e, etichetta);
        auto* c = new QComboBox(g->parentWidget());
        Lega(c, elenco);
        g->addWidget(e, r, 0);
        g->addWidget(c, r, 1);
    };
    QGroupBox* misura = Riquadro(st.FrmMisura);
    auto* gm = new QGridLayout(misura);
    riga(gm, 0, st.LabSeriale(4), st.Cmd_TempoCiclo);
    riga(gm, 1, st.LabSeriale(5), st.Cmb_Errori);
    riga(gm, 2, st.LabSeriale(7), st.Cmb_Tentativi);
    gm->setColumnStretch(2, 1);
    v->addWidget(misura);

    QGroupBox* remoto = Riquadro(st.FrmRemoto);
    auto* gr = new QGridLayout(remoto);
    riga(gr, 0, st.LabSeriale(6), st.CmbRemoto);
    auto* mantieni = new QCheckBox(remoto);
    Lega(mantieni, st.Chk_MantieniRemoto1);
    auto* tasto = new QCheckBox(remoto);
    Lega(tasto, st.Chk_TastoRemLoc);
    gr->addWidget(mantieni, 1, 0, 1, 2);
    gr->addWidget(tasto, 2, 0, 1, 2);
    gr->setColumnStretch(2, 1);
    v->addWidget(remoto);

    QGroupBox* modo = Riquadro(st.Frm_ModoAvvio);
    auto* gv = new QVBoxLayout(modo);
    for (int m = 0; m < st.Opt_ModoAvvio.Count(); ++m) gv->addWidget(Opzione(st.Opt_ModoAvvio, m));
    v->addWidget(modo);
    v->addStretch();
    return pagina;
}

QWidget* FinestraStrumenti::PaginaRicette() {
    Strumenti& st = strumenti();
    // The external settings frame is shown over the page's frames.
    ricette_ = new QStackedWidget(this);
    auto* pagina = new QWidget(ricette_);
    auto* v = new QVBoxLayout(pagina);
    QGroupBox* ciclo = Riquadro(st.FrmGestRicetta(0));
    auto* gc = new QGridLayout(ciclo);
    // The first member of each pair is the LabSeriale index that labels the list in the same grid
    // row, from row 0 down to row 4.
    const std::pair<int, Elenco*> liste[] = {{2, &st.Cmb_TempoInsSeg},
                                             {3, &st.Cmb_TempoDelSeg},
                                             {8, &st.Cmb_TempoSetSeg},
                                             {9, &st.Cmb_Tentativi_Ricetta},
                                             {10, &st.Cmb_TimeOut_Ricetta}};
    int r = 0;
    for (const auto& [etichetta, elenco] : liste) {
        auto* e = EtichettaStrumenti(ciclo);
        Lega(e, st.LabSeriale(etichetta));
        auto* c = new QComboBox(ciclo);
        Lega(c, *elenco);
        gc->addWidget(e, r, 0);
        gc->addWidget(c, r++, 1);
    }
    gc->setColumnStretch(2, 1);
    v->addWidget(ciclo);

    QGroupBox* attivazione = Riquadro(st.FrmGestRicetta(1));
    auto* ga = new QGridLayout(attivazione);
    for (int i = 0; i < NUMERO_PROGRAMMATORI; ++i) {
        auto* c = new QCheckBox(attivazione);
        Lega(c, st.Chk_AttivaAutomatico(i));
        // The programmer boxes fill columns of five, in rows 0 to 4, so row 5 is always free for
        // the AutoSet box and its button.
        ga->addWidget(c, i % 5, i / 5);
    }
    auto* autoSet = new QCheckBox(attivazione);
    Lega(autoSet, st.Chk_AutoSet);
    ga->addWidget(autoSet, 5, 0);
    ga->addWidget(Bottone(st.Cmd_AutoSet, [] { strumenti().Cmd_AutoSet_Click(); }), 5, 1, Qt::AlignLeft);
    v->addWidget(attivazione);
    v->addStretch();
    ricette_->addWidget(pagina);

    QGroupBox* esterne = Riquadro(st.Frm_SetEsterno);
    auto* ge = new QGridLayout(esterne);
    auto etichetta = [this, esterne](int i) {
        auto* e = EtichettaStrumenti(esterne);
        Lega(e, strumenti().Lab_SetExt(i));
        return e;
    };
    // Columns: the row heads, then the four sequences, each an option button
    // beside its list, with a line between the columns (Lin_SetExt).
    const int ultima = 1 + 4 * 2 - 2;
    ge->addWidget(etichetta(0), 0, 0);
    ge->addWidget(Testo(st.Txt_SetExt, false), 0, 1, 1, ultima);
    for (int c = 0; c < 4; ++c) {
        ge->addWidget(etichetta(1 + c), 1, 1 + 2 * c);
        if (c > 0) {
            auto* linea = new QFrame(esterne);
            linea->setFrameShape(QFrame::VLine);
            linea->setFrameShadow(QFrame::Sunken);
            // Each separator spans rows 1 to 3: the header row and both rows of lists.
            ge->addWidget(linea, 1, 2 * c, 3, 1);
        }
    }
    ge->addWidget(etichetta(10), 2, 0);
    ge->addWidget(etichetta(11), 3, 0);
    // Sequences 0 to 3 (green) go in row 2 and sequences 4 to 7 (red) in row 3, at column 1 + 2 *
    // (i % 4). For example, i = 6 lands in row 3, column 5.
    for (int i = 0; i < 8; ++i) {
        auto* cella = new QHBoxLayout;
        QRadioButton* opzione = Opzione(st.Opt_SetExt, i);
        cella->addWidget(opzione, 0, Qt::AlignTop);
        cella->addWidget(ListaSequenza(i), 1);
        ge->addLayout(cella, i < 4 ? 2 : 3, 1 + 2 * (i % 4));
    }
    ge->addWidget(Bottone(st.CmdAdd, [] { strumenti().CmdAdd_Click(); }), 4, 1, Qt::AlignLeft);
    ge->addWidget(etichetta(5), 5, 0);
    int riga = 6;
    // Labels 6, 7, 8, 12 and 9 fill rows 6 to 10 in that order, which leaves riga at 11 for the
    // button row.
    for (int i : {6, 7, 8, 12, 9}) ge->addWidget(etichetta(i), riga++, 0, 1, ultima + 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Bottone(st.Cmd_Chiudi, [] { strumenti().Cmd_Chiudi_Click(); }));
    pulsanti->addWidget(Bottone(st.Cmd_Ann, [] { strumenti().Cmd_Ann_Click(); }));
    ge->addLayout(pulsanti, riga, 0, 1, ultima + 1);
    for (int c = 0; c < 4; ++c) ge->setColumnStretch(1 + 2 * c, 1);
    ge->setRowStretch(2, 1);
    ge->setRowStretch(3, 1);
    ricette_->addWidget(esterne);
    // The frame is "shown" by bringing it in front of the page.
    Lega(st.Frm_SetEsterno, [this, esterne, &st] {
        // The model's Visible flag both chooses the stack page and sets the frame's own
        // visibility. When the flag is false, the recipe page at index 0 is shown.
        ricette_->setCurrentIndex(st.Frm_SetEsterno.Visible ? 1 : 0);
        esterne->setVisible(st.Frm_SetEsterno.Visible);
    });
    return ricette_;
}

// A sequence list of the editor (0..3 green, 4..7 red): its items, the one
// selection and its colour; a double-click goes to the model.
QListWidget* FinestraStrumenti::ListaSequenza(int indice) {
    Elenco& elenco = strumenti().ListaSequenza(indice);
    auto* lista = new QListWidget(this);
    // The name encodes the colour group and position. For example, index 5 gives "Lst_SetExtF1"
    // and index 2 gives "Lst_SetExtV2".
    lista->setObjectName(QStringLiteral("Lst_SetExt%1%2").arg(indice < 4 ? 'V' : 'F').arg(indice % 4));
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setMinimumHeight(90);
    Lega(lista, elenco);
    Lega(elenco, [lista, &elenco] {
        const quint32 bgr = elenco.BackColor;
        // BackColor holds red in the low byte, then green, then blue. For example, 0x00FF0000
        // gives QColor(0, 0, 255), which is blue.
        const QColor colore(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
        lista->setStyleSheet(QStringLiteral("QListWidget { background-color: %1; }").arg(colore.name()));
        // Only a model index below zero clears the widget's selection here; other indices are not
        // applied by this callback.
        if (elenco.ListIndex() < 0) lista->clearSelection();
    });
    connect(lista, &QListWidget::itemDoubleClicked, this, [&elenco] {
        // DblClick is an optional model callback; when it is empty, a double-click does nothing.
        if (elenco.DblClick) elenco.DblClick();
    });
    return lista;
}

// The page holds a single group: the interval label, its value list and its unit list in one row.
QWidget* FinestraStrumenti::PaginaAcquisizione() {
    Strumenti& st = strumenti();
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    QGroupBox* intervallo = Riquadro(st.frmSamplTime);
    auto* h = new QHBoxLayout(intervallo);
    auto* e = EtichettaStrumenti(intervallo);
    Lega(e, st.lblTempo);
    auto* tempo = new QComboBox(intervallo);
    Lega(tempo, st.cmbTempo);
    auto* unita = new QComboBox(intervallo);
    Lega(unita, st.cbTempo);
    h->addWidget(e);
    h->addWidget(tempo);
    h->addWidget(unita);
    h->addStretch();
    v->addWidget(intervallo);
    v->addStretch();
    return pagina;
}

QWidget* FinestraStrumenti::PaginaRete() {
    Strumenti& st = strumenti();
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    QGroupBox* rete = Riquadro(st.FrmComputer);
    auto* g = new QGridLayout(rete);
    auto etichetta = [this, rete](int i) {
        auto* e = EtichettaStrumenti(rete);
        Lega(e, strumenti().LabNS(i));
        return e;
    };
    g->addWidget(etichetta(0), 0, 0, Qt::AlignTop);
    auto* elenco = new QListWidget(rete);
    elenco->setObjectName(QStringLiteral("Lst_NetSend"));
    Lega(elenco, st.Lst_NetSend);
    // A double-click anywhere on the computer list goes to the model's handler, whichever item was
    // hit.
    connect(elenco, &QListWidget::itemDoubleClicked, this, [] { strumenti().Lst_NetSend_DblClick(); });
    g->addWidget(elenco, 0, 1, 1, 2);
    g->addWidget(Bottone(st.Cmd_NetRicerca, ElencaComputer), 0, 3, Qt::AlignTop);

    g->addWidget(etichetta(1), 1, 0);
    auto* destinazione = new QLabel(rete);
    destinazione->setObjectName(QStringLiteral("Lab_NetSend"));
    destinazione->setFrameShape(QFrame::StyledPanel);
    destinazione->setFrameShadow(QFrame::Sunken);
    Lega(destinazione, st.Lab_NetSend);
    // The filter routes this label's double-clicks to eventFilter, and the stored pointer lets
    // eventFilter tell this label apart from the port box.
    destinazione->installEventFilter(this);
    destinazione_ = destinazione;
    g->addWidget(destinazione, 1, 1, 1, 2);

    g->addWidget(etichetta(3), 2, 0);
    // Option 0 spans two columns. Option 1 shares row 3 with the Telnet port box and its save
    // button.
    g->addWidget(Opzione(st.Opt_Invio, 0), 2, 1, 1, 2);
    g->addWidget(Opzione(st.Opt_Invio, 1), 3, 1);
    QLineEdit* porta = Testo(st.TxT_PortaTelnet, true);
    porta->installEventFilter(this);
    porta_ = porta;
    auto* salva = new QHBoxLayout;
    salva->addWidget(porta);
    salva->addWidget(Bottone(st.Cmd_SalvaPorta, [] { strumenti().Cmd_SalvaPorta_Click(); }));
    g->addLayout(salva, 3, 2);

    g->addWidget(etichetta(2), 4, 0);
    g->addWidget(Testo(st.Txt_NetSend, true), 4, 1, 1, 2);
    g->addWidget(Bottone(st.Cmd_InviaMsg, InviaMessaggio), 4, 3);
    g->setColumnStretch(2, 1);
    v->addWidget(rete);
    v->addStretch();
    return pagina;
}

// The event is never consumed: the base result is returned, so the widgets still get their own
// double-click behaviour after the model handler has run.
bool FinestraStrumenti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (oggetto == destinazione_) strumenti().Lab_NetSend_DblClick();
        else if (oggetto == porta_) strumenti().TxT_PortaTelnet_DblClick();
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraStrumenti::Mostra() {
    // The model's saved window state chooses maximized or normal. raise and activateWindow bring
    // an already open window to the front.
    if (strumenti().WindowState == StatoFinestra::Massimizzata) showMaximized();
    else show();
    raise();
    activateWindow();
}

// The window stays; the "Comms" command hides it.
void FinestraStrumenti::closeEvent(QCloseEvent* evento) {
    // The close is ignored before the command runs, so Qt neither destroys nor hides the window;
    // what happens next is left to the page's command.
    evento->ignore();
    EseguiComando(ComandoDellaPagina(strumenti()));
}
