#pragma once
// The main window's view: it shows the MDI_Form model (caption, menus,
// toolbar, status bar, Local/Remote key) and passes the operator's commands
// to the dispatcher.
#include <QMainWindow>
#include <QVector>

#include "platform/finestre/vista.h"

class QLabel;
class QMdiArea;
class QToolBar;
class QToolButton;
class QAction;
class QMenu;

class FinestraPrincipale : public QMainWindow, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraPrincipale(QWidget* genitore = nullptr);

    // The area of the page windows that open inside the main window.
    QMdiArea* AreaPagine() const { return area_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Shown in the window state of the model.
    void Mostra() override;

private:
    QMenu* menuFile_ = nullptr;
    QAction* azionePostit_ = nullptr;
    QAction* separatore_ = nullptr;
    QAction* azioneAmministrazione_ = nullptr;
    QAction* azioneFine_ = nullptr;
    QToolBar* barra_ = nullptr;
    QVector<QAction*> pulsanti_;  // 1..16 (element 0 unused)
    QMenu* menuStart_ = nullptr;
    QVector<QAction*> vociStart_;  // 1..11
    QVector<QLabel*> pannelli_;    // 1..6
    QToolButton* tastoRemoto_ = nullptr;
    QMdiArea* area_ = nullptr;
};
