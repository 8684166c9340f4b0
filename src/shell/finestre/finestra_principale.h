#pragma once
// The main window's view: it shows the MDI_Form model (caption, menus,
// toolbar, status bar, Local/Remote key, logo), hosts the page windows in its
// MDI area, and passes the operator's commands to their routines.
#include <QMainWindow>
#include <QVector>

#include "platform/finestre/vista.h"
#include "platform/timer.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class QAction;
class QMenu;

class FinestraPrincipale : public QMainWindow, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraPrincipale(QWidget* genitore = nullptr);

    // Hosts the view of a page window in the MDI area, in place of the empty
    // page that stands for it until its view exists. The view's minimum size
    // is the page's least size in the normal state (see AdattaMinima).
    void AggiungiPagina(ModelloFinestra& pagina, QWidget* vista);
    QMdiArea* AreaPagine() const { return area_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Shown in the window state of the model.
    void Mostra() override;

private:
    void AggiornaDataOra();
    // Gives a status bar panel the least width that shows `testo` whole, or
    // its own text or picture where `testo` is empty (see the .cpp).
    void AdattaPannello(int i, const QString& testo = QString());
    // The window's least size holds in the normal state only (see the .cpp).
    void MinimaSecondoStato();
    // Makes the topmost page still shown the active one again, in its model's
    // window state; false when no page is shown.
    bool RiprendiPaginaSotto();

    QMenu* menuFile_ = nullptr;
    QAction* azionePostit_ = nullptr;
    QAction* separatore_ = nullptr;
    QAction* azioneAmministrazione_ = nullptr;
    QAction* azioneFine_ = nullptr;
    QMenu* menuAbout_ = nullptr;
    QAction* azioneAbout_ = nullptr;
    QToolBar* barra_ = nullptr;
    QVector<QAction*> pulsanti_;  // 1..16 (element 0 unused)
    QMenu* menuStart_ = nullptr;
    QVector<QAction*> vociStart_;  // 1..11
    QVector<QLabel*> pannelli_;    // 1..8
    QToolButton* tastoRemoto_ = nullptr;
    QLabel* logo_ = nullptr;
    QMdiArea* area_ = nullptr;
    Timer orologio_;  // the date and time panels, every second
    QString misuraPannelli_;  // the formats, year and font the panels were last measured in
    struct Pagina {
        ModelloFinestra* modello;
        QMdiSubWindow* finestra;
        QSize minima;  // the least size of its view in the normal state
    };
    // Gives the page its least size while it shows in the normal state, none
    // otherwise; at most what the page area may give it on the screen.
    void AdattaMinima(const Pagina& p);
    QSize AreaPossibile() const;
    // Brings a page in the normal state within the page area.
    void DentroLArea(QMdiSubWindow* finestra);
    QVector<Pagina> pagine_;
};
