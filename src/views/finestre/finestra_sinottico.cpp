#include "views/finestre/finestra_sinottico.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/inizializza.h"
#include "control/comandi.h"
#include "platform/finestre/colori.h"
#include "views/form_sinottico.h"

namespace {
// A panel's size (twips): an instrument has two value lines, a programmer three.
constexpr int LARGHEZZA_PANNELLO = 3900;
constexpr int ALTEZZA_RIGA = 330;

// A picture file; for a mark, its top-left colour is transparent, as on the toolbar.
QPixmap Figura(const QString& file, bool marca = false) {
    if (file.isEmpty()) return QPixmap();
    QPixmap p(file);
    if (!p.isNull() && marca) {
        const QImage img = p.toImage();
        p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0))));
    }
    return p;
}

// The off-line sign over a panel when the unit has no picture of its own.
QLabel* SegnoFuoriLinea(QWidget* pannello) {
    auto* segno = new QLabel(QStringLiteral("OFF-LINE"), pannello);
    segno->setAlignment(Qt::AlignCenter);
    segno->setStyleSheet(QStringLiteral("background: rgba(90, 90, 90, 170); color: white; font-weight: bold;"));
    return segno;
}
}  // namespace

FinestraSinottico::FinestraSinottico(QWidget* genitore) : QWidget(genitore), VistaModello(this, formSinottico()) {
    FormSinottico& si = formSinottico();
    LegaTitolo();
    // The picture above, the journal below.
    auto* esterno = new QVBoxLayout(this);
    auto* scorrimento = new QScrollArea(this);
    auto* tela = new QWidget(scorrimento);
    scorrimento->setWidget(tela);
    giornale_ = new QListWidget(this);
    giornale_->setMinimumHeight(120);
    esterno->addWidget(scorrimento, 3);
    esterno->addWidget(giornale_, 1);

    // The canvas holds the picture and every panel.
    auto adattaTela = [tela] {
        const QPoint angolo = tela->childrenRect().united(QRect(0, 0, 1, 1)).bottomRight();
        tela->resize(angolo.x() + 20, angolo.y() + 20);
    };
    auto* impianto = new QLabel(tela);
    Lega(si.Img_Sinottico, [impianto, &si, adattaTela] {
        impianto->setPixmap(Figura(si.Img_Sinottico.Picture));
        impianto->adjustSize();
        impianto->move(DaTwip(si.Img_Sinottico.Left), DaTwip(si.Img_Sinottico.Top));
        impianto->setVisible(si.Img_Sinottico.Visible);
        adattaTela();
    });

    // One unit's panel: zone name, then its value lines (name and value).
    struct Linea {
        Etichetta* nome;
        Etichetta* valore;
    };
    auto pannello = [&](Cornice& cornice, Etichetta& zona, std::vector<Linea> linee, Immagine& allarme,
                        Immagine& fuoriLinea) {
        auto* p = new QFrame(tela);
        p->setFrameShape(QFrame::Box);
        const int larghezza = DaTwip(LARGHEZZA_PANNELLO);
        p->resize(larghezza, DaTwip(ALTEZZA_RIGA * static_cast<int>(linee.size() + 1) + 120));
        auto* griglia = new QGridLayout(p);
        griglia->setContentsMargins(3, 3, 3, 3);
        griglia->setSpacing(2);
        auto* titolo = new QLabel(p);
        titolo->setAlignment(Qt::AlignCenter);
        griglia->addWidget(titolo, 0, 0, 1, 2);
        Lega(zona, [titolo, &zona] {
            titolo->setText(zona.Caption());
            titolo->setToolTip(zona.ToolTipText);
            ImpostaColori(titolo, zona.BackColor, zona.ForeColor);
        });
        int r = 1;
        for (const Linea& l : linee) {
            auto* nome = new QLabel(p);
            auto* valore = new QLabel(p);
            valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valore->setFrameShape(QFrame::Panel);
            valore->setFrameShadow(QFrame::Sunken);
            valore->setMinimumWidth(80);
            ImpostaColori(valore, 0xFFFFFF, 0);
            griglia->addWidget(nome, r, 0);
            griglia->addWidget(valore, r, 1);
            ++r;
            Lega(nome, *l.nome);
            Lega(valore, *l.valore);
        }
        QLabel* segno = SegnoFuoriLinea(p);
        Lega(fuoriLinea, [segno, p, &fuoriLinea] {
            const QPixmap f = Figura(fuoriLinea.Picture);
            if (!f.isNull()) segno->setPixmap(f);
            segno->setGeometry(p->rect());
            segno->setVisible(fuoriLinea.Visible);
            segno->raise();
        });
        auto* marca = new QLabel(p);
        marca->resize(20, 20);
        marca->move(larghezza - 24, 3);
        Lega(allarme, [marca, &allarme] {
            const QPixmap f = Figura(allarme.Picture, true);
            if (f.isNull()) marca->setPixmap(Spia(QColor(220, 30, 30), 16));
            else marca->setPixmap(f.scaled(20, 20, Qt::KeepAspectRatio));
            marca->setVisible(allarme.Visible);
            marca->raise();
        });
        Lega(cornice, [p, &cornice, adattaTela] {
            p->move(DaTwip(cornice.Left), DaTwip(cornice.Top));
            ImpostaColori(p, cornice.BackColor, 0);
            p->setVisible(cornice.Visible);
            adattaTela();
        });
    };
    for (int n = 0; n < 8; ++n)
        pannello(si.Frm_Sinottico(n), si.Lab_Funzione(n), {{&si.Lab_PV(n), &si.PV(n)}, {&si.Lab_SP(n), &si.SP(n)}},
                 si.AllarmeS(n), si.Img_OffLine(n));
    for (int k = 0; k < 9; ++k)
        pannello(si.Frm_Sinottico_P(k), si.Lab_Funzione_P(k),
                 {{&si.Lab_PV_P(k), &si.PV_P(k)}, {&si.Lab_SP_P(k), &si.SP_P(k)}, {&si.Lab_Seg_P(k), &si.Seg_P(k)}},
                 si.AllarmeS_P(k), si.Img_OffLineP(k));

    Lega(giornale_, si.Lst_Eventi);
    Lega(si.Lst_Eventi, [this, &si] {
        QPalette p = giornale_->palette();
        p.setColor(QPalette::Base, ColoreModello(si.Lst_Eventi.BackColor));
        p.setColor(QPalette::Text, ColoreModello(si.Lst_Eventi.ForeColor));
        giornale_->setPalette(p);
    });
    resize(1000, 700);
}

void FinestraSinottico::Mostra() {
    showMaximized();
    raise();
}

// Closing the window is its page command: the page is hidden, never destroyed.
void FinestraSinottico::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    EseguiComando(NomiComandi().ComandoSinottico);
}
