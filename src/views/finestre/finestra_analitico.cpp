#include "views/finestre/finestra_analitico.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/analitico.h"

namespace {
constexpr int TWIP = 15;  // twips to a pixel
constexpr int LATO_SPIA = 480 / TWIP;

QRect Posto(double sinistra, double alto, double larghezza, double altezza) {
    return QRect(qRound(sinistra / TWIP), qRound(alto / TWIP), qRound(larghezza / TWIP), qRound(altezza / TWIP));
}

// The lamp of a unit: the one of its three lamps that is visible (red over
// green over grey when more are); none, no lamp.
void MostraSpia(QLabel* spia, const Etichetta& rossa, const Etichetta& verde, const Etichetta& grigia) {
    static const QPixmap ROSSA = Spia(QColor(220, 30, 30), LATO_SPIA), VERDE = Spia(QColor(40, 180, 60), LATO_SPIA),
                         GRIGIA = Spia(QColor(150, 150, 150), LATO_SPIA);
    const QPixmap* p = rossa.Visible ? &ROSSA : verde.Visible ? &VERDE : grigia.Visible ? &GRIGIA : nullptr;
    spia->setVisible(p != nullptr);
    if (p) spia->setPixmap(*p);
}

// A cell, a unit name: white unless coloured, a single border, centred text.
QLabel* Cella(QWidget* genitore, const QRect& posto) {
    auto* l = new QLabel(genitore);
    l->setGeometry(posto);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    return l;
}
}  // namespace

FinestraAnalitico::FinestraAnalitico(QWidget* genitore) : QWidget(genitore), VistaModello(this, analitico()) {
    Analitico& an = analitico();
    an.Carica();
    LegaTitolo();
    setMinimumSize(15285 / TWIP, 8670 / TWIP);
    schede_ = new QTabWidget(this);
    schede_->setGeometry(Posto(120, 120, 15015, 8415));
    QWidget* pagine[Analitico::PAGINE];
    for (int p = 0; p < Analitico::PAGINE; ++p) {
        pagine[p] = new QWidget;
        schede_->addTab(pagine[p], QString());
    }
    // Tab pages are drawn below their tab row, which the designed places (from
    // the control's top) include: containers and fixed panels are moved up by it.
    const int riga = schede_->tabBar()->sizeHint().height();
    auto sullaPagina = [riga](QWidget* w, const QRect& posto) { w->setGeometry(posto.translated(0, -riga)); };

    QWidget* contenitori[Analitico::CONTENITORI];
    for (int c = 0; c < Analitico::CONTENITORI; ++c) {
        QWidget* w = new QWidget(pagine[c < 4 ? 0 : c < 8 ? 1 : 2]);
        contenitori[c] = w;
        const Riquadro& r = an.Frm_Cont(c);
        Lega(r, [w, &r, sullaPagina] {
            sullaPagina(w, Posto(r.Left, r.Top, r.Width, r.Height));
            w->setVisible(r.Visible);
        });
    }

    // One unit's panel with its lamp, OFF-LINE mark, name and rows.
    auto pannello = [&](Riquadro& riquadro, int pagina, Etichetta& titolo, Etichetta& rossa, Etichetta& verde,
                        Etichetta& grigia, Etichetta& fuoriLinea, Matrice<Etichetta>& nomi, Matrice<Etichetta>& valori) {
        auto* box = new QFrame(pagine[pagina]);
        box->setFrameShape(QFrame::Box);
        box->setFrameShadow(QFrame::Sunken);
        const bool zona = valori.Count() > Analitico::RIGHE_STRUMENTO;
        const double larghezza = zona ? 4095 : 2055;
        auto* spia = new QLabel(box);
        spia->setGeometry(Posto(zona ? 2040 : 1035, 240, 480, 480));
        auto* offLine = new QLabel(QStringLiteral("OFF-LINE"), box);
        offLine->setGeometry(Posto(240, 720, larghezza, 255));
        offLine->setAlignment(Qt::AlignCenter);
        QFont stretto(QStringLiteral("Arial Narrow"));
        stretto.setPointSizeF(8.25);
        stretto.setBold(true);
        offLine->setFont(stretto);
        offLine->setStyleSheet(QStringLiteral("color: #808080;"));
        QLabel* nome = Cella(box, Posto(240, 1080, larghezza, 255));
        ImpostaColori(nome, COLORE_BIANCO, 0);
        for (int k = 0; k < valori.Count() && k < nomi.Count(); ++k) {
            const bool destra = k >= Analitico::RIGHE_STRUMENTO;
            const double alto = 1440 + 360 * (destra ? k - Analitico::RIGHE_STRUMENTO : k);
            QLabel* cellaNome = Cella(box, Posto(destra ? 2400 : 240, alto, 975, 255));
            QLabel* cellaValore = Cella(box, Posto(destra ? 3360 : 1200, alto, destra ? 975 : 1095, 255));
            InoltraDoppioClick(cellaNome, nomi(k));
            InoltraDoppioClick(cellaValore, valori(k));
            for (const auto& coppia : {std::pair{cellaNome, &nomi(k)}, std::pair{cellaValore, &valori(k)}}) {
                QLabel* cella = coppia.first;
                auto* e = coppia.second;
                Lega(*e, [cella, e] {
                    cella->setText(e->Caption());
                    // A text wider than its cell starts at the left edge, and
                    // shows whole in the tip unless the model gives one.
                    const bool stretta =
                        cella->fontMetrics().horizontalAdvance(e->Caption()) > cella->contentsRect().width() - 2;
                    cella->setAlignment(stretta ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                    const QString tip = e->ToolTipText;
                    cella->setToolTip(!tip.isEmpty() || !stretta ? tip : e->Caption());
                    cella->setVisible(e->Visible);
                    ImpostaColori(cella, e->BackColor, e->ForeColor);
                });
            }
        }
        Lega(titolo, [nome, &titolo] {
            nome->setText(titolo.Caption());
            nome->setToolTip(titolo.ToolTipText);
            nome->setVisible(titolo.Visible);
        });
        for (const Etichetta* lampada : {&rossa, &verde, &grigia})
            Lega(*lampada, [spia, &rossa, &verde, &grigia] { MostraSpia(spia, rossa, verde, grigia); });
        Lega(fuoriLinea, [offLine, &fuoriLinea] { offLine->setVisible(fuoriLinea.Visible); });
        // The panel lies in the container the sequence string gave it, above
        // the panels that were there before it; zones S to X on their page.
        Lega(riquadro, [box, &riquadro, pagina, contenitori, pagine, sullaPagina] {
            const int c = riquadro.Contenitore;
            QWidget* dove = c >= 0 && c < Analitico::CONTENITORI ? contenitori[c] : pagine[pagina];
            if (box->parentWidget() != dove) box->setParent(dove);
            const QRect posto = Posto(riquadro.Left, riquadro.Top, riquadro.Width, riquadro.Height);
            if (c >= 0) box->setGeometry(posto);
            else sullaPagina(box, posto);
            box->setVisible(riquadro.Visible);
        });
        pannelli_.push_back({box, &riquadro});
    };
    for (int n = 1; n <= 8; ++n)
        pannello(an.Frm_Analitico(n - 1), n <= 4 ? 0 : 1, an.LabStrumento(n - 1), an.AllarmeR(n), an.AllarmeV(n),
                 an.AllarmeG(n), an.LabOffLine(n - 1), an.LabAnaliticoStrumento(n), an.LabValAnaliticoStrumento(n));
    for (int k = 1; k <= 9; ++k)
        pannello(an.Frm_AnaliticoZona(k), k <= 3 ? 2 : k <= 6 ? 3 : 4, an.LabStrumentoZona(k), an.AllarmeRZona(k),
                 an.AllarmeVZona(k), an.AllarmeGZona(k), an.LabOffLineP(k - 1), an.LabAnaliticoZona(k),
                 an.LabValAnaliticoZona(k));
    Impila();
    Lega(an.SSTab, [this, &an] {
        const QSignalBlocker blocco(schede_);
        for (int p = 0; p < Analitico::PAGINE; ++p) {
            schede_->setTabText(p, TestoDidascalia(an.SSTab.TabCaption(p)));  // configurable names
            schede_->setTabVisible(p, an.SSTab.TabVisible(p));
        }
        if (an.SSTab.Tab >= 0 && an.SSTab.Tab < Analitico::PAGINE) schede_->setCurrentIndex(an.SSTab.Tab);
        schede_->setVisible(an.SSTab.Visible);
        Impila();
    });
    // The operator's choice of a page is the tab control's Click.
    connect(schede_, &QTabWidget::currentChanged, this, [&an](int pagina) {
        if (an.SSTab.Tab == pagina) return;
        an.SSTab.Tab = pagina;
        an.SSTab_Click();
    });
    resize(minimumSize());
}

void FinestraAnalitico::Impila() {
    std::vector<std::pair<int, QFrame*>> ordine;
    for (const auto& [box, riquadro] : pannelli_) ordine.push_back({riquadro->Ordine, box});
    std::stable_sort(ordine.begin(), ordine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [o, box] : ordine) box->raise();
}

void FinestraAnalitico::Mostra() {
    showMaximized();
    raise();
}

// The tab control stays centred in the window.
void FinestraAnalitico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    schede_->move(qMax(0, (width() - schede_->width()) / 2), qMax(0, (height() - schede_->height()) / 2));
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraAnalitico::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(ComandoDellaPagina(analitico()));
}
