/*
 * Builds the history window's view from the storico() model. Captions, data labels, legend, the
 * two journal lists, notes, cursor read-out, chart, limit boxes and toolbar are each bound with
 * Lega, so a model change moves, refills or hides the matching widget. Window events travel the
 * other way. A resize writes the outer window's size and state into the model and calls
 * Form_Resize; activation and focus call Form_Activate and Form_GotFocus; closing runs the page's
 * command. Chart and legend events are routed through EventoGrafico.
 */
#include "history/finestre/finestra_storico.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include "control/comandi.h"
#include "trend/finestre/eventi_grafico.h"
#include "history/storico.h"
#include "platform/finestre/colori.h"

namespace {
// The width in pixels of each toolbar button, passed to CreaBarra.
constexpr int LARGHEZZA_PULSANTE = 72;

// The lines of a journal list, read from the model's list as they are.
class RigheElenco : public QAbstractListModel {
public:
    RigheElenco(const Elenco& elenco, QObject* genitore) : QAbstractListModel(genitore), elenco_(elenco) {}
    // The list is flat: any valid parent index has no children.
    int rowCount(const QModelIndex& genitore) const override { return genitore.isValid() ? 0 : elenco_.ListCount(); }
    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (ruolo != Qt::DisplayRole || !indice.isValid()) return {};
        return elenco_.List(indice.row());
    }
    // An empty reset, which is enough because every row is read live from elenco_.
    void Ricarica() {
        beginResetModel();
        endResetModel();
    }

private:
    const Elenco& elenco_;
};

// The widget is resized only when Width is positive; otherwise it keeps its current size. The
// height is kept at least 1 pixel.
void PostoTesto(QWidget* w, const TestoStorico& t) {
    w->move(qRound(double(t.Left)), qRound(double(t.Top)));
    if (t.Width > 0) w->resize(qRound(double(t.Width)), qMax(1, qRound(double(t.Height))));
    w->setVisible(t.Visible);
}
}  // namespace

VistaStorico::VistaStorico(QWidget* genitore) : QWidget(genitore), VistaGrafico(this, storico()) {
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
            // The label takes whichever is wider, its width or its text's hint, while its right
            // edge stays at Left + Width. Example: with Left 100, Width 200 and a text needing
            // 260, it lands at x 40 with width 260.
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
    // These are the pixel tops of the legend labels, about 21 pixels apart. The array has 12
    // entries, so NUMERO_TRACCE must not exceed 12.
    const int alti[12] = {10, 31, 53, 74, 95, 116, 137, 158, 179, 200, 221, 242};
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        QLabel* l = NuovaEtichetta(scatola, 8, false, false);
        l->setGeometry(0, alti[i], 121, 17);
        l->setAlignment(Qt::AlignCenter);
        LegaLegenda(l, s.lblLeg(i), false);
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
            // The list is reloaded when its row count changes, or when the model's Modifiche
            // counter differs from the value last stored on the widget. That way, an edit that
            // keeps the count still refreshes the view.
            if (righe->rowCount({}) != e.ListCount() || lista->property("modifiche").toULongLong() != e.Modifiche()) {
                righe->Ricarica();
                lista->setProperty("modifiche", QVariant::fromValue<qulonglong>(e.Modifiche()));
            }
            // Negative sizes from the model are clamped to 0.
            lista->setGeometry(qRound(double(e.Left)), qRound(double(e.Top)), qMax(0, qRound(double(e.Width))),
                               qMax(0, qRound(double(e.Height))));
            lista->setVisible(e.Visible);
        });
        // List 1 is created first. Each list is inserted at the front, so eventi_[0] ends up being
        // list 0 and eventi_[1] list 1.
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
        // The model's CR LF line ends are turned into the plain LF that QPlainTextEdit expects.
        if (note_->toPlainText() != s.txtNote.Text()) note_->setPlainText(QString(s.txtNote.Text()).replace("\r\n", "\n"));
        PostoTesto(note_, s.txtNote);
    });

    cursore_ = new QGroupBox(this);
    cursore_->setAutoFillBackground(true);
    Lega(s.frmVCursore, [this, &s] {
        PostoRiquadro(cursore_, s.frmVCursore);
        // Raised only while shown, so that it covers the journal frame that was created before it.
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
    // Each trace gets a title and a value column, 64 pixels apart, starting at x 200.
    for (int i = 0; i < Storico::NUMERO_TRACCE; ++i) {
        QLabel* titolo = NuovaEtichetta(cursore_, 8, false, false);
        titolo->setGeometry(200 + 64 * i, 16, 57, 16);
        Lega(titolo, s.lblLabel(i));
        QLabel* valore = NuovaEtichetta(cursore_, 9.75, true, true);
        valore->setGeometry(200 + 64 * i, 32, 57, 20);
        valore->setAlignment(Qt::AlignCenter);
        LegaValore(valore, s.lblVTrack(i));
    }

    CreaGrafico(s.grfGrafico);
    CreaCaselleLimite(s.txtXYlimits, s);
    CreaBarra(s.tbStorico, Storico::PULSANTI, ALTEZZA_BARRA, LARGHEZZA_PULSANTE, QSize(24, 24), 14,
              [](int i) { storico().tbStorico_ButtonClick(i); });
}

void VistaStorico::Mostra() { show(); }

// The model receives the outer window's size and state, not this widget's. DopoRidimensionamento
// then gets the size as Form_Resize may have changed it.
void VistaStorico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Storico& s = storico();
    const QWidget* esterna = Esterna();
    s.WindowState = StatoDi(esterna);
    s.Width = esterna->width();
    s.Height = esterna->height();
    s.Form_Resize();
    DopoRidimensionamento(s.WindowState, QSize(qRound(double(s.Width)), qRound(double(s.Height))));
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
    // A set result means EventoGrafico handled the event and chose the return value.
    if (const auto preso = EventoGrafico(storico(), legenda_, caselle_, oggetto, evento)) return *preso;
    return QWidget::eventFilter(oggetto, evento);
}
