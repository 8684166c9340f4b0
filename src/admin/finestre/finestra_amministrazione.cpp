/*
 * Builds the administration window's widgets from the model returned by frmAmministrazione() and
 * keeps each one bound to its control. The constructor loads the model, creates a tab widget with
 * five pages and has one Pagina method fill each page. The pages build widgets only through the
 * factories Lab, Txt, Chk, Opt, Cmb, Btn and Frm, which bind each widget to its control and record
 * it in widget_, so Widget() can later find it, for example to give it the keyboard focus. Some
 * pages use Qt layouts; others place widgets at fixed twip positions through In and SullaScheda.
 * Pannello builds scrolled sheets moved by the model's bars, and Teste builds column heads that
 * line up with those sheets.
 */
#include "admin/finestre/finestra_amministrazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "admin/frm_amministrazione.h"
#include "admin/regole_amministrazione.h"
#include "platform/finestre/colori.h"

namespace {
// The single shared model; button lambdas call this instead of capturing anything.
Frm_Amministrazione& M() { return frmAmministrazione(); }

// A widget placed in twips within its parent.
template <typename W>
W* In(W* w, double left, double top, double width, double height = 0) {
    // Twips are converted to pixels. The width is always set; a height of 0 keeps the widget's
    // preferred height.
    w->move(DaTwip(left), DaTwip(top));
    if (height > 0) w->resize(DaTwip(width), DaTwip(height));
    else w->resize(DaTwip(width), w->sizeHint().height());
    return w;
}

// `testo` broken at its blanks into lines no wider than `larghezza` pixels in
// `fm`; a word wider than that keeps a line of its own.
QString ACapo(const QString& testo, const QFontMetrics& fm, int larghezza) {
    // Text is split at single blanks, so two blanks in a row give an empty word that is joined
    // back with a blank.
    QStringList righe;
    QString riga;
    for (const QString& parola : testo.split(u' ')) {
        const QString prova = riga.isEmpty() ? parola : riga + u' ' + parola;
        // A word is moved to a new line only when the line already holds something, so a first
        // word wider than `larghezza` still gets a line to itself. For example, if "alpha beta"
        // fits but "alpha beta gamma" does not, the result is "alpha beta\ngamma".
        if (!riga.isEmpty() && fm.horizontalAdvance(prova) > larghezza) {
            righe << riga;
            riga = parola;
        } else {
            riga = prova;
        }
    }
    // The last line is always appended, so empty text gives one empty line and returns an empty
    // string.
    righe << riga;
    return righe.join(u'\n');
}

// The width a layout leaves its widgets within `w` (within a frame's border too).
int LarghezzaInterna(const QWidget* w) {
    // contentsRect already excludes the frame; the layout's margins are taken off on top of it,
    // and a widget without a layout loses no margins.
    const QMargins m = w->layout() ? w->layout()->contentsMargins() : QMargins();
    return w->contentsRect().width() - m.left() - m.right();
}
}  // namespace

template <typename W>
W* FinestraAmministrazione::SullaScheda(W* w, double left, double top, double width, double height) {
    // Designed tops count from the tab control's top, but pages begin below the tab row. With a
    // 300-twip row, a designed top of 550 lands at 250 on the page.
    return In(w, left, top - rigaLinguette_, width, height);
}

FinestraAmministrazione::FinestraAmministrazione(QWidget* genitore)
    : QWidget(genitore), VistaModello(this, frmAmministrazione()) {
    Frm_Amministrazione& m = M();
    // The model is loaded before any widget is bound, so each binding starts from the loaded
    // values.
    m.Carica();
    setMinimumSize(DaTwip(Frm_Amministrazione::LARGHEZZA_SCHEDE), DaTwip(Frm_Amministrazione::ALTEZZA_SCHEDE));
    linguette_ = new QTabWidget(this);
    linguette_->setFixedSize(DaTwip(Frm_Amministrazione::LARGHEZZA_SCHEDE),
                             DaTwip(Frm_Amministrazione::ALTEZZA_SCHEDE));
    // The five pages get a placeholder caption; the SSTab1 binding below replaces it with the
    // model's captions.
    QWidget* pagine[5];
    for (QWidget*& pagina : pagine) {
        pagina = new QWidget;
        linguette_->addTab(pagina, QStringLiteral("X"));
    }
    // Tab pages are drawn below their tab row, which the places designed from
    // the tab control's top include: what is placed by them is moved up by it.
    rigaLinguette_ = InTwip(linguette_->tabBar()->sizeHint().height());
    PaginaGenerale(pagine[0]);
    PaginaProgrammatori(pagine[1]);
    PaginaStrumenti(pagine[2]);
    PaginaCanali(pagine[3]);
    PaginaRicette(pagine[4]);
    // Each time SSTab1 changes, the tab captions, the current tab and the visibility are copied
    // from it.
    Lega(m.SSTab1, [this, &m] {
        for (int t = 0; t < m.SSTab1.Tabs(); ++t) linguette_->setTabText(t, m.SSTab1.TabCaption(t));
        linguette_->setCurrentIndex(m.SSTab1.Tab);
        linguette_->setVisible(m.SSTab1.Visible);
    });
    // The user's tab: the model makes it current and runs the tab change.
    connect(linguette_->tabBar(), &QTabBar::tabBarClicked, this, [](int t) { M().ImpostaScheda(t); });
    LegaTitolo();
    // The keyboard goes where the editor sends it, each time it sends it.
    Lega(m.ControlloAttivo, [this, &m] {
        // A null ControlloAttivo, or a control that was never given a widget here, moves no focus.
        // A hidden or disabled widget is also skipped, because it cannot take the focus.
        QWidget* w = m.ControlloAttivo ? Widget(*m.ControlloAttivo) : nullptr;
        if (w && w->isVisible() && w->isEnabled()) w->setFocus();
    });
}

void FinestraAmministrazione::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    // The window's size in twips goes to the model, which returns where the tab control belongs;
    // only that position is applied here.
    const auto d = M().Form_Resize(InTwip(width()), InTwip(height()), InTwip(width()), InTwip(height()),
                                   InTwip(width()), InTwip(height()));
    linguette_->move(DaTwip(d.schedeLeft), DaTwip(d.schedeTop));
}

// Looked up by the control's address, which the factories recorded when they created its widget.
QWidget* FinestraAmministrazione::Widget(const Controllo& controllo) const {
    const auto i = widget_.find(&controllo);
    return i == widget_.end() ? nullptr : i->second;
}

QLabel* FinestraAmministrazione::Lab(Etichetta& e, QWidget* genitore, bool bordo) {
    auto* l = new QLabel(genitore);
    // Labels stay on one line unless a caller, such as Teste, turns wrapping back on.
    l->setWordWrap(false);
    // A bordered label is a sunken panel filled with white, used for values that the user reads
    // but does not edit.
    if (bordo) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    VistaModello::Lega(l, e);
    // Double clicks are forwarded only for labels whose control has a DblClick.
    if (e.DblClick) InoltraDoppioClick(l, e);
    widget_[&e] = l;
    return l;
}

QLineEdit* FinestraAmministrazione::Txt(Etichetta& e, QWidget* genitore, bool solaLettura) {
    auto* t = new QLineEdit(genitore);
    // The box takes at most 254 characters.
    t->setMaxLength(254);
    t->setReadOnly(solaLettura);
    Lega(e, [t, &e] {
        // The text is replaced only when it differs. The model echoes each edit back, and setting
        // the same text again would move the caret while the user types.
        if (t->text() != e.Text()) {
            t->setText(e.Text());
            // A text longer than its box shows its start, not its end.
            t->setCursorPosition(0);
        }
        t->setVisible(e.Visible);
        t->setEnabled(e.Enabled);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, ColoreModello(e.BackColor));
        t->setPalette(p);
    });
    // textEdited fires for the user's edits only, not for setText. Model updates therefore do not
    // come back here, and setting the cleaned text inside the handler does not fire it again.
    connect(t, &QLineEdit::textEdited, this, [t, &e](const QString& testo) {
        const QString pulito = TestoCasella(testo);
        // When TestoCasella changes the input, the box shows the cleaned text, and the model gets
        // the same text.
        if (pulito != testo) t->setText(pulito);
        e.setText(pulito);
    });
    widget_[&e] = t;
    return t;
}

QCheckBox* FinestraAmministrazione::Chk(CasellaSpunta& c, QWidget* genitore, int aCapo) {
    auto* k = new QCheckBox(genitore);
    // A layout never narrows a caption below its width.
    k->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    Lega(k, c);
    if (aCapo > 0) {
        // The room beside the indicator.
        QStyleOptionButton o;
        o.initFrom(k);
        // The text width is the room left after the indicator and its gap. For example, if the
        // style gives 13 and 4 pixels, then aCapo 300 leaves 283 pixels for the caption.
        const int testo = aCapo - k->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, k) -
                          k->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, k);
        // The caption is broken again each time the control changes, so a new caption is fitted
        // too.
        Lega(c, [k, &c, testo] { k->setText(ACapo(c.Caption, k->fontMetrics(), testo)); });
    }
    widget_[&c] = k;
    return k;
}

QRadioButton* FinestraAmministrazione::Opt(CasellaSpunta& c, QWidget* genitore) {
    auto* r = new QRadioButton(genitore);
    // Qt's grouping is off, so the model alone decides which options are set, through Value.
    r->setAutoExclusive(false);
    Lega(c, [r, &c] {
        r->setText(c.Caption);
        r->setChecked(c.Value() != 0);
        r->setVisible(c.Visible);
        r->setEnabled(c.Enabled);
    });
    connect(r, &QRadioButton::clicked, this, [r, &c] {
        // Without Qt's grouping, a click on a set option would clear it; the option stays set and
        // the model gets 1.
        r->setChecked(true);
        c.setValue(1);
    });
    widget_[&c] = r;
    return r;
}

QComboBox* FinestraAmministrazione::Cmb(Elenco& e, QWidget* genitore) {
    auto* c = new QComboBox(genitore);
    // The drop-down list shows up to 16 items before it scrolls.
    c->setMaxVisibleItems(16);
    Lega(c, e);
    widget_[&e] = c;
    return c;
}

QPushButton* FinestraAmministrazione::Btn(Pulsante& p, QWidget* genitore, std::function<void()> click) {
    auto* b = new QPushButton(genitore);
    // The button does not become the default button, so Enter pressed in a box does not press it.
    b->setAutoDefault(false);
    Lega(p, [b, &p] {
        b->setText(p.Caption);
        b->setVisible(p.Visible);
        b->setEnabled(p.Enabled);
    });
    // The click handler is moved into the connection and runs on each click.
    connect(b, &QPushButton::clicked, this, [click = std::move(click)] { click(); });
    widget_[&p] = b;
    return b;
}

QGroupBox* FinestraAmministrazione::Frm(Cornice& c, QWidget* genitore) {
    auto* g = new QGroupBox(genitore);
    Lega(c, [g, &c] {
        g->setTitle(c.Caption);
        g->setVisible(c.Visible);
        g->setEnabled(c.Enabled);
    });
    widget_[&c] = g;
    return g;
}

QScrollArea* FinestraAmministrazione::Pannello(int k, QWidget* interno, int larghezza, int altezzaVisibile) {
    auto* area = new QScrollArea;
    area->setWidget(interno);
    // The sheet keeps its fixed size, and the pane scrolls over it instead of shrinking it.
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setFixedHeight(DaTwip(altezzaVisibile));
    // The frame is added on both sides, so the given width is the inside of the pane, its bar
    // included.
    if (larghezza > 0) area->setFixedWidth(DaTwip(larghezza) + 2 * area->frameWidth());
    BarraScorrimento& barra = M().scrlProgrammer(k);
    QScrollBar* qbarra = area->verticalScrollBar();
    // The model's bar value is in twips, and the pane moves by the same distance in pixels.
    Lega(barra, [qbarra, &barra] { qbarra->setValue(DaTwip(barra.Value())); });
    // The pane follows the bar when its value settles, not while the thumb is dragged.
    connect(qbarra, &QScrollBar::valueChanged, this, [qbarra, &barra](int v) {
        // While the thumb is held, the model is not told; sliderReleased below then sends the
        // final value once, converted back to twips and truncated to a whole number.
        if (!qbarra->isSliderDown()) barra.setValue(static_cast<int>(InTwip(v)));
    });
    connect(qbarra, &QScrollBar::sliderReleased, this,
            [qbarra, &barra] { barra.setValue(static_cast<int>(InTwip(qbarra->value()))); });
    return area;
}

QWidget* FinestraAmministrazione::Teste(QWidget* genitore, const QScrollArea* pannello, const Colonne& c,
                                        Etichetta& linea, Etichetta& nota, Etichetta& pannelli, Etichetta& messaggio,
                                        int primoSegno) {
    Frm_Amministrazione& m = M();
    auto* teste = new QWidget(genitore);
    // The sheet lies within the pane's frame: the heads stand over its columns,
    // each broken into lines that fit its column.
    const int bordo = pannello->frameWidth();
    // The height of the tallest head column sets the height of the heads widget.
    int altezza = 0;
    const auto testa = [&](Etichetta& e, double left, double width, int top) {
        QLabel* l = Lab(e, teste);
        l->setWordWrap(true);
        // Wrapping is on and the height comes from heightForWidth, so a long head grows downward
        // inside its column.
        l->setGeometry(bordo + DaTwip(left), top, DaTwip(width), l->heightForWidth(DaTwip(width)));
        altezza = std::max(altezza, l->geometry().bottom() + 1);
        // The bottom is returned, so a caller can stack another head directly under this one.
        return l->geometry().bottom() + 1;
    };
    // The note head sits directly under the line head, in the same column.
    testa(nota, c.linea, c.larghezzaLinea, testa(linea, c.linea, c.larghezzaLinea, 0));
    // The common head spans from the first panel column's left edge to the last one's right edge.
    // With {2400, 3000, 3600} and a width of 495, it is 3600 + 495 - 2400 = 1695 twips.
    const double larghezzaPannelli = c.pannelli.back() + c.larghezzaPannello - c.pannelli.front();
    const int segni = testa(pannelli, c.pannelli.front(), larghezzaPannelli, 0);
    // Each panel column gets its own head under the common one, taken from Lab_Pannello starting
    // at primoSegno.
    for (size_t k = 0; k < c.pannelli.size(); ++k)
        testa(m.Lab_Pannello(primoSegno + static_cast<int>(k)), c.pannelli[k], c.larghezzaPannello, segni);
    testa(messaggio, c.messaggio, c.larghezzaMessaggio, 0);
    teste->setFixedHeight(altezza);
    return teste;
}

void FinestraAmministrazione::PaginaGenerale(QWidget* pagina) {
    Frm_Amministrazione& m = M();
    auto* griglia = new QGridLayout(pagina);

    QGroupBox* impianti = Frm(m.Frm_DefinizioneImpianti(0), pagina);
    auto* g = new QGridLayout(impianti);
    for (int n = 0; n < 5; ++n) {
        // Plant 0 goes to row 4 and plants 1 to 4 go to rows 0 to 3.
        const int riga = n == 0 ? 4 : n - 1;  // the fifth plant last
        g->addWidget(Chk(m.Chk_DefinizioneImpianti(n), impianti), riga, 0);
        QLineEdit* nome = Txt(m.Txt_DefinizioneImpianti(n), impianti);
        nome->setMinimumWidth(DaTwip(1500));
        g->addWidget(nome, riga, 1);
        auto* b = Btn(m.Cmd_PercorsoRicette(n), impianti, [n] { M().Cmd_PercorsoRicette_Click(n); });
        b->setFixedWidth(28);
        g->addWidget(b, riga, 2);
    }
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(impianti);

    QGroupBox* prefissi = Frm(m.Frm_DefinizioneImpianti(1), pagina);
    g = new QGridLayout(prefissi);
    for (int i = 0; i < 8; ++i) {
        // Two label and box pairs per row. For example, i = 5 goes to row 2, with its label in
        // column 2 and its box in column 3.
        g->addWidget(Lab(m.Lab_Prefissi(i), prefissi), i / 2, (i % 2) * 2);
        QLineEdit* prefisso = Txt(m.Txt_Prefissi(i), prefissi);
        prefisso->setMinimumWidth(DaTwip(1200));
        g->addWidget(prefisso, i / 2, (i % 2) * 2 + 1);
    }
    // The option fills row 4 across all four columns, under the prefix pairs.
    g->addWidget(Chk(m.Chk_Prefissi, prefissi), 4, 0, 1, 4);
    auto* xml = new QHBoxLayout;
    xml->addWidget(Chk(m.Chk_EsportaXML, prefissi));
    xml->addWidget(Cmb(m.Cmb_tempo_xml, prefissi));
    xml->addWidget(Lab(m.Lab_EsportaXML, prefissi));
    xml->addStretch();
    g->addLayout(xml, 5, 0, 1, 4);
    sinistra->addWidget(prefissi);
    sinistra->addStretch();

    QGroupBox* file = Frm(m.Frm_DefinizioneImpianti(2), pagina);
    g = new QGridLayout(file);
    g->setVerticalSpacing(2);
    for (int i = 0; i < 8; ++i) {
        // Four rows in each of two groups of three columns (label, box, button). For example, i =
        // 5 goes to row 1, starting at column 3.
        const int riga = i % 4, colonna = (i / 4) * 3;
        g->addWidget(Lab(m.Lab_File(i), file), riga, colonna);
        g->addWidget(Txt(m.Txt_File(i), file), riga, colonna + 1);
        auto* b = Btn(m.Cmd_File(i), file, [i] { M().Cmd_File_Click(i); });
        b->setFixedWidth(28);
        g->addWidget(b, riga, colonna + 2);
    }
    // Placed in row 4 under the second group, beside its button.
    g->addWidget(Chk(m.Chk_InvioMail, file), 4, 3, 1, 2);
    auto* posta = Btn(m.Cmd_InvioMail, file, [] { M().Cmd_InvioMail_Click(); });
    posta->setFixedWidth(28);
    g->addWidget(posta, 4, 5);

    // The page switches in two columns, the order mode under the second; the
    // analytic tabs, each with its switch, name and units; the progress
    // view's keys and placement, each after its code.
    QGroupBox* pagine = Frm(m.Frm_GestionePagine, pagina);
    pagine->setMinimumWidth(DaTwip(5100));
    auto* pv = new QVBoxLayout(pagine);
    pv->setSpacing(2);
    g = new QGridLayout;
    g->setVerticalSpacing(1);
    // Switches 0 to 5 fill the first column; switches 6 to 10 fill rows 0 to 4 of the second,
    // which leaves row 5 of it free.
    for (int i = 0; i < 11; ++i) g->addWidget(Chk(m.Chk_Gestione(i), pagine), i % 6, i / 6);
    auto* commesse = new QHBoxLayout;
    commesse->addWidget(Opt(m.Opt_Commesse(0), pagine));
    commesse->addWidget(Opt(m.Opt_Commesse(1), pagine));
    commesse->addStretch();
    g->addLayout(commesse, 5, 1);
    pv->addLayout(g);
    g = new QGridLayout;
    g->setVerticalSpacing(1);
    for (int k = 0; k < 5; ++k) {
        g->addWidget(Chk(m.Chk_TabVisibile(k), pagine), k, 0);
        g->addWidget(Txt(m.Txt_NomePannelloAnalitico(k), pagine), k, 1);
        QLabel* unita = Lab(m.LabTab(k), pagine, true);
        unita->setFixedWidth(DaTwip(1000));
        g->addWidget(unita, k, 2);
    }
    g->setColumnStretch(1, 1);
    pv->addLayout(g);
    auto* progressivo = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        progressivo->addWidget(Lab(m.Lab_ProgSpieg(i), pagine));
        QLabel* l = Lab(i == 0 ? m.LabProgessivo : m.LabProgessivo2, pagine, true);
        l->setFixedSize(DaTwip(i == 0 ? 900 : 1400), DaTwip(315));
        progressivo->addWidget(l);
        progressivo->addSpacing(6);
    }
    progressivo->addStretch();
    pv->addLayout(progressivo);
    pv->addStretch();
    // The page's four buttons under the switches, the associated files across the page below.
    QGroupBox* comandi = Frm(m.Frm_DefinizioneImpianti(3), pagina);
    g = new QGridLayout(comandi);
    for (int i = 0; i < 4; ++i)
        g->addWidget(Btn(m.Cmd_DefinizioneImpianti(i), comandi, [i] { M().Cmd_DefinizioneImpianti_Click(i); }), i / 2, i % 2);
    auto* destra = new QVBoxLayout;
    // The page frame takes any extra height; the command frame keeps its own.
    destra->addWidget(pagine, 1);
    destra->addWidget(comandi);
    auto* sopra = new QHBoxLayout;
    // The left column takes the extra width, and the right one keeps its preferred width.
    sopra->addLayout(sinistra, 1);
    sopra->addLayout(destra);
    griglia->addLayout(sopra, 0, 0);
    griglia->addWidget(file, 1, 0);
}

void FinestraAmministrazione::PaginaProgrammatori(QWidget* pagina) {
    Frm_Amministrazione& m = M();
    // From here, this page places widgets at fixed twip positions instead of using layouts.
    SullaScheda(Cmb(m.Cmd_Numero_Prog, pagina), 360, 550, 1935);

    QGroupBox* gen = SullaScheda(Frm(m.Frm_Gen_Prog(0), pagina), 360, 1200, 5415, 3975);
    auto* g = new QGridLayout(gen);
    g->setVerticalSpacing(1);
    const QMargins margini = g->contentsMargins();
    // Only the bottom margin is reduced, so the ten rows fit in the frame's fixed height.
    g->setContentsMargins(margini.left(), margini.top(), margini.right(), 4);
    g->addWidget(Chk(m.Chk_ProgrammatorePresente, gen), 0, 0, 1, 3);
    g->addWidget(Lab(m.Lab_Prog(1), gen), 1, 0);
    g->addWidget(Txt(m.Txt_Prog(0), gen), 1, 1, 1, 2);
    g->addWidget(Lab(m.Lab_Prog(2), gen), 2, 0);
    // The model field is read-only here and is changed through the button beside it.
    g->addWidget(Txt(m.Txt_Prog(1), gen, true), 2, 1);
    auto* modello = Btn(m.Cmd_CambiaModello, gen, [] { M().Cmd_CambiaModello_Click(); });
    modello->setFixedWidth(28);
    g->addWidget(modello, 2, 2);
    g->addWidget(Lab(m.Lab_Prog(3), gen), 3, 0);
    g->addWidget(Cmb(m.Cmb_LineaSeriale, gen), 3, 1);
    g->addWidget(Lab(m.Lab_Prog(4), gen), 4, 0);
    g->addWidget(Cmb(m.Cmb_IndirizzoSeriale, gen), 4, 1);
    g->addWidget(Lab(m.Lab_Prog(0), gen), 5, 0);
    g->addWidget(Lab(m.Lab_Impianto, gen, true), 5, 1);
    auto* impianto = Btn(m.Cmd_CambiaImpianto, gen, [] { M().Cmd_CambiaImpianto_Click(); });
    impianto->setFixedWidth(28);
    g->addWidget(impianto, 5, 2);
    // The remote register beside its switch; the status switch's caption broken into lines that fit the frame.
    auto* remoto = new QHBoxLayout;
    remoto->addWidget(Chk(m.Chk_Pgr_Remoto, gen));
    remoto->addWidget(Txt(m.Txt_Prog(2), gen), 1);
    g->addLayout(remoto, 6, 0, 1, 3);
    // gen was already sized by SullaScheda, so its inner width is known before the layout runs,
    // and the caption is broken to fit it.
    g->addWidget(Chk(m.Chk_Pgr_Status, gen, LarghezzaInterna(gen)), 7, 0, 1, 3);
    g->addWidget(Txt(m.Txt_Prog(3), gen), 8, 0, 1, 3);
    g->addWidget(Lab(m.Lab_Prog(5), gen), 9, 0, 1, 3);

    QGroupBox* ingressi = SullaScheda(Frm(m.Frm_Gen_Prog(3), pagina), 360, 5280, 5415, 1455);
    g = new QGridLayout(ingressi);
    for (int i = 0; i < 4; ++i) {
        g->addWidget(Lab(m.Lab_Prog(6 + i), ingressi), i / 2, (i % 2) * 2);
        g->addWidget(Txt(m.Txt_Prog(4 + i), ingressi), i / 2, (i % 2) * 2 + 1);
    }
    QGroupBox* uscite = SullaScheda(Frm(m.Frm_Gen_Prog(1), pagina), 360, 6840, 5415, 1575);
    g = new QGridLayout(uscite);
    // Three rows in two columns.
    for (int i = 0; i < 6; ++i) g->addWidget(Chk(m.Chk_Uscita(i), uscite), i % 3, i / 3);
    QGroupBox* eventi = SullaScheda(Frm(m.Frm_Gen_Prog(2), pagina), 6000, 1200, 4455, 5535);
    g = new QGridLayout(eventi);
    g->setVerticalSpacing(1);
    for (int r = 0; r < 14; ++r) {
        g->addWidget(Lab(m.Lab_Evento(r), eventi), r, 0);
        g->addWidget(Cmb(m.Cmb_Evento(r), eventi), r, 1);
        g->addWidget(Txt(m.Txt_Evento(r), eventi), r, 2);
    }
    g->setColumnStretch(2, 1);
    QGroupBox* conteggio = SullaScheda(Frm(m.Frm_Gen_Prog(4), pagina), 6000, 6840, 4455, 1575);
    auto* h = new QHBoxLayout(conteggio);
    h->addWidget(Lab(m.Lab_Prog(10), conteggio));
    QLabel* numero = Lab(m.Lab_PSV_PRG, conteggio, true);
    numero->setFixedHeight(DaTwip(315));
    h->addWidget(numero);
    h->addWidget(Btn(m.cmd_VediListaPRG, conteggio, [] { M().cmd_VediListaPRG_Click(); }));
    QGroupBox* comandi = SullaScheda(Frm(m.Frm_Gen_Prog(5), pagina), 10680, 1200, 1815, 7215);
    auto* v = new QVBoxLayout(comandi);
    v->addWidget(Btn(m.Cmd_PRG(1), comandi, [] { M().Cmd_PRG_Click(1); }));
    v->addWidget(Btn(m.Cmd_PRG(0), comandi, [] { M().Cmd_PRG_Click(0); }));
    v->addStretch();

    // The supervision frame, over the selector and the generalities, which it hides.
    QGroupBox* sup = SullaScheda(Frm(m.Frm_Sup_PRG, pagina), 360, 480, 12135, 8055);
    // The frame paints its background, so the widgets it covers do not show through.
    sup->setAutoFillBackground(true);
    auto* sv = new QVBoxLayout(sup);
    auto* testa = new QHBoxLayout;
    testa->addWidget(Lab(m.Lab_Prog(11), sup));
    testa->addWidget(Cmb(m.Cmb_PSV_PRG, sup));
    testa->addStretch();
    testa->addWidget(Btn(m.Cmd_Applica_Deb, sup, [] { M().Cmd_Applica_Deb_Click(); }));
    testa->addWidget(Btn(m.Cmd_Parametri_PRG(0), sup, [] { M().Cmd_Parametri_PRG_Click(0); }));
    testa->addWidget(Btn(m.Cmd_Parametri_PRG(1), sup, [] { M().Cmd_Parametri_PRG_Click(1); }));
    sv->addLayout(testa);
    auto* interno = new QWidget;
    interno->setFixedSize(DaTwip(7695), DaTwip(11640));
    interno->setAutoFillBackground(true);
    QPalette p = interno->palette();
    // The sheet takes its color from the model's Pic_Interno.
    p.setColor(QPalette::Window, ColoreModello(m.Pic_Interno(0).BackColor));
    interno->setPalette(p);
    // The options head sits at 2400 + 3 * 600 = 4200, the left edge of the message column.
    In(Lab(m.Lab_Prog(16), interno), 2400 + 3 * 600, 240, 3000);
    Matrice<CasellaSpunta>* colonne[3] = {&m.Opt_PrimoPan_PRG, &m.Opt_SecondoPan_PRG, &m.Opt_TerzoPan_PRG};
    // Entry 0 of each option column is its head row, at top 240.
    for (int c = 0; c < 3; ++c) In(Opt((*colonne[c])(0), interno), 2400 + 600 * c, 240, 495);
    for (int r = 0; r < Frm_Amministrazione::RIGHE_PROGRAMMATORE; ++r) {
        // Rows are 360 twips apart from 600 on; row 3, for example, is at 1680.
        const double top = 600 + 360 * r;
        In(Lab(m.Lab_ParSV_PRG(r), interno), 0, top, 345);
        In(Txt(m.Txt_ParSup_PRG(r), interno), 360, top, 1935);
        // Options r + 1 belong to line r, because entry 0 is the head row.
        for (int c = 0; c < 3; ++c) In(Opt((*colonne[c])(r + 1), interno), 2400 + 600 * c, top, 495);
        In(Txt(m.Txt_Mess_PRG(r), interno), 4200, top, 3255);
    }
    // The pane shows 2895 twips of the 11640-twip sheet, and bar 0 moves it.
    QScrollArea* righe = Pannello(0, interno, 8055, 2895);
    // The column values repeat the In positions used above, so each head stands over its column.
    sv->addWidget(Teste(sup, righe, {360, 1935, {2400, 3000, 3600}, 495, 4200, 3255}, m.Lab_Prog(12), m.Lab_Prog(15),
                        m.Lab_Prog(13), m.Lab_Prog(14), 0));
    sv->addWidget(righe);
    for (int i = 17; i <= 27; ++i) sv->addWidget(Lab(m.Lab_Prog(i), sup));
    sv->addStretch();
    // Raised after all its siblings exist, so it is drawn above them.
    sup->raise();  // stacked over the selector and the generalities
}

void FinestraAmministrazione::PaginaStrumenti(QWidget* pagina) {
    Frm_Amministrazione& m = M();
    SullaScheda(Cmb(m.Cmd_Numero_Strum, pagina), 360, 550, 1935);

    QGroupBox* gen = SullaScheda(Frm(m.Frm_Gen_Strum(0), pagina), 360, 1200, 5415, 3975);
    auto* g = new QGridLayout(gen);
    g->setVerticalSpacing(3);
    g->addWidget(Chk(m.Chk_StrumentoPresente, gen), 0, 0, 1, 2);
    g->addWidget(Lab(m.Lab_Prog(28), gen), 1, 0);
    g->addWidget(Txt(m.Txt_Strum(0), gen), 1, 1);
    g->addWidget(Lab(m.Lab_Prog(29), gen), 2, 0);
    g->addWidget(Txt(m.Txt_Strum(1), gen), 2, 1);
    g->addWidget(Lab(m.Lab_Prog(30), gen), 3, 0);
    g->addWidget(Cmb(m.Cmb_ImpiantoStrum, gen), 3, 1);
    g->addWidget(Lab(m.Lab_Prog(31), gen), 4, 0);
    g->addWidget(Cmb(m.Cmb_LineaSerialeS, gen), 4, 1);
    g->addWidget(Lab(m.Lab_Prog(32), gen), 5, 0);
    g->addWidget(Cmb(m.Cmb_IndirizzoSerialeS, gen), 5, 1);
    g->addWidget(Chk(m.Chk_Strum_Remoto, gen), 6, 0, 1, 2);
    g->addWidget(Txt(m.Txt_Strum(2), gen), 7, 0, 1, 2);
    g->addWidget(Lab(m.Lab_Prog(34), gen), 8, 0, 1, 2);
    g->setRowStretch(9, 1);

    // The supervision lines: the pane at its designed size, the frame around it.
    QGroupBox* righe = SullaScheda(Frm(m.Frm_Gen_Strum(1), pagina), 5880, 480, 6855, 4695);
    auto* v = new QVBoxLayout(righe);
    const QMargins margini = v->contentsMargins();
    // The side margins are reduced to 4 so the pane fits the frame's width.
    v->setContentsMargins(4, margini.top(), 4, margini.bottom());
    auto* testa = new QHBoxLayout;
    testa->addWidget(Lab(m.Lab_Prog(35), righe));
    testa->addWidget(Cmb(m.Cmb_PSV_Strum, righe));
    testa->addStretch();
    v->addLayout(testa);
    auto* interno = new QWidget;
    interno->setFixedSize(DaTwip(6240), DaTwip(6135));
    interno->setAutoFillBackground(true);
    QPalette p = interno->palette();
    p.setColor(QPalette::Window, ColoreModello(m.Pic_Interno(1).BackColor));
    interno->setPalette(p);
    // The head sits at 3120, the left edge of the message column.
    In(Lab(m.Lab_Prog(33), interno), 3120, 240, 3000);
    Matrice<CasellaSpunta>* colonne[2] = {&m.Opt_PrimoPan_Strum, &m.Opt_SecondoPan_Strum};
    // Two option columns, 480 twips apart, starting at 2040.
    for (int c = 0; c < 2; ++c) In(Opt((*colonne[c])(0), interno), 2040 + 480 * c, 240, 465);
    for (int r = 0; r < Frm_Amministrazione::RIGHE_STRUMENTO; ++r) {
        const double top = 600 + 360 * r;
        In(Lab(m.Lab_ParSV_Strum(r), interno), 0, top, 345);
        In(Txt(m.Txt_ParSup_Strum(r), interno), 360, top, 1575);
        for (int c = 0; c < 2; ++c) In(Opt((*colonne[c])(r + 1), interno), 2040 + 480 * c, top, 465);
        In(Txt(m.Txt_Mess_Strum(r), interno), 3120, top, 2895);
    }
    // Bar 1 moves this sheet; the heads use panel heads from 3 on.
    QScrollArea* pannello = Pannello(1, interno, 6615, 2895);
    v->addWidget(Teste(righe, pannello, {360, 1575, {2040, 2520}, 465, 3120, 2895}, m.Lab_Prog(36), m.Lab_Prog(39),
                       m.Lab_Prog(37), m.Lab_Prog(38), 3));
    v->addWidget(pannello);
    v->addStretch();

    QGroupBox* nota = SullaScheda(Frm(m.Frm_Gen_Strum(2), pagina), 360, 5280, 10095, 3135);
    // Raised once the note frame exists, so the lines frame is drawn above it wherever the two
    // meet.
    righe->raise();
    auto* nv = new QVBoxLayout(nota);
    nv->setSpacing(0);
    for (int i = 40; i <= 50; ++i) {
        QLabel* l = Lab(m.Lab_Prog(i), nota);
        QFont f = l->font();
        // Each note line is set in a font 0.85 times the inherited size.
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        nv->addWidget(l);
    }
    QGroupBox* comandi = SullaScheda(Frm(m.Frm_Gen_Strum(3), pagina), 10680, 5280, 2055, 3135);
    auto* cv = new QVBoxLayout(comandi);
    cv->addWidget(Btn(m.Cmd_Strum(1), comandi, [] { M().Cmd_Strum_Click(1); }));
    cv->addWidget(Btn(m.Cmd_Strum(0), comandi, [] { M().Cmd_Strum_Click(0); }));
    cv->addStretch();
}

void FinestraAmministrazione::PaginaCanali(QWidget* pagina) {
    Frm_Amministrazione& m = M();
    auto* v = new QVBoxLayout(pagina);
    QGroupBox* tracce = Frm(m.Frm_Trend(0), pagina);
    auto* g = new QGridLayout(tracce);
    for (int gruppo = 0; gruppo < 2; ++gruppo) {
        // Each group takes three columns: label, list and box. The group's two heads stand over
        // its list and box columns.
        g->addWidget(Lab(m.Lab_Traccia(12 + gruppo), tracce), 0, 1 + 3 * gruppo);
        g->addWidget(Lab(m.Lab_Traccia(14 + gruppo), tracce), 0, 2 + 3 * gruppo);
        for (int r = 0; r < 6; ++r) {
            // Channel index across both groups. For example, group 1 row 2 is channel 8, on grid
            // row 3 with its label in column 3.
            const int k = 6 * gruppo + r;
            g->addWidget(Lab(m.Lab_Traccia(k), tracce), 1 + r, 3 * gruppo);
            QComboBox* c = Cmb(m.Cmb_Trend(k), tracce);
            // The placeholder shows while no item is chosen.
            c->setPlaceholderText(QString::fromUtf8("…"));
            c->setMinimumWidth(DaTwip(3000));
            g->addWidget(c, 1 + r, 1 + 3 * gruppo);
            g->addWidget(Txt(m.Txt_Trend(k), tracce), 1 + r, 2 + 3 * gruppo);
        }
    }
    v->addWidget(tracce);
    QGroupBox* stampa = Frm(m.Frm_Trend(2), pagina);
    auto* sh = new QHBoxLayout(stampa);
    sh->addWidget(Chk(m.Chk_Stampa_Form, stampa));
    v->addWidget(stampa);
    QGroupBox* comandi = Frm(m.Frm_Trend(1), pagina);
    auto* h = new QHBoxLayout(comandi);
    h->addStretch();
    h->addWidget(Btn(m.Cmd_Trend(0), comandi, [] { M().Cmd_Trend_Click(0); }));
    h->addWidget(Btn(m.Cmd_Trend(1), comandi, [] { M().Cmd_Trend_Click(1); }));
    v->addWidget(comandi);
    v->addStretch();
}

void FinestraAmministrazione::PaginaRicette(QWidget* pagina) {
    Frm_Amministrazione& m = M();
    // The selectors in two rows at the page's top, above the frames, each label level with its list.
    const auto selettore = [&](Etichetta& etichetta, Elenco& elenco, double left, double top, double larghezza) {
        // Placed with In, not SullaScheda, so these tops count from the page's top. The list
        // starts 1200 twips right of its label.
        QComboBox* c = In(Cmb(elenco, pagina), left + 1200, top, larghezza);
        QLabel* l = In(Lab(etichetta, pagina), left, top, 1200);
        // The label takes the list's height and is centred in it vertically.
        l->setFixedHeight(c->height());
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    selettore(m.Lab_Prog(52), m.Cmb_Impianto, 360, 120, 4500);
    selettore(m.Lab_Prog(53), m.Cmb_Strumento_Ricetta, 360, 570, 2400);
    selettore(m.Lab_Prog(54), m.Cmb_Parametri, 4200, 570, 1000);

    QGroupBox* parametri = SullaScheda(Frm(m.Frm_Ricette(0), pagina), 360, 1440, 9015, 3495);
    auto* v = new QVBoxLayout(parametri);
    auto* teste = new QWidget(parametri);
    In(Lab(m.Lab_Prog(55), teste), 480, 0, 3600);
    In(Lab(m.Lab_Prog(56), teste), 4440, 0, 3600);
    teste->setFixedHeight(DaTwip(300));
    v->addWidget(teste);
    auto* interno = new QWidget;
    interno->setFixedSize(DaTwip(8295), DaTwip(7455));
    for (int r = 0; r < Frm_Amministrazione::RIGHE_RICETTA; ++r) {
        // Rows 0 to 19 fill the left column and rows from 20 on fill the right one at 3960. For
        // example, r = 23 is at left 3960, top 120 + 360 * 3 = 1200.
        const double left = r < 20 ? 0 : 3960;
        const double top = 120 + 360 * (r % 20);
        In(Lab(m.Lab_Ric(r), interno), left, top, 435);
        In(Txt(m.Txt_Par_Ric(r), interno), left + 480, top, 3420);
    }
    // A width of 0 leaves the pane's width to the layout; bar 2 moves the sheet.
    v->addWidget(Pannello(2, interno, 0, 2655));

    QGroupBox* nota = SullaScheda(Frm(m.Frm_Ricette(1), pagina), 360, 5040, 9015, 3375);
    auto* nv = new QVBoxLayout(nota);
    // The note lines are added in this order, top to bottom.
    for (int i : {65, 61, 64, 63, 62, 60, 57}) nv->addWidget(Lab(m.Lab_Prog(i), nota));
    QGroupBox* comandi = SullaScheda(Frm(m.Frm_Ricette(2), pagina), 9600, 1440, 1935, 6975);
    auto* cv = new QVBoxLayout(comandi);
    cv->addWidget(Btn(m.Cmd_Ricetta(0), comandi, [] { M().Cmd_Ricetta_Click(0); }));
    cv->addWidget(Btn(m.Cmd_Ricetta(1), comandi, [] { M().Cmd_Ricetta_Click(1); }));
    cv->addStretch();
}
