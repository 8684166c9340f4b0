#include "shell/finestre/finestra_principale.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "control/comandi.h"
#include "shell/mdi_form.h"

namespace {
QIcon Icona(const QString& file) {
    if (file.isEmpty()) return QIcon();
    QPixmap p(file);
    if (p.isNull()) return QIcon();
    // The pictures' transparent colour is their top-left pixel.
    const QImage img = p.toImage();
    p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, 0))));
    return QIcon(p);
}

// The page area: the workspace colour, the main window's picture in its middle.
class AreaConSfondo : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    void ImpostaSfondo(const QPixmap& p) {
        sfondo_ = p;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        QMdiArea::paintEvent(evento);
        if (sfondo_.isNull()) return;
        QPainter d(viewport());
        d.drawPixmap((viewport()->width() - sfondo_.width()) / 2, (viewport()->height() - sfondo_.height()) / 2, sfondo_);
    }

private:
    QPixmap sfondo_;
};
}  // namespace

FinestraPrincipale::FinestraPrincipale(QWidget* genitore)
    : QMainWindow(genitore), VistaModello(this, mdiForm()) {
    MDI_Form& mdi = mdiForm();
    menuFile_ = menuBar()->addMenu(QString());
    azionePostit_ = menuFile_->addAction(QString());
    separatore_ = menuFile_->addSeparator();
    azioneAmministrazione_ = menuFile_->addAction(QString());
    menuFile_->addSeparator();
    azioneFine_ = menuFile_->addAction(QString());
    connect(azioneAmministrazione_, &QAction::triggered, this, [] { EseguiComando("AMMINISTRAZIONE"); });
    connect(azioneFine_, &QAction::triggered, this, &QWidget::close);

    barra_ = addToolBar(QStringLiteral("Toolbar"));
    barra_->setMovable(false);
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra_->setIconSize(QSize(24, 24));
    pulsanti_.resize(BarraStrumenti::NUMERO_PULSANTI + 1);
    menuStart_ = new QMenu(this);
    vociStart_.resize(12);
    for (int i = 1; i <= 11; ++i) vociStart_[i] = menuStart_->addAction(QString());
    for (int i = 1; i <= BarraStrumenti::NUMERO_PULSANTI; ++i) {
        if (mdi.Toolbar.Buttons(i).Separatore) {
            pulsanti_[i] = barra_->addSeparator();
            continue;
        }
        QAction* a = barra_->addAction(QString());
        connect(a, &QAction::triggered, this, [i] { EseguiComando(mdiForm().Toolbar.Buttons(i).Caption); });
        pulsanti_[i] = a;
    }
    if (auto* start = qobject_cast<QToolButton*>(barra_->widgetForAction(pulsanti_[14]))) {
        start->setMenu(menuStart_);
        start->setPopupMode(QToolButton::MenuButtonPopup);
    }

    pannelli_.resize(BarraStato::NUMERO_PANNELLI + 1);
    for (int i = 1; i <= BarraStato::NUMERO_PANNELLI; ++i) {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(i <= 3 ? 180 : 28);
        statusBar()->addWidget(l, i == 1 ? 2 : (i <= 3 ? 1 : 0));
        pannelli_[i] = l;
    }
    tastoRemoto_ = new QToolButton(this);
    tastoRemoto_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    statusBar()->addPermanentWidget(tastoRemoto_);

    auto* area = new AreaConSfondo(this);
    area_ = area;
    setCentralWidget(area_);

    // Each member of the model shown by its widget.
    LegaTitolo();
    Lega(mdi, [area, &mdi] { area->ImpostaSfondo(mdi.Picture->isEmpty() ? QPixmap() : QPixmap(mdi.Picture)); });
    Lega(menuFile_->menuAction(), mdi.MenuFile);
    Lega(azionePostit_, mdi.MenuPostit);
    Lega(separatore_, mdi.MenuNull0);
    Lega(azioneAmministrazione_, mdi.MenuAmministrazione);
    Lega(azioneFine_, mdi.MenuFine);
    for (int i = 1; i <= BarraStrumenti::NUMERO_PULSANTI; ++i) {
        const PulsanteBarra& p = mdi.Toolbar.Buttons(i);
        Lega(p, [a = pulsanti_[i], &p, &mdi] {
            a->setVisible(p.Visible);
            if (p.Separatore) return;
            a->setText(p.Caption);
            a->setIcon(Icona(mdi.Immagine(p.Image)));
        });
    }
    for (int i = 1; i <= 11; ++i) Lega(vociStart_[i], mdi.Toolbar.Buttons(14).ButtonMenus(i));
    for (int i = 1; i <= BarraStato::NUMERO_PANNELLI; ++i) {
        const PannelloStato& p = mdi.StatusBar.Panels(i);
        Lega(p, [l = pannelli_[i], &p] {
            l->setToolTip(p.ToolTipText);
            const QPixmap img = p.Picture->isEmpty() ? QPixmap() : QPixmap(p.Picture);
            if (!img.isNull()) l->setPixmap(img);
            else l->setText(p.Text);
        });
    }
    Lega(mdi.Cmd_Rem2, [this, &p = mdi.Cmd_Rem2] {
        tastoRemoto_->setText(p.Caption);
        tastoRemoto_->setIcon(Icona(p.Picture));
        tastoRemoto_->setVisible(p.Visible);
        tastoRemoto_->setEnabled(p.Enabled);
    });
}

void FinestraPrincipale::Mostra() {
    switch (mdiForm().WindowState) {
        case StatoFinestra::Massimizzata: showMaximized(); break;
        case StatoFinestra::Minimizzata: showMinimized(); break;
        default: show(); break;
    }
    raise();
}

void FinestraPrincipale::closeEvent(QCloseEvent* evento) {
    evento->accept();
    QApplication::quit();
}
