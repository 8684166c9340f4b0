#include "history/finestre/finestra_storico.h"

#include <QAbstractListModel>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QToolButton>

#include "control/comandi.h"
#include "trend/finestre/eventi_grafico.h"
#include "history/storico.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/grafico_trend_qt.h"
#include "platform/finestre/immagini.h"

namespace {
constexpr int LARGHEZZA_PULSANTE = 72;

// The lines of a journal list, read from the model's list as they are.
class RigheElenco : public QAbstractListModel {
public:
    RigheElenco(const Elenco& elenco, QObject* genitore) : QAbstractListModel(genitore), elenco_(elenco) {}
    int rowCount(const QModelIndex& genitore) const override { return genitore.isValid() ? 0 : elenco_.ListCount(); }
    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (ruolo != Qt::DisplayRole || !indice.isValid()) return {};
        return elenco_.List(indice.row());
    }
    void Ricarica() {
        beginResetModel();
        endResetModel();
    }

private:
    const Elenco& elenco_;
};

QLabel* NuovaEtichetta(QWidget* genitore, double punti, bool grassetto, bool bordo) {
    auto* l = new QLabel(genitore);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    if (bordo) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
    }
    return l;
}

void PostoRiquadro(QWidget* w, const RiquadroGrafico& r) {
    w->setGeometry(qRound(double(r.Left)), qRound(double(r.Top)), qMax(0, qRound(double(r.Width))),
                   qMax(0, qRound(double(r.Height))));
    w->setVisible(r.Visible);
}

void PostoTesto(QWidget* w, const TestoStorico& t) {
    w->move(qRound(double(t.Left)), qRound(double(t.Top)));
    if (t.Width > 0) w->resize(qRound(double(t.Width)), qMax(1, qRound(double(t.Height))));
    w->setVisible(t.Visible);
}
}  // namespace

VistaStorico::VistaStorico(QWidget* genitore) : QWidget(genitore), VistaModello(this, storico()) {
    Storico& s = storico();
    LegaTitolo();
    setFocusPolicy(Qt::StrongFocus);
    resize(qRound(double(s.Width)), qRound(double(s.Height)));

    // The captions above the chart.
    for (int i = 0; i < 2; ++i) {
        QLabel* titolo = NuovaEtichetta(this, 8, false, false);
        titolo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TestoStorico& t = s.lblStorico(i);
        Lega(t, [titolo, &t] {
            // Right-aligned: a caption wider than its place grows to the left.
            titolo->setText(t.Caption());
            PostoTesto(titolo, t);
            const int largo = qMax(titolo->width(), titolo->sizeHint().width());
            titolo->setGeometry(qRound(t.Left + t.Width) - largo, titolo->y(), largo, titolo->height());
        });
        QLabel* dato = NuovaEtichetta(this, 13.5, true, false);
        TestoStorico& d = s.lblDati(i);
        Lega(d, [dato, &d] {
            dato->setText(d.Caption());
            dato->adjustSize();
            dato->move(qRound(double(d.Left)), qRound(double(d.Top)));
            dato->setVisible(d.Visible);
        });
    }

    // The legend frame.
    auto* legenda = new QGroupBox(this);
    Lega(s.frmLegenda, [legenda, &s] { PostoRiquadro(legenda, s.frmLegenda); });
    auto* scatola = new QWidget(legenda);
    scatola->setAutoFillBackground(true);
    Lega(s.pctLegenda, [scatola, &s] {
        PostoRiquadro(scatola, s.pctLegenda);
        ImpostaColori(scatola, s.pctLegenda.BackColor, 0xFFFFFF);
    });
    const int alti[12] = {10, 31, 53, 74, 95, 116, 137, 158, 179, 200, 221, 242};
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        QLabel* l = NuovaEtichetta(scatola, 8, false, false);
        l->setGeometry(0, alti[i], 121, 17);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
        legenda_.push_back(l);
        EtichettaGrafico& e = s.lblLeg(i);
        Lega(e, [l, &e] {
            l->setText(e.Caption());
            l->setVisible(e.Visible);
            QFont f = l->font();
            f.setBold(e.FontBold);
            f.setUnderline(e.FontUnderline);
            f.setStrikeOut(e.FontStrikethru);
            l->setFont(f);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, ColoreModello(e.ForeColor));
            l->setPalette(p);
        });
    }

    // The journal and notes frame, and in front of it the cursor read-out.
    auto* giornale = new QGroupBox(this);
    Lega(s.frmNoteAllarmi, [giornale, &s] { PostoRiquadro(giornale, s.frmNoteAllarmi); });
    QLabel* titoloEventi = NuovaEtichetta(giornale, 8, false, false);
    Lega(s.lblStorico(2), [titoloEventi, &s] {
        titoloEventi->setText(s.lblStorico(2).Caption());
        titoloEventi->adjustSize();
        titoloEventi->move(qRound(double(s.lblStorico(2).Left)), qRound(double(s.lblStorico(2).Top)));
        titoloEventi->setVisible(s.lblStorico(2).Visible);
    });
    // List 1 (the filtered lines) lies behind list 0.
    for (int i = 1; i >= 0; --i) {
        auto* lista = new QListView(giornale);
        lista->setUniformItemSizes(true);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* righe = new RigheElenco(s.lstEventi(i), lista);
        lista->setModel(righe);
        ElencoStorico& e = s.lstEventi(i);
        Lega(e, [lista, righe, &e] {
            if (righe->rowCount({}) != e.ListCount() || lista->property("modifiche").toULongLong() != e.Modifiche()) {
                righe->Ricarica();
                lista->setProperty("modifiche", QVariant::fromValue<qulonglong>(e.Modifiche()));
            }
            lista->setGeometry(qRound(double(e.Left)), qRound(double(e.Top)), qMax(0, qRound(double(e.Width))),
                               qMax(0, qRound(double(e.Height))));
            lista->setVisible(e.Visible);
        });
        eventi_.insert(eventi_.begin(), lista);
    }
    eventi_[0]->raise();
    QLabel* titoloNote = NuovaEtichetta(giornale, 8, false, false);
    Lega(s.lblStorico(3), [titoloNote, &s] {
        titoloNote->setText(s.lblStorico(3).Caption());
        titoloNote->adjustSize();
        titoloNote->move(qRound(double(s.lblStorico(3).Left)), qRound(double(s.lblStorico(3).Top)));
        titoloNote->setVisible(s.lblStorico(3).Visible);
    });
    note_ = new QPlainTextEdit(giornale);
    note_->setReadOnly(true);  // typing into the notes is discarded
    note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lega(s.txtNote, [this, &s] {
        if (note_->toPlainText() != s.txtNote.Text()) note_->setPlainText(QString(s.txtNote.Text()).replace("\r\n", "\n"));
        PostoTesto(note_, s.txtNote);
    });

    cursore_ = new QGroupBox(this);
    cursore_->setAutoFillBackground(true);
    Lega(s.frmVCursore, [this, &s] {
        PostoRiquadro(cursore_, s.frmVCursore);
        if (s.frmVCursore.Visible) cursore_->raise();
    });
    QLabel* etichettaData = NuovaEtichetta(cursore_, 8, false, false);
    etichettaData->setGeometry(8, 16, 177, 16);
    Lega(etichettaData, s.lblLabelData);
    QLabel* data = NuovaEtichetta(cursore_, 9.75, true, true);
    data->setGeometry(8, 32, 177, 20);
    Lega(s.lblDate, [data, &s] {
        data->setText(s.lblDate.Caption());
        ImpostaColori(data, s.lblDate.BackColor, s.lblDate.ForeColor);
    });
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        QLabel* titolo = NuovaEtichetta(cursore_, 8, false, false);
        titolo->setGeometry(200 + 64 * i, 16, 57, 16);
        Lega(titolo, s.lblLabel(i));
        QLabel* valore = NuovaEtichetta(cursore_, 9.75, true, true);
        valore->setGeometry(200 + 64 * i, 32, 57, 20);
        valore->setAlignment(Qt::AlignCenter);
        Etichetta& e = s.lblVTrack(i);
        Lega(e, [valore, &e] {
            valore->setText(e.Caption());
            valore->setVisible(e.Visible);
            ImpostaColori(valore, e.BackColor, e.ForeColor);
        });
    }

    // The chart's widget follows its place, size and state by itself.
    grafico_ = new VistaGraficoTrend(s.grfGrafico, this);

    for (int i = 0; i < 4; ++i) {
        auto* c = new QLineEdit(this);
        c->setAlignment(Qt::AlignCenter);
        c->hide();
        c->installEventFilter(this);
        caselle_.push_back(c);
        ::CasellaLimite& m = s.txtXYlimits(i);
        Lega(m, [this, c, &m] {
            // Over the chart: the chart's own place plus the box's.
            c->setGeometry(qRound(double(m.Left)), qRound(double(m.Top)), qRound(double(m.Width)),
                           qRound(double(m.Height)));
            if (c->text() != m.Text()) c->setText(m.Text());
            const bool aperta = c->isVisible();
            c->setVisible(m.Visible);
            if (m.Visible) c->raise();
            if (m.Visible && m.Focus && (!aperta || !c->hasFocus())) {
                c->setFocus();
                c->selectAll();
            }
        });
        connect(c, &QLineEdit::textEdited, this, [c, &m] { m.setText(c->text()); });
    }

    // The toolbar along the bottom edge.
    barra_ = new QWidget(this);
    barra_->setAutoFillBackground(true);
    pulsanti_.assign(Storico::PULSANTI + 1, nullptr);
    for (int i = 1; i <= Storico::PULSANTI; ++i) {
        PulsanteBarraGrafico& p = s.tbStorico(i);
        if (p.Style == PulsanteBarraGrafico::Separatore) continue;
        auto* b = new QToolButton(barra_);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        b->setGeometry(0, 1, LARGHEZZA_PULSANTE, ALTEZZA_BARRA - 2);
        b->setCheckable(p.Style == PulsanteBarraGrafico::Gruppo);
        pulsanti_[static_cast<size_t>(i)] = b;
        Lega(p, [this, b, &p] {
            b->setText(TestoDidascalia(p.Caption));  // a plant's configured name as written
            b->resize(qMax(LARGHEZZA_PULSANTE, b->fontMetrics().horizontalAdvance(p.Caption) + 14), b->height());
            if (!p.Disegno->Vuota()) b->setIcon(IconaDaBitmap(p.Disegno));
            b->setVisible(p.Visible);
            b->setEnabled(p.Enabled);
            b->setChecked(p.Value != 0);
            DisponiBarra();
        });
        connect(b, &QToolButton::clicked, this, [b, i, &p] {
            storico().tbStorico_ButtonClick(i);
            b->setChecked(p.Value != 0);  // the model keeps the pressed state
        });
    }
    DisponiBarra();
}

// Hidden plant buttons take no room: the visible ones follow each other.
void VistaStorico::DisponiBarra() {
    int posto = 2;
    for (size_t i = 1; i < pulsanti_.size(); ++i) {
        QToolButton* b = pulsanti_[i];
        if (!b) {
            posto += 8;
            continue;
        }
        if (!storico().tbStorico(static_cast<int>(i)).Visible) continue;
        b->move(posto, 1);
        posto += b->width() + 2;
    }
}

void VistaStorico::Mostra() { show(); }

void VistaStorico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Storico& s = storico();
    QWidget* esterna = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    s.WindowState = esterna->isMaximized()   ? StatoFinestra::Massimizzata
                    : esterna->isMinimized() ? StatoFinestra::Minimizzata
                                             : StatoFinestra::Normale;
    s.Width = esterna->width();
    s.Height = esterna->height();
    s.Form_Resize();
    barra_->setGeometry(0, height() - ALTEZZA_BARRA, width(), ALTEZZA_BARRA);
    barra_->raise();
    if (s.WindowState == StatoFinestra::Normale) {
        const QSize minima(qRound(double(s.Width)), qRound(double(s.Height)));
        if (esterna->width() < minima.width() || esterna->height() < minima.height())
            esterna->resize(esterna->size().expandedTo(minima));
    }
}

void VistaStorico::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) storico().Form_Activate();
}

void VistaStorico::focusInEvent(QFocusEvent* evento) {
    QWidget::focusInEvent(evento);
    storico().Form_GotFocus();
}

// Closing the window is its page command: the page is hidden, never destroyed.
void VistaStorico::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(ComandoDellaPagina(storico()));
}

bool VistaStorico::eventFilter(QObject* oggetto, QEvent* evento) {
    if (const auto preso = EventoGrafico(storico(), legenda_, caselle_, oggetto, evento)) return *preso;
    return QWidget::eventFilter(oggetto, evento);
}
