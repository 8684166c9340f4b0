/*
 * Builds the plant view inside one panel: the plant picture, a frame per instrument and per
 * programmer with its zone, value rows, alarm lamp and off-line mark, the event journal, a square
 * and three command buttons. Every place comes from the model returned by formSinottico() in
 * twips; Lega callbacks move, colour and show the widgets. Each widget that may receive a press is
 * registered with Segui, and eventFilter routes its presses and double-clicks to the model's mouse
 * handlers according to the registered target kind. resizeEvent reports sizes and window state to
 * the model, which recomputes the panel's place.
 */
#include "views/finestre/finestra_sinottico.h"

#include <QAbstractListModel>
#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "cycle/azzeramenti.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "platform/finestre/trascina_controllo_qt.h"
#include "views/form_sinottico.h"

namespace {
// Places inside a unit frame (twips): zone label, the rows' captions and
// values, the alarm lamp and the off-line mark.
constexpr double X_DIDASCALIA = 120, X_VALORE = 720, Y_ZONA = 240, Y_PRIMA_RIGA = 480, PASSO_RIGA = 240;
// Sizes of the zone band, a row's caption and value cells and their height; with 15 twips per
// pixel, a row is 17 px high and the rows are 16 px apart, so neighbouring rows overlap by one
// pixel.
constexpr double LARGHEZZA_ZONA = 1455, LARGHEZZA_DIDASCALIA = 615, LARGHEZZA_VALORE = 855, ALTEZZA_RIGA = 255;
constexpr double LATO_SPIA_SINOTTICO = 300, LATO_FUORI_LINEA = 240;
// The square behind the buttons (twips).
constexpr double X_QUADRATO = 12240, Y_QUADRATO = 7200, LATO_QUADRATO = 1815;

// Converts a twip rectangle into a pixel QRect, converting each of the four values separately.
QRect PostoSinottico(double left, double top, double larghezza, double altezza) {
    return QRect(DaTwip(left), DaTwip(top), DaTwip(larghezza), DaTwip(altezza));
}

// A picture file; for a lamp, its top-left colour is transparent, as on the toolbar.
QPixmap FiguraSinottico(const QString& file, bool spia) {
    // An empty file name gives a null pixmap, and callers then draw their own fallback.
    if (file.isEmpty()) return QPixmap();
    QPixmap p(file);
    if (!p.isNull() && spia) {
        const QImage img = p.toImage();
        // Every pixel that has the exact colour of pixel (0, 0) becomes transparent.
        p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0))));
    }
    return p;
}

// The off-line mark: a grey disc crossed in white.
QPixmap SegnoFuoriLinea(int lato) {
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    d.setPen(QPen(QColor(60, 60, 60), 1));
    d.setBrush(QColor(110, 110, 110));
    // The half-pixel inset keeps the one-pixel outline inside the square pixmap.
    d.drawEllipse(QRectF(0.5, 0.5, lato - 1, lato - 1));
    d.setPen(QPen(Qt::white, 2));
    // The cross starts 30% in from each edge: for a 16 px mark, it runs from 4.8 to 11.2 px.
    const double m = lato * 0.3;
    d.drawLine(QPointF(m, m), QPointF(lato - m, lato - m));
    d.drawLine(QPointF(lato - m, m), QPointF(m, lato - m));
    return p;
}

// The on-screen journal as a list model: the rows are read from the model's
// list when shown, so thousands of lines cost nothing until they scroll by.
class RigheGiornale : public QAbstractListModel {
public:
    // Keeps only a reference to the list, so the Elenco must outlive the model.
    explicit RigheGiornale(const Elenco& elenco, QObject* genitore) : QAbstractListModel(genitore), elenco_(elenco) {}
    int rowCount(const QModelIndex& padre = QModelIndex()) const override {
        // A flat list: any valid parent has no children.
        return padre.isValid() ? 0 : elenco_.ListCount();
    }
    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (ruolo != Qt::DisplayRole || !indice.isValid()) return QVariant();
        return elenco_.List(indice.row());
    }
    // The reset carries no data of its own: it makes attached views query the row count and
    // visible rows again from the Elenco.
    void Ricarica() {
        beginResetModel();
        endResetModel();
    }

private:
    const Elenco& elenco_;
};

// Buttons other than left, right and middle map to 0.
int PulsanteMouse(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return Mouse::Sinistro;
        case Qt::RightButton: return Mouse::Destro;
        case Qt::MiddleButton: return Mouse::Centrale;
        default: return 0;
    }
}

// Shift, Ctrl and Alt are ORed into one flag value, so several can be set at once.
int TastiMouse(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? Mouse::Shift : 0) | (m & Qt::ControlModifier ? Mouse::Ctrl : 0) |
           (m & Qt::AltModifier ? Mouse::Alt : 0);
}
}  // namespace

FinestraSinottico::FinestraSinottico(QWidget* genitore) : QWidget(genitore), VistaModello(this, formSinottico()) {
    FormSinottico& si = formSinottico();
    LegaTitolo();
    QFont piccolo = font();
    piccolo.setPointSize(7);
    setFont(piccolo);

    pannello_ = new QWidget(this);
    pannello_->setObjectName(QStringLiteral("Frm_Sinott"));
    pannello_->resize(DaTwip(FormSinottico::LARGHEZZA_PANNELLO), DaTwip(FormSinottico::ALTEZZA_PANNELLO));
    Lega(si.Frm_Sinott, [this, &si] { pannello_->move(DaTwip(si.Frm_Sinott.Left), DaTwip(si.Frm_Sinott.Top)); });

    // The plant picture, at its own size; a missing picture leaves its area empty.
    auto* impianto = new QLabel(pannello_);
    impianto->setObjectName(QStringLiteral("Img_Sinottico"));
    // The picture is registered as an Immagine target, so presses on it reach
    // Img_Sinottico_MouseDown.
    Segui(impianto, {Bersaglio::Tipo::Immagine});
    Lega(si.Img_Sinottico, [impianto, &si] {
        impianto->setPixmap(FiguraSinottico(si.Img_Sinottico.Picture, false));
        impianto->adjustSize();
        impianto->move(DaTwip(si.Img_Sinottico.Left), DaTwip(si.Img_Sinottico.Top));
        impianto->setVisible(si.Img_Sinottico.Visible);
    });

    // One unit's frame: zone label, its rows (caption and value), alarm lamp, off-line mark.
    struct Riga {
        Etichetta* nome;
        Etichetta* valore;
    };
    auto cornice = [&](bool programmatore, int indice, std::vector<Riga> righe, Immagine& allarme,
                       Immagine& fuoriLinea) {
        Cornice& c = si.CorniceUnita(programmatore, indice);
        Etichetta& zona = si.ZonaUnita(programmatore, indice);
        auto* f = new QFrame(pannello_);
        // For example, programmer 1 gives "Frm_Sinottico_P1" and instrument 3 gives
        // "Frm_Sinottico3".
        f->setObjectName(QStringLiteral("Frm_Sinottico%1%2").arg(programmatore ? "_P" : "").arg(indice));
        f->setFrameShape(QFrame::Box);
        f->resize(DaTwip(FormSinottico::LARGHEZZA_CORNICE),
                  DaTwip(programmatore ? FormSinottico::ALTEZZA_CORNICE_P : FormSinottico::ALTEZZA_CORNICE));
        // A frame target carries the unit kind and index, so eventFilter can pass them to the
        // frame handlers.
        Segui(f, {Bersaglio::Tipo::Cornice, programmatore, indice});
        Lega(c, [f, &c] {
            f->move(DaTwip(c.Left), DaTwip(c.Top));
            ImpostaColori(f, c.BackColor, 0);
            f->setVisible(c.Visible);
        });

        auto* titolo = new QLabel(f);
        titolo->setObjectName(QStringLiteral("Lab_Funzione%1%2").arg(programmatore ? "_P" : "").arg(indice));
        titolo->setAlignment(Qt::AlignCenter);
        titolo->setGeometry(PostoSinottico(X_DIDASCALIA, Y_ZONA, LARGHEZZA_ZONA, ALTEZZA_RIGA));
        Segui(titolo, {Bersaglio::Tipo::Zona, programmatore, indice});
        Lega(zona, [titolo, &zona] {
            titolo->setText(zona.Caption());
            titolo->setToolTip(zona.ToolTipText);
            titolo->setVisible(zona.Visible);
            ImpostaColori(titolo, zona.BackColor, zona.ForeColor);
        });
        // Rows are stacked from 480 twips down in steps of 240: a programmer's third row starts at
        // 960 twips, which is 64 px.
        double y = Y_PRIMA_RIGA;
        for (const Riga& r : righe) {
            auto* nome = new QLabel(f);
            auto* valore = new QLabel(f);
            nome->setGeometry(PostoSinottico(X_DIDASCALIA, y, LARGHEZZA_DIDASCALIA, ALTEZZA_RIGA));
            valore->setGeometry(PostoSinottico(X_VALORE, y, LARGHEZZA_VALORE, ALTEZZA_RIGA));
            valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Caption and value cells are registered as silent targets so that a press on them is
            // consumed and does not reach the frame underneath.
            for (QLabel* l : {nome, valore}) Segui(l, {Bersaglio::Tipo::Muto});
            Etichetta* en = r.nome;
            Etichetta* ev = r.valore;
            Lega(*en, [nome, en] {
                nome->setText(en->Caption());
                nome->setVisible(en->Visible);
                ImpostaColori(nome, en->BackColor, en->ForeColor);
            });
            Lega(*ev, [valore, ev] {
                valore->setText(ev->Caption());
                valore->setVisible(ev->Visible);
                ImpostaColori(valore, ev->BackColor, ev->ForeColor);
            });
            y += PASSO_RIGA;
        }
        auto* spia = new QLabel(f);
        // The lamp sits at the value column's left edge on the frame's top edge, 20 px square.
        spia->setGeometry(PostoSinottico(X_VALORE, 0, LATO_SPIA_SINOTTICO, LATO_SPIA_SINOTTICO));
        spia->setScaledContents(true);
        Segui(spia, {Bersaglio::Tipo::Muto});
        Lega(allarme, [spia, &allarme] {
            const QPixmap p = FiguraSinottico(allarme.Picture, true);
            // Without a usable picture, a red lamp drawn by Spia at the same size is shown
            // instead.
            spia->setPixmap(p.isNull() ? Spia(QColor(220, 30, 30), DaTwip(LATO_SPIA_SINOTTICO)) : p);
            spia->setVisible(allarme.Visible);
            // raise keeps the lamp above the zone and row labels it overlaps.
            spia->raise();
        });
        auto* segno = new QLabel(f);
        segno->setGeometry(PostoSinottico(20, 120, LATO_FUORI_LINEA, LATO_FUORI_LINEA));
        segno->setToolTip(QStringLiteral("off-line"));
        segno->setScaledContents(true);
        Segui(segno, {Bersaglio::Tipo::Muto});
        Lega(fuoriLinea, [segno, &fuoriLinea] {
            const QPixmap p = FiguraSinottico(fuoriLinea.Picture, true);
            segno->setPixmap(p.isNull() ? SegnoFuoriLinea(DaTwip(LATO_FUORI_LINEA)) : p);
            segno->setVisible(fuoriLinea.Visible);
            segno->raise();
        });
    };
    // Instrument frames have two rows (PV and SP); programmer frames below add a third, the
    // segment.
    for (int i = 0; i < FormSinottico::NUMERO_STRUMENTI; ++i)
        cornice(false, i, {{&si.Lab_PV(i), &si.PV(i)}, {&si.Lab_SP(i), &si.SP(i)}}, si.AllarmeS(i), si.Img_OffLine(i));
    for (int k = 0; k < FormSinottico::NUMERO_PROGRAMMATORI; ++k)
        cornice(true, k,
                {{&si.Lab_PV_P(k), &si.PV_P(k)}, {&si.Lab_SP_P(k), &si.SP_P(k)}, {&si.Lab_Seg_P(k), &si.Seg_P(k)}},
                si.AllarmeS_P(k), si.Img_OffLineP(k));

    // The journal, newest line last and selected.
    giornale_ = new QListView(pannello_);
    giornale_->setObjectName(QStringLiteral("Lst_Eventi"));
    giornale_->setUniformItemSizes(true);
    giornale_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    giornale_->resize(DaTwip(FormSinottico::LARGHEZZA_GIORNALE), DaTwip(FormSinottico::ALTEZZA_GIORNALE));
    auto* righe = new RigheGiornale(si.Lst_Eventi, giornale_);
    righe_ = righe;
    giornale_->setModel(righe);
    Segui(giornale_->viewport(), {Bersaglio::Tipo::Giornale});
    Lega(si.Lst_Eventi, [this, righe, &si] {
        // The flag blocks the currentChanged handler below while the list is refreshed here, so
        // selecting the model's own index is not written back to it.
        mostrandoGiornale_ = true;
        righe->Ricarica();
        const int riga = si.Lst_Eventi.ListIndex();
        // A negative ListIndex leaves the current selection and scroll position untouched.
        if (riga >= 0) {
            giornale_->setCurrentIndex(righe->index(riga));
            giornale_->scrollTo(righe->index(riga));
        }
        mostrandoGiornale_ = false;
        giornale_->move(DaTwip(si.Lst_Eventi.Left), DaTwip(si.Lst_Eventi.Top));
        giornale_->setVisible(si.Lst_Eventi.Visible);
        QPalette p = giornale_->palette();
        p.setColor(QPalette::Base, ColoreModello(si.Lst_Eventi.BackColor));
        p.setColor(QPalette::Text, ColoreModello(si.Lst_Eventi.ForeColor));
        giornale_->setPalette(p);
    });
    connect(giornale_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, &si](const QModelIndex& attuale) {
                // Only a change made by the user reaches the model, and only for a valid row.
                if (!mostrandoGiornale_ && attuale.isValid()) si.Lst_Eventi.setListIndex(attuale.row());
            });

    // The square behind the buttons, in the journal's background colour.
    auto* quadrato = new QFrame(pannello_);
    quadrato->setGeometry(PostoSinottico(X_QUADRATO, Y_QUADRATO, LATO_QUADRATO, LATO_QUADRATO));
    quadrato->setFrameShape(QFrame::Box);
    Lega(si.Shp_Sinottico, [quadrato, &si] {
        ImpostaColori(quadrato, si.Shp_Sinottico.BackColor, 0);
        quadrato->setVisible(si.Shp_Sinottico.Visible);
    });
    // Reconnect and alarm reset call free functions; clearing the list calls the model's click
    // handler.
    const std::pair<Pulsante*, std::function<void()>> pulsanti[] = {
        {&si.Cmd_Riconnetti, RiconnettiSinottico},
        {&si.Cmd_ResetAllarmi, ResetAllarmiSinottico},
        {&si.Cmd_CancellaLista, [&si] { si.Cmd_CancellaLista_Click(); }}};
    for (const auto& [p, clic] : pulsanti) {
        auto* b = new QPushButton(pannello_);
        Pulsante* pulsante = p;
        Lega(*pulsante, [b, pulsante] {
            b->setText(pulsante->Caption);
            // Unlike the other controls, each button takes its whole geometry, size included, from
            // the model.
            b->setGeometry(PostoSinottico(pulsante->Left, pulsante->Top, pulsante->Width, pulsante->Height));
            b->setVisible(pulsante->Visible);
            b->setEnabled(pulsante->Enabled);
        });
        // The init-capture copies the std::function, so the lambda does not depend on the local
        // array.
        connect(b, &QPushButton::clicked, this, [clic = clic] { clic(); });
    }
    resize(DaTwip(FormSinottico::LARGHEZZA_MINIMA), DaTwip(FormSinottico::ALTEZZA_MINIMA));
}

void FinestraSinottico::Segui(QWidget* widget, Bersaglio bersaglio) {
    // Targets are kept in order of registration and searched linearly by eventFilter.
    bersagli_.emplace_back(widget, bersaglio);
    widget->installEventFilter(this);
}

bool FinestraSinottico::eventFilter(QObject* oggetto, QEvent* evento) {
    const bool pressione = evento->type() == QEvent::MouseButtonPress;
    const bool doppio = evento->type() == QEvent::MouseButtonDblClick;
    // Every event other than a press or a double-click goes on unchanged.
    if (!pressione && !doppio) return QWidget::eventFilter(oggetto, evento);
    const auto it = std::find_if(bersagli_.begin(), bersagli_.end(),
                                 [oggetto](const auto& b) { return b.first == oggetto; });
    // A widget that was never registered is handled as usual.
    if (it == bersagli_.end()) return QWidget::eventFilter(oggetto, evento);
    QWidget* widget = it->first;
    const Bersaglio b = it->second;
    const auto* m = static_cast<QMouseEvent*>(evento);
    const int pulsante = PulsanteMouse(m->button());
    const int tasti = TastiMouse(m->modifiers());
    FormSinottico& si = formSinottico();
    // The second press of a double-click is the double-click: only a frame
    // has a handler for it, the other controls take it as no press at all.
    if (doppio && b.tipo != Bersaglio::Tipo::Cornice) return b.tipo != Bersaglio::Tipo::Giornale;
    switch (b.tipo) {
        case Bersaglio::Tipo::Cornice:
            if (doppio) {
                si.Frm_Sinottico_DblClick(b.programmatore, b.indice);
            } else {
                // The drag helper gets the frame, the panel as the area it moves in, the buttons
                // held, the global press point and the twips per pixel, so the model's handler can
                // start a move of the frame.
                si.Frm_Sinottico_MouseDown(
                    b.programmatore, b.indice, pulsante, tasti,
                    TrascinatoreQt(widget, pannello_, m->buttons(), m->globalPosition().toPoint(), TWIP_PER_PIXEL));
            }
            // Returning true keeps the press away from the frame's own handling.
            return true;
        case Bersaglio::Tipo::Zona:
            si.Lab_Funzione_MouseDown(b.programmatore, b.indice, pulsante, tasti);
            return true;
        case Bersaglio::Tipo::Immagine:
            si.Img_Sinottico_MouseDown(
                pulsante, tasti,
                TrascinatoreQt(widget, pannello_, m->buttons(), m->globalPosition().toPoint(), TWIP_PER_PIXEL));
            return true;
        case Bersaglio::Tipo::Giornale:
            if (pressione) si.Lst_Eventi_MouseDown(pulsante, tasti);
            // false lets the list view go on to select the clicked line.
            return false;  // the list still selects the line
        case Bersaglio::Tipo::Muto:
            return true;  // the rows and lamps have no mouse handlers: a press starts nothing
    }
    // Reached only by a kind not listed above.
    return false;
}

void FinestraSinottico::Mostra() {
    showMaximized();
    raise();
}

void FinestraSinottico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    FormSinottico& si = formSinottico();
    QWidget* esterna = window() == this ? this : parentWidget();
    const QWidget* principale = esterna && esterna != this ? esterna->parentWidget() : nullptr;
    si.Width = InTwip(esterna->width());
    si.Height = InTwip(esterna->height());
    // The scale size is the client area, while Width and Height above are the outer frame's.
    si.ScaleWidth = InTwip(width());
    si.ScaleHeight = InTwip(height());
    si.WindowState = esterna->isMaximized()   ? StatoFinestra::Massimizzata
                     : esterna->isMinimized() ? StatoFinestra::Minimizzata
                                              : StatoFinestra::Normale;
    // Without an MDI parent, Form_Resize is given the outer size just written.
    const double lp = principale ? InTwip(principale->width()) : si.Width;
    const double ap = principale ? InTwip(principale->height()) : si.Height;
    si.Form_Resize(lp, ap);
    // In the normal state the window keeps its minimum size and, as a page,
    // stands centred in the main window's client area; maximised it takes
    // the area it is given, the panel centred in it.
    if (si.WindowState == StatoFinestra::Normale) {
        // The minimum is read after Form_Resize, so when the model raises Width or Height the
        // window grows to match.
        const QSize minima(DaTwip(si.Width), DaTwip(si.Height));
        if (esterna->width() < minima.width() || esterna->height() < minima.height())
            esterna->resize(esterna->size().expandedTo(minima));
        if (principale && qobject_cast<QMdiSubWindow*>(esterna)) esterna->move(DaTwip(si.Left), DaTwip(si.Top));
    }
    // The panel goes to the place Form_Resize computed for Frm_Sinott.
    pannello_->move(DaTwip(si.Frm_Sinott.Left), DaTwip(si.Frm_Sinott.Top));
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraSinottico::closeEvent(QCloseEvent* evento) {
    // The close is always refused, with no query to the model first; the page command for this
    // form runs instead.
    evento->ignore();
    EseguiComando(ComandoDellaPagina(formSinottico()));
}
