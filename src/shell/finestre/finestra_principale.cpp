#include "shell/finestre/finestra_principale.h"

#include "admin/frm_amministrazione.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "config/impostazioni_internazionali.h"
#include "control/comandi.h"
#include "control/mantieni_remoto.h"
#include "platform/finestre/immagini.h"
#include "platform/orologio.h"
#include "shell/mdi_form.h"
#include "shell/principale.h"

namespace {
constexpr double TWIP_PER_PIXEL = 15.0;

// The status bar panels' widths as designed, in twips (element 0 unused).
constexpr int LARGHEZZE_PANNELLI[] = {0, 6262, 4058, 3351, 5292, 2399, 2399, 1773, 1244};

// The width a panel needs to show `testo`, or with no text its picture,
// whole: the label's frame and margins, and beside a text aligned to a side
// the room the label keeps there, as the label itself reckons them.
int LarghezzaPer(const QLabel* l, const QString& testo) {
    const QMargins m = l->contentsMargins();
    int larghezza = m.left() + m.right() + 2 * l->margin();
    if (testo.isEmpty())
        return l->pixmap().isNull() ? larghezza
                                    : larghezza + static_cast<int>(std::ceil(l->pixmap().deviceIndependentSize().width()));
    const QFontMetrics fm(l->font());
    const int rientro = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') - 2 * l->margin() : 0;
    if (rientro > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight))) larghezza += rientro;
    return larghezza + fm.boundingRect(QRect(0, 0, 100000, 100000), 0, testo).width();
}

// Of the texts, the one a panel draws widest.
QString PiuLargo(const QLabel* l, const QStringList& testi) {
    const QFontMetrics fm(l->font());
    QString largo;
    for (const QString& t : testi)
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(largo)) largo = t;
    return largo;
}

// The page that stands for a window whose view comes later: its caption.
class PaginaVuota : public QWidget, public VistaModello {
public:
    explicit PaginaVuota(ModelloFinestra& modello) : QWidget(nullptr), VistaModello(this, modello) {
        auto* titolo = new QLabel(this);
        titolo->setAlignment(Qt::AlignCenter);
        QFont f = titolo->font();
        f.setPointSize(16);
        titolo->setFont(f);
        auto* l = new QVBoxLayout(this);
        l->addWidget(titolo);
        LegaTitolo();
        Lega(modello, [titolo, &modello] { titolo->setText(modello.Caption()); });
    }
};

// The product's logo: its name on the window colour.
QPixmap Logo() {
    QPixmap p(252, 52);
    p.fill(QApplication::palette().color(QPalette::Base));
    QPainter g(&p);
    QFont f = g.font();
    f.setPointSize(16);
    f.setBold(true);
    f.setItalic(true);
    g.setFont(f);
    g.setPen(QColor(0, 0, 128));
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Brevant Tolvek"));
    return p;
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
    azioneAmministrazione_ = menuFile_->addAction(QString());
    azionePostit_ = menuFile_->addAction(QString());
    separatore_ = menuFile_->addSeparator();
    azioneFine_ = menuFile_->addAction(QString());
    menuAbout_ = menuBar()->addMenu(QString());
    azioneAbout_ = menuAbout_->addAction(QString());
    connect(azioneAmministrazione_, &QAction::triggered, this, [] { ClickMenuAmministrazione(); });
    connect(azionePostit_, &QAction::triggered, this, [] { ClickMenuPostit(); });
    connect(azioneFine_, &QAction::triggered, this, [] { FineProgramma(); });
    connect(azioneAbout_, &QAction::triggered, this, [] { MostraAbout(); });

    barra_ = addToolBar(QStringLiteral("Toolbar"));
    barra_->setMovable(false);
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra_->setIconSize(QSize(32, 32));
    pulsanti_.resize(BarraStrumenti::NUMERO_PULSANTI + 1);
    menuStart_ = new QMenu(this);
    vociStart_.resize(12);
    for (int i = 1; i <= 11; ++i) {
        vociStart_[i] = menuStart_->addAction(QString());
        connect(vociStart_[i], &QAction::triggered, this, [i] {
            VoceMenu& v = mdiForm().Toolbar.Buttons(14).ButtonMenus(i);
            ButtonMenuClick(v.Tag, v.Caption);
        });
    }
    for (int i = 1; i <= BarraStrumenti::NUMERO_PULSANTI; ++i) {
        if (mdi.Toolbar.Buttons(i).Separatore) {
            pulsanti_[i] = barra_->addSeparator();
            continue;
        }
        QAction* a = barra_->addAction(QString());
        connect(a, &QAction::triggered, this, [i] { ClickBarraStrumenti(mdiForm().Toolbar.Buttons(i).Caption); });
        pulsanti_[i] = a;
    }
    if (auto* start = qobject_cast<QToolButton*>(barra_->widgetForAction(pulsanti_[14]))) {
        start->setMenu(menuStart_);
        start->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The key and the logo at the right end of the toolbar.
    auto* spazio = new QWidget(barra_);
    spazio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra_->addWidget(spazio);
    tastoRemoto_ = new QToolButton(barra_);
    tastoRemoto_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tastoRemoto_->setIconSize(QSize(32, 32));
    barra_->addWidget(tastoRemoto_);
    // The focus leaves the key once pressed.
    connect(tastoRemoto_, &QToolButton::clicked, this, [this] {
        TastoRemotoPremuto();
        if (logo_) logo_->setFocus();
    });
    logo_ = new QLabel(barra_);
    logo_->setObjectName(QStringLiteral("Pic_Logo"));
    logo_->setPixmap(Logo());
    logo_->installEventFilter(this);
    barra_->addWidget(logo_);

    pannelli_.resize(BarraStato::NUMERO_PANNELLI + 1);
    for (int i = 1; i <= BarraStato::NUMERO_PANNELLI; ++i) {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        // The panels share the bar in the proportions of their design widths,
        // each no narrower than its content (see AdattaPannello).
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setAlignment(i >= 5 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        statusBar()->addWidget(l, LARGHEZZE_PANNELLI[i] / 100);
        pannelli_[i] = l;
        AdattaPannello(i);
    }
    orologio_.AlTick = [this] { AggiornaDataOra(); };
    orologio_.setInterval(1000);
    orologio_.setEnabled(true);
    AggiornaDataOra();

    area_ = new QMdiArea(this);
    area_->setBackground(QApplication::palette().brush(QPalette::Dark));
    setCentralWidget(area_);
    int numero = 0;
    ModelloFinestra* const* pagine = PagineStazione(numero);
    for (int i = 0; i < numero; ++i) AggiungiPagina(*pagine[i], nullptr);

    // Each member of the model shown by its widget.
    LegaTitolo();
    Lega(mdi, [this, &mdi] {
        setEnabled(mdi.Abilitata);
        if (!mdi.Picture->isEmpty()) area_->setBackground(QPixmap(mdi.Picture));
    });
    connect(&mdi, &MDI_Form::RichiestaDavanti, this, [this, &mdi] {
        // Enabled in the same turn (a box that closes enables the window
        // just before): a disabled window would not take the focus.
        setEnabled(mdi.Abilitata);
        raise();
        activateWindow();
        setFocus();
    });
    Lega(menuFile_->menuAction(), mdi.MenuFile);
    Lega(azionePostit_, mdi.MenuPostit);
    Lega(separatore_, mdi.MenuNull0);
    Lega(azioneAmministrazione_, mdi.MenuAmministrazione);
    Lega(azioneFine_, mdi.MenuFine);
    Lega(menuAbout_->menuAction(), mdi.MenuAbout0);
    Lega(azioneAbout_, mdi.MenuAbout);
    for (int i = 1; i <= BarraStrumenti::NUMERO_PULSANTI; ++i) {
        const PulsanteBarra& p = mdi.Toolbar.Buttons(i);
        Lega(p, [a = pulsanti_[i], &p, &mdi] {
            a->setVisible(p.Visible);
            if (p.Separatore) return;
            a->setText(p.Caption);
            a->setIcon(IconaDaBitmap(mdi.Immagine(p.Image)));
        });
    }
    // The groups' names come from the configuration.
    for (int i = 1; i <= 11; ++i) Lega(vociStart_[i], mdi.Toolbar.Buttons(14).ButtonMenus(i), Didascalia::Letterale);
    for (int i = 1; i <= 6; ++i) {
        const PannelloStato& p = mdi.StatusBar.Panels(i);
        Lega(p, [this, i, l = pannelli_[i], &p] {
            l->setToolTip(p.ToolTipText);
            const QPixmap img = p.Picture->isEmpty() ? QPixmap() : QPixmap(p.Picture);
            if (!img.isNull()) l->setPixmap(img);
            else l->setText(p.Text);
            AdattaPannello(i);
        });
    }
    Lega(mdi.Cmd_Rem2, [this, &p = mdi.Cmd_Rem2] {
        tastoRemoto_->setText(p.Caption);
        tastoRemoto_->setIcon(IconaDaBitmap(p.Disegno));
        tastoRemoto_->setVisible(p.Visible);
        tastoRemoto_->setEnabled(p.Enabled);
        tastoRemoto_->setFixedHeight(static_cast<int>(p.Height / TWIP_PER_PIXEL));
    });
    Lega(mdi.Pic_Logo(2), [this, &l = mdi.Pic_Logo(2)] { logo_->setVisible(l.Visible); });
}

void FinestraPrincipale::AggiungiPagina(ModelloFinestra& pagina, QWidget* vista) {
    for (Pagina& p : pagine_) {
        if (p.modello != &pagina) continue;
        if (!vista) return;
        QWidget* vecchia = p.finestra->widget();
        p.minima = vista->minimumSize();
        p.finestra->setWidget(vista);
        delete vecchia;
        AdattaMinima(p);
        return;
    }
    if (!vista) vista = new PaginaVuota(pagina);
    QMdiSubWindow* finestra = area_->addSubWindow(vista);
    finestra->setWindowTitle(pagina.Caption());
    finestra->installEventFilter(this);
    finestra->hide();
    pagine_.push_back({&pagina, finestra, vista->minimumSize()});
    AdattaMinima(pagine_.back());
    connect(&pagina, &ModelloFinestra::VisibilitaCambiata, finestra, [this, finestra, &pagina](bool visibile) {
        if (!visibile) {
            const bool attiva = area_->activeSubWindow() == finestra;
            const bool conFuoco = finestra->isAncestorOf(QApplication::focusWidget());
            finestra->hide();
            // The keyboard never stays in a hidden page: it goes to the page
            // beneath, or to the main window when none is left.
            if ((attiva && RiprendiPaginaSotto()) || !conFuoco) return;
            setFocus();
            return;
        }
        if (pagina.WindowState == StatoFinestra::Massimizzata) finestra->showMaximized();
        else finestra->showNormal();
        finestra->widget()->show();
        finestra->raise();
    });
    connect(&pagina, &ModelloFinestra::CaptionCambiata, finestra,
            [finestra, &pagina] { finestra->setWindowTitle(pagina.Caption()); });
}

// A window shown over a page (the exchange window over the settings page)
// made the MDI area restore that page and take it as the active one; hidden
// again, it leaves the page beneath as the page was: in its model's window
// state, active, with the keyboard.
bool FinestraPrincipale::RiprendiPaginaSotto() {
    const QList<QMdiSubWindow*> ordine = area_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = ordine.rbegin(); it != ordine.rend(); ++it) {
        QMdiSubWindow* sotto = *it;
        if (!sotto->isVisible()) continue;
        for (const Pagina& p : pagine_) {
            if (p.finestra != sotto || !p.modello->Visible()) continue;
            if (p.modello->WindowState == StatoFinestra::Massimizzata) sotto->showMaximized();
            area_->setActiveSubWindow(sotto);
            return true;
        }
    }
    return false;
}

// A page's least size holds only while the page shows in the normal state.
// Maximised, the page takes the page area as it is, so that the main window
// fits a screen as small as the one the pages are drawn for; hidden or
// minimised, it holds none: else the page area would pass the largest least
// size of all the pages, shown or not, up to the main window. The sub-window
// holds the least size with its frame, so that a restore to a smaller
// geometry grows to it; but never more than the page area gives with the main
// window filling the screen's free area (or more than it gives now, where that
// is larger): a page drawn for the whole screen, frame and all, would pass the
// area's edges and the screen's, and the main window could not follow it.
void FinestraPrincipale::AdattaMinima(const Pagina& p) {
    QWidget* vista = p.finestra->widget();
    const bool normale =
        !p.finestra->isHidden() && !(p.finestra->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    if (!normale) {
        vista->setMinimumSize(0, 0);
        p.finestra->setMinimumSize(0, 0);
        return;
    }
    vista->setMinimumSize(p.minima);
    const QSize cornice = p.finestra->minimumSizeHint() - p.minima;
    vista->setMinimumSize(p.minima.boundedTo((AreaPossibile() - cornice).expandedTo(QSize(0, 0))));
    p.finestra->setMinimumSize(p.finestra->minimumSizeHint());
}

// A page restored to the normal state takes back the geometry it had before
// it was maximised, which a larger main window may have given it: it comes
// within the page area, as far as its least size lets it.
void FinestraPrincipale::DentroLArea(QMdiSubWindow* finestra) {
    if (!finestra->isVisible() || (finestra->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
    const QRect area = area_->viewport()->rect();
    QRect posto(finestra->pos(), finestra->size().boundedTo(area.size()).expandedTo(finestra->minimumSize()));
    posto.moveLeft(std::max(0, std::min(posto.left(), area.width() - posto.width())));
    posto.moveTop(std::max(0, std::min(posto.top(), area.height() - posto.height())));
    if (posto != finestra->geometry()) finestra->setGeometry(posto);
}

// The size of the page area with the main window on the screen's free area,
// or its size now where that is larger.
QSize FinestraPrincipale::AreaPossibile() const {
    const QSize area = area_->viewport()->size();
    const QSize attorno = frameGeometry().size() - area;
    return (screen()->availableGeometry().size() - attorno).expandedTo(area);
}

bool FinestraPrincipale::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == logo_ && evento->type() == QEvent::MouseButtonDblClick) {
        MostraAbout();
        return true;
    }
    // Seen before the sub-window acts on it, so that a page maximised takes
    // the area's size without its least size ever reaching the main window.
    if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide ||
        evento->type() == QEvent::WindowStateChange)
        for (const Pagina& p : pagine_)
            if (p.finestra == oggetto) AdattaMinima(p);
    if (evento->type() == QEvent::WindowStateChange)
        for (const Pagina& p : pagine_)
            if (p.finestra == oggetto)
                QTimer::singleShot(0, p.finestra, [this, f = p.finestra] { DentroLArea(f); });
    if (evento->type() == QEvent::Show) {
        // A sub-window restored from maximised makes the MDI area restore the
        // other maximised ones, hidden pages included: a page shows only while
        // its window model is shown.
        for (const Pagina& p : pagine_)
            if (p.finestra == oggetto && !p.modello->Visible())
                QTimer::singleShot(0, p.finestra, [f = p.finestra, m = p.modello] {
                    if (!m->Visible()) f->hide();
                });
    }
    if (evento->type() == QEvent::Close) {
        // A page closed by any means is hidden by its own command, never destroyed.
        for (const Pagina& p : pagine_)
            if (p.finestra == oggetto) {
                evento->ignore();
                if (p.modello == &frmAmministrazione()) frmAmministrazione().QueryUnload();
                else EseguiComando(ComandoDellaPagina(*p.modello));
                return true;
            }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void FinestraPrincipale::AggiornaDataOra() {
    const QDateTime adesso = Adesso();
    // The date in the station's short date format, as its other dates.
    const QString formatoData = FormatoDataStazione();
    const QString formatoOra = QLocale().timeFormat(QLocale::ShortFormat);
    // The date panel as wide as the widest date of the year, the time panel as
    // the widest time of the day, so that neither cuts a text nor changes its
    // width as the hours go by; measured again when a format, the year or the
    // face changes, and every panel with them.
    const QString misura = formatoData + '\n' + formatoOra + '\n' + QString::number(adesso.date().year()) + '\n' +
                           pannelli_[7]->font().toString();
    if (misura != misuraPannelli_) {
        misuraPannelli_ = misura;
        QStringList date, ore;
        for (QDate d(adesso.date().year(), 1, 1); d.year() == adesso.date().year(); d = d.addDays(1))
            date << QLocale().toString(d, formatoData);
        for (QTime t(0, 0); ore.size() < 24 * 60; t = t.addSecs(60)) ore << QLocale().toString(t, formatoOra);
        for (int i = 1; i <= 6; ++i) AdattaPannello(i);
        AdattaPannello(7, PiuLargo(pannelli_[7], date));
        AdattaPannello(8, PiuLargo(pannelli_[8], ore));
    }
    pannelli_[7]->setText(QLocale().toString(adesso.date(), formatoData));
    pannelli_[8]->setText(QLocale().toString(adesso.time(), formatoOra));
}

// A panel is never narrower than what its content needs, nor than a third of
// its design width; the share of the bar beyond that follows the design
// widths. A text panel needs at most its design width: a text longer than
// that is cut there, as on the bar as designed, rather than widening the bar
// and the main window with it.
void FinestraPrincipale::AdattaPannello(int i, const QString& testo) {
    QLabel* l = pannelli_[i];
    const int disegno = static_cast<int>(LARGHEZZE_PANNELLI[i] / TWIP_PER_PIXEL);
    int serve = LarghezzaPer(l, testo.isEmpty() ? l->text() : testo);
    if (i <= 4) serve = std::min(serve, disegno);
    l->setMinimumWidth(std::max(serve, disegno / 3));
}

void FinestraPrincipale::Mostra() {
    switch (mdiForm().WindowState) {
        case StatoFinestra::Massimizzata: showMaximized(); break;
        case StatoFinestra::Minimizzata: showMinimized(); break;
        default: show(); break;
    }
    raise();
}

void FinestraPrincipale::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // A resize from code leaves the maximised state without a state change.
    MinimaSecondoStato();
    PosizionaLoghi(width() * TWIP_PER_PIXEL);
}

void FinestraPrincipale::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange) MinimaSecondoStato();
}

// Maximised, the window takes the screen's free area whatever its contents
// ask; its least size holds in the normal state only. Qt applies a least size
// that grows by resizing the window to it, and on X a resize of a maximised
// window asks the window manager to drop the maximise: at start-up the
// toolbar's logo and Local/Remote key take their places in the first turn
// after the window is shown maximised, while the window still has its normal
// size, and the window manager that has maximised it by then would put it
// back to that size for good. So the layout gives the window no least size
// while it is maximised, and gives it again as the window leaves that state.
void FinestraPrincipale::MinimaSecondoStato() {
    const bool massimizzata = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QLayout::SizeConstraint vincolo = massimizzata ? QLayout::SetNoConstraint : QLayout::SetDefaultConstraint;
    if (layout()->sizeConstraint() == vincolo) return;
    layout()->setSizeConstraint(vincolo);
    // Normal again: the least size at once, not at the next turn.
    if (!massimizzata) layout()->activate();
}

// Closing by any means goes through "Fine Programma", which decides.
void FinestraPrincipale::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    FineProgramma();
}
