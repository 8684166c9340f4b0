/*
 * Builds the progress view from the model returned by formProgressivo(): one tab page holding a
 * frame per plant, plus a program selection frame placed directly on the window. The constructor
 * creates every widget once and binds it with Lega so that each model control redraws it. The
 * model places everything in twips, and DaTwip converts those to pixels. Clicks, presses and
 * releases go straight to the model's handlers, indexed by plant k and button j or i. resizeEvent
 * writes the window's size and state back to the model, lets Form_Resize lay things out, then
 * moves the tabs and the selection frame to the places it computed.
 */
#include "views/finestre/finestra_progressivo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/form_progressivo.h"

namespace {
// A picture in its user scale: segment lines and the vertical cursor.
class DisegnoDiagramma : public QWidget {
public:
    // Each instance paints diagram k, reading that plant's picture, lines and cursor from the
    // model at every paint.
    DisegnoDiagramma(int k, QWidget* genitore) : QWidget(genitore), k_(k) {
        setMinimumSize(240, 90);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    // Paints in a fixed order: background, grey border, segment lines, then the cursor on top.
    void paintEvent(QPaintEvent*) override {
        FormProgressivo& f = formProgressivo();
        const CasellaImmagine& p = f.Pic_Diagramma(k_);
        QPainter d(this);
        d.fillRect(rect(), ColoreModello(p.BackColor));
        d.setPen(QPen(QColor(128, 128, 128), 1));
        d.drawRect(rect().adjusted(0, 0, -1, -1));
        // A zero scale width or height would divide by zero below, so only the background and
        // border are drawn.
        if (p.ScaleWidth == 0 || p.ScaleHeight == 0) return;
        d.setRenderHint(QPainter::Antialiasing);
        d.setClipRect(rect());
        // From the user scale to pixels: Y grows upwards when the scale height is negative.
        auto punto = [&](double x, double y) {
            // Maps user units linearly onto the widget. With ScaleLeft 0, ScaleWidth 100 and a
            // width of 200 px, x = 25 maps to 50 px. With ScaleTop 100, ScaleHeight -100 and a
            // height of 90 px, y = 100 maps to 0 and y = 0 maps to 90.
            return QPointF((x - p.ScaleLeft) / p.ScaleWidth * width(), (y - p.ScaleTop) / p.ScaleHeight * height());
        };
        auto linea = [&](const Linea& l) {
            if (!l.Visible) return;
            const QPointF a = punto(l.X1, l.Y1), b = punto(l.X2, l.Y2);
            // A line whose mapped end is NaN or infinite is skipped rather than drawn at an
            // undefined place.
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
            d.setPen(QPen(ColoreModello(l.BorderColor), l.BorderWidth));
            d.drawLine(a, b);
        };
        MatriceDinamica<Linea>& linee = f.LineeDiagramma(k_);
        for (int i = 0; i < linee.Count(); ++i) linea(linee(i));
        // The cursor spans the picture's height.
        const Linea& c = f.Lin_Prog(k_);
        if (c.Visible) {
            // Only the cursor's X1 is used: the line always runs from the top to the bottom of the
            // widget, whatever its Y values are.
            const double x = (c.X1 - p.ScaleLeft) / p.ScaleWidth * width();
            if (std::isfinite(x)) {
                d.setPen(QPen(ColoreModello(c.BorderColor), c.BorderWidth));
                d.drawLine(QPointF(x, 0), QPointF(x, height()));
            }
        }
    }

private:
    // The plant index (0..2) selects which of the model's diagrams this widget reads.
    int k_;
};

// A state or segment-type tile: the title of its picture on its colours.
QLabel* Tessera(QWidget* genitore, const QString& titolo, const char* sfondo, const char* testo) {
    // Each tile has a fixed 48×28 px size with its own background and text colour set through a
    // style sheet, so the colours do not follow the palette.
    auto* t = new QLabel(titolo, genitore);
    t->setAlignment(Qt::AlignCenter);
    t->setFixedSize(48, 28);
    t->setStyleSheet(QStringLiteral("background: %1; color: %2; font-weight: bold; border: 1px solid #606060;")
                         .arg(QLatin1String(sfondo), QLatin1String(testo)));
    return t;
}

// A right-aligned sunken value cell, white on black by default, at least larger pixels wide; the
// bound model label may later change its colours.
QLabel* Valore(QWidget* genitore, int larghezza = 70) {
    auto* v = new QLabel(genitore);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    v->setMinimumWidth(larghezza);
    ImpostaColori(v, 0xFFFFFF, 0);
    return v;
}
}  // namespace

// Every control of the model is bound once here; after that, updates arrive only through the Lega
// callbacks and the Ridisegnata signal.
FinestraProgressivo::FinestraProgressivo(QWidget* genitore) : QWidget(genitore), VistaModello(this, formProgressivo()) {
    FormProgressivo& f = formProgressivo();
    LegaTitolo();
    QFont piccolo = font();
    piccolo.setPointSize(8);
    setFont(piccolo);

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("SSTabP"));
    // The tab control keeps the fixed twip size given by the model's constants; only its position
    // changes, through the form-level binding on the next line and in resizeEvent.
    schede_->resize(DaTwip(FormProgressivo::LARGHEZZA_SCHEDE), DaTwip(FormProgressivo::ALTEZZA_SCHEDE));
    auto* pagina = new QWidget;
    schede_->addTab(pagina, QString());
    Lega(schede_, f.SSTabP);
    // A binding on the whole form: whenever the form refreshes, the tabs move to the model's
    // SSTabP_Left and SSTabP_Top.
    Lega(f, [this, &f] { schede_->move(DaTwip(f.SSTabP_Left), DaTwip(f.SSTabP_Top)); });
    auto* impianti = new QVBoxLayout(pagina);
    impianti->setContentsMargins(4, 4, 4, 4);

    for (int k = 0; k < FormProgressivo::NUMERO_DIAGRAMMI; ++k) {
        auto* cornice = new QGroupBox(pagina);
        cornice->setObjectName(QStringLiteral("Frm_Prg%1").arg(k));
        impianti->addWidget(cornice);
        Cornice& c = f.Frm_Prg(k);
        Lega(c, [cornice, &c] {
            // TestoDidascalia turns the model caption into the text shown as the group box title.
            cornice->setTitle(TestoDidascalia(c.Caption));  // the plant's configured name
            cornice->setVisible(c.Visible);
            ImpostaColori(cornice, c.BackColor, 0);
        });
        auto* riga = new QHBoxLayout(cornice);
        riga->setContentsMargins(4, 2, 4, 2);

        // The scale labels beside the diagram.
        auto* scala = new QVBoxLayout;
        riga->addLayout(scala);
        auto* span = new QLabel(cornice);
        auto* zero = new QLabel(cornice);
        for (QLabel* l : {span, zero}) l->setAlignment(Qt::AlignRight);
        scala->addWidget(span);
        scala->addStretch(1);
        scala->addWidget(zero);
        Lega(span, f.Lab_Span(k));
        Lega(zero, f.Lab_Zero(k));

        auto* disegno = new DisegnoDiagramma(k, cornice);
        disegno->setObjectName(QStringLiteral("Pic_Diagramma%1").arg(k));
        // The pointer is kept so that Diagramma(k) can hand the widget out.
        diagrammi_[k] = disegno;
        riga->addWidget(disegno, 3);
        Lega(f.Pic_Diagramma(k), [disegno, &f, k] {
            disegno->setVisible(f.Pic_Diagramma(k).Visible);
            disegno->update();
        });
        // The lines and the cursor change under the picture: it repaints at every redraw.
        connect(&f, &ModelloFinestra::Ridisegnata, disegno, [disegno] { disegno->update(); });
        // The diagram takes the keyboard only on the page shown: a hidden page
        // that took it would become the MDI area's active sub-window again.
        Lega(f.Fuoco, [disegno, &f, k] {
            // Fuoco holds a plant index here (0..2); values outside that range are left to the
            // focus binding at the end of the constructor.
            if (f.Fuoco == k && disegno->isVisible()) disegno->setFocus();
        });

        // The recipe: program, total time, percentage, name, notes.
        auto* ricetta = new QGridLayout;
        riga->addLayout(ricetta, 2);
        int r = 0;
        // Adds a name and value pair on row r and advances r, so the rows follow the order of the
        // calls: program, time, percent, name, notes.
        auto voce = [&](QLabel* nome, QWidget* valore) {
            ricetta->addWidget(nome, r, 0, Qt::AlignTop);
            ricetta->addWidget(valore, r, 1);
            ++r;
        };
        QLabel* programma = Valore(cornice);
        voce(new QLabel(QStringLiteral("Prg:"), cornice), programma);
        Lega(programma, f.LabPrgAttivo(k));
        QLabel* tempo = Valore(cornice);
        voce(new QLabel(QStringLiteral("Tempo:"), cornice), tempo);
        Lega(tempo, f.Lab_Tempo(k));
        QLabel* percento = Valore(cornice);
        voce(new QLabel(QStringLiteral("%:"), cornice), percento);
        Lega(percento, f.Lab_Percent(k));
        auto* nome = new QLabel(cornice);
        auto* nomePrg = new QLabel(cornice);
        nomePrg->setStyleSheet(QStringLiteral("font-weight: bold"));
        voce(nome, nomePrg);
        Lega(nome, f.Lab_Nome(k));
        Lega(nomePrg, f.Lab_NomePrg(k));
        auto* note = new QLabel(cornice);
        auto* notePrg = new QLabel(cornice);
        notePrg->setWordWrap(true);
        notePrg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        voce(note, notePrg);
        // r - 1 is the notes row, the last one added, so extra height goes to the wrapped notes
        // text.
        ricetta->setRowStretch(r - 1, 1);
        Lega(note, f.Lab_Note(k));
        Lega(notePrg, f.Lab_NotePrg(k));

        // The state and segment-type tiles, then the buttons.
        auto* comandi = new QVBoxLayout;
        riga->addLayout(comandi);
        auto* stati = new QHBoxLayout;
        comandi->addLayout(stati);
        // Six state tiles; the two HOLD tiles differ only in colour (lit and unlit). Each tile
        // shows or hides with its own model image, so the model decides which of them are visible
        // together.
        const struct {
            Immagine* immagine;
            const char* titolo;
            const char* sfondo;
            const char* testo;
        } tessere[] = {{&f.Img_Run(k), "RUN", "#1c8c2c", "white"},   {&f.Img_Stop(k), "STOP", "#8b1010", "white"},
                       {&f.Img_Att(k), "UNKN", "#1f4fb0", "white"},  {&f.Img_Ctrl(k), "CTRL", "#505050", "#a00000"},
                       {&f.Img_Hold(k), "HOLD", "#e02020", "white"}, {&f.Img_Hold_Off(k), "HOLD", "#d8d8d8", "#ffffff"}};
        for (const auto& t : tessere) {
            QLabel* tessera = Tessera(cornice, QString::fromLatin1(t.titolo), t.sfondo, t.testo);
            stati->addWidget(tessera);
            Immagine* immagine = t.immagine;
            Lega(*immagine, [tessera, immagine] { tessera->setVisible(immagine->Visible); });
        }
        const struct {
            const char* titolo;
            const char* sfondo;
            const char* testo;
        } tipiSegmento[] = {{"SOAK", "#1c8c2c", "white"}, {"UP", "#1c8c2c", "white"},
                            {"DOWN", "#1c8c2c", "white"}, {"SEG", "#d8d8d8", "#505050"}};
        // The four segment-type tiles follow ImgTipoSegmento(k) by index 0..3, in the same order
        // as tipiSegmento.
        for (int i = 0; i < 4; ++i) {
            QLabel* tessera = Tessera(cornice, QString::fromLatin1(tipiSegmento[i].titolo), tipiSegmento[i].sfondo,
                                      tipiSegmento[i].testo);
            stati->addWidget(tessera);
            Immagine* immagine = &f.ImgTipoSegmento(k)(i);
            Lega(*immagine, [tessera, immagine] { tessera->setVisible(immagine->Visible); });
        }
        stati->addStretch(1);
        auto* pulsanti = new QHBoxLayout;
        comandi->addLayout(pulsanti);
        // Creates a button in the plant frame, adds it to the given layout and binds its caption,
        // state and colour through LegaPulsante.
        auto pulsante = [&](Pulsante& p, QBoxLayout* dove) {
            auto* b = new QPushButton(cornice);
            dove->addWidget(b);
            LegaPulsante(b, p);
            return b;
        };
        for (int j = 0; j < 3; ++j) {
            QPushButton* b = pulsante(f.Cmd_SSH(k)(j), pulsanti);
            b->setObjectName(QStringLiteral("Cmd_SSH_%1_%2").arg(k + 1).arg(j));
            // Press and release go to MouseDown and MouseUp with plant and button index; the click
            // is routed separately below.
            connect(b, &QPushButton::pressed, this, [&f, k, j] { f.Cmd_SSH_MouseDown(k, j); });
            connect(b, &QPushButton::released, this, [&f, k, j] { f.Cmd_SSH_MouseUp(k, j); });
            connect(b, &QPushButton::clicked, this, [&f, k, j] {
                // The model has one click handler per plant: k 0 calls Cmd_SSH_1_Click, k 1 calls
                // Cmd_SSH_2_Click, and any other k calls Cmd_SSH_3_Click.
                if (k == 0) f.Cmd_SSH_1_Click(j);
                else if (k == 1) f.Cmd_SSH_2_Click(j);
                else f.Cmd_SSH_3_Click(j);
            });
        }
        QPushButton* invia = pulsante(f.Cmd_InviaProgramma(k), comandi);
        invia->setObjectName(QStringLiteral("Cmd_InviaProgramma%1").arg(k));
        connect(invia, &QPushButton::pressed, this, [&f, k] { f.Cmd_InviaProgramma_MouseDown(k); });
        connect(invia, &QPushButton::released, this, [&f, k] { f.Cmd_InviaProgramma_MouseUp(k); });
        connect(invia, &QPushButton::clicked, this, [&f, k] { f.Cmd_InviaProgramma_Click(k); });
        comandi->addStretch(1);

        // The programmer's read-outs and the frame's instrument slots.
        auto* letture = new QGridLayout;
        riga->addLayout(letture, 2);
        auto* zona = new QLabel(cornice);
        zona->setAlignment(Qt::AlignCenter);
        letture->addWidget(zona, 0, 0, 1, 2);
        Etichetta& ez = f.Lab_Funzione_P(k);
        // A zone without a name (a programmer not loaded) shows no empty band.
        Lega(ez, [zona, &ez] {
            zona->setText(ez.Caption());
            // The band shows only when the model marks it visible and its caption is not empty.
            zona->setVisible(ez.Visible && !ez.Caption().isEmpty());
            ImpostaColori(zona, ez.BackColor, ez.ForeColor);
        });
        int rl = 1;
        // Adds one name and value read-out row at rl and advances rl, as voce does for the recipe
        // grid.
        auto lettura = [&](Etichetta& en, Etichetta& ev) {
            auto* n = new QLabel(cornice);
            QLabel* v = Valore(cornice, 60);
            letture->addWidget(n, rl, 0);
            letture->addWidget(v, rl, 1);
            ++rl;
            Lega(n, en);
            Lega(v, ev);
        };
        lettura(f.Lab_PV_P(k), f.PV_P(k));
        lettura(f.Lab_SP_P(k), f.SP_P(k));
        lettura(f.Lab_Seg_P(k), f.Seg_P(k));
        // Instrument slots per frame: plant 0 takes slots 0..2, plant 1 takes 3..5, and plant 2
        // takes 6..7, because ultimo is capped at 7.
        const int primo = 3 * k, ultimo = k == 2 ? 7 : 3 * k + 2;
        for (int s = primo; s <= ultimo; ++s) {
            auto* zs = new QLabel(cornice);
            zs->setAlignment(Qt::AlignCenter);
            letture->addWidget(zs, rl++, 0, 1, 2);
            Etichetta& e = f.Lab_FunzionePr(s);
            Lega(e, [zs, &e] {
                zs->setText(e.Caption());
                zs->setVisible(e.Visible);
                ImpostaColori(zs, e.BackColor, e.ForeColor);
            });
            lettura(f.Lab_PVPr(s), f.PVPr(s));
            lettura(f.Lab_SPPr(s), f.SPPr(s));
        }
        // The stretch row below the last read-out keeps the rows packed at the top.
        letture->setRowStretch(rl, 1);
    }

    // The program selection frame, apart from the tabs; its handlers belong
    // to the selection.
    programmi_ = new QGroupBox(this);
    programmi_->setObjectName(QStringLiteral("Frm_Programmi"));
    // The selection frame is a direct child of the window, not of the tabs, so it can sit over
    // them. raise() in its binding keeps it on top once shown.
    programmi_->resize(DaTwip(FormProgressivo::LARGHEZZA_PROGRAMMI), DaTwip(FormProgressivo::ALTEZZA_PROGRAMMI));
    programmi_->setAutoFillBackground(true);
    Lega(f.Frm_Programmi, [this, &f] {
        programmi_->setTitle(f.Frm_Programmi.Caption);
        programmi_->setVisible(f.Frm_Programmi.Visible);
        programmi_->raise();
    });
    Lega(f, [this, &f] { programmi_->move(DaTwip(f.Frm_Programmi_Left), DaTwip(f.Frm_Programmi_Top)); });
    auto* griglia = new QGridLayout(programmi_);
    auto* quale = new QLabel(programmi_);
    griglia->addWidget(quale, 0, 0, 1, 6);
    quale->setStyleSheet(QStringLiteral("font-weight: bold"));
    quale->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Rows 1..7 hold buttons; the stretch on row 8 takes any extra height below them.
    griglia->setRowStretch(8, 1);
    Lega(quale, f.Lab_QualeImpianto);
    // Each button of the frame: its click, and white while pressed.
    auto bottone = [&](Pulsante& p, int riga, int colonna, std::function<void()> click,
                       std::function<void()> giu, std::function<void()> su) {
        auto* b = new QPushButton(programmi_);
        griglia->addWidget(b, riga, colonna);
        LegaPulsante(b, p);
        connect(b, &QPushButton::pressed, this, giu);
        connect(b, &QPushButton::released, this, su);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    // Thirty program buttons, six per row: button i sits at row 1 + i / 6 and column i % 6, so i =
    // 13 lands at row 3, column 1, and the last one (29) at row 5, column 5.
    for (int i = 0; i < 30; ++i)
        bottone(f.Cmd_NumProg(i), 1 + i / 6, i % 6, [&f, i] { f.Cmd_NumProg_Click(i); },
                [&f, i] { f.Cmd_NumProg_MouseDown(i); }, [&f, i] { f.Cmd_NumProg_MouseUp(i); })
            ->setObjectName(QStringLiteral("Cmd_NumProg%1").arg(i));
    // The three other buttons are placed at row 6, columns 0, 2 and 4; the loop below widens each
    // to two columns.
    for (int i = 0; i < 3; ++i)
        bottone(f.Cmd_Altri(i), 6, 2 * i, [&f, i] { f.Cmd_Altri_Click(i); }, [&f, i] { f.Cmd_Altri_MouseDown(i); },
                [&f, i] { f.Cmd_Altri_MouseUp(i); })
            ->setObjectName(QStringLiteral("Cmd_Altri%1").arg(i));
    // The page buttons span two columns each.
    for (int i = 0; i < 3; ++i) {
        // The widget is taken out and added again because addWidget cannot change the span of an
        // item already in the grid.
        QLayoutItem* voce = griglia->itemAtPosition(6, 2 * i);
        QWidget* w = voce ? voce->widget() : nullptr;
        if (w) {
            griglia->removeWidget(w);
            griglia->addWidget(w, 6, 2 * i, 1, 2);
        }
    }
    bottone(f.Cmd_Canc, 7, 4, [&f] { f.Cmd_Canc_Click(); }, [&f] { f.Cmd_Canc_MouseDown(); },
            [&f] { f.Cmd_Canc_MouseUp(); });
    QPushButton* annulla = bottone(f.Cmd_Annulla, 7, 5, [&f] { f.Cmd_Annulla_Click(); },
                                   [&f] { f.Cmd_Annulla_MouseDown(); }, [&f] { f.Cmd_Annulla_MouseUp(); });
    auto* messaggi = new QCheckBox(programmi_);
    // The check box fills columns 0..3 of row 7, beside Canc and Annulla in columns 4 and 5.
    griglia->addWidget(messaggi, 7, 0, 1, 4);
    Lega(messaggi, f.Chk_MostraMessaggi);
    Lega(f.Fuoco, [this, annulla, &f] {
        // Focus is given only to a visible widget, so a hidden selection frame or tab control
        // never takes the keyboard.
        if (f.Fuoco == FormProgressivo::FUOCO_ANNULLA && annulla->isVisible()) annulla->setFocus();
        if (f.Fuoco == FormProgressivo::FUOCO_SCHEDE && schede_->isVisible()) schede_->setFocus();
    });

    // The starting size is the model's minimum, in twips.
    resize(DaTwip(FormProgressivo::LARGHEZZA_MINIMA), DaTwip(FormProgressivo::ALTEZZA_MINIMA));
}

void FinestraProgressivo::Mostra() {
    showMaximized();
    raise();
}

void FinestraProgressivo::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    FormProgressivo& f = formProgressivo();
    QWidget* esterna = window() == this ? this : parentWidget();
    const QWidget* principale = esterna && esterna != this ? esterna->parentWidget() : nullptr;
    // The model receives the outer frame's size (the MDI sub-window when there is one), not this
    // widget's client size.
    f.Width = InTwip(esterna->width());
    f.Height = InTwip(esterna->height());
    f.WindowState = esterna->isMaximized()   ? StatoFinestra::Massimizzata
                    : esterna->isMinimized() ? StatoFinestra::Minimizzata
                                             : StatoFinestra::Normale;
    // Form_Resize is given the MDI area's size when there is one, otherwise this widget's own
    // size.
    const double lp = principale ? InTwip(principale->width()) : InTwip(width());
    const double ap = principale ? InTwip(principale->height()) : InTwip(height());
    f.Form_Resize(lp, ap);
    if (f.WindowState == StatoFinestra::Normale) {
        // The minimum is read after Form_Resize, so when the model raises Width or Height the
        // window grows; expandedTo never shrinks either side.
        const QSize minima(DaTwip(f.Width), DaTwip(f.Height));
        if (esterna->width() < minima.width() || esterna->height() < minima.height())
            esterna->resize(esterna->size().expandedTo(minima));
        // Only a normal MDI sub-window is moved to the model's Left and Top; a maximised or
        // top-level window keeps its place.
        if (principale && qobject_cast<QMdiSubWindow*>(esterna)) esterna->move(DaTwip(f.Left), DaTwip(f.Top));
    }
    // The positions Form_Resize computed are applied here too, since the form-level bindings may
    // not have fired yet.
    schede_->move(DaTwip(f.SSTabP_Left), DaTwip(f.SSTabP_Top));
    programmi_->move(DaTwip(f.Frm_Programmi_Left), DaTwip(f.Frm_Programmi_Top));
}

// Closing the window is refused and sent as its page command: the page is
// hidden, never destroyed.
void FinestraProgressivo::closeEvent(QCloseEvent* evento) {
    // Only when Form_QueryUnload returns true is the close ignored and replaced by the progress
    // page command; otherwise the event is left as it came.
    if (!formProgressivo().Form_QueryUnload()) return;
    evento->ignore();
    EseguiComando(NomiComandi().ComandoProgressivo);
}

void FinestraProgressivo::LegaPulsante(QPushButton* b, Pulsante& p) {
    // The lambda captures the address, so the model's Pulsante must outlive the button.
    Pulsante* pp = &p;
    Lega(p, [b, pp] {
        b->setText(pp->Caption);
        b->setVisible(pp->Visible);
        b->setEnabled(pp->Enabled);
        b->setToolTip(pp->ToolTipText);
        QPalette pal = b->palette();
        // Only the Button role of the palette is changed, so the back colour follows the model
        // while text colours stay as they are.
        pal.setColor(QPalette::Button, ColoreModello(pp->BackColor));
        b->setPalette(pal);
    });
}
