#pragma once
// The recipe editor's view: the plant menus (each raises its Click as it
// opens), the six tabs in a tab control of fixed size centred in the window,
// the 50-row segment grid in a scrolling picture walked row by row by the
// keyboard, the clickable event headers, the legend at its fixed places, the
// instrument frames dragged with the mouse. Every change goes to the model.
#include <QWidget>

#include "platform/finestre/vista.h"

class QTabWidget;
class frmProgrammer;

class FinestraProgrammatore : public QWidget, public VistaModello {
    Q_OBJECT
public:
    explicit FinestraProgrammatore(QWidget* genitore = nullptr);

    QTabWidget* Schede() const { return schede_; }

protected:
    void Mostra() override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CostruisciMenu(class QMenuBar* barra);
    QWidget* Impostazioni();
    QWidget* Eventi();
    QWidget* InizioFine();
    QWidget* Spezzate();
    QWidget* AltriParametri();
    QWidget* AltriStrumenti();
    void CostruisciCorniciLavoro();

    QWidget* area_ = nullptr;
    QTabWidget* schede_ = nullptr;
};
